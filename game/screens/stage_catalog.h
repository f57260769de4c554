#pragma once
// StageCatalog: the rows of the stage select, one per selectable painting, made from the painting
// registry (its selector list: neither the workshop nor hidden, a selector order above 0, by that
// order then by id). Rows are computed afresh on every call, so they always show the records as
// they are; nothing is kept between calls.

#include <optional>
#include <string>
#include <vector>

namespace kelvo {

class CuadroRegistry;
class Pigments;
struct CuadroDef;

// One painting as the stage select shows it.
struct StageRow {
    std::string id;
    std::string boss;
    std::string title;
    // The pigment's name: the record's own, else the pigment registry's display name of its id.
    std::string pigment;
    std::string pigment_id;
    std::string weakness_pigment;
    // The painting's own level scene; empty when its level is built from its rooms.
    std::string scene;
    std::string portrait;
    // Unset for a row made by hand: it then counts as playable when it names a scene.
    std::optional<bool> playable;

    bool empty() const { return id.empty(); }
};

struct StageCatalog {
    static constexpr const char* PORTRAIT_DIR = "assets/retratos/";

    // The row of one painting record; `pigments` names its pigment when the record does not.
    static StageRow row_of(const CuadroDef& def, const Pigments& pigments);
    // Every selectable painting's row, in selector order.
    static std::vector<StageRow> all(const CuadroRegistry& cuadros, const Pigments& pigments);
    // The row's own answer, or for a row without one whether it names a scene.
    static bool is_playable(const StageRow& stage);
    // The row's portrait, or PORTRAIT_DIR + id + ".png" when it names none.
    static std::string portrait_path(const StageRow& stage);
    // The row of that painting, or an empty row.
    static StageRow find(const CuadroRegistry& cuadros, const Pigments& pigments, const std::string& id);
    // The ids of the playable rows, in row order.
    static std::vector<std::string> playable_ids(const CuadroRegistry& cuadros, const Pigments& pigments);
};

}  // namespace kelvo
