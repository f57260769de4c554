/*
 * Drives a crowned walker that has two modes, chosen by whether target_x is a number. Without a
 * target it walks from the start; with one it waits for the hero to come near, walks to the target
 * and emits reached_target once, which erases the sketch that placed() tied to it.
 */
#include "game/enemies/manchon_mayor.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/units.h"
#include "game/levels/erasable.h"
#include "game/records/enemy_records.h"

namespace kelvo {

namespace {
constexpr Color CROWN = Color::from_rgba8(0xf2, 0xd0, 0x6a);
constexpr Color INK = Color::from_rgba8(0x1b, 0x10, 0x30);
}  // namespace

ManchonMayor::ManchonMayor() : Creeper("ManchonMayor") {}

std::string ManchonMayor::data_path() const { return EnemyRecords::path_of("manchon_mayor"); }

void ManchonMayor::placed(LevelRoom& room, const Placement& p) {
    Creeper::placed(room, p);
    if (!p.target) return;
    target_x = p.target_x;
    // The weak reference lets the sketch be freed first; the cast then gives null and nothing is
    // erased.
    reached_target.connect(this, [sketch = WeakRef<Node>(p.target)] {
        if (auto* erasable = dynamic_cast<Erasable*>(sketch.get())) erasable->erase();
    });
}

void ManchonMayor::setup() {
    frames = {"enemigos/charquito1", "enemigos/charquito2"};
    sprite_scale = SPRITE_SCALE;
    Creeper::setup();
}

void ManchonMayor::tick(float dt) {
    t_ += dt;
    const LevelHero* h = hero();
    // Only the horizontal distance counts, and once awake it stays awake.
    if (!awake && h && std::fabs(h->global_position().x - global_position().x) <= wake_tiles * units::TILE_F) awake = true;
    if (std::isnan(target_x)) {
        walk(dt);
    } else if (!reached && awake) {
        const float dx = target_x - global_position().x;
        if (std::fabs(dx) <= REACH) {
            reached = true;
            reached_target.emit();
        } else {
            // Aimed afresh each step, so a turn made during the last walk does not last.
            dir = dx > 0.0f ? 1 : -1;
            walk(dt);
        }
    }
    show_frame();
}

void ManchonMayor::draw(Canvas& canvas) {
    // The middle peak ends 9 px above the body's top edge.
    const float top = -size.y / 2.0f - 4.0f;
    const Vec2 crown[] = {{-10.0f, top + 6.0f}, {-10.0f, top - 2.0f}, {-5.0f, top + 3.0f}, {0.0f, top - 5.0f},
                          {5.0f, top + 3.0f},   {10.0f, top - 2.0f},  {10.0f, top + 6.0f}};
    canvas.draw_polygon(crown, flash_color(CROWN));
    canvas.draw_polyline(crown, INK, 1.2f, true);
}

}  // namespace kelvo
