#pragma once
// Audio: everything that sounds. Music on two crossfading slots, one-shot effects from a pool of
// eight players, named loops, and one spoken line at a time with its subtitles, all looked up by id
// in the packaged catalogue "assets/audio/audio.json". A service node named "Audio" that keeps
// running while the game is paused; its fades and the ducking of music under a voice run in real
// time, whatever the game speed or the hit stop.

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace kelvo {

class Settings;

class Audio : public Node {
public:
    static constexpr const char* NAME = "Audio";
    // This service in the tree `from` is in, or null.
    static Audio* of(const Node* from) { return service_of<Audio>(from); }
    static constexpr const char* BUS_MUSIC = "Música";
    static constexpr const char* BUS_SFX = "Efectos";
    static constexpr const char* BUS_VOICE = "Voz";
    static constexpr double SFX_BASE_DB = -6.0;
    static constexpr double DUCK_DB = -8.0;
    static constexpr double DUCK_RAMP = 0.2;
    static constexpr double MUSIC_FADE = 0.6;
    static constexpr int POOL_SIZE = 8;
    static constexpr double SILENT_DB = -80.0;
    static constexpr size_t LOG_SIZE = 64;
    static constexpr const char* CATALOGUE = "assets/audio/audio.json";
    static constexpr const char* SUBTITLES = "assets/audio/subtitles.json";

    struct Entry {
        std::string path;
        std::string kind;
        double loop_start = 0.0;
        double loop_end = 0.0;
        double duration_s = 0.0;
        bool loops = false;  // the entry has "loop_end"
    };

    // Tests ask for the null device, which counts frames instead of waiting for a sound card. The
    // catalogue, subtitles and sounds are read under `packaged_root` (the process's own when empty).
    explicit Audio(AudioServer::DeviceChoice device = AudioServer::DeviceChoice::Auto, const std::string& packaged_root = {});
    ~Audio() override;

    AudioServer& server() { return *server_; }
    // The pooled effect players, for diagnostics and tests.
    const AudioPlayer* sfx_player(int i) const { return sfx_players_[static_cast<size_t>(i)].get(); }

    // --- catalogue ---
    bool known(const std::string& id) const { return catalogue_.count(id) > 0; }
    std::string kind_of(const std::string& id) const;
    std::vector<std::string> ids_of_kind(const std::string& kind) const;
    double duration_of(const std::string& id) const;
    // The id's subtitles record ("hablante", "texto"), or an empty record.
    Value subtitle(const std::string& id) const;

    // --- playback ---
    void play_music(const std::string& id, double fade = MUSIC_FADE);
    void stop_music(double fade = MUSIC_FADE) { play_music("", fade); }
    double music_level(const std::string& id) const;
    void sfx(const std::string& id, double pitch = 1.0);
    void loop_start(const std::string& id);
    void loop_stop(const std::string& id);
    bool loop_playing(const std::string& id) const;
    void play_voice(const std::string& id);
    // On the tree's step clock (a scripted run on the fixed step) a line lasts its length in game
    // time, whenever the sound device gets through it: the device plays in real time, and a busy
    // machine would end a line after fewer frames than a quiet one.
    bool is_voice_playing() const { return voice_active_; }
    // Ends the line at once, without voice_finished.
    void stop_voice();
    // Ends the line as if it had played out (voice_finished is emitted).
    void finish_voice();

    // --- volumes ---
    double configured_db(const std::string& bus) const;
    void apply_volumes();
    double bus_db(const std::string& bus) const;
    // The engine's global playback speed (the assist mode keeps it at 1.0).
    void set_playback_speed(double speed);

    // One step of ducking and fades, in real seconds (called every frame).
    void advance(double real_dt);

    // Volume of a 0..1 setting in dB: -80 at or below 0.0001, else 20·log10(x), not below -80.
    static double linear_to_db(double x);

    Signal<const std::string&> voice_started;
    Signal<const std::string&> voice_finished;
    Signal<const std::string&> music_changed;

    // Muted mode (registry dump, capture tool): requests are counted and marked, nothing sounds.
    bool mute_playback = false;
    std::string current_music;
    std::string current_voice;
    double duck_db = 0.0;
    int sfx_played = 0;
    std::string last_sfx;
    std::deque<std::string> sfx_log;

    // Reads the catalogue and subtitles from other packaged files (tests).
    void load_tables(const std::string& catalogue_rel, const std::string& subtitles_rel);

    void enter_tree() override;
    void process(double dt) override;

private:
    struct MusicSlot {
        double level = 0.0;
        double target = 0.0;
        std::string id;
    };
    std::shared_ptr<const AudioStream> stream(const std::string& id, bool looped);
    void end_voice_if(bool emit);
    // Applies the volumes whenever `settings` announces one (once per Settings node).
    void follow_settings(Settings* settings);

    std::map<std::string, Entry> catalogue_;
    Value subtitles_;
    void play_on(AudioPlayer& player, std::shared_ptr<const AudioStream> s, double db, double pitch);

    // Declared first so it is destroyed last: players must go before their server.
    std::unique_ptr<AudioServer> server_;
    AudioServer::DeviceChoice device_choice_;
    std::string root_;
    std::map<std::string, std::shared_ptr<const AudioStream>> cache_;
    std::array<MusicSlot, 2> slots_{};
    std::array<std::unique_ptr<AudioPlayer>, 2> music_players_;
    std::array<std::unique_ptr<AudioPlayer>, POOL_SIZE> sfx_players_;
    std::unique_ptr<AudioPlayer> voice_player_;
    std::map<std::string, std::unique_ptr<AudioPlayer>> loops_;
    std::set<std::string> muted_loops_;
    int next_sfx_ = 0;
    bool voice_active_ = false;
    // The line's game time left, on the step clock; negative when the device's end counts.
    double voice_left_ = -1.0;
    bool started_ = false;
    WeakRef<Settings> followed_;
};

// The Audio service of `from`'s tree, or null.

}  // namespace kelvo
