/*
 * Runs the boss's three forms, its rotating weakness and the clearing of what its patterns leave
 * behind. setup() loads the record, fills the weakness pool and links phase changes to
 * change_form(), which refits body, height, pose and weakness. phase_index then selects the poses
 * and resting height, while start_pattern() counts patterns towards the next weakness. Size has to
 * be set before rest_y() is read, because the first two forms stand on half their height.
 */
#include "game/cuadros/galeria/boss/borron_boss.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite2d.h"
#include "engine/scene/scene_tree.h"
#include "game/bosses/boss_record.h"
#include "game/core/game_data.h"
#include "game/cuadros/galeria/boss/borron_patterns.h"
#include "game/paint_kit/shuffle.h"
#include "game/records/pigments.h"

namespace kelvo {

namespace {

// Must hold every key that idle_pose() and hurt_pose() return.
constexpr const char* POSES[] = {"borron/f1_idle", "borron/f1_sweep", "borron/f1_summon", "borron/f1_melt",
                                 "borron/f1_hurt", "borron/f2_idle",  "borron/f2_lunge",  "borron/f2_wave",
                                 "borron/f2_hurt", "borron/f3_idle",  "borron/f3_pulse",  "borron/f3_hurt"};
// The voice of each form's entrance, by phase index.
constexpr const char* FORM2_VOICE = "borron_fase2";
constexpr const char* FORM3_VOICE = "borron_fase3";

}  // namespace

BorronBoss::BorronBoss() : ArenaBoss("BorronBoss") { size = Vec2{44.0f, 92.0f}; }

std::shared_ptr<const BossData> BorronBoss::default_data() const {
    return packaged_record<BorronData>(this, BorronData::PACKAGED);
}

// The reference may point into bd, so do not keep it past a change of record.
const BorronData& BorronBoss::tuning() const {
    static const BorronData defaults;
    return bd ? *bd : defaults;
}

float BorronBoss::weakness_multiplier() const { return bd ? bd->weakness_multiplier : 2.0f; }

void BorronBoss::setup() {
    ArenaBoss::setup();
    // The emblem's strokes run across the body: the boss's own drawing goes over its sprite.
    if (sprite) sprite->set_show_behind_parent(true);
    bd = record_as<BorronData>(boss_data);
    // The pool and bd come first: apply_weakness_index() does nothing on an empty pool and takes
    // its factor from bd.
    build_pool();
    apply_weakness_index(0);
    phase_link_ = phase_changed.connect([this](int index) { change_form(index); });
}

void BorronBoss::build_pool() {
    // Cleared first, so a second setup does not double the entries.
    weakness_pool.clear();
    const Pigments* registry = pigments;
    if (!registry)
        if (const GameData* game = GameData::of(this)) registry = &game->pigments();
    if (registry)
        for (const std::string& id : registry->ids())
            if (id != "base") weakness_pool.push_back(id);
    if (weakness_pool.empty())
        for (const char* id : FALLBACK_POOL) weakness_pool.emplace_back(id);
}

void BorronBoss::apply_weakness_index(int index) {
    if (weakness_pool.empty()) return;
    const int n = static_cast<int>(weakness_pool.size());
    // The second modulo handles negatives: with 3 entries, -1 becomes 2 and 3 becomes 0.
    weakness_index = ((index % n) + n) % n;
    active_weakness = weakness_pool[static_cast<size_t>(weakness_index)];
    // Emptied so that the previous pigment stops being a weakness.
    weakness.clear();
    weakness[active_weakness] = weakness_multiplier();
    active_weakness_changed.emit(active_weakness);
}

void BorronBoss::rotate_weakness() { apply_weakness_index(weakness_index + 1); }

// Gives null for an unknown id. The same eight ids stand in pattern_ids(); keep the two in step.
std::unique_ptr<Pattern> BorronBoss::make_pattern(const std::string& id) {
    if (id == SweepPattern::ID) return std::make_unique<SweepPattern>();
    if (id == ColumnsPattern::ID) return std::make_unique<ColumnsPattern>();
    if (id == MeltPattern::ID) return std::make_unique<MeltPattern>();
    if (id == LungePattern::ID) return std::make_unique<LungePattern>();
    if (id == WavePattern::ID) return std::make_unique<WavePattern>();
    if (id == WallDripPattern::ID) return std::make_unique<WallDripPattern>();
    if (id == PulsePattern::ID) return std::make_unique<PulsePattern>();
    if (id == SparkPattern::ID) return std::make_unique<SparkPattern>();
    return nullptr;
}

std::vector<std::string> BorronBoss::pattern_ids() const {
    return {SweepPattern::ID, ColumnsPattern::ID,  MeltPattern::ID,  LungePattern::ID,
            WavePattern::ID,  WallDripPattern::ID, PulsePattern::ID, SparkPattern::ID};
}

std::vector<std::string> BorronBoss::pose_keys() const { return {std::begin(POSES), std::end(POSES)}; }

std::vector<std::string> BorronBoss::cleanup_groups() const { return {FX_GROUP, WAVES_GROUP}; }

std::string BorronBoss::idle_pose() const {
    if (phase_index == 1) return "borron/f2_idle";
    if (phase_index == 2) return "borron/f3_idle";
    return "borron/f1_idle";
}

std::string BorronBoss::hurt_pose() const {
    if (phase_index == 1) return "borron/f2_hurt";
    if (phase_index == 2) return "borron/f3_hurt";
    return "borron/f1_hurt";
}

float BorronBoss::rest_y() const {
    if (phase_index == 2) return floor_top - FLOAT_HEIGHT;
    return floor_top - size.y / 2.0f;
}

void BorronBoss::start_pattern(const std::string& id) {
    ArenaBoss::start_pattern(id);
    // A pattern that did not start does not count towards the rotation.
    if (!pattern) return;
    ++patterns_since_rotation;
    const int every = bd ? bd->weakness_rotate_patterns : 2;
    // With a setting of 2 the weakness changes as the 2nd, 4th and 6th patterns start. A change of
    // form rotates it too but leaves this count alone.
    if (patterns_since_rotation >= every) {
        patterns_since_rotation = 0;
        rotate_weakness();
    }
}

void BorronBoss::free_hazards() {
    SceneTree* t = tree();
    if (!t) return;
    // Takes whole groups, so any other node in WAVES_GROUP goes as well.
    for (const char* group : {FX_GROUP, WAVES_GROUP})
        for (Node* n : t->nodes_in_group(group)) n->queue_free();
}

void BorronBoss::change_form(int index) {
    // The phase may change while a pattern has the boss hidden.
    set_hidden(false);
    free_hazards();
    if (bd) set_body_size(index == 1 ? bd->form2_size : index == 2 ? bd->form3_size : bd->form1_size);
    // rest_y() and idle_pose() read phase_index, not the argument, so phase_index must already be
    // the new one when the signal fires. Form 2, 66 px high by default, rests 33 px above the
    // floor.
    set_global_position(Vec2{global_position().x, rest_y()});
    set_pose(idle_pose());
    rotate_weakness();
    form_changed.emit(index);
    if (index == 1) services->voice(FORM2_VOICE);
    if (index == 2) services->voice(FORM3_VOICE);
}

void BorronBoss::after_reset() {
    if (bd) set_body_size(bd->form1_size);
    patterns_since_rotation = 0;
    apply_weakness_index(0);
    ArenaBoss::after_reset();
}

void BorronBoss::die() {
    // A second call must not clear the field or run the base's death again.
    if (!alive()) return;
    free_hazards();
    ArenaBoss::die();
}

void BorronBoss::tick(float dt) {
    BossBase::tick(dt);
    float_clock += dt;
    if (phase_index == 2 && mode == Mode::FIGHTING && !vanished) {
        const float bob = reduce_motion() ? 0.0f : std::sin(float_clock * BOB_RATE) * BOB;
        // Set from rest_y() rather than added to the last position, so the bob cannot drift: the
        // centre stays 100 to 116 px above the floor. Heights set elsewhere are overwritten here
        // during the fight; x is left alone.
        set_global_position(Vec2{global_position().x, rest_y() + bob});
    }
    // Leaves the hurt pose once the stun is over, unless a pattern is running.
    if (pose == hurt_pose() && stun_t <= 0.0f && !pattern) set_pose(idle_pose());
}

std::vector<int> BorronBoss::choose_column_slots(int first, int last, int count, int safe_gap, int hero_col, Rng& rng) {
    // Too narrow to keep the hero's column one inside each end: it erupts alone.
    if (last - first < 2) return {hero_col};
    const int p = std::clamp(hero_col, first + 1, last - 1);
    int gap_start = p + 2;
    // The gap normally starts two columns right of the hero and moves to the left side when it
    // would pass the last column. For columns 0 to 15 and a gap of 3, a hero at 6 gets 8 to 10,
    // one at 13 gets 9 to 11.
    if (p + 2 + safe_gap - 1 > last) gap_start = std::max(first, p - 1 - safe_gap);
    const int gap_end = gap_start + safe_gap - 1;
    std::vector<int> candidates;
    // With the hero at 6 in that room the candidates are 1, 3, 11 and 13: 5 and 7 are too close
    // and 9 lies in the gap. A count of 5 then gives 1, 3, 6, 11, 13.
    for (int c = first + 1; c <= last - 1; c += 2) {
        const bool in_gap = c >= gap_start && c <= gap_end;
        if (!in_gap && std::abs(c - p) >= 3) candidates.push_back(c);
    }
    paint_kit::shuffle_from_end(candidates, rng);
    std::vector<int> out{p};
    // The test on count keeps a count of 0 from wrapping to a huge size_t and taking every
    // candidate.
    const size_t extra = count > 1 ? std::min(candidates.size(), static_cast<size_t>(count - 1)) : 0;
    out.insert(out.end(), candidates.begin(), candidates.begin() + static_cast<long>(extra));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kelvo
