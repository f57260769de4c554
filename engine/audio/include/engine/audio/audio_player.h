#pragma once
// One voice of the mixer: plays one stream at a time on one bus. Effects, music slots, loops and
// the voice line are all players; a streamed Ogg is decoded while it plays. Made by
// AudioServer::create_player and used on the main thread; it must not outlive its server.

#include <memory>
#include <string>

#include "engine/audio/audio_stream.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace kelvo {

class AudioServer;

class AudioPlayer : public Object {
public:
    enum class PauseMode {
        KeepRunning,  // plays on while the game is paused (menus, music, the voice line)
        WithGame,     // holds still while the game is paused and resumes where it was
    };

    ~AudioPlayer() override;

    const std::string& name() const { return name_; }

    // The next play() uses this stream; a playing sound goes on with the old one until then.
    void set_stream(std::shared_ptr<const AudioStream> stream) { stream_ = std::move(stream); }
    const std::shared_ptr<const AudioStream>& stream() const { return stream_; }
    // Moves the player to a bus (Master when unknown), also while playing.
    void set_bus(const std::string& bus);
    const std::string& bus() const { return bus_; }
    void set_volume_db(float db);
    float volume_db() const { return volume_db_; }
    // Pitch factor: 2 plays an octave up and twice as fast (kept within 1/64 .. 16).
    void set_pitch(float factor);
    float pitch() const { return pitch_; }
    void set_pause_mode(PauseMode mode);
    PauseMode pause_mode() const { return pause_mode_; }

    // Plays the stream from its start, cutting off what was playing (without "finished"). Does
    // nothing without a stream.
    void play();
    // Stops at once, without "finished".
    void stop();
    // True from play() until stop() or until "finished" is delivered; a looping stream never ends.
    bool is_playing() const { return playing_; }

    // The sound played to its end. Emitted from AudioServer::update() on the main thread.
    Signal<> finished;

private:
    friend class AudioServer;
    AudioPlayer(AudioServer& server, std::string name, int voice) : server_(server), name_(std::move(name)), voice_(voice) {}

    AudioServer& server_;
    std::string name_;
    int voice_ = 0;
    int bus_index_ = 0;
    std::string bus_ = "Master";
    std::shared_ptr<const AudioStream> stream_;
    float volume_db_ = 0.0f;
    float pitch_ = 1.0f;
    PauseMode pause_mode_ = PauseMode::KeepRunning;
    bool playing_ = false;
    uint32_t generation_ = 0;
};

}  // namespace kelvo
