/*
 * Builds one room with a hero and a camera, then either leaves it to live input or, given a shots
 * folder, runs it as a timed picture session. Each physics step first watches for warnings and
 * flying shots; once those are pictured or time is up, a zero-damage hit starts a fixed countdown
 * through flash, killing blows, splashes and loot to the exit code. The phases hang on flashed_at_
 * and struck_at_, which stay -1 until their step is reached.
 */
#include "game/devtools/enemy_room_preview.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/player_input.h"
#include "game/core/scripted_input.h"
#include "game/devtools/dev_shot.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/enemy_drop.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/levels/telegraphed.h"
#include "game/player/player.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

EnemyRoomPreview::EnemyRoomPreview(std::string shots_dir) : Node2D("SalaEnemigos"), shots_dir_(std::move(shots_dir)) {}

void EnemyRoomPreview::ready() {
    runner_ = add<LevelRunner>();
    auto player = std::make_unique<Player>();
    // Unattended, nothing is pressed: the hero stands (and is kept frozen, so nothing hurts it).
    player->input = shots_dir_.empty() ? PlayerInput::live(*this) : std::make_unique<ScriptedInput>();
    hero_ = add_child(std::move(player));
    camera_ = add<RoomCamera>();
    // The workshop's look and enemy table; the letters it lacks come from the other paintings'.
    if (const GameData* game = GameData::of(this)) runner_->cuadro_def = game->cuadros().get_def(CuadroRegistry::INTRO_ID);
    if (!runner_->configure({RoomSource::file(ROOM_PATH)}, hero_, camera_) || runner_->room_count() == 0) {
        log_error("Sala de enemigos: la sala no se puede jugar.");
        // A null runner turns physics_process into a no-op, so a room that failed to load takes no
        // pictures while the quit goes through.
        runner_ = nullptr;
        if (!shots_dir_.empty()) tree()->quit(1);
        return;
    }
    if (!shots_dir_.empty() && !files::make_dirs(shots_dir_))
        log_error("Sala de enemigos: no se pudo crear la carpeta de capturas «%s».", shots_dir_.c_str());
    runner_->start(0);
}

void EnemyRoomPreview::shot(const std::string& name) {
    const std::string path = files::join(shots_dir_, name);
    if (!save_dev_shot(this, path)) log_error("Sala de enemigos: no se pudo guardar la captura «%s».", path.c_str());
}

// Rebuilds the step counts from scratch, so an enemy that stops warning starts again from 1. One
// picture covers everyone warning at that moment: if one enemy reaches 12 steps while another is
// at 5, both count as pictured and the second asks for no file of its own.
void EnemyRoomPreview::watch_warnings() {
    const std::vector<Node*> members = tree()->nodes_in_group(Telegraphed::GROUP);
    std::map<const Node*, int> now;
    bool fresh = false;
    int enemies = 0;
    for (Node* n : members) {
        const auto* enemy = dynamic_cast<const EnemyBase*>(n);
        const auto* t = dynamic_cast<const Telegraphed*>(n);
        if (!enemy || !t || !enemy->alive()) continue;
        ++enemies;
        if (!t->is_warning()) continue;
        auto it = warning_steps_.find(n);
        const int steps = (it == warning_steps_.end() ? 0 : it->second) + 1;
        now[n] = steps;
        if (steps == WARNING_SHOT_STEPS && !pictured_.count(n)) fresh = true;
    }
    warning_steps_ = std::move(now);
    // Keeps the highest count seen, so an enemy that dies early does not lower the number of
    // warnings to wait for.
    telegraphed_total_ = std::max(telegraphed_total_, enemies);
    if (!fresh) return;
    // Everything warning in the picture counts as pictured.
    for (const auto& [n, steps] : warning_steps_) pictured_.insert(n);
    shot("aviso_" + std::to_string(++warnings_pictured_) + ".png");
}

void EnemyRoomPreview::watch_shots() {
    if (shot_pictured_) return;
    std::map<const Node*, int> seen;
    for (Node* n : tree()->nodes_in_group(EnemyDrop::GROUP)) {
        // A drop seen for the first time is stamped with the current step, so one first seen at
        // step 100 is pictured at step 108 if still live.
        auto it = shot_seen_at_.find(n);
        const int first = it == shot_seen_at_.end() ? step_ : it->second;
        seen[n] = first;
        const auto* drop = dynamic_cast<const EnemyDrop*>(n);
        if (drop && !drop->dead && step_ - first >= SHOT_FLIGHT_STEPS) {
            shot("disparo.png");
            shot_pictured_ = true;
            return;
        }
    }
    shot_seen_at_ = std::move(seen);
}

void EnemyRoomPreview::strike_all(std::optional<int> damage) {
    for (Node* n : tree()->nodes_in_group(EnemyBase::GROUP)) {
        auto* enemy = dynamic_cast<EnemyBase*>(n);
        if (!enemy || !enemy->alive()) continue;
        HitInfo hit;
        hit.kind = "melee";
        // No value means a blow worth the enemy's whole health: with 3 health left, the hit deals
        // 3.
        hit.damage = damage.value_or(enemy->health);
        hit.attack_id = HitInfo::next_attack_id();
        enemy->take_hit(hit);
    }
}

void EnemyRoomPreview::physics_process(double /*dt*/) {
    if (shots_dir_.empty() || !runner_) return;
    ++step_;
    // The hero stands still at the entry and cannot be hurt, so the room stays as it was built.
    if (hero_) hero_->frozen = true;
    if (flashed_at_ < 0) {
        watch_warnings();
        watch_shots();
        // Without the check for zero, a room where no telegraphed enemy has been seen would pass
        // as fully warned, since 0 >= 0.
        const bool all_warned = telegraphed_total_ > 0 && static_cast<int>(pictured_.size()) >= telegraphed_total_;
        if ((all_warned && shot_pictured_) || step_ >= KILL_AT_STEPS) {
            flashed_at_ = step_;
            strike_all(0);
        }
        return;
    }
    // If the flash comes at the latest step, 720, the pictures and blows follow at 722, 750, 754
    // and 820, well before the timeout at 1200.
    if (step_ == flashed_at_ + FLASH_SHOT_STEPS) shot("golpe.png");
    if (step_ == flashed_at_ + KILL_STEPS) {
        struck_at_ = step_;
        strike_all(std::nullopt);
    }
    // While struck_at_ is -1 the sums below would still give real steps, such as -1 + 70 = 69.
    if (struck_at_ < 0) return;
    if (!splash_pictured_ && step_ == struck_at_ + SPLASH_SHOT_STEPS) {
        shot("muerte.png");
        splash_pictured_ = true;
    }
    if (step_ == struck_at_ + LOOT_SHOT_STEPS) {
        shot("botin.png");
        // Checked again because the step limit can start the flash with pictures still lacking.
        const bool complete =
            shot_pictured_ && telegraphed_total_ > 0 && static_cast<int>(pictured_.size()) >= telegraphed_total_;
        if (!complete) log_error("Sala de enemigos: no todos los avisos o disparos llegaron a tiempo.");
        std::fflush(stdout);
        tree()->quit(complete ? 0 : 1);
    }
    if (step_ > TIMEOUT_STEPS) tree()->quit(1);
}

}  // namespace kelvo
