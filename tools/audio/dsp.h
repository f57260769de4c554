#pragma once
// Small building blocks of the sound generator: oscillators, noise, envelopes, filters and a
// room reverb. Everything works on float buffers at one fixed rate and is deterministic: the
// noise comes from the seeded PCG generator, never from the standard library's distributions.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/rng.h"

namespace kelvo::audio {

// Every asset the generator writes uses this rate (voices are resampled to it by sox).
constexpr int RATE = 44100;
constexpr float PI = 3.14159265358979f;
constexpr float TAU = 6.28318530717959f;

using Mono = std::vector<float>;

// Two channels of equal length.
struct Stereo {
    Mono l, r;
    size_t size() const { return l.size(); }
    void resize(size_t n) {
        l.resize(n, 0.0f);
        r.resize(n, 0.0f);
    }
};

// Frames in a length given in seconds (rounded down).
size_t frames_of(double seconds);
// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); fractional notes bend smoothly.
float midi_hz(float note);
// Decibels to linear gain and back.
float db_gain(float db);
float gain_db(float gain);

// Band-limited-enough oscillators for short effects: phase in cycles (0..1).
float osc_sine(double phase);
float osc_tri(double phase);
// Saw and square with a PolyBLEP correction, so high notes do not alias harshly.
float osc_saw(double phase, double inc);
float osc_square(double phase, double inc, float width = 0.5f);

// White, pink and brown noise from a seeded generator.
class Noise {
public:
    explicit Noise(uint64_t seed) : rng_(seed) {}
    float white();
    float pink();
    float brown();
    // Uniform in [a, b), for jitter.
    float range(float a, float b) { return rng_.randf_range(a, b); }
    Rng& rng() { return rng_; }

private:
    Rng rng_;
    float p_[7] = {};
    float b_ = 0.0f;
};

// Attack then exponential decay: a plucked or struck shape. decay is the time to fall by 60 dB.
float env_perc(float t, float attack, float decay);
// Attack, decay to sustain, release after `hold` seconds; zero after the release.
float env_adsr(float t, float a, float d, float s, float hold, float r);

// Biquad from the usual cookbook formulas; set() may be called every sample for sweeps.
class Biquad {
public:
    enum Type { LOWPASS, HIGHPASS, BANDPASS, PEAK, LOWSHELF, HIGHSHELF };
    Biquad() = default;
    Biquad(Type type, float freq, float q, float gain_db = 0.0f) { set(type, freq, q, gain_db); }
    void set(Type type, float freq, float q, float gain_db = 0.0f);
    float tick(float x);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass smoothing (cheap tone control).
class OnePole {
public:
    explicit OnePole(float freq = 1000.0f) { set(freq); }
    void set(float freq);
    float tick(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float a_ = 1.0f, y_ = 0.0f;
};

// A small stereo room (parallel combs into series all-passes). `size` 0..1 scales the room,
// `damp` 0..1 darkens the tail. Fixed delay lengths keep it the same on every run.
class Reverb {
public:
    Reverb(float size, float damp, int rate = RATE);
    // Seconds for the room's tail to fall by 60 dB at this size.
    static float decay_seconds(float size);
    // Adds the wet signal of `in` to out_l / out_r.
    void process(const Mono& in, Mono& out_l, Mono& out_r, float wet);

private:
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> buf;
        size_t pos = 0;
    };
    Comb comb_l_[8], comb_r_[8];
    AllPass ap_l_[4], ap_r_[4];
    float feedback_, damp_;
};

// Mixes src into dst starting at frame `at`, growing dst when needed.
void mix_into(Mono& dst, const Mono& src, size_t at, float gain = 1.0f);
float peak_of(const Mono& m);
// RMS in dB over the loudest 50 ms window: how loud a short sound feels, roughly.
float loudness_db(const Mono& m);
// Scales the sound so its loudness is `target_db`, then lowers it if its peak passes `ceiling_db`.
void level_to(Mono& m, float target_db, float ceiling_db = -1.0f);
// Scales so the peak is `peak_db`.
void normalize_peak(Mono& m, float peak_db);
void normalize_peak(Stereo& s, float peak_db);
// Linear fades at both ends, in seconds, so no sound starts or stops with a click.
void fade_edges(Mono& m, float in_s, float out_s);
// The buffer scaled by a gain.
Mono operator*(Mono m, float gain);
// Gentle saturation that keeps small signals linear.
float soft_clip(float x);

}  // namespace kelvo::audio
