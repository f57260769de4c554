/*
 * Copies painting records into the rows the stage select shows; find and playable_ids each rebuild
 * the whole list through all and filter it, so they see selectable paintings only.
 */
#include "game/screens/stage_catalog.h"

#include "game/records/cuadro_def.h"
#include "game/records/cuadro_registry.h"
#include "game/records/pigments.h"

namespace kelvo {

StageRow StageCatalog::row_of(const CuadroDef& def, const Pigments& pigments) {
    StageRow row;
    row.id = def.id;
    row.boss = def.boss_name;
    row.title = def.title;
    row.pigment = def.pigment_name;
    // The registry is asked only when the record gives an id but no name; with neither, the
    // pigment stays empty.
    if (row.pigment.empty() && !def.pigment_id.empty()) row.pigment = pigments.display_name(def.pigment_id);
    row.pigment_id = def.pigment_id;
    row.weakness_pigment = def.weakness_pigment;
    row.scene = def.scene_path;
    row.portrait = def.effective_portrait_path();
    // Always set here, so the scene test in is_playable never applies to a row made from a record.
    row.playable = def.is_playable();
    return row;
}

std::vector<StageRow> StageCatalog::all(const CuadroRegistry& cuadros, const Pigments& pigments) {
    std::vector<StageRow> rows;
    for (const auto& def : cuadros.selector_defs()) rows.push_back(row_of(*def, pigments));
    return rows;
}

bool StageCatalog::is_playable(const StageRow& stage) { return stage.playable.value_or(!stage.scene.empty()); }

std::string StageCatalog::portrait_path(const StageRow& stage) {
    // An id of "galeria" without a portrait gives "assets/retratos/galeria.png".
    return stage.portrait.empty() ? PORTRAIT_DIR + stage.id + ".png" : stage.portrait;
}

StageRow StageCatalog::find(const CuadroRegistry& cuadros, const Pigments& pigments, const std::string& id) {
    for (StageRow& row : all(cuadros, pigments))
        if (row.id == id) return std::move(row);
    return {};
}

std::vector<std::string> StageCatalog::playable_ids(const CuadroRegistry& cuadros, const Pigments& pigments) {
    std::vector<std::string> ids;
    for (const StageRow& row : all(cuadros, pigments))
        if (is_playable(row)) ids.push_back(row.id);
    return ids;
}

}  // namespace kelvo
