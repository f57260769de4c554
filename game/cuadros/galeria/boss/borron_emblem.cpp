// Difuso's own marks: the "×2" star of a doubled hit and the emblem of the pigment that is weak now.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/render/canvas.h"
#include "engine/text/font.h"
#include "game/core/game_data.h"
#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/paint_kit/shapes.h"
#include "game/records/pigments.h"

namespace kelvo {

namespace {

// Tints the emblem when the weak pigment has no record.
constexpr Color DEFAULT_TINT = Color::from_rgba8(0xff, 0xe8, 0x8a);
constexpr Color HALO_RING{1.0f, 0.94f, 0.78f, 0.34f};
constexpr Color ICON_BACK{0.06f, 0.04f, 0.12f, 0.88f};
constexpr Color ICON_EDGE = Color::from_rgba8(0xff, 0xf2, 0xc0);
constexpr Color LABEL = Color::from_rgba8(0xff, 0xf6, 0xc8);
constexpr float ICON_BOX = 24.0f;
constexpr float LABEL_WIDTH = 104.0f;

// Text whose baseline starts at `baseline` (left end of its box); the layout puts the top there.
void text_at_baseline(Canvas& canvas, Vec2 baseline, const std::string& text, const TextStyle& style) {
    const std::shared_ptr<Font> font = Font::default_font();
    // The font's ascent is given for BASE_SIZE, so it is scaled to the style's size before the
    // text is raised by it. Without a font the text hangs from the baseline instead.
    const float ascent = font ? font->ascent() * style.size / Font::BASE_SIZE : 0.0f;
    canvas.draw_text(baseline - Vec2{0.0f, ascent}, text, style);
}

template <size_t N>
void filled(Canvas& canvas, Vec2 c, const std::array<Vec2, N>& shape, Color color) {
    // The shape holds offsets from `c`; they are moved into a copy because the canvas draws at the
    // points it is given.
    std::array<Vec2, N> pts{};
    for (size_t i = 0; i < N; ++i) pts[i] = c + shape[i];
    canvas.draw_polygon(pts, color);
}

template <size_t N>
void stroked(Canvas& canvas, Vec2 c, const std::array<Vec2, N>& shape, Color color, float width) {
    std::array<Vec2, N> pts{};
    for (size_t i = 0; i < N; ++i) pts[i] = c + shape[i];
    canvas.draw_polyline(pts, color, width);
}

// The pigment's icon around `c`, by its record's icon name; an unknown name draws a disc.
void draw_icon(Canvas& canvas, Vec2 c, const std::string& icon, Color color) {
    if (icon == "line") {
        canvas.draw_line(c + Vec2{-7.0f, 0.0f}, c + Vec2{7.0f, 0.0f}, color, 3.6f);
        canvas.draw_line(c + Vec2{-7.0f, 4.0f}, c + Vec2{2.0f, 4.0f}, color, 2.0f);
    } else if (icon == "wave") {
        std::array<Vec2, 9> pts{};
        for (size_t i = 0; i < pts.size(); ++i) {
            const float f = static_cast<float>(i);
            // Nine points from x = -8 to 8, 2 px apart. The phase reaches 9.6 radians, about one
            // and a half waves, with a height of 4 px to either side.
            pts[i] = Vec2{-8.0f + 2.0f * f, std::sin(1.2f * f) * 4.0f};
        }
        stroked(canvas, c, pts, color, 2.8f);
    } else if (icon == "shard") {
        canvas.draw_polygon(paint_kit::diamond(c, 6.0f, 8.0f), color);
    } else if (icon == "shield") {
        filled(canvas, c,
               std::array<Vec2, 5>{Vec2{-6.0f, -6.0f}, Vec2{6.0f, -6.0f}, Vec2{5.0f, 2.0f}, Vec2{0.0f, 7.0f}, Vec2{-5.0f, 2.0f}},
               color);
    } else if (icon == "flame") {
        filled(canvas, c,
               std::array<Vec2, 5>{Vec2{0.0f, -8.0f}, Vec2{5.0f, 0.0f}, Vec2{3.0f, 7.0f}, Vec2{-3.0f, 7.0f}, Vec2{-5.0f, 0.0f}},
               color);
    } else if (icon == "shadow") {
        canvas.draw_arc(c, 5.5f, 0.4f, TAU - 0.8f, 20, color, 2.8f);
    } else if (icon == "dots") {
        for (Vec2 d : {Vec2{-4.0f, -4.0f}, Vec2{4.0f, -4.0f}, Vec2{0.0f, 0.0f}, Vec2{-4.0f, 4.0f}, Vec2{4.0f, 4.0f}})
            canvas.draw_circle(c + d, 2.0f, color, 10);
    } else if (icon == "boomerang") {
        stroked(canvas, c, std::array<Vec2, 3>{Vec2{-6.0f, 5.0f}, Vec2{-3.0f, -4.0f}, Vec2{6.0f, -6.0f}}, color, 2.8f);
    } else {
        canvas.draw_circle(c, 5.0f, color, 16);
    }
}

}  // namespace

void BorronBoss::draw_weakness_marker(Canvas& canvas, Vec2 point) const {
    // During draw() the point is only noted, and draw() paints the marker later. A call from
    // outside draw() paints at once.
    if (drawing_) {
        marker_at_ = point;
        return;
    }
    draw_x2_marker(canvas, point);
}

void BorronBoss::draw_x2_marker(Canvas& canvas, Vec2 point) const {
    // Tested here so that the postponed and the direct path both respect the marker's timer.
    if (weak_marker_t <= 0.0f) return;
    constexpr int POINTS = 16;
    std::array<Vec2, POINTS> star{};
    for (int i = 0; i < POINTS; ++i) {
        const float a = TAU * static_cast<float>(i) / static_cast<float>(POINTS);
        // Alternating radii turn 16 points into a star with eight tips: point 0 lies at (15, 0),
        // point 1 at about (7.4, 3.1).
        const float r = i % 2 == 0 ? 15.0f : 8.0f;
        star[static_cast<size_t>(i)] = point + Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    canvas.draw_polygon(star, MARKER_FILL);
    canvas.draw_polyline(star, MARKER_INK, 1.6f, true);
    TextStyle style;
    style.size = 13.0f;
    style.color = MARKER_INK;
    style.align = TextAlign::Center;
    style.max_width = 18.0f;
    // Starting 9 px to the left, half of max_width, centres the text on the star; the 5 px drop
    // sets its baseline below the middle.
    text_at_baseline(canvas, point + Vec2{-9.0f, 5.0f}, MARKER_TEXT, style);
}

void BorronBoss::draw(Canvas& canvas) {
    // Forgets the last frame's point, so a marker the base does not ask for this time is not drawn
    // again.
    marker_at_.reset();
    drawing_ = true;
    ArenaBoss::draw(canvas);
    // Must be cleared once the base has drawn, or later calls to draw_weakness_marker() would be
    // noted and not painted.
    drawing_ = false;
    // The emblem is left out while the boss is dead or vanished, but a noted marker is still
    // painted.
    if (alive() && !vanished) draw_emblem(canvas);
    if (marker_at_) draw_x2_marker(canvas, *marker_at_);
}

void BorronBoss::draw_emblem(Canvas& canvas) const {
    // The same choice as in build_pool(): the registry set on the boss wins over the game's, so
    // the emblem describes the pigments the pool was built from.
    const Pigments* registry = pigments;
    if (!registry)
        if (const GameData* game = GameData::of(this)) registry = &game->pigments();
    // Without a registry or a record the emblem still appears, with the default tint, the line
    // icon and the pigment's id as its name.
    const std::shared_ptr<const PigmentData> record = registry ? registry->get_data(active_weakness) : nullptr;
    const Color color = record ? record->tint : DEFAULT_TINT;
    const std::string icon = record ? record->icon_shape : std::string("line");
    const std::string name = record ? record->display_name : active_weakness;
    const float w = size.x, h = size.y;

    // The larger side sets the radius, so the halo follows each form: 46 px for a body of 44 by
    // 92.
    canvas.draw_circle(Vec2{0.0f, -2.0f}, std::max(w, h) / 2.0f, color.with_alpha(0.18f), 32);
    canvas.draw_circle_outline(Vec2{0.0f, -2.0f}, std::max(w, h) / 2.0f, HALO_RING, 1.8f, 32);
    for (int i = 0; i < 3; ++i) {
        // Starts a quarter of the height above the centre and steps down by a fixed 16 px. A 92 px
        // body gets strokes at -23, -7 and 9, each falling 6 px to the right.
        const float y = -h / 4.0f + 16.0f * static_cast<float>(i);
        canvas.draw_line(Vec2{-0.32f * w, y}, Vec2{0.32f * w, y + 6.0f}, color.with_alpha(0.82f), 2.6f);
    }
    // Measured from the top of the body, so the icon rises and sinks with the form's height. At 92
    // px the centre is at -70 and the box spans -82 to -58, 12 px clear of the body.
    const Vec2 c{0.0f, -h / 2.0f - 24.0f};
    const Rect2 box{c - Vec2{ICON_BOX / 2.0f, ICON_BOX / 2.0f}, Vec2{ICON_BOX, ICON_BOX}};
    canvas.draw_rect(box, ICON_BACK);
    canvas.draw_rect_outline(box, ICON_EDGE, 1.6f);
    draw_icon(canvas, c, icon, color);
    TextStyle style;
    style.size = 8.0f;
    style.color = LABEL;
    style.align = TextAlign::Center;
    style.max_width = LABEL_WIDTH;
    // The baseline sits 3 px above the icon box, and starting at minus half of LABEL_WIDTH centres
    // the name over the boss.
    text_at_baseline(canvas, Vec2{-LABEL_WIDTH / 2.0f, c.y - 15.0f}, name + " \u00d72", style);
}

}  // namespace kelvo
