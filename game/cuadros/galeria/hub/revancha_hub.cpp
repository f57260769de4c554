/*
 * Lays out portrait doors from the cells that setup() receives, then works out on every fixed step
 * which door the hero stands at. step() stores that result in nearby, and input, drawing and
 * labels read it back through nearby_door(), so they agree on the door in focus. A fresh press
 * becomes a signal carrying the request; no fight is started here. Won rematches are asked of
 * services whenever needed and not cached, so a redraw shows the current progress. Door captions
 * have two outlets, the hub's own draw() or the shared WorldLabels, and process() picks one.
 */
#include "game/cuadros/galeria/hub/revancha_hub.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "game/core/game_data.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

namespace {

constexpr Color CLEARED = Color::from_rgba8(0x9b, 0xe0, 0x8a);
constexpr Color FOCUSED = Color::from_rgba8(0xff, 0xf2, 0xa8);
constexpr Color FRAME = Color::from_rgba8(0xd8, 0xb2, 0x5c);
constexpr Color SHADOW = Color::from_rgba8(0x14, 0x0d, 0x22);
constexpr Color INSIDE = Color::from_rgba8(0x20, 0x15, 0x36);
constexpr Color LAMP = Color::from_rgba8(0xff, 0xe2, 0x8a);
constexpr Color TAG = Color::from_rgba8(0xff, 0xf6, 0xc8);
constexpr Color HINT = Color::from_rgba8(0xd8, 0xc8, 0xff);
// From here to LABEL_LOCKED the palette belongs to the final door and goes by its state: OPEN or
// LOCKED tints the frame, LABEL_OPEN or LABEL_LOCKED the caption. OPEN also fills a lit lamp.
constexpr Color OPEN = Color::from_rgba8(0xff, 0xe8, 0x8a);
constexpr Color LOCKED = Color::from_rgba8(0x7b, 0x6a, 0x9a);
constexpr Color BIG_SHADOW = Color::from_rgba8(0x0e, 0x07, 0x18);
constexpr Color BIG_INSIDE = Color::from_rgba8(0x1a, 0x0d, 0x2e);
constexpr Color BARS = Color::from_rgba8(0x28, 0x14, 0x40);
constexpr Color PADLOCK = Color::from_rgba8(0xe8, 0xe0, 0xc8);
constexpr Color LAMP_OFF = Color::from_rgba8(0x2a, 0x20, 0x3c);
constexpr Color LABEL_OPEN = Color::from_rgba8(0xff, 0xf2, 0xb2);
constexpr Color LABEL_LOCKED = Color::from_rgba8(0xcf, 0xc4, 0xe8);
// The portrait of the door the hero stands before, dimmed toward the hall's violet: its lit frame
// says which door it is, and the hero, pale in the gallery, reads over a pale portrait.
constexpr Color FOCUSED_PORTRAIT{0.5f, 0.46f, 0.62f, 1.0f};

// Turns a foot point (bottom centre) into a top-left rectangle. A foot at (100, 200) with a 44 by
// 58 door gives position (78, 142), and the bottom edge lands back on y = 200.
Rect2 door_rect(Vec2 foot, float w, float h) { return Rect2{foot + Vec2{-w / 2.0f, -h}, Vec2{w, h}}; }

// Widens the rectangle by the given margin on all four sides with its centre unmoved, so a 44 by
// 58 door grown by 3 is 50 by 64.
Rect2 grown(const Rect2& r, float by) { return Rect2{r.position - Vec2{by, by}, r.size + Vec2{2.0f * by, 2.0f * by}}; }

// Returns null both for a file that does not exist and for one that loads as the shared fallback
// texture. The drawing code takes null as "no picture" and leaves the door's dark inside bare, so
// the fallback image never hangs in a frame.
std::shared_ptr<Texture> portrait_at(const Node* from, const std::string& path) {
    const std::string full = GameData::packaged_path(from, path);
    if (!files::exists(full)) return nullptr;
    std::shared_ptr<Texture> tex = Texture::load(full, TextureOptions{TextureFilter::Linear, true, false});
    return tex == Texture::fallback() ? nullptr : tex;
}

// Centres the text in the span from left to left + width. Callers give a baseline, and the text
// size is taken off it to get the y handed to the canvas: baseline 128 at size 9 draws from y =
// 119.
void centred_text(Canvas& canvas, float left, float width, float baseline, const std::string& text, float size, Color color) {
    TextStyle style;
    style.size = size;
    style.color = color;
    style.align = TextAlign::Center;
    style.max_width = width;
    canvas.draw_text(Vec2{left, baseline - size}, text, style);
}

}  // namespace

