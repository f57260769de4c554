/*
 * Draws a boss's health as a bar with phase marks, and keeps its name and numbers beside it. bind
 * drops the link to the previous boss, takes name and marks from the new one and follows its
 * health_changed signal; each change passes through update_health, which stores the values the
 * draw callback reads and queues a redraw. set_shown and exit_tree report visibility to the HUDs.
 */
#include "game/ui/boss_bar.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/draw_control.h"
#include "engine/ui/label.h"
#include "game/bosses/boss_base.h"
#include "game/core/draw_order.h"
#include "game/ui/hud.h"

namespace kelvo {

namespace {

constexpr Color BACK = Color::from_rgba8(0x1b, 0x10, 0x30);
constexpr Color FILL = Color::from_rgba8(0xe8, 0x7a, 0xa0);
constexpr Color CREAM = Color::from_rgba8(0xff, 0xf2, 0xc0);
constexpr Color INK = Color::from_rgba8(0x10, 0x10, 0x18);

Label* add_label(CanvasLayer& layer, const char* name, int size) {
    auto* l = layer.add<Label>("", name);
    l->set_font_size_override(size);
    l->set_color_override("font_color", CREAM);
    l->set_color_override("font_outline_color", INK);
    l->set_constant_override("outline_size", 4.0f);
    l->set_mouse_filter(MouseFilter::Ignore);
    return l;
}

}  // namespace

BossBar::BossBar() : CanvasLayer(NAME, draw_order::canvas::BOSS_BAR) { set_visible(false); }

BossBar::~BossBar() = default;

void BossBar::enter_tree() {
    if (!bar_) build();
}

void BossBar::build() {
    bar_ = add<DrawControl>(
        [this](Canvas& c, const DrawControl&) {
            // The order matters: the fill sits one pixel inside the back, the frame goes over
            // both, and the marks come last, reaching 2 px past either edge.
            c.draw_rect(Rect2{{}, BAR_SIZE}, BACK);
            const float w = fill_width();
            if (w > 0.0f) c.draw_rect(Rect2{{1.0f, 1.0f}, {w, BAR_SIZE.y - 2.0f}}, FILL);
            c.draw_rect_outline(Rect2{{}, BAR_SIZE}, CREAM, 1.5f);
            for (float x : mark_xs()) c.draw_line({x, -2.0f}, {x, BAR_SIZE.y + 2.0f}, CREAM, 2.0f);
        },
        "Bar");
    bar_->set_rect(Rect2{BAR_POS, BAR_SIZE});
    name_ = add_label(*this, "Name", 11);
    name_->set_position({170.0f, 312.0f});
    numbers_ = add_label(*this, "Numbers", 10);
    numbers_->set_rect(Rect2{{446.0f, 312.0f}, {60.0f, 16.0f}});
    numbers_->set_align(TextAlign::Right);
}

void BossBar::bind(BossBase* boss) {
    if (!bar_) build();
    // Cut first, so the previous boss can no longer write its health over the new one's.
    health_link_.disconnect();
    boss_ = boss;
    marks.clear();
    if (!boss) {
        // No boss: nothing of the last one stays on the bar (a fight that is no boss's, a boss gone).
        health = 0;
        max = 1;
        name_->set_text("");
        numbers_->set_text("");
        bar_->queue_redraw();
        return;
    }
    const BossData* data = boss->boss_data.get();
    name_->set_text(data ? data->display_name : std::string());
    // A threshold of 1.0 is full health and gets no mark.
    if (data)
        for (const BossPhase& phase : data->phases)
            if (phase.hp_fraction < 1.0f) marks.push_back(phase.hp_fraction);
    health_link_ = boss->health_changed.connect(this, [this](int hp, int max_hp) { update_health(hp, max_hp); });
    // The signal only tells of later changes, so the present health is put in by hand; this also
    // queues the redraw that shows the new marks.
    update_health(boss->health, boss->max_health);
}

void BossBar::update_health(int hp, int max_hp) {
    health = hp;
    // At least 1, so fraction never divides by zero; the text still shows max_hp as it came.
    max = std::max(1, max_hp);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d / %d", hp, max_hp);
    if (numbers_) numbers_->set_text(buf);
    if (bar_) bar_->queue_redraw();
}

std::vector<float> BossBar::mark_xs() const {
    std::vector<float> xs;
    for (float m : marks) xs.push_back(BAR_SIZE.x * m);
    return xs;
}

// The 2 px are the one-pixel inset at both ends: 50 of 200 health gives 298 * 0.25 = 74.5.
float BossBar::fill_width() const { return (BAR_SIZE.x - 2.0f) * fraction(); }

std::string BossBar::name_text() const { return name_ ? name_->text() : std::string(); }
std::string BossBar::numbers_text() const { return numbers_ ? numbers_->text() : std::string(); }

void BossBar::set_shown(bool shown) {
    // Read before set_visible, which would make the two equal; a repeated call then tells the HUDs
    // nothing.
    const bool changed = shown != is_visible();
    set_visible(shown);
    if (changed && is_inside_tree()) tell_huds(shown);
}

void BossBar::tell_huds(bool active) {
    if (!tree()) return;
    tree()->call_group_as<Hud>(Hud::GROUP, [active](Hud& hud) { hud.set_boss_active(active); });
}

void BossBar::exit_tree() {
    if (is_visible()) tell_huds(false);
}

}  // namespace kelvo
