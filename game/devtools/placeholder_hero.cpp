/*
 * Steps and paints a box hero. A physics step takes run and jump from the keys or, on autopilot,
 * from auto_run and auto_jump, turns them into a velocity, moves, and only then tests the new
 * position against the pit. The run also sets facing, which draw reads, so a turn asks for a
 * redraw.
 */
#include "game/devtools/placeholder_hero.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/canvas.h"

namespace kelvo {

PlaceholderHero::PlaceholderHero() : LevelHero("Heroe") { set_floor_snap_length(6.0f); }

void PlaceholderHero::physics_process(double dt) {
    if (frozen) return;
    const float fdt = static_cast<float>(dt);
    float run = auto_run;
    bool jump = auto_jump;
    if (!autopilot_) {
        const Input* input = Input::of(*this);
        run = input ? input->axis("move_left", "move_right") : 0.0f;
        jump = input && (input->is_action_just_pressed("move_up") || input->is_action_just_pressed("jump"));
    }
    // Spent whether or not it lifts him, so a press in mid-air isn't kept for the landing; a
    // frozen step returns earlier and leaves it pending.
    auto_jump = false;
    Vec2 v = velocity();
    v.x = run * RUN_SPEED;
    if (run != 0.0f) facing = run < 0.0f ? -1 : 1;
    if (facing != drawn_facing_) {
        drawn_facing_ = facing;
        queue_redraw();
    }
    v.y = std::min(v.y + GRAVITY * fdt, MAX_FALL);
    // After gravity, so the jump speed replaces the fall outright.
    if (jump && is_on_floor()) {
        v.y = -JUMP_SPEED;
    } else if (jump && is_on_wall()) {
        // Push off the wall, away from it.
        v.y = -JUMP_SPEED * 0.9f;
        v.x = -static_cast<float>(wall_side()) * RUN_SPEED;
    }
    set_velocity(v);
    move_and_slide(fdt);
    if (global_position().y > room_bottom + PIT_DEPTH) {
        ++deaths;
        died.emit();
        place_at(checkpoint);
        set_velocity(Vec2{});
        respawned.emit();
    }
}

void PlaceholderHero::draw(Canvas& canvas) {
    const Rect2 r{-SIZE * 0.5f, SIZE};
    canvas.draw_rect(r, Color::from_rgba8(0xd9, 0x4f, 0x2b));
    canvas.draw_rect_outline(r, Color::from_rgba8(0x2a, 0x1a, 0x10), 2.0f);
    // An eye on the facing side, so the lead of the camera can be seen to follow it.
    canvas.draw_circle(Vec2{facing * 5.0f, -10.0f}, 3.0f, Color::from_rgba8(0xf4, 0xec, 0xd8));
}

}  // namespace kelvo