RevanchaHub::RevanchaHub() : Node2D(NODE_NAME) {
    add_to_group(GROUP);
    set_z_index(2);
}

// May be called again: both kinds of door are emptied before they are rebuilt. The rematch cells
// come by value because they are sorted here, while the caller's list keeps its order.
void RevanchaHub::setup(LevelRoom* in_room, std::vector<Vec2> rematch_cells, const std::vector<Vec2>& final_cells) {
    room = in_room;
    if (room) services = room->services;
    // A registry set beforehand wins over the room's. With neither, the definition list below is
    // empty and no rematch door is built, though the final door still can be.
    if (!cuadros && room && room->game) cuadros = &room->game->cuadros();
    rematch_doors.clear();
    borron_door = Door{};
    // The cells arrive row by row, so sorting by x is what makes the doors run left to right.
    // Cells with equal x keep their reading order.
    std::stable_sort(rematch_cells.begin(), rematch_cells.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    const std::vector<CuadroRegistry::DefPtr> defs = cuadros ? cuadros->selector_defs() : std::vector<CuadroRegistry::DefPtr>{};
    // Doors pair the i-th definition with the i-th cell, and whichever list is longer loses its
    // tail: 8 definitions and 6 cells give 6 doors, the last two paintings having none.
    const size_t n = std::min(defs.size(), rematch_cells.size());
    for (size_t i = 0; i < n; ++i) {
        Door d;
        d.id = defs[i]->id;
        d.boss_name = defs[i]->boss_name;
        d.pos = rematch_cells[i];
        d.portrait = portrait_at(this, defs[i]->effective_portrait_path());
        d.rect = door_rect(d.pos, DOOR_W, DOOR_H);
        rematch_doors.push_back(std::move(d));
    }
    // Only the first final cell is used. Without one, borron_door keeps an empty id, which is how
    // the rest of the class knows there is no such door.
    if (!final_cells.empty()) {
        borron_door.id = BORRON_ID;
        borron_door.boss_name = BORRON_NAME;
        borron_door.pos = final_cells.front();
        borron_door.portrait = portrait_at(this, BORRON_PORTRAIT);
        borron_door.rect = door_rect(borron_door.pos, BORRON_W, BORRON_H);
    }
    queue_redraw();
}

// Resolves nearby into a pointer into this object's own doors. Callers compare it by address to
// find the focused door, and it must not be kept across setup(), which rebuilds the vector. The
// bounds check also covers an index left over from a longer list.
const RevanchaHub::Door* RevanchaHub::nearby_door() const {
    if (nearby == -2) return borron_door.empty() ? nullptr : &borron_door;
    if (nearby >= 0 && nearby < static_cast<int>(rematch_doors.size())) return &rematch_doors[static_cast<size_t>(nearby)];
    return nullptr;
}

bool RevanchaHub::is_door_cleared(const std::string& id) const { return services->is_rematch_cleared(id); }

// Counts over the doors built in this hall, so a won rematch without a door here adds nothing. The
// unlock test does not use this number; it asks services directly.
int RevanchaHub::cleared_count() const {
    int n = 0;
    for (const Door& d : rematch_doors) n += is_door_cleared(d.id) ? 1 : 0;
    return n;
}

bool RevanchaHub::is_borron_unlocked() const { return debug_unlock_borron || services->all_rematches_cleared(); }

// Emits only for an id that has a door here and returns false for any other. Being already won is
// no obstacle, so a cleared fight can be asked for again.
bool RevanchaHub::trigger_rematch(const std::string& id) {
    for (const Door& d : rematch_doors)
        if (d.id == id) {
            rematch_requested.emit(id);
            return true;
        }
    return false;
}

// While locked, the press is answered with a sound and false, and no signal goes out.
bool RevanchaHub::trigger_borron() {
    if (!is_borron_unlocked()) {
        services->sfx("menu_back");
        return false;
    }
    borron_requested.emit();
    return true;
}

// Shows progress while locked, such as "Difuso (3 / 8)", and the invitation to open afterwards.
// debug_unlock_borron switches the wording too, since it goes through the same unlock test.
std::string RevanchaHub::borron_label() const {
    if (is_borron_unlocked()) return std::string(BORRON_NAME) + " — Abrir";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s (%d / 8)", BORRON_NAME, cleared_count());
    return buf;
}

std::string RevanchaHub::door_tag(const Door& door) const {
    return door.boss_name + (is_door_cleared(door.id) ? " (Vencido)" : " (Revancha)");
}

// A set enter_input replaces the device entirely, even when it returns false. Without it, any of
// the three actions counts as one shared button, so pressing a second while holding the first is
// not a new press.
bool RevanchaHub::enter_held() const {
    if (enter_input) return enter_input();
    const Input* in = Input::of(*this);
    return in && (in->is_action_pressed("move_up") || in->is_action_pressed("ui_up") || in->is_action_pressed("ui_accept"));
}

void RevanchaHub::step() {
    nearby = -1;
    const LevelHero* hero = room ? room->player.get() : nullptr;
    // Read even when there is no hero, so that accept_was_down stays current and a button held
    // since before the hero appeared does not count as fresh.
    const bool held = enter_held();
    if (hero) {
        // The hero's position is brought into room coordinates, the space in which door feet are
        // kept.
        const Vec2 p = hero->global_position() - room->global_position();
        float best = NEAR_X;
        for (size_t i = 0; i < rematch_doors.size(); ++i) {
            const Door& d = rematch_doors[i];
            const float dx = std::abs(p.x - d.pos.x);
            // best starts at NEAR_X and shrinks to each match, so this one test is both the reach
            // limit and the search for the closest door; on a tie the earlier door stays. For a
            // foot at y = 200 the hero's y must lie strictly between 128 and 224.
            if (dx < best && std::abs(p.y - (d.pos.y - NEAR_RISE)) < NEAR_Y) {
                best = dx;
                nearby = static_cast<int>(i);
            }
        }
        // Tested last and without comparing distances, so where the reaches overlap the final door
        // takes precedence over a rematch door.
        if (!borron_door.empty() && std::abs(p.x - borron_door.pos.x) < BORRON_NEAR_X &&
            std::abs(p.y - (borron_door.pos.y - BORRON_NEAR_RISE)) < BORRON_NEAR_Y)
            nearby = -2;
        // Acts only on the step where the input goes down. Holding it while walking from door to
        // door triggers nothing more.
        if (held && !accept_was_down) {
            if (nearby == -2)
                trigger_borron();
            else if (const Door* d = nearby_door())
                trigger_rematch(std::string(d->id));
        }
    }
    accept_was_down = held;
    queue_redraw();
}

void RevanchaHub::physics_process(double /*dt*/) { step(); }

void RevanchaHub::draw_rematch_door(Canvas& canvas, const Door& d, bool focused) const {
    const bool cleared = is_door_cleared(d.id);
    // Being cleared outranks focus in the colour, so a won door in focus stands out by its thicker
    // outline and its tag only.
    const Color frame = cleared ? CLEARED : focused ? FOCUSED : FRAME;
    canvas.draw_rect(grown(d.rect, 3.0f), SHADOW);
    canvas.draw_rect(d.rect, INSIDE);
    if (d.portrait) {
        const float side = DOOR_W - 10.0f;
        const Rect2 pic{d.rect.position + Vec2{5.0f, 6.0f}, Vec2{side, side}};
        const Color look = cleared ? Color{0.55f, 0.72f, 0.58f, 0.85f} : focused ? FOCUSED_PORTRAIT : Color::white();
        canvas.draw_texture_rect(d.portrait, pic, look);
        canvas.draw_rect_outline(pic, frame, 1.5f);
    }
    canvas.draw_rect_outline(d.rect, frame, focused ? 2.5f : 1.8f);
    // The picture is 34 high and starts 6 below the top, so it ends at 40; the mark, 10 above the
    // bottom of a 58-high door, sits at 48, clear beneath it.
    const Vec2 mark{d.rect.center().x, d.rect.bottom() - 10.0f};
    if (cleared) {
        const Vec2 tick[3] = {mark + Vec2{-6, -1}, mark + Vec2{-2, 3}, mark + Vec2{6, -5}};
        canvas.draw_polyline(tick, CLEARED, 2.2f);
    } else {
        canvas.draw_circle(mark, 3.0f, LAMP, 12);
    }
    // The captions are left out while WorldLabels shows them, otherwise they would appear twice.
    if (focused && !labels_over_the_painting_) {
        const float cx = d.rect.center().x;
        centred_text(canvas, cx - 65.0f, 130.0f, d.rect.top() - 14.0f, door_tag(d), 9.0f, TAG);
        centred_text(canvas, cx - 50.0f, 100.0f, d.rect.top() - 3.0f, "↑ / Aceptar", 8.0f, HINT);
    }
}

void RevanchaHub::draw_borron_door(Canvas& canvas, bool focused) const {
    const Rect2& r = borron_door.rect;
    const bool open = is_borron_unlocked();
    const Color door = open ? OPEN : LOCKED;
    canvas.draw_rect(grown(r, 4.0f), BIG_SHADOW);
    canvas.draw_rect(r, BIG_INSIDE);
    if (borron_door.portrait) {
        const float side = BORRON_W - 12.0f;
        const Rect2 pic{r.position + Vec2{6.0f, 8.0f}, Vec2{side, side}};
        canvas.draw_texture_rect(borron_door.portrait, pic, open ? Color::white() : Color{0.42f, 0.38f, 0.52f, 0.85f});
        canvas.draw_rect_outline(pic, door, 1.8f);
    }
    const Vec2 c = r.center();
    // Drawn after the portrait so that bars and padlock cover it, and before the outline so that
    // the frame stays on top. The bars stand 12, 29 and 46 from the left, which leaves 12 on the
    // right of a 58-wide door.
    if (!open) {
        for (int k = 0; k < 3; ++k) {
            const float x = r.left() + 12.0f + static_cast<float>(k) * 17.0f;
            canvas.draw_line(Vec2{x, r.top() + 4.0f}, Vec2{x, r.bottom() - 4.0f}, BARS, 3.0f);
        }
        canvas.draw_rect(Rect2{c + Vec2{-8.0f, -2.0f}, Vec2{16.0f, 12.0f}}, PADLOCK);
        canvas.draw_arc(c + Vec2{0.0f, -2.0f}, 5.0f, PI, PI, 12, PADLOCK, 2.2f);
    }
    canvas.draw_rect_outline(r, door, focused ? 3.0f : 2.2f);
    const int lit = cleared_count();
    for (int i = 0; i < LAMPS; ++i) {
        // Dividing by 7 spreads eight lamps over seven gaps: the first is 5 in from the left edge,
        // the last 5 in from the right.
        const Vec2 at{r.left() + 5.0f + static_cast<float>(i) * (BORRON_W - 10.0f) / 7.0f, r.top() - 7.0f};
        // An open door lights the whole row, whatever the count, so the debug unlock shows full
        // lamps as well.
        canvas.draw_circle(at, 2.8f, i < lit || open ? OPEN : LAMP_OFF, 12);
        canvas.draw_circle_outline(at, 2.8f, TAG, 1.0f, 12);
    }
    if (!labels_over_the_painting_)
        centred_text(canvas, c.x - 64.0f, 128.0f, r.top() - 16.0f, borron_label(), 9.0f, open ? LABEL_OPEN : LABEL_LOCKED);
}

// Adds the hub's global position because door rectangles are local, while these labels are not
// drawn in the hub's own space. The offsets above the door must match those in the two door
// drawing methods, or the captions jump when the outlet changes.
std::vector<WorldLabels::Label> RevanchaHub::world_labels() const {
    // The same words at the same places as in the world, over the painted filter.
    std::vector<WorldLabels::Label> out;
    const Vec2 at = global_position();
    const Door* near = nearby_door();
    for (const Door& d : rematch_doors) {
        if (near != &d) continue;
        const float cx = at.x + d.rect.center().x;
        out.push_back({cx, at.y + d.rect.top() - 14.0f, door_tag(d), 9.0f, TAG});
        out.push_back({cx, at.y + d.rect.top() - 3.0f, "↑ / Aceptar", 8.0f, HINT});
    }
    if (!borron_door.empty()) {
        const Rect2& r = borron_door.rect;
        out.push_back({at.x + r.center().x, at.y + r.top() - 16.0f, borron_label(), 9.0f,
                       is_borron_unlocked() ? LABEL_OPEN : LABEL_LOCKED});
    }
    return out;
}

// Hands the captions to WorldLabels on every frame, so the focused door and the count stay
// current. The redraw on a change of outlet makes draw() drop or regain its own text; a hidden hub
// hands over an empty list.
void RevanchaHub::process(double /*dt*/) {
    WorldLabels* labels = WorldLabels::of(this);
    const bool over = labels && is_visible_in_tree();
    if (over != labels_over_the_painting_) {
        labels_over_the_painting_ = over;
        queue_redraw();
    }
    if (labels) labels->put(this, over ? world_labels() : std::vector<WorldLabels::Label>{});
}

void RevanchaHub::exit_tree() {
    // Gives WorldLabels an empty list for this hub before leaving, so its captions do not stay on
    // after its doors are gone.
    if (WorldLabels* labels = WorldLabels::of(this)) labels->put(this, {});
    Node2D::exit_tree();
}

void RevanchaHub::draw(Canvas& canvas) {
    const Door* near = nearby_door();
    for (const Door& d : rematch_doors) draw_rematch_door(canvas, d, near == &d);
    if (!borron_door.empty()) draw_borron_door(canvas, near == &borron_door);
}

}  // namespace kelvo
