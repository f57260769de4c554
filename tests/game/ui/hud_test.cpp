// The HUD, the boss bar and the banner on a bare level with the real pigment records: what the
// HUD shows of the hero, how its hints step aside, what the boss bar draws and tells the HUDs, and
// how the banner keeps its time and its hold on the game's pause.

#include "game/ui/hud.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/input_events.h"
#include "engine/io/image.h"
#include "engine/render/canvas.h"
#include "game/bosses/boss_base.h"
#include "game/player/player.h"
#include "game/records/pigments.h"
#include "game/ui/banner.h"
#include "game/ui/boss_bar.h"
#include "game/ui/touch_controls.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

// The base fixture's start is left to each test through start_level, because the tests need
// different services: one runs without an input configuration and one reads its records from a
// folder of its own.
class OverlayTest : public ScreenTest {
protected:
    // Builds the level as the current scene and runs one frame, so the overlays a test adds
    // afterwards enter a running tree. An empty data_root is passed on as it is; a test with its
    // own root must have written its files before this call.
    Node* start_level(bool input_config = true, std::string data_root = {}) {
        test::ScreenServices with;
        with.game_data = true;
        with.input_config = input_config;
        with.data_root = std::move(data_root);
        start(with);
        auto level = std::make_unique<Node>("Nivel");
        // Taken before the move: afterwards the unique_ptr is null and the scene belongs to the
        // tree, so the pointer is good only while that scene lives.
        Node* raw = level.get();
        tree.change_scene(std::move(level));
        tree.flush_scene_change();
        frame();
        return raw;
    }
    // The health is written straight to the field before any HUD is bound, so a HUD can learn of
    // the 5 only by reading the hero at bind.
    Player* add_hero(Node* level) {
        auto* hero = level->add<Player>();
        hero->health = 5;
        return hero;
    }
};

TEST_F(OverlayTest, HudPigmentRowFollowsTheHeroLoadout) {
    Node* level = start_level();
    Player* hero = add_hero(level);
    auto* hud = level->add<Hud>();
    hud->bind(hero);
    struct Case {
        std::vector<std::string> owned;
        std::string current;
        int paint;
        bool shown;
        std::string text;
    };
    // With the base alone there is nothing to choose and the row is hidden. A second pigment
    // brings it out even while the base is current, but the base has no paint count; only lavado
    // reads as paint over its maximum, 12 / 28.
    const Case cases[] = {
        {{"base"}, "base", 0, false, ""},
        {{"base", "lavado"}, "base", 0, true, "Pincel-ca\u00f1\u00f3n"},
        {{"base", "lavado"}, "lavado", 12, true, "Lavado  12 / 28"},
    };
    for (const Case& c : cases) {
        hero->pigments = c.owned;
        // The paint in a case is lavado's, whichever pigment is current. The owned list above is a
        // plain assignment, so the row is refreshed by hand before it is read.
        hero->set_paint("lavado", c.paint);
        hero->set_pigment(c.current);
        hud->refresh_pigment();
        EXPECT_EQ(hud->pigment_shown(), c.shown) << c.current;
        EXPECT_EQ(hud->pigment_text(), c.text) << c.current;
    }
    // The hero's own signals keep the row current.
    hero->set_paint("lavado", 20);
    // The last case left lavado current, and refresh_pigment is not called again: the 20 can reach
    // the text only through set_paint.
    EXPECT_EQ(hud->pigment_text(), "Lavado  20 / 28");
}

TEST_F(OverlayTest, HudPigmentPictureIsReadOnceNotOnEachRedraw) {
    // A packaged root of the test's own: one pigment whose icon is a picture on disk.
    const std::filesystem::path root = file("datos");
    std::filesystem::create_directories(root / "game/weapons/pigments");
    std::filesystem::create_directories(root / "iconos");
    // The stream is a temporary, closed at the end of this statement, so the record is complete on
    // disk before the level starts and reads it.
    std::ofstream(root / "game/weapons/pigments/lavado.json")
        << R"({"type": "PigmentDef", "id": "lavado", "display_name": "Lavado", "icon_texture": "iconos/lavado.png"})";
    const std::filesystem::path picture = root / "iconos/lavado.png";
    ASSERT_TRUE(Image(4, 4, Color::white()).save_png(picture.string()));

    Node* level = start_level(true, root.string());
    Player* hero = add_hero(level);
    auto* hud = level->add<Hud>();
    hud->bind(hero);
    hero->pigments = {"base", "lavado"};
    hero->set_pigment("lavado");
    auto* icon = dynamic_cast<CanvasItem*>(hud->find_child("Icon", true));
    ASSERT_NE(icon, nullptr);
    // Draws the icon into a fresh list and returns the texture of its first picture operation, or
    // null when it was drawn from shapes alone. Comparing the pointers tells whether two draws
    // used the same texture object.
    auto drawn_picture = [&]() -> const Texture* {
        DrawList list;
        Canvas canvas(list);
        icon->draw(canvas);
        for (const DrawOp& op : list.ops)
            if (op.kind == DrawOpKind::Texture) return op.texture;
        return nullptr;
    };
    // This first draw has to come while the file still exists; the ones after the removal can then
    // succeed only from what the HUD kept.
    const Texture* first = drawn_picture();
    ASSERT_NE(first, nullptr);
    // Once read, the picture is the HUD's: a redraw with the file gone still shows the same one.
    std::filesystem::remove(picture);
    EXPECT_EQ(drawn_picture(), first);
    // A change of paint updates the row as well, and that path must not go back to the disk for
    // the picture either.
    hero->set_paint("lavado", 9);
    EXPECT_EQ(drawn_picture(), first);
}

