// The cathedral's room pieces: what the builder makes of "t" and "r" cells, the bars of light's
// cycle, panes that crack under a hero who lingers and close again once the hero is clear, bars the
// hero falls through when dark and jumps up through when lit, and the warnings the watcher sounds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/paths.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "game/core/scripted_input.h"
#include "game/core/settings.h"

#include "game/cuadros/musa_rota/mechanics/light_beam_platform.h"
#include "game/cuadros/musa_rota/mechanics/vitral_panel.h"
#include "game/player/player.h"
#include "tests/game/cuadros/musa_rota/musa_rota_fixture.h"

namespace kelvo::test {
namespace {

// The box a recorded drawing call covers, in the item's space.
Rect2 extent(const DrawList& list, const DrawOp& op) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (uint32_t i = op.first_vertex; i < op.first_vertex + op.vertex_count; ++i) {
        const Vertex& v = list.vertices[i];
        lo = Vec2{std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = Vec2{std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return Rect2{lo, hi - lo};
}

class MusaRotaMechanics : public MusaTest {
protected:
    // A room of `w` by 12 with its floor on row 10 and `cells` put last.
    static RoomRows floor_room(int w, std::initializer_list<std::pair<Cell, char>> cells) { return grid(w, 12, 10, cells); }
    static void put_run(RoomRows& rows, int row, int first, int last, char c) {
        for (int col = first; col <= last; ++col) rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = c;
    }
    FallingHero* add_falling_hero(Vec2 at) {
        auto* h = world->add<FallingHero>();
        h->place_at(at);
        return h;
    }
    static float standing_y(int floor_row) { return static_cast<float>(floor_row) * TILE - LevelHero::SIZE.y / 2.0f; }
};

TEST_F(MusaRotaMechanics, TheBuilderMakesAPaneForEachTCellAndABarForEachRunOfR) {
    RoomRows rows = floor_room(20, {});
    put_run(rows, 5, 2, 4, 'r');
    put_run(rows, 5, 6, 7, 'r');
    put_run(rows, 2, 12, 13, 'r');
    put_run(rows, 10, 9, 10, 't');
    LevelRoom* room = add_musa_room(rows);

    struct Bar {
        const char* name;
        float width, shaft, offset;
        int variant;
        Vec2 at;
    };
    // Rows in ascending order, runs left to right: the run in row 2 comes first and its shaft is
    // the 64 px floor of shafts, not 32.
    const Bar bars[] = {
        {"LightBeam_12_2", 32.0f, 64.0f, 0.0f, 0, Vec2{208.0f, 40.0f}},
        {"LightBeam_2_5", 48.0f, 80.0f, 1.35f, 1, Vec2{56.0f, 88.0f}},
        {"LightBeam_6_5", 32.0f, 80.0f, 2.7f, 2, Vec2{112.0f, 88.0f}},
    };
    const std::vector<LightBeamPlatform*> made = all<LightBeamPlatform>(*room);
    ASSERT_EQ(made.size(), 3u);
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(bars[i].name);
        EXPECT_EQ(made[i]->name(), bars[i].name);
        EXPECT_FLOAT_EQ(made[i]->width, bars[i].width);
        EXPECT_FLOAT_EQ(made[i]->beam_height, bars[i].shaft);
        EXPECT_NEAR(made[i]->phase_offset, bars[i].offset, 1e-5f);
        EXPECT_EQ(made[i]->color_variant, bars[i].variant);
        EXPECT_EQ(made[i]->position(), bars[i].at);
        // The pit rescue never takes a bar of light for safe ground.
        EXPECT_TRUE(made[i]->is_in_group(LevelHero::UNSAFE_FLOOR_GROUP));
        // Not a cell of the room's solid test, even while lit: enemies and their shots ignore it.
        EXPECT_TRUE(made[i]->is_solid());
        EXPECT_FALSE(room->is_solid_px(made[i]->global_position()));
    }

    const std::vector<VitralPanel*> panes = all<VitralPanel>(*room);
    ASSERT_EQ(panes.size(), 2u);
    EXPECT_EQ(panes[0]->name(), "VitralPanel_9_10");
    EXPECT_EQ(panes[1]->name(), "VitralPanel_10_10");
    // (column + row + panes before it) modulo 3, so neighbours differ.
    EXPECT_EQ(panes[0]->color_variant, (9 + 10 + 0) % 3);
    EXPECT_EQ(panes[1]->color_variant, (10 + 10 + 1) % 3);
    EXPECT_EQ(panes[0]->position(), (Vec2{152.0f, 168.0f}));
    EXPECT_EQ(room->erasers.count(Cell{9, 10}), 1u);
    EXPECT_EQ(room->erasers.count(Cell{10, 10}), 1u);
    EXPECT_TRUE(panes[0]->is_in_group(LevelHero::UNSAFE_FLOOR_GROUP));
}

TEST_F(MusaRotaMechanics, TheSixthBarOfARoomIsOffsetByItsShareOfTheWaveModuloTheCycle) {
    RoomRows rows = floor_room(16, {});
    for (int col = 1; col <= 11; col += 2) rows[4][static_cast<size_t>(col)] = 'r';
    LevelRoom* room = add_musa_room(rows);
    const std::vector<LightBeamPlatform*> made = all<LightBeamPlatform>(*room);
    ASSERT_EQ(made.size(), 6u);
    EXPECT_NEAR(made[5]->phase_offset, 6.75f - 5.5f, 1e-4f);
    EXPECT_EQ(made[5]->color_variant, 2);
    EXPECT_FLOAT_EQ(made[5]->width, 16.0f);
}

TEST_F(MusaRotaMechanics, ABarShinesThreeSecondsWarningInTheLastSixTenthsThenIsDarkForTwoAndAHalf) {
    struct Case {
        float time;
        bool lit, warning;
    };
    const Case cases[] = {{0.0f, true, false}, {2.39f, true, false}, {2.4f, true, true},
                          {2.99f, true, true}, {3.0f, false, false}, {5.49f, false, false}};
    for (float offset : {0.0f, 1.35f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "offset " << offset << " position " << c.time);
            LightBeamPlatform bar;
            bar.phase_offset = offset;
            // The same cycle position reached through the offset and a later clock.
            bar.time = c.time - offset + (c.time < offset ? LightBeamPlatform::cycle_time() : 0.0f);
            EXPECT_NEAR(bar.cycle_position(), c.time, 1e-4f);
            EXPECT_EQ(bar.phase() == LightBeamPlatform::Phase::LIT, c.lit);
            EXPECT_EQ(bar.is_solid(), c.lit);
            EXPECT_EQ(bar.is_warning(), c.warning);
        }
    }
}

TEST(MusaRotaBeam, ItIsReadByWhereTheHeroStandsNotByItsShaft) {
    // The shaft is a faint light over the painting; the check reads the bar (or, dark, the rail where
    // it comes back). Lit, warning or dark, the box holds every drawing below the shaft and none of it.
    for (float at : {1.0f, 2.43f, 4.0f}) {
        SCOPED_TRACE(at);
        LightBeamPlatform bar;
        bar.set_position(Vec2{100.0f, 200.0f});
        bar.time = at;
        const std::optional<Rect2> box = bar.seen_box();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->encloses(Rect2{Vec2{100.0f - bar.width / 2.0f, 200.0f - LightBeamPlatform::THICK / 2.0f},
                                        Vec2{bar.width, LightBeamPlatform::THICK}}));
        DrawList list;
        Canvas canvas(list);
        bar.draw(canvas);
        ASSERT_FALSE(list.ops.empty());
        // The shaft is the first polygon drawn: every one of its corners lies at or above the box.
        const DrawOp& shaft = list.ops.front();
        ASSERT_EQ(shaft.kind, DrawOpKind::Polygon);
        for (uint32_t i = 0; i < shaft.vertex_count; ++i)
            EXPECT_LE(list.vertices[shaft.first_vertex + i].y + 200.0f, box->position.y + 0.01f);
    }
}

TEST_F(MusaRotaMechanics, AStandingHeroCracksThePaneAndFallsWhileARunningHeroCrossesARow) {
    RoomRows rows = floor_room(24, {});
    put_run(rows, 10, 8, 12, 't');
    put_run(rows, 11, 0, 23, '.');
    // Standing: the pane under the hero cracks, shatters 0.6 s later and the hero drops.
    {
        LevelRoom* room = add_musa_room(rows);
        FallingHero* h = add_falling_hero(Vec2{10.0f * TILE + 8.0f, standing_y(10)});
        VitralPanel* pane = nullptr;
        for (VitralPanel* p : all<VitralPanel>(*room))
            if (p->name() == "VitralPanel_10_10") pane = p;
        ASSERT_TRUE(pane);
        for (auto* p : all<VitralPanel>(*room)) p->player = WeakRef<LevelHero>(h);
        step(2);
        EXPECT_EQ(pane->state(), VitralPanel::State::CRACKING);
        // The hero's box reaches 4 px over each neighbour: three panes crack together.
        EXPECT_EQ(count("sfx erase_tell"), 3u);
        seconds(0.55);
        EXPECT_EQ(pane->state(), VitralPanel::State::CRACKING);
        EXPECT_TRUE(room->is_solid_px(pane->global_position()));
        seconds(0.1);
        EXPECT_EQ(pane->state(), VitralPanel::State::SHATTERED);
        EXPECT_EQ(count("sfx erase"), 3u);
        // Walking enemies and enemy shots see an open cell.
        EXPECT_FALSE(room->is_solid_px(pane->global_position()));
        seconds(0.3);
        EXPECT_GT(h->global_position().y, standing_y(10) + 8.0f);
        h->queue_free();
        room->queue_free();
        step();
    }
    // Running: each pane cracks as it is reached, but the hero has left it before it shatters.
    {
        LevelRoom* room = add_musa_room(rows);
        FallingHero* h = add_falling_hero(Vec2{4.0f * TILE, standing_y(10)});
        for (auto* p : all<VitralPanel>(*room)) p->player = WeakRef<LevelHero>(h);
        step(2);
        h->vel.x = 150.0f;
        float lowest = h->global_position().y;
        for (int i = 0; i < 120 && h->global_position().x < 16.0f * TILE; ++i) {
            h->vel.x = 150.0f;
            step();
            lowest = std::max(lowest, h->global_position().y);
        }
        EXPECT_GE(h->global_position().x, 16.0f * TILE);
        EXPECT_NEAR(lowest, standing_y(10), 1.0f);
        int cracked = 0;
        for (auto* p : all<VitralPanel>(*room)) cracked += p->state() != VitralPanel::State::INTACT ? 1 : 0;
        EXPECT_EQ(cracked, 5);
        h->queue_free();
        room->queue_free();
        step();
    }
}

TEST_F(MusaRotaMechanics, OnlyAHeroStandingMoreThanTwoPixelsOverAPaneCracksIt) {
    struct Case {
        const char* name;
        float overlap;
        bool cracks;
    };
    // The pane is column 10; the floor of "#" beside it holds the hero either way.
    const Case cases[] = {{"two pixels over the edge", 2.0f, false}, {"three pixels over", 3.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomRows rows = floor_room(24, {{{10, 10}, 't'}});
        LevelRoom* room = add_musa_room(rows);
        const float right = 10.0f * TILE + c.overlap;
        FallingHero* h = add_falling_hero(Vec2{right - LevelHero::SIZE.x / 2.0f, standing_y(10)});
        VitralPanel* pane = first<VitralPanel>(*room);
        pane->player = WeakRef<LevelHero>(h);
        step(3);
        EXPECT_EQ(pane->state() != VitralPanel::State::INTACT, c.cracks);
        // Touching it from below never does.
        h->queue_free();
        room->queue_free();
        step();
    }
    RoomRows rows = floor_room(24, {{{10, 10}, 't'}});
    LevelRoom* room = add_musa_room(rows);
    FallingHero* h = add_falling_hero(Vec2{10.0f * TILE + 8.0f, 11.0f * TILE + LevelHero::SIZE.y / 2.0f});
    h->held = true;
    VitralPanel* pane = first<VitralPanel>(*room);
    pane->player = WeakRef<LevelHero>(h);
    step(10);
    EXPECT_EQ(pane->state(), VitralPanel::State::INTACT);
}

TEST_F(MusaRotaMechanics, AShatteredPaneWaitsForTheHeroToLeaveItsCellBeforeClosing) {
    RoomRows rows = floor_room(24, {{{10, 10}, 't'}});
    LevelRoom* room = add_musa_room(rows);
    FallingHero* h = add_falling_hero(Vec2{10.0f * TILE + 8.0f, standing_y(10)});
    VitralPanel* pane = first<VitralPanel>(*room);
    pane->player = WeakRef<LevelHero>(h);
    step(2);
    seconds(0.7);
    ASSERT_EQ(pane->state(), VitralPanel::State::SHATTERED);
    // The hero stays in the hole past the three seconds.
    h->held = true;
    h->place_at(pane->global_position());
    seconds(3.5);
    EXPECT_EQ(pane->state(), VitralPanel::State::SHATTERED);
    h->place_at(Vec2{3.0f * TILE, standing_y(10)});
    step();
    EXPECT_EQ(pane->state(), VitralPanel::State::INTACT);
    EXPECT_TRUE(room->is_solid_px(pane->global_position()));
    // Without a hero a pane closes as soon as the time is up, and a crack asked for twice is one.
    pane->player.reset();
    pane->trigger_crack();
    pane->trigger_crack();
    EXPECT_EQ(count("sfx erase_tell"), 2u);
    seconds(0.6 + 3.05);
    EXPECT_EQ(pane->state(), VitralPanel::State::INTACT);
}

TEST_F(MusaRotaMechanics, TheHeroFallsThroughADarkBarAndJumpsUpThroughALitOne) {
    RoomRows rows = floor_room(20, {});
    put_run(rows, 7, 4, 7, 'r');  // the bar's top is 44 px over the floor
    LevelRoom* room = add_musa_room(rows);
    LightBeamPlatform* bar = first<LightBeamPlatform>(*room);
    ASSERT_TRUE(bar);
    const float on_bar = bar->global_position().y - LightBeamPlatform::THICK / 2.0f - LevelHero::SIZE.y / 2.0f;
    FallingHero* h = add_falling_hero(Vec2{bar->global_position().x, on_bar - 2.0f});
    step(10);
    ASSERT_TRUE(bar->is_solid());
    EXPECT_NEAR(h->global_position().y, on_bar, 0.5f);
    // It goes dark under the hero, who drops to the floor at once.
    while (bar->is_solid()) step();
    step(30);
    EXPECT_NEAR(h->global_position().y, standing_y(10), 0.5f);
    // Lit again, a jump from the floor passes it from below and lands on it.
    while (!bar->is_solid()) step();
    h->jump();
    float highest = h->global_position().y;
    for (int i = 0; i < 60; ++i) {
        step();
        highest = std::min(highest, h->global_position().y);
    }
    EXPECT_LT(highest, on_bar);
    EXPECT_NEAR(h->global_position().y, on_bar, 0.5f);
}

TEST_F(MusaRotaMechanics, TheHeroNeverTakesAPaneOrABarOfLightForSafeGround) {
    RoomRows rows = floor_room(30, {{{14, 10}, 't'}});
    put_run(rows, 7, 20, 23, 'r');
    LevelRoom* room = add_musa_room(rows);
    auto made = std::make_unique<Player>();
    made->tuning = std::make_shared<const PlayerTuning>();
    made->input = std::make_unique<ScriptedInput>();
    const Vec2 floor_spot{5.0f * TILE, standing_y(10)};
    made->set_position(floor_spot);
    Player* p = world->add_child(std::move(made));
    first<VitralPanel>(*room)->player = WeakRef<LevelHero>(p);
    step(20);
    ASSERT_TRUE(p->on_floor());
    const Vec2 safe = p->last_safe_pos;
    EXPECT_NEAR(safe.x, floor_spot.x, 1.0f);
    LightBeamPlatform* bar = first<LightBeamPlatform>(*room);
    const float on_bar = bar->global_position().y - LightBeamPlatform::THICK / 2.0f - LevelHero::SIZE.y / 2.0f;
    struct Case {
        const char* name;
        Vec2 at;
    };
    const Case cases[] = {{"on a pane", Vec2{14.0f * TILE + 8.0f, standing_y(10)}},
                          {"on a lit bar", Vec2{bar->global_position().x, on_bar}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p->place_at(c.at);
        step(6);
        EXPECT_TRUE(p->on_floor());
        EXPECT_EQ(p->last_safe_pos, safe);
    }
}

TEST_F(MusaRotaMechanics, TheWatcherSoundsAPanesCrackAndABarsWarningOncePerOnset) {
    RoomRows rows = floor_room(30, {{{4, 10}, 't'}});
    put_run(rows, 7, 20, 22, 'r');
    LevelRoom* room = add_musa_room(rows);
    FallingHero* h = add_falling_hero(Vec2{4.0f * TILE + 8.0f, standing_y(10)});
    first<VitralPanel>(*room)->player = WeakRef<LevelHero>(h);
    add_watcher(h);
    step(3);
    EXPECT_EQ(count("sfx warning_bubble"), 1u);  // the crack
    h->held = true;
    h->place_at(Vec2{12.0f * TILE, 4.0f * TILE});
    seconds(2.5);
    EXPECT_EQ(count("sfx warning_bubble"), 2u);  // the bar's last light
    seconds(5.5);
    EXPECT_EQ(count("sfx warning_bubble"), 3u);  // and again a cycle later
}

TEST_F(MusaRotaMechanics, ACrackingPaneShowsLightAtItsJointsWithStoneAndInkToTheOpenNaveThenWearsItsOutlineAgain) {
    // Set in the floor between stone; at the two ends of a run of two; alone in the air.
    RoomRows rows = floor_room(24, {{{4, 10}, 't'}, {{9, 10}, 't'}, {{10, 10}, 't'}, {{16, 5}, 't'}});
    put_run(rows, 11, 0, 23, '#');
    LevelRoom* room = add_musa_room(rows);
    struct Case {
        const char* pane;
        bool seam_left, seam_right, stone_below;
    };
    const Case cases[] = {
        {"VitralPanel_4_10", true, true, true},
        {"VitralPanel_9_10", true, false, true},
        {"VitralPanel_10_10", false, true, true},
        {"VitralPanel_16_5", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        auto* pane = dynamic_cast<VitralPanel*>(room->find_child(c.pane, false));
        ASSERT_NE(pane, nullptr);
        const bool inked = pane->has_outline();
        const float rest_ink = pane->outline_width();
        pane->trigger_crack();
        DrawList list;
        Canvas canvas(list);
        pane->draw(canvas);
        // Light at a joint: a glint-coloured band outside the pane on that side (the pane trembles by a
        // pixel or two as it cracks).
        bool left = false, right = false, ink_over_stone = false, ink_below = false;
        for (const DrawOp& op : list.ops) {
            if (op.kind != DrawOpKind::Rect) continue;
            const Rect2 r = extent(list, op);
            if (op.color == VitralPanel::GLINT) {
                left = left || r.center().x < -8.0f;
                right = right || r.center().x > 8.0f;
            } else if (op.color == pane->outline_color() && inked) {
                ink_over_stone = ink_over_stone || (c.seam_left && r.left() < -10.0f) || (c.seam_right && r.right() > 10.0f);
                ink_below = ink_below || r.bottom() > 10.0f;
            }
        }
        // Toward the open nave the ink reaches out; over the stone below, the terrain's pale lip parts
        // them.
        EXPECT_EQ(ink_below, inked && !c.stone_below);
        EXPECT_EQ(left, c.seam_left);
        EXPECT_EQ(right, c.seam_right);
        EXPECT_FALSE(ink_over_stone);
        // Its rim is its own drawing while it cracks; the room's outline is worn again once it closes.
        EXPECT_FALSE(pane->has_outline());
        seconds(VitralPanel::CRACK_TIME + VitralPanel::REFORM_TIME + 0.1);
        ASSERT_EQ(pane->state(), VitralPanel::State::INTACT);
        EXPECT_EQ(pane->has_outline(), inked);
        EXPECT_FLOAT_EQ(pane->outline_width(), rest_ink);
    }
}

TEST_F(MusaRotaMechanics, UnderReducedMotionACrackingPaneHoldsStillAndAWarningBarDoesNotBlink) {
    RoomRows rows = floor_room(20, {{{4, 10}, 't'}});
    put_run(rows, 6, 10, 12, 'r');
    LevelRoom* room = add_musa_room(rows);
    VitralPanel* pane = first<VitralPanel>(*room);
    LightBeamPlatform* bar = first<LightBeamPlatform>(*room);
    ASSERT_TRUE(pane && bar);
    pane->trigger_crack();
    seconds(0.5);  // past the last stage of cracks
    auto drawn = [](Node2D& n) {
        DrawList list;
        Canvas canvas(list);
        n.draw(canvas);
        return list;
    };
    auto count = [](const DrawList& list, DrawOpKind kind) {
        size_t n = 0;
        for (const DrawOp& op : list.ops) n += op.kind == kind ? 1 : 0;
        return n;
    };
    // A bar a little into its warning, at a moment its blink flashes the bar pale.
    bar->time = 2.43f - bar->phase_offset;
    auto bar_colour = [](const DrawList& list) {
        // The ink rim's rectangle first, then the bar's.
        std::vector<Color> rects;
        for (const DrawOp& op : list.ops)
            if (op.kind == DrawOpKind::Rect) rects.push_back(op.color);
        return rects.size() >= 2 ? rects[1] : Color::transparent();
    };
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        services->set_reduced(reduced);
        // The pane's box sits on its cell exactly only when it does not tremble.
        const DrawList pane_ops = drawn(*pane);
        const DrawOp* box = nullptr;
        for (const DrawOp& op : pane_ops.ops)
            if (!box && op.kind == DrawOpKind::Rect && extent(pane_ops, op).size == VitralPanel::SIZE) box = &op;
        ASSERT_NE(box, nullptr);
        const Vec2 corner = extent(pane_ops, *box).position;
        if (reduced) {
            EXPECT_FLOAT_EQ(corner.x, -8.0f);
            EXPECT_FLOAT_EQ(corner.y, -8.0f);
        } else {
            EXPECT_GT(std::fabs(corner.x + 8.0f) + std::fabs(corner.y + 8.0f), 0.01f);
        }
        // Its three cracks either way.
        EXPECT_EQ(count(pane_ops, DrawOpKind::Polyline), 1u + 3u);  // the centre gem's outline too
        ASSERT_TRUE(bar->is_warning());
        // Blinking, the bar is still there for the hero who stands on it: only paler.
        const Color shown = bar_colour(drawn(*bar));
        if (reduced)
            EXPECT_EQ(shown, bar->beam_color());
        else
            EXPECT_GT(shown.luma(), bar->beam_color().luma() + 0.1f);
    }
}

}  // namespace
}  // namespace kelvo::test
