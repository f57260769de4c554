/*
 * Keeps the player's progress as plain fields and moves it to and from the save file. Operations
 * that change saved progress edit the fields, emit the signal, then write the whole record,
 * directly or through the background writer. Id lists serve as ordered sets, so a repeated grant
 * keeps the first position. Loading happens once on entering the tree and brings related fields
 * back into agreement. What lasts only for the run stays in memory and is left out of the file.
 */
#include "game/core/game_state.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/io/background_writer.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/user_values.h"
#include "game/records/capa_catalog.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

namespace {

bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Returns true only when the id was added; an empty or repeated id leaves the list as it was.
bool append_unique(std::vector<std::string>& list, std::string_view id) {
    if (id.empty() || contains(list, id)) return false;
    list.emplace_back(id);
    return true;
}

// A stored list: not a list gives empty; elements become text; empties and repeats are dropped.
std::vector<std::string> clean_list(const Value& v) {
    std::vector<std::string> out;
    if (!v.is_list()) return out;
    for (const Value& e : v.as_list()) {
        std::string id;
        if (e.is_text())
            id = e.as_text();
        else if (e.is_int())
            id = std::to_string(e.as_int());
        else if (e.is_bool())
            id = e.as_bool() ? "true" : "false";
        else if (e.is_real())
            id = std::to_string(e.as_real());
        // Keeps the first of equal ids in its place. An element of another kind leaves the id
        // empty and is dropped here too: "a", 3, "a", "" becomes "a", "3".
        append_unique(out, id);
    }
    return out;
}

Value text_list(const std::vector<std::string>& list) {
    Value v = Value::make_list();
    for (const auto& s : list) v.push_back(s);
    return v;
}

}  // namespace

GameState::GameState(const std::string& user_folder)
    : Node(NAME), path(user_folder.empty() ? std::string{} : files::join(user_folder, "save.cfg")) {}

bool GameState::is_defeated(std::string_view id) const { return contains(defeated, id); }
// "base" is owned without being listed, which is why grant_pigment never stores it.
bool GameState::has_pigment(std::string_view id) const { return id == "base" || contains(pigments, id); }
// The veladura piece is recorded both in the list and in its own flag; either one is enough here.
bool GameState::has_capa_piece(std::string_view id) const {
    return contains(capa_pieces, id) || (id == VELADURA_PIECE && capa_veladura);
}
// Counts the catalogue's pieces that are held, not the entries of capa_pieces, so an id outside
// this capa adds nothing.
int GameState::capa_piece_count(std::string_view capa_id) const {
    int n = 0;
    for (const auto& piece : CapaCatalog::pieces_of(std::string(capa_id)))
        if (has_capa_piece(piece)) ++n;
    return n;
}
bool GameState::has_full_capa(std::string_view capa_id) const {
    auto pieces = CapaCatalog::pieces_of(std::string(capa_id));
    // A capa with no pieces is never full: without the first test, 0 >= 0 would make it so.
    return !pieces.empty() && capa_piece_count(capa_id) >= static_cast<int>(pieces.size());
}
bool GameState::has_barniz_equipped(std::string_view id) const { return contains(barnices_equipped, id); }
bool GameState::is_boceto_lost(std::string_view id) const { return contains(lost_bocetos, id); }
bool GameState::all_eight_restored() const {
    const GameData* data = GameData::of(this);
    if (!data) return false;
    auto defs = data->cuadros().selector_defs();
    // With no records at all the loop below would find nothing missing and report success, so
    // fewer than eight paintings means no.
    if (defs.size() < 8) return false;
    for (const auto& d : defs)
        if (!is_defeated(d->id)) return false;
    return true;
}
bool GameState::is_galeria_unlocked() const { return debug_unlock_galeria || all_eight_restored(); }
bool GameState::is_rematch_cleared(std::string_view id) const { return contains(rematches_cleared, id); }
// Same rule as all_eight_restored, measured against the rematch list: no game data or fewer than
// eight paintings gives false.
bool GameState::all_rematches_cleared() const {
    const GameData* data = GameData::of(this);
    if (!data) return false;
    auto defs = data->cuadros().selector_defs();
    if (defs.size() < 8) return false;
    for (const auto& d : defs)
        if (!is_rematch_cleared(d->id)) return false;
    return true;
}
bool GameState::has_save() const {
    if (writer_) writer_->flush();  // a save just made is on its way to the disk
    return files::exists(path);
}
bool GameState::has_seen_intro(std::string_view id) const { return contains(seen_intros, id); }

bool GameState::has_entered(std::string_view id) const { return contains(entered_cuadros, id); }

