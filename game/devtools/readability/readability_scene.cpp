#include "game/devtools/readability/readability_scene.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/app/app.h"
#include "engine/app/command_line.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "engine/scene/canvas_item.h"
#include "engine/scene/scene_tree.h"
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_door.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/core/level_switches.h"
#include "game/core/scripted_input.h"
#include "game/core/units.h"
#include "game/devtools/readability/play_band.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/life_drop.h"
#include "game/fx/decor/decor_layer.h"
#include "game/levels/exit_marker.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/levels/room_encounter.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"
#include "game/levels/tile_layer.h"
#include "game/player/player.h"
#include "game/props/boceto.h"
#include "game/props/checkpoint.h"
#include "game/props/construction_line.h"
#include "game/props/easel.h"
#include "game/props/erasing_tile.h"
#include "game/props/fire_jet.h"
#include "game/props/hazard.h"
#include "game/props/water_zone.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/extra_arenas.h"
#include "game/ui/banner.h"
#include "game/ui/boss_bar.h"
#include "game/ui/hud.h"
#include "game/weapons/paint_drop.h"

namespace kelvo {

namespace {

constexpr double STEP = 1.0 / 60.0;
// Frames the level runs before anything is read: the backdrop's pictures are baked in the first.
constexpr int SETTLE_FRAMES = 4;
// A hero put down touching a way out would take the level on to the next room under the check's feet
// (a checkpoint stands right at the altarpiece's seventh way out): he is moved inward, a cell at a
// time and at most this many, until he is this far clear of it.
constexpr int EXIT_CLEARANCE_CELLS = 6;
constexpr float EXIT_CLEARANCE_PX = 4.0f;
// How many columns aside of an enemy the check looks for a floor to put the hero on: the garden's
// firefly hangs over a pond eleven columns from its shore, still well inside the view.
constexpr int FOOTING_ASIDE = 12;
// Fixed steps a hero put down somewhere gets to land there, and, dropped from a thing's height where
// the room's text has no floor below it, the most he falls before he is taken as standing nowhere.
constexpr int LANDING_STEPS = 40;
constexpr int DROP_STEPS = 90;
// Long enough that nothing hurts the hero while the check drives the room.
constexpr float NO_HARM = 999.0f;
// Where the hero stands to set off an enemy or a hazard, from its place, tried in turn, and how long
// each is given: the longest warning cycle of the game (a fire jet's, a boss's presentation) fits.
// The first NEAR_SPOTS are beside it; the far ones after them, and the room's entry the check tries
// between, are for what warns once the hero has walked away from it (a platform of dots that
// scatters when he has left it). A spot beyond FAR_SPOT px to a side is never by the room's sides.
constexpr Vec2 TRIGGER_SPOTS[] = {{-40, 0}, {40, 0}, {0, -40}, {0, -24}, {0, 64}, {-96, 0}, {96, 0}, {-240, 0}, {240, 0}, {0, 0}};
constexpr std::ptrdiff_t NEAR_SPOTS = 7;
constexpr float FAR_SPOT = 200.0f;
constexpr int TRIGGER_STEPS = 300;
// The longest off beat of a blinking warning, in fixed steps (the quickest blinks six times a second).
constexpr int BLINK_BEAT_STEPS = 8;
// How far into a boss pattern's warning stage it is read.
constexpr float WARNING_SHARE = 0.6f;
// Steps a boss gets to present itself, or to change phase, before the check gives up on it.
constexpr int BOSS_STEPS = 900;
// Half a blink of the invulnerable hero at the tuning's 3 blinks a second, in fixed steps: reading
// the hero twice that far apart sees both of its looks.
constexpr int HALF_BLINK_STEPS = 10;
// How far from the room's sides he is ever put down beside a thing or sent to set one off: three
// tiles, past any way out.
constexpr float NEAR_FLOOR_SIDE = 48.0f;
// Things read together in one view stay this far inside it.
constexpr float VIEW_MARGIN = 48.0f;
// How far above and below its surface a body of water is read.
constexpr float WATER_BAND = 6.0f;
// How far around an exit's opening the terrain is read.
constexpr float EXIT_REACH = 40.0f;
// The capa piece whose dash makes the hero see-through for an instant, the action that dashes, and
// how many steps the dash gets to begin.
constexpr const char* DODGE_PIECE = "veladura_cuerpo";
constexpr const char* DASH_ACTION = "dash";
constexpr int DODGE_STEPS = 6;
// Longer than any dash lasts (the tuning's is 0.18 s).
constexpr int DASH_END_STEPS = 60;
// The boss bar's strip: its name label's top on the logical screen; how far into the bar the hero
// stands to see whether it gives way, and the frames it gets to fade.
constexpr float BOSS_BAR_TOP = 310.0f;
constexpr float BAR_LABEL_REACH = 30.0f;
constexpr int FADE_FRAMES = 30;

void set_shown(Node* n, bool shown) {
    if (auto* item = dynamic_cast<CanvasItem*>(n)) item->set_visible(shown);
}

// Hides or shows a node's own drawing, leaving its children as they are.
// A capture's file name from what it shows: no spaces or folders in it.
std::string file_name(std::string name) {
    for (char& c : name)
        if (c == ' ' || c == '/') c = '_';
    return name;
}

// The part of a picture around where a thing was seen, a fifth of the view each way.
Image around(const Image& picture, const legibility::ThingContrast& seen) {
    const int w = std::max(1, picture.width() / 5), h = std::max(1, picture.height() / 5);
    const int x0 = std::clamp(static_cast<int>(seen.cx) - w / 2, 0, std::max(0, picture.width() - w));
    const int y0 = std::clamp(static_cast<int>(seen.cy) - h / 2, 0, std::max(0, picture.height() - h));
    Image out(std::min(w, picture.width()), std::min(h, picture.height()));
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set_pixel(x, y, picture.get_pixel(x0 + x, y0 + y));
    return out;
}

void set_self_shown(Node* n, bool shown) {
    if (auto* item = dynamic_cast<CanvasItem*>(n)) {
        Color c = item->self_modulate();
        c.a = shown ? 1.0f : 0.0f;
        item->set_self_modulate(c);
    }
}

}  // namespace

ReadabilityScene::ReadabilityScene(App& app, Renderer& renderer) : app_(app), renderer_(renderer) {
    // A thing is measured by drawing the view with it and again without it: a still item switching
    // to its picture between the two drawings (the same pixels, to within rounding) would read as
    // a thing of its own.
    renderer_.set_still_pictures(false);
}
ReadabilityScene::~ReadabilityScene() = default;

bool ReadabilityScene::open(const std::string& cuadro, int index) { return open_level(cuadro, index, -1); }

bool ReadabilityScene::open_arena(const std::string& cuadro, int arena) { return open_level(cuadro, 0, arena); }

bool ReadabilityScene::open_level(const std::string& cuadro, int index, int arena) {
    static const LevelSwitches no_switches;
    SceneTree& tree = app_.tree();
    cuadro_ = cuadro;
    const GameData* game = GameData::of(tree.root());
    const CuadroRegistry::DefPtr def = game ? game->cuadros().get_def(cuadro) : nullptr;
    if (!def) return false;
    // An arena opens in the painting's own level scene, which knows it.
    const std::function<extra_arenas::Hook>* opener = nullptr;
    std::unique_ptr<CuadroLevel> made;
    if (arena >= 0) {
        if (def->scene_path.empty()) return false;
        opener = game->classes().hook<extra_arenas::Hook>(def->scene_path, extra_arenas::HOOK);
        if (!opener || !game->classes().has_factory(def->scene_path)) return false;
        std::unique_ptr<Node> scene = game->classes().create(def->scene_path);
        if (!dynamic_cast<CuadroLevel*>(scene.get())) return false;
        made.reset(static_cast<CuadroLevel*>(scene.release()));
    } else {
        made = std::make_unique<CuadroLevel>();
    }
    auto input = std::make_unique<ScriptedInput>();
    input_ = input.get();
    made->cuadro_id = cuadro;
    made->start_room = index;
    made->boss_intros = false;
    made->auto_reload = false;
    made->switches = &no_switches;
    made->scripted_input = std::move(input);
    level_ = made.get();
    // What moves with the clock (the painted filter's strokes, a boss's sway) stands where it would if
    // the room were the only one read: a one-room run and a whole painting's run read it the same.
    tree.restart_clock();
    tree.change_scene(std::move(made));
    tree.flush_scene_change();
    if (!level_->runner || !level_->player || !level_->camera) {
        log_error("Legibilidad: el cuadro «%s» no se pudo construir.", cuadro.c_str());
        return false;
    }
    hero_ = level_->player;
    room_ = arena >= 0 ? (*opener)(*level_, arena) : level_->runner->current_room();
    if (!room_) return false;
    room_ref_ = WeakRef<LevelRoom>(room_);
    arena_ = arena >= 0;
    stem_ = files::stem(room_->source);
    if (arena >= 0)
        if (const size_t cut = room_->name().find('_'); cut != std::string::npos) stem_ += room_->name().substr(cut);
    for (int i = 0; i < SETTLE_FRAMES; ++i) app_.run_frame(STEP);
    close_banner();
    entry_ = hero_->global_position();
    return true;
}

void ReadabilityScene::close_banner() {
    // A painting's first entry announces itself, and a find the hero brushes past while the check
    // drives him announces itself too (an easel's piece even pauses the game): none of it is play.
    if (level_->banner && level_->banner->is_open()) level_->banner->tick(1.0e6);
}

void ReadabilityScene::still_frame() {
    SceneTree& tree = app_.tree();
    tree.step_frame(0.0);
    tree.flush_deferred();
    draw_again();
}

void ReadabilityScene::draw_again() {
    SceneTree& tree = app_.tree();
    renderer_.render(*tree.root(), app_.viewport(), tree.unscaled_time());
}

bool ReadabilityScene::capture(Image& out) { return renderer_.capture_canvas(out); }

void ReadabilityScene::save_view(const std::string& path) {
    level_->camera->set_target(hero_);
    level_->camera->snap_to(level_->camera->desired_point());
    still_frame();
    Image img;
    if (capture(img)) img.save_png(path);
}

Image ReadabilityScene::whole_room(std::vector<int>& seams_x, std::vector<int>& seams_y) {
    const Rect2 world = room_->world_rect();
    Image view;
    look_at(world.center());
    still_frame();
    if (!capture(view) || view.empty()) return Image();
    const int room_w = static_cast<int>(world.size.x), room_h = static_cast<int>(world.size.y);
    const int view_w = view.width(), view_h = view.height();
    // The views' centres, a screen apart, the last one against the room's far side.
    const auto centres = [](float from, float size, int view) {
        std::vector<float> out;
        for (float left = 0.0f;; left += static_cast<float>(view)) {
            const float l = std::min(left, std::max(0.0f, size - static_cast<float>(view)));
            out.push_back(from + l + static_cast<float>(view) / 2.0f);
            if (l + static_cast<float>(view) >= size) break;
        }
        return out;
    };
    const std::vector<float> xs = centres(world.position.x, world.size.x, view_w);
    const std::vector<float> ys = centres(world.position.y, world.size.y, view_h);
    const bool hud_shown = level_->hud && level_->hud->is_visible();
    if (level_->hud) level_->hud->set_visible(false);
    std::vector<int> lefts, tops;
    Image out(room_w, room_h, Color::black());
    std::vector<char> done(static_cast<size_t>(room_w * room_h), 0);
    for (float cy : ys)
        for (float cx : xs) {
            look_at(Vec2{cx, cy});
            still_frame();
            if (!capture(view)) continue;
            // Where the view really fell (the camera keeps to its limits); what an earlier view drew
            // is kept, so this one's part begins where the one before it ended.
            const Vec2 origin = level_->camera->world_to_screen(world.position);
            const int ox = static_cast<int>(std::lround(origin.x)), oy = static_cast<int>(std::lround(origin.y));
            lefts.push_back(-ox);
            tops.push_back(-oy);
            for (int sy = 0; sy < view.height(); ++sy)
                for (int sx = 0; sx < view.width(); ++sx) {
                    const int rx = sx - ox, ry = sy - oy;
                    if (rx < 0 || ry < 0 || rx >= room_w || ry >= room_h) continue;
                    char& seen = done[static_cast<size_t>(ry * room_w + rx)];
                    if (seen) continue;
                    seen = 1;
                    out.set_pixel(rx, ry, view.get_pixel(sx, sy));
                }
        }
    if (level_->hud) level_->hud->set_visible(hud_shown);
    const auto seams = [](std::vector<int> starts, int view, int size, std::vector<int>& found) {
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        for (size_t i = 1; i < starts.size(); ++i) {
            const int at = std::max(starts[i], starts[i - 1] + view);
            if (at > 0 && at < size) found.push_back(at);
        }
    };
    seams(lefts, view_w, room_w, seams_x);
    seams(tops, view_h, room_h, seams_y);
    return out;
}

void ReadabilityScene::save_moment(const std::string& what) {
    if (captures_dir_.empty()) return;
    draw_again();
    Image img;
    if (capture(img)) img.save_png(files::join(captures_dir_, file_name(cuadro_ + "_" + stem_ + "_" + what) + ".png"));
}

void ReadabilityScene::save_finds() {
    if (captures_dir_.empty() || !level_->banner) return;
    const std::pair<Node*, const char*> finds[] = {{room_->boceto.get(), "cartel_boceto"},
                                                   {room_->easel.get(), "cartel_caballete"}};
    SceneTree& tree = app_.tree();
    for (const auto& [node, what] : finds) {
        auto* at = dynamic_cast<Node2D*>(node);
        if (!at) continue;
        close_banner();
        hero_->frozen = false;
        hero_->iframes = NO_HARM;
        hero_->place_at(clear_of_exits(at->global_position()));
        hero_->set_velocity(Vec2{});
        for (int i = 0; i < LANDING_STEPS && !level_->banner->is_open(); ++i) {
            input_->begin_frame();
            tree.step_physics();
            tree.flush_deferred();
        }
        if (!level_->banner->is_open()) continue;
        look_at(hero_->global_position());
        still_frame();
        save_moment(what);
        close_banner();
    }
}

Vec2 ReadabilityScene::clear_of_exits(Vec2 at) const {
    if (!room_) return at;
    const float tile = static_cast<float>(LevelRoom::TILE);
    const float inward = at.x < room_->world_rect().center().x ? tile : -tile;
    for (int i = 0; i < EXIT_CLEARANCE_CELLS; ++i) {
        const Rect2 box{at - LevelHero::SIZE * 0.5f, LevelHero::SIZE};
        bool touches = false;
        for (const Rect2& exit : room_->exit_rects) touches = touches || box.grow(EXIT_CLEARANCE_PX).intersects(exit);
        if (!touches) break;
        at.x += inward;
    }
    return at;
}

void ReadabilityScene::look_at(Vec2 level_point) {
    level_->camera->set_target(nullptr);
    level_->camera->snap_to(level_point);
}

void ReadabilityScene::steps(int count) {
    SceneTree& tree = app_.tree();
    for (int i = 0; i < count; ++i) {
        input_->begin_frame();
        tree.step_physics();
        tree.flush_deferred();
        close_banner();
        if (!keep_room()) return;
    }
}

bool ReadabilityScene::keep_room() {
    if (room_ref_.get()) return true;
    room_ = !arena_ && level_->runner ? level_->runner->current_room() : nullptr;
    room_ref_ = WeakRef<LevelRoom>(room_);
    return room_ != nullptr;
}

legibility::ThingContrast ReadabilityScene::measure(const std::function<void(bool)>& show, std::optional<Rect2> level_box) {
    show(true);
    still_frame();
    Image shown, hidden;
    capture(shown);
    show(false);
    draw_again();
    capture(hidden);
    show(true);
    return legibility::measure_thing(shown, hidden, screen_box(level_box));
}

std::optional<legibility::PixelBox> ReadabilityScene::screen_box(std::optional<Rect2> level_box) const {
    if (!level_box) return std::nullopt;
    const Vec2 a = level_->camera->world_to_screen(level_box->position);
    const Vec2 b = level_->camera->world_to_screen(level_box->end());
    return legibility::PixelBox{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                                static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
}

Reading ReadabilityScene::reading(const std::string& kind, const std::string& name, Vec2 level_point) const {
    Reading r;
    r.cuadro = cuadro_;
    r.room = stem_;
    r.kind = kind;
    r.name = name;
    const Cell c = room_->cell_of_px(level_point);
    r.col = c.col;
    r.row = c.row;
    return r;
}

std::vector<ReadabilityScene::Thing> ReadabilityScene::collect() const {
    std::vector<Thing> things;
    for (const auto& child : room_->children()) {
        Node* n = child.get();
        auto* item = dynamic_cast<CanvasItem*>(n);
        if (!item || !item->is_visible()) continue;
        // The terrain and its decoration are what things are read against.
        if (dynamic_cast<TileLayer*>(n) || dynamic_cast<DecorLayer*>(n)) continue;
        Thing t;
        t.node = WeakRef<Node>(n);
        t.name = n->name();
        auto* n2 = dynamic_cast<Node2D*>(n);
        t.focus = n2 ? n2->global_position() : room_->position();
        // What warns before it hurts joins the warning group as it is set up. Every enemy answers the
        // warning contract, but a kind that only walks into the hero (the blots, the puddle) never
        // joins, and what cannot warn where it stands (a platform of dots in a shadow) leaves it: it
        // has no warning to draw, and driving it for one would only say it never came.
        auto* warner = dynamic_cast<Telegraphed*>(n);
        t.warns = warner && n->is_in_group(Telegraphed::GROUP);
        if (warner) t.box = warner->seen_box();
        if (dynamic_cast<BossBase*>(n)) {
            // The boss is read on its own, before and during its fight.
            continue;
        } else if (auto* e = dynamic_cast<EnemyBase*>(n)) {
            t.kind = "enemigo";
            t.enemy = true;
            t.focus = e->rect().center();
        } else if (auto* w = dynamic_cast<WaterZone*>(n)) {
            // Water reads by its surface: its sides and floor are the terrain's edges, and its body
            // is a tint over what lies behind, meant to let that show.
            t.kind = "agua";
            const Rect2 basin = w->water_box();
            t.focus = basin.center();
            t.box = Rect2{Vec2{basin.position.x, w->water_surface() - WATER_BAND}, Vec2{basin.size.x, 2.0f * WATER_BAND}};
        } else if (dynamic_cast<Checkpoint*>(n)) {
            t.kind = "punto de control";
        } else if (dynamic_cast<Hazard*>(n)) {
            t.kind = "pinchos";
        } else if (dynamic_cast<FireJet*>(n)) {
            t.kind = "chorro de fuego";
        } else if (auto* tile = dynamic_cast<ErasingTile*>(n)) {
            t.kind = "suelo que se borra";
            t.focus = tile->rect().center();
        } else if (dynamic_cast<ConstructionLine*>(n)) {
            t.kind = "línea de construcción";
        } else if (dynamic_cast<Boceto*>(n)) {
            t.kind = "boceto";
        } else if (dynamic_cast<Easel*>(n)) {
            t.kind = "caballete";
        } else if (dynamic_cast<LifeDrop*>(n)) {
            t.kind = "gota de vida";
        } else if (dynamic_cast<PaintDrop*>(n)) {
            t.kind = "gota de pintura";
        } else if (dynamic_cast<BossDoor*>(n)) {
            // An open door is nothing to see yet; it reads once the fight shuts it.
            t.kind = "puerta";
            t.must_show = false;
        } else {
            // What the room did not place as a thing of the play (a painting's overlay of its
            // terrain, a stain) is part of what things are read against.
            // What answers the warning contract is a hazard, whether it ever warns or not.
            if (!warner && !dynamic_cast<RoomPlaced*>(n)) continue;
            t.kind = warner ? "peligro" : "objeto";
            t.must_show = warner && warner->seen_at_rest();
        }
        things.push_back(std::move(t));
    }
    return things;
}

void ReadabilityScene::read_all(std::vector<Reading>& out, bool quick) {
    const std::vector<Thing> things = collect();
    hero_->iframes = 0.0f;
    std::vector<Still> stills;
    add_things(things, stills);
    add_exits(stills);
    read_stills(stills, out);
    read_front_decoration(out);
    read_hero(things, out, quick);
    if (!quick && room_) {
        read_warnings(things, out);
        if (room_) read_boss(out);
    }
    if (room_) save_finds();
}

void ReadabilityScene::read_stills(std::vector<Still>& stills, std::vector<Reading>& out) {
    // Things that fit one view together share its picture with them: one drawing with all of them,
    // then one without each.
    std::stable_sort(stills.begin(), stills.end(), [](const Still& a, const Still& b) { return a.focus.x < b.focus.x; });
    const Vec2 room_for = units::VIEW - Vec2{2.0f * VIEW_MARGIN, 2.0f * VIEW_MARGIN};
    for (size_t i = 0; i < stills.size();) {
        Rect2 group{stills[i].focus, Vec2{}};
        size_t j = i + 1;
        for (; j < stills.size(); ++j) {
            const Rect2 grown = group.expand_to(stills[j].focus);
            if (grown.size.x > room_for.x || grown.size.y > room_for.y) break;
            group = grown;
        }
        look_at(group.center());
        still_frame();
        Image shown;
        capture(shown);
        // With a captures folder, the view of each way out as it is read.
        for (size_t k = i; k < j; ++k)
            if (stills[k].reading.kind == "salida") {
                save_moment("salida");
                break;
            }
        for (size_t k = i; k < j; ++k) {
            Still& st = stills[k];
            st.show(false);
            draw_again();
            Image hidden;
            capture(hidden);
            st.show(true);
            st.reading.contrast = legibility::measure_thing(shown, hidden, screen_box(st.box));
            if (!st.must_show && st.reading.contrast.pixels < legibility::MIN_PIXELS) continue;
            // With a captures folder, each thing that reads below the floor, with what is around it.
            if (!captures_dir_.empty() && st.reading.contrast.ratio < ReadabilityCheck::FLOOR)
                around(shown, st.reading.contrast)
                    .save_png(files::join(captures_dir_, file_name(cuadro_ + "_" + stem_ + "_bajo_" + st.reading.name) + ".png"));
            out.push_back(std::move(st.reading));
        }
        i = j;
    }
}

void ReadabilityScene::add_things(const std::vector<Thing>& things, std::vector<Still>& stills) const {
    for (const Thing& t : things) {
        Node* n = t.node.get();
        if (!n) continue;
        Still st{reading(t.kind, t.name, t.focus), t.focus, [n](bool shown) { set_shown(n, shown); }, t.box, t.must_show};
        stills.push_back(std::move(st));
    }
}

void ReadabilityScene::add_exits(std::vector<Still>& stills) const {
    Node* tiles = room_->layer;
    Node* decor = room_->find_child("Decor", false);
    // An exit is the opening in the terrain. Where the room marks it, the marker that says "way out"
    // is what the player looks for, and it must read against all around it, terrain included;
    // an opening with no marker reads only when the terrain around it stands out from the backdrop
    // seen through it.
    for (const Rect2& exit : room_->exit_rects) {
        std::vector<Node*> markers;
        for (const auto& child : room_->children())
            if (auto* m = dynamic_cast<ExitMarker*>(child.get()))
                if (Rect2{room_->position() + m->opening().position, m->opening().size}.intersects(exit)) markers.push_back(m);
        Still st{reading("salida", "salida", exit.center()), exit.center(),
                 [tiles, decor, markers](bool shown) {
                     if (!markers.empty()) {
                         for (Node* m : markers) set_shown(m, shown);
                         return;
                     }
                     set_shown(tiles, shown);
                     set_shown(decor, shown);
                 },
                 exit.grow(EXIT_REACH), true};
        stills.push_back(std::move(st));
    }
}

void ReadabilityScene::read_hero(const std::vector<Thing>& things, std::vector<Reading>& out, bool entry_only) {
    struct Spot {
        Vec2 at;
        std::string where;
        bool beside = false;
    };
    // Where he stands as the room opens: its entry, or an arena's own entry point; then by each
    // checkpoint, and beside each enemy.
    std::vector<Spot> spots{{entry_, "entrada"}};
    if (!entry_only)
        for (const Thing& t : things)
            if (t.kind == "punto de control" || t.enemy)
                spots.push_back({t.focus, t.enemy ? "junto a " + t.name : t.kind, t.enemy});
    Player* hero = hero_;
    for (const Spot& s : spots) {
        const bool stands = s.beside ? stand_beside(s.at) : put_down(s.at);
        if (!room_) break;
        if (!stands) {
            Reading r = reading("héroe", s.where, s.at);
            r.problem = "no hay suelo donde ponerse a su lado";
            out.push_back(std::move(r));
            continue;
        }
        // Frozen, the hero stays put and takes no harm while his looks are read.
        hero->frozen = true;
        hero->iframes = 0.0f;
        steps(1);
        look_at(hero->global_position());
        Reading normal = reading("héroe", s.where, hero->global_position());
        normal.contrast = measure([hero](bool shown) { set_shown(hero, shown); });
        out.push_back(std::move(normal));

        hero->iframes = 2.0f;
        steps(1);
        Reading blink = reading("héroe invulnerable", s.where, hero->global_position());
        blink.contrast = measure([hero](bool shown) { set_shown(hero, shown); });
        save_moment(s.where == "entrada" ? "heroe_invulnerable" : "heroe_invulnerable_" + s.where);
        steps(HALF_BLINK_STEPS);
        const legibility::ThingContrast other = measure([hero](bool shown) { set_shown(hero, shown); });
        if (other.ratio < blink.contrast.ratio) blink.contrast = other;
        out.push_back(std::move(blink));

        // The dodge of the capa piece "veladura_cuerpo": a dash from where he stands.
        hero->frozen = false;
        hero->grant_capa_piece(DODGE_PIECE);
        // The last spot's dash and dodge are still cooling down a moment later: unspent, this one
        // would be a plain dash with no harm kept off, into the enemy he stands by.
        hero->set_dash_cooldown_left(0.0f);
        hero->set_dodge_cooldown_left(0.0f);
        // Toward the room's middle: a dash from a checkpoint by the way out would carry him out of
        // the room, and the level would move on to the next one under the check's feet.
        hero->facing = hero->global_position().x < room_->world_rect().center().x ? 1 : -1;
        // Kept from harm until the dodge begins (he stands by an enemy, in its flame or in its body),
        // then left to the dodge alone: his drawing takes the dodge's look in a step of no time, so
        // the dash has gone no further than its first step when it is read.
        hero->iframes = NO_HARM;
        input_->hold(DASH_ACTION);
        bool dodging = false;
        for (int i = 0; i < DODGE_STEPS && !dodging; ++i) {
            steps(1);
            input_->release(DASH_ACTION);
            if (!hero->is_dodge_phasing()) continue;
            hero->iframes = 0.0f;
            if (Node2D* look = hero->visual.get()) look->physics_process(0.0);
            dodging = true;
        }
        if (dodging) {
            look_at(hero->global_position());
            Reading dodge = reading("héroe en esquiva", s.where, hero->global_position());
            dodge.contrast = measure([hero](bool shown) { set_shown(hero, shown); });
            save_moment("heroe_esquiva_" + s.where);
            out.push_back(std::move(dodge));
        } else {
            Reading dodge = reading("héroe en esquiva", s.where, hero->global_position());
            dodge.problem = "no llega a esquivar";
            out.push_back(std::move(dodge));
        }
        // Whatever the dash did, nothing may hurt him while the rest of it runs out.
        hero->iframes = NO_HARM;
        // The dash runs out before he is put down anywhere else: what is left of it would carry him
        // on from there, out of the room from a checkpoint by its way out.
        steps(DODGE_STEPS);
        for (int i = 0; i < DASH_END_STEPS && hero->state == Player::State::DASH; ++i) steps(1);
        hero->set_velocity(Vec2{});
    }
    hero->frozen = false;
    hero->iframes = NO_HARM;
    hero->place_at(entry_);
    hero->set_velocity(Vec2{});
}

float ReadabilityScene::last_row_y() const {
    return room_->global_position().y + room_->height_px() - static_cast<float>(LevelRoom::TILE);
}

bool ReadabilityScene::put_down(Vec2 at) {
    hero_->frozen = false;
    hero_->iframes = NO_HARM;
    hero_->place_at(clear_of_exits(at));
    hero_->set_velocity(Vec2{});
    steps(LANDING_STEPS);
    return room_ != nullptr;
}

bool ReadabilityScene::stand_beside(Vec2 at) {
    // Where a player would stand to fight it: on a floor in its column or the nearest one beside it,
    // and only where he truly stands once put down there (a mushroom throws him off, a pane gives
    // way under him, a scaffold bears him where the room's text has no floor). Where the text has a
    // floor below the thing, he is put straight on it; elsewhere (a pit, or a floor a mechanism
    // lays) he drops from the thing's height, never past the room's last row, where the level would
    // take him for fallen and build the room again.
    const PlayBand band(room_->rows, {}, LevelRoom::TILE);
    const float tile = static_cast<float>(LevelRoom::TILE);
    const Cell c = room_->cell_of_px(at);
    const float room_left = room_->global_position().x, room_right = room_left + room_->width_px();
    const float last_row = last_row_y();
    for (int step = 0; step <= 2 * FOOTING_ASIDE; ++step) {
        // The thing's own column, then one to the right and one to the left, and so on outward.
        const int dc = step % 2 == 1 ? (step + 1) / 2 : -(step / 2);
        const float x = room_->global_position().x + (static_cast<float>(c.col + dc) + 0.5f) * tile;
        // Never at the room's sides, where he would walk through its way out into the next room.
        if (dc != 0 && (x < room_left + NEAR_FLOOR_SIDE || x > room_right - NEAR_FLOOR_SIDE)) continue;
        Vec2 start{x, at.y};
        if (const std::optional<PlayBand::Footing> f = band.footing_near(c.col + dc, c.row, 0)) {
            const Vec2 centre{(static_cast<float>(f->col) + 0.5f) * tile, (static_cast<float>(f->row) + 0.5f) * tile};
            start = room_->stand_pos(centre, LevelHero::SIZE.y);
        }
        hero_->frozen = false;
        hero_->iframes = NO_HARM;
        const Vec2 from = clear_of_exits(start);
        hero_->place_at(from);
        hero_->set_velocity(Vec2{});
        for (int i = 0; i < DROP_STEPS; ++i) {
            steps(1);
            if (!room_) return false;
            if (hero_->global_position().y > last_row) break;
            if (i + 1 >= LANDING_STEPS && hero_->on_floor()) break;
        }
        const Vec2 p = hero_->global_position();
        if (!hero_->on_floor() || p.y > last_row || std::fabs(p.x - from.x) >= tile) continue;
        // Nor in a bed of spikes: no player stands there to face the thing.
        const PhysicsWorld* world = PhysicsWorld::of(*hero_);
        const Rect2 body{p - LevelHero::SIZE * 0.5f, LevelHero::SIZE};
        if (world && !world->intersect_box(body, QueryParams::areas_on(Player::MASK_HAZARDS, 1)).empty()) continue;
        return true;
    }
    return false;
}

void ReadabilityScene::read_front_decoration(std::vector<Reading>& out) const {
    // Where the play moves: the room's open cells in the hero's reach, and where its enemies and
    // water are.
    std::vector<Rect2> things;
    const Vec2 origin = room_->position();
    for (const auto& child : room_->children()) {
        if (auto* e = dynamic_cast<EnemyBase*>(child.get())) {
            const Rect2 r = e->rect();
            things.push_back(Rect2{r.position - origin, r.size});
        } else if (auto* w = dynamic_cast<WaterZone*>(child.get())) {
            const Rect2 r = w->water_box();
            things.push_back(Rect2{r.position - origin, r.size});
        }
    }
    const PlayBand band(room_->rows, things, LevelRoom::TILE);
    // Decoration is the room's Decor and whatever else the room draws that is not a thing of the
    // play (a painting's overlays of its terrain, the garden's shade).
    std::vector<Node*> roots;
    for (const auto& child : room_->children()) {
        Node* n = child.get();
        const bool decor = dynamic_cast<DecorLayer*>(n) != nullptr;
        // What the hero stands on (a stepping stone on a pond) is the play, wherever it is drawn.
        const bool play = dynamic_cast<RoomPlaced*>(n) || dynamic_cast<Telegraphed*>(n) || dynamic_cast<CellSolid*>(n) ||
                          dynamic_cast<EnemyBase*>(n) || dynamic_cast<BossBase*>(n) || dynamic_cast<WaterZone*>(n) ||
                          dynamic_cast<ExitMarker*>(n);
        if (n == room_->layer || dynamic_cast<TileLayer*>(n) || n == hero_ || (play && !decor)) continue;
        roots.push_back(n);
    }
    int front = 0, hiding = 0, cells = 0;
    std::string first;
    std::function<void(Node*)> visit = [&](Node* n) {
        auto* item = dynamic_cast<CanvasItem*>(n);
        if (item && !item->is_visible()) return;
        if (item && item->effective_z() >= draw_order::world::ENEMIES) {
            ++front;
            // Where it draws, from its own drawing: the box of its vertices in the room's pixels.
            DrawList list;
            {
                Canvas canvas(list);
                item->draw(canvas);
            }
            if (!list.vertices.empty()) {
                const Transform2D xf = item->global_transform();
                Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
                for (const Vertex& v : list.vertices) {
                    const Vec2 p = xf.xform(Vec2{v.x, v.y}) - origin;
                    lo = Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
                if (const int over = band.cells_in(Rect2{lo, hi - lo}); over > 0) {
                    if (hiding++ == 0) first = n->name();
                    cells += over;
                }
            }
        }
        for (const auto& c : n->children()) visit(c.get());
    };
    for (Node* n : roots) visit(n);
    Reading r = reading("decoración delante", "Decor", origin);
    r.contrast.ratio = 21.0f;
    if (hiding > 0)
        r.problem = std::to_string(hiding) + " de " + std::to_string(front) + " piezas delante del juego, la primera «" + first +
                    "», tapan " + std::to_string(cells) + " casillas a su alcance";
    out.push_back(std::move(r));
}

bool ReadabilityScene::drive_into_warning(const Thing& thing) {
    auto* warner = dynamic_cast<Telegraphed*>(thing.node.get());
    if (!warner) return false;
    if (warner->is_warning()) return true;
    const float room_left = room_->global_position().x, room_right = room_left + room_->width_px();
    // The spots beside it, then the room's entry (a floor to stand on, far from most things: for
    // what warns once he has left it), then the far spots and its own place.
    std::vector<std::optional<Vec2>> spots(std::begin(TRIGGER_SPOTS), std::end(TRIGGER_SPOTS));
    spots.insert(spots.begin() + NEAR_SPOTS, std::nullopt);
    for (const std::optional<Vec2>& spot : spots) {
        Node* n = thing.node.get();
        if (!n) return false;
        auto* n2 = dynamic_cast<Node2D*>(n);
        const Vec2 at = spot ? (n2 ? n2->global_position() : thing.focus) + *spot : entry_;
        // Never by the room's sides, where he would walk out through its way out.
        if (spot && std::fabs(spot->x) > FAR_SPOT && (at.x < room_left + NEAR_FLOOR_SIDE || at.x > room_right - NEAR_FLOOR_SIDE))
            continue;
        hero_->frozen = false;
        hero_->iframes = NO_HARM;
        hero_->place_at(clear_of_exits(at));
        hero_->set_velocity(Vec2{});
        for (int i = 0; i < TRIGGER_STEPS; ++i) {
            steps(1);
            hero_->iframes = NO_HARM;
            if (!thing.node.get() || !room_) return false;
            if (warner->is_warning()) return true;
            // Put down over a pit, he is held at the spot, as at the top of a jump, before he falls
            // into it: a fall costs life whatever keeps harm off, and the last life would have the
            // level build the room again under the check.
            if (!hero_->frozen && hero_->global_position().y > last_row_y()) {
                hero_->place_at(clear_of_exits(at));
                hero_->set_velocity(Vec2{});
                hero_->frozen = true;
            }
        }
    }
    return false;
}

void ReadabilityScene::read_warnings(const std::vector<Thing>& things, std::vector<Reading>& out) {
    for (const Thing& placed : things) {
        if (!placed.warns || !room_) continue;
        Thing t = placed;
        // Built again under it (the hero fell into a pit on the way to an earlier thing): the same
        // thing, by its name, in the room as it stands now.
        if (!t.node.get()) t.node = WeakRef<Node>(room_->find_child(t.name, false));
        bool warned = drive_into_warning(t);
        if (!t.node.get() && room_) {
            t.node = WeakRef<Node>(room_->find_child(t.name, false));
            warned = drive_into_warning(t);
        }
        Node* n = t.node.get();
        if (!n) {
            // Gone, and not found again by its name in the room as it stands: said, not left out.
            if (room_) {
                Reading r = reading("aviso", t.name, t.focus);
                r.problem = "ya no está en la sala";
                out.push_back(std::move(r));
            }
            continue;
        }
        auto* n2 = dynamic_cast<Node2D*>(n);
        const Vec2 at = n2 ? n2->global_position() : t.focus;
        Reading r = reading("aviso", t.name, at);
        if (!warned) {
            r.problem = "no llega a avisar";
            out.push_back(std::move(r));
            continue;
        }
        look_at(t.enemy ? dynamic_cast<EnemyBase*>(n)->rect().center() : at);
        // What says where it is read at rest says so while it warns too (the platform of light is its
        // bar, not the faint shaft over the painting).
        const std::optional<Rect2> box = dynamic_cast<Telegraphed*>(n)->seen_box();
        r.contrast = measure([n](bool shown) { set_self_shown(n, shown); }, box);
        save_moment("aviso_" + t.name);
        // A warning drawn by a part of its own rather than by the thing itself: read the whole thing.
        if (r.contrast.pixels < legibility::MIN_PIXELS) r.contrast = measure([n](bool shown) { set_shown(n, shown); }, box);
        // A warning that blinks draws nothing in its off beats: read it again a step later, for as
        // long as it still warns, until it is drawn.
        auto* warner = dynamic_cast<Telegraphed*>(n);
        for (int i = 0; i < BLINK_BEAT_STEPS && r.contrast.pixels < legibility::MIN_PIXELS && warner && warner->is_warning();
             ++i) {
            steps(1);
            if (!t.node.get()) break;
            look_at(t.enemy ? dynamic_cast<EnemyBase*>(n)->rect().center() : at);
            r.contrast = measure([n](bool shown) { set_self_shown(n, shown); }, box);
            if (r.contrast.pixels < legibility::MIN_PIXELS) r.contrast = measure([n](bool shown) { set_shown(n, shown); }, box);
        }
        out.push_back(std::move(r));
    }
}

void ReadabilityScene::read_boss(std::vector<Reading>& out) {
    auto* boss = dynamic_cast<BossBase*>(room_->boss.get());
    RoomEncounter* encounter = room_->encounter_contract;
    if (!boss) return;
    look_at(boss->global_position());
    Reading body = reading("jefe", boss->name(), boss->global_position());
    body.contrast = measure([boss](bool shown) { set_shown(boss, shown); });
    out.push_back(std::move(body));
    if (!encounter) return;

    // The fight: the hero crosses the trigger, the boss presents itself and fights.
    hero_->frozen = false;
    hero_->iframes = NO_HARM;
    hero_->place_at(Vec2{encounter->trigger_x + 24.0f, encounter->entry_point.y});
    hero_->set_velocity(Vec2{});
    level_->camera->set_target(hero_);
    auto fighting = [boss] { return boss->mode == BossBase::Mode::FIGHTING; };
    for (int i = 0; i < BOSS_STEPS && !fighting(); ++i) {
        steps(1);
        hero_->iframes = NO_HARM;
    }
    if (!fighting()) {
        Reading r = reading("jefe", boss->name(), boss->global_position());
        r.problem = "el combate no empieza";
        out.push_back(std::move(r));
        return;
    }
    // The bar's strip lies below the arena's floor on screen, so nothing of the fight runs behind it.
    {
        level_->camera->snap_to(level_->camera->desired_point());
        still_frame();
        const float floor_y = encounter->entry_point.y + LevelHero::SIZE.y / 2.0f;
        const float on_screen = level_->camera->world_to_screen(Vec2{boss->global_position().x, floor_y}).y;
        Reading bar = reading("barra del jefe", boss->name(), Vec2{boss->global_position().x, floor_y});
        bar.contrast.ratio = 21.0f;
        if (level_->boss_bar && level_->boss_bar->is_visible() && on_screen > BOSS_BAR_TOP + 0.5f) {
            // The floor runs behind the bar's strip: the bar must give way while the hero is there.
            const Vec2 under =
                level_->camera->screen_to_world(Vec2{BossBar::BAR_POS.x + BAR_LABEL_REACH, on_screen - LevelHero::SIZE.y / 2.0f});
            hero_->place_at(under);
            hero_->set_velocity(Vec2{});
            steps(LANDING_STEPS);
            for (int i = 0; i < FADE_FRAMES; ++i) app_.tree().step_frame(STEP);
            if (level_->boss_bar->fade() > 0.5f) {
                char buf[160];
                std::snprintf(buf, sizeof buf,
                              "el suelo del combate queda a %.0f px, bajo la barra (%.0f px), y la barra no se aparta",
                              static_cast<double>(on_screen), static_cast<double>(BOSS_BAR_TOP));
                bar.problem = buf;
            }
        }
        out.push_back(std::move(bar));
    }

    for (size_t p = 0; p < boss->phases.size(); ++p) {
        if (p > 0) {
            // Down to just above the phase's threshold, then one hit over it.
            const float f = boss->phases[p].hp_fraction;
            boss->health = std::max(1, static_cast<int>(std::ceil(f * static_cast<float>(boss->max_health))));
            HitInfo hit;
            hit.damage = 1;
            boss->take_hit(hit);
            for (int i = 0; i < BOSS_STEPS && (boss->phase_index < static_cast<int>(p) || !fighting()); ++i) {
                steps(1);
                hero_->iframes = NO_HARM;
            }
            if (!fighting()) break;
        }
        std::vector<std::string> seen;
        for (const std::string& id : boss->phases[p].patterns) {
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
            seen.push_back(id);
            for (int i = 0; i < BOSS_STEPS && (!fighting() || boss->is_stunned()); ++i) steps(1);
            boss->abort_pattern();
            std::set<const Node*> before;
            if (Node* parent = boss->parent())
                for (const auto& c : parent->children()) before.insert(c.get());
            boss->start_pattern(id);
            if (!boss->pattern) continue;
            const int warn_steps =
                std::max(1, static_cast<int>(std::lround(boss->pattern->warning_time * WARNING_SHARE * 60.0f)));
            for (int i = 0; i < warn_steps; ++i) {
                steps(1);
                hero_->iframes = NO_HARM;
            }
            std::vector<WeakRef<Node>> spawned;
            if (Node* parent = boss->parent())
                for (const auto& c : parent->children())
                    if (!before.count(c.get())) spawned.emplace_back(c.get());
            level_->camera->snap_to(level_->camera->desired_point());
            Reading r = reading("aviso", id, boss->global_position());
            r.contrast = measure([boss, &spawned](bool shown) {
                set_self_shown(boss, shown);
                for (const WeakRef<Node>& s : spawned) set_shown(s.get(), shown);
            });
            // A warning that is a pose of the boss (a crouch, a step back) is drawn by its picture,
            // not by the boss itself: read the whole boss as it warns.
            if (r.contrast.pixels < legibility::MIN_PIXELS)
                r.contrast = measure([boss, &spawned](bool shown) {
                    set_shown(boss, shown);
                    for (const WeakRef<Node>& s : spawned) set_shown(s.get(), shown);
                });
            if (r.contrast.pixels < legibility::MIN_PIXELS) r.problem = "su aviso no se ve";
            save_moment("aviso_" + id);
            out.push_back(std::move(r));
        }
    }
}

}  // namespace kelvo
