/*
 * Turns finger positions into action presses and releases, using a layout computed from the screen
 * insets. A press picks a zone and stores the finger under its number, a drag works out again what
 * that zone gives at the new point, and a release removes the finger. The per-action counts must
 * equal the sum of what the stored fingers hold, so both are changed together, and an event goes
 * out when a count reaches 1 or falls to 0. Two paths send directly: the pause pill, which is
 * never counted, and release_all, which empties both maps first.
 */
#include "game/ui/touch_pad.h"

#include <algorithm>

namespace kelvo {

namespace {

// Edges count as inside: a finger on a box's border is on the box.
bool inside(const Rect2& r, Vec2 p) { return p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom(); }

bool contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// press looks these up with button() and uses the result without a null check, so each name must
// be an id in rebuild's layout. On equal distances the earlier name wins.
constexpr const char* ROUND_ORDER[] = {"jump", "shoot", "melee", "dash"};

}  // namespace

TouchPad::TouchPad() { rebuild(); }

// Moving the layout leaves held fingers alone. They remember their zone by id, not by pointer, so
// the next drag is tested against the moved button.
void TouchPad::set_insets(Insets insets) {
    if (insets == insets_) return;
    insets_ = insets;
    rebuild();
}

// Only the part of a cutout that reaches into the picture counts. In a 1600 x 720 window the scale
// is 2 and the picture is 1280 wide, starting at x 160, so a safe area starting at x 100 gives a
// left inset of 0. In a 1280 x 720 window the picture starts at 0 and the same safe area gives 100
// / 2 = 50, clamped to 26.
TouchPad::Insets TouchPad::insets_for(Rect2 window, Rect2 safe_area) {
    if (window.size.x <= 1.0f || window.size.y <= 1.0f || !safe_area.has_area()) return {};
    const float scale = std::min(window.size.x / LOGICAL.x, window.size.y / LOGICAL.y);
    if (scale <= 0.001f) return {};
    const Vec2 picture_size = LOGICAL * scale;
    const Rect2 picture{window.position + (window.size - picture_size) * 0.5f, picture_size};
    const Rect2 cut = picture.intersection(safe_area);
    if (!cut.has_area()) return {};
    Insets in;
    in.left = std::clamp((cut.left() - picture.left()) / scale, 0.0f, MAX_SIDE_INSET);
    in.right = std::clamp((picture.right() - cut.right()) / scale, 0.0f, MAX_SIDE_INSET);
    in.top = std::clamp((cut.top() - picture.top()) / scale, 0.0f, MAX_EDGE_INSET);
    in.bottom = std::clamp((picture.bottom() - cut.bottom()) / scale, 0.0f, MAX_EDGE_INSET);
    return in;
}

void TouchPad::rebuild() {
    const float dx = 10.0f + insets_.left, dy = 350.0f - insets_.bottom;
    const float rx = 630.0f - insets_.right, ry = 350.0f - insets_.bottom, ty = 8.0f + insets_.top;
    auto box = [](const char* id, Kind kind, Rect2 r, std::vector<std::string> actions) {
        return Button{id, kind, r, r.center(), 0.0f, std::move(actions)};
    };
    // The rectangle is the circle's bounding square; hits are tested with centre and radius. The
    // id doubles as the action name.
    auto circle = [](const char* id, Vec2 c, float radius) {
        return Button{id, Kind::CIRCLE, Rect2{c - Vec2{radius, radius}, Vec2{2 * radius, 2 * radius}}, c, radius, {id}};
    };
    layout_ = {
        box("left", Kind::DPAD, {dx, dy - 52.0f, 48.0f, 48.0f}, {"move_left"}),
        box("right", Kind::DPAD, {dx + 96.0f, dy - 52.0f, 48.0f, 48.0f}, {"move_right"}),
        box("up", Kind::DPAD, {dx + 50.0f, dy - 96.0f, 44.0f, 42.0f}, {"move_up", UI_UP}),
        circle("jump", {rx - 28.0f, ry - 28.0f}, 24.0f),
        circle("shoot", {rx - 88.0f, ry - 28.0f}, 24.0f),
        circle("melee", {rx - 82.0f, ry - 86.0f}, 21.0f),
        circle("dash", {rx - 26.0f, ry - 86.0f}, 21.0f),
        box("pause", Kind::PILL, {rx - 34.0f, ty, 34.0f, 26.0f}, {"pause"}),
        box("weapon_next", Kind::PILL, {rx - 74.0f, ty, 34.0f, 26.0f}, {"weapon_next"}),
        box("weapon_prev", Kind::PILL, {rx - 112.0f, ty, 34.0f, 26.0f}, {"weapon_prev"}),
    };
    // The values follow DpadZone's field order: rect, cx, upper_cut, side_line. Without insets cx
    // is 82, upper_cut 292 and side_line 266. The band from 266 to 292 satisfies both the up and
    // the sideways tests, which is what makes diagonals possible.
    zone_ = DpadZone{Rect2{dx - 8.0f, dy - 104.0f, 160.0f, 112.0f}, dx + 72.0f, dy - 58.0f, dy - 84.0f};
}

// The pointer goes into layout_, so it is valid only until the next rebuild.
const TouchPad::Button* TouchPad::button(const std::string& id) const {
    for (const Button& b : layout_)
        if (b.id == id) return &b;
    return nullptr;
}

Vec2 TouchPad::button_center(const std::string& id) const {
    const Button* b = button(id);
    return b ? b->center : Vec2{};
}

Rect2 TouchPad::button_rect(const std::string& id) const {
    const Button* b = button(id);
    return b ? b->rect : Rect2{};
}

// Up is tested apart from the sides, so it can join one of them, while the else keeps left and
// right from ever coming together. Without insets, (100, 280) is 18 right of centre and gives up
// and right; (82, 320) gives nothing.
std::vector<std::string> TouchPad::dpad_actions(Vec2 p) const {
    std::vector<std::string> out;
    const float off = p.x - zone_.cx;
    if (inside(button_rect("up").grow(6.0f), p) || (p.y < zone_.upper_cut && std::abs(off) <= 58.0f)) {
        out.push_back("move_up");
        out.push_back(UI_UP);
    }
    if (inside(button_rect("left").grow(6.0f), p) || (off < -10.0f && p.y >= zone_.side_line))
        out.push_back("move_left");
    else if (inside(button_rect("right").grow(6.0f), p) || (off > 10.0f && p.y >= zone_.side_line))
        out.push_back("move_right");
    return out;
}

bool TouchPad::press(int finger, Vec2 p) {
    // A finger number pressed again without a release first gives back what it held. Overwriting
    // its entry would leave those counts up for good.
    if (fingers_.count(finger)) release(finger);
    const bool on_dpad = inside(button_rect("left").grow(8.0f), p) || inside(button_rect("right").grow(8.0f), p) ||
                         inside(button_rect("up").grow(8.0f), p);
    if (on_dpad) {
        // A point can be near a box and still give no direction, such as (82, 303) without insets.
        // Such a finger is not stored as a d-pad finger and goes on to the tests below.
        if (auto actions = dpad_actions(p); !actions.empty()) {
            set_actions(fingers_[finger] = Finger{"dpad", {}}, std::move(actions));
            return true;
        }
    }
    if (inside(button_rect("pause").grow(6.0f), p)) {
        // Held actions are released before pause goes out. The finger itself is not stored, so its
        // later drag and release return false.
        release_all();
        send("pause", true);
        send("pause", false);
        return true;
    }
    if (pigments_enabled) {
        // The grown pills overlap by a few pixels, and the first match wins: without insets, x 551
        // to 557 belongs to weapon_prev.
        for (const char* id : {"weapon_prev", "weapon_next"}) {
            if (!inside(button_rect(id).grow(5.0f), p)) continue;
            set_actions(fingers_[finger] = Finger{id, {}}, {id});
            return true;
        }
    }
    // Reaches overlap here too, so the nearest centre decides. Jump and shoot are 60 apart, but
    // each reaches 24 + 8 = 32.
    const Button* best = nullptr;
    float best_d = 0.0f;
    for (const char* id : ROUND_ORDER) {
        const Button* b = button(id);
        const float d = b->center.distance_to(p);
        if (d > b->radius + 8.0f) continue;
        if (!best || d < best_d) {
            best = b;
            best_d = d;
        }
    }
    if (!best) return false;
    set_actions(fingers_[finger] = Finger{best->id, {}}, best->actions);
    return true;
}

// A finger that slides off its zone stays stored with no actions, so sliding back presses again
// without lifting. The margins are wider than in press, so a small slip does not let go: shoot is
// taken within 32 of its centre and kept within 44.
bool TouchPad::drag(int finger, Vec2 p) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return false;
    Finger& f = it->second;
    if (f.zone == "dpad") {
        set_actions(f, inside(zone_.rect.grow(16.0f), p) ? dpad_actions(p) : std::vector<std::string>{});
        return true;
    }
    const Button* b = button(f.zone);
    if (!b) return true;
    bool held = false;
    if (b->kind == Kind::CIRCLE)
        held = b->center.distance_to(p) <= b->radius + (b->id == "shoot" ? 20.0f : 14.0f);
    else
        held = inside(b->rect.grow(12.0f), p);
    set_actions(f, held ? b->actions : std::vector<std::string>{});
    return true;
}

