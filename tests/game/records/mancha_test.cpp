/*
 * Follows the stain of a painting from the list of cleared paintings to the pieces left in its
 * room. cleared_before reduces the visits to the distinct other paintings, rules are matched
 * against that list, and the first match, from the painting's own profile or else from the shared
 * rules, fills a ManchaInfo. ManchaApplier then works on a node tree: given a level, it removes
 * the direct children whose stain group lies above it. Rule order matters throughout, since
 * several rules can match the same visits.
 */
#include <gtest/gtest.h>

#include "game/mancha/mancha_applier.h"
#include "game/records/cuadro_registry.h"
#include "game/records/mancha_rules.h"
#include "tests/game/data_root_fixture.h"

using namespace kelvo;
using kelvo::test::DataRootFixture;
using kelvo::test::LogCapture;

using Ids = std::vector<std::string>;

// Painting, count and required ids must all fit. The count is a minimum, so two cleared paintings
// satisfy min_cleared 2. needs_acuarela sets it to 0 so that its required id alone decides.
TEST(ManchaRule, MatchesByPaintingCountAndRequirements) {
    ManchaRule any;  // defaults: any painting, one cleared
    ManchaRule fauvo_two;
    fauvo_two.cuadro = "fauvo";
    fauvo_two.min_cleared = 2;
    ManchaRule needs_acuarela;
    needs_acuarela.requires_ids = {"acuarela"};
    needs_acuarela.min_cleared = 0;
    struct Case {
        const ManchaRule* rule;
        const char* cuadro;
        Ids cleared;
        bool match;
    } cases[] = {
        {&any, "fauvo", {}, false},
        {&any, "fauvo", {"acuarela"}, true},
        {&fauvo_two, "dorada", {"a", "b"}, false},
        {&fauvo_two, "fauvo", {"a"}, false},
        {&fauvo_two, "fauvo", {"a", "b"}, true},
        {&needs_acuarela, "x", {"carboncillo"}, false},
        {&needs_acuarela, "x", {"carboncillo", "acuarela"}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rule->matches(c.cuadro, c.cleared), c.match) << c.cuadro << " con " << c.cleared.size();
    }
}

// The painting itself is taken out wherever it stands, and a repeat counts once: acuarela, fauvo,
// acuarela gives one cleared painting for fauvo, not two. The order of the rest is kept.
TEST(ManchaRules, ClearedPaintingsLeaveOutThePaintingAndRepeats) {
    EXPECT_EQ(ManchaRules::cleared_before("fauvo", {"fauvo"}), Ids{});
    EXPECT_EQ(ManchaRules::cleared_before("fauvo", {"acuarela", "fauvo", "acuarela"}), Ids{"acuarela"});
    // Replayed after its own restoration, a painting counts those restored after it too.
    EXPECT_EQ(ManchaRules::cleared_before("fauvo", {"fauvo", "dorada", "grisalla"}), (Ids{"dorada", "grisalla"}));
}

// Levels outside 0 to 3 take the nearest end, so -1 reads as 0 and 5 as 3. An unknown hour such as
// alba is named like dia.
TEST(ManchaInfo, NamesClampTheLevelAndKnowThreeHours) {
    ManchaInfo info;
    struct {
        int level;
        const char* name;
    } levels[] = {{-1, "Seco"}, {0, "Seco"}, {1, "Escurre"}, {2, "Corrido"}, {3, "Empapado"}, {5, "Empapado"}};
    for (auto c : levels) {
        info.level = c.level;
        EXPECT_EQ(info.level_name(), c.name);
    }
    struct {
        const char* hour;
        const char* name;
    } hours[] = {{"tarde", "Tarde"}, {"noche", "Noche"}, {"vela", "A la luz de una vela"}, {"dia", "Día"}, {"alba", "Día"}};
    for (auto c : hours) {
        info.hour = c.hour;
        EXPECT_EQ(info.hour_name(), c.name);
    }
}

