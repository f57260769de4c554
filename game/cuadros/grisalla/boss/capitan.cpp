/*
 * Supplies the captain's own parts to the arena boss: his tuning record, his patterns, his poses
 * and the groups to sweep. The patterns run the attacks and call back into spawn_phase2_rays(),
 * which asks choose_ray_blocks() where lightning may fall and creates a strike for each answer.
 * They also set shake_amount, which tick() turns into an offset of the sprite, leaving the body's
 * position alone.
 */
#include "game/cuadros/grisalla/boss/capitan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/sprite2d.h"
#include "game/bosses/boss_record.h"
#include "game/bosses/enemy_wave.h"
#include "game/cuadros/grisalla/boss/ancla_tiro.h"
#include "game/cuadros/grisalla/boss/grisalla_patterns.h"
#include "game/cuadros/grisalla/boss/niebla_grisalla.h"
#include "game/cuadros/grisalla/boss/rayo_grisalla.h"
#include "game/paint_kit/shuffle.h"

namespace kelvo {

Capitan::Capitan() : ArenaBoss("Capitan") {
    size = MADE_SIZE;
    sprite_scale = 1.0f;
}

std::shared_ptr<const BossData> Capitan::default_data() const {
    return packaged_record<CapitanData>(this, CapitanData::PACKAGED);
}

void Capitan::setup() {
    ArenaBoss::setup();
    // A plain boss record fights with this kind's tuning for the attacks.
    cd = record_as<CapitanData>(boss_data);
}

// Keep in step with pattern_ids(): an id listed there but not matched here yields null.
std::unique_ptr<Pattern> Capitan::make_pattern(const std::string& id) {
    if (id == GrisallaTajoPattern::ID) return std::make_unique<GrisallaTajoPattern>();
    if (id == GrisallaNieblaPattern::ID) return std::make_unique<GrisallaNieblaPattern>();
    if (id == GrisallaAnclaPattern::ID) return std::make_unique<GrisallaAnclaPattern>();
    if (id == GrisallaRelampagoPattern::ID) return std::make_unique<GrisallaRelampagoPattern>();
    return nullptr;
}

std::vector<std::string> Capitan::pattern_ids() const {
    return {GrisallaTajoPattern::ID, GrisallaNieblaPattern::ID, GrisallaAnclaPattern::ID, GrisallaRelampagoPattern::ID};
}

std::vector<std::string> Capitan::pose_keys() const {
    return {"grisalla/idle", "grisalla/tajo", "grisalla/niebla", "grisalla/ancla", "grisalla/hurt"};
}

std::vector<std::string> Capitan::cleanup_groups() const {
    return {NieblaGrisalla::GROUP, AnclaTiro::GROUP, RayoGrisalla::GROUP, EnemyWave::GROUP};
}

// Stops the tremor of an interrupted wind-up; tick() takes the hurt pose off again once the stun
// has run out and no pattern is running.
void Capitan::on_stunned() {
    shake_amount = 0.0f;
    set_pose(HURT);
}

void Capitan::after_reset() {
    shake_amount = 0.0f;
    ArenaBoss::after_reset();
}

void Capitan::tick(float dt) {
    ArenaBoss::tick(dt);
    if (pose == HURT && stun_t <= 0.0f && !pattern) set_pose(IDLE);
    if (!sprite || vanished) return;
    float x = 0.0f;
    if (shake_amount > 0.0f && !reduce_motion()) {
        // The sine is taken in double because the millisecond count grows large, and float would
        // lose the fine steps. One swing lasts about 74 ms.
        x = TREMOR_PX * shake_amount * static_cast<float>(std::sin(TREMOR_RATE * static_cast<double>(clock.msec(this))));
    }
    // Written even when x is 0, which brings the sprite back to centre after a tremor.
    sprite->set_position(Vec2{x, sprite->position().y});
}

std::vector<RayoGrisalla*> Capitan::spawn_phase2_rays(int count) {
    std::vector<RayoGrisalla*> made;
    Node* host = parent();
    if (!cd || !host) return made;
    const auto [first, last] = floor_cols();
    // The reader holds a width to one tile at least; a record built in code may not.
    const int tiles = std::max(1, cd->relampago_block_tiles);
    int prefer = -1;
    if (const LevelHero* h = hero()) {
        const int col = static_cast<int>(std::floor((h->global_position().x - room_x()) / COLUMN));
        // Shifts the preferred start left until a whole block fits: on columns 0 to 19 with blocks
        // of 2, a hero in column 19 gives 18.
        prefer = std::max(first, std::min(col, last - tiles + 1));
    }
    const std::vector<int> cols = choose_ray_blocks(first, last, count, tiles, cd->relampago_hole_tiles, pattern_rng, prefer);
    for (size_t i = 0; i < cols.size(); ++i) {
        auto ray = std::make_unique<RayoGrisalla>();
        ray->warning_time = cd->relampago_warning;
        ray->damage = cd->relampago_damage;
        ray->floor_y = floor_top;
        ray->player = player;
        ray->services = services;
        ray->block_width = static_cast<float>(tiles) * COLUMN;
        // One strike sounds for the whole volley; the columns come back sorted, so it is the
        // leftmost.
        ray->play_sfx = i == 0;
        RayoGrisalla* added = host->add_child(std::move(ray));
        // Moves from the first column's centre to the block's centre: half a column to the right
        // for a block of two.
        added->set_global_position(
            Vec2{col_center_x(cols[i]) + static_cast<float>(tiles - 1) * COLUMN / 2.0f, ceiling_y + RAY_DROP});
        made.push_back(added);
    }
    return made;
}

std::vector<int> Capitan::choose_ray_blocks(int first, int last, int count, int block_w, int hole, Rng& rng, int prefer_col) {
    return choose_ray_blocks(first, last, count, block_w, hole, Draw([&rng] { return rng.next_u32(); }), prefer_col);
}

// Picks a random hole, cuts the rest of the floor into blocks and draws from those. It returns
// fewer than count when too few blocks remain, and none for a count of zero or less.
std::vector<int> Capitan::choose_ray_blocks(int first, int last, int count, int block_w, int hole, const Draw& draw,
                                            int prefer_col) {
    std::vector<int> out;
    if (block_w < 1) return out;
    const int n = last - first + 1;
    // On 20 columns a hole of 3 has 18 possible starts. The floor of 1 avoids a modulo by zero
    // when the hole is wider than the arena.
    const auto span = static_cast<uint32_t>(std::max(1, n - hole + 1));
    int hole_at = first + static_cast<int>(draw() % span);
    auto overlaps_hole = [&](int start) { return hole > 0 && start <= hole_at + hole - 1 && hole_at <= start + block_w - 1; };
    const bool prefer_fits = prefer_col >= first && prefer_col + block_w - 1 <= last;
    // The hole gives way to the preferred block, moving to its right if it fits there and
    // otherwise to its left. With columns 0 to 19, blocks of 2, a hole of 3 and a preference of
    // 18, it moves to 15..17. If neither side has room it stays as drawn.
    if (prefer_fits && overlaps_hole(prefer_col)) {
        if (prefer_col + block_w + hole - 1 <= last) {
            hole_at = prefer_col + block_w;
        } else if (prefer_col - hole >= first) {
            hole_at = prefer_col - hole;
        }
    }
    std::vector<int> pool;
    // Stepping by the block width keeps strikes from overlapping. Spare columns at the right end,
    // too few for a block, are never struck.
    for (int s = first; s + block_w - 1 <= last; s += block_w)
        if (!overlaps_hole(s)) pool.push_back(s);
    paint_kit::shuffle_from_end(pool, draw);
    // Takes the block nearest the preference out of the pool first, so the count cannot cut it
    // off; on a tie the shuffled order decides.
    if (count > 0 && prefer_col >= first && !pool.empty()) {
        size_t best = 0;
        for (size_t i = 1; i < pool.size(); ++i)
            if (std::abs(pool[i] - prefer_col) < std::abs(pool[best] - prefer_col)) best = i;
        out.push_back(pool[best]);
        pool.erase(pool.begin() + static_cast<long>(best));
    }
    for (size_t i = 0; i < pool.size() && static_cast<int>(out.size()) < count; ++i) out.push_back(pool[i]);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kelvo