bool TouchPad::release(int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return false;
    // The actions are moved out and the entry erased before anything is sent, so an emit handler
    // that calls back no longer finds this finger.
    const std::vector<std::string> actions = std::move(it->second.actions);
    fingers_.erase(it);
    for (const auto& a : actions) count_down(a);
    return true;
}

// Sends one release per held action, however many fingers share it. Fingers still on the glass are
// forgotten, and their drags return false until they press again. A stored finger that holds
// nothing still makes this return true.
bool TouchPad::release_all() {
    if (fingers_.empty() && counts_.empty()) return false;
    fingers_.clear();
    std::vector<std::string> held;
    for (const auto& [action, n] : counts_)
        if (n > 0) held.push_back(action);
    counts_.clear();
    for (const auto& a : held) send(a, false);
    return true;
}

std::vector<std::string> TouchPad::active_actions() const {
    std::vector<std::string> out;
    for (const auto& [action, n] : counts_)
        if (n > 0) out.push_back(action);
    return out;
}

// Only the difference is sent, releases before presses. Rolling from left to up and left presses
// the two up actions and leaves move_left untouched.
void TouchPad::set_actions(Finger& f, std::vector<std::string> actions) {
    const std::vector<std::string> old = std::move(f.actions);
    f.actions = std::move(actions);
    for (const auto& a : old)
        if (!contains(f.actions, a)) count_down(a);
    for (const auto& a : f.actions)
        if (!contains(old, a)) count_up(a);
}

void TouchPad::count_up(const std::string& action) {
    if (++counts_[action] == 1) send(action, true);
}

void TouchPad::count_down(const std::string& action) {
    auto it = counts_.find(action);
    if (it == counts_.end() || it->second <= 0) return;
    if (--it->second > 0) return;
    // The entry must go at zero, because holds() only checks that the key exists.
    counts_.erase(it);
    send(action, false);
}

void TouchPad::send(const std::string& action, bool pressed) {
    // Both callbacks may be unset: without `defined` every action passes, and without `emit`
    // nothing is sent.
    if (defined && !defined(action)) return;
    if (emit) emit(action, pressed);
}

}  // namespace kelvo
