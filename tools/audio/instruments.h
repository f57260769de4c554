#pragma once
// The small band the music is played on: plucked and struck instruments, held pads, a few
// winds, and soft percussion.

#include <cstdint>

#include "tools/audio/dsp.h"

namespace kelvo::audio {

enum class Instrument {
    PLUCK,      // nylon-string guitar
    HARP,       // bright, long-ringing plucked string
    PIZZ,       // pizzicato strings: short plucks
    BELL,       // soft struck bell
    CELESTA,    // small, high bell-keyboard
    MARIMBA,    // wooden bars
    PAD,        // a slow wash of detuned saws: the watercolour of the band
    ORGAN,      // flue pipes
    CHOIR,      // sung "ah"
    BASS,       // round plucked bass
    FLUTE,      // breathy wooden flute
    REED,       // accordion-like reed
    HORN,       // soft brass
    KICK,       // felt bass drum
    BRUSH,      // brush on a snare
    SHAKER,     // seed shaker
    WOODBLOCK,  // wood block, pitched by the note
    TOM,        // hand drum, pitched by the note
};

// One note: its sound from the start of the note through its release (longer than `hold_s`).
Mono play_note(Instrument inst, float midi, float hold_s, float velocity, uint64_t seed);

}  // namespace kelvo::audio
