#pragma once
// CuadroDef: the packaged definition record of one painting (game/cuadros/<folder>/cuadro.json):
// identity and menu places, texts, rooms, boss and enemy markers, room builder, sketches and easel,
// music, textures, look, decoration and terrain colours, and its own stain rules. Every default is
// here; the loader only overwrites what the record states. Paths that name code (boss, enemies,
// room builder) are class-registry ids shaped like source paths ("game/cuadros/taller/boss/goma").

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/scene/node.h"
#include "game/records/enemy_entry.h"
#include "game/records/mancha_rule.h"

namespace kelvo {

// The varnish a room's sketch grants. Both empty: no slot for that room.
struct BocetoSpec {
    std::string id;
    std::string name;
    bool empty() const { return id.empty() && name.empty(); }
    bool operator==(const BocetoSpec&) const = default;
};

struct CuadroDef {
    static constexpr const char* RECORD_TYPE = "CuadroDef";
    // The hook a room builder registers next to its id: void(LevelRoom&).
    static constexpr const char* ROOM_BUILDER_HOOK = "attach_to_room";
    static constexpr const char* DEFAULT_EASEL_PIECE = "veladura_piernas";

    std::string id;  // empty in the record: the folder's name
    bool is_intro = false;
    bool hidden = false;
    int selector_order = 0;  // 0 or less: not in the stage selector
    int debug_order = 0;
    std::string title;
    std::string boss_name;
    std::string short_label;
    std::string scene_path;  // a level scene of its own, used instead of the rooms
    std::string boss_id;     // when it differs from the painting id
    std::string intro_text;
    std::string intro_voice_key;
    std::string intro_subtitle_key;
    std::string portrait_path;
    std::string portrait_sprite_key;
    std::string pigment_id;
    std::string pigment_name;
    std::string weakness_pigment;
    std::vector<std::string> rooms;  // packaged room files, in playing order
    std::string boss_marker = "J";
    std::string boss_scene;                                     // class id; empty: none
    std::string boss_script_path;                               // class id used when there is no scene
    std::vector<std::pair<std::string, EnemyEntry>> enemy_set;  // marker -> enemy, in record order
    std::vector<std::string> extra_markers;
    std::string room_builder_script;  // id whose ROOM_BUILDER_HOOK runs in every room build
    std::string boceto_barniz_id;
    std::string boceto_barniz_name;
    std::string easel_piece_id;
    std::vector<std::pair<std::string, BocetoSpec>> boceto_slots;  // room base name -> sketch varnish
    std::string stage_music;
    std::string boss_music = "boss";
    std::string tile_texture_path;
    std::string background_texture_path;
    Value background_look;  // the look record as written (read by the painted background); null: none
    Value grade;            // colour-grade parameters; empty: the shared presets
    std::string decor_png_dir;
    std::vector<std::string> decor_exclude_pngs;
    Value decor_clusters;  // list of cluster templates; empty: the decoration's defaults
    Color terrain_band_color{0.85f, 0.55f, 0.25f};
    Color terrain_lip_color{1.0f, 0.83f, 0.52f};
    Color terrain_puddle_color{0.5f, 0.58f, 0.62f, 0.5f};
    std::vector<Color> terrain_tuft_colors;  // empty: the drawer's own
    bool terrain_tuft_foam_dots = false;
    Color terrain_drip_color{0.78f, 0.46f, 0.2f};
    // The ink drawn around what the player must see (enemies, hazards, pickups, warnings), so it
    // stands out from the painting: dark where the painting is light, light where it is dark.
    Color play_ink{0.05f, 0.04f, 0.16f};
    // The way-out marker's colours: its chevron and frame, and the ink around them (the play ink
    // when the record names none). A painting whose openings look onto a dark ground turns the
    // marker over, a dark stroke in a pale rim, so that its edge is what stands out.
    Color exit_marker_fill = Color::from_rgba8(0xfb, 0xf1, 0xdc);
    Color exit_marker_ink{0.05f, 0.04f, 0.16f};
    // What the hero's body lifts toward while he blinks invulnerable: a pale cream, which a pale
    // painting swallows; such a painting names a dark tone instead.
    Color hero_blink_color{1.0f, 0.96f, 0.86f};
    // A soft light the painting gathers behind the hero in every room, its opacity at the middle in
    // alpha, where its grounds are dark in places and pale in others and his ink is lost on the dark.
    // None (alpha 0) unless the painting names one.
    Color hero_aureole{1.0f, 1.0f, 1.0f, 0.0f};
    // The tint its water lays over what lies in it: a painting already blue behind its water wants
    // less of it, so that the hero and what swims keep their ink.
    Color water_tint{0.25f, 0.62f, 0.78f, 0.38f};
    std::vector<ManchaRule> mancha_profile;  // tried before the shared stain rules
    // The moves its rooms may demand beyond running and jumping ("dash", "rebote", "dash_aereo"),
    // as the route finder checks them; empty: the dash and wall kicks every hero has.
    std::vector<std::string> route_techniques;
    // The markers of the painting's own pieces (water, erasing floor, construction lines...), which
    // the route finder leaves out of a room to ask whether its exit needs them; empty: none.
    std::vector<std::string> route_pieces;
    // The file the record was read from (or what a record parsed from memory was called); empty for
    // a record built in code. Log lines name it.
    std::string source;

