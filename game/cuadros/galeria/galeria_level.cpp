/*
 * Adds the hub's fights and the ending to a painting's level. A request from the hub reaches
 * enter_rematch() or enter_borron(), which both lead to open_arena(); that puts the runner aside,
 * has assemble_arena() build the room, and ties the camera, boss bar and music to it. A win goes
 * through arena_cleared() and a death through hero_died(), and both take the room away in
 * close_arena(). The weak reference active_arena_room is the shared sign that a fight is open,
 * while in_borron_fight also covers the time before the final arena exists. open_fight() uses the
 * same builder without a level.
 */
#include "game/cuadros/galeria/galeria_level.h"

#include <cstdio>
#include <memory>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_tree.h"
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_door.h"
#include "game/bosses/boss_encounter.h"
#include "game/core/audio.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/cuadros/galeria/boss/rematch_echo_boss.h"
#include "game/cuadros/galeria/ending/borron_cinematic.h"
#include "game/cuadros/galeria/ending/ending_sequence.h"
#include "game/cuadros/galeria/hub/revancha_hub.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/levels/room_population.h"
#include "game/player/player.h"
#include "game/ui/banner.h"
#include "game/ui/boss_bar.h"
#include "game/ui/hud.h"

namespace kelvo {

namespace {
constexpr float TILE = static_cast<float>(LevelRoom::TILE);
constexpr float HALF = TILE / 2.0f;
constexpr float SHAKE_TIME = 0.2f;
}  // namespace

GaleriaLevel::GaleriaLevel() { set_name("GaleriaLevel"); }
GaleriaLevel::~GaleriaLevel() = default;

void GaleriaLevel::build() {
    cuadro_id = ID;
    CuadroLevel::build();
    if (!runner || runner->room_count() == 0 || !player) return;
    borron_cinematic = add<BorronCinematic>();
    runner->room_changed.connect(this, [this](int) { room_entered(); });
    player->died.connect(this, [this] { hero_died(); });
    // Called by hand for the room that is already current when the signal is connected.
    room_entered();
}

void GaleriaLevel::room_entered() {
    LevelRoom* room = runner ? runner->current_room() : nullptr;
    auto* hub = room ? dynamic_cast<RevanchaHub*>(room->find_child(RevanchaHub::NODE_NAME, false)) : nullptr;
    if (!hub) return;
    hub->debug_unlock_borron = debug_unlock_borron;
    // Connecting twice to one hub would run the handlers twice for a single request. A hub built
    // anew is another object, so it passes this check and is connected.
    if (current_hub.get() == hub) return;
    current_hub = WeakRef<RevanchaHub>(hub);
    hub->rematch_requested.connect(this, [this](const std::string& id) { enter_rematch(id); });
    hub->borron_requested.connect(this, [this] { enter_borron(); });
}

Vec2 GaleriaLevel::take_boss_cell(RoomRows& rows) {
    Vec2 cell = DEFAULT_BOSS_CELL;
    for (size_t r = 0; r < rows.size(); ++r) {
        // The row is decoded so that a column counts characters, not bytes. A 'J' at column 30 of
        // row 8 gives a centre of (30.5, 8.5) tiles; of several in one row the first is used, as
        // `found` starts afresh for each row.
        std::u32string row = room_text::decode(rows[r]);
        bool found = false;
        for (size_t c = 0; c < row.size(); ++c)
            if (row[c] == U'J') {
                if (!found) cell = Vec2{(static_cast<float>(c) + 0.5f) * TILE, (static_cast<float>(r) + 0.5f) * TILE};
                found = true;
                row[c] = U'.';
            }
        if (!found) continue;
        std::string cleaned;
        for (char32_t ch : row) cleaned += room_text::encode(ch);
        rows[r] = std::move(cleaned);
    }
    return cell;
}

RoomRows GaleriaLevel::read_arena(const std::string& path, const std::string& packaged_root) {
    RoomRows rows = LevelBuilder::read_rows(path, packaged_root);
    if (rows.empty()) {
        log_error("GaleriaLevel: la sala «%s» no existe o está vacía; la arena no se abre.", path.c_str());
        return {};
    }
    // assemble_arena() takes the fight's left bound from the door's right edge, so a room without
    // a door has no usable bound.
    for (const std::string& r : rows)
        if (r.find('B') != std::string::npos) return rows;
    log_error("GaleriaLevel: la sala «%s» no tiene puerta «B»; la arena no se abre.", path.c_str());
    return {};
}

std::unique_ptr<BossBase> GaleriaLevel::rematch_boss(const CuadroDef& def, const GameData& game) {
    std::unique_ptr<BossBase> boss;
    if (def.has_boss()) {
        boss = def.instantiate_boss<BossBase>(game.classes());
        if (!boss) log_error("GaleriaLevel: el jefe de «%s» no se pudo crear; se lucha contra su eco.", def.id.c_str());
    }
    if (!boss) {
        auto echo = std::make_unique<RematchEchoBoss>();
        echo->configure_from_def(def, &game.pigments());
        boss = std::move(echo);
    }
    // Not null on either path, which assemble_arena() relies on when it asks the boss for its
    // height.
    return boss;
}

BossBase* GaleriaLevel::enter_rematch(const std::string& id) {
    if (arena_open() || !runner) return nullptr;
    const GameData* game = GameData::of(this);
    const CuadroRegistry::DefPtr def = game ? game->cuadros().get_def(id) : nullptr;
    if (!def) return nullptr;
    RoomRows rows = read_arena(REMATCH_ROOM_PATH, GameData::packaged_path(this, ""));
    if (rows.empty()) return nullptr;
    // Set once the checks above have passed, so a refused request leaves the state alone.
    // open_arena() needs the id to make the room's name, which in turn seeds the boss.
    active_rematch_id = id;
    in_borron_fight = false;
    std::unique_ptr<BossBase> boss = rematch_boss(*def, *game);
    const std::string music = def->boss_music.empty() ? "boss" : def->boss_music;
    BossBase* made = open_arena(REMATCH_ROOM_PATH, boss.release(), music, false, std::move(rows));
    if (made) rematch_started.emit(id);
    return made;
}

void GaleriaLevel::enter_borron() {
    if (arena_open() || in_borron_fight) return;
    // Raised before the cinematic, because arena_open() is still false while it plays and a second
    // request would start it again.
    in_borron_fight = true;
    active_rematch_id.clear();
    if (boss_intros && borron_cinematic) {
        WeakRef<GaleriaLevel> self(this);
        borron_cinematic->play([self] {
            if (GaleriaLevel* level = self.get()) level->open_borron_arena();
        });
        return;
    }
    open_borron_arena();
}

void GaleriaLevel::open_borron_arena() {
    RoomRows rows = read_arena(BORRON_ROOM_PATH, GameData::packaged_path(this, ""));
    if (rows.empty()) {
        in_borron_fight = false;
        return;
    }
    BossBase* boss = open_arena(BORRON_ROOM_PATH, new BorronBoss(), BORRON_MUSIC, true, std::move(rows));
    if (boss) borron_started.emit(boss);
}

GaleriaLevel::Arena GaleriaLevel::assemble_arena(Node& world, Player& hero, const CuadroRegistry::DefPtr& def,
                                                 const LevelServicesPtr& services, GameData* game, const std::string& path,
                                                 const std::string& room_name, std::unique_ptr<BossBase> boss_owned,
                                                 RoomRows rows) {
    Arena out;
    const Vec2 boss_cell = take_boss_cell(rows);
    auto arena = std::make_unique<LevelRoom>(room_name);
    arena->set_position(Vec2{});
    arena->cuadro_def = def;
    arena->tile_texture_path = def ? def->tile_texture_path : std::string{};
    arena->mancha_level = 0;
    if (services) arena->services = services;
    arena->game = game;
    arena->hide_decoration = true;
    arena->setup(rows, path, &hero);
    LevelRoom* room = world.add_child(std::move(arena));
    out.room = room;

    // The door: every "B" cell's square.
    Rect2 door_rect;
    bool any = false;
    // The first cell is assigned rather than merged, so the empty starting rectangle does not
    // enter the union. Two door cells at column 1, rows 6 and 7, give a rectangle from (1, 6) to
    // (2, 8) in tiles, with its right edge at 2 tiles.
    for (Vec2 c : room->markers[U'B']) {
        const Rect2 cell{c - Vec2{HALF, HALF}, Vec2{TILE, TILE}};
        door_rect = any ? door_rect.merge(cell) : cell;
        any = true;
    }
    auto door_node = std::make_unique<BossDoor>();
    door_node->rect_px = door_rect;
    Placement dp;
    dp.marker = U'B';
    dp.zone = door_rect;
    dp.services = room->services;
    dp.player = &hero;
    BossDoor* door = door_node.get();
    door_node->set_position(door_rect.center());
    room->add_child_node(std::move(door_node));
    door->placed(*room, dp);
    room->door = door;

    const float height = boss_owned->boss_height();
    Placement bp;
    bp.cell_centre = boss_cell;
    // The floor is the bottom edge of the boss's cell: a centre at 8.5 tiles puts it at 9.
    bp.floor_y = boss_cell.y + HALF;
    bp.player = &hero;
    bp.services = room->services;
    bp.solid_probe = room->solid_probe();
    bp.level = room->level_id;
    // The seed comes from the room's name, which is why open_fight() must name its rooms exactly
    // as open_arena() does to get the same patterns.
    bp.seed = hash32(room->name()) + LevelRoom::BOSS_SEED_OFFSET;
    boss_owned->set_position(room->stand_pos(boss_cell, height));
    BossBase* boss = boss_owned.get();
    room->add_child_node(std::move(boss_owned));
    boss->placed(*room, bp);
    room->boss = boss;
    room->boss_contract = boss;
    out.boss = boss;

    const float floor_y = boss_cell.y + HALF;
    const float left = door_rect.right();
    // The left edge of the last column: a room 40 columns wide ends its fight at 39 tiles.
    const float right = static_cast<float>(room->col_count - 1) * TILE;
    boss->setup_arena(*room, left, right, floor_y, ARENA_CEILING);

    auto enc_node = std::make_unique<BossEncounter>();
    BossEncounter* enc = enc_node.get();
    room->add_child_node(std::move(enc_node));
    enc->setup(&hero, boss, door);
    // The trigger lies 12 px inside the door and the entry 44 px, so the hero starts 32 px past
    // the trigger line.
    enc->trigger_x = left + TRIGGER_INSET;
    enc->entry_point = Vec2{left + ENTRY_INSET, floor_y - LevelHero::SIZE.y / 2.0f};
    out.view = RoomPopulation::arena_view(Rect2{0.0f, 0.0f, room->width_px(), room->height_px()}, left);
    enc->camera_region = out.view;
    room->encounter = enc;
    room->encounter_contract = enc;
    out.encounter = enc;

    hero.place_at(enc->entry_point);
    hero.set_velocity(Vec2{});
    // A respawn during the fight comes back to the arena's entry instead of a point in the hall.
    hero.checkpoint = enc->entry_point;
    hero.room_bottom = room->height_px();
    return out;
}

LevelRoom* GaleriaLevel::open_fight(Node& world, Player& hero, const std::string& fight) {
    GameData* data = GameData::of(&world);
    if (!data) return nullptr;
    const GameData& game = *data;
    const CuadroRegistry::DefPtr galeria = game.cuadros().get_def(ID);
    std::unique_ptr<BossBase> boss;
    std::string path;
    std::string name;
    if (fight == FINAL_FIGHT_ID) {
        boss = std::make_unique<BorronBoss>();
        path = BORRON_ROOM_PATH;
        name = "ArenaBorron";
    } else if (fight.starts_with(REMATCH_FIGHT_PREFIX)) {
        // "revancha_galeria" gives the id "galeria" and the room name "ArenaRevancha_galeria".
        const std::string id = fight.substr(std::string_view(REMATCH_FIGHT_PREFIX).size());
        const CuadroRegistry::DefPtr def = game.cuadros().get_def(id);
        if (!def) return nullptr;
        boss = rematch_boss(*def, game);
        path = REMATCH_ROOM_PATH;
        name = "ArenaRevancha_" + id;
    } else {
        return nullptr;
    }
    RoomRows rows = read_arena(path, game.root());
    if (rows.empty()) return nullptr;
    // The room takes the gallery's own definition, even for a rematch; the other painting's
    // definition serves to choose the boss.
    const Arena arena = assemble_arena(world, hero, galeria, nullptr, data, path, name, std::move(boss), std::move(rows));
    arena.encounter->start();
    return arena.room;
}

BossBase* GaleriaLevel::open_arena(const std::string& path, BossBase* boss_made, const std::string& music, bool final_fight,
                                   RoomRows rows) {
    std::unique_ptr<BossBase> boss_owned(boss_made);
    if (tree()) tree()->free_group("projectiles");
    runner->suspend();

    const Arena arena = assemble_arena(*world, *player, cuadro_def, runner->services, runner->game, path,
                                       final_fight ? "ArenaBorron" : "ArenaRevancha_" + active_rematch_id, std::move(boss_owned),
                                       std::move(rows));
    LevelRoom* room = arena.room;
    BossBase* boss = arena.boss;
    BossEncounter* enc = arena.encounter;
    // From here on arena_open() is true, and further requests are refused until close_arena().
    active_arena_room = WeakRef<LevelRoom>(room);
    arena_boss = WeakRef<BossBase>(boss);
    arena_encounter = WeakRef<BossEncounter>(enc);

    RoomCamera* cam = camera;
    boss->shake_requested.connect(this, [cam](float strength) {
        if (cam) cam->shake(strength, SHAKE_TIME);
    });
    enc->camera_region_cb = [cam](Rect2 r) {
        if (cam && r.has_area()) cam->set_limits(r);
    };
    enc->cleared.connect(this, [this, final_fight] { arena_cleared(final_fight); });
    if (cam) {
        cam->set_limits(arena.view);
        cam->set_target(player);
        cam->snap_to(arena.view.center());
    }
    enc->start();
    if (boss_bar) {
        boss_bar->bind(boss);
        boss_bar->set_shown(true);
    }
    if (hud) hud->set_boss_active(true);
    if (Audio* audio = Audio::of(this)) audio->play_music(music);
    return boss;
}

void GaleriaLevel::arena_cleared(bool final_fight) {
    if (boss_bar) boss_bar->set_shown(false);
    GameState* progress = GameState::of(this);
    if (final_fight) {
        in_borron_fight = false;
        if (progress) {
            progress->mark_defeated(RevanchaHub::BORRON_ID);
            progress->mark_game_completed();
        }
        close_arena(false);
        final_completed.emit();
        launch_ending();
        return;
    }
    const std::string id = active_rematch_id;
    active_rematch_id.clear();
    const GameData* game = GameData::of(this);
    const CuadroRegistry::DefPtr def = game ? game->cuadros().get_def(id) : nullptr;
    const std::string name = def ? def->boss_name : id;
    // Recorded before the banner is written, so the count takes in this win: a third painting
    // beaten reads (3 / 8).
    if (progress) progress->mark_rematch_cleared(id);
    if (player) {
        player->health = player->max_health();
        player->health_changed.emit(player->health, player->max_health());
    }
    close_arena(true);
    char text[160];
    std::snprintf(text, sizeof text, BANNER_FORMAT, name.c_str(),
                  progress ? static_cast<int>(progress->rematches_cleared.size()) : 0);
    if (banner) banner->show_text(text);
    rematch_cleared.emit(id);
}

void GaleriaLevel::hero_died() {
    // Deaths outside an arena also arrive here, as the signal is connected for the whole level;
    // this return leaves them to the ordinary respawn.
    if (!arena_open() || !tree()) return;
    WeakRef<GaleriaLevel> self(this);
    // The hero's respawn and the encounter's reset run first; then the hall is rebuilt.
    auto close = [self] {
        GaleriaLevel* level = self.get();
        // Checked again because the call runs later, when the level may be gone or the arena
        // already closed.
        if (!level || !level->arena_open()) return;
        level->active_rematch_id.clear();
        level->in_borron_fight = false;
        if (level->boss_bar) level->boss_bar->set_shown(false);
        level->close_arena(true);
    };
    if (player) {
        // One-shot, because the hero outlives the arena: lasting connections would pile up, one
        // more for each death in a fight.
        player->respawned.connect(
            this, [this, close] { tree()->call_deferred(close); }, CONNECT_ONE_SHOT);
    } else {
        tree()->call_deferred(close);
    }
}

void GaleriaLevel::close_arena(bool to_hub) {
    if (hud) hud->set_boss_active(false);
    if (LevelRoom* room = active_arena_room.get()) {
        // After a win this runs inside the signal of the room's own encounter, so the room must
        // not be destroyed yet. It is detached at once but kept alive by the deferred lambda,
        // which the shared_ptr keeps copyable. Without a tree it dies at the end of this block.
        std::unique_ptr<Node> gone = room->parent()->remove_child(room);
        if (tree()) {
            auto keep = std::shared_ptr<Node>(std::move(gone));
            tree()->call_deferred([keep] {});
        }
    }
    // Cleared by hand: the detached room lives on until the deferred call, and arena_open() would
    // go on saying true.
    active_arena_room = WeakRef<LevelRoom>();
    if (!to_hub || !runner) return;
    // The hall is the last room, so a level of six rooms starts again at index 5.
    runner->start(runner->room_count() - 1);
    if (Audio* audio = Audio::of(this)) audio->play_music(STAGE_MUSIC);
    // Follows the hub of the restarted hall. If start() has already reported the room, the check
    // on current_hub keeps this call from connecting twice.
    room_entered();
}

void GaleriaLevel::launch_ending() {
    if (auto_reload && tree()) {
        tree()->change_scene_to(ENDING_SCENE);
        return;
    }
    auto ending = std::make_unique<EndingSequence>();
    // Left true, the end of the credits would swap the whole scene for the title screen, although
    // here the ending is just a layer inside the level.
    ending->auto_continue = false;
    // On a screen layer of its own over the level, which it covers.
    auto* layer = add<CanvasLayer>("EndingLayer", ENDING_LAYER);
    ending_sequence = layer->add_child(std::move(ending));
}

}  // namespace kelvo
