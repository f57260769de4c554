// The code a painting's records name: every packaged painting (and the template a new one is copied
// from) names only classes the game registers, and its boss's record only patterns the boss makes;
// a record that names anything unregistered says so, once, naming its file and the id.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/bosses/boss_base.h"
#include "game/core/game_data.h"
#include "game/levels/level_room.h"
#include "game/records/cuadro_registry.h"
#include "game/records/pigments.h"
#include "game/register_all.h"
#include "tests/game/data_root_fixture.h"

using namespace kelvo;
using kelvo::test::LogCapture;

namespace {

ClassRegistry& game_classes() {
    static ClassRegistry classes = [] {
        ClassRegistry r;
        register_all_game_classes(r);
        return r;
    }();
    return classes;
}

// Every packaged painting, and the template, which the game never lists.
std::vector<CuadroRegistry::DefPtr> paintings(const GameData& game) {
    std::vector<CuadroRegistry::DefPtr> out = game.cuadros().all_defs(true);
    if (auto t = CuadroDef::load(std::string(KELVO_SOURCE_ROOT) + "/game/cuadros/_ejemplo/cuadro.json"))
        out.push_back(std::make_shared<const CuadroDef>(std::move(*t)));
    return out;
}

}  // namespace

TEST(RecordNames, EveryPackagedPaintingNamesOnlyWhatTheGameRegisters) {
    SceneTree tree;
    GameData* game = tree.add_service(std::make_unique<GameData>(game_classes(), KELVO_SOURCE_ROOT));
    const std::vector<CuadroRegistry::DefPtr> defs = paintings(*game);
    ASSERT_GE(defs.size(), 11u);  // the ten paintings and the template
    for (const CuadroRegistry::DefPtr& def : defs) {
        SCOPED_TRACE(def->id);
        for (const CuadroDef::Unregistered& name : def->unregistered(game_classes()))
            ADD_FAILURE() << def->unregistered_line(name);
        if (!def->pigment_id.empty()) {
            const auto pigment = game->pigments().get_def(def->pigment_id);
            ASSERT_TRUE(pigment) << def->pigment_id;
            if (!pigment->weapon_script.empty()) EXPECT_TRUE(game_classes().has_factory(pigment->weapon_script));
        }
        if (!def->has_boss()) continue;
        // The boss takes its own record as it enters a tree: no pattern of it may be unknown, and
        // every id the kind accepts must really make a pattern.
        LogCapture logs;
        std::unique_ptr<BossBase> boss = def->instantiate_boss<BossBase>(game_classes());
        ASSERT_TRUE(boss);
        BossBase* in_tree = tree.root()->add_child(std::move(boss));
        EXPECT_EQ(logs.count("patrones que el jefe no conoce"), 0u) << logs.all();
        EXPECT_FALSE(in_tree->phases.empty());
        for (const BossPhase& phase : in_tree->phases) {
            EXPECT_FALSE(phase.patterns.empty());
            for (const std::string& id : phase.patterns) EXPECT_TRUE(in_tree->can_make_pattern(id)) << id;
        }
        for (const std::string& id : in_tree->known_pattern_ids()) EXPECT_TRUE(in_tree->can_make_pattern(id)) << id;
        in_tree->free_now();
    }
}

namespace {

// A boss kind that knows one pattern ("golpe"), fighting with whatever record it is given.
class OnePatternBoss : public BossBase {
public:
    OnePatternBoss() : BossBase("JefeDePrueba") {}

protected:
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override {
        return id == "golpe" ? std::make_unique<Pattern>() : nullptr;
    }
    std::vector<std::string> pattern_ids() const override { return {"golpe"}; }
};

struct UnknownName {
    const char* what;
    // Makes the record (or the boss's record) name the unknown id.
    void (*name_it)(CuadroDef& def, BossData& boss_record);
    const char* line;
};

}  // namespace

TEST(RecordNames, ANameNobodyRegisteredIsToldOnceWithTheFileAndTheId) {
    const UnknownName cases[] = {
        {"builder", [](CuadroDef& d, BossData&) { d.room_builder_script = "game/cuadros/prueba/no_rooms"; },
         "prueba/cuadro.json: constructor de salas «game/cuadros/prueba/no_rooms» no está registrado"},
        {"boss class", [](CuadroDef& d, BossData&) { d.boss_script_path = "game/cuadros/prueba/no_jefe"; },
         "prueba/cuadro.json: clase del jefe «game/cuadros/prueba/no_jefe» no está registrado"},
        {"enemy", [](CuadroDef& d, BossData&) { d.enemy_set.front().second.script = "game/cuadros/prueba/no_enemigo"; },
         "prueba/cuadro.json: enemigo «e» «game/cuadros/prueba/no_enemigo» no está registrado"},
        {"pattern",
         [](CuadroDef&, BossData& b) {
             b.phases.front().patterns = {"golpe", "no_patron"};
         },
         "prueba/jefe.json: patrones que el jefe no conoce: \"no_patron\""},
    };
    ClassRegistry classes;
    classes.add<OnePatternBoss>("game/cuadros/prueba/jefe");
    classes.add<Node2D>("game/cuadros/prueba/enemigo");
    classes.add_hook<void(LevelRoom&)>("game/cuadros/prueba/rooms", CuadroDef::ROOM_BUILDER_HOOK, [](LevelRoom&) {});
    for (const UnknownName& c : cases) {
        SCOPED_TRACE(c.what);
        SceneTree tree;
        GameData* game = tree.add_service(std::make_unique<GameData>(classes, KELVO_SOURCE_ROOT));
        CuadroDef def;
        def.id = "prueba";
        def.source = "prueba/cuadro.json";
        def.boss_marker = "J";
        def.boss_script_path = "game/cuadros/prueba/jefe";
        def.room_builder_script = "game/cuadros/prueba/rooms";
        def.enemy_set.emplace_back("e", EnemyEntry{"", "game/cuadros/prueba/enemigo", EnemyEntry::ANCHOR_FLOOR});
        BossData record;
        record.source = "prueba/jefe.json";
        record.phases = {BossPhase{1.0f, {"golpe"}}};
        c.name_it(def, record);
        auto shared = std::make_shared<const CuadroDef>(def);
        auto boss_record = std::make_shared<const BossData>(record);
        const RoomRows rows = {"################", "#..............#", "#B.e.......J...#", "################"};
        LogCapture logs;
        // Built twice, as a room is again after a death: the line is not repeated.
        for (int build = 0; build < 2; ++build) {
            auto room = std::make_unique<LevelRoom>();
            room->cuadro_def = shared;
            room->game = game;
            room->setup(rows, "prueba/rooms/sala_01.txt", nullptr);
            if (auto* boss = dynamic_cast<OnePatternBoss*>(room->boss.get())) boss->boss_data = boss_record;
            tree.root()->add_child(std::move(room))->free_now();
        }
        EXPECT_EQ(logs.count(c.line), 1u) << logs.all();
        EXPECT_EQ(logs.count_at_least(LogLevel::Error), 1u) << logs.all();
    }
}