    // --- derived values: readers use these instead of the raw fields ---
    bool is_playable() const { return !scene_path.empty() || !rooms.empty(); }
    // A boss scene or class is named.
    bool has_boss() const { return !boss_scene.empty() || !boss_script_path.empty(); }
    std::string effective_boss_id() const { return boss_id.empty() ? id : boss_id; }
    // short_label, or the id in capitalised words ("musa_rota" -> "Musa Rota").
    std::string effective_short_label() const;
    // portrait_path, or "assets/retratos/<id>.png".
    std::string effective_portrait_path() const;
    // intro_voice_key, or "jefe_<effective boss id>".
    std::string effective_voice_key() const;
    std::string effective_subtitle_key() const;
    // decor_png_dir, or "assets/sprites/decor/<id>".
    std::string effective_decor_dir() const;
    std::string effective_easel_piece_id() const { return easel_piece_id.empty() ? DEFAULT_EASEL_PIECE : easel_piece_id; }
    // The sketch varnish of a room (its file name without folder and extension); empty when none.
    BocetoSpec boceto_spec_for_room(std::string_view room_base_name) const;
    // The boss marker, the enemy-table keys in order, then extra_markers; no empties, no repeats.
    std::vector<std::string> declared_markers() const;
    // The enemy_set entry of a marker, or null.
    const EnemyEntry* enemy_spec(std::string_view marker) const;
    // How log lines name the record: its file, or "CuadroDef «id»" for one built in code.
    std::string where() const { return source.empty() ? "CuadroDef «" + id + "»" : source; }

    // A class id the record names that the registry does not know: what names it ("constructor de
    // salas", "clase del jefe", "enemigo «m»") and the id.
    struct Unregistered {
        std::string what;
        std::string id;
        bool operator==(const Unregistered&) const = default;
    };
    // Every class id the record names (room builder with its hook, boss scene or class, each enemy's
    // scene or class) that `classes` cannot make, in that order. Empty when all are registered.
    std::vector<Unregistered> unregistered(const ClassRegistry& classes) const;
    // The log line of one of them, naming the file and the id.
    std::string unregistered_line(const Unregistered& name) const;

    // A new boss node: the boss scene, else the boss class; null when none is named or registered
    // (a missing class is logged). Use instantiate_boss<BossBase>() to also refuse non-bosses.
    std::unique_ptr<Node> instantiate_boss_node(const ClassRegistry& classes) const;
    template <class Boss>
    std::unique_ptr<Boss> instantiate_boss(const ClassRegistry& classes) const {
        std::unique_ptr<Node> made = instantiate_boss_node(classes);
        if (!made) return nullptr;
        if (auto* boss = dynamic_cast<Boss*>(made.get())) {
            static_cast<void>(made.release());  // ownership moves to the typed pointer below
            return std::unique_ptr<Boss>(boss);
        }
        log_error("CuadroDef «%s»: la clase del jefe no es un jefe; no hay jefe.", id.c_str());
        return nullptr;
    }

    // Runs the painting's room builder on a room being built: the hook ROOM_BUILDER_HOOK with the
    // signature void(Room&) registered under room_builder_script. False when none is named, or (with
    // one log line) when the id or its hook is not registered.
    template <class Room>
    bool attach_room_builder(Room& room, const ClassRegistry& classes) const {
        if (room_builder_script.empty()) return false;
        const auto* hook = classes.template hook<void(Room&)>(room_builder_script, ROOM_BUILDER_HOOK);
        if (!hook || !*hook) {
            log_missing_room_builder();
            return false;
        }
        (*hook)(room);
        return true;
    }

    // --- loading ---
    // Reads a record file; nullopt (one log line naming the file) when it is unreadable, malformed
    // or not a CuadroDef. Fields of the wrong kind keep their defaults, each with a warning.
    static std::optional<CuadroDef> load(const std::string& path);
    // The same from text in memory; `where` names it in log lines.
    static std::optional<CuadroDef> parse(const std::string& text, const std::string& where);

private:
    void log_missing_room_builder() const;
};

}  // namespace kelvo
