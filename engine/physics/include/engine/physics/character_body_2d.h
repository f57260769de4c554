#pragma once
// CharacterBody2D: a kinematic body moved by code with move_and_slide. Its first enabled box shape
// is what collides. A move sweeps that box (nothing is skipped, whatever the speed), stops at the
// first contact, slides the rest of the motion along it and repeats, then snaps down to a floor
// just below when it was standing before. Up is -y. With only upright boxes in the world, a floor
// is always flat, so a standing body never slides down anything.
//
// Moving platforms: a body standing on a static body or another character is carried by however
// far that collider moved since the body's last move, before its own motion.

#include <vector>

#include "engine/physics/collision_object_2d.h"
#include "engine/physics/physics_world.h"

namespace kelvo {

class CharacterBody2D : public CollisionObject2D {
public:
    // The steepest normal that still counts as floor, from straight up.
    static constexpr float DEFAULT_FLOOR_MAX_ANGLE = deg_to_rad(50.0f);
    static constexpr float DEFAULT_FLOOR_SNAP = 1.0f;
    // Contacts handled per move; a corner takes two, so four leaves room.
    static constexpr int MAX_SLIDES = 4;

    explicit CharacterBody2D(std::string name = "CharacterBody2D");

    void set_velocity(Vec2 v) { velocity_ = v; }
    Vec2 velocity() const { return velocity_; }
    void set_up_direction(Vec2 up) { up_ = up.normalized(); }
    Vec2 up_direction() const { return up_; }
    // How far down a standing body looks for floor to stay on (the hero uses 6 px).
    void set_floor_snap_length(float px) { snap_length_ = px < 0.0f ? 0.0f : px; }
    float floor_snap_length() const { return snap_length_; }
    void set_floor_max_angle(float radians) { floor_max_angle_ = radians; }
    float floor_max_angle() const { return floor_max_angle_; }

    // Moves by velocity × dt against the bodies on the mask and updates the contacts. Velocity
    // loses its part into each floor, wall or ceiling met. True when anything was touched.
    bool move_and_slide(float dt);

    // --- contacts of the last move ---
    bool is_on_floor() const { return on_floor_; }
    bool is_on_wall() const { return on_wall_; }
    bool is_on_ceiling() const { return on_ceiling_; }
    // Points away from the floor / wall; zero without one.
    Vec2 floor_normal() const { return floor_normal_; }
    Vec2 wall_normal() const { return wall_normal_; }
    // The side the wall is on: -1 left, +1 right, 0 none.
    int wall_side() const { return on_wall_ ? (wall_normal_.x > 0.0f ? -1 : 1) : 0; }
    // Every contact of the last move (each collider or tile cell once), carried and snapped ones too.
    const std::vector<KinematicCollision>& last_collisions() const { return collisions_; }
    // The collider stood on after the last move; null off the floor.
    CollisionObject2D* floor_collider() const;
    // How far the last move took the body, carrying included.
    Vec2 last_motion() const { return last_motion_; }

    // Lets the body fall through the one-way platforms it stands on or is inside now; each counts
    // again once the body is clear of it.
    void drop_through_one_way();
    bool is_dropping_through() const { return !dropping_.empty(); }

    // Would moving by `motion` collide, and where would the body stop? Does not move it.
    MotionResult test_move(Vec2 motion) const { return test_move_from(world_position(), motion); }
    // The same, as if the body stood at `global_position`.
    MotionResult test_move_from(Vec2 global_position, Vec2 motion) const;

    // Puts the body at `global_position` at once: no contacts, no platform carry and no
    // interpolation from the old place. Velocity is kept.
    void teleport(Vec2 global_position);
    // The global position before the last move, for drawing between fixed steps.
    Vec2 previous_position() const { return previous_position_; }
    Vec2 interpolated_position(float fraction) const { return lerp(previous_position_, world_position(), fraction); }

    // Everything one move hands to the next: the place, the velocity, the contacts of the last move,
    // the platform ridden and the one-way platforms being dropped through. A search or a rewind saves
    // it and puts it back to play the same moment again; the contact list itself is not kept.
    struct MotionState {
        Vec2 position;
        Vec2 velocity;
        bool on_floor = false;
        bool on_wall = false;
        bool on_ceiling = false;
        Vec2 floor_normal;
        Vec2 wall_normal;
        Vec2 last_motion;
        Vec2 previous_position;
        WeakRef<CollisionObject2D> platform;
        Vec2 platform_anchor;
        std::vector<WeakRef<CollisionObject2D>> dropping;
    };
    MotionState motion_state() const;
    // Puts the body back as it was when `state` was taken; the next move goes on from there.
    void restore_motion(const MotionState& state);

private:
    using SolidBox = PhysicsWorld::SolidBox;
    struct Hit {
        float t = 2.0f;
        Vec2 normal;
    };
    int collision_box() const;
    bool skips(const SolidBox& s) const;
    // The earliest contact of `box` moved by `motion` among the solids; t > 1 without one.
    Hit first_contact(const Rect2& box, Vec2 motion, const std::vector<SolidBox>& solids) const;
    void push_out(Rect2& box, Vec2 motion, const std::vector<SolidBox>& solids) const;
    // Slides `box` along `motion`; records contacts and flags when `record` is set.
    void slide(Rect2& box, Vec2 motion, const std::vector<SolidBox>& solids, bool record);
    void note_contact(const SolidBox& s, Vec2 normal, const Rect2& box);
    void classify(Vec2 normal);
    void prune_dropping(const Rect2& box);
    void place_box(const Rect2& start, const Rect2& end);

    Vec2 velocity_;
    Vec2 up_{0.0f, -1.0f};
    float snap_length_ = DEFAULT_FLOOR_SNAP;
    float floor_max_angle_ = DEFAULT_FLOOR_MAX_ANGLE;
    bool on_floor_ = false;
    bool on_wall_ = false;
    bool on_ceiling_ = false;
    Vec2 floor_normal_;
    Vec2 wall_normal_;
    Vec2 last_motion_;
    Vec2 previous_position_;
    std::vector<KinematicCollision> collisions_;
    WeakRef<CollisionObject2D> platform_;
    Vec2 platform_anchor_;
    std::vector<WeakRef<CollisionObject2D>> dropping_;
    mutable std::vector<SolidBox> solids_;
    mutable std::vector<size_t> contacts_;
};

}  // namespace kelvo
