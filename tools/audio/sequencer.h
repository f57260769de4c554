#pragma once
// A small sequencer: tracks of notes on instruments, mixed to stereo with one shared room, and
// rendered so that the part after the intro loops without a seam.

#include <string>
#include <vector>

#include "tools/audio/dsp.h"
#include "tools/audio/instruments.h"

namespace kelvo::audio {

struct Note {
    double beat = 0.0;    // start, in beats from the top of the piece
    double length = 1.0;  // held length in beats
    float midi = 60.0f;
    float velocity = 0.8f;
};

struct Track {
    Instrument instrument = Instrument::PLUCK;
    float gain = 1.0f;
    float pan = 0.0f;     // -1 left .. 1 right
    float reverb = 0.3f;  // send into the room
    std::vector<Note> notes;
};

struct Song {
    std::string id;
    double bpm = 100.0;
    int beats_per_bar = 4;
    int intro_bars = 0;  // played once; the loop restarts after them
    int body_bars = 8;
    bool loop = true;
    float room_size = 0.6f;
    float room_damp = 0.5f;
    // How long rings and the room take to die away: a looping piece repeats this much of its
    // body after the end (see render_song), a one-shot keeps it as a fade.
    float tail_s = 2.5f;
    std::vector<Track> tracks;
};

struct RenderedSong {
    Stereo audio;
    size_t loop_start_frame = 0;  // where the loop restarts
    bool loop = true;
};

double beat_seconds(const Song& song);
// Bars of the body played again after it so the loop seam is clean; 0 for a one-shot.
int lead_in_bars(const Song& song);
RenderedSong render_song(const Song& song);

}  // namespace kelvo::audio
