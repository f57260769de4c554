// The packaged boss arenas through their level scenes. The view of every one (the paintings' boss
// rooms and the gallery's rematch and final arenas) keeps the whole hero on screen: the hero stands
// where the fight's view would leave it, on top of the closed door, in the corner behind it and
// against the room's far wall, and where it can walk itself, onto the door with a jump against it.
// A boss's body never pins the hero: the eraser's charge, which pressed the hero against the
// arena's wall and struck again as soon as the invulnerability ended. And a defeat is seen: its
// paint is still flying for a beat before the result screen comes up.

#include <gtest/gtest.h>

#include "engine/app/command_line.h"
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_door.h"
#include "game/core/level_switches.h"
#include "game/core/scripted_input.h"
#include "game/cuadros/galeria/galeria_level.h"
#include "game/enemies/splash.h"
#include "game/fx/juice/paint_splatter.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/levels/room_encounter.h"
#include "game/player/player.h"
#include "game/register_all.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/level_overlays.h"
#include "game/ui/restored_screen.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

class BossArena : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_game();
    }

    template <class L>
    L* open_level(std::unique_ptr<L> level) {
        switches = std::make_unique<LevelSwitches>(LevelSwitches::from(CommandLine(std::vector<std::string>{"--oil=off"})));
        level->switches = switches.get();
        level->boss_intros = false;
        level->auto_reload = false;
        auto si = std::make_unique<ScriptedInput>();
        in = si.get();
        level->scripted_input = std::move(si);
        L* raw = level.get();
        tree.change_scene(std::move(level));
        tree.flush_scene_change();
        frame();
        return raw;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            in->begin_frame();
            frame();
        }
    }

    // The screen's world rectangle, without the shake (which may show a few px past anything).
    static Rect2 view_of(const RoomCamera& cam) {
        const Vec2 half = cam.viewport_size() * 0.5f;
        return Rect2{cam.screen_center() - cam.shake_offset() - half, half * 2.0f};
    }
    static bool encloses(const Rect2& outer, const Rect2& inner) {
        return inner.left() >= outer.left() - 0.01f && inner.right() <= outer.right() + 0.01f &&
               inner.top() >= outer.top() - 0.01f && inner.bottom() <= outer.bottom() + 0.01f;
    }

    // With the fight on in `room`, the hero stands at each place of the arena the fight's view
    // would leave out, and then jumps at the closed door from inside: its box stays in view.
    void check_arena(CuadroLevel& level, LevelRoom& room, const std::string& name) {
        auto* door = dynamic_cast<BossDoor*>(room.door.get());
        ASSERT_NE(door, nullptr) << name;
        ASSERT_TRUE(door->closed) << name;
        Player& hero = *level.player;
        const Rect2 d = door->rect_px;
        const float half = Player::SIZE.y * 0.5f;
        const float floor_y = d.bottom();
        const Rect2 r = room.world_rect();
        struct Place {
            const char* what;
            Vec2 at;
        };
        for (const Place& p : {Place{"sobre la puerta", Vec2{d.center().x, d.top() - half}},
                               Place{"tras la puerta", Vec2{d.left() - Player::SIZE.x * 0.5f - 1.0f, floor_y - half}},
                               Place{"contra el muro del fondo", Vec2{r.right() - LevelRoom::TILE - 13.0f, floor_y - half}}}) {
            SCOPED_TRACE(name + ", " + p.what);
            // The gallery's doors stand against the arena's outer wall: there is no corner behind.
            if (room.is_solid_px(p.at)) continue;
            hero.place_at(p.at);
            hero.set_velocity(Vec2{});
            // A blow would knock the hero off the place; only the view is in question here.
            hero.iframes = 100.0f;
            step(3);
            EXPECT_TRUE(encloses(view_of(*level.camera), hero.box()))
                << "héroe " << hero.box().left() << ".." << hero.box().right() << ", vista " << view_of(*level.camera).left()
                << ".." << view_of(*level.camera).right();
        }
        // From inside the arena, held against the door with a jump: it lands on top of it.
        SCOPED_TRACE(name + ", saltando contra la puerta");
        hero.place_at(Vec2{d.right() + 20.0f, floor_y - half});
        in->hold("move_left");
        in->hold("jump");
        for (int i = 0; i < 60; ++i) {
            step();
            ASSERT_TRUE(encloses(view_of(*level.camera), hero.box())) << "paso " << i << ", héroe en " << hero.box().left();
        }
        in->release_all();
    }

    // The workshop's last room, where the eraser waits.
    int workshop_boss_room() const {
        const auto def = data->cuadros().get_def("taller");
        return def && !def->rooms.empty() ? static_cast<int>(def->rooms.size()) - 1 : 0;
    }

    std::unique_ptr<LevelSwitches> switches;
    ScriptedInput* in = nullptr;
};

