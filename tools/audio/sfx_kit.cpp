/*
 * Synthesizes short mono effects in code. Most voices pass a lambda to render, which calls it once
 * per sample in time order; phases, filters and noise live in the voice's locals and carry over
 * from one sample to the next. No state outlives a call, so a voice depends on its arguments
 * alone, and the seed picks the noise. pluck runs its own loop because it feeds its output back
 * into a delay line. layer, with_room and seamless then work on finished buffers.
 */
#include "tools/audio/sfx_kit.h"

#include <algorithm>
#include <cmath>

namespace kelvo::audio {

// `f` gets rising times from 0 with no gaps. Callers rely on that order, since their lambdas
// advance phases and filters on each call.
Mono render(float seconds, const std::function<float(float t)>& f) {
    Mono out(frames_of(seconds));
    for (size_t i = 0; i < out.size(); ++i) out[i] = f(static_cast<float>(i) / RATE);
    return out;
}

Mono brush(uint64_t seed, float seconds, float from_hz, float to_hz, float q, float attack, float release) {
    Noise n(seed);
    Biquad bp;
    // Two low-pass stages: a brush has no hiss above its band.
    const float top = std::max(from_hz, to_hz) * 1.8f;
    // The cut follows the higher end of the glide in either direction: 400 to 1200 Hz or back both
    // give 2160 Hz.
    Biquad body1(Biquad::LOWPASS, top, 0.7f), body2(Biquad::LOWPASS, top, 0.7f);
    OnePole grain_lp(300.0f);
    return render(seconds, [&](float t) {
        float u = t / seconds;
        // Exponential glide sounds even to the ear.
        float hz = from_hz * std::pow(to_hz / from_hz, u);
        bp.set(Biquad::BANDPASS, hz, q);
        // Squared below, so the fade starts fast and lands softly. With attack 0.05 and release
        // 0.2, t = 0.15 gives 0.5 here and 0.25 in the output. The floor on release avoids
        // dividing by zero.
        float env = t < attack ? t / attack : std::max(0.0f, 1.0f - (t - attack) / std::max(release, 1e-3f));
        // Bristles: a slow, uneven pressure on the stroke (filtered, so it adds no hiss).
        float grain = 0.75f + 0.6f * grain_lp.tick(n.white());
        return body2.tick(body1.tick(bp.tick(n.pink() * 3.0f * grain))) * env * env;
    });
}

Mono paper(uint64_t seed, float seconds, float density, float bright_hz) {
    // Crinkles: each one a tiny click ringing a little resonance of the sheet, so the result
    // crackles instead of hissing.
    Noise n(seed);
    Biquad ring;
    ring.set(Biquad::BANDPASS, bright_hz * 1.5f, 2.5f);
    Biquad lp(Biquad::LOWPASS, 9000.0f, 0.7f);
    float crackle = 0.0f;
    return render(seconds, [&](float t) {
        float x = 0.0f;
        // A chance of density / RATE per sample averages `density` crinkles a second, at uneven
        // gaps.
        if (n.rng().randf() < density / RATE) {
            crackle = n.range(0.3f, 1.0f);
            ring.set(Biquad::BANDPASS, bright_hz * n.range(0.8f, 2.6f), 2.5f);
            x = crackle * (n.rng().chance(0.5f) ? 1.0f : -1.0f);
        }
        // Loses half its strength in about 138 samples, so the noise below dies away after each
        // click. A new crinkle replaces what is left of the old one.
        crackle *= 0.995f;
        x += n.white() * crackle * 0.35f;
        float env = std::min(1.0f, t / 0.01f) * std::min(1.0f, (seconds - t) / 0.05f);
        return lp.tick(ring.tick(x)) * env * 2.0f;
    });
}

Mono wood(float hz, float decay, float click) {
    // Partial ratios of a struck bar: the first overtone of a marimba bar sits near 3.9x.
    static const float RATIOS[3] = {1.0f, 3.93f, 9.1f};
    static const float GAINS[3] = {1.0f, 0.35f, 0.12f};
    double ph[3] = {0, 0, 0};
    return render(decay * 1.2f + 0.02f, [&](float t) {
        float v = 0.0f;
        // The ratios rise, so once one partial is too high the later ones are too, and the loop
        // can stop.
        for (int k = 0; k < 3; ++k) {
            // Partials past the top of the band would fold back as noise.
            if (hz * RATIOS[k] > RATE * 0.45f) break;
            ph[k] += hz * RATIOS[k] / RATE;
            // Higher partials die sooner: a decay of 0.5 s becomes 0.5, 0.2 and 0.125 s for the
            // three.
            v += osc_sine(ph[k]) * GAINS[k] * env_perc(t, 0.0015f, decay / (1.0f + 1.5f * k));
        }
        // Mallet contact: a few milliseconds of filtered click.
        float c = t < 0.004f ? click * (1.0f - t / 0.004f) * osc_sine(t * std::min(hz * 6.0f, 7000.0f)) : 0.0f;
        return v + c;
    });
}

Mono bell(float hz, float decay, float ratio, float index) {
    double pc = 0, pm = 0;
    return render(decay * 1.1f, [&](float t) {
        pm += hz * ratio / RATE;
        // The modulation fades in about a third of the tone's decay, which leaves a nearly pure
        // sine at the end.
        float idx = index * env_perc(t, 0.001f, decay * 0.35f);
        pc += hz / RATE;
        float m = osc_sine(pm) * idx;
        // Only the fraction of the phase becomes a float, so precision does not drop as the cycles
        // add up.
        return std::sin(TAU * static_cast<float>(pc - std::floor(pc)) + m) * env_perc(t, 0.002f, decay);
    });
}

Mono pluck(uint64_t seed, float hz, float seconds, float damp) {
    Noise n(seed);
    // The line holds one period in whole samples, so high notes are tuned more coarsely. Two is
    // the least that gives the averaging a distinct neighbour.
    const size_t len = std::max<size_t>(2, static_cast<size_t>(RATE / hz));
    std::vector<float> line(len);
    // A soft pick: low-passed noise in the string at the start.
    OnePole pick(hz * 6.0f);
    for (float& v : line) v = pick.tick(n.white());
    size_t pos = 0;
    float prev = 0.0f;
    // Damp 0 gives 0.99, almost no smoothing and a long bright ring; damp 0.5 gives 0.745; damp 1
    // gives an even average, which dulls the string fastest.
    const float k = 0.5f + 0.49f * (1.0f - std::clamp(damp, 0.0f, 1.0f));
    Mono out(frames_of(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        float cur = line[pos];
        float next = line[(pos + 1) % len];
        // The weights sum to 1, so 0.996 sets the loss per trip round the line: about a third of
        // the level is gone after 100 trips.
        float avg = (k * cur + (1.0f - k) * next) * 0.996f;
        line[pos] = avg;
        pos = (pos + 1) % len;
        out[i] = cur * 0.5f + prev * 0.5f;
        prev = cur;
    }
    fade_edges(out, 0.0005f, std::min(0.05f, seconds * 0.3f));
    return out;
}

Mono thump(float from_hz, float to_hz, float decay) {
    double ph = 0;
    return render(decay * 1.2f, [&](float t) {
        // From 120 to 50 Hz with decay 0.5, the pitch is already near 76 Hz after 0.09 s.
        float hz = to_hz + (from_hz - to_hz) * std::exp(-t / (decay * 0.18f));
        ph += hz / RATE;
        return osc_sine(ph) * env_perc(t, 0.002f, decay);
    });
}

Mono bubble(float hz, float seconds, float rise) {
    double ph = 0;
    return render(seconds, [&](float t) {
        float u = t / seconds;
        ph += hz * (1.0f + (rise - 1.0f) * u * u) / RATE;
        // The sine reaches zero at u = 0.77, and the rest is silent. With rise 2.2 the pitch has
        // climbed only to about 1.7x by then, so the full rise is never heard.
        float env = std::sin(PI * std::min(1.0f, u * 1.3f)) * (1.0f - u);
        return osc_sine(ph) * std::max(0.0f, env);
    });
}

Mono splash(uint64_t seed, float seconds, float from_hz, float to_hz) {
    Noise n(seed);
    Biquad lp1, lp2;
    Biquad hp(Biquad::HIGHPASS, 150.0f, 0.7f);
    return render(seconds, [&](float t) {
        float u = t / seconds;
        const float hz = from_hz * std::pow(to_hz / from_hz, u);
        lp1.set(Biquad::LOWPASS, hz, 1.2f);
        lp2.set(Biquad::LOWPASS, hz * 1.3f, 0.7f);
        return hp.tick(lp2.tick(lp1.tick(n.white()))) * env_perc(t, 0.003f, seconds);
    });
}

Mono layer(std::initializer_list<Part> parts) {
    Mono out;
    for (const Part& p : parts) mix_into(out, p.sound, frames_of(p.at), p.gain);
    return out;
}

Mono with_room(const Mono& dry, float size, float wet, float tail_s) {
    Mono in = dry;
    // The silence is added first so the reverb has room to ring out after the dry sound ends.
    in.resize(dry.size() + frames_of(tail_s), 0.0f);
    Mono l(in.size(), 0.0f), r(in.size(), 0.0f);
    Reverb rv(size, 0.5f);
    rv.process(in, l, r, wet);
    for (size_t i = 0; i < in.size(); ++i) in[i] += 0.5f * (l[i] + r[i]);
    // The fade is never longer than the added tail, so it stays off the dry sound.
    fade_edges(in, 0.0f, std::min(tail_s, 0.08f));
    return in;
}

// `longer` should last seconds + xfade_s; if it is shorter, the gap is silent or the crossfade
// stops early. Keep xfade_s within `seconds`, as the fade writes over the start of `out`.
Mono seamless(const Mono& longer, float seconds, float xfade_s) {
    const size_t n = frames_of(seconds), x = frames_of(xfade_s);
    Mono out(longer.begin(), longer.begin() + static_cast<long>(std::min(n, longer.size())));
    out.resize(n, 0.0f);
    for (size_t i = 0; i < x && n + i < longer.size(); ++i) {
        // Equal-power crossfade: the overhang continues exactly where the end leaves off.
        float u = static_cast<float>(i) / x;
        out[i] = out[i] * std::sin(0.5f * PI * u) + longer[n + i] * std::cos(0.5f * PI * u);
    }
    return out;
}

}  // namespace kelvo::audio
