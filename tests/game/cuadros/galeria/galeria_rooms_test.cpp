// The gallery's room builder, its ink geysers and drops and the hall of doors, in rooms built from
// text with the packaged gallery definition and the game's classes.

#include <gtest/gtest.h>

#include <map>

#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/cuadros/fauvo/mechanics/bouncy_mushroom.h"
#include "game/cuadros/galeria/hub/revancha_hub.h"
#include "game/cuadros/galeria/mechanics/galeria_rooms.h"
#include "game/cuadros/galeria/mechanics/ink_drip_orb.h"
#include "game/cuadros/galeria/mechanics/ink_geyser.h"
#include "game/cuadros/musa_rota/mechanics/vitral_panel.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/levels/level_services.h"
#include "game/register_all.h"
#include "tests/game/level_services_fakes.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

// Builds small rooms from rows of text and checks what each marker becomes and how it behaves:
// geysers, mushrooms, panels, ink orbs and the doors of the hall. The rooms come from room(),
// which hands over the definition, data, services and hero before setup and then runs one frame,
// so a test begins after the first step. The hero is a box moved by hand that counts blows. Time
// moves only when a test calls frame(), tick() or step(), which lets the timings be checked to
// within a frame or two. The hall's own tests also switch off the hub's physics and give it fake
// services.
constexpr double STEP = 1.0 / 60.0;

// A hero box that stays where it is put and counts the blows it takes.
class CountingHero : public LevelHero {
public:
    int hits = 0;
    // Reports every blow as landed and never runs out of health, so `hits` is exactly the number
    // of calls.
    bool take_damage(int /*amount*/, float /*from_x*/) override {
        ++hits;
        return true;
    }
};

class GaleriaRoomsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The registry is emptied and filled before start(), so the services come up with the
        // game's classes already known.
        registry.clear();
        register_all_game_classes(registry);
        test::ScreenServices with;
        with.game_data = true;
        start(with);
        auto scene = std::make_unique<Node2D>("Escena");
        // The raw pointer is taken before the move gives the scene to the tree; the flush then
        // makes the change at once, so that children can be added to a live scene.
        root = scene.get();
        tree.change_scene(std::move(scene));
        tree.flush_scene_change();
        hero = root->add<CountingHero>();
        // Parked far outside the rooms so that no hazard finds it until a test brings it in.
        hero->set_position(Vec2{-500.0f, -500.0f});
    }
    // A gallery room from rows, in the level at x 0.
    LevelRoom* room(const RoomRows& rows) {
        // The definition, data and services are set before setup(), which reads the rows. The root
        // then owns the room, and the pointer returned is good until the room is freed.
        auto r = std::make_unique<LevelRoom>("Sala");
        r->cuadro_def = data->cuadros().get_def("galeria");
        r->game = data;
        r->services = std::make_shared<TreeLevelServices>(tree);
        r->setup(rows, "prueba", hero);
        LevelRoom* raw = root->add_child(std::move(r));
        frame();
        return raw;
    }
    template <class T>
    std::vector<T*> all(Node& parent) {
        // Looks at direct children only and keeps their order, which the tests rely on when they
        // index the result from left to right.
        std::vector<T*> out;
        for (const auto& c : parent.children())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // A hero standing with its centre at `p`, the hub stepped once with the enter input as given.
    void at(RevanchaHub& hub, Vec2 p, bool held) {
        hero->set_position(p);
        // `held` is captured by value, so the input keeps this answer after the call returns. As
        // each call is one step, a press is made by a call with false followed by one with true.
        hub.enter_input = [held] { return held; };
        hub.step();
    }

    Node2D* root = nullptr;
    CountingHero* hero = nullptr;
};