TEST_F(OverlayTest, HudPipsAndGaugeAtTheirEnds) {
    struct Case {
        int health;
        int filled;
        int crossed;
    };
    // Empty, full and in between: with 3 of 8, three pips are filled and the other five crossed.
    for (const Case c : {Case{0, 0, 8}, Case{8, 8, 0}, Case{3, 3, 5}}) {
        const auto pips = Hud::pip_plan(c.health, 8);
        ASSERT_EQ(pips.size(), 8u);
        int filled = 0, crossed = 0;
        for (const auto& p : pips) {
            // The flags add up as 0 or 1. The check below makes each pip exactly one of the two,
            // so filled and crossed together come to eight.
            filled += p.filled;
            crossed += p.crossed;
            EXPECT_NE(p.filled, p.crossed);
        }
        EXPECT_EQ(filled, c.filled) << c.health;
        EXPECT_EQ(crossed, c.crossed) << c.health;
        // The last pip spans 77 to 86 at each of the three healths: losing health changes how a
        // pip is drawn, not where the row ends.
        EXPECT_EQ(pips.back().rect, Rect2(77.0f, 0.0f, 9.0f, 9.0f));
    }
    EXPECT_FLOAT_EQ(Hud::gauge_width(0), 0.0f);
    EXPECT_FLOAT_EQ(Hud::gauge_width(28), 58.0f);

    // An empty gauge draws only its ink bar and its cream outline under the square.
    PigmentData record;
    record.icon_shape = "wave";
    // Counts the draw operations of one icon. The base has no gauge, so subtracting its count
    // removes what the shape itself draws and leaves the gauge: two operations when empty, a third
    // for the fill at 28.
    auto count = [&](int paint, std::string_view id) {
        DrawList list;
        Canvas canvas(list);
        Hud::draw_icon(canvas, &record, id, paint);
        return list.ops.size();
    };
    EXPECT_EQ(count(0, "lavado"), count(0, "base") + 2);
    EXPECT_EQ(count(28, "lavado"), count(0, "base") + 3);
    DrawList none;
    Canvas canvas(none);
    // Without a record nothing is drawn at all, not even the gauge for the paint of 5.
    Hud::draw_icon(canvas, nullptr, "desconocido", 5);
    EXPECT_TRUE(none.ops.empty());
}

TEST_F(OverlayTest, UnknownIconShapeDrawsTheDrop) {
    EXPECT_EQ(Hud::icon_shape_of("shard"), Hud::IconShape::SHARD);
    EXPECT_EQ(Hud::icon_shape_of("espiral"), Hud::IconShape::DROP);
    EXPECT_EQ(Hud::icon_shape_of(""), Hud::IconShape::DROP);
    PigmentData record;
    record.icon_shape = "espiral";
    DrawList list;
    Canvas canvas(list);
    // The base with no paint adds no gauge, so the list holds the icon alone and its operations
    // can be checked by position.
    Hud::draw_icon(canvas, &record, "base", 0);
    // Backing square, the drop's circle and triangle in the tint, the outline.
    ASSERT_EQ(list.ops.size(), 4u);
    EXPECT_EQ(list.ops[1].kind, DrawOpKind::Circle);
    EXPECT_EQ(list.ops[2].kind, DrawOpKind::Polygon);
    EXPECT_EQ(list.ops[1].color, record.tint);
}