// Call it with the new values already in the fields. The signal goes out before the write, so
// listeners hear of the change even when the save fails.
ConfigFile::Error GameState::changed_and_saved() {
    changed.emit();
    // A failed write is logged by the store and returned; the change stays in memory.
    return save_state();
}

ConfigFile::Error GameState::mark_intro_cleared(double seconds, int deaths) {
    intro_cleared = true;
    intro_time = seconds;
    intro_deaths = deaths;
    return changed_and_saved();
}

// Both lists take the id together, the agreement that load_state also restores. Defeating a
// painting again keeps its first place in the visit order.
ConfigFile::Error GameState::mark_defeated(std::string_view id) {
    append_unique(defeated, id);
    append_unique(visit_order, id);
    return changed_and_saved();
}

ConfigFile::Error GameState::grant_pigment(std::string_view id) {
    if (id.empty() || id == "base") return ConfigFile::Error::Ok;
    append_unique(pigments, id);
    return changed_and_saved();
}

ConfigFile::Error GameState::grant_capa_piece(std::string_view id) {
    if (id.empty()) return ConfigFile::Error::Ok;
    append_unique(capa_pieces, id);
    // Keeps the flag in step with the list, since both are saved.
    if (id == VELADURA_PIECE) capa_veladura = true;
    return changed_and_saved();
}

int GameState::grant_barniz(std::string_view id) {
    // Like every other grant: an empty id is no varnish, and would take a slot if it got in.
    if (id.empty()) return -1;
    append_unique(barnices, id);
    // An owned varnish that was taken off is put on again if there is room. With three others
    // equipped, the new one is still owned and saved, but the result is -1.
    if (!has_barniz_equipped(id) && static_cast<int>(barnices_equipped.size()) < BARNIZ_SLOTS)
        append_unique(barnices_equipped, id);
    changed_and_saved();
    auto it = std::find(barnices_equipped.begin(), barnices_equipped.end(), id);
    return it == barnices_equipped.end() ? -1 : static_cast<int>(it - barnices_equipped.begin());
}

// False means the varnish is not owned or all three slots are taken; neither case signals or
// writes. True says the list changed, not that the save succeeded.
bool GameState::toggle_barniz(std::string_view id) {
    if (!contains(barnices, id)) return false;
    auto it = std::find(barnices_equipped.begin(), barnices_equipped.end(), id);
    if (it != barnices_equipped.end()) {
        // Later varnishes move down a slot: taking the first from a, b, c leaves b in slot 0, and
        // the next one equipped goes to the end.
        barnices_equipped.erase(it);
    } else {
        if (static_cast<int>(barnices_equipped.size()) >= BARNIZ_SLOTS) return false;
        barnices_equipped.emplace_back(id);
    }
    changed_and_saved();
    return true;
}

ConfigFile::Error GameState::mark_rematch_cleared(std::string_view id) {
    append_unique(rematches_cleared, id);
    return changed_and_saved();
}

ConfigFile::Error GameState::mark_game_completed() {
    game_completed = true;
    return changed_and_saved();
}

// Writes empty progress over the old save instead of deleting it, so a successful write leaves a
// file that has_save still finds.
ConfigFile::Error GameState::new_game() {
    reset_in_memory();
    return changed_and_saved();
}

// Signals without saving, because lost bocetos are not part of the file.
void GameState::lose_boceto(std::string_view id) {
    append_unique(lost_bocetos, id);
    changed.emit();
}

void GameState::mark_intro_seen(std::string_view id) { append_unique(seen_intros, id); }

void GameState::mark_entered(std::string_view id) { append_unique(entered_cuadros, id); }

// Clears the run-only fields as well, or they would carry over into a new game. A new progress
// field needs a line here, in load_state and in save_state. It emits nothing itself; new_game does
// that afterwards.
void GameState::reset_in_memory() {
    intro_cleared = false;
    intro_time = 0.0;
    intro_deaths = 0;
    defeated.clear();
    visit_order.clear();
    pigments.clear();
    capa_veladura = false;
    capa_pieces.clear();
    barnices.clear();
    barnices_equipped.clear();
    rematches_cleared.clear();
    game_completed = false;
    lost_bocetos.clear();
    seen_intros.clear();
    entered_cuadros.clear();
    debug_unlock_galeria = false;
}

