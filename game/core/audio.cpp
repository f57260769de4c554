/*
 * Turns requests by id into streams from the catalogue and plays them on three buses. enter_tree()
 * loads the tables and makes the server, the buses and the fixed players; loop players are made on
 * first use. The public calls mostly set targets and flags, and process() then moves the sound
 * towards them through advance(), frame by frame. Music fades act on each player's volume while
 * ducking acts on the whole music bus, so the two combine without knowing of each other. A spoken
 * line has one state, voice_active_, and end_voice_if() is where it is cleared.
 */
#include "game/core/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_stream.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/scene/scene_tree.h"
#include "game/core/settings.h"

namespace kelvo {

namespace {

// The catalogue id of a path: the file name without its folder and its last extension.
std::string id_of_path(const std::string& path) {
    // "assets/audio/door.open.ogg" gives "door.open": only the last dot cuts.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Only ".ogg" and ".OGG" match; any other ending takes the WAV way of looping in stream().
bool is_ogg(const std::string& path) {
    return path.size() >= 4 && (path.compare(path.size() - 4, 4, ".ogg") == 0 || path.compare(path.size() - 4, 4, ".OGG") == 0);
}

}  // namespace

Audio::Audio(AudioServer::DeviceChoice device, const std::string& packaged_root)
    : Node(NAME), device_choice_(device), root_(packaged_root.empty() ? paths::packaged_root() : packaged_root) {
    // Fades and ducking run in real time and keep going while the game is paused.
    set_process_mode(ProcessMode::Always);
}

Audio::~Audio() {
    loops_.clear();
    voice_player_.reset();
    for (auto& p : sfx_players_) p.reset();
    for (auto& p : music_players_) p.reset();
}

double Audio::linear_to_db(double x) {
    // The cut-off keeps zero and negatives away from log10 and leaves no jump, since 0.0001 is
    // itself -80 dB by the formula. A setting of 0.5 gives about -6 dB.
    if (x <= 0.0001) return SILENT_DB;
    return std::max(SILENT_DB, 20.0 * std::log10(x));
}

// Everything old is emptied before reading, so a file that is missing or not an object leaves its
// table empty rather than stale. The stream cache goes too, because the same id may now name
// another file.
void Audio::load_tables(const std::string& catalogue_rel, const std::string& subtitles_rel) {
    catalogue_.clear();
    cache_.clear();
    subtitles_ = Value::make_map();
    if (auto j = json::read_file(files::join(root_, catalogue_rel)); j && j->is_object()) {
        Value v = json::to_value(*j);
        for (const Value& e : v["files"].as_list()) {
            if (!e["path"].is_text()) continue;
            Entry entry;
            entry.path = e["path"].as_text();
            entry.kind = e["kind"].as_text("");
            entry.loop_start = e["loop_start"].as_real(0.0);
            entry.loop_end = e["loop_end"].as_real(0.0);
            entry.duration_s = e["duration_s"].as_real(0.0);
            // The presence of "loop_end" decides, not its value.
            entry.loops = e.has("loop_end");
            catalogue_[id_of_path(entry.path)] = entry;  // a later entry with the same id wins
        }
    }
    if (auto j = json::read_file(files::join(root_, subtitles_rel)); j && j->is_object()) subtitles_ = json::to_value(*j);
}

std::string Audio::kind_of(const std::string& id) const {
    auto it = catalogue_.find(id);
    return it == catalogue_.end() ? std::string{} : it->second.kind;
}

std::vector<std::string> Audio::ids_of_kind(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& [id, e] : catalogue_)
        if (e.kind == kind) out.push_back(id);
    return out;  // std::map keeps them sorted
}

double Audio::duration_of(const std::string& id) const {
    auto it = catalogue_.find(id);
    return it == catalogue_.end() ? 0.0 : it->second.duration_s;
}

// Anything but a map under the id, or nothing at all, comes back as an empty map, so callers can
// look up fields without checking first.
Value Audio::subtitle(const std::string& id) const {
    const Value& v = subtitles_[id];
    return v.is_map() ? v : Value::make_map();
}

void Audio::enter_tree() {
    // Entering the tree a second time must not rebuild the server under its players or connect the
    // signals twice.
    if (started_) return;
    started_ = true;
    load_tables(CATALOGUE, SUBTITLES);
    server_ = std::make_unique<AudioServer>(device_choice_);
    for (const char* bus : {BUS_MUSIC, BUS_SFX, BUS_VOICE})
        if (!server_->has_bus(bus)) server_->add_bus(bus);
    for (int i = 0; i < 2; ++i) music_players_[i] = server_->create_player("Music" + std::to_string(i), BUS_MUSIC);
    for (int i = 0; i < POOL_SIZE; ++i) sfx_players_[i] = server_->create_player("Sfx" + std::to_string(i), BUS_SFX);
    voice_player_ = server_->create_player("Voice", BUS_VOICE);
    voice_player_->finished.connect(this, [this] {
        // A negative voice_left_ means the device decides when the line ends. On the step clock
        // the count in advance() decides, and the device's own end is ignored here.
        if (voice_left_ < 0.0) end_voice_if(true);
    });
    follow_settings(Settings::of(this));
    // The services are made in no fixed order: a Settings that enters the tree later is followed
    // from the moment it arrives, with its loaded volumes applied at once.
    tree()->node_added.connect(this, [this](Node* added) {
        // Only the node that this tree serves as Settings counts, not just any Settings node added
        // somewhere.
        if (auto* settings = dynamic_cast<Settings*>(added); settings && settings == Settings::of(this)) {
            follow_settings(settings);
            apply_volumes();
        }
    });
    apply_volumes();
}

void Audio::follow_settings(Settings* settings) {
    if (!settings || settings == followed_.get()) return;
    followed_ = WeakRef<Settings>(settings);
    settings->changed.connect(this, [this](const std::string& key) {
        // A prefix test: "volume_music" passes, "subtitles" does not.
        if (key.rfind("volume_", 0) == 0) apply_volumes();
    });
}

void Audio::process(double dt) {
    // The frame's time in real seconds, whatever the game speed or a hit stop.
    double real = tree() ? tree()->real_delta(dt) : dt;
    if (server_) {
        server_->set_game_paused(tree() && tree()->is_paused());
        server_->update(real);
    }
    advance(real);
}

// Stream, volume and pitch are all set on every play, so nothing of a reused player's previous
// sound carries over.
void Audio::play_on(AudioPlayer& player, std::shared_ptr<const AudioStream> s, double db, double pitch) {
    player.set_stream(std::move(s));
    player.set_volume_db(static_cast<float>(db));
    player.set_pitch(static_cast<float>(pitch));
    player.play();
}

// The level the settings ask for, without ducking. Effects sit 6 dB lower: a setting of 0.5 gives
// about -12 dB for them and -6 dB for music. An unknown bus gets 0 dB.
double Audio::configured_db(const std::string& bus) const {
    const Settings* s = Settings::of(this);
    double music = s ? s->volume_music : 1.0, sfx = s ? s->volume_sfx : 1.0, voice = s ? s->volume_voice : 1.0;
    if (bus == BUS_MUSIC) return linear_to_db(music);
    if (bus == BUS_SFX) return SFX_BASE_DB + linear_to_db(sfx);
    if (bus == BUS_VOICE) return linear_to_db(voice);
    return 0.0;
}

void Audio::apply_volumes() {
    for (const char* bus : {BUS_MUSIC, BUS_SFX, BUS_VOICE}) {
        if (!server_ || !server_->has_bus(bus)) continue;
        double db = configured_db(bus);
        if (std::string(bus) == BUS_MUSIC) db += duck_db;
        server_->set_bus_volume_db(bus, static_cast<float>(std::max(db, SILENT_DB)));
        // At the floor the bus is muted outright, so a setting of 0 is silence and not merely very
        // quiet. The test uses the unclamped value, which for effects can reach -86.
        server_->set_bus_mute(bus, db <= SILENT_DB);
    }
}

double Audio::bus_db(const std::string& bus) const { return server_ ? server_->bus_volume_db(bus) : 0.0; }

void Audio::set_playback_speed(double speed) {
    if (server_) server_->set_playback_speed(static_cast<float>(speed));
}

std::shared_ptr<const AudioStream> Audio::stream(const std::string& id, bool looped) {
    auto entry = catalogue_.find(id);
    if (entry == catalogue_.end()) {
        log_warning("Audio: «%s» no está en el catálogo", id.c_str());
        return nullptr;
    }
    // Looped and plain versions of one sound are different streams, so each has its own key, such
    // as "rain|true" and "rain|false".
    std::string key = id + "|" + (looped ? "true" : "false");
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
    std::shared_ptr<const AudioStream> s = AudioStream::load(files::join(root_, entry->second.path));
    if (s && looped) {
        const Entry& e = entry->second;
        if (is_ogg(e.path)) {
            // An Ogg takes only its loop start; a WAV takes both ends as frames, so 0.5 s at 44100
            // Hz becomes frame 22050.
            s = s->looped_at_seconds(e.loop_start);
        } else {
            // WAV loops forward between two sample frames (fractions dropped).
            int64_t start = static_cast<int64_t>(e.loop_start * s->sample_rate());
            int64_t end = static_cast<int64_t>(e.loop_end * s->sample_rate());
            s = s->looped(start, end);
        }
    }
    cache_[key] = s;  // a sound that failed to load is remembered as none
    return s;
}

void Audio::play_music(const std::string& id, double fade) {
    // Asking for the current track again neither restarts it nor emits music_changed.
    if (id == current_music) return;
    current_music = id;
    music_changed.emit(id);
    for (auto& slot : slots_) {
        // Both slots head for silence, and the chosen one is turned back up below. Without a fade
        // the level drops to 0 here, and the next advance() stops the player.
        slot.target = 0.0;
        if (fade <= 0.0) slot.level = 0.0;
    }
    if (id.empty() || mute_playback || !music_players_[0]) return;
    int chosen = 0;
    // An idle player is preferred. With both busy in mid-crossfade, the quieter one is cut off and
    // reused: levels 0.3 and 0.7 give up slot 0, and a tie does too.
    bool p0 = music_players_[0]->is_playing(), p1 = music_players_[1]->is_playing();
    if (!p0)
        chosen = 0;
    else if (!p1)
        chosen = 1;
    else
        chosen = slots_[1].level < slots_[0].level ? 1 : 0;
    auto it = catalogue_.find(id);
    bool looped = it != catalogue_.end() && it->second.kind == "music" && it->second.loops;
    std::shared_ptr<const AudioStream> s = stream(id, looped);
    if (!s) return;
    MusicSlot& slot = slots_[chosen];
    slot.id = id;
    slot.target = 1.0;
    slot.level = fade <= 0.0 ? 1.0 : 0.0;
    play_on(*music_players_[chosen], s, linear_to_db(slot.level), 1.0);
}

double Audio::music_level(const std::string& id) const {
    // The playing test matters because a track that runs out by itself leaves its id in the slot.
    for (int i = 0; i < 2; ++i)
        if (slots_[i].id == id && music_players_[i] && music_players_[i]->is_playing()) return slots_[i].level;
    return 0.0;
}

void Audio::sfx(const std::string& id, double pitch) {
    last_sfx = id;
    ++sfx_played;
    sfx_log.push_back(id);
    while (sfx_log.size() > LOG_SIZE) sfx_log.pop_front();
    if (mute_playback || !sfx_players_[0]) return;
    std::shared_ptr<const AudioStream> s = stream(id, false);
    if (!s) return;
    // The search starts at the player whose turn it is and takes the first idle one. With
    // next_sfx_ at 6 and players 6 and 7 busy, an idle player 0 is chosen and the turn moves to 1.
    // If all are busy, the one whose turn it is gets replaced.
    int chosen = next_sfx_;
    for (int i = 0; i < POOL_SIZE; ++i) {
        int candidate = (next_sfx_ + i) % POOL_SIZE;
        if (!sfx_players_[candidate]->is_playing()) {
            chosen = candidate;
            break;
        }
    }
    next_sfx_ = (chosen + 1) % POOL_SIZE;
    play_on(*sfx_players_[chosen], s, 0.0, pitch);
}

void Audio::loop_start(const std::string& id) {
    if (mute_playback) {
        muted_loops_.insert(id);
        return;
    }
    auto it = loops_.find(id);
    // Starting a loop that already sounds leaves it running, so callers may ask repeatedly.
    if (it != loops_.end() && it->second->is_playing()) return;
    std::shared_ptr<const AudioStream> s = stream(id, true);
    if (!s) return;
    if (it == loops_.end()) {
        std::unique_ptr<AudioPlayer> p = server_ ? server_->create_player("Loop_" + id, BUS_SFX) : nullptr;
        if (!p) return;
        // Unlike every other player of the service, a loop holds still while the game is paused.
        p->set_pause_mode(AudioPlayer::PauseMode::WithGame);
        it = loops_.emplace(id, std::move(p)).first;
    }
    play_on(*it->second, s, 0.0, 1.0);
}

void Audio::loop_stop(const std::string& id) {
    // Both records are cleared, so a loop stops whichever mode it was started in. Its player stays
    // in loops_ for the next start.
    muted_loops_.erase(id);
    auto it = loops_.find(id);
    if (it != loops_.end() && it->second->is_playing()) it->second->stop();
}

bool Audio::loop_playing(const std::string& id) const {
    if (muted_loops_.count(id)) return true;
    auto it = loops_.find(id);
    return it != loops_.end() && it->second->is_playing();
}

void Audio::play_voice(const std::string& id) {
    // The line being cut off ends without voice_finished.
    if (voice_active_) stop_voice();
    current_voice = id;
    voice_active_ = true;
    voice_started.emit(id);
    // With no sound to run out, a muted line stays active until it is stopped, finished or
    // replaced.
    if (mute_playback) return;
    std::shared_ptr<const AudioStream> s = stream(id, false);
    if (!s || !voice_player_) {
        // Nothing to hear: the line ends at the end of this frame, if it is still the one playing.
        if (tree())
            tree()->call_deferred([self = WeakRef<Audio>(this)] {
                if (Audio* a = self.get()) a->end_voice_if(true);
            });
        else
            end_voice_if(true);
        return;
    }
    play_on(*voice_player_, s, 0.0, 1.0);
    if (tree() && tree()->uses_step_clock()) voice_left_ = s->length_seconds();
}

// Does nothing when no line is active, so a late second end emits nothing. The state is cleared
// before the signal goes out, so a listener can start the next line from inside voice_finished;
// the id is copied first because current_voice is emptied.
void Audio::end_voice_if(bool emit) {
    if (!voice_active_) return;
    voice_active_ = false;
    voice_left_ = -1.0;
    std::string id = current_voice;
    current_voice.clear();
    if (emit) voice_finished.emit(id);
}

void Audio::stop_voice() {
    if (voice_player_) voice_player_->stop();
    end_voice_if(false);
}

void Audio::finish_voice() {
    if (voice_player_) voice_player_->stop();
    end_voice_if(true);
}

void Audio::advance(double dt) {
    if (voice_active_ && voice_left_ >= 0.0) {
        voice_left_ -= dt;
        if (voice_left_ <= 0.0) {
            if (voice_player_) voice_player_->stop();
            end_voice_if(true);
        }
    }
    double wanted = voice_active_ ? DUCK_DB : 0.0;
    if (duck_db != wanted) {
        // A full duck of 8 dB takes 0.2 s: a frame of 1/60 s moves about 0.67 dB. The min and max
        // stop exactly at the wanted level, which lets the comparison above end the ramp.
        double rate = -DUCK_DB / DUCK_RAMP;  // 40 dB per second
        double step = rate * dt;
        duck_db = duck_db < wanted ? std::min(wanted, duck_db + step) : std::max(wanted, duck_db - step);
        apply_volumes();
    }
    for (int i = 0; i < 2; ++i) {
        if (!music_players_[i] || !music_players_[i]->is_playing()) continue;
        MusicSlot& slot = slots_[i];
        // The level moves linearly and is turned into dB afterwards; 0.06 s moves it by 0.1.
        double step = dt / MUSIC_FADE;
        slot.level =
            slot.level < slot.target ? std::min(slot.target, slot.level + step) : std::max(slot.target, slot.level - step);
        music_players_[i]->set_volume_db(static_cast<float>(linear_to_db(slot.level)));
        // Exact comparison works because the clamp lands on the target itself. The target is
        // tested too, so a track just starting from level 0 is not stopped.
        if (slot.level == 0.0 && slot.target == 0.0) {
            music_players_[i]->stop();
            slot.id.clear();
        }
    }
}

}  // namespace kelvo
