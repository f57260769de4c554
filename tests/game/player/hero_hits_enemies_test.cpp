// The hero's three attacks against every kind of enemy the game places: each painting's enemy
// table made through the class registry (and the big blot, which rooms place from their own
// legend), at touching range in front of a standing hero on flat floor, and those that stand on a
// floor also on a ledge one tile up. The plain shot, the charged shot and the spatula must each reach it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/enemies/enemy_base.h"
#include "game/levels/level_room.h"
#include "game/records/cuadro_registry.h"
#include "hero_fixture.h"
#include "tests/game/level_services_fakes.h"

namespace kelvo::test {
namespace {

// One kind of enemy and the painting whose table places it.
struct Kind {
    std::string class_id;
    std::string painting;
    std::string marker;
    // Stands on its cell's floor (the others hover or hang where they are placed).
    bool stands = false;
};

enum class Ground { FLOOR, LEDGE };
enum class Attack { SHOT, CHARGED, SPATULA };

// Kinds that refuse blows from one side by their own rules, and are struck from the other.
// The gargoyle's shield turns away every hit from the side it faces, and it starts facing left.
const std::set<std::string> STRUCK_FROM_BEHIND{"game/cuadros/musa_rota/enemies/gargolin"};

// The column 6 cell's centre, where every enemy is placed.
constexpr float ENEMY_CELL_X = 6 * TILE + TILE / 2.0f;
// The ledge's near side, two columns before the enemy's cell.
constexpr float LEDGE_LEFT = 5 * TILE;

class HeroHitsEnemies : public HeroFixture {
protected:
    // Every enemy class the packaged paintings' tables name, once, with the first painting naming
    // it; then the big blot.
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        std::set<std::string> seen;
        for (const auto& def : game->cuadros().all_defs(true))
            for (const auto& [marker, entry] : def->enemy_set) {
                const std::string id = entry.script.empty() ? entry.scene : entry.script;
                if (seen.insert(id).second) out.push_back({id, def->id, marker, entry.anchor == EnemyEntry::ANCHOR_FLOOR});
            }
        out.push_back({"game/enemies/manchon_mayor", "taller", "M", true});
        return out;
    }

    // A room 40 cells by 14, floor on row 12 (its top at y 192), the enemy's marker in column 6 on
    // the floor or on a ledge of row 11 from column 5 on; the hero at touching range on the floor.
    EnemyBase* place(const Kind& kind, Ground ground) {
        reset();
        hits.clear();
        RoomRows rows = flat_room();
        int row = 11;
        if (ground == Ground::LEDGE) {
            rows[11].replace(5, 10, std::string(10, '#'));
            row = 10;
        }
        rows[static_cast<size_t>(row)].replace(6, 1, kind.marker);
        auto room = std::make_unique<LevelRoom>("Sala");
        room->game = game;
        room->services = services;
        room->cuadro_def = game->cuadros().get_def(kind.painting);
        // The hero is made first, so the room hands it to what it places, and joins after the room,
        // as in a level.
        auto p = std::make_unique<Player>();
        p->tuning = game->player_tuning();
        auto si = std::make_unique<ScriptedInput>();
        in = si.get();
        p->input = std::move(si);
        room->setup(rows, "sala_golpes.txt", p.get());
        LevelRoom* r = level->add_child(std::move(room));
        hero = level->add_child(std::move(p));
        // The enemy's touch must not knock the hero out of its swing: only the reach is in question.
        hero->iframes = 1000.0f;
        hero->place_at(standing(20.0f * TILE, FLAT_FLOOR));
        if (r->enemies.empty()) return nullptr;
        auto* enemy = dynamic_cast<EnemyBase*>(r->enemies.front().get());
        if (!enemy) return nullptr;
        // One step so that kinds that take their first place on their first step (an orbit, a
        // sway) stand where they will be struck.
        step();
        const float x = enemy->global_position().x;
        const float touching = enemy->size.x * 0.5f + Player::SIZE.x * 0.5f;
        const bool behind = STRUCK_FROM_BEHIND.count(kind.class_id) > 0;
        float hero_x = behind ? x + touching : x - touching;
        if (ground == Ground::LEDGE && !behind) hero_x = std::min(hero_x, LEDGE_LEFT - Player::SIZE.x * 0.5f - 0.5f);
        hero->place_at(standing(hero_x, FLAT_FLOOR));
        hero->facing = behind ? -1 : 1;
        enemy->damaged.connect([this](const HitInfo& h) { hits.push_back(h.kind); });
        return enemy;
    }

    void attack(Attack a) {
        switch (a) {
            case Attack::SHOT:
                in->tap("shoot");
                step(10);
                break;
            case Attack::CHARGED:
                // A charge held past the first level, let go in this step.
                hero->charging = true;
                hero->charge_t = hero->tuning->charge_t1 + 0.01f;
                step(10);
                break;
            case Attack::SPATULA:
                in->tap("melee");
                step(15);
                break;
        }
    }

    bool struck_by(const char* kind) const { return std::find(hits.begin(), hits.end(), kind) != hits.end(); }

    std::shared_ptr<FakeLevelServices> services = std::make_shared<FakeLevelServices>();
    std::vector<std::string> hits;
};

TEST_F(HeroHitsEnemies, EveryAttackReachesEveryKindOnTheFloorAndOnALedge) {
    const std::vector<Kind> all = kinds();
    // The ten common enemies and the three of each of the six paintings that have their own.
    ASSERT_EQ(all.size(), 28u);
    struct Try {
        Attack attack;
        const char* name;
        const char* hit_kind;
    };
    const Try tries[] = {
        {Attack::SHOT, "disparo", "drop"}, {Attack::CHARGED, "carga", "shot1"}, {Attack::SPATULA, "espátula", "melee"}};
    for (Ground ground : {Ground::FLOOR, Ground::LEDGE})
        for (const Kind& kind : all) {
            // A ledge is somewhere to stand: what hovers or hangs is met on the open floor only.
            if (ground == Ground::LEDGE && !kind.stands) continue;
            for (const Try& t : tries) {
                SCOPED_TRACE(kind.class_id + (ground == Ground::FLOOR ? " en el suelo, " : " en un saliente, ") + t.name);
                ASSERT_NE(place(kind, ground), nullptr);
                attack(t.attack);
                EXPECT_TRUE(struck_by(t.hit_kind)) << hits.size() << " golpes de otro tipo";
            }
        }
}

TEST_F(HeroHitsEnemies, TheGargoylesShieldStillTurnsAwayAShotFromItsFront) {
    const Kind gargolin{"game/cuadros/musa_rota/enemies/gargolin", "musa_rota", "d"};
    EnemyBase* enemy = place(gargolin, Ground::FLOOR);
    ASSERT_NE(enemy, nullptr);
    hero->place_at(standing(enemy->global_position().x - 40.0f, FLAT_FLOOR));
    hero->facing = 1;
    services->sounds.clear();
    attack(Attack::SHOT);
    EXPECT_TRUE(hits.empty());
    EXPECT_NE(std::find(services->sounds.begin(), services->sounds.end(), "wall_kick"), services->sounds.end());
}

}  // namespace
}  // namespace kelvo::test
