#include "game/core/game_data.h"

#include "engine/io/files.h"
#include "game/records/level_grades.h"

namespace kelvo {

GameData::GameData(const ClassRegistry& classes, const std::string& packaged_root)
    : GameData(classes, packaged_root, SpriteLib::MANIFEST) {}

GameData::GameData(const ClassRegistry& classes, const std::string& packaged_root, const std::string& sprite_manifest)
    : Node(NAME),
      classes_(classes),
      root_(packaged_root),
      mancha_rules_(ManchaRules::packaged(packaged_root)),
      pigments_(packaged_root),
      cuadros_(packaged_root, &mancha_rules_),
      player_tuning_(
          std::make_shared<const PlayerTuning>(PlayerTuning::load(files::join(packaged_root, PlayerTuning::RECORD_PATH)))),
      pigment_colors_(PigmentColors::load(files::join(packaged_root, PigmentColors::RECORD), &pigments_)),
      sprites_(packaged_root, sprite_manifest),
      materials_(packaged_root, &cuadros_),
      enemy_records_(packaged_root) {
    if (auto grades = LevelGrades::load(packaged_root)) level_grades_ = std::make_shared<const LevelGrades>(std::move(*grades));
}

}  // namespace kelvo