TEST_F(OverlayTest, HintsStepAsideForBossBarAndTouch) {
    Node* level = start_level();
    auto* hud = level->add<Hud>();
    hud->bind(add_hero(level));
    struct Case {
        bool boss, touch, visible;
    };
    // One HUD goes through the cases in turn, so the flags must clear as well as set: the third
    // case drops the boss and raises touch in its place. Either flag alone hides the hints.
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}, Case{true, true, false}}) {
        hud->set_boss_active(c.boss);
        hud->set_touch_active(c.touch);
        EXPECT_EQ(hud->hints_visible(), c.visible) << c.boss << c.touch;
    }
}

TEST_F(OverlayTest, HintLineFollowsRebinding) {
    Node* level = start_level();
    auto* hud = level->add<Hud>();
    hud->bind(add_hero(level));
    const std::string before = hud->hint_text();
    EXPECT_NE(before.find(input_config->describe_slot("jump", "kb") + " saltar  \u00b7  "), std::string::npos) << before;
    EXPECT_NE(before.find("pausa  \u00b7  F3 FPS"), std::string::npos) << before;
    // The searched text is six characters long, so finding it at size minus six means the line
    // ends with it.
    EXPECT_EQ(before.rfind("F3 FPS"), before.size() - 6);

    InputEventKey k;
    k.key = Key::Q;
    k.physical = Scan::Q;
    k.pressed = true;
    // The HUD is told nothing between the rebinding and the next reading; the line has to pick up
    // the new key by itself.
    input_config->rebind("jump", k);
    input_config->apply();
    const std::string after = hud->hint_text();
    EXPECT_NE(after, before);
    // A backward search limited to position 0 is a test for a prefix: the jump hint comes first in
    // the line. The key's name comes from the same event that was bound, so the test does not
    // depend on how it is spelled.
    EXPECT_EQ(after.rfind(input_config->describe(InputConfig::spec_from_event(k)) + " saltar", 0), 0u) << after;
}

TEST_F(OverlayTest, HudLinesWithoutInputConfigStayEmpty) {
    Node* level = start_level(false);
    auto* hud = level->add<Hud>();
    hud->bind(add_hero(level));
    EXPECT_EQ(hud->hint_text(), "");
    EXPECT_EQ(hud->health_text(), "Vida 5 / 8");
    ASSERT_NE(hud->touch_controls(), nullptr);
    // A second bind re-binds the touch controls made by the first.
    TouchControls* touch = hud->touch_controls();
    // This is a different hero, yet the pointer must stay the same: binding again must not leave a
    // second set of touch controls behind.
    hud->bind(add_hero(level));
    EXPECT_EQ(hud->touch_controls(), touch);
}

// Makes one phase per fraction, in the order given; an empty list gives a boss with no phases.
std::shared_ptr<BossData> boss_record(std::vector<float> fractions) {
    auto data = std::make_shared<BossData>();
    data->display_name = "Borrón";
    for (float f : fractions) {
        BossPhase p;
        p.hp_fraction = f;
        data->phases.push_back(p);
    }
    return data;
}

TEST_F(OverlayTest, BossBarMarksAndHealth) {
    Node* level = start_level();
    auto* bar = level->add<BossBar>();
    struct Case {
        std::vector<float> phases;
        int health, max;
        std::vector<float> xs;
        float fill;
        std::string numbers;
    };
    // The phase at 1.0 is where the fight starts and gets no mark; the others stand at their
    // fraction of 300, so 0.66 gives 198 and 0.33 gives 99. Full health fills 298.
    const Case cases[] = {
        {{1.0f, 0.66f, 0.33f}, 30, 30, {198.0f, 99.0f}, 298.0f, "30 / 30"},
        {{}, 0, 30, {}, 0.0f, "0 / 30"},
        {{1.0f}, 0, 0, {}, 0.0f, "0 / 0"},
    };
    for (const Case& c : cases) {
        auto* boss = level->add<BossBase>();
        boss->boss_data = boss_record(c.phases);
        boss->health = c.health;
        boss->max_health = c.max;
        // The same bar takes each boss in turn, so the two marks of the first must be gone when
        // the second, without phases, is bound.
        bar->bind(boss);
        ASSERT_EQ(bar->mark_xs().size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) EXPECT_NEAR(bar->mark_xs()[i], c.xs[i], 0.01f);
        EXPECT_FLOAT_EQ(bar->fill_width(), c.fill);
        EXPECT_EQ(bar->numbers_text(), c.numbers);
        // A maximum of 0 is held as 1 in the bar, while the text still shows the boss's own 0 / 0.
        EXPECT_EQ(bar->max, std::max(1, c.max));
        EXPECT_EQ(bar->name_text(), "Borrón");
        // The boss's health field is left alone, so the new value, 15 for a maximum of 30, can
        // come only from the signal's arguments.
        boss->health_changed.emit(c.max / 2, c.max);
        EXPECT_EQ(bar->health, c.max / 2);
    }
    // Bound to no boss, the bar keeps nothing of the last one, and that boss's news no longer reach it.
    auto* last = level->add<BossBase>();
    last->boss_data = boss_record({1.0f, 0.5f});
    last->health = 20;
    last->max_health = 30;
    bar->bind(last);
    bar->bind(nullptr);
    EXPECT_EQ(bar->name_text(), "");
    EXPECT_EQ(bar->numbers_text(), "");
    EXPECT_TRUE(bar->mark_xs().empty());
    EXPECT_FLOAT_EQ(bar->fill_width(), 0.0f);
    // Were the old connection still in place, this would put 10 into the bar instead of leaving it
    // at 0.
    last->health_changed.emit(10, 30);
    EXPECT_EQ(bar->health, 0);
}

