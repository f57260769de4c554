#include "game/enemies/gotero.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/game_data.h"
#include "game/core/units.h"
#include "game/enemies/enemy_drop.h"
#include "game/levels/level_room.h"
#include "game/records/enemy_records.h"

namespace kelvo {

namespace {
constexpr const char* SPRITE = "enemigos/gotero";
constexpr Color GUIDE = Color::from_rgba8(0xf4, 0xee, 0xff, 230);
constexpr float GUIDE_WIDTH = 2.2f;
// The drop falls from just under its body, slowly at first.
constexpr float DROP_GRAVITY = 900.0f;
constexpr Vec2 DROP_VELOCITY{0.0f, 20.0f};
// The warning line: from 8 px under the body down to the first solid point, in 8-px steps, at most 140 px.
constexpr float GUIDE_START = 8.0f;
constexpr float GUIDE_STEP = 8.0f;
constexpr float GUIDE_MAX = 140.0f;
// The warning swells the drip by half and shakes it by 1.5 px.
constexpr float SWELL = 0.5f;
constexpr float SHAKE = 1.5f;
constexpr float SHAKE_RATE = 90.0f;
}  // namespace

Gotero::Gotero() : EnemyBase("Gotero") {}

std::string Gotero::data_path() const { return EnemyRecords::path_of("gotero"); }

void Gotero::placed(LevelRoom& room, const Placement& p) {
    EnemyBase::placed(room, p);
    if (p.id != STAIN_ID) return;
    // Like any enemy without a record, a missing one means the defaults, quietly.
    std::shared_ptr<const EnemyData> own = room.game ? room.game->enemy_records().common("gotero") : nullptr;
    auto stain = std::make_shared<EnemyData>(own ? *own : EnemyData{});
    stain->trigger_range_y_tiles = STAIN_RANGE_Y_TILES;
    data = std::move(stain);
}

void Gotero::setup() {
    EnemyBase::setup();
    telegraphs();
    sprite_scale = SPRITE_SCALE;
    setup_sprite(SPRITE, Vec2{0.0f, -size.y / 2.0f});
    update_visual();
}

void Gotero::tick(float dt) {
    switch (state) {
        case State::IDLE: {
            const LevelHero* h = hero();
            if (!h) break;
            const float dx = std::fabs(h->global_position().x - global_position().x);
            const float dy = h->global_position().y - global_position().y;
            if (dx < data->trigger_radius_tiles * units::TILE_F && dy > 0.0f &&
                dy < data->trigger_range_y_tiles * units::TILE_F) {
                state = State::WARN;
                begin_warning();
            }
            break;
        }
        case State::WARN:
            // The warning runs to its end and drops even if the hero has left.
            if (warning_ran(dt)) {
                release();
                state = State::COOLDOWN;
                clock_ = 0.0f;
            }
            break;
        case State::COOLDOWN:
            clock_ += dt;
            if (clock_ >= data->cooldown) {
                state = State::IDLE;
                clock_ = 0.0f;
            }
            break;
    }
}

void Gotero::release() {
    ++drops_released;
    auto drop = make_drop(DROP_VELOCITY);
    drop->gravity = DROP_GRAVITY;
    launch(std::move(drop), Vec2{0.0f, size.y / 2.0f + 2.0f});
}

void Gotero::update_visual() {
    EnemyBase::update_visual();
    if (!sprite) return;
    float swell = 1.0f, shake = 0.0f;
    if (state == State::WARN) {
        swell = 1.0f + SWELL * warning_progress();
        shake = reduce_motion() ? 0.0f : std::sin(warning_elapsed() * SHAKE_RATE) * SHAKE;
    }
    // Set outright in place of the manifest's scale; a drip is never mirrored.
    const float base = ART_SCALE * SPRITE_SCALE;
    sprite->set_position(Vec2{shake, -size.y / 2.0f});
    sprite->set_scale(Vec2{base * swell, base * (1.0f + (swell - 1.0f) * 0.3f)});
}

void Gotero::draw(Canvas& canvas) {
    if (state != State::WARN) return;
    const float y0 = size.y / 2.0f + GUIDE_START;
    float y1 = y0;
    while (y1 < GUIDE_MAX && !solid(global_position() + Vec2{0.0f, y1})) y1 += GUIDE_STEP;
    // 2.2 px of pale dashes inside the room's ink: thinner, the painted filter leaves a grey thread.
    canvas.draw_dashed_line(Vec2{0.0f, y0}, Vec2{0.0f, y1}, GUIDE, GUIDE_WIDTH, 4.0f, 3.0f);
}

EnemyReach Gotero::reach() const {
    EnemyReach r;
    r.add(EnemyReach::Kind::BODY, rect());
    const Vec2 from = global_position() + Vec2{0.0f, size.y / 2.0f + 2.0f};
    r.add(EnemyReach::Kind::SHOT,
          EnemyReach::fall_line(from, 2.0f * EnemyDrop::DEFAULT_RADIUS, data->trigger_range_y_tiles * units::TILE_F,
                                [this](Vec2 q) { return solid(q); }));
    return r;
}

}  // namespace kelvo
