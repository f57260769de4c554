#include "tools/audio/dsp.h"

#include <algorithm>
#include <cmath>

namespace kelvo::audio {

size_t frames_of(double seconds) { return seconds <= 0.0 ? 0 : static_cast<size_t>(seconds * RATE); }

float midi_hz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float db_gain(float db) { return std::pow(10.0f, db / 20.0f); }

float gain_db(float gain) { return gain <= 1e-9f ? -180.0f : 20.0f * std::log10(gain); }

float osc_sine(double phase) { return std::sin(TAU * static_cast<float>(phase - std::floor(phase))); }

float osc_tri(double phase) {
    double p = phase - std::floor(phase);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

namespace {

// The PolyBLEP residual that rounds off a step of the naive waveform near its discontinuity.
double blep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float osc_saw(double phase, double inc) {
    double p = phase - std::floor(phase);
    return static_cast<float>(2.0 * p - 1.0 - blep(p, inc));
}

float osc_square(double phase, double inc, float width) {
    double p = phase - std::floor(phase);
    double v = p < width ? 1.0 : -1.0;
    v += blep(p, inc);
    double q = p - width + 1.0;
    q -= std::floor(q);
    v -= blep(q, inc);
    return static_cast<float>(v);
}

float Noise::white() { return rng_.randf() * 2.0f - 1.0f; }

float Noise::pink() {
    // Paul Kellet's economy filter bank over white noise.
    float w = white();
    p_[0] = 0.99886f * p_[0] + w * 0.0555179f;
    p_[1] = 0.99332f * p_[1] + w * 0.0750759f;
    p_[2] = 0.96900f * p_[2] + w * 0.1538520f;
    p_[3] = 0.86650f * p_[3] + w * 0.3104856f;
    p_[4] = 0.55000f * p_[4] + w * 0.5329522f;
    p_[5] = -0.7616f * p_[5] - w * 0.0168980f;
    float out = p_[0] + p_[1] + p_[2] + p_[3] + p_[4] + p_[5] + p_[6] + w * 0.5362f;
    p_[6] = w * 0.115926f;
    return out * 0.11f;
}

float Noise::brown() {
    b_ = (b_ + 0.02f * white()) / 1.02f;
    return b_ * 3.5f;
}

float env_perc(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    // -60 dB after `decay` seconds: ln(1000) = 6.9078.
    return std::exp(-6.9078f * (t - attack) / std::max(decay, 1e-4f));
}

float env_adsr(float t, float a, float d, float s, float hold, float r) {
    if (t < 0.0f) return 0.0f;
    auto level_at = [&](float u) {
        if (u < a) return u / std::max(a, 1e-5f);
        if (u < a + d) return 1.0f + (s - 1.0f) * (u - a) / std::max(d, 1e-5f);
        return s;
    };
    if (t < hold) return level_at(t);
    float from = level_at(hold);
    float u = (t - hold) / std::max(r, 1e-5f);
    return u >= 1.0f ? 0.0f : from * (1.0f - u) * (1.0f - u);
}

void Biquad::set(Type type, float freq, float q, float gain_db) {
    freq = std::clamp(freq, 10.0f, RATE * 0.45f);
    float w = TAU * freq / RATE;
    float cw = std::cos(w), sw = std::sin(w);
    float alpha = sw / (2.0f * std::max(q, 0.05f));
    float A = std::pow(10.0f, gain_db / 40.0f);
    float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case LOWPASS:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case HIGHPASS:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case BANDPASS:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case PEAK:
            b0 = 1 + alpha * A;
            b1 = -2 * cw;
            b2 = 1 - alpha * A;
            a0 = 1 + alpha / A;
            a1 = -2 * cw;
            a2 = 1 - alpha / A;
            break;
        case LOWSHELF: {
            float s = 2 * std::sqrt(A) * alpha;
            b0 = A * ((A + 1) - (A - 1) * cw + s);
            b1 = 2 * A * ((A - 1) - (A + 1) * cw);
            b2 = A * ((A + 1) - (A - 1) * cw - s);
            a0 = (A + 1) + (A - 1) * cw + s;
            a1 = -2 * ((A - 1) + (A + 1) * cw);
            a2 = (A + 1) + (A - 1) * cw - s;
            break;
        }
        case HIGHSHELF: {
            float s = 2 * std::sqrt(A) * alpha;
            b0 = A * ((A + 1) + (A - 1) * cw + s);
            b1 = -2 * A * ((A - 1) + (A + 1) * cw);
            b2 = A * ((A + 1) + (A - 1) * cw - s);
            a0 = (A + 1) - (A - 1) * cw + s;
            a1 = 2 * ((A - 1) - (A + 1) * cw);
            a2 = (A + 1) - (A - 1) * cw - s;
            break;
        }
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

float Biquad::tick(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void OnePole::set(float freq) {
    freq = std::clamp(freq, 1.0f, RATE * 0.45f);
    a_ = 1.0f - std::exp(-TAU * freq / RATE);
}

Reverb::Reverb(float size, float damp, int rate) {
    // Mutually prime delay lengths (tuned at 44.1 kHz); the right side is spread a little.
    static const int COMBS[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int APS[4] = {556, 441, 341, 225};
    const float scale = static_cast<float>(rate) / 44100.0f;
    for (int i = 0; i < 8; ++i) {
        comb_l_[i].buf.assign(static_cast<size_t>(COMBS[i] * scale), 0.0f);
        comb_r_[i].buf.assign(static_cast<size_t>((COMBS[i] + 23) * scale), 0.0f);
    }
    for (int i = 0; i < 4; ++i) {
        ap_l_[i].buf.assign(static_cast<size_t>(APS[i] * scale), 0.0f);
        ap_r_[i].buf.assign(static_cast<size_t>((APS[i] + 23) * scale), 0.0f);
    }
    feedback_ = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
    damp_ = 0.05f + 0.6f * std::clamp(damp, 0.0f, 1.0f);
}

float Reverb::decay_seconds(float size) {
    // Each pass round a comb (about 1380 frames on average) loses -20 log10(feedback) dB.
    const float feedback = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
    const float db_per_pass = -20.0f * std::log10(feedback);
    return 60.0f / db_per_pass * 1380.0f / 44100.0f;
}

void Reverb::process(const Mono& in, Mono& out_l, Mono& out_r, float wet) {
    auto run = [&](Comb* combs, AllPass* aps, float x) {
        float acc = 0.0f;
        for (int i = 0; i < 8; ++i) {
            Comb& c = combs[i];
            float y = c.buf[c.pos];
            c.store = y * (1.0f - damp_) + c.store * damp_;
            c.buf[c.pos] = x + c.store * feedback_;
            if (++c.pos == c.buf.size()) c.pos = 0;
            acc += y;
        }
        for (int i = 0; i < 4; ++i) {
            AllPass& a = aps[i];
            float b = a.buf[a.pos];
            a.buf[a.pos] = acc + b * 0.5f;
            acc = b - acc;
            if (++a.pos == a.buf.size()) a.pos = 0;
        }
        return acc;
    };
    const size_t n = std::min({in.size(), out_l.size(), out_r.size()});
    const float g = wet * 0.04f;
    for (size_t i = 0; i < n; ++i) {
        float x = in[i];
        out_l[i] += run(comb_l_, ap_l_, x) * g;
        out_r[i] += run(comb_r_, ap_r_, x) * g;
    }
}

void mix_into(Mono& dst, const Mono& src, size_t at, float gain) {
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

float peak_of(const Mono& m) {
    float p = 0.0f;
    for (float v : m) p = std::max(p, std::fabs(v));
    return p;
}

float loudness_db(const Mono& m) {
    const size_t win = frames_of(0.05);
    if (m.empty()) return -180.0f;
    double best = 0.0, sum = 0.0;
    for (size_t i = 0; i < m.size(); ++i) {
        sum += static_cast<double>(m[i]) * m[i];
        if (i >= win) sum -= static_cast<double>(m[i - win]) * m[i - win];
        best = std::max(best, sum);
    }
    const double n = static_cast<double>(std::min(win, m.size()));
    return gain_db(static_cast<float>(std::sqrt(std::max(best, 0.0) / n)));
}

void level_to(Mono& m, float target_db, float ceiling_db) {
    float now = loudness_db(m);
    if (now < -150.0f) return;
    float g = db_gain(target_db - now);
    float p = peak_of(m) * g;
    float ceiling = db_gain(ceiling_db);
    if (p > ceiling) g *= ceiling / p;
    for (float& v : m) v *= g;
}

void normalize_peak(Mono& m, float peak_db) {
    float p = peak_of(m);
    if (p <= 0.0f) return;
    float g = db_gain(peak_db) / p;
    for (float& v : m) v *= g;
}

void normalize_peak(Stereo& s, float peak_db) {
    float p = std::max(peak_of(s.l), peak_of(s.r));
    if (p <= 0.0f) return;
    float g = db_gain(peak_db) / p;
    for (float& v : s.l) v *= g;
    for (float& v : s.r) v *= g;
}

void fade_edges(Mono& m, float in_s, float out_s) {
    const size_t n = m.size();
    const size_t fi = std::min(n, frames_of(in_s)), fo = std::min(n, frames_of(out_s));
    for (size_t i = 0; i < fi; ++i) m[i] *= static_cast<float>(i) / fi;
    for (size_t i = 0; i < fo; ++i) m[n - 1 - i] *= static_cast<float>(i) / fo;
}

Mono operator*(Mono m, float gain) {
    for (float& v : m) v *= gain;
    return m;
}

float soft_clip(float x) {
    if (x > 1.5f) return 1.0f;
    if (x < -1.5f) return -1.0f;
    return x - (4.0f / 27.0f) * x * x * x;
}

}  // namespace kelvo::audio
