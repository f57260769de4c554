/*
 * Answers a hit with a new shot that rises at 45 degrees, keeping the hit's horizontal way.
 * take_hit turns away swings and repeated ids, starts the glint and adds the shot to the panel's
 * parent, so the shot is the panel's sibling. physics_process runs the glint down, and draw
 * brightens the glass while it lasts.
 */
#include "game/cuadros/dorada/mechanics/mirror_panel.h"

#include <algorithm>
#include <array>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/cuadros/dorada/dorada_palette.h"
#include "game/cuadros/dorada/mechanics/reflected_hero_shot.h"

namespace kelvo {

using dorada::ink;

MirrorPanel::MirrorPanel() : StaticBody2D("MirrorPanel") {
    add_box(SIZE);
    set_collision_layer(layers::SHOOTABLE);
    set_collision_mask(layers::NONE);
    set_z_index(draw_order::world::PROPS);
    add_to_group(TARGETS_GROUP);
    add_to_group(GROUP);
}

void MirrorPanel::placed(LevelRoom& /*room*/, const Placement& p) { services = p.services; }

bool MirrorPanel::take_hit(const HitInfo& hit) {
    if (hit.kind == "melee") return false;
    if (hit.kind == ReflectedHeroShot::HIT_KIND && hit.attack_id == last_attack_id) return false;
    // Id 0 counts as no id here, so such hits are not held to be repeats of each other, except for
    // reflected shots, which the line above compares even at 0. Only the latest id is kept: 7, 7,
    // 8 reflects the first and the third.
    if (hit.attack_id != 0 && hit.attack_id == last_attack_id) return false;
    last_attack_id = hit.attack_id;
    // A direction of exactly 0 counts as rightward, so the shot always has a sideways part.
    const float sign = hit.direction >= 0.0f ? 1.0f : -1.0f;
    const Vec2 way = Vec2{sign, -1.0f}.normalized();
    glint_t = GLINT_TIME;
    services->sfx("hit_enemy");
    queue_redraw();
    // Without a parent the panel still glints and reports the hit, but launches nothing.
    if (Node* host = parent()) {
        auto shot = std::make_unique<ReflectedHeroShot>();
        shot->direction = way;
        shot->speed = REFLECT_SPEED;
        shot->damage = std::max(LEAST_DAMAGE, hit.damage);
        shot->pigment = hit.pigment;
        shot->shooter = hit.source;
        shot->ignore_panel = WeakRef<Node>(this);
        shot->attack_id = HitInfo::next_attack_id();
        const Vec2 at = global_position() + way * LAUNCH_OUT;
        ReflectedHeroShot* added = host->add_child(std::move(shot));
        // Placed only after joining the parent, because a global position is worked out through
        // the parent's own.
        added->set_global_position(at);
    }
    return true;
}

void MirrorPanel::physics_process(double dt) {
    if (glint_t <= 0.0f) return;
    glint_t = std::max(0.0f, glint_t - static_cast<float>(dt));
    // The step that brings the glint to zero still redraws, which returns the glass to its resting
    // colour.
    queue_redraw();
}

void MirrorPanel::draw(Canvas& canvas) {
    const bool glinting = glint_t > 0.0f;
    const Rect2 frame{SIZE * -0.5f, SIZE};
    canvas.draw_rect(frame, ink(0x20408c));
    canvas.draw_rect_outline(frame, ink(0x5a3818), 2.0f);
    const Rect2 glass{Vec2{-7.5f, -8.5f}, Vec2{15.0f, 17.0f}};
    canvas.draw_rect(glass, glinting ? ink(0xfff2a6) : ink(0xe8bd42));
    canvas.draw_rect_outline(glass, ink(0x2c1808), 1.3f);
    const Color sheen = ink(0xfffbe0, glinting ? 0.92f : 0.58f);
    canvas.draw_line(Vec2{-5.5f, 4.5f}, Vec2{4.5f, -5.5f}, sheen, 2.2f);
    canvas.draw_line(Vec2{-2.0f, 6.0f}, Vec2{6.0f, -2.0f}, sheen, 1.3f);
    const Color scroll = ink(0xffe98c, 0.85f);
    for (float side : {1.0f, -1.0f}) {
        const std::array<Vec2, 3> pts{Vec2{3.0f * side, -10.5f}, Vec2{7.5f * side, -14.5f}, Vec2{3.5f * side, -14.5f}};
        canvas.draw_polyline(pts, scroll, 1.4f, false);
    }
}

}  // namespace kelvo
