/*
 * Runs a plaster shield through three states: HELD, THROWN and GONE. On entering the tree it
 * either hands over to a shield the same shooter already holds, or starts its own life in front of
 * that shooter. While held, each tick follows, blocks and strikes in that order; once thrown, it
 * only flies and strikes, and no longer blocks projectiles. The shooter must be set before the
 * node enters the tree, since the handover search and the first placement read it there.
 */
#include "game/cuadros/coloso_fresco/weapon/revoque_shield.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/enemies/shot_box.h"
#include "game/levels/level_hero.h"

namespace kelvo {

namespace {

constexpr Color INK = Color::from_rgba8(0x2a, 0x1e, 0x1a);
constexpr Color PLASTER = Color::from_rgba8(0xf0, 0xe4, 0xcc);
constexpr Color OCHRE = Color::from_rgba8(0xc8, 0x92, 0x3c);

// The groups of enemy projectiles the shield destroys, in the order it walks them.
constexpr std::array<const char*, 5> BLOCKED_GROUPS{"enemy_drops", "trazo_lines", "shavings", "enemy_waves", "coloso_discs"};

}  // namespace

RevoqueShield::RevoqueShield() : Node2D("RevoqueShield") { set_z_index(draw_order::world::SHOTS); }

LevelHero* RevoqueShield::hero() const { return dynamic_cast<LevelHero*>(shooter.get()); }

Rect2 RevoqueShield::rect() const { return Rect2{global_position() - SIZE * 0.5f, SIZE}; }

void RevoqueShield::enter_tree() {
    motion_.attach(*this, *LevelHero::services_of(shooter.get()), [this] { queue_redraw(); });
    if (Node* who = shooter.get(); who && tree()) {
        for (Node* n : tree()->nodes_in_group(GROUP)) {
            auto* other = dynamic_cast<RevoqueShield*>(n);
            // Only a held shield of the same shooter counts; one already thrown flies on and does
            // not keep a new one from being raised.
            if (!other || other == this || other->shooter.get() != who || !other->is_held()) continue;
            LevelHero* h = hero();
            // Paint goes back only to a hero who keeps it, and exactly COST: a hero left with 5
            // after the shot has 8 again.
            if (h && h->keeps_paint()) h->set_paint_for(PIGMENT, h->paint_for(PIGMENT) + COST);
            other->throw_forward(h ? h->facing : facing);
            handed_over_ = true;
            // This shield ends before it joins GROUP or takes an attack id, and tick returns early
            // until the deferred deletion happens.
            state = State::GONE;
            queue_free();
            return;
        }
    }
    attack_id = HitInfo::next_attack_id();
    add_to_group(GROUP);
    follow_shooter();
}

// Mirrors the offset with the facing: a hero at (100, 50) facing -1 holds the shield at (82, 48).
// A shooter that is no LevelHero leaves the facing as it was.
void RevoqueShield::follow_shooter() {
    auto* who = dynamic_cast<Node2D*>(shooter.get());
    if (!who) return;
    if (const LevelHero* h = hero()) facing = h->facing;
    const float f = static_cast<float>(facing);
    set_global_position(who->global_position() + Vec2{f * HOLD_OFFSET.x, HOLD_OFFSET.y});
}

void RevoqueShield::throw_forward(int direction) {
    // Repeated throws are ignored, so a flying disc cannot have its range or direction reset.
    if (state != State::HELD) return;
    if (direction != 0) {
        facing = direction;
    } else if (const LevelHero* h = hero()) {
        facing = h->facing;
    }
    state = State::THROWN;
    travelled = 0.0f;
    // A fresh attack id and an emptied struck_ let the throw land on targets the held slab has
    // already struck.
    attack_id = HitInfo::next_attack_id();
    struck_.clear();
    LevelHero::services_of(shooter.get())->sfx("shot");
    queue_redraw();
}

void RevoqueShield::vanish() {
    state = State::GONE;
    queue_free();
}

void RevoqueShield::block_projectiles() {
    SceneTree* t = tree();
    if (!t) return;
    const Rect2 me = rect();
    // Grows the 16 by 28 box to 24 by 36, so shots are caught slightly before they reach the slab.
    const Rect2 guard{me.position - Vec2{BLOCK_GROW, BLOCK_GROW}, me.size + Vec2{2.0f * BLOCK_GROW, 2.0f * BLOCK_GROW}};
    for (const char* group : BLOCKED_GROUPS) {
        for (Node* n : t->nodes_in_group(group)) {
            // Deletion is deferred, so a shot already destroyed can still be listed; skipping it
            // keeps one shot from using up two blocks.
            if (!n || n->is_queued_for_deletion()) continue;
            auto* shot = dynamic_cast<Node2D*>(n);
            if (!shot) continue;
            const auto* boxed = dynamic_cast<const ShotBox*>(n);
            const Rect2 box = boxed ? boxed->rect() : Rect2{shot->global_position() - LOOSE_BOX * 0.5f, LOOSE_BOX};
            if (!box.intersects(guard)) continue;
            n->queue_free();
            ++blocked_count;
            LevelHero::services_of(shooter.get())->sfx("hit_enemy");
            // Shots beyond the limit survive; tick then removes the shield after its last strike.
            if (blocked_count >= MAX_BLOCKS) return;
        }
    }
}

void RevoqueShield::strike(Vec2 from, Vec2 to, int damage) {
    const PhysicsWorld* world = PhysicsWorld::of(*this);
    if (!world) return;
    HitInfo hit;
    hit.kind = PIGMENT;
    hit.damage = damage;
    hit.attack_id = attack_id;
    hit.source = shooter;
    hit.pigment = PIGMENT;
    hit.direction = static_cast<float>(facing);
    // The box covers the whole step, so a fast disc misses nothing between two positions. A move
    // of 5 px gives a box 21 by 28 centred midway; held, from equals to and the box is plain SIZE.
    const Vec2 span{std::fabs(to.x - from.x), std::fabs(to.y - from.y)};
    strike_all(
        world->intersect_box((from + to) * 0.5f, SIZE + span, 0.0f, QueryParams::bodies_on(layers::SHOOTABLE, MAX_TARGETS)),
        struck_, hit);
}

bool RevoqueShield::world_in_way(Vec2 at) const {
    const PhysicsWorld* world = PhysicsWorld::of(*this);
    if (!world) return false;
    return !world->intersect_box(at, WORLD_BOX, 0.0f, QueryParams::bodies_on(layers::SOLID_WORLD, 1)).empty();
}

void RevoqueShield::tick(float dt) {
    if (handed_over_ || state == State::GONE) return;
    if (state == State::HELD) {
        LevelHero* h = hero();
        // The first tick skips this test, because the press that raised the shield may still read
        // as just pressed and would throw it at once.
        if (!first_step_ && h && h->pigment_in_hand() == PIGMENT && h->action_just_pressed("shoot")) {
            throw_forward(h->facing);
            return;
        }
        first_step_ = false;
        hold_time += dt;
        follow_shooter();
        block_projectiles();
        strike(global_position(), global_position(), HELD_DAMAGE);
        if (blocked_count >= MAX_BLOCKS || hold_time >= MAX_HOLD_TIME) vanish();
    } else {
        // The last step is cut to the range left: with 2 px to go, a step of 4.7 becomes 2. The
        // outer max keeps rounding from giving a backward step.
        const float step = std::max(0.0f, std::min(THROW_SPEED * dt, THROW_RANGE - travelled));
        const Vec2 from = global_position();
        const Vec2 to = from + Vec2{static_cast<float>(facing) * step, 0.0f};
        // Strikes before the world test, so a target standing against a wall is still hit in the
        // step that ends the flight. A whole MuroFresco stops the disc too, as it lies on
        // SOLID_WORLD, and its take_hit refuses this kind.
        strike(from, to, THROW_DAMAGE);
        if (world_in_way(to)) {
            vanish();
        } else {
            set_global_position(to);
            travelled += step;
            // The tolerance absorbs the rounding of many added steps.
            if (std::fabs(travelled - THROW_RANGE) <= 0.001f) vanish();
        }
    }
    queue_redraw();
}

void RevoqueShield::draw(Canvas& canvas) {
    if (state == State::GONE) return;
    const float f = static_cast<float>(facing);
    if (state == State::HELD) {
        const std::array<Vec2, 6> slab{Vec2{-4.0f * f, -13.0f}, Vec2{5.5f * f, -11.0f}, Vec2{5.5f * f, 10.0f},
                                       Vec2{2.0f * f, 13.0f},   Vec2{-5.5f * f, 12.0f}, Vec2{-5.5f * f, -9.0f}};
        canvas.draw_polygon(slab, PLASTER);
        canvas.draw_line(Vec2{-2.5f * f, -8.0f}, Vec2{-1.5f * f, 9.0f}, OCHRE, 2.0f);
        canvas.draw_polyline(slab, INK, 1.4f, true);
        canvas.draw_line(Vec2{2.5f * f, -4.0f}, Vec2{1.0f * f, 1.0f}, INK, 1.0f);
        return;
    }
    canvas.draw_circle(Vec2{}, 10.0f, PLASTER, 24);
    canvas.draw_circle_outline(Vec2{}, 10.0f, INK, 1.6f, 24);
    canvas.draw_circle_outline(Vec2{}, 5.5f, OCHRE, 1.4f, 18);
    // The angle follows the distance flown, about one full turn every 35 px, and its sign follows
    // the facing. With reduced motion the spokes stay still.
    const float turn = motion_.reduced() ? 0.0f : SPIN_PER_PX * travelled * f;
    for (int k = 0; k < 3; ++k) {
        const float a = turn + static_cast<float>(k) * TAU / 3.0f;
        canvas.draw_line(Vec2{}, Vec2{std::cos(a), std::sin(a)} * 9.0f, INK, 1.2f);
    }
}

}  // namespace kelvo
