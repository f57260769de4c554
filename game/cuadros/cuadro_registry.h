#pragma once
// CuadroRegistry: the static lookup of every painting, filled by one scan of game/cuadros on the
// first lookup: each subfolder holding a cuadro.json record is one painting, registered under the
// record's id (or the folder's name when the id is empty). Records that fail to load are skipped
// with a log line and left out everywhere. "All paintings" below means sorted by id, hidden ones
// included unless said otherwise. The scan stays until clear_cache().

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/cuadros/cuadro_def.h"
#include "game/cuadros/enemy_entry.h"
#include "game/mancha/mancha_info.h"

namespace kelvo {

class CuadroRegistry {
public:
    // A painting record shared by every reader; it stays valid after clear_cache().
    using DefPtr = std::shared_ptr<const CuadroDef>;

    // The paintings folder, relative to the packaged root, and the record each painting folder holds.
    static constexpr const char* CUADROS_DIR = "game/cuadros";
    static constexpr const char* RECORD_FILE = "cuadro.json";
    // "intro" is another name of the workshop painting.
    static constexpr const char* INTRO_ALIAS = "intro";
    static constexpr const char* INTRO_ID = "taller";
    // The debug rank of the workshop: ahead of everything.
    static constexpr int INTRO_DEBUG_RANK = -1000;

    // The painting's record, or null. Records are shared and read-only.
    static DefPtr get_def(std::string_view id);
    static bool has(std::string_view id);
    static std::vector<DefPtr> all_defs(bool include_hidden = false);
    // Stage selector: not hidden, not the intro, selector_order above 0; by selector_order, then id.
    static std::vector<DefPtr> selector_defs();
    // Developer's level list: not hidden, playable, with a scene_path; by debug rank, then id.
    static std::vector<DefPtr> debug_menu_defs();
    // Ids of the paintings (not hidden) with a tile texture, by debug rank, then id.
    static std::vector<std::string> textured_level_ids();
    // The painting's tile texture when it is set and the packaged file exists, else "".
    static std::string tile_texture_for(std::string_view id);
    // The first painting (hidden included) whose effective boss id or id is `boss_id`.
    static DefPtr find_by_boss_id(std::string_view boss_id);
    // The painting whose boss the marker places; the active painting wins when its marker and boss fit.
    static DefPtr find_boss_def_by_marker(std::string_view marker, const CuadroDef* active = nullptr);
    // The marker's enemy: the active painting's entry, else the first painting's that has one; empty when none.
    static EnemyEntry find_enemy_spec(std::string_view marker, const CuadroDef* active = nullptr);
    // Every declared marker of all paintings (hidden included), in painting order, each once.
    static std::vector<std::string> registered_markers();
    // The non-empty boss markers of all paintings, each once.
    static std::vector<std::string> boss_markers();
    // The stain state of a painting: its own profile first, then the shared rules; the first
    // painting visited (nothing else cleared) is always dry.
    static ManchaInfo resolve_mancha(std::string_view id, const std::vector<std::string>& visit_order);

    // The painting and pigment registries as text, lines joined by "\n" with no final line end.
    static std::string dump_text();
    // The dump as the command-line switch gives it: printed on standard output with a line end and,
    // unless `target` is "-", also written (with a line end) to the file `target`. Returns the text.
    static std::string registry_dump(std::string_view target);

    // Forgets the scan; the next lookup scans again.
    static void clear_cache();

    // -1000 for the intro painting; else debug_order when above 0; else 100 + selector_order.
    static int debug_rank(const CuadroDef& def);
    // The cleaned entry names that end with `extension` in any letter case, each once, sorted.
    static std::vector<std::string> collect_resource_names(const std::vector<std::string>& entries, std::string_view extension);
    // The entry name as it was written. Our packaging copies files under their own names, so there is
    // no remap or import suffix to strip today; this is the one place to teach if that ever changes.
    static std::string normalize_entry_name(std::string_view entry) { return std::string(entry); }
};

}  // namespace kelvo
