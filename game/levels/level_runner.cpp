/*
 * Plays a level as a row of rooms laid from left to right. configure() reads and checks the rows
 * and adds up their widths into origins; start() then enters a room, and enter_room() leaves just
 * that room and the next one built, with only the current one processing. physics_process() tests
 * the hero against the current room's exits and begins a pan, which advance_pan() ends by entering
 * the next room. The hero's respawn leads to respawn_step(), which may rebuild the rooms, and a
 * cleared encounter leads to complete().
 */
#include "game/levels/level_runner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/levels/room_boss.h"
#include "game/levels/room_camera.h"
#include "game/levels/room_encounter.h"
#include "game/levels/room_population.h"
#include "game/levels/telegraph_audio.h"

namespace kelvo {

namespace {

std::string numbered(const char* fmt, int n) {
    // Holds 63 characters; snprintf cuts anything longer.
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

}  // namespace

LevelRunner::LevelRunner() : Node2D("LevelRunner") {}

LevelRunner::~LevelRunner() {
    // The hero is not owned here and may outlive the runner, while these handlers use the runner.
    for (Connection& c : hero_links_) c.disconnect();
}

std::vector<RoomSource> LevelRunner::sources_of(const CuadroDef& def) {
    std::vector<RoomSource> out;
    for (const std::string& path : def.rooms) out.push_back(RoomSource::file(path));
    return out;
}

// Gathers the problems of all the rooms before giving up, so one run reports them all. On false,
// `errors` holds the messages and neither the new hero's signals nor the telegraph watcher has
// been connected. Hero and camera may both be null.
bool LevelRunner::configure(std::vector<RoomSource> sources, LevelHero* hero, RoomCamera* camera) {
    sources_ = std::move(sources);
    // Services handed over earlier are kept; otherwise they come from the tree, or are the silent
    // ones outside a tree.
    if (!services) services = tree() ? std::make_shared<TreeLevelServices>(*tree()) : LevelServices::none();
    if (!game) game = GameData::of(this);
    if (camera) camera->services = services;
    if (hero) hero->services = services;
    hero_ = WeakRef<LevelHero>(hero);
    camera_ = WeakRef<RoomCamera>(camera);
    rows_.clear();
    origins_.clear();
    errors.clear();

    std::vector<char32_t> declared;
    if (cuadro_def) {
        // The room places these itself; an enemy table entry for one would never place anything.
        for (const auto& [marker, entry] : cuadro_def->enemy_set) {
            const std::u32string cs = room_text::decode(marker);
            if (cs.size() == 1 && RoomPopulation::places_itself(cs.front()))
                log_warning("LevelRunner: la tabla de enemigos de «%s» usa «%s», que la sala ya coloca por sí misma; se ignora.",
                            cuadro_def->id.c_str(), marker.c_str());
        }
    }
    if (cuadro_def)
        for (const std::string& m : cuadro_def->declared_markers()) {
            const std::u32string cs = room_text::decode(m);
            if (cs.size() == 1) declared.push_back(cs.front());
        }
    float x = 0.0f;
    for (size_t i = 0; i < sources_.size(); ++i) {
        const RoomSource& src = sources_[i];
        std::string name = numbered("sala %d", static_cast<int>(i) + 1);
        RoomRows rows;
        if (src.from_file) {
            name = src.path;
            rows = LevelBuilder::read_rows(src.path, game ? game->root() : std::string{});
            // Reported here because a room without rows has no stray character for validate() to
            // find.
            if (rows.empty()) errors.push_back(name + ": la sala no existe o está vacía");
        } else {
            rows = src.rows;
        }
        std::string problem = LevelBuilder::validate(rows, name, declared, game ? &game->cuadros() : nullptr);
        if (!problem.empty()) errors.push_back(std::move(problem));
        int width = 0;
        // The longest row sets the width. Rooms whose longest rows measure 40, 30 and 25 start at
        // 0, 40 * TILE and 70 * TILE.
        for (const std::string& r : rows) width = std::max(width, room_text::length(r));
        origins_.push_back(x);
        rows_.push_back(std::move(rows));
        x += static_cast<float>(width * TILE);
    }
    if (!errors.empty()) {
        for (const std::string& e : errors) log_error("%s", e.c_str());
        return false;
    }
    // A second configure() must drop the former links, or one respawn would be handled twice.
    for (Connection& c : hero_links_) c.disconnect();
    hero_links_.clear();
    if (hero) {
        // Raised before `respawned` arrives, this flag is how respawn_step() tells a death from a
        // pit fall.
        hero_links_.push_back(hero->died.connect(this, [this] { died_ = !suspended_; }));
        hero_links_.push_back(hero->respawned.connect(this, [this] {
            // The deferred step may run after the runner is gone, hence the weak reference.
            WeakRef<LevelRunner> self(this);
            auto step = [self] {
                if (LevelRunner* r = self.get()) r->respawn_step();
            };
            // After the hero's respawn and the encounter's reset have both finished.
            if (tree())
                tree()->call_deferred(step);
            else
                step();
        }));
    }
    // Reused when configure() runs again, so that watchers do not pile up.
    auto* watcher = dynamic_cast<TelegraphAudio*>(find_child("TelegraphAudio", false));
    if (!watcher) watcher = add<TelegraphAudio>();
    watcher->set_player(hero);
    watcher->services = services;
    return true;
}

float LevelRunner::room_origin_x(int index) const {
    return index >= 0 && index < room_count() ? origins_[static_cast<size_t>(index)] : 0.0f;
}

LevelRoom* LevelRunner::room_at(int index) const {
    auto it = built_.find(index);
    return it == built_.end() ? nullptr : it->second;
}

// Returns a copy of the keys, so a caller can unload rooms, which erases from built_, while
// walking the list.
std::vector<int> LevelRunner::loaded_indices() const {
    std::vector<int> out;
    for (const auto& [i, room] : built_) out.push_back(i);
    return out;
}

Rect2 LevelRunner::room_rect(int index) const {
    if (LevelRoom* room = room_at(index)) return room->world_rect();
    // The size of a room that is not built is not looked up; one view at its origin stands in for
    // it.
    return Rect2{Vec2{room_origin_x(index), 0.0f}, VIEW};
}

// The index must be valid and not built yet: building it twice would replace the pointer in built_
// while the first room stayed on as a child.
LevelRoom* LevelRunner::build_room(int index) {
    auto room = std::make_unique<LevelRoom>(numbered("Sala%d", index + 1));
    room->index = index;
    room->set_position(Vec2{room_origin_x(index), 0.0f});
    room->cuadro_def = cuadro_def;
    room->tile_texture_path = tile_texture_path;
    room->mancha_level = mancha_level;
    room->services = services;
    room->game = game;
    const RoomSource& src = sources_[static_cast<size_t>(index)];
    room->setup(rows_[static_cast<size_t>(index)], src.from_file ? src.path : numbered("sala%d", index + 1), hero_.get());
    // Built rooms wait inactive until they become current.
    room->set_process_mode(ProcessMode::Disabled);
    LevelRoom* raw = add_child(std::move(room));
    built_[index] = raw;

    if (RoomEncounter* enc = raw->encounter_contract) {
        WeakRef<LevelRunner> self(this);
        enc->camera_region_cb = [self](Rect2 r) {
            if (LevelRunner* runner = self.get()) runner->set_camera_region(r);
        };
        enc->intro_hook = boss_intro_hook;
        enc->reset_done.connect(this, [this] { boss_reset.emit(); });
        WeakRef<Node> boss = raw->boss;
        RoomBoss* contract = raw->boss_contract;
        // The contract is a plain pointer, so it is read only if the weak reference to the boss
        // still holds. The record taken here is what complete() uses later.
        enc->started.connect(this, [this, boss, contract] {
            // Read now: a boss freed at its defeat is gone by the time the encounter is cleared.
            if (boss && contract) fight_ = FightRecord{contract->boss_id(), contract->reward_pigment(), true};
            boss_started.emit(boss.get());
        });
        enc->cleared.connect(this, [this] { complete(); });
    }
    if (RoomBoss* boss = raw->boss_contract) {
        boss->shake_requested.connect(this, [this](float strength) {
            if (RoomCamera* cam = camera_.get()) cam->shake(strength, BOSS_SHAKE_TIME);
        });
    }
    return raw;
}

void LevelRunner::unload_room(int index) {
    auto it = built_.find(index);
    if (it == built_.end()) return;
    // The room leaves the tree and built_ at once, so the same index can be built again right
    // away; only its destruction waits.
    std::unique_ptr<Node> gone = remove_child(it->second);
    built_.erase(it);
    // Freed at the end of the frame: a signal of the room may be what brought us here.
    if (tree()) {
        // A shared pointer keeps the lambda copyable. Its body is empty because dropping the
        // queued call is what frees the room.
        auto keep = std::shared_ptr<Node>(std::move(gone));
        tree()->call_deferred([keep] {});
    }
}

// With `fresh`, the room and its neighbour are rebuilt from their rows; without it, those already
// built are kept. Entering room 3 after room 2 without `fresh` keeps 3, builds 4 and frees 2.
void LevelRunner::enter_room(int index, bool fresh) {
    current = index;
    for (int i : {index, index + 1}) {
        if (i >= room_count()) continue;
        if (fresh) unload_room(i);
        if (!room_at(i)) build_room(i);
    }
    for (int i : loaded_indices())
        if (i != index && i != index + 1) unload_room(i);
    for (const auto& [i, room] : built_) room->set_process_mode(i == index ? ProcessMode::Inherit : ProcessMode::Disabled);
    const Rect2 r = room_rect(index);
    if (RoomCamera* cam = camera_.get())
        cam->set_limits(Rect2{std::floor(r.left()), std::floor(r.top()), std::floor(r.size.x), std::floor(r.size.y)});
    if (LevelHero* hero = hero_.get()) {
        hero->room_bottom = r.bottom();
        // The last safe floor may lie in a room just freed.
        if (LevelRoom* room = room_at(index)) hero->restart_rescue_at(room->entry_pos);
    }
    room_changed.emit(index);
}

// Where the camera's centre goes for a point, held so that the view stays inside the room. With a
// view 640 px wide, a room from 0 to 1000 allows x from 320 to 680. A room 400 px wide would give
// an upper bound of 80, below the lower one, so std::max raises it to 320 and the view lines up
// with the room's left edge.
Vec2 LevelRunner::camera_point(Vec2 p, int index) const {
    const Rect2 r = room_rect(index);
    const RoomCamera* cam = camera_.get();
    const Vec2 want = p + Vec2{0.0f, cam ? cam->vertical_bias : 0.0f};
    const Vec2 half = VIEW * 0.5f;
    const float lo_x = r.left() + half.x, lo_y = r.top() + half.y;
    return Vec2{clampf(want.x, lo_x, std::max(lo_x, r.right() - half.x)),
                clampf(want.y, lo_y, std::max(lo_y, r.bottom() - half.y))};
}

void LevelRunner::snap_camera() {
    RoomCamera* cam = camera_.get();
    LevelHero* hero = hero_.get();
    if (!cam) return;
    cam->set_target(hero);
    cam->snap_to(camera_point(hero ? hero->global_position() : Vec2{}, current));
}

// Also the way back from suspend(), whose hiding and disabling are undone first. The hero is
// placed only after enter_room(), because the entry point belongs to the built room.
void LevelRunner::start(int index) {
    assert(index >= 0 && index < room_count());
    if (index < 0 || index >= room_count()) return;
    if (suspended_) {
        suspended_ = false;
        died_ = false;
        set_visible(true);
        set_process_mode(ProcessMode::Inherit);
    }
    enter_room(index, true);
    if (LevelHero* hero = hero_.get()) {
        const Vec2 entry = current_room()->entry_pos;
        hero->place_at(entry);
        hero->set_velocity(Vec2{});
        hero->checkpoint = entry;
    }
    snap_camera();
}

void LevelRunner::begin_transition(int index) {
    // Refused during a pan, before the first start() and for an index out of range.
    if (panning_ || current < 0 || index < 0 || index >= room_count()) return;
    transition_started.emit(current, index);
    panning_ = true;
    pan_time_ = 0.0;
    pan_target_ = index;
    if (!room_at(index)) build_room(index);
    LevelHero* hero = hero_.get();
    if (hero) {
        hero->frozen = true;
        hero->set_velocity(Vec2{});
    }
    // Shots in flight would otherwise be carried over into the next room.
    if (tree()) tree()->free_group("projectiles");
    for (const auto& [i, room] : built_) room->set_process_mode(ProcessMode::Disabled);
    LevelRoom* target = room_at(index);
    RoomCamera* cam = camera_.get();
    pan_from_ = cam ? cam->position() : Vec2{};
    // The hero waits frozen at this same entry, so the pan ends where snap_camera() will put the
    // camera and there is no jump.
    pan_to_ = camera_point(target->entry_pos, index);
    if (cam) {
        cam->set_target(nullptr);
        cam->set_limit_smoothing(false);
        // The pan crosses the border between the rooms, so the limits must span both.
        cam->set_limits(room_rect(current).merge(room_rect(index)));
    }
    if (hero) hero->place_at(target->entry_pos);
}

void LevelRunner::advance_pan(double dt) {
    pan_time_ += dt;
    const float u = clampf(static_cast<float>(pan_time_ / PAN_TIME), 0.0f, 1.0f);
    // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time 0.5,
    // three quarters about 0.84.
    if (RoomCamera* cam = camera_.get()) cam->set_position(pan_from_ + (pan_to_ - pan_from_) * (3.0f * u * u - 2.0f * u * u * u));
    if (u < 1.0f) return;
    panning_ = false;
    const int t = pan_target_;
    // Not fresh: begin_transition() has already made sure the target is built. This frees the room
    // left behind and builds the one after.
    enter_room(t, false);
    if (LevelHero* hero = hero_.get()) hero->frozen = false;
    snap_camera();
    transition_finished.emit(t);
}

void LevelRunner::physics_process(double dt) {
    if (completed || current < 0) return;
    if (panning_) {
        advance_pan(dt);
        return;
    }
    // Counts play only: pans and the time after completion have returned above.
    elapsed += dt;
    LevelRoom* room = current_room();
    if (!room || current >= room_count() - 1) return;
    LevelHero* hero = hero_.get();
    if (!hero) return;
    // The shrunken box makes the hero go a little way into the exit before it counts; brushing its
    // edge is not enough.
    const Rect2 box = hero->box(EXIT_INSET);
    for (const Rect2& exit : room->exit_rects) {
        if (box.intersects(exit)) {
            begin_transition(current + 1);
            return;
        }
    }
}

void LevelRunner::set_camera_region(Rect2 region) {
    RoomCamera* cam = camera_.get();
    if (!cam) return;
    // A region without area means the whole current room again.
    if (!region.has_area()) {
        cam->set_limits(room_rect(current));
        return;
    }
    cam->set_limit_smoothing(true);
    cam->set_limits(region);
}

void LevelRunner::suspend() {
    suspended_ = true;
    // A death from before the pause must not be taken for a new one after start().
    died_ = false;
    panning_ = false;
    for (int i : loaded_indices()) unload_room(i);
    set_visible(false);
    set_process_mode(ProcessMode::Disabled);
}

void LevelRunner::respawn_step() {
    // This step can run deferred, so the level may have been completed, suspended or sent into a
    // pan since the respawn. The death flag is used up on every path.
    if (completed || panning_ || suspended_) {
        died_ = false;
        return;
    }
    const bool died = died_;
    died_ = false;
    LevelRoom* room = current_room();
    if (!died && room && room->encounter_contract && room->encounter_contract->is_active()) {
        snap_camera();  // a pit during the fight: the fight and the room go on
        return;
    }
    const LevelHero* hero = hero_.get();
    const float x = hero ? hero->global_position().x : 0.0f;
    int under = 0;
    // Picks the last room that starts at or left of the hero, since the checkpoint may lie in an
    // earlier room. With origins 0, 1000 and 2200, x = 1500 gives room 1; left of every origin
    // gives room 0.
    for (int i = 0; i < room_count(); ++i)
        if (room_origin_x(i) <= x) under = i;
    // Fresh, so the room and the next one return to the state their rows describe.
    enter_room(under, true);
    snap_camera();
}

void LevelRunner::complete() {
    if (completed) return;
    completed = true;
    FightRecord fight = fight_;
    // No fight was recorded at its start, so the boss is asked directly if it still exists.
    // Without one the id stays empty and the level counts as an intro.
    if (!fight.known) {
        LevelRoom* room = current_room();
        if (RoomBoss* boss = room && room->boss ? room->boss_contract : nullptr)
            fight = FightRecord{boss->boss_id(), boss->reward_pigment(), true};
    }
    LevelHero* hero = hero_.get();
    const int deaths = hero ? hero->deaths : 0;
    if (!fight.boss_id.empty()) {
        last_reward = fight.reward_pigment;
        if (services->has_progress()) {
            services->mark_defeated(fight.boss_id);
            services->grant_pigment(last_reward);
        }
        // The hero gets the pigment even when there is no progress to record it in.
        if (hero) hero->grant_pigment(last_reward);
        reward_granted.emit(last_reward);
    } else if (services->has_progress()) {
        services->mark_intro_cleared(elapsed, deaths);
    }
    // Emitted last, so listeners find the progress and the reward already in place.
    level_completed.emit(elapsed, deaths);
}

}  // namespace kelvo