TEST_F(BossArena, EveryPaintingsBossArenaKeepsTheHeroInView) {
    int arenas = 0;
    for (const auto& def : data->cuadros().all_defs(true)) {
        if (def->rooms.empty() || def->id == "galeria") continue;
        SCOPED_TRACE(def->id);
        auto made = std::make_unique<CuadroLevel>();
        made->cuadro_id = def->id;
        made->start_room = static_cast<int>(def->rooms.size()) - 1;
        CuadroLevel* level = open_level(std::move(made));
        ASSERT_NE(level->runner, nullptr);
        LevelRoom* room = level->runner->current_room();
        ASSERT_NE(room, nullptr);
        RoomEncounter* enc = room->encounter_contract;
        ASSERT_NE(enc, nullptr) << "la última sala de " << def->id << " no tiene jefe";
        // Past the trigger line: the door shuts and the view narrows to the arena.
        level->player->place_at(enc->entry_point);
        step(2);
        ASSERT_TRUE(enc->is_active());
        check_arena(*level, *room, def->id);
        ++arenas;
    }
    // The workshop's and the eight paintings' arenas (the template painting is never listed).
    EXPECT_EQ(arenas, 9);
}

TEST_F(BossArena, TheGallerysArenasKeepTheHeroInView) {
    struct Arena {
        const char* name;
        bool final_fight;
    };
    for (const Arena& a : {Arena{"revancha", false}, Arena{"Difuso", true}}) {
        SCOPED_TRACE(a.name);
        auto made = std::make_unique<GaleriaLevel>();
        made->start_room = 4;
        GaleriaLevel* level = open_level(std::move(made));
        if (a.final_fight)
            level->enter_borron();
        else
            ASSERT_NE(level->enter_rematch("musa_rota"), nullptr);
        step(2);
        LevelRoom* room = level->active_arena_room.get();
        ASSERT_NE(room, nullptr);
        check_arena(*level, *room, a.name);
    }
}

