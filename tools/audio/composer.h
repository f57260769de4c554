#pragma once
// Writes a short looping piece from a description of its character: key and mode, tempo and
// metre, a chord progression, which instruments carry the tune, the chords and the bass, and
// the drum patterns. The tune is drawn from a seeded walk, so each painting gets its own.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/audio/sequencer.h"

namespace kelvo::audio {

// Semitone steps of a seven-note mode from its tonic.
using Scale = std::vector<int>;
extern const Scale MAJOR, MINOR, DORIAN, LYDIAN, MIXOLYDIAN, PHRYGIAN, HARMONIC_MINOR;

enum class Comping {
    HELD,      // the chord held through the bar
    ARPEGGIO,  // chord tones broken on the step grid
    STABS,     // short chords on the marked steps
};

// A drum part: a pattern over one bar of sixteenth steps, 'x' loud, 'o' soft, '.' rest.
struct DrumPart {
    Instrument instrument = Instrument::KICK;
    std::string pattern;
    float midi = 60.0f;
    float gain = 0.6f;
    float pan = 0.0f;
};

struct Style {
    std::string id;
    double bpm = 100.0;
    int beats_per_bar = 4;
    int root = 60;  // MIDI note of the tonic
    Scale scale = MAJOR;
    std::vector<int> chords;  // scale degree (0 = tonic) of each bar's chord; repeated to fill
    int intro_bars = 0;
    int body_bars = 8;
    bool loop = true;

    Instrument lead = Instrument::FLUTE;
    int lead_octave = 1;  // octaves above the root
    float lead_gain = 0.5f;
    // Notes per beat the tune aims for (0.5 sparse .. 2 busy).
    float lead_density = 1.0f;
    // A second voice that answers the tune an octave up in the second half.
    bool answer = true;
    Instrument answer_with = Instrument::BELL;
    // A fixed opening phrase (scale degrees, one per beat; -100 is a rest) shared by themes.
    std::vector<int> theme;

    Instrument harmony = Instrument::PAD;
    Comping comping = Comping::HELD;
    std::string comp_steps = "x...x...x...x...";
    float harmony_gain = 0.35f;

    Instrument bass = Instrument::BASS;
    // Sixteenth steps of the bass: 'r' root, 'f' fifth, 'o' octave, '.' rest.
    std::string bass_steps = "r.......f.......";
    float bass_gain = 0.55f;

    std::vector<DrumPart> drums;
    float room_size = 0.6f;
    float reverb = 0.3f;
    uint64_t seed = 1;
};

Song compose(const Style& style);

}  // namespace kelvo::audio
