#pragma once
// CuadroRegistry: the lookup of every painting under a packaged root, filled by one scan of
// game/cuadros when it is made (the game's packaged data holds the one the game uses): each
// subfolder holding a cuadro.json record is one painting, registered under the record's id (or the
// folder's name when the id is empty). Records that fail to load are skipped with a log line and
// left out everywhere. "All paintings" below means sorted by id, hidden ones included unless said
// otherwise.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/cuadro_def.h"
#include "game/records/enemy_entry.h"
#include "game/records/mancha_info.h"

namespace kelvo {

class Pigments;
struct ManchaRules;

class CuadroRegistry {
public:
    // A painting record shared by every reader; it stays valid after the registry is gone.
    using DefPtr = std::shared_ptr<const CuadroDef>;

    // The paintings folder, relative to the packaged root, and the record each painting folder holds.
    static constexpr const char* CUADROS_DIR = "game/cuadros";
    static constexpr const char* RECORD_FILE = "cuadro.json";
    // A painting folder whose name begins with this is a template, skipped by the scan.
    static constexpr const char* TEMPLATE_PREFIX = "_";
    // "intro" is another name of the workshop painting.
    static constexpr const char* INTRO_ALIAS = "intro";
    static constexpr const char* INTRO_ID = "taller";
    // The debug rank of the workshop: ahead of everything.
    static constexpr int INTRO_DEBUG_RANK = -1000;

    // No paintings at all.
    CuadroRegistry() = default;
    // Scans CUADROS_DIR under `packaged_root`. `shared_rules` (kept by pointer, may be null) are the
    // stain rules a painting without its own profile falls back on.
    explicit CuadroRegistry(const std::string& packaged_root, const ManchaRules* shared_rules = nullptr);

    // The painting's record, or null. Records are shared and read-only.
    DefPtr get_def(std::string_view id) const;
    bool has(std::string_view id) const;
    std::vector<DefPtr> all_defs(bool include_hidden = false) const;
    // Stage selector: not hidden, not the intro, selector_order above 0; by selector_order, then id.
    std::vector<DefPtr> selector_defs() const;
    // Developer's level list: not hidden, playable, with a scene_path; by debug rank, then id.
    std::vector<DefPtr> debug_menu_defs() const;
    // Ids of the paintings (not hidden) with a tile texture, by debug rank, then id.
    std::vector<std::string> textured_level_ids() const;
    // The painting's tile texture when it is set and the packaged file exists, else "".
    std::string tile_texture_for(std::string_view id) const;
    // The first painting (hidden included) whose effective boss id or id is `boss_id`.
    DefPtr find_by_boss_id(std::string_view boss_id) const;
    // The painting whose boss the marker places; the active painting wins when its marker and boss fit.
    DefPtr find_boss_def_by_marker(std::string_view marker, const CuadroDef* active = nullptr) const;
    // The marker's enemy: the active painting's entry, else the first painting's that has one; empty when none.
    // With `owner`, the record the entry came from is stored there (null when none).
    EnemyEntry find_enemy_spec(std::string_view marker, const CuadroDef* active = nullptr,
                               const CuadroDef** owner = nullptr) const;
    // Every declared marker of all paintings (hidden included), in painting order, each once.
    std::vector<std::string> registered_markers() const;
    // The non-empty boss markers of all paintings, each once.
    std::vector<std::string> boss_markers() const;
    // The stain state of a painting: its own profile first, then the shared rules; the first
    // painting visited (nothing else cleared) is always dry.
    ManchaInfo resolve_mancha(std::string_view id, const std::vector<std::string>& visit_order) const;

    // The painting and pigment registries as text, lines joined by "\n" with no final line end.
    std::string dump_text(const Pigments& pigments) const;
    // The dump as the command-line switch gives it: printed on standard output with a line end and,
    // unless `target` is "-", also written (with a line end) to the file `target`. Returns the text.
    std::string registry_dump(std::string_view target, const Pigments& pigments) const;

    // -1000 for the intro painting; else debug_order when above 0; else 100 + selector_order.
    static int debug_rank(const CuadroDef& def);
    // The entry names that end with `extension` in any letter case, each once, sorted. Our packaging
    // copies files under their own names, so a listed name is the name the file was written under.
    static std::vector<std::string> collect_resource_names(const std::vector<std::string>& entries, std::string_view extension);

private:
    struct Entry {
        std::string path;
        DefPtr def;
    };
    std::vector<DefPtr> every_def() const;

    std::string root_;
    const ManchaRules* shared_rules_ = nullptr;
    std::map<std::string, Entry, std::less<>> table_;  // by id: the id order every listing uses
};

}  // namespace kelvo
