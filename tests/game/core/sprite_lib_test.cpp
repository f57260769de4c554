/*
 * Checks a sprite library against a two-image folder and a three-entry manifest written afresh for
 * each test. Pixel pivots and scales from the manifest must come out as sprite offsets, scales and
 * logical sizes, and unknown keys or unusable manifests must show up in the captured log. Later
 * tests reach the library through a scene tree, where the GameData service supplies it, and watch
 * props report a missing sprite as they are added. The last test leaves sprites aside and follows
 * the reduced-motion setting from the Settings service to a level's callback. Log assertions count
 * exact lines, so the log is cleared just before the step under test.
 */
#include "game/core/sprite_lib.h"

#include <filesystem>
#include <functional>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/io/image.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/settings.h"
#include "game/fx/painted_prop.h"
#include "game/levels/level_services.h"
#include "game/props/boceto.h"
#include "game/props/easel.h"
#include "user_dir_fixture.h"

using namespace kelvo;
using kelvo::test::UserDirTest;

namespace {

struct SpriteLibTest : UserDirTest {
    void SetUp() override {
        UserDirTest::SetUp();
        root = file("datos");
        std::filesystem::create_directories(root + "/assets/sprites/goma");
        Image(80, 96, Color(1, 0, 0)).save_png(root + "/assets/sprites/goma/idle.png");
        Image(32, 32, Color(0, 0, 1)).save_png(root + "/assets/sprites/goma/salto.png");
        // The third key starts with "goma" but not with "goma/", so a prefix query that loses the
        // slash would return it too. It also shares its picture with goma/salto, which shows that
        // keys and image files need not match one to one.
        files::write_atomic(root + "/manifest.json", R"({"sprites": {
            "goma/idle": {"path": "assets/sprites/goma/idle.png", "pivot": [40, 90], "scale": 0.5, "size": [80, 96], "pivot_kind": "feet"},
            "goma/salto": {"path": "assets/sprites/goma/salto.png", "pivot": [16, 16], "scale": 1.0, "size": [32, 32], "pivot_kind": "center"},
            "gomas/otra": {"path": "assets/sprites/goma/salto.png", "pivot": [0, 0], "scale": 2.0, "size": [32, 32], "pivot_kind": "top"}
        }})");
        lib = SpriteLib(root, "manifest.json");
    }
    std::string root;
    SpriteLib lib;
};

}  // namespace

TEST_F(SpriteLibTest, PivotScaleAndReuse) {
    auto sprite = lib.make("goma/idle");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->is_centered());
    // The offset is the negated pivot in unscaled image pixels: pivot (40, 90) gives (-40, -90)
    // even though the scale is 0.5.
    EXPECT_EQ(sprite->offset(), (Vec2{-40, -90}));
    EXPECT_EQ(sprite->scale(), (Vec2{0.5f, 0.5f}));
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->texture()->width(), 80);
    EXPECT_TRUE(sprite->texture()->options().mipmaps);
    // Global image point (40, 90) of the picture lands on the node's origin.
    Rect2 r = sprite->rect();
    EXPECT_EQ(r.position, (Vec2{-40, -90}));

    // Given an existing sprite, make() reconfigures it and returns the same pointer, so the
    // unique_ptr above stays the owner. Offset, scale and texture must all be replaced, or values
    // from goma/idle would linger.
    Sprite2D* same = lib.make("goma/salto", sprite.get());
    EXPECT_EQ(same, sprite.get());
    EXPECT_EQ(sprite->offset(), (Vec2{-16, -16}));
    EXPECT_EQ(sprite->scale(), (Vec2{1, 1}));
    EXPECT_EQ(sprite->texture()->width(), 32);
    EXPECT_EQ(lib.texture("goma/salto"), lib.texture("goma/salto"));  // loaded once
}

TEST_F(SpriteLibTest, QueriesAndUnknownKeys) {
    // The base size is the manifest size times the scale: 80 x 96 at 0.5 gives 40 x 48.
    EXPECT_EQ(lib.base_size("goma/idle"), (Vec2{40, 48}));
    EXPECT_EQ(lib.keys_with_prefix("goma/"), (std::vector<std::string>{"goma/idle", "goma/salto"}));
    EXPECT_TRUE(lib.has("gomas/otra"));
    EXPECT_FALSE(lib.has("goma/nada"));
    EXPECT_EQ(lib.texture("goma/nada"), nullptr);
    // Cleared after the has() and texture() queries so that the single line counted below can come
    // from make() alone.
    log_lines.clear();
    lib.make("goma/nada");
    ASSERT_EQ(log_lines.size(), 1u);
    EXPECT_EQ(log_lines[0], "SpriteLib: unknown sprite 'goma/nada'");
}

