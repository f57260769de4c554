#include "game/records/pigment_data.h"

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/records/record_reader.h"

namespace kelvo {

namespace {

std::shared_ptr<PigmentData> read_record(const RecordReader::Json& j, const std::string& type, const std::string& where) {
    RecordReader reader(j, where);
    std::shared_ptr<PigmentData> data;
    if (type == PigmentDef::RECORD_TYPE) {
        auto def = std::make_shared<PigmentDef>();
        reader.color("suit_color", def->suit_color);
        reader.flag("tints_suit", def->tints_suit);
        reader.integer("order", def->order);
        reader.text("weapon_script", def->weapon_script);
        reader.text("icon_texture", def->icon_texture);
        data = def;
    } else {
        data = std::make_shared<PigmentData>();
    }
    // A record that leaves its id out is named by its file, like one with an empty id: the field's
    // default "base" would otherwise let any such file silently replace the paint gun.
    data->id.clear();
    reader.text("id", data->id);
    if (data->id.empty()) data->id = files::stem(where);
    reader.text("display_name", data->display_name);
    reader.text("icon_shape", data->icon_shape);
    reader.color("tint", data->tint);
    reader.integer("paint_cost", data->paint_cost);
    reader.text("projectile_scene", data->projectile_scene);
    reader.report_unknown();
    return data;
}

}  // namespace

std::shared_ptr<PigmentData> PigmentData::load(const std::string& path) {
    std::string type;
    auto j = RecordReader::read_any_of(path, {PigmentData::RECORD_TYPE, PigmentDef::RECORD_TYPE}, &type);
    return j ? read_record(*j, type, path) : nullptr;
}

std::shared_ptr<PigmentData> PigmentData::parse(const std::string& text, const std::string& where) {
    std::string type;
    auto j = RecordReader::parse_any_of(text, where, {PigmentData::RECORD_TYPE, PigmentDef::RECORD_TYPE}, &type);
    return j ? read_record(*j, type, where) : nullptr;
}

}  // namespace kelvo
