/*
 * Keeps a boss's position, facing, sprite and hittability in step with the arena it fights in.
 * setup_arena stores the bounds first, since rest_y and floor_cols are worked out from them. Pose
 * changes pass through set_pose, which remembers the key so that face_toward can show the same
 * pose mirrored. Hiding passes through set_hidden, so the flag, the collision layer and the sprite
 * change together.
 */
#include "game/bosses/arena_boss.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "engine/scene/scene_tree.h"
#include "game/core/collision_layers.h"
#include "game/core/sprite_lib.h"
#include "game/levels/level_room.h"

namespace kelvo {

ArenaBoss::ArenaBoss(std::string name) : BossBase(std::move(name)) {}

void ArenaBoss::setup_arena(LevelRoom& r, float left, float right, float floor_y, float ceiling) {
    room = &r;
    arena_left = left;
    arena_right = right;
    floor_top = floor_y;
    ceiling_y = ceiling;
    set_global_position(Vec2{global_position().x, rest_y()});
    // Taken after the move, so that home is a spot standing on the floor.
    home = position();
}

void ArenaBoss::setup() {
    BossBase::setup();
    for (const std::string& key : pose_keys()) sprites().texture(key);
    if (room) set_global_position(Vec2{global_position().x, rest_y()});
    set_pose(idle_pose());
}

void ArenaBoss::set_pose(const std::string& key) {
    if (key.empty()) return;
    pose = key;
    show_pose(key, facing == 1);
}

void ArenaBoss::face_toward(float x) {
    const float dx = x - global_position().x;
    // Within one pixel of the target the old facing stays, which stops the sprite flipping back
    // and forth when the two are level.
    if (std::fabs(dx) > 1.0f) facing = dx > 0.0f ? 1 : -1;
    if (!pose.empty()) show_pose(pose, facing == 1);
}

void ArenaBoss::set_hidden(bool hidden) {
    vanished = hidden;
    set_collision_layer(hidden ? layers::NONE : layers::SHOOTABLE);
    if (sprite) sprite->set_visible(!hidden);
}

void ArenaBoss::vanish() {
    set_hidden(true);
    sprite_alpha = 1.0f;
}

void ArenaBoss::reappear_at(float x, const std::string& key) {
    set_global_position(Vec2{x, global_position().y});
    set_hidden(false);
    face_toward(player_x());
    set_pose(key);
}

void ArenaBoss::stand_visible(const std::string& key) {
    set_hidden(false);
    sprite_alpha = 1.0f;
    set_pose(key);
}

void ArenaBoss::set_body_size(Vec2 body) {
    size = body;
    if (shape_count() > 0) set_shape_size(0, body);
}

float ArenaBoss::player_x() const {
    if (const LevelHero* h = hero()) return h->global_position().x;
    // Without a hero the boss's own x makes face_toward see no distance, so the facing is kept.
    return global_position().x;
}

float ArenaBoss::room_x() const { return room ? room->global_position().x : 0.0f; }

std::pair<int, int> arena_floor_cols(float room_x, float left, float right) {
    const float column = ArenaBoss::COLUMN;
    // With room_x 0, left 24 and right 100, the edges fall at columns 1.5 and 6.25, giving 2 to 5.
    // The 0.001 keeps rounding error from dropping a column that fits exactly. If no whole column
    // fits, last is below first: 4 to 20 gives 1 and 0.
    const int first = static_cast<int>(std::ceil((left - room_x) / column - 0.001f));
    const int last = static_cast<int>(std::floor((right - room_x) / column + 0.001f)) - 1;
    return {first, last};
}

std::pair<int, int> ArenaBoss::floor_cols() const { return arena_floor_cols(room_x(), arena_left, arena_right); }

void ArenaBoss::after_reset() {
    set_hidden(false);
    set_pose(idle_pose());
    set_global_position(Vec2{global_position().x, rest_y()});
    if (SceneTree* t = tree())
        for (const std::string& group : cleanup_groups())
            for (Node* n : t->nodes_in_group(group)) n->queue_free();
}

void ArenaBoss::die() {
    if (!alive()) return;
    // Shown again before the base class takes over, so a boss killed while vanished does not die
    // unseen.
    set_hidden(false);
    BossBase::die();
}

void ArenaBoss::draw(Canvas& canvas) {
    if (!alive()) return;
    if (pattern) pattern->draw_overlay(*this, canvas);
    const Vec2 half = size * 0.5f;
    if ((mode == Mode::PRESENTING || mode == Mode::PHASE_CHANGE) && !vanished) {
        for (int i = 0; i < RING_DOTS; ++i) {
            const float a = TAU * static_cast<float>(i) / static_cast<float>(RING_DOTS);
            canvas.draw_circle(Vec2{std::cos(a) * (half.x + 8.0f), std::sin(a) * (half.y + 8.0f)}, 1.4f, RING_COLOR, 8);
        }
    }
    const float top = -half.y;
    if (stun_t > 0.0f && !vanished) draw_stun_stars(canvas, top, 13.0f, 2.2f, RING_COLOR);
    draw_weakness_marker(canvas, Vec2{0.0f, top - MARKER_RISE});
}

}  // namespace kelvo
