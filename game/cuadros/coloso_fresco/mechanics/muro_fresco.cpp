/*
 * Breaks a plaster block under a melee hit and takes its straight neighbours with it. A hit enters
 * through take_hit, which hands it to shatter; the struck wall makes the sound and splash, then
 * calls shatter(false) on each close member of GROUP. All of them share whole_ as the one record
 * of being intact: it gates hits, breaking and drawing, and it is cleared once and never set
 * again.
 */
#include "game/cuadros/coloso_fresco/mechanics/muro_fresco.h"

#include <array>

#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/core/level_materials.h"
#include "game/enemies/splash.h"
#include "game/fx/painted_fill.h"

namespace kelvo {

namespace {
constexpr Color INK = Color::from_rgba8(0x2a, 0x1e, 0x1a);
constexpr Color LIME = Color::from_rgba8(0xf4, 0xee, 0xe0);
constexpr Color BRICK = Color::from_rgba8(0xb0, 0x5a, 0x3c);
constexpr float HALF = 8.0f;
}  // namespace

MuroFresco::MuroFresco() : StaticBody2D("MuroFresco") {
    add_box(SIZE);
    set_collision_layer(layers::SOLID_WORLD | layers::SHOOTABLE);
    set_collision_mask(0);
    set_z_index(draw_order::world::PROPS);
    add_to_group(TARGETS_GROUP);
    add_to_group(GROUP);
}

void MuroFresco::placed(LevelRoom& /*room*/, const Placement& p) {
    player = WeakRef<LevelHero>(p.player);
    services = p.services;
}

void MuroFresco::ready() {
    // A repeated call finds fill_ set and adds no second fill.
    if (fill_) return;
    auto fill = PaintedFill::make(LevelMaterials::of(this), LEVEL_ID,
                                  {Vec2{-HALF, -HALF}, Vec2{HALF, -HALF}, Vec2{HALF, HALF}, Vec2{-HALF, HALF}}, FILL_LIFT);
    // The raw pointer is taken before the move, because afterwards the child list owns the fill
    // and `fill` is empty.
    fill_ = fill.get();
    add_child_node(std::move(fill));
}

bool MuroFresco::take_hit(const HitInfo& hit) {
    if (!whole_ || hit.kind != "melee") return false;
    shatter(true);
    return true;
}

void MuroFresco::shatter(bool propagate) {
    if (!whole_) return;
    // Cleared before the neighbours are visited, so a wall already breaking is skipped. The
    // collision layer goes at once too, since queue_free removes the node only later.
    whole_ = false;
    set_collision_layer(layers::NONE);
    if (propagate) {
        services->sfx("erase");
        // The splash hangs on the parent, as a child of this wall would be freed with it.
        if (Node* host = parent()) {
            auto splash = std::make_unique<Splash>();
            splash->color = SPLASH;
            splash->set_position(position());
            host->add_child_node(std::move(splash));
        }
        if (SceneTree* t = tree()) {
            const Vec2 me = global_position();
            for (Node* n : t->nodes_in_group(GROUP)) {
                auto* other = dynamic_cast<MuroFresco*>(n);
                // On a 16 px grid a straight neighbour lies 16 px away and a diagonal one about
                // 22.6, so a radius of 20 takes only the former. Passing false stops the break
                // from running on through a long row.
                if (other && other != this && other->whole_ && (other->global_position() - me).length() <= NEIGHBOUR_RADIUS)
                    other->shatter(false);
            }
        }
    }
    queue_free();
}

void MuroFresco::draw(Canvas& canvas) {
    if (!whole_) return;
    canvas.draw_rect(Rect2{Vec2{-6.0f, -5.0f}, Vec2{5.0f, 3.0f}}, BRICK);
    canvas.draw_rect(Rect2{Vec2{2.0f, 3.0f}, Vec2{4.0f, 3.0f}}, BRICK);
    canvas.draw_rect_outline(Rect2{Vec2{-HALF, -HALF}, SIZE}, INK, 1.0f);
    const std::array<Vec2, 5> crack{Vec2{-1.0f, -HALF}, Vec2{1.0f, -3.0f}, Vec2{-2.0f, 1.0f}, Vec2{1.5f, 4.5f}, Vec2{0.0f, HALF}};
    canvas.draw_polyline(crack, LIME, 2.0f);
    canvas.draw_polyline(crack, INK, 0.8f);
    canvas.draw_line(Vec2{-6.0f, 2.0f}, Vec2{-3.0f, 4.0f}, INK, 0.8f);
    canvas.draw_line(Vec2{4.0f, -6.0f}, Vec2{6.0f, -3.0f}, INK, 0.8f);
}

}  // namespace kelvo
