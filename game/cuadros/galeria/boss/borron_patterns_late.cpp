// The attacks of the second form (lunge, waves, drips) and of the floating third (rings, drift).

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/cuadros/galeria/boss/borron_hazards.h"
#include "game/cuadros/galeria/boss/borron_patterns.h"

namespace kelvo {

namespace {

constexpr Color GOLD = Color::from_rgba8(0xff, 0xe8, 0x9a);
constexpr Color VIOLET = Color::from_rgba8(0xc4, 0x8a, 0xff);
constexpr Color PALE = Color::from_rgba8(0xff, 0xf6, 0xc8);
constexpr Color AIM{1.0f, 0.9f, 0.6f, 0.7f};
constexpr Color SPARK{1.0f, 0.86f, 0.42f, 0.55f};

}  // namespace

// --- "zarpazo" ---

void LungePattern::enter(BossBase& boss) {
    bind(boss, &BorronData::lunge_warning);
    BorronBoss& b = *boss_;
    stage = Stage::WARN;
    start = b.global_position().x;
    target = hold(hero_x(), b.min_x(), b.max_x());
    dir = target >= start ? 1 : -1;
    b.facing = dir;
    b.set_pose("borron/f2_idle");
}

void LungePattern::tick(BossBase& /*boss*/, float dt) {
    BorronBoss& b = *boss_;
    t += dt;
    if (stage == Stage::WARN) {
        if (t >= warning_time) {
            stage = Stage::LUNGE;
            t = 0.0f;
            hurts = true;
            b.set_pose("borron/f2_lunge");
        }
    } else if (stage == Stage::LUNGE) {
        const float u = std::clamp(t / LUNGE_TIME, 0.0f, 1.0f);
        const float x = start + (target - start) * u;
        if (u >= 1.0f) {
            b.set_global_position(Vec2{x, b.rest_y()});
            b.shake_requested.emit(LAND_SHAKE);
            hurts = false;
            stage = Stage::DONE;
        } else {
            b.set_global_position(Vec2{x, b.rest_y() - std::sin(u * PI) * RISE});
        }
    }
}

void LungePattern::exit(BossBase& /*boss*/) {
    BorronBoss& b = *boss_;
    hurts = false;
    b.set_global_position(Vec2{b.global_position().x, b.rest_y()});
    b.set_pose("borron/f2_idle");
}

void LungePattern::draw_overlay(BossBase& /*boss*/, Canvas& canvas) {
    if (stage != Stage::WARN) return;
    const BorronBoss& b = *boss_;
    const float tx = target - b.global_position().x;
    const float fy = b.floor_top - b.global_position().y;
    canvas.draw_line(Vec2{}, Vec2{tx, fy - 4.0f}, AIM, 2.0f);
    canvas.draw_arc(Vec2{tx, fy - 4.0f}, 18.0f, PI, PI, 16, GOLD, 2.2f);
}

// --- "ola_tinta" ---

void WavePattern::enter(BossBase& boss) {
    bind(boss, &BorronData::wave_warning);
    BorronBoss& b = *boss_;
    stage = Stage::WARN;
    dir = hero_x() > b.global_position().x ? 1 : -1;
    b.facing = dir;
    b.set_pose("borron/f2_wave");
}

void WavePattern::tick(BossBase& /*boss*/, float dt) {
    BorronBoss& b = *boss_;
    t += dt;
    if (stage == Stage::WARN) {
        if (t < warning_time) return;
        stage = Stage::FIRE;
        t = 0.0f;
        Node* host = b.parent();
        if (!host) return;
        const BorronData& d = tuning();
        for (int way : {dir, -dir}) {
            auto made = std::make_unique<InkWave>();
            made->dir = way;
            made->speed = d.wave_speed;
            made->damage = d.wave_damage;
            made->arena_left = b.arena_left;
            made->arena_right = b.arena_right;
            made->player = b.player;
            InkWave* wave = host->add_child(std::move(made));
            wave->set_global_position(Vec2{b.global_position().x + static_cast<float>(way) * AHEAD, b.floor_top});
        }
    } else if (stage == Stage::FIRE && t >= FIRE_TIME) {
        stage = Stage::DONE;
    }
}

void WavePattern::exit(BossBase& /*boss*/) { boss_->set_pose("borron/f2_idle"); }

void WavePattern::draw_overlay(BossBase& /*boss*/, Canvas& canvas) {
    if (stage != Stage::WARN) return;
    const float fy = boss_->floor_top - boss_->global_position().y;
    for (float s : {-1.0f, 1.0f}) {
        canvas.draw_line(Vec2{22.0f * s, fy - 8.0f}, Vec2{64.0f * s, fy - 8.0f}, GOLD, 2.4f);
        const std::array<Vec2, 3> head{Vec2{54.0f * s, fy - 15.0f}, Vec2{66.0f * s, fy - 8.0f}, Vec2{54.0f * s, fy - 1.0f}};
        canvas.draw_polyline(head, GOLD, 2.2f);
    }
}

// --- "goteo_muros" ---

std::vector<float> WallDripPattern::drip_xs(float left, float right, float hero) {
    const float mid = (left + right) / 2.0f;
    const float fourth = std::fabs(mid - 96.0f - hero) > 48.0f ? mid - 96.0f : mid + 96.0f;
    return {left + 16.0f, right - 16.0f, hold(hero, left + 44.0f, right - 44.0f), fourth};
}

void WallDripPattern::enter(BossBase& boss) {
    bind(boss, &BorronData::wall_drip_warning);
    BorronBoss& b = *boss_;
    stage = Stage::WARN;
    b.set_pose("borron/f2_wave");
    b.shake_requested.emit(SHAKE);
    Node* host = b.parent();
    if (!host) {
        stage = Stage::DONE;
        return;
    }
    drops = drip_xs(b.arena_left, b.arena_right, hero_x());
    for (float x : drops) {
        auto made = std::make_unique<WallDrip>();
        made->warning_time = warning_time;
        made->damage = tuning().wall_drip_damage;
        made->floor_y = b.floor_top;
        made->player = b.player;
        WallDrip* drip = host->add_child(std::move(made));
        drip->set_global_position(Vec2{x, b.ceiling_y + 12.0f});
    }
}

void WallDripPattern::exit(BossBase& /*boss*/) { boss_->set_pose("borron/f2_idle"); }

// --- "anillos_pulso" ---

void PulsePattern::enter(BossBase& boss) {
    bind(boss, &BorronData::pulse_warning);
    stage = Stage::WARN;
    fired = 0;
    boss_->set_pose("borron/f3_pulse");
}

void PulsePattern::fire() {
    ++fired;
    BorronBoss& b = *boss_;
    Node* host = b.parent();
    if (!host) return;
    auto made = std::make_unique<PulseRing>();
    made->damage = tuning().pulse_damage;
    made->player = b.player;
    PulseRing* ring = host->add_child(std::move(made));
    ring->set_global_position(b.global_position());
}

void PulsePattern::tick(BossBase& /*boss*/, float dt) {
    t += dt;
    if (stage == Stage::WARN) {
        if (t < warning_time) return;
        stage = Stage::FIRE;
        t = 0.0f;
        fire();
    } else if (stage == Stage::FIRE) {
        if (fired == 1 && t >= SECOND_RING) fire();
        if (t >= FIRE_TIME) stage = Stage::DONE;
    }
}

void PulsePattern::exit(BossBase& /*boss*/) { boss_->set_pose("borron/f3_idle"); }

void PulsePattern::draw_overlay(BossBase& /*boss*/, Canvas& canvas) {
    if (stage != Stage::WARN) return;
    const float u = std::clamp(t / std::max(warning_time, 0.001f), 0.0f, 1.0f);
    const float r = 42.0f - 18.0f * u;
    canvas.draw_circle_outline(Vec2{}, r, GOLD, 2.4f, 32);
    canvas.draw_circle_outline(Vec2{}, r + 10.0f, VIOLET, 1.4f, 32);
}

// --- "chispa_expuesta" ---

void SparkPattern::enter(BossBase& boss) {
    bind(boss, &BorronData::spark_warning);
    BorronBoss& b = *boss_;
    stage = Stage::WARN;
    fired = 0;
    start = b.global_position().x;
    const float mid = (b.arena_left + b.arena_right) / 2.0f;
    destination = start > mid ? b.arena_left + END_GAP : b.arena_right - END_GAP;
    b.set_pose("borron/f3_idle");
}

void SparkPattern::fire() {
    ++fired;
    BorronBoss& b = *boss_;
    Node* host = b.parent();
    LevelHero* h = b.player.get();
    if (!host || !h) return;
    Vec2 aim = h->global_position() - b.global_position();
    aim = aim.length_squared() < 0.01f ? Vec2{-1.0f, 0.0f} : aim.normalized();
    auto made = std::make_unique<InkTear>();
    made->damage = tuning().spark_damage;
    made->vel = aim * TEAR_SPEED;
    made->arena_left = b.arena_left;
    made->arena_right = b.arena_right;
    made->floor_y = b.floor_top;
    made->ceiling_y = b.ceiling_y;
    made->player = b.player;
    InkTear* tear = host->add_child(std::move(made));
    tear->set_global_position(b.global_position());
}

void SparkPattern::tick(BossBase& /*boss*/, float dt) {
    BorronBoss& b = *boss_;
    t += dt;
    if (stage == Stage::WARN) {
        if (t < warning_time) return;
        stage = Stage::DRIFT;
        t = 0.0f;
        fire();
    } else if (stage == Stage::DRIFT) {
        const float u = std::clamp(t / DRIFT_TIME, 0.0f, 1.0f);
        b.set_global_position(Vec2{start + (destination - start) * u, b.global_position().y});
        if (fired == 1 && t >= SECOND_TEAR) fire();
        if (fired == 2 && t >= THIRD_TEAR) fire();
        if (u >= 1.0f) stage = Stage::DONE;
    }
}

void SparkPattern::draw_overlay(BossBase& /*boss*/, Canvas& canvas) {
    if (stage != Stage::WARN) return;
    canvas.draw_circle(Vec2{}, 12.0f, SPARK, 24);
    canvas.draw_circle_outline(Vec2{}, 16.0f, PALE, 2.0f, 24);
}

}  // namespace kelvo