TEST_F(BossArena, TheErasersChargeNeverPinsTheHeroAgainstAWall) {
    // The hero stands still between the eraser and the room's far wall, or the closed door, while
    // the eraser charges it again and again. Each blow may land only once the hero has been out of
    // the eraser's body since the last: pressed inside it against the wall, a hero cannot get away.
    for (const bool far_wall : {true, false}) {
        SCOPED_TRACE(far_wall ? "contra el muro del fondo" : "contra la puerta");
        auto made = std::make_unique<CuadroLevel>();
        made->cuadro_id = "taller";
        made->start_room = workshop_boss_room();
        CuadroLevel* level = open_level(std::move(made));
        LevelRoom* room = level->runner->current_room();
        ASSERT_NE(room, nullptr);
        ASSERT_NE(room->encounter_contract, nullptr);
        Player* hero = level->player;
        hero->place_at(room->encounter_contract->entry_point);
        step(2);
        WeakRef<BossBase> boss(dynamic_cast<BossBase*>(room->boss.get()));
        ASSERT_NE(boss.get(), nullptr);
        for (int guard = 0; boss->mode != BossBase::Mode::FIGHTING && guard < 600; ++guard) step();
        ASSERT_EQ(boss->mode, BossBase::Mode::FIGHTING);
        auto* door = dynamic_cast<BossDoor*>(room->door.get());
        ASSERT_NE(door, nullptr);
        const float wall = far_wall ? room->world_rect().right() - LevelRoom::TILE : door->rect_px.right();
        const float x = far_wall ? wall - Player::SIZE.x * 0.5f - 30.0f : wall + Player::SIZE.x * 0.5f + 30.0f;
        hero->place_at(Vec2{x, hero->global_position().y});
        // The hero lives through every blow: only where the blows find it is in question.
        hero->health = 1000;
        hero->iframes = 0.0f;
        boss->abort_pattern();
        int blows = 0, falls = 0;
        bool was_out = true;
        hero->hurt_taken.connect([&](int amount) {
            if (amount != boss->contact_damage) {
                ++falls;
                return;
            }
            EXPECT_TRUE(was_out) << "golpe " << blows + 1 << " sin haber salido del cuerpo, con el héroe en "
                                 << hero->global_position().x;
            ++blows;
            was_out = false;
        });
        for (int i = 0; i < 12 * 60 && boss.get(); ++i) {
            if (!boss->pattern && boss->recover_left() <= 0.05f) boss->start_pattern("embestida");
            step();
            if (BossBase* b = boss.get(); b && !hero->box(EnemyBase::CONTACT_INSET).intersects(b->rect())) was_out = true;
        }
        EXPECT_GE(blows, 2) << "the charge found the hero";
        EXPECT_EQ(falls, 0) << "no blow knocks the hero out of the room";
    }
}

TEST_F(BossArena, TheDefeatPlaysForABeatBeforeTheResult) {
    auto made = std::make_unique<CuadroLevel>();
    made->cuadro_id = "taller";
    made->start_room = workshop_boss_room();
    CuadroLevel* level = open_level(std::move(made));
    LevelRoom* room = level->runner->current_room();
    ASSERT_NE(room, nullptr);
    level->player->place_at(room->encounter_contract->entry_point);
    step(2);
    auto* boss = dynamic_cast<BossBase*>(room->boss.get());
    ASSERT_NE(boss, nullptr);
    for (int guard = 0; boss->mode != BossBase::Mode::FIGHTING && guard < 600; ++guard) step();
    // What the completion finds done: the boss beaten, the workshop recorded, no result yet.
    std::vector<std::string> at_completion;
    level->runner->level_completed.connect([&](double, int) {
        if (boss->mode == BossBase::Mode::DEFEATED) at_completion.push_back("derrotado");
        if (state->intro_cleared) at_completion.push_back("guardado");
        if (level->restored->is_open()) at_completion.push_back("resultado");
    });
    HitInfo blow;
    blow.damage = boss->health + 10;
    boss->take_hit(blow);
    EXPECT_EQ(at_completion, (std::vector<std::string>{"derrotado", "guardado"}));
    // Half through the beat the paint of the defeat still flies in the room, under no result screen.
    const int beat = static_cast<int>(LevelOverlays::DEFEAT_BEAT * 60.0 + 0.5);
    step(beat / 2);
    size_t paint = 0;
    for (const auto& c : room->children()) paint += dynamic_cast<Splash*>(c.get()) || dynamic_cast<PaintSplatter*>(c.get());
    EXPECT_GT(paint, 0u) << "the defeat's paint still shows";
    step(beat - beat / 2 - 2);
    EXPECT_FALSE(level->restored->is_open());
    EXPECT_FALSE(tree.is_paused());
    step(3);
    EXPECT_TRUE(level->restored->is_open());
    EXPECT_TRUE(tree.is_paused());
}

}  // namespace
}  // namespace kelvo
