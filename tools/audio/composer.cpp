#include "tools/audio/composer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/rng.h"

namespace kelvo::audio {

const Scale MAJOR = {0, 2, 4, 5, 7, 9, 11};
const Scale MINOR = {0, 2, 3, 5, 7, 8, 10};
const Scale DORIAN = {0, 2, 3, 5, 7, 9, 10};
const Scale LYDIAN = {0, 2, 4, 6, 7, 9, 11};
const Scale MIXOLYDIAN = {0, 2, 4, 5, 7, 9, 10};
const Scale PHRYGIAN = {0, 1, 3, 5, 7, 8, 10};
const Scale HARMONIC_MINOR = {0, 2, 3, 5, 7, 8, 11};

namespace {

constexpr int REST = -100;

// The MIDI note of a scale degree (any integer: 7 is the tonic an octave up).
float degree_note(const Style& s, int degree, int octave) {
    const int n = static_cast<int>(s.scale.size());
    int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int idx = degree - oct * n;
    return static_cast<float>(s.root + 12 * (octave + oct) + s.scale[static_cast<size_t>(idx)]);
}

bool is_chord_tone(int degree, int chord) {
    int d = ((degree - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

int chord_at(const Style& s, int bar) {
    if (s.chords.empty()) return 0;
    return s.chords[static_cast<size_t>(bar) % s.chords.size()];
}

float step_velocity(char c) { return c == 'x' ? 0.9f : (c == 'o' ? 0.5f : 0.0f); }

// One phrase of `bars` bars as (beat offset, length, degree) over the chords from `first_bar`.
struct Tone {
    double beat;
    double length;
    int degree;
};

// `from` is the degree the tune is coming from, so a phrase picks up where the last one left
// off instead of leaping; none starts on the chord's third or fifth.
std::vector<Tone> walk_phrase(const Style& s, Rng& rng, int first_bar, int bars, std::optional<int> from = {}) {
    std::vector<Tone> out;
    const int bpb = s.beats_per_bar;
    int degree = from ? *from : chord_at(s, first_bar) + (rng.chance(0.5f) ? 2 : 4);
    double beat = 0.0;
    const double end = static_cast<double>(bars * bpb);
    while (beat < end - 1e-9) {
        // Lengths: a dense tune walks in halves of a beat, a sparse one lingers.
        double len = 1.0;
        float r = rng.randf();
        if (s.lead_density >= 1.5f)
            len = r < 0.6f ? 0.5 : (r < 0.9f ? 1.0 : 0.25);
        else if (s.lead_density >= 1.0f)
            len = r < 0.35f ? 0.5 : (r < 0.85f ? 1.0 : 2.0);
        else
            len = r < 0.5f ? 1.0 : (r < 0.85f ? 2.0 : 3.0);
        len = std::min(len, end - beat);
        const int bar = first_bar + static_cast<int>(beat) / bpb;
        const int chord = chord_at(s, bar);
        const bool strong = std::fmod(beat, 2.0) < 1e-9;
        // Mostly stepwise, sometimes a leap; strong beats settle on a chord tone.
        int step = rng.chance(0.7f) ? (rng.chance(0.5f) ? 1 : -1) : static_cast<int>(rng.randi_range(-3, 3));
        degree += step;
        if (strong) {
            int best = degree;
            for (int d = 0; d <= 3; ++d) {
                if (is_chord_tone(degree + d, chord)) {
                    best = degree + d;
                    break;
                }
                if (is_chord_tone(degree - d, chord)) {
                    best = degree - d;
                    break;
                }
            }
            degree = best;
        }
        degree = std::clamp(degree, -2, 9);
        // Breaths: the odd rest, more often in sparse tunes.
        if (!strong && rng.chance(s.lead_density < 1.0f ? 0.2f : 0.1f))
            out.push_back({beat, len, REST});
        else
            out.push_back({beat, len, degree});
        beat += len;
    }
    // End each phrase on a chord tone of its last bar, held.
    if (!out.empty()) {
        Tone& last = out.back();
        const int chord = chord_at(s, first_bar + bars - 1);
        last.degree = chord + (last.degree != REST && is_chord_tone(last.degree, chord) ? 0 : 2);
    }
    return out;
}

void add_phrase(Track& t, const Style& s, const std::vector<Tone>& tones, double at, int octave, float vel) {
    for (const Tone& tone : tones) {
        if (tone.degree == REST) continue;
        t.notes.push_back({at + tone.beat, tone.length * 0.92, degree_note(s, tone.degree, octave), vel});
    }
}

}  // namespace

Song compose(const Style& s) {
    Song song;
    song.id = s.id;
    song.bpm = s.bpm;
    song.beats_per_bar = s.beats_per_bar;
    song.intro_bars = s.intro_bars;
    song.body_bars = s.body_bars;
    song.loop = s.loop;
    song.room_size = s.room_size;
    Rng rng(s.seed);
    const int bpb = s.beats_per_bar;
    const int bars = s.intro_bars + s.body_bars;
    const int steps_per_bar = bpb * 4;
    const double step_beats = 0.25;

    // Chords and bass run from the top, intro included; the bar index of the body restarts
    // the progression so the loop lands on the tonic chord.
    auto chord_of_bar = [&](int bar) { return bar < s.intro_bars ? chord_at(s, 0) : chord_at(s, bar - s.intro_bars); };

    Track harm{s.harmony, s.harmony_gain, -0.25f, s.reverb + 0.15f, {}};
    Track bass{s.bass, s.bass_gain, 0.0f, s.reverb * 0.3f, {}};
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = chord_of_bar(bar);
        const double b0 = static_cast<double>(bar * bpb);
        const int tones[3] = {chord, chord + 2, chord + 4};
        if (s.comping == Comping::HELD) {
            for (int k = 0; k < 3; ++k) harm.notes.push_back({b0, bpb * 0.98, degree_note(s, tones[k], 0), 0.6f});
        } else {
            int arp = 0;
            for (int st = 0; st < steps_per_bar; ++st) {
                char c = s.comp_steps[static_cast<size_t>(st) % s.comp_steps.size()];
                float v = step_velocity(c);
                if (v <= 0.0f) continue;
                const double at = b0 + st * step_beats;
                if (s.comping == Comping::STABS) {
                    for (int k = 0; k < 3; ++k) harm.notes.push_back({at, 0.4, degree_note(s, tones[k], 0), v * 0.7f});
                } else {
                    // Up and back down through the chord, over two octaves.
                    static const int ORDER[6] = {0, 1, 2, 3, 2, 1};
                    int o = ORDER[arp % 6];
                    int deg = o == 3 ? tones[0] + 7 : tones[o];
                    harm.notes.push_back({at, 0.6, degree_note(s, deg, 0), v * 0.8f});
                    ++arp;
                }
            }
        }
        for (int st = 0; st < steps_per_bar; ++st) {
            char c = s.bass_steps[static_cast<size_t>(st) % s.bass_steps.size()];
            int deg = chord;
            if (c == 'f')
                deg = chord + 4;
            else if (c == 'o')
                deg = chord + 7;
            else if (c != 'r')
                continue;
            bass.notes.push_back({b0 + st * step_beats, 0.9, degree_note(s, deg, -2), 0.8f});
        }
    }
    song.tracks.push_back(std::move(harm));
    song.tracks.push_back(std::move(bass));

    // The tune: phrases of two bars in the form A A' B A, over the body only.
    Track lead{s.lead, s.lead_gain, 0.15f, s.reverb, {}};
    Track answer{s.answer_with, s.lead_gain * 0.6f, 0.45f, s.reverb + 0.1f, {}};
    const int phrase_bars = 2;
    std::vector<Tone> a = walk_phrase(s, rng, 0, phrase_bars);
    if (!s.theme.empty()) {
        a.clear();
        for (size_t i = 0; i < s.theme.size(); ++i) a.push_back({static_cast<double>(i), 1.0, s.theme[i]});
        // Hold the last note of the theme when it is followed by rests.
    }
    auto last_degree_before = [&](const std::vector<Tone>& tones, double beat) {
        std::optional<int> d;
        for (const Tone& t : tones)
            if (t.beat < beat && t.degree != REST) d = t.degree;
        return d;
    };
    std::vector<Tone> b = walk_phrase(s, rng, 4, phrase_bars, last_degree_before(a, 1e9));
    std::vector<Tone> a2 = a;
    // A' keeps the start and varies the end.
    std::vector<Tone> tail = walk_phrase(s, rng, 3, 1, last_degree_before(a, static_cast<double>(bpb)));
    a2.erase(std::remove_if(a2.begin(), a2.end(), [&](const Tone& t) { return t.beat >= bpb; }), a2.end());
    for (Tone t : tail) {
        t.beat += bpb;
        a2.push_back(t);
    }
    const std::vector<Tone>* form[4] = {&a, &a2, &b, &a};
    const int phrases = s.body_bars / phrase_bars;
    for (int p = 0; p < phrases; ++p) {
        const double at = static_cast<double>((s.intro_bars + p * phrase_bars) * bpb);
        const std::vector<Tone>& ph = *form[p % 4];
        const bool second_half = p >= 4;
        add_phrase(lead, s, ph, at, s.lead_octave, second_half ? 0.75f : 0.85f);
        if (s.answer && second_half) add_phrase(answer, s, ph, at + 0.5 * bpb * 0 + 0.0, s.lead_octave + 1, 0.55f);
    }
    song.tracks.push_back(std::move(lead));
    if (!answer.notes.empty()) song.tracks.push_back(std::move(answer));

    // Players are never on the grid to the sample: a few milliseconds late and uneven touch
    // keep the band from sounding like a music box. Only late, so that every note stays in
    // the bar it was written in (the loop seam is cut on bar lines).
    for (Track& t : song.tracks) {
        for (Note& n : t.notes) {
            n.beat += rng.randf_range(0.0f, 0.02f);
            n.velocity *= rng.randf_range(0.88f, 1.04f);
        }
    }

    for (const DrumPart& d : s.drums) {
        Track t{d.instrument, d.gain, d.pan, s.reverb * 0.5f, {}};
        for (int bar = s.intro_bars > 0 ? s.intro_bars - 1 : 0; bar < bars; ++bar) {
            for (int st = 0; st < steps_per_bar; ++st) {
                float v = step_velocity(d.pattern[static_cast<size_t>(st) % d.pattern.size()]);
                if (v <= 0.0f) continue;
                // A hand on the drum is never quite even.
                v *= 0.9f + 0.1f * rng.randf();
                t.notes.push_back({static_cast<double>(bar * bpb) + st * step_beats, 0.2, d.midi, v});
            }
        }
        song.tracks.push_back(std::move(t));
    }
    return song;
}

}  // namespace kelvo::audio
