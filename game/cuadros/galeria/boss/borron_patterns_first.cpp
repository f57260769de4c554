// The patterns' shared part and the three attacks of the first form.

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
constexpr Color LILAC = Color::from_rgba8(0xe6, 0xb8, 0xff);
constexpr Color PUDDLE = Color::from_rgba8(0x1a, 0x0a, 0x2e);

}  // namespace

// --- shared ---

void BorronPattern::bind(BossBase& boss, float BorronData::*warning) {
    boss_ = &static_cast<BorronBoss&>(boss);
    warning_time = tuning().*warning;
    hurts = false;
    t = 0.0f;
}

const BorronData& BorronPattern::tuning() const { return boss_->tuning(); }

float BorronPattern::hero_x() const { return boss_->player_x(); }

float BorronPattern::hold(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

void WarnThenWaitPattern::tick(BossBase& /*boss*/, float dt) {
    t += dt;
    if (stage == Stage::WARN && t >= warning_time) {
        stage = Stage::WAIT;
        t = 0.0f;
    } else if (stage == Stage::WAIT && t >= wait_time) {
        stage = Stage::DONE;
    }
}

// --- "barrido" ---

void SweepPattern::enter(BossBase& boss) {
    bind(boss, &BorronData::sweep_warning);
    BorronBoss& b = *boss_;
    stage = Stage::WARN;
    dir = hero_x() > b.global_position().x ? 1 : -1;
    b.facing = dir;
    b.set_pose("borron/f1_sweep");
}

void SweepPattern::tick(BossBase& /*boss*/, float dt) {
    BorronBoss& b = *boss_;
    t += dt;
    if (stage == Stage::WARN) {
        if (t >= warning_time) {
            stage = Stage::SWEEP;
            t = 0.0f;
            hurts = true;
        }
    } else if (stage == Stage::SWEEP) {
        const Vec2 p = b.global_position();
        const float x = hold(p.x + static_cast<float>(dir) * tuning().sweep_speed * dt, b.min_x(), b.max_x());
        b.set_global_position(Vec2{x, p.y});
        const float bound = dir > 0 ? b.max_x() : b.min_x();
        if (t >= SWEEP_TIME || std::fabs(bound - x) <= 2.0f) {
            hurts = false;
            stage = Stage::DONE;
        }
    }
}

void SweepPattern::exit(BossBase& /*boss*/) {
    hurts = false;
    boss_->set_pose("borron/f1_idle");
}

void SweepPattern::draw_overlay(BossBase& /*boss*/, Canvas& canvas) {
    if (stage != Stage::WARN) return;
    const float s = static_cast<float>(dir);
    canvas.draw_line(Vec2{18.0f * s, 10.0f}, Vec2{76.0f * s, 10.0f}, GOLD, 3.0f);
    const std::array<Vec2, 3> head{Vec2{64.0f * s, 0.0f}, Vec2{78.0f * s, 10.0f}, Vec2{64.0f * s, 20.0f}};
    canvas.draw_polyline(head, GOLD, 2.8f);
    const float from = dir > 0 ? -0.8f : PI - 0.8f;
    canvas.draw_arc(Vec2{24.0f * s, 4.0f}, 22.0f, from, 1.6f, 12, VIOLET, 2.4f);
}

// --- "columnas" ---

void ColumnsPattern::enter(BossBase& boss) {
    bind(boss, &BorronData::columns_warning);
    BorronBoss& b = *boss_;
    stage = Stage::WARN;
    b.face_toward(hero_x());
    b.set_pose("borron/f1_summon");
    Node* host = b.parent();
    if (!host) {
        stage = Stage::DONE;
        return;
    }
    const auto [first, last] = b.floor_cols();
    const int hero_col = static_cast<int>(std::floor((hero_x() - b.room_left()) / ArenaBoss::COLUMN));
    const int col = std::max(first, std::min(hero_col, last));
    const BorronData& d = tuning();
    columns = BorronBoss::choose_column_slots(first, last, d.columns_count, d.columns_safe_gap, col, b.pattern_rng);
    for (int c : columns) {
        auto made = std::make_unique<InkColumn>();
        made->warning_time = warning_time;
        made->damage = d.columns_damage;
        made->floor_y = b.floor_top;
        made->ceiling_y = b.ceiling_y;
        made->player = b.player;
        InkColumn* column = host->add_child(std::move(made));
        column->set_global_position(Vec2{b.col_center_x(c), b.floor_top});
    }
}

void ColumnsPattern::exit(BossBase& /*boss*/) { boss_->set_pose("borron/f1_idle"); }

// --- "charco_teletransporte" ---

void MeltPattern::enter(BossBase& boss) {
    bind(boss, &BorronData::melt_warning);
    BorronBoss& b = *boss_;
    stage = Stage::MELT;
    b.set_pose("borron/f1_melt");
    destination = hold(hero_x(), b.min_x() + 8.0f, b.max_x() - 8.0f);
}

void MeltPattern::tick(BossBase& /*boss*/, float dt) {
    BorronBoss& b = *boss_;
    t += dt;
    switch (stage) {
        case Stage::MELT:
            if (t < MELT_TIME) break;
            b.set_hidden(true);
            // The second aim wins: where the hero stands now.
            destination = hold(hero_x(), b.min_x() + 8.0f, b.max_x() - 8.0f);
            b.set_global_position(Vec2{destination, b.global_position().y});
            stage = Stage::WARN;
            t = 0.0f;
            break;
        case Stage::WARN:
            if (t < warning_time) break;
            b.set_hidden(false);
            b.set_pose("borron/f1_summon");
            b.face_toward(hero_x());
            hurts = true;
            stage = Stage::ERUPT;
            t = 0.0f;
            break;
        case Stage::ERUPT:
            if (t < ERUPT_TIME) break;
            hurts = false;
            stage = Stage::DONE;
            break;
        case Stage::DONE:
            break;
    }
}

void MeltPattern::exit(BossBase& /*boss*/) {
    hurts = false;
    boss_->set_hidden(false);
    boss_->set_pose("borron/f1_idle");
}

void MeltPattern::draw_overlay(BossBase& /*boss*/, Canvas& canvas) {
    if (stage != Stage::WARN) return;
    BorronBoss& b = *boss_;
    const float u = std::clamp(t / std::max(warning_time, 0.001f), 0.0f, 1.0f);
    const float fy = b.floor_top - b.global_position().y;
    const float r = 14.0f + 16.0f * u;
    canvas.draw_rect(Rect2{Vec2{-r, fy - 5.0f}, Vec2{2.0f * r, 6.0f}}, PUDDLE);
    canvas.draw_arc(Vec2{0.0f, fy - 4.0f}, r, PI, PI, 16, GOLD, 2.2f);
    canvas.draw_line(Vec2{0.0f, fy - 8.0f}, Vec2{0.0f, fy - 54.0f}, LILAC, 1.6f);
}

}  // namespace kelvo