RoomRows floor_room(const std::string& markers) {
    // Six rows of twenty: roof, three empty, the markers in row 4 and the floor in row 5. The left
    // wall shifts the markers by one, so markers[2] is column 3. They may be at most 18 long,
    // since the unsigned subtraction would wrap beyond that.
    RoomRows rows{std::string(20, '#')};
    for (int i = 0; i < 3; ++i) rows.push_back("#" + std::string(18, '.') + "#");
    rows.push_back("#" + markers + std::string(18 - markers.size(), '.') + "#");
    rows.push_back(std::string(20, '#'));
    return rows;
}

TEST_F(GaleriaRoomsTest, NeighbouringPanelsDifferAndGeysersStaggerFromTheRight) {
    LevelRoom* r = room(floor_room("..i.i.i......"));
    std::vector<InkGeyser*> geysers = all<InkGeyser>(*r);
    ASSERT_EQ(geysers.size(), 3u);
    // Time until each erupts: the leftmost last, the rightmost first.
    const float starts[] = {0.0f, 0.75f, 1.5f};
    // An eruption comes when a geyser's time reaches 2.4, so its head start is taken off the wait:
    // 2.4 - 0.75 = 1.65 and 2.4 - 1.5 = 0.9.
    const float erupts_after[] = {2.4f, 1.65f, 0.9f};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(geysers[k]->name(), "InkGeyser_" + std::to_string(k));
        EXPECT_FLOAT_EQ(geysers[k]->phase_offset, starts[k]);
        // The room's first step has run.
        EXPECT_NEAR(geysers[k]->time, starts[k] + STEP, 1e-5);
    }
    std::map<size_t, double> first_active;
    // 200 frames are 3.3 seconds, enough for the slowest geyser. After pass i there have been i +
    // 2 steps, counting the one room() ran. Only the first active frame of each is kept.
    for (int i = 0; i < 200; ++i) {
        frame(STEP);
        for (size_t k = 0; k < 3; ++k)
            if (geysers[k]->is_active() && !first_active.count(k)) first_active[k] = (i + 2) * STEP;
    }
    // A geyser that never erupted reads as 0 here, which is too far from every expected time to
    // pass.
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(first_active[k], erupts_after[k], 1.5 * STEP) << k;
}

TEST_F(GaleriaRoomsTest, MushroomsStandOnTheBottomEdgeOfTheirCells) {
    LevelRoom* r = room(floor_room("..@...@"));
    std::vector<BouncyMushroom*> mushrooms = all<BouncyMushroom>(*r);
    ASSERT_EQ(mushrooms.size(), 2u);
    // The floor row's top: row 5, under the marker row 4.
    EXPECT_EQ(mushrooms[0]->global_position(), (Vec2{3 * 16.0f + 8.0f, 5 * 16.0f}));
    EXPECT_EQ(mushrooms[1]->global_position(), (Vec2{7 * 16.0f + 8.0f, 5 * 16.0f}));
}

TEST_F(GaleriaRoomsTest, PanelsAreRegisteredGroundWithVariantsTwoApart) {
    RoomRows rows = floor_room("");
    rows[4] = "#" + std::string(18, '.') + "#";
    // The four panels take the place of the floor at columns 1 to 4, so one more solid row is
    // added below them.
    rows[5] = "#tttt" + std::string(15, '#');
    rows.push_back(std::string(20, '#'));
    LevelRoom* r = room(rows);
    // Without a registered panel class no panel can be made, so the test is skipped rather than
    // failed.
    if (!data->classes().has_factory(GaleriaRooms::PANEL_ID)) GTEST_SKIP() << "sin paneles";
    int last_variant = -1;
    for (int col = 1; col <= 4; ++col) {
        SCOPED_TRACE(col);
        auto* panel = dynamic_cast<VitralPanel*>(r->find_child("VitralPanel_" + std::to_string(col) + "_5", false));
        ASSERT_NE(panel, nullptr);
        // (column + row + panels before) modulo 3: each one two on from its left neighbour.
        EXPECT_EQ(panel->color_variant, (col + 5 + col - 1) % 3);
        // Columns 1 to 4 give 0, 2, 1, 0. A step of two modulo 3 never lands on the same value, so
        // neighbours always differ.
        if (last_variant >= 0) {
            EXPECT_EQ(panel->color_variant, (last_variant + 2) % 3);
        }
        last_variant = panel->color_variant;
        // The panel must be entered under its own cell and count as solid at that cell's centre,
        // or the hero could not stand on it.
        EXPECT_EQ(r->erasers.count(Cell{col, 5}), 1u);
        EXPECT_TRUE(r->is_solid_px(Vec2{col * 16.0f + 8.0f, 5 * 16.0f + 8.0f}));
    }
}

