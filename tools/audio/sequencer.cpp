#include "tools/audio/sequencer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/hash.h"

namespace kelvo::audio {

double beat_seconds(const Song& song) { return 60.0 / song.bpm; }

int lead_in_bars(const Song& song) {
    if (!song.loop) return 0;
    const double bar_s = song.beats_per_bar * beat_seconds(song);
    // A second more than the room for the bells and strings of the last bar to ring out.
    const double ring = std::max(song.tail_s, Reverb::decay_seconds(song.room_size)) + 1.0;
    return std::max(1, static_cast<int>(std::ceil(ring / bar_s)));
}

RenderedSong render_song(const Song& song) {
    // A looping piece is written as intro, body, and the body's first bars once more; the loop
    // runs from the end of those first bars to the end. At both sides of the seam the same notes
    // have just rung, so whatever still sounds (strings, bells, the room) carries across it, and
    // the intro has died away before the loop starts.
    const int lead = lead_in_bars(song);
    const double spb = beat_seconds(song);
    const double intro_beats = static_cast<double>(song.intro_bars) * song.beats_per_bar;
    const double body_beats = static_cast<double>(song.body_bars) * song.beats_per_bar;
    const double lead_beats = static_cast<double>(lead) * song.beats_per_bar;
    const double end_beats = intro_beats + body_beats + lead_beats;
    const size_t length = static_cast<size_t>(std::llround(end_beats * spb * RATE));
    const size_t total = length + frames_of(song.tail_s);
    const size_t loop_start = static_cast<size_t>(std::llround((intro_beats + lead_beats) * spb * RATE));
    const size_t loop_frames = length - loop_start;
    Stereo dry;
    dry.resize(total);
    Mono send(total, 0.0f);
    const uint64_t song_seed = static_cast<uint64_t>(hash32(song.id)) << 24;
    for (size_t ti = 0; ti < song.tracks.size(); ++ti) {
        const Track& track = song.tracks[ti];
        Mono buf(total, 0.0f);
        // A note's seed depends only on which note it is, so its repeat after the body sounds
        // exactly like the first time (the same pluck, the same breath).
        auto place = [&](const Note& n, size_t at, uint64_t seed) {
            if (at >= length) return;
            Mono sound = play_note(track.instrument, n.midi, static_cast<float>(n.length * spb), n.velocity, seed);
            if (at + sound.size() > total) sound.resize(total - at);
            mix_into(buf, sound, at, track.gain);
        };
        for (size_t ni = 0; ni < track.notes.size(); ++ni) {
            const Note& n = track.notes[ni];
            const uint64_t seed = song_seed ^ (static_cast<uint64_t>(ti) << 16) ^ ni;
            if (n.beat >= intro_beats + body_beats) continue;
            const size_t at = static_cast<size_t>(std::llround(n.beat * spb * RATE));
            place(n, at, seed);
            // The repeat lands exactly one loop length later, to the frame.
            if (lead > 0 && n.beat >= intro_beats && n.beat < intro_beats + lead_beats) place(n, at + loop_frames, seed);
        }
        // Constant-power pan.
        const float a = (track.pan + 1.0f) * 0.25f * PI;
        const float gl = std::cos(a), gr = std::sin(a);
        for (size_t i = 0; i < total; ++i) {
            dry.l[i] += buf[i] * gl;
            dry.r[i] += buf[i] * gr;
            send[i] += buf[i] * track.reverb;
        }
    }
    Reverb room(song.room_size, song.room_damp);
    room.process(send, dry.l, dry.r, 1.0f);

    RenderedSong out;
    out.loop = song.loop;
    out.loop_start_frame = loop_start;
    if (song.loop) {
        dry.l.resize(length);
        dry.r.resize(length);
    } else {
        out.loop_start_frame = 0;
        fade_edges(dry.l, 0.0f, song.tail_s * 0.8f);
        fade_edges(dry.r, 0.0f, song.tail_s * 0.8f);
    }
    out.audio = std::move(dry);
    return out;
}

}  // namespace kelvo::audio