TEST_F(OverlayTest, BossBarTellsTheHudsAndAFreedBarSaysFalse) {
    Node* level = start_level();
    auto* hud = level->add<Hud>();
    hud->bind(add_hero(level));
    // Nothing here hands the HUD to the bar; they share only the level, and the bar's news must
    // reach the HUD through the tree.
    auto* bar = level->add<BossBar>();
    EXPECT_FALSE(bar->is_shown());
    bar->set_shown(true);
    EXPECT_TRUE(hud->boss_active);
    EXPECT_FALSE(hud->hints_visible());
    bar->set_shown(false);
    EXPECT_TRUE(hud->hints_visible());
    bar->set_shown(true);
    // Freed while shown, the bar has no later set_shown(false) to send; without a word on its way
    // out the hints would stay hidden for good.
    bar->free_now();
    EXPECT_FALSE(hud->boss_active);
    EXPECT_TRUE(hud->hints_visible());
}

TEST_F(OverlayTest, BannerTimesAndPauses) {
    Node* level = start_level();
    auto* banner = level->add<Banner>();
    int finished = 0;
    banner->finished.connect([&] { ++finished; });

    // A pausing banner pauses at once and counts down while paused.
    announce(level, "Pieza del caballete", 1.5, true);
    EXPECT_TRUE(banner->is_open());
    EXPECT_TRUE(tree.is_paused());
    run_for(1.4);
    EXPECT_TRUE(banner->is_open());
    run_for(0.15);
    EXPECT_FALSE(banner->is_open());
    EXPECT_FALSE(tree.is_paused());
    EXPECT_EQ(finished, 1);

    // Slowed to 0.8, two seconds of banner last two and a half real ones.
    tree.set_time_scale(0.8);
    banner->show_text("Boceto rescatado", 2.0, false);
    // At 0.8, 2.4 real seconds are 1.92 of the banner's two; the next 0.15 bring it to 2.04 and
    // close it.
    run_for(2.4);
    EXPECT_TRUE(banner->is_open());
    run_for(0.15);
    EXPECT_FALSE(banner->is_open());
    // The timings below count on normal speed: at 0.8, the 0.55 seconds of the last run would be
    // only 0.44, short of the message's 0.5.
    tree.set_time_scale(1.0);

    // A replacing message takes its own time and keeps the earlier hold.
    banner->show_text("Primero", 1.0, true);
    // This message asks for no pause, but the hold of the first stays until the banner closes. It
    // closes after 0.5 seconds, not the first message's 1.0, and the hold goes with it.
    banner->show_text("Segundo", 0.5, false);
    EXPECT_EQ(banner->text, "Segundo");
    EXPECT_TRUE(tree.is_paused());
    run_for(0.55);
    EXPECT_FALSE(banner->is_open());
    EXPECT_FALSE(tree.is_paused());
}

TEST_F(OverlayTest, BannerEndingUnderAnotherHoldKeepsTheGamePaused) {
    Node* level = start_level();
    auto* banner = level->add<Banner>();
    auto* other = level->add<Node>("Introduccion");
    banner->show_text("Pieza", 0.5, true);
    // Two holders now keep the game paused. The banner's end releases its own hold only, and the
    // game runs again once the other node lets go too.
    tree.pause(other);
    run_for(0.6);
    EXPECT_FALSE(banner->is_open());
    EXPECT_TRUE(tree.is_paused());
    tree.unpause(other);
    EXPECT_FALSE(tree.is_paused());
    // Freed while holding the game, it lets go.
    banner->show_text("Pieza", 5.0, true);
    // Nearly all of the five seconds are left, so the release comes from the freeing and not from
    // the banner's time running out.
    banner->free_now();
    EXPECT_FALSE(tree.is_paused());
}

}  // namespace
}  // namespace kelvo
