/*
 * Draws a glow behind the parent node, animated by age_, which stands still while motion is
 * reduced. Entering the tree records whether a checkpoint parent is already reached, so process()
 * sets off the burst only for a change seen later. The ring's ink comes from the parent's outline,
 * tried on entering and again on each step until one with alpha above zero is found. Drawing reads
 * this state and changes none of it.
 */
#include "game/fx/juice/pickup_aura.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/canvas.h"
#include "game/core/settings.h"
#include "game/fx/juice/impact_spark.h"
#include "game/levels/player_contacts.h"

namespace kelvo {

namespace {

const Color GOLD = Color::from_rgba8(0xff, 0xd8, 0x6e);
const Color PALE = Color::from_rgba8(0x9c, 0xc8, 0xe8);
// Where a checkpoint's glow sits against the checkpoint, and where its burst shows.
constexpr Vec2 CHECKPOINT_CENTRE{5.0f, -16.0f};
constexpr Vec2 BURST_OFFSET{4.0f, -14.0f};

}  // namespace

PickupAura::PickupAura() : Node2D(NAME) {}

bool PickupAura::parent_reached() const {
    const auto* cp = dynamic_cast<const CheckpointContact*>(parent());
    return cp && cp->reached();
}

void PickupAura::enter_tree() {
    set_z_index(-1);
    set_z_as_relative(true);
    if (is_checkpoint && parent()) was_reached_ = parent_reached();
    take_ring_ink();
    calm_ = Settings::motion_reduced(this);
    // Entering again (its pickup moved, or its room came back) keeps the one link it has.
    if (Settings* settings = Settings::of(this); settings && !settings_link_.connected())
        settings_link_ = settings->changed.connect(this, [this](const std::string&) { calm_ = Settings::motion_reduced(this); });
    queue_redraw();
}

void PickupAura::take_ring_ink() {
    // An ink that already shows, set from outside or taken earlier, is kept even if the outline
    // later changes colour.
    if (ring_ink.a > 0.0f) return;
    if (const auto* host = dynamic_cast<const CanvasItem*>(parent()); host && host->has_outline()) {
        ring_ink = host->outline_color();
        queue_redraw();
    }
}

void PickupAura::process(double dt) {
    // The room may ink its pickup after the aura joined it.
    take_ring_ink();
    if (!calm_) age_ += static_cast<float>(dt);
    if (is_checkpoint && parent()) {
        if (parent_reached() && !was_reached_) {
            was_reached_ = true;
            burst();
        }
        // Redrawn even with motion reduced, because draw() asks the checkpoint for its state and
        // the colour and radius must follow it.
        queue_redraw();
        return;
    }
    if (!calm_) queue_redraw();
}

void PickupAura::burst() {
    auto* checkpoint = dynamic_cast<Node2D*>(parent());
    Node* host = checkpoint ? checkpoint->parent() : nullptr;
    if (!host) return;
    auto spark = std::make_unique<ImpactSpark>(ImpactSpark::Mode::SPARKLE);
    spark->color = GOLD;
    spark->core_color = Color::from_rgba8(0xff, 0xfd, 0xf0);
    spark->scale_factor = 1.35f;
    const Vec2 at = checkpoint->global_position() + BURST_OFFSET;
    ImpactSpark* raw = spark.get();
    // The spark hangs beside the checkpoint, not under it, so the world point is turned into the
    // host's coordinates when the host has a 2D transform.
    if (auto* host2d = dynamic_cast<Node2D*>(host))
        raw->set_position(host2d->to_local(at));
    else
        raw->set_position(at);
    host->add_child(std::move(spark));
}

float PickupAura::sparkle_half_size(int i) const {
    // The sine's negative half is cut to 0, so a sparkle rests at 0.35 for half its cycle and
    // peaks at 1.0, giving half-sizes from 0.84 to 2.4. Each index shifts the phase by 2.1
    // radians, about a third of a turn.
    const float tw = calm_ ? 0.75f : 0.35f + 0.65f * std::max(0.0f, std::sin(age_ * 4.5f + 2.1f * static_cast<float>(i)));
    return 2.4f * tw;
}

void PickupAura::draw(Canvas& c) {
    Vec2 centre{};
    Color col = color;
    float r = base_radius;
    if (is_checkpoint) {
        centre = CHECKPOINT_CENTRE;
        const bool reached = parent_reached();
        col = reached ? GOLD : PALE;
        r = reached ? 13.0f : 9.0f;
    }
    const float pulse = calm_ ? 0.0f : std::sin(age_ * 3.4f) * 1.4f;
    const float k = is_checkpoint && !was_reached_ ? 0.24f : 0.34f;
    c.draw_circle(centre, r + pulse, col.with_alpha(0.45f * k));
    c.draw_circle(centre, (r + pulse) * 0.62f, col.lightened(0.35f).with_alpha(0.65f * k));
    if (ring_ink.a > 0.0f) c.draw_circle_outline(centre, r + pulse, ring_ink.with_alpha(RING_ALPHA * ring_ink.a), RING_WIDTH, 32);
    for (int i = 0; i < 3; ++i) {
        const float angle = TAU * static_cast<float>(i) / 3.0f + (calm_ ? 0.0f : age_ * 1.15f);
        const float half = sparkle_half_size(i);
        // Dividing the size factor back out ties opacity to size: a half-size of 0.84 gives 0.35,
        // so alpha is about 0.3.
        const float tw = half / 2.4f;
        const Vec2 p = centre + Vec2{std::cos(angle) * 0.92f * r, std::sin(angle) * 0.78f * r};
        const Color cross{1.0f, 0.98f, 0.88f, 0.85f * tw};
        c.draw_line(p - Vec2{half, 0.0f}, p + Vec2{half, 0.0f}, cross, 1.1f);
        c.draw_line(p - Vec2{0.0f, half}, p + Vec2{0.0f, half}, cross, 1.1f);
    }
}

}  // namespace kelvo
