#pragma once
// ArenaBoss: a boss bound to a rectangular arena of its room. It knows the arena's walls, floor and
// ceiling in level pixels and in room columns, faces the hero, shows named sprite poses (art faces
// left; facing right mirrors the sprite only, never the boss's own drawing), can vanish and come
// back, clears what its patterns spawned on reset, and draws the fight's marks: the pattern's
// overlay, the presentation ring, the stun stars and the weakness marker.

#include <string>
#include <utility>
#include <vector>

#include "game/bosses/boss_base.h"

namespace kelvo {

// The room columns lying wholly inside an arena from level x `left` to `right`, first and last, for
// a room whose left side is at level x `room_x`. Shared by every boss that keeps an arena.
std::pair<int, int> arena_floor_cols(float room_x, float left, float right);

class ArenaBoss : public BossBase {
public:
    static constexpr float WALL_GAP = 4.0f;
    static constexpr float COLUMN = 16.0f;
    static constexpr Color RING_COLOR = Color::from_rgba8(0xff, 0xe9, 0xa0);
    static constexpr int RING_DOTS = 22;
    static constexpr float MARKER_RISE = 18.0f;

    explicit ArenaBoss(std::string name = "ArenaBoss");

    LevelRoom* room = nullptr;
    float arena_left = 0.0f;
    float arena_right = 0.0f;
    float floor_top = 0.0f;
    float ceiling_y = 0.0f;
    // -1 left, 1 right.
    int facing = -1;
    bool vanished = false;
    std::string pose;

    void setup_arena(LevelRoom& room, float left, float right, float floor_y, float ceiling_y) override;
    // "" is ignored; a key missing from the sprite manifest leaves the sprite as it is.
    void set_pose(const std::string& key);
    void face_toward(float x);
    void set_hidden(bool hidden);
    // For the patterns that fade the boss out and bring it back elsewhere: hides it with its sprite
    // at full opacity again; shows it at level x `x`, facing the hero, in `pose`; and, at their end,
    // shows it where it is, at full opacity, in `pose`.
    void vanish();
    void reappear_at(float x, const std::string& pose);
    void stand_visible(const std::string& pose);
    // Gives the body a new size mid-fight (a boss that changes form); the collision box follows.
    void set_body_size(Vec2 body);

    // The y of the boss's centre standing on the floor.
    virtual float rest_y() const { return floor_top - size.y / 2.0f; }
    float half_width() const { return size.x / 2.0f; }
    float min_x() const { return arena_left + half_width() + WALL_GAP; }
    float max_x() const { return arena_right - half_width() - WALL_GAP; }
    float arena_width() const { return arena_right - arena_left; }
    float player_x() const;
    // The room columns lying wholly inside the arena, first and last.
    std::pair<int, int> floor_cols() const;
    float col_center_x(int column) const { return room_x() + COLUMN * static_cast<float>(column) + COLUMN / 2.0f; }

    bool can_be_hurt() const override { return BossBase::can_be_hurt() && !vanished; }
    void die() override;
    void draw(Canvas& canvas) override;

protected:
    virtual std::string idle_pose() const { return {}; }
    virtual std::vector<std::string> pose_keys() const { return {}; }
    // The groups of everything the patterns spawn, freed tree-wide on reset.
    virtual std::vector<std::string> cleanup_groups() const { return {}; }
    void on_stunned() override { set_pose(idle_pose()); }
    void after_reset() override;
    void setup() override;
    float room_x() const;
};

}  // namespace kelvo
