/*
 * Holds one player's settings and hands playback to the server, which addresses the mixer on its
 * behalf. Each setter first brings its value into range, then has the server send the player's
 * settings again.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_server.h"
#include "engine/core/log.h"

namespace kelvo {

AudioPlayer::~AudioPlayer() { server_.player_gone(this); }

void AudioPlayer::set_bus(const std::string& bus) {
    int index = server_.bus_index(bus);
    if (index < 0) {
        log_warning("Audio: el bus «%s» no existe; «%s» suena en Master.", bus.c_str(), name_.c_str());
        index = 0;
    }
    bus_index_ = index;
    bus_ = server_.bus_name(index);
    server_.player_changed(this);
}

void AudioPlayer::set_volume_db(float db) {
    // NaN is tested apart because std::max would return it unchanged.
    volume_db_ = std::isnan(db) ? 0.0f : std::max(db, AudioServer::SILENT_DB);
    server_.player_changed(this);
}

void AudioPlayer::set_pitch(float factor) {
    pitch_ = std::isnan(factor) ? 1.0f : std::clamp(factor, 1.0f / 64.0f, 16.0f);
    server_.player_changed(this);
}

void AudioPlayer::set_pause_mode(PauseMode mode) {
    pause_mode_ = mode;
    server_.player_changed(this);
}

// Stays false when the server cannot make a source for the stream.
void AudioPlayer::play() { playing_ = server_.player_play(this); }

void AudioPlayer::stop() {
    // With this cleared, a finish event still queued for the voice is ignored.
    playing_ = false;
    server_.player_stop(this);
}

}  // namespace kelvo