TEST_F(SpriteLibTest, MissingAndBadManifests) {
    log_lines.clear();
    lib = SpriteLib(root, "no_hay.json");
    EXPECT_FALSE(lib.has("goma/idle"));
    ASSERT_EQ(log_lines.size(), 1u);
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test that
    // leaves the rest of the line open.
    EXPECT_EQ(log_lines[0].rfind("SpriteLib: missing ", 0), 0u);
    // This is valid JSON whose "sprites" member has the wrong type, so it gets past the parser and
    // tests the check on the manifest's shape.
    files::write_atomic(root + "/malo.json", "{\"sprites\": 3}");
    log_lines.clear();
    lib = SpriteLib(root, "malo.json");
    ASSERT_EQ(log_lines.size(), 1u);
    EXPECT_EQ(log_lines[0], "SpriteLib: bad manifest");
}

TEST_F(SpriteLibTest, OfATreeIsItsGameDataLibraryOrAnEmptyOne) {
    SceneTree tree;
    Node* n = tree.root()->add<Node>("N");
    // With no GameData service in the tree, or with no node at all, of() still returns a library
    // that can be queried, so callers need no null check.
    EXPECT_FALSE(SpriteLib::of(n).has("goma/idle"));
    EXPECT_FALSE(SpriteLib::of(nullptr).has("goma/idle"));
    ClassRegistry classes;
    tree.add_service(std::make_unique<GameData>(classes, root, "manifest.json"));
    EXPECT_TRUE(SpriteLib::of(n).has("goma/idle"));
    EXPECT_EQ(SpriteLib::of(n).base_size("goma/idle"), (Vec2{40, 48}));
}

TEST_F(SpriteLibTest, PropsSayWhenTheManifestLacksTheirSprite) {
    EXPECT_TRUE(lib.require("goma/idle"));
    SceneTree tree;
    ClassRegistry classes;
    tree.add_service(std::make_unique<GameData>(classes, root, "manifest.json"));  // no "objetos/" sprites
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Node>()> make;
        const char* line;
    };
    // The makers return different prop types. std::function converts each result to
    // unique_ptr<Node>, so one table can hold them all.
    const Case cases[] = {
        {"painted sketch", [] { return PaintedProp::sketch(); }, "SpriteLib: unknown sprite 'objetos/boceto'"},
        {"room sketch", [] { return std::make_unique<Boceto>(); }, "SpriteLib: unknown sprite 'objetos/boceto'"},
        {"easel", [] { return std::make_unique<Easel>(); }, "SpriteLib: unknown sprite 'objetos/caballete_lleno'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the prop is made, so a line logged while constructing it counts as well
        // as one logged on entering the tree. Exactly one line is allowed over both steps.
        log_lines.clear();
        tree.root()->add_child_node(c.make());
        EXPECT_EQ(log_lines, std::vector<std::string>{c.line});
    }
    // Without any manifest the library's own line was the news; props do not repeat it.
    SceneTree bare;
    log_lines.clear();
    bare.root()->add_child_node(PaintedProp::sketch());
    EXPECT_FALSE(SpriteLib().require("objetos/boceto"));
    EXPECT_TRUE(log_lines.empty());
}

using ReducedMotionTest = UserDirTest;

TEST_F(ReducedMotionTest, TheChoiceFollowsSettingsAndALevelFollowsItsChanges) {
    SceneTree tree;
    Node* n = tree.root()->add<Node>("N");
    EXPECT_FALSE(Settings::motion_reduced(n));  // no Settings service
    Node loose("suelto");
    EXPECT_FALSE(Settings::motion_reduced(&loose));
    auto s = std::make_unique<Settings>(user_root());
    s->autosave = false;
    // The tree owns the service after the move, so the returned raw pointer is the one to use from
    // here on.
    Settings* settings = tree.add_service(std::move(s));
    TreeLevelServices level(tree);
    // The callback captures this counter by reference. It must reach 1 on the motion change and
    // stay there when the text scale changes.
    int heard = 0;
    level.follow_motion(*n, [&heard] { ++heard; });
    settings->set_reduce_motion(true);
    EXPECT_TRUE(Settings::motion_reduced(n));
    EXPECT_TRUE(level.reduce_motion());
    settings->set_text_scale(1.5);
    EXPECT_EQ(heard, 1) << "only the reduced-motion key is followed";
}
