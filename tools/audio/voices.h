#pragma once
// Spoken lines: espeak-ng reads the Spanish text with each speaker's voice, pitch and speed,
// and a colour of our own (a room, water, stone, a ghostly echo) gives the speaker a place.

#include <optional>
#include <string>

#include "tools/audio/dsp.h"

namespace kelvo::audio {

struct Speaker {
    std::string voice = "es";  // espeak-ng voice with variant, e.g. "es+f3"
    int pitch = 50;            // 0..99
    int speed = 150;           // words per minute
    std::string colour;        // see colour_voice
};

// True when espeak-ng can be run.
bool have_espeak();
// Speaks `text` into a mono buffer at espeak-ng's own rate (written to `rate`); none on failure.
// `work_dir` holds the temporary text and WAV files.
std::optional<Mono> speak(const std::string& text, const Speaker& who, const std::string& work_dir, int& rate);
// Gives a dry line its speaker's character; `text` and `work_dir` are for colours that speak
// twice (the blot doubles itself).
Mono colour_voice(const Mono& dry, int rate, const Speaker& who, const std::string& text, const std::string& work_dir);

}  // namespace kelvo::audio
