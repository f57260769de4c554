#pragma once
// AudioServer: the one entry point to sound. The game's Audio service owns one and calls update()
// every frame; everything else goes through its buses and the players it makes.
//
//   AudioServer audio;                                 // SDL device, or the null device if none opens
//   audio.add_bus("Efectos");                          // feeds "Master"
//   audio.set_bus_volume_db("Efectos", -6.0f);
//   auto hit = AudioStream::load(paths::packaged("assets/audio/hit.wav"));
//   auto sfx = audio.create_player("Sfx0", "Efectos");
//   sfx->set_stream(hit);
//   sfx->finished.connect([] { ... });                 // runs inside update(), on the main thread
//   sfx->play();
//   ...every frame: audio.set_game_paused(tree.is_paused()); audio.update(real_dt);
//
// Threads: every call here and on players is for the main thread. The device's thread only mixes:
// it reads a short command queue, takes no lock and allocates nothing. Sources a player stops using
// are freed on the main thread once the mixer has let go of them.
// The output is 48 kHz stereo float; sounds of other rates are resampled while they play.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_player.h"

namespace kelvo {

class Mixer;
class NullAudioDevice;
class VoiceSource;

class AudioServer {
public:
    enum class DeviceChoice {
        Auto,  // the SDL device, falling back to the null device when none opens
        Null,  // always the null device (tests that count frames)
    };
    static constexpr int MIX_RATE = 48000;
    // Volumes at or below this are silence.
    static constexpr float SILENT_DB = -80.0f;

    explicit AudioServer(DeviceChoice choice = DeviceChoice::Auto);
    // Players must be gone first (asserted in debug builds).
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // "null", or the SDL driver's name.
    const char* device_name() const;
    bool has_real_device() const;
    // The null device when it is the one in use (tests capture its output), else null.
    NullAudioDevice* null_device() const;

    // --- buses: "Master" always exists (index 0); every other bus feeds it ---
    // Adds a bus at the end; false when the name exists or the bus list is full.
    bool add_bus(const std::string& name);
    bool has_bus(const std::string& name) const;
    int bus_count() const { return static_cast<int>(buses_.size()); }
    const std::string& bus_name(int index) const { return buses_.at(static_cast<size_t>(index)).name; }
    // Volume in dB (0 is unchanged, -6 about half the amplitude); unknown buses are ignored.
    void set_bus_volume_db(const std::string& name, float db);
    float bus_volume_db(const std::string& name) const;
    void set_bus_mute(const std::string& name, bool muted);
    bool is_bus_mute(const std::string& name) const;

    // --- global switches ---
    // Scales the pitch and speed of every player (1 is normal; kept within 1/64 .. 16).
    void set_playback_speed(float speed);
    float playback_speed() const { return speed_; }
    // Silences the output; playback keeps advancing, so sounds end on time and "finished" fires.
    void set_mute_all(bool muted);
    bool is_mute_all() const { return mute_all_; }
    // Set by the game when its tree pauses: players in PauseMode::WithGame hold still meanwhile.
    void set_game_paused(bool paused);
    bool is_game_paused() const { return game_paused_; }

    // --- players ---
    // A player on `bus` (Master when the bus is unknown). Null when all voices are in use.
    std::unique_ptr<AudioPlayer> create_player(const std::string& name, const std::string& bus = "Master");
    int player_count() const { return live_players_; }

    // Once per frame with the frame's real (unscaled) time: advances the null device, delivers
    // "finished" signals, frees sources the mixer has released.
    void update(double real_dt);

    // dB to amplitude and back; SILENT_DB and below is 0.
    static float db_to_linear(float db);
    static float linear_to_db(float linear);

private:
    friend class AudioPlayer;
    struct BusState {
        std::string name;
        float db = 0.0f;
        bool muted = false;
    };
    struct Retired {
        uint64_t after_command = 0;
        std::unique_ptr<VoiceSource> source;
    };

    int bus_index(const std::string& name) const;
    void send_bus(int index);
    void send_global();
    void deliver_events();
    void free_released();

    // Called by players.
    void player_gone(AudioPlayer* p);
    void player_changed(AudioPlayer* p);
    bool player_play(AudioPlayer* p);
    void player_stop(AudioPlayer* p);

    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<BusState> buses_;
    std::vector<AudioPlayer*> voices_;                   // by voice index; null when free
    std::vector<std::unique_ptr<VoiceSource>> playing_;  // the source each voice was last given
    std::vector<Retired> retired_;
    int live_players_ = 0;
    // Tags every play across all players, so a late "finished" from a freed player's voice can
    // never match the next player given that voice.
    uint32_t next_generation_ = 0;
    float speed_ = 1.0f;
    bool mute_all_ = false;
    bool game_paused_ = false;
};

}  // namespace kelvo