ConfigFile::Error GameState::load_state() {
    ConfigFile cfg;
    ConfigFile::Error e = cfg.load(path);
    // Told of every result, good or bad, so that before_write in save_state knows whether the file
    // on disk must be kept aside.
    unreadable_.note_load(path, e);
    // Leaves before any field is touched: a failed load keeps the progress in memory as it was.
    if (e != ConfigFile::Error::Ok) return e;
    auto get = [&](const char* key) { return cfg.get_value(SECTION, key); };
    intro_cleared = user_values::flag(get("intro_cleared"), false);
    intro_time = user_values::real(get("intro_time"), 0.0);
    // Kept within an int, so a huge count in a hand-edited file does not wrap round.
    intro_deaths = static_cast<int>(
        std::clamp<int64_t>(get("intro_deaths").as_int(0), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    defeated = clean_list(get("defeated"));
    // The visit order always names exactly the defeated paintings.
    visit_order = clean_list(get("visit_order"));
    // Missing ids go to the end, then strangers are removed: defeated a, b with visit order b, x
    // becomes b, x, a and finally b, a.
    for (const auto& id : defeated) append_unique(visit_order, id);
    std::erase_if(visit_order, [&](const std::string& id) { return !contains(defeated, id); });
    pigments = clean_list(get("pigments"));
    capa_veladura = user_values::flag(get("capa_veladura"), false);
    // Saves written before the key lost its stray plural still say "capas_pieces".
    capa_pieces = clean_list(get(cfg.has_section_key(SECTION, "capa_pieces") ? "capa_pieces" : LEGACY_CAPA_PIECES_KEY));
    // These two lines work in both directions: a save with only the flag gains the piece, and one
    // with only the piece gains the flag.
    if (capa_veladura) append_unique(capa_pieces, VELADURA_PIECE);
    if (contains(capa_pieces, VELADURA_PIECE)) capa_veladura = true;
    barnices = clean_list(get("barnices"));
    // Repeats go before the list is cut to size, so they cannot use up a slot: a, a, b, c, d ends
    // as a, b, c.
    barnices_equipped = clean_list(get("barnices_equipped"));
    while (static_cast<int>(barnices_equipped.size()) > BARNIZ_SLOTS) barnices_equipped.pop_back();
    rematches_cleared = clean_list(get("rematches_cleared"));
    game_completed = user_values::flag(get("game_completed"), false);
    return ConfigFile::Error::Ok;
}

// Builds the whole file from the fields, so a key left out here is lost at the next save. Section
// and key names must match those load_state reads.
ConfigFile::Error GameState::save_state() {
    ConfigFile cfg;
    cfg.set_value(SECTION, "intro_cleared", intro_cleared);
    cfg.set_value(SECTION, "intro_time", intro_time);
    cfg.set_value(SECTION, "intro_deaths", intro_deaths);
    cfg.set_value(SECTION, "defeated", text_list(defeated));
    cfg.set_value(SECTION, "visit_order", text_list(visit_order));
    cfg.set_value(SECTION, "pigments", text_list(pigments));
    cfg.set_value(SECTION, "capa_veladura", capa_veladura);
    // Only the current key is written, so a save using the legacy one changes over the first time
    // it is saved.
    cfg.set_value(SECTION, "capa_pieces", text_list(capa_pieces));
    cfg.set_value(SECTION, "barnices", text_list(barnices));
    cfg.set_value(SECTION, "barnices_equipped", text_list(barnices_equipped));
    cfg.set_value(SECTION, "rematches_cleared", text_list(rematches_cleared));
    cfg.set_value(SECTION, "game_completed", game_completed);
    if (path.empty()) return ConfigFile::Error::Ok;  // kept in memory only
    // A save that failed to load is kept aside first: one bad byte must not cost the progress.
    if (!unreadable_.before_write(path)) return ConfigFile::Error::CantWrite;
    if (!writer_) return cfg.save(path);
    // Checked before the handover, because the Ok below is returned without waiting for the disk;
    // here the caller can still be told.
    if (files::exists(path) && !files::is_regular(path)) {
        log_error("«%s» no es un archivo normal; no se escribe.", path.c_str());
        return ConfigFile::Error::CantWrite;
    }
    // The text is made on the calling thread, so the writer has no need to read fields that may
    // change meanwhile.
    writer_->write(path, cfg.to_text());
    return ConfigFile::Error::Ok;
}

GameState::~GameState() = default;  // the writer, if any, finishes its writes as it goes

// Turning it on twice keeps the same writer and whatever it has queued.
void GameState::set_background_writes(bool on) {
    if (on && !writer_) writer_ = std::make_unique<BackgroundWriter>();
    if (!on) writer_.reset();
}

void GameState::flush_writes() {
    if (writer_) writer_->flush();
}

void GameState::enter_tree() {
    // A node can enter a tree again; a second load would replace progress in memory with what the
    // file holds.
    if (started_) return;
    started_ = true;
    // A malformed file is logged by the store and left exactly as it was: progress starts empty, and
    // the next real change keeps the old file aside before it writes a new one.
    load_state();
}

}  // namespace kelvo
