/*
 * Turns text into speech with espeak-ng and gives each speaker a character. speak writes the line
 * to a file, runs the program and reads back its WAV; colour_voice then filters, distorts or
 * echoes that sound by the speaker's colour, mostly ending in roomy for the reverb. The sample
 * rate comes from the WAV and must travel with the samples, as filters and delays are worked out
 * from it. speak reuses the same two file names in work_dir, so calls sharing a directory must not
 * overlap.
 */
#include "tools/audio/voices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "tools/audio/sound_file.h"

namespace kelvo::audio {

namespace {

// Inside single quotes the shell takes everything literally except the quote itself. That one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Padding by tail_s lets the reverb ring past the last word. The dry voice stays at full level,
// with the mean of both reverb sides added.
Mono roomy(const Mono& in, int rate, float size, float damp, float wet, float tail_s) {
    Mono x = in;
    x.resize(in.size() + static_cast<size_t>(tail_s * rate), 0.0f);
    Mono l(x.size(), 0.0f), r(x.size(), 0.0f);
    Reverb rv(size, damp, rate);
    rv.process(x, l, r, wet);
    for (size_t i = 0; i < x.size(); ++i) x[i] += 0.5f * (l[i] + r[i]);
    return x;
}

// Biquads are tuned for the asset rate; voices run at espeak's rate, so scale the frequency.
Biquad filter_at(int rate, Biquad::Type type, float hz, float q, float gain = 0.0f) {
    // Where RATE is twice the voice's rate, a 90 Hz cut has to be asked for as 180 Hz.
    return Biquad(type, hz * static_cast<float>(RATE) / rate, q, gain);
}

}  // namespace

bool have_espeak() { return std::system("espeak-ng --version >/dev/null 2>&1") == 0; }

// `rate` is written only on success, so a failed call leaves the caller's value alone.
std::optional<Mono> speak(const std::string& text, const Speaker& who, const std::string& work_dir, int& rate) {
    const std::string txt = work_dir + "/line.txt", wav = work_dir + "/line.wav";
    {
        // The enclosing block closes the stream, and so flushes the text, before espeak-ng opens
        // the file.
        std::ofstream out(txt, std::ios::binary);
        out << text << "\n";
        if (!out) return std::nullopt;
    }
    // The spoken text goes in by file, so only the voice name and the paths need quoting.
    const std::string cmd = "espeak-ng -v " + quoted(who.voice) + " -p " + std::to_string(who.pitch) + " -s " +
                            std::to_string(who.speed) + " -w " + quoted(wav) + " -f " + quoted(txt) + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return std::nullopt;
    auto data = read_wav(wav);
    // Later steps treat each sample as one moment in time, which holds only for mono.
    if (!data || data->channels != 1) return std::nullopt;
    rate = data->rate;
    return std::move(data->samples);
}

// A colour that matches no branch still gets the high-pass and the edge fades. `text` and
// `work_dir` are used only by the blot, which has to speak the line again.
Mono colour_voice(const Mono& dry, int rate, const Speaker& who, const std::string& text, const std::string& work_dir) {
    Mono v = dry;
    // Every voice loses espeak's boxy low end and gains a touch of air.
    Biquad hp = filter_at(rate, Biquad::HIGHPASS, 90.0f, 0.7f);
    for (float& s : v) s = hp.tick(s);
    const std::string& c = who.colour;
    if (c == "warm") {
        Biquad lo = filter_at(rate, Biquad::LOWSHELF, 250.0f, 0.7f, 3.0f);
        Biquad hi = filter_at(rate, Biquad::HIGHSHELF, 5000.0f, 0.7f, -3.0f);
        for (float& s : v) s = hi.tick(lo.tick(s));
        v = roomy(v, rate, 0.35f, 0.6f, 0.35f, 0.4f);
    } else if (c == "rubber") {
        // A squeaky, bouncing eraser: a quick wobble of loudness.
        for (size_t i = 0; i < v.size(); ++i) v[i] *= 0.85f + 0.15f * std::sin(TAU * 9.0f * i / rate);
        v = roomy(v, rate, 0.3f, 0.5f, 0.25f, 0.3f);
    } else if (c == "water") {
        // Under the surface: a slowly drifting delay gives a wet chorus.
        Mono out(v.size() + static_cast<size_t>(0.05f * rate), 0.0f);
        for (size_t i = 0; i < out.size(); ++i) {
            // The delay swings between 8 and 16 ms, or about 176 to 353 samples at 22050 Hz. The
            // 50 ms added to `out` is more than that, so the delayed end fits.
            float d = (0.012f + 0.004f * std::sin(TAU * 0.8f * i / rate)) * rate;
            float pos = static_cast<float>(i) - d;
            float wet = 0.0f;
            // Both v[k] and v[k + 1] must exist for the blend below; outside that range the
            // delayed part is silent.
            if (pos >= 0.0f && pos + 1.0f < static_cast<float>(v.size())) {
                size_t k = static_cast<size_t>(pos);
                float f = pos - static_cast<float>(k);
                // Blends neighbours for a delay between samples: position 10.25 takes 0.75 of
                // v[10] and 0.25 of v[11]. Whole steps would click as the delay drifts.
                wet = v[k] * (1.0f - f) + v[k + 1] * f;
            }
            out[i] = (i < v.size() ? v[i] : 0.0f) * 0.7f + wet * 0.5f;
        }
        Biquad lp = filter_at(rate, Biquad::LOWPASS, 4200.0f, 0.7f);
        for (float& s : out) s = lp.tick(s);
        v = roomy(out, rate, 0.7f, 0.4f, 0.5f, 0.8f);
    } else if (c == "charcoal") {
        // Gravel in the throat, and a dry studio.
        for (float& s : v) s = soft_clip(s * 1.8f) * 0.7f;
        v = roomy(v, rate, 0.2f, 0.7f, 0.2f, 0.25f);
    } else if (c == "cathedral") {
        v = roomy(v, rate, 0.95f, 0.3f, 0.9f, 2.0f);
    } else if (c == "stone") {
        Biquad lo = filter_at(rate, Biquad::LOWSHELF, 200.0f, 0.7f, 6.0f);
        Biquad lp = filter_at(rate, Biquad::LOWPASS, 3000.0f, 0.7f);
        for (float& s : v) s = lp.tick(lo.tick(s));
        v = roomy(v, rate, 0.85f, 0.6f, 0.6f, 1.2f);
    } else if (c == "growl") {
        for (size_t i = 0; i < v.size(); ++i) {
            // The wobble sits ahead of the clipper, so the drive runs from 1.54 to 2.86 and the
            // distortion changes along with the loudness.
            float rough = 1.0f + 0.3f * std::sin(TAU * 31.0f * i / rate);
            v[i] = soft_clip(v[i] * 2.2f * rough) * 0.6f;
        }
        v = roomy(v, rate, 0.5f, 0.5f, 0.3f, 0.5f);
    } else if (c == "ghost") {
        // A voice over the water in fog: thin, with an echo trailing behind.
        Biquad bp = filter_at(rate, Biquad::BANDPASS, 1200.0f, 0.6f);
        for (float& s : v) s = bp.tick(s) * 1.6f;
        const size_t echo = static_cast<size_t>(0.23f * rate);
        // Four copies start at 0, 0.23, 0.46 and 0.69 s with gains 1, 0.45, 0.2 and 0.09; three
        // extra gaps hold the last one. They go to a separate buffer so that no echo is echoed
        // again.
        Mono out(v.size() + 3 * echo, 0.0f);
        for (int k = 0; k < 4; ++k)
            for (size_t i = 0; i < v.size(); ++i) out[i + k * echo] += v[i] * std::pow(0.45f, static_cast<float>(k));
        v = roomy(out, rate, 0.8f, 0.5f, 0.5f, 1.0f);
    } else if (c == "dots") {
        // A prim, bright voice in a small garden.
        Biquad hi = filter_at(rate, Biquad::HIGHSHELF, 3000.0f, 0.7f, 3.0f);
        for (float& s : v) s = hi.tick(s);
        v = roomy(v, rate, 0.4f, 0.5f, 0.3f, 0.4f);
    } else if (c == "gold") {
        // Shimmer: the room is bright and long, like gilded wood.
        v = roomy(v, rate, 0.85f, 0.1f, 0.7f, 1.5f);
    } else if (c == "blot") {
        // The blot speaks in two voices at once, one of them far too low.
        Speaker deep = who;
        deep.pitch = 0;
        deep.colour.clear();
        int deep_rate = rate;
        // This run and the next overwrite the line's files, which is fine because `dry` is already
        // in memory. Their samples are mixed in by index, so they must come back at the same rate
        // as `v`.
        auto low = speak(text, deep, work_dir, deep_rate);
        Speaker high = who;
        high.pitch = 55;
        auto thin = speak(text, high, work_dir, deep_rate);
        Mono out = v;
        // Either extra voice may fail; the line is then spoken without it.
        if (low) mix_into(out, *low, 0, 0.8f);
        // Starting 18 ms late, about 396 samples at 22050 Hz, sets this layer slightly apart from
        // the main voice.
        if (thin) mix_into(out, *thin, static_cast<size_t>(0.018f * rate), 0.25f);
        for (float& s : out) s = soft_clip(s * 1.2f);
        v = roomy(out, rate, 0.9f, 0.6f, 0.8f, 1.8f);
    }
    // Comes last because roomy cuts its tail off at a fixed length, and the fade smooths that end.
    fade_edges(v, 0.003f, 0.1f);
    return v;
}

}  // namespace kelvo::audio