class ManchaResolution : public DataRootFixture {
protected:
    // An override replaces the base SetUp, so it is called by name, before the writes that go
    // through the base fixture.
    void SetUp() override {
        DataRootFixture::SetUp();
        // The rules run from the highest count down because the first match wins: with three
        // cleared, all of them match, and a min_cleared 1 rule placed first would hide the others.
        // The null entry is passed over without a log line.
        write("game/mancha/mancha_rules.json", R"({"type": "ManchaRules", "rules": [
            {"min_cleared": 3, "level": 3, "hour": "vela"},
            null,
            {"min_cleared": 2, "level": 2, "hour": "noche"},
            {"min_cleared": 1, "level": 1, "hour": "tarde", "tint": "#ff0000", "tint_amount": 0.5, "brightness": 0.9}]})");
        // Its own profile: level 3 once acuarela and one more are cleared; a rule for another painting never applies.
        write_cuadro("propio", R"("mancha_profile": [
            {"cuadro": "otro", "min_cleared": 0, "level": 2},
            {"requires": ["acuarela"], "min_cleared": 2, "level": 3, "hour": "noche", "tint": [0, 0, 1], "tint_amount": 0.2, "brightness": 0.6},
            {"requires": ["acuarela"], "level": 1, "hour": "dia"},
            {"requires": ["acuarela"], "level": 2}])");
        write_cuadro("ajeno", R"("mancha_profile": [{"cuadro": "otro", "min_cleared": 0, "level": 3}])");
        write_cuadro("liso", "");
        // With min_cleared 0 this rule matches even an empty list, so the dry first visit to
        // taller comes from resolve_mancha and not from a rule that failed.
        write_cuadro("taller", R"("mancha_profile": [{"min_cleared": 0, "level": 2, "hour": "noche"}])");
    }
};

