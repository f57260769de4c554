/*
 * Turns one note into a mono buffer that the sequencer mixes into its track. play_note converts
 * the pitch to hertz, then either takes a sound from the shared kit and scales it, in several
 * cases damping it through gated, or synthesises it here sample by sample with envelope and
 * velocity built in. Phases, filters and noise live inside each call, so overlapping notes share
 * no state. Chance enters through the seed alone, which lets the sequencer repeat a note exactly
 * across a loop seam.
 */
#include "tools/audio/instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/audio/sfx_kit.h"

namespace kelvo::audio {

namespace {

// The gain stays at 1 until hold_s, then falls along a squared curve: halfway through the release
// it is 0.25. A sound that ends inside the release keeps its own length and stops partway down the
// curve; one shorter than hold_s passes unchanged.
Mono gated(Mono m, float hold_s, float release_s) {
    // Damps a ringing sound once its note is let go.
    const size_t from = frames_of(hold_s), len = frames_of(release_s);
    if (m.size() > from + len) m.resize(from + len);
    for (size_t i = from; i < m.size(); ++i) {
        float u = static_cast<float>(i - from) / std::max<size_t>(len, 1);
        m[i] *= (1.0f - u) * (1.0f - u);
    }
    return m;
}

Mono pad(float hz, float hold, float vel, uint64_t seed) {
    const float release = 0.8f;
    // The three saws start at different points of their cycle, so their edges do not pile up into
    // one spike at the start of the note.
    double ph[3] = {0.0, 0.31, 0.67};
    const float detune[3] = {1.0f, 1.0045f, 0.9958f};
    Biquad lp(Biquad::LOWPASS, std::min(2400.0f, hz * 4.0f), 0.6f);
    Noise n(seed);
    float drift = n.range(0.0f, 6.0f);
    return render(hold + release, [&](float t) {
        float v = 0.0f;
        for (int k = 0; k < 3; ++k) {
            double inc = hz * detune[k] * (1.0 + 0.002 * std::sin(0.7 * t + drift + k)) / RATE;
            ph[k] += inc;
            v += osc_saw(ph[k], inc);
        }
        return lp.tick(v) * 0.33f * vel * env_adsr(t, 0.35f, 0.3f, 0.8f, hold, release);
    });
}

Mono organ(float hz, float hold, float vel) {
    const float release = 0.25f;
    static const float PARTS[5][2] = {{1, 1.0f}, {2, 0.5f}, {3, 0.25f}, {4, 0.18f}, {0.5f, 0.3f}};
    double ph = 0;
    return render(hold + release, [&](float t) {
        // The phase must keep counting past 1: the half-speed partial reads ph * 0.5, and wrapping
        // ph at each cycle would throw that partial back by half a cycle every time.
        ph += hz / RATE;
        float v = 0.0f;
        for (const auto& p : PARTS) v += osc_sine(ph * p[0]) * p[1];
        return v * 0.4f * vel * env_adsr(t, 0.04f, 0.1f, 0.9f, hold, release);
    });
}

Mono choir(float hz, float hold, float vel, uint64_t seed) {
    const float release = 0.6f;
    Biquad f1(Biquad::BANDPASS, 750, 4.0f), f2(Biquad::BANDPASS, 1150, 5.0f), f3(Biquad::BANDPASS, 2600, 6.0f);
    double ph[2] = {0, 0.5};
    Noise n(seed);
    return render(hold + release, [&](float t) {
        float vib = 1.0f + 0.004f * std::sin(TAU * 5.2f * t) * std::min(1.0f, t * 2.0f);
        float v = 0.0f;
        for (int k = 0; k < 2; ++k) {
            double inc = hz * vib * (k ? 1.003 : 0.997) / RATE;
            ph[k] += inc;
            v += osc_saw(ph[k], inc);
        }
        // The breath noise joins ahead of the three band filters, so it takes on the same vowel as
        // the saws.
        v += n.white() * 0.05f;
        float out = f1.tick(v) * 1.0f + f2.tick(v) * 0.6f + f3.tick(v) * 0.25f;
        return out * 0.9f * vel * env_adsr(t, 0.25f, 0.2f, 0.85f, hold, release);
    });
}

Mono bass(float hz, float hold, float vel) {
    const float release = 0.12f;
    double ph = 0;
    OnePole lp(700.0f);
    return render(hold + release, [&](float t) {
        ph += hz / RATE;
        float v = osc_sine(ph) + 0.35f * osc_tri(ph * 2.0) + 0.15f * osc_sine(ph * 3.0);
        // The first envelope makes the decay; the second, with full sustain, serves to close the
        // note after hold. Velocity comes after soft_clip, so a quiet note keeps the tone of a
        // loud one.
        float env = env_perc(t, 0.006f, 1.6f) * env_adsr(t, 0.001f, 0.0f, 1.0f, hold, release);
        return soft_clip(lp.tick(v) * 0.8f) * vel * env;
    });
}

Mono flute(float hz, float hold, float vel, uint64_t seed) {
    const float release = 0.15f;
    Noise n(seed);
    Biquad breath(Biquad::BANDPASS, hz * 2.0f, 2.0f);
    double ph = 0;
    return render(hold + release, [&](float t) {
        float vib = 1.0f + 0.006f * std::sin(TAU * 5.0f * t) * std::clamp((t - 0.2f) * 3.0f, 0.0f, 1.0f);
        ph += hz * vib / RATE;
        float v = osc_sine(ph) + 0.12f * osc_sine(ph * 2.0) + 0.05f * osc_sine(ph * 3.0);
        // Extra breath at the attack: the noise gain runs from 1.25 at the start down to 0.25 at
        // 0.06 s and stays there.
        float chiff = std::max(0.0f, 1.0f - t / 0.06f);
        v += breath.tick(n.white()) * (0.25f + chiff);
        return v * 0.5f * vel * env_adsr(t, 0.05f, 0.1f, 0.85f, hold, release);
    });
}

Mono reed(float hz, float hold, float vel) {
    const float release = 0.1f;
    double p1 = 0, p2 = 0;
    Biquad lp(Biquad::LOWPASS, 2600, 0.7f);
    return render(hold + release, [&](float t) {
        double i1 = hz / RATE, i2 = hz * 1.006 / RATE;
        p1 += i1;
        p2 += i2;
        float v = osc_square(p1, i1, 0.3f) + osc_square(p2, i2, 0.3f);
        return lp.tick(v) * 0.22f * vel * env_adsr(t, 0.03f, 0.1f, 0.85f, hold, release);
    });
}

Mono horn(float hz, float hold, float vel) {
    const float release = 0.2f;
    double ph = 0;
    Biquad lp;
    return render(hold + release, [&](float t) {
        double inc = hz / RATE;
        ph += inc;
        float open = env_adsr(t, 0.08f, 0.3f, 0.6f, hold, release);
        // The cutoff moves with velocity, so loud notes are also brighter: with open at 1 it is
        // 5.5 times the pitch at velocity 1 and 3.5 times at 0.5.
        lp.set(Biquad::LOWPASS, hz * (1.5f + 4.0f * open * vel), 0.7f);
        return lp.tick(osc_saw(ph, inc)) * 0.55f * vel * env_adsr(t, 0.06f, 0.2f, 0.85f, hold, release);
    });
}

Mono shaker(uint64_t seed, float vel) {
    Noise n(seed);
    Biquad hp(Biquad::HIGHPASS, 5000, 0.7f);
    return render(0.08f, [&](float t) { return hp.tick(n.white()) * env_perc(t, 0.01f, 0.07f) * vel * 0.5f; });
}

}  // namespace

// Velocity must be applied once: here for the kit sounds, inside the function for those
// synthesised above. hold_s has no effect on PIZZ, MARIMBA or the percussion, and midi none on
// KICK, BRUSH and SHAKER.
Mono play_note(Instrument inst, float midi, float hold_s, float vel, uint64_t seed) {
    const float hz = midi_hz(midi);
    switch (inst) {
        case Instrument::PLUCK:
            // More string is requested than is kept: for a 1 s hold, 2.2 s are asked for and the
            // gate closes at 1.65 s.
            return gated(pluck(seed, hz, hold_s + 1.2f, 0.55f), hold_s + 0.4f, 0.25f) * vel;
        case Instrument::HARP:
            return gated(pluck(seed, hz, hold_s + 2.0f, 0.25f), hold_s + 1.2f, 0.6f) * vel;
        case Instrument::PIZZ:
            return gated(pluck(seed, hz, 0.5f, 0.85f), 0.25f, 0.2f) * vel;
        case Instrument::BELL:
            return gated(bell(hz, 1.8f, 3.5f, 1.3f), hold_s + 1.2f, 0.5f) * (0.7f * vel);
        case Instrument::CELESTA: {
            Mono m = bell(hz, 0.9f, 4.0f, 0.7f);
            return gated(m, hold_s + 0.5f, 0.3f) * (0.6f * vel);
        }
        case Instrument::MARIMBA:
            return wood(hz, 0.55f, 0.25f) * (0.8f * vel);
        case Instrument::PAD:
            return pad(hz, hold_s, vel, seed);
        case Instrument::ORGAN:
            return organ(hz, hold_s, vel);
        case Instrument::CHOIR:
            return choir(hz, hold_s, vel, seed);
        case Instrument::BASS:
            return bass(hz, hold_s, vel);
        case Instrument::FLUTE:
            return flute(hz, hold_s, vel, seed);
        case Instrument::REED:
            return reed(hz, hold_s, vel);
        case Instrument::HORN:
            return horn(hz, hold_s, vel);
        case Instrument::KICK:
            return thump(110, 45, 0.35f) * vel;
        case Instrument::BRUSH:
            return brush(seed, 0.16f, 2500, 5000, 0.8f, 0.01f, 0.15f) * (0.8f * vel);
        case Instrument::SHAKER:
            return shaker(seed, vel);
        case Instrument::WOODBLOCK:
            return wood(hz, 0.08f, 0.5f) * (0.6f * vel);
        case Instrument::TOM:
            return thump(hz * 1.6f, hz, 0.35f) * vel;
    }
    return {};
}

}  // namespace kelvo::audio
