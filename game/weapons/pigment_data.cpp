/*
 * Reads pigment records and makes the node a pigment fires. The record type decides whether load
 * builds a plain PigmentData or a PigmentDef with its extra fields; the common fields are then
 * read the same way for both. instantiate_pigment_shot later uses that difference to find the
 * weapon class.
 */
#include "game/weapons/pigment_data.h"

#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/cuadros/record_reader.h"

namespace kelvo {

std::shared_ptr<PigmentData> PigmentData::load(const std::string& path) {
    std::string type;
    auto j = RecordReader::read_any_of(path, {PigmentData::RECORD_TYPE, PigmentDef::RECORD_TYPE}, &type);
    if (!j) return nullptr;
    RecordReader reader(*j, path);

    std::shared_ptr<PigmentData> data;
    if (type == PigmentDef::RECORD_TYPE) {
        auto def = std::make_shared<PigmentDef>();
        reader.color("suit_color", def->suit_color);
        reader.flag("tints_suit", def->tints_suit);
        reader.integer("order", def->order);
        reader.text("weapon_script", def->weapon_script);
        reader.text("icon_texture", def->icon_texture);
        // Both pointers share one object, so the common fields below land in the PigmentDef too.
        data = def;
    } else {
        data = std::make_shared<PigmentData>();
    }
    // A record that leaves its id out is named by its file, like one with an empty id: the field's
    // default "base" would otherwise let any such file silently replace the paint gun.
    data->id.clear();
    reader.text("id", data->id);
    if (data->id.empty()) data->id = files::stem(path);
    reader.text("display_name", data->display_name);
    reader.text("icon_shape", data->icon_shape);
    reader.color("tint", data->tint);
    reader.integer("paint_cost", data->paint_cost);
    reader.text("projectile_scene", data->projectile_scene);
    // Comes after every read, so a new field must be read above this line to count as known.
    reader.report_unknown();
    return data;
}

// Tries projectile_scene first and weapon_script second. A name without a factory is logged and
// the next choice is tried; an empty one is passed over silently. Null means neither gave a node,
// so callers must check.
std::unique_ptr<Node> instantiate_pigment_shot(const PigmentData& data, const ClassRegistry& classes) {
    if (!data.projectile_scene.empty()) {
        if (classes.has_factory(data.projectile_scene)) return classes.create(data.projectile_scene);
        log_error("Pigmento «%s»: no existe la escena de disparo «%s».", data.id.c_str(), data.projectile_scene.c_str());
    }
    const auto* def = dynamic_cast<const PigmentDef*>(&data);
    if (def && !def->weapon_script.empty()) {
        if (classes.has_factory(def->weapon_script)) return classes.create(def->weapon_script);
        log_error("Pigmento «%s»: no existe la clase de arma «%s».", data.id.c_str(), def->weapon_script.c_str());
    }
    return nullptr;
}

}  // namespace kelvo
