// Reading a CuadroDef from its packaged record.

#include "engine/core/log.h"
#include "game/records/barniz_catalog.h"
#include "game/records/cuadro_def.h"
#include "game/records/mancha_rules.h"
#include "game/records/record_reader.h"

namespace kelvo {

namespace {

using Json = RecordReader::Json;

// A record value with "scene"/"script"/"anchor", or a bare path. Our scenes are built in code through
// the class registry like any other class, so a bare path never names a scene file: it is a class.
std::optional<EnemyEntry> read_enemy_spec(const Json& v, const std::string& where) {
    EnemyEntry spec;
    if (v.is_string()) {
        // A bare path fills only the script; scene and anchor keep EnemyEntry's defaults.
        spec.script = v.get<std::string>();
        return spec;
    }
    // Null, numbers, booleans and lists end here. An object with none of the known keys still
    // passes and gives a default entry.
    if (!v.is_object()) return std::nullopt;
    // A reader of its own, named after the entry, so that its messages point at the marker and not
    // just at the file.
    RecordReader reader(v, where);
    reader.text("scene", spec.scene);
    reader.text("script", spec.script);
    reader.text("anchor", spec.anchor);
    reader.report_unknown();
    return spec;
}

void read_enemy_set(RecordReader& reader, CuadroDef& def) {
    const Json* set = reader.member("enemy_set");
    if (!set) return;
    if (!set->is_object()) {
        reader.bad_field("enemy_set", "un registro de marcas");
        return;
    }
    for (auto it = set->begin(); it != set->end(); ++it) {
        // For marker "a" of a record called r.json this gives "r.json enemy_set[a]".
        std::string where = reader.where() + " enemy_set[" + it.key() + "]";
        std::optional<EnemyEntry> spec = read_enemy_spec(it.value(), where);
        if (!spec) {
            // Kept as an empty spec: the marker still belongs to this painting, and places nothing.
            log_warning("«%s»: la marca no describe un enemigo; no coloca nada.", where.c_str());
            spec = EnemyEntry{};
        }
        // Reached for refused values as well, so declared_markers() lists the marker and
        // enemy_spec() returns an entry for it, not null.
        def.enemy_set.emplace_back(it.key(), std::move(*spec));
    }
}

void read_boceto_slots(RecordReader& reader, CuadroDef& def) {
    const Json* slots = reader.member("boceto_slots");
    if (!slots) return;
    if (!slots->is_object()) {
        reader.bad_field("boceto_slots", "un registro de salas");
        return;
    }
    for (auto it = slots->begin(); it != slots->end(); ++it) {
        std::string where = reader.where() + " boceto_slots[" + it.key() + "]";
        BocetoSpec spec;
        const Json& v = it.value();
        if (v.is_string()) {
            spec.id = v.get<std::string>();
            // The short form states only an id, so the name comes from the catalog. The object
            // form below does no such lookup: a slot with "id" alone keeps an empty name, yet
            // still counts as a slot because BocetoSpec::empty() needs both to be empty.
            spec.name = BarnizCatalog::display_name(spec.id);
        } else if (v.is_object()) {
            RecordReader slot(v, where);
            slot.text("id", spec.id);
            slot.text("name", spec.name);
            slot.report_unknown();
        } else {
            // The room then falls back to the painting-wide sketch varnish.
            log_warning("«%s»: no es un barniz ni un registro con \"id\"; se ignora.", where.c_str());
        }
        // A refused value is added too, with an empty spec. boceto_spec_for_room() then returns
        // the same empty result as for a room with no entry.
        def.boceto_slots.emplace_back(it.key(), std::move(spec));
    }
}

// Keeps a nested part of the record as a generic Value instead of typed fields. want_list picks
// the one accepted shape, a list or an object; an absent key or the other shape leaves `out`
// untouched. An object under "decor_clusters", for instance, is reported as not being "una lista"
// and the field stays as it was.
void read_record_value(RecordReader& reader, std::string_view key, Value& out, bool want_list) {
    const Json* j = reader.member(key);
    if (!j) return;
    if (want_list ? j->is_array() : j->is_object())
        out = json::to_value(*j);
    else
        reader.bad_field(key, want_list ? "una lista" : "un registro");
}

// Starts from a default CuadroDef and lays the record over it, key by key, so a new field needs
// its read here as well as its default in the struct. Nothing here fails as a whole: callers must
// have obtained a valid object first.
CuadroDef read_def(const Json& object, const std::string& where) {
    CuadroDef def;
    // Set from the caller's name for the record, so the log lines built later through where() name
    // the same place as those written while reading.
    def.source = where;
    RecordReader r(object, where);
    // Taken as written. An absent id stays empty here, so whoever wants the folder's name must set
    // it before using the values derived from id, such as the portrait path.
    r.text("id", def.id);
    r.flag("is_intro", def.is_intro);
    r.flag("hidden", def.hidden);
    r.integer("selector_order", def.selector_order);
    r.integer("debug_order", def.debug_order);
    r.text("title", def.title);
    r.text("boss_name", def.boss_name);
    r.text("short_label", def.short_label);
    r.text("scene_path", def.scene_path);
    r.text("boss_id", def.boss_id);
    r.text("intro_text", def.intro_text);
    r.text("intro_voice_key", def.intro_voice_key);
    r.text("intro_subtitle_key", def.intro_subtitle_key);
    r.text("portrait_path", def.portrait_path);
    r.text("portrait_sprite_key", def.portrait_sprite_key);
    r.text("pigment_id", def.pigment_id);
    r.text("pigment_name", def.pigment_name);
    r.text("weakness_pigment", def.weakness_pigment);
    r.texts("rooms", def.rooms);
    r.text("boss_marker", def.boss_marker);
    r.text("boss_scene", def.boss_scene);
    r.text("boss_script_path", def.boss_script_path);
    read_enemy_set(r, def);
    r.texts("extra_markers", def.extra_markers);
    r.text("room_builder_script", def.room_builder_script);
    r.text("boceto_barniz_id", def.boceto_barniz_id);
    r.text("boceto_barniz_name", def.boceto_barniz_name);
    r.text("easel_piece_id", def.easel_piece_id);
    read_boceto_slots(r, def);
    r.text("stage_music", def.stage_music);
    r.text("boss_music", def.boss_music);
    r.text("tile_texture_path", def.tile_texture_path);
    r.text("background_texture_path", def.background_texture_path);
    read_record_value(r, "background_look", def.background_look, false);
    read_record_value(r, "grade", def.grade, false);
    r.text("decor_png_dir", def.decor_png_dir);
    r.texts("decor_exclude_pngs", def.decor_exclude_pngs);
    read_record_value(r, "decor_clusters", def.decor_clusters, true);
    r.color("terrain_band_color", def.terrain_band_color);
    r.color("terrain_lip_color", def.terrain_lip_color);
    r.color("terrain_puddle_color", def.terrain_puddle_color);
    r.colors("terrain_tuft_colors", def.terrain_tuft_colors);
    r.flag("terrain_tuft_foam_dots", def.terrain_tuft_foam_dots);
    r.color("terrain_drip_color", def.terrain_drip_color);
    r.color("play_ink", def.play_ink);
    // Must stay between the two reads. Before play_ink is read it would copy the default dark ink;
    // after exit_marker_ink is read it would overwrite the record's own choice. A record stating
    // only play_ink gets that colour for both, and one stating both keeps them apart.
    def.exit_marker_ink = def.play_ink;
    r.color("exit_marker_fill", def.exit_marker_fill);
    r.color("exit_marker_ink", def.exit_marker_ink);
    r.color("hero_blink_color", def.hero_blink_color);
    r.color("hero_aureole", def.hero_aureole);
    r.color("water_tint", def.water_tint);
    def.mancha_profile = ManchaRules::read_rule_list(r, "mancha_profile");
    r.texts("route_techniques", def.route_techniques);
    r.texts("route_pieces", def.route_pieces);
    // Comes after the last read; put the reads of new fields above it.
    r.report_unknown();
    return def;
}

}  // namespace

std::optional<CuadroDef> CuadroDef::load(const std::string& path) {
    // The path serves as the record's name too, so it ends up in `source`.
    auto j = RecordReader::read_typed(path, RECORD_TYPE);
    if (!j) return std::nullopt;
    return read_def(*j, path);
}

std::optional<CuadroDef> CuadroDef::parse(const std::string& text, const std::string& where) {
    // Only the way to the JSON object differs from load(); both finish in read_def, so text in
    // memory gets the same defaults and field checks as a file.
    auto j = RecordReader::parse_any_of(text, where, {RECORD_TYPE}, nullptr);
    if (!j) return std::nullopt;
    return read_def(*j, where);
}

}  // namespace kelvo