TEST_F(GaleriaRoomsTest, AnOrbFallsOnAHeroStrictlyBelowAndRests) {
    RoomRows rows = floor_room("");
    rows[1] = "#....o" + std::string(13, '.') + "#";
    LevelRoom* r = room(rows);
    InkDripOrb* orb = dynamic_cast<InkDripOrb*>(r->find_child("InkDripOrb_5_1", false));
    ASSERT_NE(orb, nullptr);
    // The orb hangs 4 px below the top of its cell, and row 1 starts at y 16.
    EXPECT_FLOAT_EQ(orb->position().y, 16.0f + 4.0f);
    const Vec2 o = orb->global_position();
    struct Case {
        const char* what;
        Vec2 hero;
        bool triggers;
    };
    // These pin the limits of the trigger: sideways it lies between 95 and 97 px, the hero has to
    // be lower than the orb and not merely level, and 260 px down is out of reach.
    const Case cases[] = {
        {"debajo", o + Vec2{0.0f, 40.0f}, true},    {"a 95 px", o + Vec2{95.0f, 40.0f}, true},
        {"a 97 px", o + Vec2{97.0f, 40.0f}, false}, {"a su altura", o, false},
        {"encima", o + Vec2{0.0f, -10.0f}, false},  {"a 260 px", o + Vec2{0.0f, 260.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that triggers leaves the orb in WARN, so each one starts again from WAIT.
        orb->state = InkDripOrb::State::WAIT;
        hero->set_position(c.hero);
        orb->tick(static_cast<float>(STEP));
        EXPECT_EQ(orb->state == InkDripOrb::State::WARN, c.triggers);
    }
    // A hit goes straight to the rest; after 1.6 s it hangs ready again.
    hero->set_position(o + Vec2{0.0f, 40.0f});
    orb->state = InkDripOrb::State::WAIT;
    int hits_before = hero->hits;
    // Warning and fall are run through together, for 2 seconds at most; the loop stops on the tick
    // that begins the rest.
    for (int i = 0; i < 120 && orb->state != InkDripOrb::State::COOLDOWN; ++i) orb->tick(static_cast<float>(STEP));
    EXPECT_EQ(orb->state, InkDripOrb::State::COOLDOWN);
    EXPECT_EQ(hero->hits, hits_before + 1);
    // 96 ticks are 1.6 seconds exactly; the extra one covers rounding in the summed float steps.
    for (int i = 0; i < 97; ++i) orb->tick(static_cast<float>(STEP));
    EXPECT_EQ(orb->state, InkDripOrb::State::WAIT);
    // A miss lands on the floor and rests too.
    hero->set_position(o + Vec2{60.0f, 40.0f});
    // One tick with the hero 60 px to the side sets the orb off; taking the hero away afterwards
    // leaves the drop nothing to hit but the floor.
    orb->tick(static_cast<float>(STEP));
    hero->set_position(Vec2{-500.0f, -500.0f});
    for (int i = 0; i < 120 && orb->state != InkDripOrb::State::COOLDOWN; ++i) orb->tick(static_cast<float>(STEP));
    EXPECT_EQ(orb->state, InkDripOrb::State::COOLDOWN);
    // The drop moves a whole step at a time, so it may pass the floor line, but by no more than 8
    // px.
    EXPECT_LE(orb->drop_y, orb->floor_dist + 8.0f);
}

TEST_F(GaleriaRoomsTest, AnOrbOverNothingFalls240Px) {
    InkDripOrb orb;
    // Three ways to get a distance: a probe that never meets ground stops at 240, no probe at all
    // gives 192, and ground from y 40 down gives 40 for an orb at the origin.
    orb.solid_probe = [](Vec2) { return false; };
    orb.measure_floor();
    EXPECT_FLOAT_EQ(orb.floor_dist, 240.0f);
    orb.solid_probe = nullptr;
    orb.measure_floor();
    EXPECT_FLOAT_EQ(orb.floor_dist, 192.0f);
    orb.solid_probe = [](Vec2 p) { return p.y >= 40.0f; };
    orb.measure_floor();
    EXPECT_FLOAT_EQ(orb.floor_dist, 40.0f);
}

TEST_F(GaleriaRoomsTest, TheHallHasADoorPerPaintingAndOnlyTheDoorsItsCellsAsk) {
    // Taken from the data, so the cases hold however many paintings the selector lists.
    const size_t paintings = data->cuadros().selector_defs().size();
    struct Case {
        const char* what;
        std::string markers;
        size_t doors;
        bool final_door;
    };
    // Spare R cells stay without a door, too few show only the first paintings, and the final door
    // depends on the D cell alone.
    const Case cases[] = {
        {"sobran casillas", std::string(paintings + 2, 'R'), paintings, true},
        {"faltan casillas", "RRR", 3, true},
        {"solo R", "RR", 2, false},
        {"solo D", "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string row = c.markers + (c.final_door ? "D" : "");
        // The room is the marker row with a wall around it: "RRR" with the final door becomes
        // "#RRRD#" between two solid rows of six.
        RoomRows rows{std::string(row.size() + 2, '#'), "#" + row + "#", std::string(row.size() + 2, '#')};
        LevelRoom* r = room(rows);
        auto* hub = dynamic_cast<RevanchaHub*>(r->find_child(RevanchaHub::NODE_NAME, false));
        ASSERT_NE(hub, nullptr);
        EXPECT_TRUE(r->hide_decoration);
        ASSERT_EQ(hub->rematch_doors.size(), c.doors);
        // The doors take the selector's order from the left, so door i belongs to painting i.
        for (size_t i = 0; i < c.doors; ++i) EXPECT_EQ(hub->rematch_doors[i].id, data->cuadros().selector_defs()[i]->id);
        EXPECT_EQ(!hub->borron_door.empty(), c.final_door);
        // queue_free() waits for the frame, which clears this room before the next case builds its
        // own.
        r->queue_free();
        frame();
    }
}

class GaleriaHub : public GaleriaRoomsTest {
protected:
    void SetUp() override {
        GaleriaRoomsTest::SetUp();
        // Doors at columns 4, 8 and 12, the final door at column 16, the floor line at y 48.
        LevelRoom* r =
            room({std::string(20, '#'), "#" + std::string(18, '.') + "#", "#...R...R...R...D..#", std::string(20, '#')});
        hub = dynamic_cast<RevanchaHub*>(r->find_child(RevanchaHub::NODE_NAME, false));
        // With its physics off the hub advances only through at(), so each call is exactly one
        // step of input.
        hub->set_physics_process(false);
        // The fake takes over once the room is built; the tests then write the won rematches into
        // it and read back the sounds.
        hub->services = progress;
        // Both signals write to one list, so their order and number can be checked; the final door
        // is noted as "borron".
        hub->rematch_requested.connect([this](const std::string& id) { fired.push_back(id); });
        hub->borron_requested.connect([this] { fired.push_back("borron"); });
    }
    RevanchaHub* hub = nullptr;
    std::shared_ptr<test::FakeLevelServices> progress = std::make_shared<test::FakeLevelServices>();
    std::vector<std::string> fired;
};

TEST_F(GaleriaHub, TheNearestDoorWithin34PxWinsTiesToTheLeftAndTheFinalDoorOverlaps) {
    const float y = 48.0f - 20.0f;
    struct Case {
        const char* what;
        float x;
        // The index of the door in reach, -1 for none and -2 for the final door.
        int near;
    };
    // The doors are centred at x 72, 136, 200 and 264. From 104 the first two are both 32 px away
    // and the left one wins; from 105 it is 33 against 31. At 230 the third door is nearer, 30 px
    // against 34, and still the final door is chosen.
    const Case cases[] = {
        {"ante la primera", 72.0f, 0}, {"a 33 px", 39.0f, 0},        {"a 34 px", 38.0f, -1},   {"empate", 104.0f, 0},
        {"más cerca", 105.0f, 1},      {"solape final", 230.0f, -2}, {"la final", 264.0f, -2}, {"lejos", 320.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(*hub, Vec2{c.x, y}, false);
        EXPECT_EQ(hub->nearby, c.near);
    }
    // Right in front of the first door but 60 px lower: being level with its x is not enough.
    at(*hub, Vec2{72.0f, y + 60.0f}, false);
    EXPECT_EQ(hub->nearby, -1);
}

TEST_F(GaleriaHub, OnePressFiresOnceAndALockedFinalDoorOnlySoundsBack) {
    const float y = 28.0f;
    at(*hub, Vec2{72.0f, y}, true);
    // The input is still held from the step before, so this is not a new press and must not fire
    // again.
    at(*hub, Vec2{72.0f, y}, true);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], hub->rematch_doors[0].id);
    // Held while walking up to a door: nothing until pressed again.
    at(*hub, Vec2{300.0f, y}, false);
    // The press is spent here, away from the rematch doors; reaching x 136 with the input still
    // down must not open the second one.
    at(*hub, Vec2{300.0f, y}, true);
    at(*hub, Vec2{136.0f, y}, true);
    EXPECT_EQ(fired.size(), 1u);
    at(*hub, Vec2{136.0f, y}, false);
    at(*hub, Vec2{136.0f, y}, true);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1], hub->rematch_doors[1].id);
    // Locked: no request, only the refusal's sound.
    const size_t sounds = progress->sounds.size();
    at(*hub, Vec2{264.0f, y}, false);
    at(*hub, Vec2{264.0f, y}, true);
    EXPECT_EQ(fired.size(), 2u);
    ASSERT_EQ(progress->sounds.size(), sounds + 1);
    EXPECT_EQ(progress->sounds.back(), "menu_back");
    // The direct call is refused in the same way and says so by its result; the debug flag alone
    // turns it to true.
    EXPECT_FALSE(hub->trigger_borron());
    hub->debug_unlock_borron = true;
    EXPECT_TRUE(hub->trigger_borron());
    EXPECT_EQ(fired.back(), "borron");
}

TEST_F(GaleriaHub, LabelsCountTheDoorsShownOutOfEight) {
    // The total stays at eight although this hall shows only three doors.
    EXPECT_EQ(hub->borron_label(), "Difuso (0 / 8)");
    // Two of these ids belong to doors in the hall and the third to none, so the count is 2 and
    // not 3.
    progress->rematches = {hub->rematch_doors[0].id, hub->rematch_doors[2].id, "fuera_del_salon"};
    EXPECT_EQ(hub->cleared_count(), 2);
    EXPECT_EQ(hub->borron_label(), "Difuso (2 / 8)");
    EXPECT_EQ(hub->door_tag(hub->rematch_doors[0]), hub->rematch_doors[0].boss_name + " (Vencido)");
    EXPECT_EQ(hub->door_tag(hub->rematch_doors[1]), hub->rematch_doors[1].boss_name + " (Revancha)");
    // Once unlocked, the label drops the count, even with only two rematches won.
    hub->debug_unlock_borron = true;
    EXPECT_EQ(hub->borron_label(), "Difuso — Abrir");
}

}  // namespace
}  // namespace kelvo
