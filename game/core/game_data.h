#pragma once
// GameData: everything the game reads from its packaged root, built once at start-up and kept for
// the run: the painting registry, the pigment records, the shared stain rules, the hero's, the
// enemies' and the bosses' tuning, the suit colours, the sprite library, the level materials and
// the levels' colour grades, beside the class registry that makes what those records name. A service node named
// "GameData"; tests build their own from a fixture root. Loading never fails: a missing or broken
// record logs one line and gives an empty one.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace kelvo {

class BossRecords;
class ClassRegistry;
class CuadroRegistry;
class EnemyRecords;
class LevelMaterials;
struct ManchaRules;
struct PigmentColors;
class Pigments;
class SpriteLib;
struct LevelGrades;
struct PlayerTuning;

class GameData : public Node {
public:
    static constexpr const char* NAME = "GameData";
    // This service in the tree `from` is in, or null.
    static GameData* of(const Node* from) { return service_of<GameData>(from); }
    // A packaged file ("assets/retratos/goma.png") under the root of the game data `from` reaches;
    // under the process's own packaged root for a tree without one (a bare test).
    static std::string packaged_path(const Node* from, std::string_view relative);

    // Reads every record under `packaged_root` (a folder holding "assets/" and "game/"). `classes`
    // must outlive this object.
    GameData(const ClassRegistry& classes, const std::string& packaged_root);
    // With `sprite_manifest`, the sprite library reads that manifest (relative to the root) instead.
    GameData(const ClassRegistry& classes, const std::string& packaged_root, const std::string& sprite_manifest);
    ~GameData() override;

    const ClassRegistry& classes() const { return classes_; }
    const std::string& root() const { return root_; }
    const CuadroRegistry& cuadros() const { return *cuadros_; }
    const Pigments& pigments() const { return *pigments_; }
    const ManchaRules& mancha_rules() const { return *mancha_rules_; }
    const std::shared_ptr<const PlayerTuning>& player_tuning() const { return player_tuning_; }
    const PigmentColors& pigment_colors() const { return *pigment_colors_; }
    const SpriteLib& sprites() const { return *sprites_; }
    LevelMaterials& materials() { return *materials_; }
    // The enemies' tuning records; a painting module's record is read on its first use.
    EnemyRecords& enemy_records() { return *enemy_records_; }
    // The bosses' tuning records: those the class registry names are read here, any other on its
    // first use.
    BossRecords& boss_records() { return *boss_records_; }
    // The levels' colour grades; null when the record failed to load.
    const std::shared_ptr<const LevelGrades>& level_grades() const { return level_grades_; }

    // The painting and pigment registries as text (see CuadroRegistry::dump_text).
    std::string registry_dump(const std::string& target) const;

    // Logs a data error of the packaged records once per run: every room of a level, and a room
    // built again after a death, would repeat it otherwise.
    void log_once(const std::string& line);

private:
    const ClassRegistry& classes_;
    std::string root_;
    // Declared in the order they are built: the painting registry reads the stain rules, the suit
    // colours the pigments, the materials the painting registry.
    // Held by pointer so that this header, which most of the game includes, needs none of theirs.
    std::unique_ptr<ManchaRules> mancha_rules_;
    std::unique_ptr<Pigments> pigments_;
    std::unique_ptr<CuadroRegistry> cuadros_;
    std::shared_ptr<const PlayerTuning> player_tuning_;
    std::unique_ptr<PigmentColors> pigment_colors_;
    std::unique_ptr<SpriteLib> sprites_;
    std::unique_ptr<LevelMaterials> materials_;
    std::unique_ptr<EnemyRecords> enemy_records_;
    std::unique_ptr<BossRecords> boss_records_;
    std::shared_ptr<const LevelGrades> level_grades_;
    std::set<std::string> logged_;
};

}  // namespace kelvo
