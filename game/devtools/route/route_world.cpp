/*
 * Builds one room or arena with a scripted hero in a private scene tree and moves it on step by
 * step, with a way to return to an earlier moment. A build clears the last world, puts room and
 * hero under one level node, then settle hooks up the hero's signals, lists what rewinds and runs
 * the first steps. After that step feeds held bits to the input and advances the tree, while save
 * and restore walk the same list of rewindables. The tree owns the nodes, so the pointers kept
 * here are good only until the next build.
 */
#include "game/devtools/route/route_world.h"

#include <algorithm>
#include <cmath>

#include "engine/app/class_registry.h"
#include "game/core/game_data.h"
#include "game/core/input_script.h"
#include "game/core/scripted_input.h"
#include "game/levels/level_room.h"
#include "game/player/player.h"
#include "game/props/boceto.h"
#include "game/props/construction_line.h"
#include "game/props/easel.h"
#include "game/props/erasing_tile.h"
#include "game/props/fire_jet.h"
#include "game/props/water_zone.h"

namespace kelvo {

namespace {

constexpr const char* LEFT_ACTION = "move_left";
constexpr const char* RIGHT_ACTION = "move_right";
constexpr const char* JUMP_ACTION = "jump";
constexpr const char* DASH_ACTION = "dash";
constexpr const char* SHOOT_ACTION = "shoot";
constexpr const char* MELEE_ACTION = "melee";
constexpr const char* NEXT_ACTION = "weapon_next";
constexpr const char* PREV_ACTION = "weapon_prev";
// The capa piece that grants the air dash.
constexpr const char* AIR_DASH_PIECE = "veladura_piernas";

// The phases of timed props are told apart in steps of this many fixed steps; the tide moves slowly,
// so a coarser step is enough for it.
constexpr int CYCLE_STEP = 8;
constexpr int TIDE_STEP = 24;
// A prop that tells its own cycle acts this far about its place, as far as a search is concerned.
constexpr float OWN_CYCLE_REACH = 48.0f;

// Rounds to the nearest step instead of cutting off, so a float product just under a whole number
// does not lose a step.
int frames_of(float seconds) { return static_cast<int>(std::lround(seconds * SceneTree::PHYSICS_TICKS_PER_SECOND)); }

// The weak reference answers null for a node that is already gone, so a stale entry is passed
// over.
void free_node(const WeakRef<Node>& ref) {
    if (Node* n = ref.get()) n->free_now();
}

}  // namespace

std::vector<std::string> RouteInput::actions(uint8_t held) {
    // Sorted, as scripts keep them.
    std::vector<std::string> out;
    if (held & DASH) out.emplace_back(DASH_ACTION);
    if (held & JUMP) out.emplace_back(JUMP_ACTION);
    if (held & LEFT) out.emplace_back(LEFT_ACTION);
    if (held & RIGHT) out.emplace_back(RIGHT_ACTION);
    if (held & SHOOT) out.emplace_back(SHOOT_ACTION);
    if (held & MELEE) out.emplace_back(MELEE_ACTION);
    if (held & WEAPON_NEXT) out.emplace_back(NEXT_ACTION);
    if (held & WEAPON_PREV) out.emplace_back(PREV_ACTION);
    // The appends above are not in name order ("melee" comes after "move_left"), so the sort is
    // what keeps the promise. JUMP and RIGHT held, 6, give "jump", "move_right".
    std::sort(out.begin(), out.end());
    return out;
}

uint8_t RouteInput::from_actions(const std::vector<std::string>& actions) {
    uint8_t bits = 0;
    for (const std::string& a : actions) {
        if (a == LEFT_ACTION) bits |= LEFT;
        if (a == RIGHT_ACTION) bits |= RIGHT;
        if (a == JUMP_ACTION) bits |= JUMP;
        if (a == DASH_ACTION) bits |= DASH;
        if (a == SHOOT_ACTION) bits |= SHOOT;
        if (a == MELEE_ACTION) bits |= MELEE;
        if (a == NEXT_ACTION) bits |= WEAPON_NEXT;
        if (a == PREV_ACTION) bits |= WEAPON_PREV;
    }
    return bits;
}

RouteWorld::RouteWorld(const ClassRegistry& classes, const std::string& packaged_root) : classes_(classes), root_(packaged_root) {
    // The tree owns the service; game_ is a borrowed pointer that lasts as long as this world,
    // through every rebuild.
    game_ = tree_.add_service(std::make_unique<GameData>(classes_, root_));
}

RouteWorld::~RouteWorld() = default;

// Frees the level with the room, the hero and the input the hero owns, so every pointer into them
// has to be dropped in the same call. The flags room_waits_ and whole_frames_ are not touched
// here; build and build_arena set both before their first step.
void RouteWorld::clear() {
    if (level_) level_->free_now();
    level_ = nullptr;
    room_ = nullptr;
    hero_ = nullptr;
    input_ = nullptr;
    rewindables_.clear();
    erasing_.clear();
    timed_.clear();
    room_rewindables_.clear();
    targets_.clear();
    frame_ = damage_ = 0;
    lost_ = false;
    held_ = 0;
}

// Walks the tree depth first, parent before children. The order in which props are found becomes
// their order on the tape, so it must not change between a save and its restore. One node may land
// in several lists, since the casts below do not exclude each other.
void RouteWorld::collect_rewindables(Node& from) {
    for (const auto& child : from.children()) {
        if (auto* r = dynamic_cast<Rewindable*>(child.get())) {
            rewindables_.push_back(r);
            room_rewindables_.push_back(r);
            const auto* at = dynamic_cast<const Node2D*>(child.get());
            // A prop without a cycle of its own, or without a place, is still rewound but gets no
            // timed entry. The area is a square of 96 by 96 centred on the prop, fixed where it
            // stands at this moment.
            if (r->cycle_seconds() > 0.0f && at)
                timed_.push_back(Timed{frames_of(r->cycle_seconds()), CYCLE_STEP,
                                       Rect2{at->global_position() - Vec2{OWN_CYCLE_REACH, OWN_CYCLE_REACH},
                                             Vec2{2.0f * OWN_CYCLE_REACH, 2.0f * OWN_CYCLE_REACH}}});
        }
        if (auto* tile = dynamic_cast<ErasingTile*>(child.get())) erasing_.push_back(tile);
        if (auto* jet = dynamic_cast<FireJet*>(child.get()))
            timed_.push_back(Timed{frames_of(FireJet::cycle_time()), CYCLE_STEP, jet->column_rect()});
        if (auto* line = dynamic_cast<ConstructionLine*>(child.get())) {
            // The line's position is its centre, so half the width and half the thickness are
            // taken off to get the rectangle's corner.
            const Vec2 at = line->global_position();
            timed_.push_back(Timed{frames_of(ConstructionLine::cycle_time()), CYCLE_STEP,
                                   Rect2{at - Vec2{line->width() / 2.0f, ConstructionLine::THICK / 2.0f},
                                         Vec2{line->width(), ConstructionLine::THICK}}});
        }
        if (auto* water = dynamic_cast<WaterZone*>(child.get()))
            timed_.push_back(Timed{frames_of(WaterZone::CYCLE), TIDE_STEP, water->zone});
        collect_rewindables(*child);
    }
}

bool RouteWorld::build(const RouteRoom& source, Techniques techniques, int settle_frames) {
    return build(source, techniques, settle_frames, Cast{});
}

std::unique_ptr<Player> RouteWorld::make_hero(Techniques techniques, const std::vector<std::string>& pigments) {
    auto hero = std::make_unique<Player>();
    auto input = std::make_unique<ScriptedInput>();
    // The hero takes ownership on the next line; the raw pointer is kept so hold can drive the
    // input directly.
    input_ = input.get();
    hero->input = std::move(input);
    if (techniques.has(Techniques::AIR_DASH)) hero->grant_capa_piece(AIR_DASH_PIECE);
    for (const std::string& id : pigments) hero->grant_pigment(id);
    // Stand-ins under the names the hero looks for keep it from making its drawing and sound nodes.
    auto visual = std::make_unique<Node2D>("Visual");
    // Moving the unique_ptr into the hero below does not move the node itself, so the weak
    // reference stays good.
    hero->visual = WeakRef<Node2D>(visual.get());
    hero->add_child(std::move(visual));
    hero->add_child(std::make_unique<Node>("PlayerAudio"));
    return hero;
}

// Needs room_ and hero_ already in the level. The signals are connected before the first step, so
// a hit or a loss during the settling counts as well. These steps also count in frame_: after the
// default 30, frame() is 30 and play goes on from the script's frame 30.
void RouteWorld::settle(int settle_frames) {
    hero_->hurt_taken.connect([this](int amount) { damage_ += amount; });
    hero_->respawned.connect([this] { lost_ = true; });
    // The hero comes first on the tape and is left out of room_rewindables_, which holds props
    // alone.
    rewindables_.push_back(hero_);
    collect_rewindables(*room_);
    for (int i = 0; i < settle_frames; ++i) step(0);
}

// The steps here depend on each other: the targets are read while the encounter still exists, foes
// are removed before the room enters the tree, and the flags are set before settle takes its first
// step.
bool RouteWorld::build(const RouteRoom& source, Techniques techniques, int settle_frames, const Cast& cast) {
    clear();
    whole_frames_ = cast.keep_foes;
    level_ = tree_.root()->add<Node2D>("Nivel");
    std::unique_ptr<Player> hero = make_hero(techniques, cast.pigments);

    auto room = std::make_unique<LevelRoom>("Sala");
    room->index = source.index;
    room->set_position(Vec2{source.origin_x, 0.0f});
    room->cuadro_def = source.def;
    room->game = game_;
    room->setup(source.rows, source.source, hero.get());
    // Read before the encounter is taken out of play.
    targets_ = route_targets(*room, source.last);
    // The nodes are freed and the room's lists and contract pointers emptied together, so nothing
    // in the room points at a foe that is gone.
    if (!cast.keep_foes) {
        for (const WeakRef<Node>& e : room->enemies) free_node(e);
        room->enemies.clear();
        free_node(room->encounter);
        room->encounter_contract = nullptr;
        free_node(room->boss);
        room->boss_contract = nullptr;
        for (const WeakRef<Node>& d : room->life_drops) free_node(d);
        room->life_drops.clear();
    }
    // With the weak reference reset, the sketch and the easel hold no hero to react to; the hero
    // itself is not touched.
    if (auto* sketch = dynamic_cast<Boceto*>(room->boceto.get())) sketch->player.reset();
    if (auto* easel = dynamic_cast<Easel*>(room->easel.get())) easel->player.reset();
    // Asked before the move below, which leaves the local pointer empty. A room without the marker
    // is still built and settled; only the answer is false.
    const bool has_entry = room->markers.count(U'S') > 0;

    // The room before the hero, as in a level: its props step first in every fixed step.
    room_ = level_->add_child(std::move(room));
    hero_ = level_->add_child(std::move(hero));
    hero_->place_at(room_->entry_pos);
    hero_->set_velocity(Vec2{});
    hero_->checkpoint = room_->entry_pos;
    hero_->room_bottom = room_->world_rect().bottom();
    // Must be set before settle: the first settling step is then the one the room sits out. With
    // settle_frames at 0 it is the caller's first step instead.
    room_waits_ = source.entered_by_pan;
    settle(settle_frames);
    return has_entry;
}

// The hero goes in first because the opener needs it in the level and each step should move it
// before the arena. Foes stay, so steps are whole frames.
bool RouteWorld::build_arena(const ArenaOpener& open, int settle_frames, const std::vector<std::string>& pigments) {
    clear();
    whole_frames_ = true;
    level_ = tree_.root()->add<Node2D>("Nivel");
    hero_ = level_->add_child(make_hero(Techniques(Techniques::BASE_HERO), pigments));
    room_ = open ? open(*level_, *hero_) : nullptr;
    // An empty opener and one that returns null end the same way. The hero is already in the level
    // by then, so clear frees it too and leaves no half-built world.
    if (!room_) {
        clear();
        return false;
    }
    targets_ = route_targets(*room_, true);
    room_waits_ = false;
    settle(settle_frames);
    return true;
}

// Does not call settle, so no step is run, the damage and loss signals are not connected and the
// lists of rewindables and timed props stay empty. Foes are kept and the hero is frozen at the
// entry. The returned reference lasts until the next build.
LevelRoom& RouteWorld::build_still(const RouteRoom& source) {
    clear();
    level_ = tree_.root()->add<Node2D>("Nivel");
    auto hero = std::make_unique<Player>();
    auto input = std::make_unique<ScriptedInput>();
    input_ = input.get();
    hero->input = std::move(input);
    auto visual = std::make_unique<Node2D>("Visual");
    hero->visual = WeakRef<Node2D>(visual.get());
    hero->add_child(std::move(visual));
    hero->add_child(std::make_unique<Node>("PlayerAudio"));
    auto room = std::make_unique<LevelRoom>("Sala");
    room->index = source.index;
    room->set_position(Vec2{source.origin_x, 0.0f});
    room->cuadro_def = source.def;
    room->game = game_;
    room->setup(source.rows, source.source, hero.get());
    targets_ = route_targets(*room, source.last);
    room_ = level_->add_child(std::move(room));
    hero_ = level_->add_child(std::move(hero));
    hero_->place_at(room_->entry_pos);
    hero_->frozen = true;
    return *room_;
}

void RouteWorld::hold(uint8_t held) {
    // Held directly by bit: the searches step millions of times.
    static const std::pair<uint8_t, std::string> ACTIONS[] = {
        {RouteInput::LEFT, LEFT_ACTION},        {RouteInput::RIGHT, RIGHT_ACTION},     {RouteInput::JUMP, JUMP_ACTION},
        {RouteInput::DASH, DASH_ACTION},        {RouteInput::SHOOT, SHOOT_ACTION},     {RouteInput::MELEE, MELEE_ACTION},
        {RouteInput::WEAPON_NEXT, NEXT_ACTION}, {RouteInput::WEAPON_PREV, PREV_ACTION}};
    // Everything is released first, so the bits are the whole state of the input and not a change
    // to it. begin_frame comes last, once the new holds are in place.
    input_->release_all();
    for (const auto& [bit, action] : ACTIONS)
        if (held & bit) input_->hold(action);
    input_->begin_frame();
}

// The order is input, then tree, then counters: damage_ and lost_ are already up to date when
// frame_ goes up. held_ is recorded because a snapshot needs it to rebuild the input.
void RouteWorld::step(uint8_t held) {
    hold(held);
    // At the end of a pan the runner wakes the room in the step the hero moves again, after the
    // step's list was made: the room's props sit out that one step.
    if (room_waits_) room_->set_process_mode(ProcessMode::Disabled);
    if (whole_frames_)
        tree_.advance(SceneTree::FIXED_DT);
    else
        tree_.step_physics();
    // The room is put back right after the one step, so the flag delays it once per build.
    if (room_waits_) {
        room_->set_process_mode(ProcessMode::Inherit);
        room_waits_ = false;
    }
    held_ = held;
    ++frame_;
}

// Each rewindable writes its own part one after another, so the tape is read back by order alone.
// A snapshot therefore fits only the build it was taken from. The old tape is cleared first, so a
// snapshot can be used again.
void RouteWorld::save(RouteSnapshot& out) const {
    out.tape.clear();
    for (const Rewindable* r : rewindables_) r->save_state(out.tape);
    out.frame = frame_;
    out.damage = damage_;
    out.lost = lost_;
    out.held = held_;
}

void RouteWorld::restore(const RouteSnapshot& in) {
    RewindTape::Reader reader(in.tape);
    // Same list and same order as in save; each object must read exactly as much as it wrote, or
    // all those after it read the wrong data.
    for (Rewindable* r : rewindables_) r->load_state(reader);
    frame_ = in.frame;
    damage_ = in.damage;
    lost_ = in.lost;
    held_ = in.held;
    // The input's last frame, so the next step sees presses and releases as it did after the save.
    hold(held_);
}

uint8_t RouteWorld::script_bits(const InputScript& script, int frame) const {
    return RouteInput::from_actions(script.held_at(frame));
}

}  // namespace kelvo
