#pragma once
// The voices that effects are built from: the game's sound leans acoustic (brush strokes, paper,
// wood, felt drums, soft bells, water), so each piece here imitates one of those materials.

#include <cstdint>
#include <functional>

#include "tools/audio/dsp.h"

namespace kelvo::audio {

// A buffer of `seconds` filled by f(t) per sample.
Mono render(float seconds, const std::function<float(float t)>& f);

// A brush stroke: pink noise through a band-pass whose centre glides from `from_hz` to `to_hz`,
// shaped by attack / hold / release.
Mono brush(uint64_t seed, float seconds, float from_hz, float to_hz, float q, float attack, float release);
// Dry paper: sparse crackles through a high-pass.
Mono paper(uint64_t seed, float seconds, float density, float bright_hz);
// A wood block or marimba bar: a few inharmonic partials with a soft mallet click.
Mono wood(float hz, float decay, float click = 0.3f);
// A soft bell: two-operator FM whose brightness falls as it rings.
Mono bell(float hz, float decay, float ratio = 3.5f, float index = 2.0f);
// A plucked string (Karplus-Strong), warm and short.
Mono pluck(uint64_t seed, float hz, float seconds, float damp = 0.5f);
// A felt drum: a sine that sweeps down from `from_hz` to `to_hz`.
Mono thump(float from_hz, float to_hz, float decay);
// A water bubble: a short sine whose pitch rises as it pops.
Mono bubble(float hz, float seconds, float rise = 2.2f);
// Wet noise burst: a splash whose low-pass closes from `from_hz` to `to_hz`.
Mono splash(uint64_t seed, float seconds, float from_hz, float to_hz);

// Joins parts at their start times (seconds) with gains.
struct Part {
    Mono sound;
    float at = 0.0f;
    float gain = 1.0f;
};
Mono layer(std::initializer_list<Part> parts);
// Adds a touch of room so dry synthetic parts sit in the same space.
Mono with_room(const Mono& dry, float size, float wet, float tail_s);
// Makes a buffer loop seamlessly over `seconds`: the sound is rendered longer by `xfade_s` and
// its overhang is crossfaded into the beginning.
Mono seamless(const Mono& longer, float seconds, float xfade_s);

}  // namespace kelvo::audio
