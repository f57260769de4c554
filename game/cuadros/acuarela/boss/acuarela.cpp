/*
 * Connects the boss to its tuning record, its three patterns and the poses they set. setup keeps a
 * typed view of the record in ad, which the patterns read, so it must run before one of them
 * starts. The rain's layout is a static function that works only from its arguments.
 */
#include "game/cuadros/acuarela/boss/acuarela.h"

#include <algorithm>

#include "game/bosses/boss_record.h"
#include "game/bosses/enemy_wave.h"
#include "game/bosses/viruta.h"
#include "game/cuadros/acuarela/boss/acuarela_patterns.h"

namespace kelvo {

Acuarela::Acuarela() : ArenaBoss("Acuarela") { size = Vec2{44.0f, 64.0f}; }

std::shared_ptr<const BossData> Acuarela::default_data() const {
    return packaged_record<AcuarelaData>(this, AcuarelaData::PACKAGED);
}

void Acuarela::setup() {
    ArenaBoss::setup();
    ad = record_as<AcuarelaData>(boss_data);
}

std::unique_ptr<Pattern> Acuarela::make_pattern(const std::string& id) {
    if (id == AcuarelaWavePattern::ID) return std::make_unique<AcuarelaWavePattern>();
    if (id == AcuarelaRain::ID) return std::make_unique<AcuarelaRain>();
    if (id == AcuarelaDive::ID) return std::make_unique<AcuarelaDive>();
    return nullptr;
}

std::vector<std::string> Acuarela::pattern_ids() const { return {AcuarelaWavePattern::ID, AcuarelaRain::ID, AcuarelaDive::ID}; }

std::vector<std::string> Acuarela::pose_keys() const {
    return {"acuarela/idle", "acuarela/wave", "acuarela/rain", "acuarela/dive", "acuarela/hurt"};
}

std::vector<std::string> Acuarela::cleanup_groups() const { return {EnemyWave::GROUP, Viruta::GROUP}; }

void Acuarela::tick(float dt) {
    ArenaBoss::tick(dt);
    // on_stunned sets the hurt pose; it is dropped here once the stun time is spent.
    if (pose == "acuarela/hurt" && stun_t <= 0.0f) set_pose(idle_pose());
}

std::vector<int> Acuarela::choose_rain_blocks(int first, int last, int count, int block, int hole, Rng& rng) {
    std::vector<int> out;
    if (block <= 0) return out;
    const int n = last - first + 1;
    // At least 1, so the modulo below never divides by zero when the hole is wider than the floor.
    const int span = std::max(1, n - hole + 1);
    const int gap = first + static_cast<int>(rng.next_u32() % static_cast<uint32_t>(span));
    // Columns 0..9, block 2, hole 3, gap at 3: starts 0, 6 and 8 stay, while 2 and 4 would cover
    // part of 3..5.
    for (int s = first; s + block - 1 <= last; s += block)
        if (s + block - 1 < gap || s >= gap + hole) out.push_back(s);
    // Shuffled before the cut so that a small count keeps a random choice of blocks, not the
    // leftmost; the sort then restores the order.
    for (size_t i = out.size(); i-- > 1;) std::swap(out[i], out[rng.next_u32() % (i + 1)]);
    if (count < 0) count = 0;
    if (static_cast<size_t>(count) < out.size()) out.resize(static_cast<size_t>(count));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kelvo
