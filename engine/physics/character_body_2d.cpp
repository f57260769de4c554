/*
 * Moves a character by sweeping its first usable box against the solids the world gathers and
 * sliding along what it hits. move_and_slide keeps a fixed order: ride the platform stood on, push
 * out of overlaps, slide by the velocity, snap to the floor, store the placement and remember the
 * platform for the next move. This works on a local box that is written back at the end. solids_
 * and contacts_ are shared scratch: contacts_ holds indices into the solids last swept, so it must
 * be read before the next first_contact.
 */
#include "engine/physics/character_body_2d.h"

#include <algorithm>

namespace kelvo {

namespace {

constexpr float EPS = geom::CONTACT_EPS;
// Contacts at times closer than this are the same contact (two tiles met at once along a seam).
constexpr float SAME_TIME = 1e-5f;

// The overlap has to exceed EPS, so a body flush against a solid's side does not count as above or
// below it.
bool x_overlap(const Rect2& a, const Rect2& b) { return a.left() < b.right() - EPS && b.left() < a.right() - EPS; }

// Puts the box flush against the contact's face, so rounding never leaves it inside or a hair off.
void align_to(Rect2& box, const Rect2& solid, Vec2 n) {
    // Only the normal's axis is changed. With n = (0, -1), a solid top at 100 and a box 20 high,
    // position.y becomes 80.
    if (n.y < 0.0f)
        box.position.y = solid.top() - box.size.y;
    else if (n.y > 0.0f)
        box.position.y = solid.bottom();
    else if (n.x < 0.0f)
        box.position.x = solid.left() - box.size.x;
    else if (n.x > 0.0f)
        box.position.x = solid.right();
}

}  // namespace

CharacterBody2D::CharacterBody2D(std::string name) : CollisionObject2D(Kind::Character, std::move(name)) {}

// Movement uses only the first enabled box with a real size; circles and further boxes play no
// part in it. With -1 the body moves without collisions.
int CharacterBody2D::collision_box() const {
    for (int i = 0; i < shape_count(); ++i) {
        const CollisionShape& s = shape(i);
        if (s.enabled && s.kind == ShapeKind::Box && s.size.x > 0.0f && s.size.y > 0.0f) return i;
    }
    return -1;
}

// Looks the floor up by its normal among the recorded contacts. After restore_motion on_floor_ may
// be true while collisions_ is empty, and the answer is then null until the next move.
CollisionObject2D* CharacterBody2D::floor_collider() const {
    if (!on_floor_) return nullptr;
    for (const KinematicCollision& c : collisions_)
        if (c.normal == floor_normal_) return c.collider;
    return nullptr;
}

// Only one-way solids can be skipped; being listed in dropping_ does not open a collider's
// ordinary solids.
bool CharacterBody2D::skips(const SolidBox& s) const {
    if (!s.one_way) return false;
    for (const auto& d : dropping_)
        if (d.get() == s.collider) return true;
    return false;
}

// Finds the earliest contact as a fraction of motion, and callers read t above 1 as nothing in the
// way. contacts_ collects the solids met at that time with that same normal.
CharacterBody2D::Hit CharacterBody2D::first_contact(const Rect2& box, Vec2 motion, const std::vector<SolidBox>& solids) const {
    Hit best;
    contacts_.clear();
    for (size_t i = 0; i < solids.size(); ++i) {
        const SolidBox& s = solids[i];
        if (s.one_way) {
            // Solid only to a body coming down whose bottom is not more than the margin into it.
            if (skips(s) || motion.y <= 0.0f || box.bottom() > s.box.top() + s.one_way_margin + EPS) continue;
        }
        std::optional<geom::Toi> toi = geom::sweep_box_box(box, motion, s.box);
        // The sweep can also report the side of a one-way solid; only a landing on its top, with a
        // normal pointing up, counts.
        if (!toi || (s.one_way && toi->normal.y >= 0.0f)) continue;
        // Two floor tiles met at t 0.500000 and 0.500004 with the same normal are one contact, and
        // both are listed.
        bool same = std::fabs(toi->t - best.t) <= SAME_TIME && toi->normal == best.normal;
        if (same) {
            contacts_.push_back(i);
            continue;
        }
        // Earlier wins; at the same time a vertical contact wins, so a corner lands rather than snags.
        bool better = toi->t < best.t - SAME_TIME ||
                      (std::fabs(toi->t - best.t) <= SAME_TIME && toi->normal.y != 0.0f && best.normal.y == 0.0f);
        if (better) {
            best = Hit{toi->t, toi->normal};
            // Drops the solids collected for the contact that was just beaten.
            contacts_.assign(1, i);
        }
    }
    return best;
}

// Each pass applies only the shallowest push of all the overlaps and then looks again, since one
// push may end or cause others. Four passes bound the work; an overlap that is still there
// afterwards stays.
void CharacterBody2D::push_out(Rect2& box, Vec2 motion, const std::vector<SolidBox>& solids) const {
    for (int pass = 0; pass < 4; ++pass) {
        bool found = false;
        Vec2 best_push;
        float best_depth = 0.0f;
        for (const SolidBox& s : solids) {
            // Shrunk by EPS, so a body resting flush on a solid is not taken for one inside it.
            if (!box.intersects(s.box.grow(-EPS))) continue;
            Vec2 push;
            float depth;
            if (s.one_way) {
                // Lifted onto the top only from within the margin and when not rising through it.
                depth = box.bottom() - s.box.top();
                if (skips(s) || motion.y < 0.0f || depth > s.one_way_margin + EPS) continue;
                push = {0.0f, -depth};
            } else {
                // The shallowest way out through an open face; up first on ties.
                const struct {
                    uint8_t face;
                    float depth;
                    Vec2 dir;
                } ways[4] = {
                    {SolidBox::OPEN_TOP, box.bottom() - s.box.top(), {0.0f, -1.0f}},
                    {SolidBox::OPEN_LEFT, box.right() - s.box.left(), {-1.0f, 0.0f}},
                    {SolidBox::OPEN_RIGHT, s.box.right() - box.left(), {1.0f, 0.0f}},
                    {SolidBox::OPEN_BOTTOM, s.box.bottom() - box.top(), {0.0f, 1.0f}},
                };
                bool any = false;
                depth = 0.0f;
                for (const auto& way : ways) {
                    // Equal depths keep the earlier row of the table. A body 3 below the top and 5
                    // past the left side goes up by 3; if the top is not an open face, it goes
                    // left by 5, provided the other ways are deeper.
                    if (!(s.open_faces & way.face) || (any && way.depth >= depth)) continue;
                    any = true;
                    depth = way.depth;
                    push = way.dir * way.depth;
                }
                if (!any) continue;  // buried among other cells: they push the body out
            }
            if (!found || depth < best_depth) {
                found = true;
                best_depth = depth;
                best_push = push;
            }
        }
        if (!found) return;
        box.position += best_push;
    }
}

// The same collider, cell and normal is recorded once, so touching one tile twice in a move gives
// one entry, while touching two of its sides gives two.
void CharacterBody2D::note_contact(const SolidBox& s, Vec2 normal, const Rect2& box) {
    for (const KinematicCollision& c : collisions_)
        if (c.collider == s.collider && c.cell_x == s.cell_x && c.cell_y == s.cell_y && c.normal == normal) return;
    KinematicCollision k;
    k.collider = s.collider;
    k.object = s.collider->object();
    k.normal = normal;
    // The stored placement still stands at the start of the move here, so the distance box has
    // covered is added to it.
    k.position = world_position() + (box.position - shape_box(collision_box()).position);
    k.cell_x = s.cell_x;
    k.cell_y = s.cell_y;
    collisions_.push_back(k);
}

// Sorts a contact by its angle from up_. With a limit of 50 degrees, a normal at 0 is floor, at 90
// wall and at 180 ceiling. Flags are only set here, so one move can end on a floor and a wall
// together.
void CharacterBody2D::classify(Vec2 n) {
    // Rounding can bring the dot product just past 1, where acos gives NaN; both comparisons would
    // then fail and a floor would pass for a wall.
    float angle = std::acos(clampf(n.dot(up_), -1.0f, 1.0f));
    constexpr float SLACK = 0.01f;  // radians, so exactly 50 degrees still counts as floor
    if (angle <= floor_max_angle_ + SLACK) {
        on_floor_ = true;
        floor_normal_ = n;
    } else if (angle >= PI - floor_max_angle_ - SLACK) {
        on_ceiling_ = true;
    } else {
        on_wall_ = true;
        wall_normal_ = n;
    }
}

// With record off, as when riding a platform, the box slides without touching the contacts, the
// flags or the velocity. Motion left over after MAX_SLIDES contacts is dropped.
void CharacterBody2D::slide(Rect2& box, Vec2 motion, const std::vector<SolidBox>& solids, bool record) {
    for (int i = 0; i < MAX_SLIDES; ++i) {
        // Reached after hitting a surface head-on, when removing the part along the normal leaves
        // nothing.
        if (motion.length_squared() < 1e-12f) return;
        Hit h = first_contact(box, motion, solids);
        if (h.t > 1.0f) {
            box.position += motion;
            return;
        }
        box.position += motion * h.t;
        align_to(box, solids[contacts_.front()].box, h.normal);
        if (record) {
            for (size_t idx : contacts_) note_contact(solids[idx], h.normal, box);
            classify(h.normal);
            // Only the part of the velocity going into the surface is removed. (30, 40) against
            // the normal (0, -1) gives into = -40 and becomes (30, 0); a velocity already leaving
            // the surface is kept.
            float into = velocity_.dot(h.normal);
            if (into < 0.0f) velocity_ -= h.normal * into;
        }
        Vec2 rest = motion * (1.0f - h.t);
        // Turns the remaining motion along the surface. Motion (10, 10) stopped at t 0.4 leaves
        // (6, 6), which a floor with normal (0, -1) turns into (6, 0).
        motion = rest - h.normal * rest.dot(h.normal);
    }
}

// A collider becomes solid again once the body neither overlaps nor rests on any of its boxes.
// Only solids_ is searched, so one that the last gather did not bring in is released as well.
void CharacterBody2D::prune_dropping(const Rect2& box) {
    std::erase_if(dropping_, [&](const WeakRef<CollisionObject2D>& ref) {
        CollisionObject2D* c = ref.get();
        if (!c) return true;
        for (const SolidBox& s : solids_) {
            if (s.collider != c) continue;
            bool inside = box.intersects(s.box.grow(-EPS));
            // Resting on the top has to count too, or the entry could vanish before the body had
            // begun to fall.
            bool on_top = x_overlap(box, s.box) && std::fabs(box.bottom() - s.box.top()) <= EPS;
            if (inside || on_top) return false;
        }
        return true;
    });
}

void CharacterBody2D::place_box(const Rect2& start, const Rect2& end) { shift_placement(end.position - start.position); }

// Flags and collisions_ describe this call alone, so they are cleared first, and was_on_floor
// keeps the old answer for the ride and the snap. Returns true if any contact was recorded,
// including one found by the snap.
bool CharacterBody2D::move_and_slide(float dt) {
    collisions_.clear();
    bool was_on_floor = on_floor_;
    on_floor_ = on_wall_ = on_ceiling_ = false;
    floor_normal_ = wall_normal_ = Vec2{};
    PhysicsWorld* w = world();
    if (!w) update_placement();
    previous_position_ = world_position();
    // Kept from before the slide, which removes parts of velocity_, so that the snap can still
    // tell a jump.
    Vec2 v0 = velocity_;
    Vec2 motion = velocity_ * dt;
    int bi = collision_box();
    CollisionObject2D* platform = platform_.get();
    // Cleared here and set again only if this move ends on a floor that can be ridden.
    platform_.reset();
    // Without a world, a usable box or active collision, the body takes the whole motion freely.
    if (!w || bi < 0 || !is_collision_active()) {
        shift_placement(motion);
        last_motion_ = motion;
        return false;
    }
    const Rect2 start = shape_box(bi);
    Rect2 box = start;

    // Ride what the body stood on: follow it by however far it moved since the last move.
    if (was_on_floor && platform && platform->is_collision_active() && (platform->collision_layer() & collision_mask())) {
        // The anchor is where the platform stood when the body's last move ended. If it was at x
        // 100 and is now at 103, carry is (3, 0).
        Vec2 carry = platform->world_position() - platform_anchor_;
        if (carry != Vec2{}) {
            w->gather_solids(box.merge(Rect2{box.position + carry, box.size}).grow(1.0f), collision_mask(), this, solids_);
            // The platform has already moved and the body has not, so the two may overlap; it must
            // not block its own rider.
            std::erase_if(solids_, [&](const SolidBox& s) { return s.collider == platform; });
            slide(box, carry, solids_, false);
        }
    }

    // One gather covers the whole move, the recovery and the floor snap.
    const float reach = snap_length_ + 4.0f;
    // Captures by reference, so a second call gathers around wherever box is by then.
    auto gather = [&] {
        w->gather_solids(box.merge(Rect2{box.position + motion, box.size}).grow(reach), collision_mask(), this, solids_);
    };
    gather();
    Vec2 before_push = box.position;
    push_out(box, motion, solids_);
    // A push of more than 2 units (its square is above 4) may have carried the box out of the
    // gathered region.
    if ((box.position - before_push).length_squared() > 4.0f) gather();
    slide(box, motion, solids_, true);

    // Stay on the floor over small steps down, unless the body is heading up (a jump).
    if (was_on_floor && !on_floor_ && snap_length_ > 0.0f && v0.dot(up_) <= 0.0f) {
        // With a snap length of 8 and a floor 3 below, h.t is 0.375 and the box goes down by 3.
        Vec2 snap = -up_ * snap_length_;
        Hit h = first_contact(box, snap, solids_);
        if (h.t <= 1.0f) {
            float angle = std::acos(clampf(h.normal.dot(up_), -1.0f, 1.0f));
            // Uses the limit and slack of classify, but before moving, so a contact that is no
            // floor leaves the box where it was.
            if (angle <= floor_max_angle_ + 0.01f) {
                box.position += snap * h.t;
                align_to(box, solids_[contacts_.front()].box, h.normal);
                for (size_t idx : contacts_) note_contact(solids_[idx], h.normal, box);
                classify(h.normal);
            }
        }
    }

    // The first write to the node in a colliding move; note_contact relies on the old placement up
    // to here.
    place_box(start, box);
    // Includes the ride, the push and the snap, so it can differ from velocity times dt.
    last_motion_ = box.position - start.position;
    if (on_floor_) {
        for (const KinematicCollision& c : collisions_) {
            // Tile grids are not ridden. The first other collider with the floor's normal becomes
            // the platform, and its present position is the zero point for the next ride.
            if (c.normal != floor_normal_ || c.collider->kind() == Kind::TileGrid) continue;
            platform_ = WeakRef<CollisionObject2D>(c.collider);
            platform_anchor_ = c.collider->world_position();
            break;
        }
    }
    prune_dropping(box);
    return !collisions_.empty();
}

// Moves nothing itself: it lists the one-way colliders the body stands on or overlaps, and the
// next move_and_slide lets it fall through them. prune_dropping takes them off the list again.
void CharacterBody2D::drop_through_one_way() {
    PhysicsWorld* w = world();
    int bi = collision_box();
    if (!w || bi < 0) return;
    Rect2 box = shape_box(bi);
    w->gather_solids(box.grow(1.0f), collision_mask(), this, solids_);
    for (const SolidBox& s : solids_) {
        if (!s.one_way) continue;
        bool inside = box.intersects(s.box.grow(-EPS));
        bool on_top = x_overlap(box, s.box) && std::fabs(box.bottom() - s.box.top()) <= EPS;
        if (!inside && !on_top) continue;
        // One collider can supply several boxes, so it may turn up here more than once.
        bool listed = std::any_of(dropping_.begin(), dropping_.end(), [&](const auto& d) { return d.get() == s.collider; });
        if (!listed) dropping_.emplace_back(s.collider);
    }
}

// Sweeps as if the body stood at global_position and leaves the node where it is. On a hit travel
// and remainder add up to motion; otherwise travel is all of it.
MotionResult CharacterBody2D::test_move_from(Vec2 global_position, Vec2 motion) const {
    MotionResult r;
    r.travel = motion;
    PhysicsWorld* w = world();
    int bi = collision_box();
    if (!w || bi < 0 || !is_collision_active()) return r;
    Rect2 box = shape_box(bi);
    box.position += global_position - world_position();
    w->gather_solids(box.merge(Rect2{box.position + motion, box.size}).grow(1.0f), collision_mask(), this, solids_);
    for (const SolidBox& s : solids_) {
        // Being inside a one-way solid does not count as stuck; such solids only matter to the
        // sweep below.
        if (s.one_way || !box.intersects(s.box.grow(-EPS))) continue;
        // Already inside something solid: stuck where it stands.
        r.collided = true;
        r.travel = Vec2{};
        r.remainder = motion;
        // Starting inside gives no entry face, so the normal simply points back along the motion.
        r.normal = -motion.normalized();
        r.collider = s.collider;
        return r;
    }
    Hit h = first_contact(box, motion, solids_);
    if (h.t > 1.0f) return r;
    r.collided = true;
    r.travel = motion * h.t;
    r.remainder = motion - r.travel;
    r.normal = h.normal;
    r.collider = solids_[contacts_.front()].collider;
    return r;
}

// Besides the position and velocity, the snapshot keeps what the next move reads from the last
// one: the floor flag, the platform with its anchor and the dropping list.
CharacterBody2D::MotionState CharacterBody2D::motion_state() const {
    MotionState m;
    m.position = world_position();
    m.velocity = velocity_;
    m.on_floor = on_floor_;
    m.on_wall = on_wall_;
    m.on_ceiling = on_ceiling_;
    m.floor_normal = floor_normal_;
    m.wall_normal = wall_normal_;
    m.last_motion = last_motion_;
    m.previous_position = previous_position_;
    m.platform = platform_;
    m.platform_anchor = platform_anchor_;
    m.dropping = dropping_;
    return m;
}

void CharacterBody2D::restore_motion(const MotionState& m) {
    Node2D::set_global_position(m.position);
    // Node2D's own setter was called, which bypasses this class's placement cache, so the cache is
    // refreshed by hand.
    update_placement();
    velocity_ = m.velocity;
    on_floor_ = m.on_floor;
    on_wall_ = m.on_wall;
    on_ceiling_ = m.on_ceiling;
    floor_normal_ = m.floor_normal;
    wall_normal_ = m.wall_normal;
    last_motion_ = m.last_motion;
    previous_position_ = m.previous_position;
    platform_ = m.platform;
    platform_anchor_ = m.platform_anchor;
    dropping_ = m.dropping;
    // Contacts are not part of the snapshot, and those of the abandoned move no longer apply.
    collisions_.clear();
}

void CharacterBody2D::teleport(Vec2 global_position) {
    Node2D::set_global_position(global_position);
    update_placement();
    // Start and end now coincide, so the jump does not look like movement. The platform is
    // forgotten as well, or the next move would add its ride; velocity_ is kept.
    previous_position_ = world_position();
    on_floor_ = on_wall_ = on_ceiling_ = false;
    floor_normal_ = wall_normal_ = last_motion_ = Vec2{};
    collisions_.clear();
    platform_.reset();
    dropping_.clear();
}

}  // namespace kelvo
