#pragma once
// GameState: the single saved progress ("save.cfg", section "progress") plus what lasts only for
// this run of the game. Every operation that changes saved progress emits `changed` and writes the
// file at once. A service node named "GameState"; callers cope with its absence.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/config_file.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "game/core/unreadable_file.h"

namespace kelvo {

class GameState : public Node {
public:
    static constexpr const char* NAME = "GameState";
    // This service in the tree `from` is in, or null.
    static GameState* of(const Node* from) { return service_of<GameState>(from); }
    static constexpr const char* SECTION = "progress";
    static constexpr int BARNIZ_SLOTS = 3;
    static constexpr const char* VELADURA_PIECE = "veladura_piernas";
    // The capa pieces' key in saves written by earlier versions; read when "capa_pieces" is absent.
    static constexpr const char* LEGACY_CAPA_PIECES_KEY = "capas_pieces";

    // The progress file in `user_folder`; without one the progress is kept in memory only.
    explicit GameState(const std::string& user_folder = {});
    ~GameState() override;

    // The running game writes the file on a thread of its own (BackgroundWriter), so a slow disk
    // never stalls a frame: each operation then returns Ok once the new contents are handed over,
    // and a write that fails later logs its line. Off by default (tests read the file at once);
    // turning it off waits for what is still being written.
    void set_background_writes(bool on);
    // Waits until the file holds every change made so far (a no-op without background writes).
    void flush_writes();

    // --- saved progress (read directly; a direct assignment neither signals nor writes) ---
    bool intro_cleared = false;
    double intro_time = 0.0;
    int intro_deaths = 0;
    std::vector<std::string> defeated;  // a set that keeps insertion order
    std::vector<std::string> visit_order;
    std::vector<std::string> pigments;
    bool capa_veladura = false;
    std::vector<std::string> capa_pieces;
    std::vector<std::string> barnices;
    std::vector<std::string> barnices_equipped;
    std::vector<std::string> rematches_cleared;
    bool game_completed = false;

    // --- this run only ---
    std::vector<std::string> lost_bocetos;
    std::vector<std::string> seen_intros;
    // Paintings whose level was entered in this run: a later entry is a retry.
    std::vector<std::string> entered_cuadros;
    bool debug_unlock_galeria = false;
    std::string path;

    // --- queries ---
    bool is_defeated(std::string_view id) const;
    bool has_pigment(std::string_view id) const;
    bool has_capa_piece(std::string_view id) const;
    int capa_piece_count(std::string_view capa_id) const;
    bool has_full_capa(std::string_view capa_id) const;
    bool has_barniz_equipped(std::string_view id) const;
    bool is_boceto_lost(std::string_view id) const;
    bool all_eight_restored() const;
    bool is_galeria_unlocked() const;
    bool is_rematch_cleared(std::string_view id) const;
    bool all_rematches_cleared() const;
    bool has_save() const;
    bool has_seen_intro(std::string_view id) const;
    bool has_entered(std::string_view id) const;

    // --- operations that write the file (each returns the save's result) ---
    ConfigFile::Error mark_intro_cleared(double seconds, int deaths);
    ConfigFile::Error mark_defeated(std::string_view id);
    ConfigFile::Error grant_pigment(std::string_view id);
    ConfigFile::Error grant_capa_piece(std::string_view id);
    ConfigFile::Error grant_capa_veladura() { return grant_capa_piece(VELADURA_PIECE); }
    // The varnish's slot in the equipped list (0..2), or -1 when every slot was full (an empty id is
    // refused with -1, no signal and no write).
    int grant_barniz(std::string_view id);
    bool toggle_barniz(std::string_view id);
    ConfigFile::Error mark_rematch_cleared(std::string_view id);
    ConfigFile::Error mark_game_completed();
    ConfigFile::Error new_game();

    // --- operations that do not write ---
    void lose_boceto(std::string_view id);
    void mark_intro_seen(std::string_view id);
    void mark_entered(std::string_view id);
    void reset_in_memory();
    // A save that exists but fails to load is kept aside as "save.cfg.ilegible" before the next
    // save writes a new one.
    ConfigFile::Error load_state();
    ConfigFile::Error save_state();

    Signal<> changed;

    void enter_tree() override;

private:
    ConfigFile::Error changed_and_saved();
    bool started_ = false;
    UnreadableFile unreadable_;
    std::unique_ptr<class BackgroundWriter> writer_;
};

}  // namespace kelvo
