/*
 * Builds the packaged records in one constructor, handing earlier ones by pointer to the later
 * ones that read them, then finishes the boss records and colour grades in its body. Code
 * elsewhere starts from a node: its tree's service supplies the root for a path, and a tree
 * without one falls back to the process-wide root.
 */
#include "game/core/game_data.h"

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "game/core/level_materials.h"
#include "game/core/sprite_lib.h"
#include "game/records/boss_records.h"
#include "game/records/cuadro_registry.h"
#include "game/records/enemy_records.h"
#include "game/records/level_grades.h"
#include "game/records/mancha_rules.h"
#include "game/records/pigment_colors.h"
#include "game/records/pigments.h"
#include "game/records/player_tuning.h"

namespace kelvo {

GameData::GameData(const ClassRegistry& classes, const std::string& packaged_root)
    : GameData(classes, packaged_root, SpriteLib::MANIFEST) {}

// Members are built in the order the header declares them, whatever the order of this list. Each
// raw pointer passed here comes from a member built earlier, which is also destroyed later than
// its user.
GameData::GameData(const ClassRegistry& classes, const std::string& packaged_root, const std::string& sprite_manifest)
    : Node(NAME),
      classes_(classes),
      root_(packaged_root),
      mancha_rules_(std::make_unique<ManchaRules>(ManchaRules::packaged(packaged_root))),
      pigments_(std::make_unique<Pigments>(packaged_root)),
      cuadros_(std::make_unique<CuadroRegistry>(packaged_root, mancha_rules_.get())),
      player_tuning_(
          std::make_shared<const PlayerTuning>(PlayerTuning::load(files::join(packaged_root, PlayerTuning::RECORD_PATH)))),
      pigment_colors_(std::make_unique<PigmentColors>(
          PigmentColors::load(files::join(packaged_root, PigmentColors::RECORD), pigments_.get()))),
      sprites_(std::make_unique<SpriteLib>(packaged_root, sprite_manifest)),
      materials_(std::make_unique<LevelMaterials>(packaged_root, cuadros_.get())),
      enemy_records_(std::make_unique<EnemyRecords>(packaged_root)),
      boss_records_(std::make_unique<BossRecords>(packaged_root)) {
    boss_records_->read_registered(classes);
    // A failed load leaves level_grades_ null, so users must test it.
    if (auto grades = LevelGrades::load(packaged_root)) level_grades_ = std::make_shared<const LevelGrades>(std::move(*grades));
}

// Defined where the held types are complete: unique_ptr needs the full type to delete it.
GameData::~GameData() = default;

std::string GameData::packaged_path(const Node* from, std::string_view relative) {
    if (const GameData* game = of(from)) return files::join(game->root(), relative);
    return paths::packaged(relative);
}

std::string GameData::registry_dump(const std::string& target) const { return cuadros_->registry_dump(target, *pigments_); }

void GameData::log_once(const std::string& line) {
    // insert reports true only for text not yet in the set, so two lines differing in one
    // character are both logged.
    if (logged_.insert(line).second) log_error("%s", line.c_str());
}

}  // namespace kelvo
