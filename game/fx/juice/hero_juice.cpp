/*
 * Drives the hero's feedback from two sides: signals, which raise one-shot effects, and the
 * physics step, which polls the hero for landings, wall slides and the idle pose and runs down the
 * timers that drawing reads. enter_tree finds the hero two levels up and connects the signals;
 * without a hero the handlers and the step do nothing visible. Effects are added to the hero's
 * parent, so they stay where they were raised while the hero moves on. calm_ mirrors the
 * reduced-motion setting and gates the moving parts.
 */
#include "game/fx/juice/hero_juice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/settings.h"
#include "game/core/sprite_lib.h"
#include "game/fx/juice/ground_shadow.h"
#include "game/fx/juice/impact_spark.h"
#include "game/fx/juice/paint_splatter.h"
#include "game/fx/juice/pause_watch.h"
#include "game/fx/juice/pickup_aura.h"
#include "game/levels/juice_views.h"
#include "game/records/pigment_colors.h"

namespace kelvo {

namespace {

const Color SCARF_COLOR = Color::from_rgba8(0xe8, 0xa6, 0x3c);
const Color SCARF_HI = Color::from_rgba8(0xff, 0xde, 0x8a);
const Color SCARF_INK = Color::from_rgba8(0x0d, 0x0a, 0x29);
const Color GOLD = Color::from_rgba8(0xff, 0xd8, 0x6e);
const Color DUST = Color::from_rgba8(0xea, 0xda, 0xc0);
constexpr const char* CHECKPOINTS = "checkpoints";
// Landings faster than this raise dust, px/s.
constexpr float DUST_SPEED = 55.0f;
// The idle hero moves at most this fast, px/s.
constexpr float IDLE_SPEED = 20.0f;

// Zero counts as right, so offsets and directions multiplied by the result do not collapse.
int sign_of(int v) { return v < 0 ? -1 : 1; }

}  // namespace

HeroJuice::HeroJuice() : Node2D(NAME) {
    set_z_index(-1);
    set_z_as_relative(true);
    // A pause caught mid-flash shows the hero unflashed; the flash ends once the game runs again.
    add<PauseWatch>([this](bool held) {
        if (HeroVisualView* vis = visual())
            vis->set_hit_flash(held || calm_ ? 0.0f : std::clamp(flash_left_ / HIT_FLASH_TIME, 0.0f, 1.0f));
    });
}

HeroView* HeroJuice::hero() const {
    Node* h = hero_node_.get();
    return h ? dynamic_cast<HeroView*>(h) : nullptr;
}

HeroVisualView* HeroJuice::visual() const { return dynamic_cast<HeroVisualView*>(parent()); }

// Null while the hero is gone or has no parent; spawn then drops its effect.
Node* HeroJuice::world() const {
    Node* h = hero_node_.get();
    return h ? h->parent() : nullptr;
}

Color HeroJuice::pigment_color() const {
    const HeroView* h = hero();
    const GameData* data = GameData::of(this);
    const PigmentColors table = data ? data->pigment_colors() : PigmentColors{};
    return table.color_of(h ? h->held_pigment() : std::string_view{"base"});
}

void HeroJuice::enter_tree() {
    Node* above = parent() ? parent()->parent() : nullptr;
    auto* view = dynamic_cast<HeroView*>(above);
    hero_node_ = WeakRef<Node2D>(view ? &view->hero_node() : nullptr);
    // Read directly here because the link below reports only later changes.
    calm_ = Settings::motion_reduced(this);
    // Entering again (the hero moved to another level's world) keeps the one link it has.
    if (Settings* settings = Settings::of(this); settings && !settings_link_.connected())
        settings_link_ = settings->changed.connect(this, [this](const std::string&) { calm_ = Settings::motion_reduced(this); });
    HeroView* h = hero();
    if (!h) return;
    Node2D& body = h->hero_node();
    // The shadow stays a child when this node leaves and enters again, so looking it up by name
    // prevents a second one.
    if (!find_child(GroundShadow::NAME, false)) {
        auto shadow = std::make_unique<GroundShadow>();
        shadow->target = WeakRef<Node2D>(&body);
        shadow->shadow_width = 20.0f;
        shadow->half_height = 20.0f;
        shadow_ = WeakRef<GroundShadow>(add_child(std::move(shadow)));
    }
    // Starting from the hero's present state keeps a hero that enters already standing on the
    // floor from being taken for one that has just landed.
    was_on_floor_ = h->hero_on_floor();
    prev_vy_ = h->hero_velocity().y;
    // A node entered again (or twice while its parent enters) keeps the one set of connections.
    if (listening_to_ == WeakRef<Node2D>(&body)) {
        lay_out_scarf();
        return;
    }
    listening_to_ = WeakRef<Node2D>(&body);
    h->shot_signal().connect(this, [this](int level) { on_shot(level); });
    h->dash_signal().connect(this, [this] { on_dash(); });
    h->hurt_signal().connect(this, [this](int) { on_hurt(); });
    h->respawn_signal().connect(this, [this] { on_respawned(); });
    if (Signal<>* death = h->death_signal()) death->connect(this, [this] { on_died(); });
    lay_out_scarf();
}

// Returns the neck point in world space and sets face to the side the scarf trails away from. On a
// wall slide that side is the wall, whichever way the hero faces, so the cloth hangs into the
// open. Facing right, the point is 1 px left of the hero's centre and 8.5 px above it.
Vec2 HeroJuice::scarf_anchor(int& face) const {
    const HeroView* h = hero();
    const int facing = h ? sign_of(h->hero_facing()) : 1;
    face = facing;
    if (h && h->hero_motion() == HeroView::Motion::WALL_SLIDE && h->hero_wall_side() != 0) face = sign_of(h->hero_wall_side());
    Node2D* body = hero_node_.get();
    const Vec2 at = body ? body->global_position() : global_position();
    return at + Vec2{-static_cast<float>(face), -8.5f};
}

void HeroJuice::lay_out_scarf() {
    int face = 1;
    const Vec2 anchor = scarf_anchor(face);
    const HeroView* h = hero();
    const float facing = static_cast<float>(h ? sign_of(h->hero_facing()) : 1);
    // Point 4 lies 12 px behind the anchor and 2.8 px below it. The links come out slightly longer
    // than SCARF_SEG_LEN, and the next moving step pulls them back to length.
    for (int i = 0; i < SCARF_POINTS; ++i)
        scarf_[static_cast<size_t>(i)] =
            anchor + Vec2{-facing * static_cast<float>(i) * SCARF_SEG_LEN, static_cast<float>(i) * 0.7f};
    scarf_ready_ = true;
}

void HeroJuice::scarf_step(float dt) {
    const HeroView* h = hero();
    if (!h) return;
    if (!scarf_ready_) lay_out_scarf();
    int face = 1;
    const Vec2 anchor = scarf_anchor(face);
    const float back = -static_cast<float>(face);
    // The still pose is rebuilt from the anchor each step, without wind or flutter, so the scarf
    // follows the hero rigidly.
    if (calm_) {
        for (int i = 0; i < SCARF_POINTS; ++i)
            scarf_[static_cast<size_t>(i)] = anchor + Vec2{back * static_cast<float>(i) * 2.55f, static_cast<float>(i) * 1.1f};
        return;
    }
    // A jump this large is a change of place and not motion; simulating it would whip the whole
    // scarf across the gap.
    if (scarf_[0].distance_to(anchor) > SCARF_SNAP) {
        lay_out_scarf();
        return;
    }
    scarf_[0] = anchor;
    const Vec2 v = h->hero_velocity();
    // With y pointing down, the vertical part lets the scarf sag at rest and lift in a fall.
    // Standing gives 22, falling at 100 px/s gives 8, and from about 214 px/s it settles at -8,
    // which blows upward. Rising fast doubles the sag to 44 at most.
    const Vec2 wind{back * (24.0f + std::fabs(v.x) * 0.14f), 22.0f - std::clamp(v.y * 0.14f, -22.0f, 30.0f)};
    for (int i = 1; i < SCARF_POINTS; ++i) {
        // Each link lags the one before it by 1.25 radians, which makes the sway run along the
        // scarf as a wave.
        const float flutter = std::sin(clock_ * 8.0f - static_cast<float>(i) * 1.25f) * (14.0f + std::fabs(v.x) * 0.07f);
        Vec2& p = scarf_[static_cast<size_t>(i)];
        const Vec2 prev = scarf_[static_cast<size_t>(i - 1)];
        // The wind moves the point, then the point is put back exactly one link length from its
        // predecessor. This has to run from neck to tip, because prev must already hold this
        // step's position. When goal and prev coincide there is no direction to normalize, so the
        // link is laid straight back.
        const Vec2 goal = p + (wind + Vec2{0.0f, flutter}) * dt;
        const Vec2 d = goal - prev;
        p = d.length() <= 0.001f ? prev + Vec2{back * SCARF_SEG_LEN, 0.0f} : prev + d.normalized() * SCARF_SEG_LEN;
    }
}

// Takes ownership of the effect and places it at a world point, converted into the host's own
// space when the host has one. The position is set before add_child because ImpactSpark reads it
// on entering the tree to build its seed. Without a host the effect is destroyed here.
void HeroJuice::spawn(std::unique_ptr<Node2D> effect, Vec2 world_at) {
    Node* host = world();
    if (!host) return;
    if (auto* host2d = dynamic_cast<Node2D*>(host))
        effect->set_position(host2d->to_local(world_at));
    else
        effect->set_position(world_at);
    host->add_child(std::move(effect));
}

void HeroJuice::physics_process(double delta) {
    HeroView* h = hero();
    HeroVisualView* vis = visual();
    if (!h || !vis) return;
    const float dt = static_cast<float>(delta);
    const Vec2 at = h->hero_node().global_position();
    const Vec2 v = h->hero_velocity();
    clock_ += dt;
    recent_shot_ = std::max(0.0f, recent_shot_ - dt);
    streak_cd_ = std::max(0.0f, streak_cd_ - dt);
    // Reduced motion switched on during a fade ends it.
    fade_left_ = calm_ ? 0.0f : std::max(0.0f, fade_left_ - dt);

    const bool floor = h->hero_on_floor();
    // The landing is judged by the fall speed stored on the step before, since the current
    // velocity may already have lost it to the floor. That speed also sizes the dust: 260 px/s
    // gives 1.0, with limits of 0.75 below 195 and 1.35 above 351.
    if (floor && !was_on_floor_ && prev_vy_ > DUST_SPEED && !calm_) {
        auto dust = std::make_unique<ImpactSpark>(ImpactSpark::Mode::DUST);
        dust->color = DUST.lerp(pigment_color(), 0.22f);
        dust->core_color = Color::from_rgba8(0xff, 0xf6, 0xe6);
        dust->scale_factor = std::clamp(prev_vy_ / 260.0f, 0.75f, 1.35f);
        spawn(std::move(dust), at + Vec2{0.0f, 19.0f});
    }
    was_on_floor_ = floor;
    prev_vy_ = v.y;

    // The cooldown spaces the streaks by at least 0.08 s, whatever the step rate. They start 11 px
    // toward the wall and shoot up, leaning slightly away from it.
    if (h->hero_motion() == HeroView::Motion::WALL_SLIDE && !calm_ && streak_cd_ <= 0.0f) {
        streak_cd_ = WALL_STREAK_EVERY;
        const float side = static_cast<float>(h->hero_wall_side());
        auto streak = std::make_unique<ImpactSpark>(ImpactSpark::Mode::WALL_STREAK);
        streak->color = pigment_color().lightened(0.25f);
        streak->core_color = Color::from_rgba8(0xff, 0xf8, 0xe8);
        streak->direction = Vec2{-side * 0.15f, -1.0f}.normalized();
        spawn(std::move(streak), at + Vec2{side * 11.0f, 4.0f});
    }

    // Clearing the timer as well as the shader means a flash cut short here does not resume when
    // motion is allowed again.
    if (calm_) {
        flash_left_ = 0.0f;
        vis->set_hit_flash(0.0f);
    } else if (flash_left_ > 0.0f) {
        flash_left_ = std::max(0.0f, flash_left_ - dt);
        vis->set_hit_flash(std::clamp(flash_left_ / HIT_FLASH_TIME, 0.0f, 1.0f));
    } else {
        vis->set_hit_flash(0.0f);
    }

    Sprite2D* sprite = vis->shown_sprite();
    const std::string key(vis->shown_key());
    const SpriteLib& lib = SpriteLib::of(this);
    if (sprite && lib.has(key)) {
        const float k = static_cast<float>(lib.data()["sprites"][key]["scale"].as_real(1.0));
        // The sign of the x scale holds the sprite's mirroring and has to survive. The size is
        // rebuilt from the library's scale each step, because scaling the current value would let
        // the breathing pile up.
        const float sign = sprite->scale().x < 0.0f ? -1.0f : 1.0f;
        const bool idle = h->hero_motion() == HeroView::Motion::GROUND && std::fabs(v.x) <= IDLE_SPEED && !h->hero_swinging() &&
                          recent_shot_ <= 0.0f;
        if (idle && !calm_) {
            // One breath takes about 2.1 s. At its peak the sprite is 2.6% taller and 1.5%
            // narrower, so it seems to keep its volume.
            const float b = std::sin(clock_ * 3.0f);
            sprite->set_scale(Vec2{sign * k * (1.0f - 0.015f * b), k * (1.0f + 0.026f * b)});
        } else {
            sprite->set_scale(Vec2{sign * k, k});
        }
    }

    scarf_step(dt);

    scan_left_ -= dt;
    // The timer starts at 0, so the first step with a hero scans at once.
    if (scan_left_ <= 0.0f) {
        scan_left_ = CHECKPOINT_SCAN;
        scan_checkpoints();
    }
    queue_redraw();
}

// Repeated scans are harmless: a checkpoint that already has a child with the aura's name is
// passed over. Scanning again picks up checkpoints that joined the group later.
void HeroJuice::scan_checkpoints() {
    if (!tree()) return;
    for (Node* n : tree()->nodes_in_group(CHECKPOINTS)) {
        if (!dynamic_cast<Node2D*>(n) || n->find_child(PickupAura::NAME, false)) continue;
        auto aura = std::make_unique<PickupAura>();
        aura->is_checkpoint = true;
        aura->base_radius = 12.0f;
        n->add_child(std::move(aura));
    }
}

void HeroJuice::on_shot(int level) {
    recent_shot_ = RECENT_SHOT_TIME;
    const HeroView* h = hero();
    if (calm_ || !h) return;
    const float facing = static_cast<float>(sign_of(h->hero_facing()));
    auto muzzle = std::make_unique<ImpactSpark>(ImpactSpark::Mode::MUZZLE);
    muzzle->direction = Vec2{facing, 0.0f};
    muzzle->color = level >= 2 ? GOLD : pigment_color().lightened(0.25f);
    muzzle->core_color = Color::from_rgba8(0xff, 0xfd, 0xf2);
    // Levels 0, 1 and 2 give sizes of 0.85, 1.3 and 1.75.
    muzzle->scale_factor = 0.85f + static_cast<float>(level) * 0.45f;
    spawn(std::move(muzzle), hero_node_->global_position() + Vec2{facing * 16.0f, -4.0f});
}

void HeroJuice::on_dash() {
    const HeroView* h = hero();
    if (calm_ || !h) return;
    const float facing = static_cast<float>(sign_of(h->hero_facing()));
    // Reuses the wall streak, turned to point against the dash.
    auto streak = std::make_unique<ImpactSpark>(ImpactSpark::Mode::WALL_STREAK);
    streak->color = pigment_color().lightened(0.2f);
    streak->core_color = Color::from_rgba8(0xff, 0xf8, 0xe2);
    streak->direction = Vec2{-facing, 0.0f};
    streak->scale_factor = 1.25f;
    spawn(std::move(streak), hero_node_->global_position() + Vec2{-facing * 6.0f, 2.0f});
}

void HeroJuice::on_hurt() {
    const HeroView* h = hero();
    if (calm_ || !h) return;
    flash_left_ = HIT_FLASH_TIME;
    const float facing = static_cast<float>(sign_of(h->hero_facing()));
    auto splat = std::make_unique<PaintSplatter>();
    splat->color = pigment_color();
    splat->accent_color = Color::from_rgba8(0xff, 0xcf, 0x7a);
    splat->direction = Vec2{-facing, -0.6f}.normalized();
    splat->spread = 1.2f;
    splat->count = 7;
    splat->speed_min = 45.0f;
    splat->speed_max = 120.0f;
    splat->life = 0.3f;
    spawn(std::move(splat), hero_node_->global_position());
}

void HeroJuice::on_died() {
    const HeroView* h = hero();
    if (!h) return;
    // Lets on_respawned tell a respawn after a death from one without, which gets no fade.
    died_ = true;
    // Announced before the respawn moves the hero: this is where it fell. The splatter sits still
    // under reduced motion, so the spot shows in every case.
    const Vec2 at = hero_node_->global_position();
    auto burst = std::make_unique<PaintSplatter>();
    burst->color = pigment_color();
    burst->accent_color = Color::from_rgba8(0xff, 0xcf, 0x7a);
    burst->direction = Vec2{0.0f, -1.0f};
    burst->spread = std::numbers::pi_v<float>;
    burst->count = 20;
    burst->speed_min = 60.0f;
    burst->speed_max = 190.0f;
    burst->life = 0.6f;
    spawn(std::move(burst), at);
    if (calm_) return;
    auto spark = std::make_unique<ImpactSpark>(ImpactSpark::Mode::BURST);
    spark->color = pigment_color().lightened(0.25f);
    spark->core_color = Color::from_rgba8(0xff, 0xfa, 0xf0);
    spark->scale_factor = 1.4f;
    spawn(std::move(spark), at);
}

void HeroJuice::on_respawned() {
    // The respawn may move the hero less than SCARF_SNAP, so the scarf is laid out here without
    // waiting for that check.
    lay_out_scarf();
    if (died_ && !calm_) fade_left_ = RESPAWN_FADE_TIME;
    // Cleared under reduced motion too, or a later respawn without a death could fade.
    died_ = false;
}

// The square makes the veil thin quickly at first: with half the time left, opacity is 0.9 * 0.25,
// or 0.225.
float HeroJuice::respawn_veil_alpha() const {
    if (fade_left_ <= 0.0f) return 0.0f;
    const float u = std::clamp(fade_left_ / RESPAWN_FADE_TIME, 0.0f, 1.0f);
    return RESPAWN_VEIL_ALPHA * u * u;
}

void HeroJuice::draw(Canvas& c) {
    // The veil covers the world under the hero's drawing, wherever the camera stands: the hero
    // shows at once, the room comes up around it.
    if (const float a = respawn_veil_alpha(); a > 0.0f) {
        constexpr Vec2 VEIL_HALF{720.0f, 420.0f};
        c.draw_rect(Rect2{-VEIL_HALF, VEIL_HALF * 2.0f}, SCARF_INK.with_alpha(a));
    }
    if (scarf_ready_) {
        std::array<Vec2, SCARF_POINTS> p{};
        // The points are simulated in world space so that they trail behind the hero, and have to
        // be brought into this node's space for drawing.
        for (int i = 0; i < SCARF_POINTS; ++i) p[static_cast<size_t>(i)] = to_local(scarf_[static_cast<size_t>(i)]);
        constexpr int SEGMENTS = SCARF_POINTS - 1;
        // The whole ink outline goes down before any colour, otherwise each segment's outline
        // would cut across the end of the one before it. It is about 2 px wider than the cloth,
        // leaving roughly 1 px on either side.
        for (int i = 0; i < SEGMENTS; ++i) {
            const float u = static_cast<float>(i) / SEGMENTS;
            c.draw_line(p[static_cast<size_t>(i)], p[static_cast<size_t>(i + 1)], SCARF_INK, (3.4f - 2.1f * u) + 1.8f);
        }
        for (int i = 0; i < SEGMENTS; ++i) {
            const float u = static_cast<float>(i) / SEGMENTS;
            const float w = 3.2f - 2.0f * u;
            c.draw_line(p[static_cast<size_t>(i)], p[static_cast<size_t>(i + 1)], SCARF_COLOR, w);
            if (i < SEGMENTS - 1)
                c.draw_line(p[static_cast<size_t>(i)], p[static_cast<size_t>(i + 1)], SCARF_HI, std::max(0.8f, w * 0.35f));
        }
    }
    const HeroView* h = hero();
    if (!h || !h->hero_charging()) return;
    const float prog = std::clamp(h->hero_charge_time() / std::max(h->hero_full_charge_time(), 0.01f), 0.0f, 1.0f);
    // Keeps a short press from flickering a glow.
    if (prog < 0.12f) return;
    const int level = h->hero_charge_level();
    const Color col = level >= 2   ? Color::from_rgba8(0xff, 0xe8, 0x84)
                      : level == 1 ? Color::from_rgba8(0x6c, 0xe0, 0xff)
                                   : pigment_color().lightened(0.3f);
    const float pulse = calm_ ? 0.0f : std::sin(clock_ * 16.0f) * 1.5f;
    c.draw_circle(Vec2{0.0f, -2.0f}, 12.0f + 14.0f * prog + pulse, col.with_alpha(0.14f + 0.14f * prog));
    c.draw_circle(Vec2{0.0f, -2.0f}, 7.0f + 8.0f * prog, Color{1.0f, 0.98f, 0.9f, 0.12f + 0.14f * prog});
    if (calm_) return;
    // The motes, 4, 6 or 8 by level, spiral in to the point where on_shot places its muzzle flash.
    // Each one's phase runs from 0 to 1 and wraps; it sets distance, size and brightness together,
    // so a mote starts invisible at the rim and is brightest on arrival. At level 1 and phase 0.25
    // it is 24 px out. Spacing the phases by 1/n keeps them from arriving together.
    const int n = 4 + 2 * level;
    const float facing = static_cast<float>(sign_of(h->hero_facing()));
    for (int i = 0; i < n; ++i) {
        const float fi = static_cast<float>(i);
        const float phase = std::fmod(clock_ * (1.8f + 0.7f * static_cast<float>(level)) + fi / static_cast<float>(n), 1.0f);
        const float angle = TAU * fi / static_cast<float>(n) + clock_ * 2.2f;
        const float dist = (1.0f - phase) * (24.0f + 8.0f * static_cast<float>(level));
        const Vec2 p = Vec2{facing * 16.0f, -4.0f} + Vec2{std::cos(angle), std::sin(angle)} * dist;
        c.draw_circle(p, 1.2f + 1.4f * phase, col.with_alpha(0.75f * phase));
    }
}

}  // namespace kelvo