// For propio, the visits propio, acuarela, dorada leave two cleared paintings, acuarela among
// them, so the level 3 rule wins. With acuarela alone that rule lacks one, and the level 1 rule
// answers before the level 2 rule below it, which matches as well. For intro after taller, the
// alias must be resolved before the painting is taken out of the visits; otherwise taller would
// count as cleared and its own rule would give level 2.
TEST_F(ManchaResolution, OwnProfileFirstThenSharedRulesAndTheFirstVisitIsAlwaysDry) {
    LogCapture logs;
    struct Case {
        const char* cuadro;
        Ids visits;
        int level;
        const char* hour;
    } cases[] = {
        // first visit: dry whatever the rules say, own profile or shared
        {"propio", {}, 0, "dia"},
        {"propio", {"propio"}, 0, "dia"},
        {"liso", {"liso"}, 0, "dia"},
        {"taller", {}, 0, "dia"},
        {"intro", {"taller"}, 0, "dia"},
        // own profile: earlier matching rule wins
        {"propio", {"acuarela", "propio"}, 1, "dia"},
        {"propio", {"acuarela", "carboncillo"}, 3, "noche"},
        {"propio", {"propio", "acuarela", "dorada"}, 3, "noche"},
        // own profile without a match: the shared list decides
        {"propio", {"fauvo"}, 1, "tarde"},
        {"propio", {"fauvo", "dorada"}, 2, "noche"},
        // a profile whose only rule is for another painting
        {"ajeno", {"fauvo", "dorada", "grisalla"}, 3, "vela"},
        // no profile: shared list only
        {"liso", {"acuarela", "liso", "acuarela"}, 1, "tarde"},
        {"liso", {"a", "b"}, 2, "noche"},
        {"no_registrado", {"a", "b", "c"}, 3, "vela"},
        // "intro" is the workshop, whose own rule then applies
        {"intro", {"acuarela"}, 2, "noche"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cuadro) + " tras " + std::to_string(c.visits.size()) + " visitas");
        ManchaInfo info = cuadros().resolve_mancha(c.cuadro, c.visits);
        EXPECT_EQ(info.level, c.level);
        EXPECT_EQ(info.hour, c.hour);
    }
    // All five values are copied from the rule that wins.
    ManchaInfo own = cuadros().resolve_mancha("propio", {"acuarela", "fauvo"});
    // A tint may be an array or a hex string; given without an alpha, it gets 1.
    EXPECT_EQ(own.tint, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(own.tint_amount, 0.2f);
    EXPECT_FLOAT_EQ(own.brightness, 0.6f);
    ManchaInfo shared = cuadros().resolve_mancha("liso", {"acuarela"});
    EXPECT_EQ(shared.tint, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(shared.tint_amount, 0.5f);
    EXPECT_FLOAT_EQ(shared.brightness, 0.9f);
    EXPECT_EQ(cuadros().resolve_mancha("liso", {}), ManchaInfo{});
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
}

class ManchaSharedRules : public DataRootFixture {};

// This fixture writes no rules file. Two lookups, one through each registry, still give a single
// line, so the missing file is not reported again per painting.
TEST_F(ManchaSharedRules, MissingSharedRulesLeaveEveryPaintingDryWithOneLogLine) {
    LogCapture logs;
    EXPECT_EQ(mancha_rules().resolve("fauvo", {"a", "b", "c", "d"}), ManchaInfo{});
    EXPECT_EQ(cuadros().resolve_mancha("dorada", {"a"}), ManchaInfo{});
    ASSERT_EQ(logs.lines.size(), 1u) << logs.all();
    EXPECT_NE(logs.lines[0].text.find("mancha_rules.json"), std::string::npos);
}

namespace {

// A room with stain pieces of every level, plus one piece that is not a direct child.
struct StainRoom {
    Node room{"Sala"};
    // Plain pointers to the six stain pieces in the room. Whoever removes a piece must also drop
    // its pointer here, or the list keeps pointing at a node that has left the room.
    std::vector<Node*> enemies;
    StainRoom() {
        for (int n = 1; n <= 3; ++n) {
            Node* drip = room.add<Node>("Gotero" + std::to_string(n));
            drip->add_to_group(ManchaApplier::obstacle_group(n));
            Node* blob = room.add<Node>("Manchon" + std::to_string(n));
            blob->add_to_group(ManchaApplier::enemy_group(n));
            enemies.push_back(drip);
            enemies.push_back(blob);
        }
        room.add<Node>("Puerta");
        Node* holder = room.add<Node>("Soporte");
        // Belongs to the highest stain group but hangs below Soporte. A search through the whole
        // tree would remove it at level 0 and report 7 pieces instead of 6.
        holder->add<Node>("Profundo")->add_to_group(ManchaApplier::enemy_group(3));
    }
    std::vector<std::string> child_names() const {
        std::vector<std::string> out;
        for (const auto& c : room.children()) out.push_back(c->name());
        return out;
    }
};

}  // namespace

// Each level has two pieces, so 2 * (3 - level) are removed: level 1 takes out four and leaves
// Gotero1 and Manchon1. apply changes the room, which is why each case builds a new one.
TEST(ManchaApplier, RemovesOnlyDirectPiecesAboveTheLevelAndReportsThem) {
    EXPECT_EQ(ManchaApplier::obstacle_group(2), "mancha_obstaculo_2");
    EXPECT_EQ(ManchaApplier::enemy_group(3), "mancha_enemigo_3");
    struct Case {
        int level;
        int removed;
        std::vector<std::string> left;
    } cases[] = {
        {0, 6, {"Puerta", "Soporte"}},
        {1, 4, {"Gotero1", "Manchon1", "Puerta", "Soporte"}},
        {2, 2, {"Gotero1", "Manchon1", "Gotero2", "Manchon2", "Puerta", "Soporte"}},
        {3, 0, {"Gotero1", "Manchon1", "Gotero2", "Manchon2", "Gotero3", "Manchon3", "Puerta", "Soporte"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StainRoom r;
        std::vector<std::string> order;
        int removed = ManchaApplier::apply(r.room, c.level, [&](Node& piece) {
            order.push_back(piece.name());
            // Relies on being called once for each listed piece: for a piece not in the list, find
            // would return end(), and erasing that is undefined. The name and address of the piece
            // are used here, so it must still exist during the call.
            r.enemies.erase(std::find(r.enemies.begin(), r.enemies.end(), &piece));
        });
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(r.child_names(), c.left);
        EXPECT_EQ(r.enemies.size(), static_cast<size_t>(6 - c.removed));
        if (c.level == 1) {
            EXPECT_EQ(order, (std::vector<std::string>{"Gotero2", "Manchon2", "Gotero3", "Manchon3"}));
        }
    }
}

// No level is passed: pieces of all three levels count, while Puerta, Soporte and the nested
// Profundo are left out.
TEST(ManchaApplier, ActiveNodesAreDirectStainChildrenInChildOrder) {
    StainRoom r;
    std::vector<std::string> names;
    for (Node* n : ManchaApplier::active_nodes(r.room)) names.push_back(n->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Gotero1", "Manchon1", "Gotero2", "Manchon2", "Gotero3", "Manchon3"}));
}
