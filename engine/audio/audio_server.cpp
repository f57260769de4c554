/*
 * Runs the game's side of audio: it keeps the buses, voice slots and playing sources, and tells
 * the mixer of changes through submitted commands. A player holds one voice slot for its whole
 * life, and each start gets a fresh generation number that ties finish events to it. The mixer
 * reads sources through raw pointers, so a stopped source moves to a release list and is freed
 * only once the mixer has applied its Stop. update() has to be called regularly, as it delivers
 * finish events and frees those sources.
 */
#include "engine/audio/audio_server.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"
#include "mixer.h"
#include "null_audio_device.h"
#include "sdl/sdl_audio_device.h"
#include "voice_source.h"

namespace kelvo {

float AudioServer::db_to_linear(float db) {
    // Written as a negation so that NaN also gives silence. 0 dB gives 1 and -20 dB gives 0.1.
    if (!(db > SILENT_DB)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioServer::linear_to_db(float linear) {
    // Zero, negative and NaN inputs stop here, before log10. 0.5 gives about -6 dB.
    if (!(linear > 0.0f)) return SILENT_DB;
    return std::max(SILENT_DB, 20.0f * std::log10(linear));
}

AudioServer::AudioServer(DeviceChoice choice) : mixer_(std::make_unique<Mixer>()) {
    // Master must come first: index 0 is where AudioPlayer::set_bus sends a player whose bus is
    // unknown.
    buses_.push_back(BusState{"Master", 0.0f, false});
    voices_.assign(Mixer::MAX_VOICES, nullptr);
    playing_.resize(Mixer::MAX_VOICES);
    if (choice == DeviceChoice::Auto) device_ = SdlAudioDevice::open(*mixer_);
    // Also reached when opening the SDL device gave null, so device_ is set from here on and the
    // other methods use it unchecked.
    if (!device_) device_ = std::make_unique<NullAudioDevice>(*mixer_);
}

AudioServer::~AudioServer() {
    assert(live_players_ == 0 && "players must be destroyed before their AudioServer");
    // Closing the device stops its thread; after that nothing reads the sources.
    device_.reset();
}

const char* AudioServer::device_name() const { return device_->name(); }
bool AudioServer::has_real_device() const { return !device_->is_null(); }
NullAudioDevice* AudioServer::null_device() const {
    return device_->is_null() ? static_cast<NullAudioDevice*>(device_.get()) : nullptr;
}

int AudioServer::bus_index(const std::string& name) const {
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AudioServer::add_bus(const std::string& name) {
    // Refuses a duplicate name as well as a bus beyond the mixer's limit.
    if (bus_index(name) >= 0 || buses_.size() >= static_cast<size_t>(Mixer::MAX_BUSES)) return false;
    buses_.push_back(BusState{name, 0.0f, false});
    send_bus(static_cast<int>(buses_.size()) - 1);
    // Players that asked for this bus before it existed stay on Master until moved: set_bus again.
    return true;
}

bool AudioServer::has_bus(const std::string& name) const { return bus_index(name) >= 0; }

// Sends the bus's volume and mute state together. Muting leaves the stored db alone, so unmuting
// brings the earlier volume back.
void AudioServer::send_bus(int index) {
    const BusState& b = buses_[static_cast<size_t>(index)];
    MixCommand c;
    c.type = MixCommand::Type::SetBus;
    c.index = index;
    c.gain = db_to_linear(b.db);
    c.flag = b.muted;
    mixer_->submit(c);
}

void AudioServer::set_bus_volume_db(const std::string& name, float db) {
    int i = bus_index(name);
    if (i < 0) return;
    // NaN becomes 0 dB; anything below the floor is raised to SILENT_DB.
    buses_[static_cast<size_t>(i)].db = std::isnan(db) ? 0.0f : std::max(db, SILENT_DB);
    send_bus(i);
}

float AudioServer::bus_volume_db(const std::string& name) const {
    int i = bus_index(name);
    return i < 0 ? 0.0f : buses_[static_cast<size_t>(i)].db;
}

void AudioServer::set_bus_mute(const std::string& name, bool muted) {
    int i = bus_index(name);
    if (i < 0) return;
    buses_[static_cast<size_t>(i)].muted = muted;
    send_bus(i);
}

bool AudioServer::is_bus_mute(const std::string& name) const {
    int i = bus_index(name);
    return i >= 0 && buses_[static_cast<size_t>(i)].muted;
}

// Speed, mute and pause share one command, so a change to one resends the current values of the
// others.
void AudioServer::send_global() {
    MixCommand c;
    c.type = MixCommand::Type::SetGlobal;
    c.speed = speed_;
    c.flag = mute_all_;
    c.game_paused = game_paused_;
    mixer_->submit(c);
}

void AudioServer::set_playback_speed(float speed) {
    speed_ = std::isnan(speed) ? 1.0f : std::clamp(speed, Mixer::MIN_PITCH, Mixer::MAX_PITCH);
    send_global();
}

void AudioServer::set_mute_all(bool muted) {
    if (mute_all_ == muted) return;
    mute_all_ = muted;
    send_global();
}

void AudioServer::set_game_paused(bool paused) {
    if (game_paused_ == paused) return;  // the game may call this every frame
    game_paused_ = paused;
    send_global();
}

std::unique_ptr<AudioPlayer> AudioServer::create_player(const std::string& name, const std::string& bus) {
    // A null entry marks a free slot, and its position becomes the player's voice number.
    auto free_voice = std::find(voices_.begin(), voices_.end(), nullptr);
    if (free_voice == voices_.end()) {
        log_error("Audio: no quedan voces libres para «%s».", name.c_str());
        return nullptr;
    }
    int voice = static_cast<int>(free_voice - voices_.begin());
    std::unique_ptr<AudioPlayer> p(new AudioPlayer(*this, name, voice));
    voices_[static_cast<size_t>(voice)] = p.get();
    ++live_players_;
    // Besides resolving the bus, this submits the new player's settings for the voice, which an
    // earlier player may have used.
    p->set_bus(bus);
    return p;
}

void AudioServer::player_gone(AudioPlayer* p) {
    // Must run while the player still holds its slot: it retires the source under that voice
    // number before another player can take it.
    player_stop(p);
    voices_[static_cast<size_t>(p->voice_)] = nullptr;
    --live_players_;
}

// Sends the full settings whether or not the player is sounding; player_play sends them again with
// the source.
void AudioServer::player_changed(AudioPlayer* p) {
    MixCommand c;
    c.type = MixCommand::Type::SetVoice;
    c.index = p->voice_;
    c.gain = db_to_linear(p->volume_db_);
    c.pitch = p->pitch_;
    c.bus = p->bus_index_;
    c.flag = p->pause_mode_ == AudioPlayer::PauseMode::WithGame;
    mixer_->submit(c);
}

bool AudioServer::player_play(AudioPlayer* p) {
    // Retires the current source first, since the assignment to playing_ below would otherwise
    // destroy it while the mixer may still read it. If no new source can be made, the player is
    // left stopped.
    player_stop(p);
    std::unique_ptr<VoiceSource> source = VoiceSource::make(p->stream_);
    if (!source) return false;
    MixCommand c;
    c.type = MixCommand::Type::Play;
    c.index = p->voice_;
    // Lets deliver_events tell one start from the next: if a sound started as 7 is restarted as 8,
    // a late finish event carrying 7 is ignored.
    c.generation = p->generation_ = ++next_generation_;
    c.source = source.get();
    c.gain = db_to_linear(p->volume_db_);
    c.pitch = p->pitch_;
    c.bus = p->bus_index_;
    c.flag = p->pause_mode_ == AudioPlayer::PauseMode::WithGame;
    // Ownership goes to playing_ before the command is submitted. Moving the unique_ptr leaves the
    // object in place, so the raw pointer in the command stays good.
    playing_[static_cast<size_t>(p->voice_)] = std::move(source);
    mixer_->submit(c);
    return true;
}

void AudioServer::player_stop(AudioPlayer* p) {
    auto& source = playing_[static_cast<size_t>(p->voice_)];
    if (!source) return;
    MixCommand c;
    c.type = MixCommand::Type::Stop;
    c.index = p->voice_;
    mixer_->submit(c);
    // submitted() is read after the submit so that it covers the Stop. If it returns 12,
    // free_released keeps the source until applied() reaches 12.
    retired_.push_back(Retired{mixer_->submitted(), std::move(source)});
}

void AudioServer::deliver_events() {
    MixEvent e;
    // Collect first: a slot may play, stop or destroy players, which must not disturb this loop.
    std::vector<std::pair<WeakRef<AudioPlayer>, uint32_t>> done;
    while (mixer_->poll_event(e)) {
        AudioPlayer* p = voices_[static_cast<size_t>(e.voice)];
        if (p && p->playing_ && p->generation_ == e.generation) done.emplace_back(WeakRef<AudioPlayer>(p), e.generation);
    }
    for (auto& [ref, generation] : done) {
        AudioPlayer* p = ref.get();
        // Checked again because a slot called earlier in this loop may have destroyed, stopped or
        // restarted this player. When two sounds end together and the first one's slot stops the
        // second, the second emits nothing.
        if (!p || !p->playing_ || p->generation_ != generation) continue;
        p->playing_ = false;
        // The mixer has dropped the source: hand it to the release list like a stop would.
        player_stop(p);
        // Emitted last, so a slot can call play() again; a player_stop after it would end the new
        // sound.
        p->finished.emit();
    }
}

void AudioServer::free_released() {
    const uint64_t applied = mixer_->applied();
    std::erase_if(retired_, [&](const Retired& r) { return r.after_command <= applied; });
}

void AudioServer::update(double real_dt) {
    mixer_->flush_backlog();
    device_->advance(real_dt);
    // Runs before the release step, so a source retired here can be freed in the same update if
    // its Stop has already been applied.
    deliver_events();
    free_released();
}

}  // namespace kelvo
