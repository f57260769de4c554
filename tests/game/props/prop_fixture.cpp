#include "prop_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "engine/app/class_registry.h"
#include "engine/io/paths.h"
#include "game/core/sprite_lib.h"
#include "game/fx/register_fx.h"
#include "game/levels/props/register_props.h"
#include "game/levels/room_links.h"

namespace kelvo::test {

namespace {

// The sounds of the test that is running; the hooks are registered once per binary.
std::vector<std::string>* g_sounds = nullptr;

void register_once() {
    static bool done = false;
    if (done) return;
    done = true;
    ClassRegistry& r = ClassRegistry::global();
    register_props(r);
    register_fx(r);
    r.add_hook<void(const std::string&)>(room_links::SND, "sfx", [](const std::string& id) {
        if (g_sounds) g_sounds->push_back(id);
    });
    using prop_links::HERO;
    r.add_hook<void(LevelHero*, int, float)>(HERO, "take_damage", [](LevelHero* h, int amount, float x) {
        if (auto* p = dynamic_cast<PropHero*>(h)) p->hurts.push_back({amount, x});
    });
    r.add_hook<void(LevelHero*, float, float)>(HERO, "set_water_scales", [](LevelHero* h, float move, float gravity) {
        if (auto* p = dynamic_cast<PropHero*>(h)) {
            p->move_scale = move;
            p->gravity_scale = gravity;
            p->scale_writes++;
        }
    });
    r.add_hook<void(LevelHero*, const std::string&)>(HERO, "equip_barniz", [](LevelHero* h, const std::string& id) {
        if (auto* p = dynamic_cast<PropHero*>(h)) p->equipped.push_back(id);
    });
    r.add_hook<void(LevelHero*, const std::string&)>(HERO, "grant_capa_piece", [](LevelHero* h, const std::string& id) {
        if (auto* p = dynamic_cast<PropHero*>(h)) p->pieces.push_back(id);
    });
}

}  // namespace

void PropTest::SetUp() {
    register_once();
    g_sounds = &sounds;
    dir_ = std::filesystem::temp_directory_path() /
           ("kelvo-props-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ::setenv("KELVO_USER_DIR", dir_.c_str(), 1);
    paths::reset_cache();
    SpriteLib::reload("tests/game/props/data/sprites.json");

    auto gs = std::make_unique<GameState>();
    game_state = tree.add_service(std::move(gs));
    auto st = std::make_unique<Settings>();
    st->autosave = false;
    settings = tree.add_service(std::move(st));
    world = tree.root()->add<Node2D>("World");
    hero = world->add<PropHero>();
    banner = tree.root()->add<RecordingBanner>();
}

void PropTest::TearDown() {
    g_sounds = nullptr;
    ::unsetenv("KELVO_USER_DIR");
    paths::reset_cache();
    std::filesystem::remove_all(dir_);
}

RoomRows PropTest::grid(int w, int h, std::initializer_list<std::pair<Cell, char>> cells) {
    RoomRows rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    for (auto [cell, c] : cells) rows[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] = c;
    return rows;
}

LevelRoom* PropTest::add_room(const RoomRows& rows, const std::string& source, LevelHero* who) {
    auto room = std::make_unique<LevelRoom>("Sala");
    room->setup(rows, source, who ? who : hero);
    LevelRoom* raw = room.get();
    world->add_child_node(std::move(room));
    return raw;
}

void PropTest::step(int n) {
    for (int i = 0; i < n; ++i) {
        tree.step_physics();
        tree.flush_deferred();
    }
}

size_t PropTest::played(const std::string& id) const { return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), id)); }

}  // namespace kelvo::test
