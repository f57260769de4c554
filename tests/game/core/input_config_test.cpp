/*
 * Checks the table of key and gamepad bindings: its defaults, how rebinding takes an input away
 * from another action, how specs are described, and how they survive the file. A binding travels
 * from an input event to a spec, from there to the config's slots per device ("kb" or "pad"), and
 * on to the action map that Input consults. The fixture keeps one Input and one InputConfig in a
 * scene tree, and further configs built on the same user folder play the part of a later run.
 */
#include "game/core/input_config.h"

#include <functional>

#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "user_dir_fixture.h"

using namespace kelvo;
using kelvo::test::UserDirTest;

namespace {

// Gives each test a tree with both services already in place. SetUp alone must leave the actions
// in the map, since the first test looks them up without calling apply.
struct InputConfigTest : UserDirTest {
    void SetUp() override {
        UserDirTest::SetUp();
        input = tree.add_service(std::make_unique<Input>());
        config = tree.add_service(std::make_unique<InputConfig>(user_root()));
    }
    void TearDown() override {
        tree.root()->remove_child(config);  // frees before the fixture's folder goes
        UserDirTest::TearDown();
    }
    // Builds a press that carries a physical code and no logical key.
    static InputEventKey key(Scan s) {
        InputEventKey e;
        e.physical = s;
        e.pressed = true;
        return e;
    }
    SceneTree tree;
    // Both pointers are borrowed from the tree; config dangles once TearDown has removed it.
    Input* input = nullptr;
    InputConfig* config = nullptr;
};

}  // namespace

TEST_F(InputConfigTest, DefaultsInstalledIntoTheActionMap) {
    for (const char* action : InputConfig::ACTIONS) EXPECT_TRUE(input->map().has_action(action)) << action;
    EXPECT_EQ(config->describe_slot("jump", "kb"), "Z");
    EXPECT_EQ(config->describe_slot("move_left", "kb"), "←");
    EXPECT_EQ(config->describe_slot("move_left", "pad"), "Cruceta ← / Stick izq. ←");
    EXPECT_EQ(config->describe_slot("dash", "kb"), "Mayús");
    EXPECT_EQ(config->describe_slot("weapon_next", "pad"), "RT");
    InputEventKey z = key(Scan::Z);
    input->parse_event(z);
    // The press is looked up after a fixed step begins, the point from which the game would ask
    // about it.
    input->begin_fixed_step();
    EXPECT_TRUE(input->is_action_just_pressed("jump"));
}

TEST_F(InputConfigTest, RebindTakesTheBindingFromOthers) {
    int changes = 0;
    config->bindings_changed.connect([&] { ++changes; });
    // rebind returns the action that lost the input, or an empty string when no other action did.
    // X belonged to shoot, so shoot ends up with nothing on the keyboard.
    EXPECT_EQ(config->rebind("jump", key(Scan::X)), "shoot");
    EXPECT_EQ(config->describe_slot("shoot", "kb"), "Sin asignar");
    EXPECT_EQ(config->describe_slot("jump", "kb"), "X");
    EXPECT_EQ(config->describe_slot("jump", "pad"), "Botón A");  // the other device is untouched
    EXPECT_EQ(changes, 1);

    InputEventGamepadButton left;
    left.button = PAD_DPAD_LEFT;
    left.pressed = true;
    // The pad slot held the D-pad and the stick. Rebinding replaces the slot's whole content with
    // the one input given, even when that input was already part of it.
    EXPECT_EQ(config->rebind("move_left", left), "");  // its own binding: only the stick goes
    EXPECT_EQ(config->describe_slot("move_left", "pad"), "Cruceta ←");

    // Three refusals: an axis pushed to just 0.3, a mouse button, and an action that does not
    // exist. They also return an empty string, so it is the change count, still 2, that tells them
    // from a success.
    InputEventGamepadAxis weak;
    weak.axis = PAD_LEFT_X;
    weak.value = 0.3f;
    InputEventMouseButton click;
    EXPECT_EQ(config->rebind("dash", weak), "");
    EXPECT_EQ(config->rebind("dash", click), "");
    EXPECT_EQ(config->rebind("bailar", key(Scan::Q)), "");
    EXPECT_EQ(changes, 2);
}

// A key bound by its logical symbol has to be saved in a form that cannot be mistaken for a
// physical code when read again.
TEST_F(InputConfigTest, AKeyKnownOnlyByItsSymbolReadsBackAsThatKey) {
    InputEventKey logical_a;  // some platforms give no physical code
    logical_a.key = Key::A;
    logical_a.pressed = true;
    EXPECT_EQ(config->rebind("shoot", logical_a), "");
    EXPECT_EQ(config->describe_slot("shoot", "kb"), "A");
    ASSERT_EQ(config->save_config(), ConfigFile::Error::Ok);

    // A new run reads it back as the same key, not as the keypad key with that number.
    SceneTree next;
    Input* next_input = next.add_service(std::make_unique<Input>());
    InputConfig* next_config = next.add_service(std::make_unique<InputConfig>(user_root()));
    EXPECT_EQ(next_config->describe_slot("shoot", "kb"), "A");
    InputEventKey keypad_9;
    keypad_9.physical = Scan::Kp9;
    keypad_9.pressed = true;
    // If the saved number were taken as a physical code, this keypad press would trigger shoot.
    next_input->parse_event(keypad_9);
    next_input->begin_fixed_step();
    EXPECT_FALSE(next_input->is_action_pressed("shoot"));
    next_input->parse_event(logical_a);
    next_input->begin_fixed_step();
    EXPECT_TRUE(next_input->is_action_pressed("shoot"));
    next.root()->remove_child(next_config);

    // Files written before keep reading: a physical code stays a physical key.
    ASSERT_TRUE(files::write_atomic(config->path, "[kb]\nshoot=[{\"t\": \"key\", \"k\": 27}]\n"));
    // The bare number 27 in "k" is read as a physical code, which describes as X.
    ASSERT_EQ(config->load_config(), ConfigFile::Error::Ok);
    EXPECT_EQ(config->describe_slot("shoot", "kb"), "X");
}

// Compares bindings as values: order of fields and integer against real must not matter. By
// default X is held by shoot, RT by weapon_next and button A by jump, yet the holder expected is
// the action the file gives the input to.
TEST_F(InputConfigTest, RebindFindsTheHolderByMeaningNotByText) {
    struct Case {
        const char* name;
        const char* file;
        // The action whose slot the file fills, which rebind must name and then leave unassigned.
        const char* holder;
        std::function<std::unique_ptr<InputEvent>()> event;
    };
    const Case cases[] = {
        {"fields in another order", "[kb]\nmelee=[{\"k\": 27, \"t\": \"key\"}]\n", "melee",
         [] {
             auto e = std::make_unique<InputEventKey>();
             e->physical = Scan::X;
             e->pressed = true;
             return e;
         }},
        {"an integer for a real", "[pad]\npause=[{\"t\": \"axis\", \"a\": 5, \"v\": 1}]\n", "pause",
         [] {
             auto e = std::make_unique<InputEventGamepadAxis>();
             e->axis = PAD_TRIGGER_RIGHT;
             // An axis counts by direction and not by exact value: 0.9 matches the stored 1.
             e->value = 0.9f;
             return e;
         }},
        {"a real for an integer", "[pad]\nmelee=[{\"t\": \"btn\", \"b\": 0.0}]\n", "melee",
         [] {
             auto e = std::make_unique<InputEventGamepadButton>();
             e->button = PAD_A;
             e->pressed = true;
             return e;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(files::write_atomic(config->path, c.file));
        ASSERT_EQ(config->load_config(), ConfigFile::Error::Ok);
        config->apply();
        const std::unique_ptr<InputEvent> e = c.event();
        EXPECT_EQ(config->rebind("dash", *e), c.holder);
        // Derives the device from the event itself, so the check looks at the slot that was really
        // touched.
        const std::string device = InputConfig::device_of_spec(InputConfig::spec_from_event(*e));
        EXPECT_EQ(config->describe_slot(c.holder, device), "Sin asignar");
    }
}

// Unnamed inputs fall back to their number, so button 20 and axis 7 still get a readable text, and
// the sign of an axis picks its direction: axis 1 at -1 is the stick upwards.
TEST_F(InputConfigTest, Describe) {
    struct Case {
        Value spec;
        const char* text;
    };
    // A map without the "t" field, which describes as a dash.
    Value no_type = Value::make_map();
    const Case cases[] = {
        {button_spec(13), "Cruceta ←"},
        {button_spec(0), "Botón A"},
        {button_spec(20), "Botón 20"},
        {axis_spec(5, 1.0f), "RT"},
        {axis_spec(1, -1.0f), "Stick izq. ↑"},
        {axis_spec(7, -1.0f), "Eje 7 −"},
        {key_spec(44), "Espacio"},
        {key_spec(29), "Z"},
        {no_type, "—"},
    };
    for (const Case& c : cases) EXPECT_EQ(InputConfig::describe(c.spec), c.text) << c.spec.debug_string();
}

TEST_F(InputConfigTest, FileRoundTripAndRepairs) {
    config->rebind("jump", key(Scan::Space));
    ASSERT_EQ(config->save_config(), ConfigFile::Error::Ok);
    // Lives outside any tree, so it loads when told to.
    InputConfig other(user_root());
    ASSERT_EQ(other.load_config(), ConfigFile::Error::Ok);
    EXPECT_EQ(other.describe_slot("jump", "kb"), "Espacio");

    ASSERT_TRUE(
        files::write_atomic(other.path, "[kb]\njump=[]\n[pad]\ndash=[{\"t\": \"raro\", \"b\": 3}]\nshoot=\"no es lista\"\n"));
    ASSERT_EQ(other.load_config(), ConfigFile::Error::Ok);
    // An empty list is a valid choice and stays empty. An entry of unknown type is dropped, which
    // leaves dash empty as well, whereas a value that is not a list is ignored in favour of the
    // default.
    EXPECT_EQ(other.describe_slot("jump", "kb"), "Sin asignar");
    EXPECT_EQ(other.describe_slot("dash", "pad"), "Sin asignar");
    EXPECT_EQ(other.describe_slot("shoot", "pad"), "Botón X");  // not a list: default kept

    // A file that does not parse at all: the defaults stand, one line is logged, the file stays.
    const std::string junk = "[kb\njump=[{\"t\": \"key\", \"p\": \n";
    ASSERT_TRUE(files::write_atomic(other.path, junk));
    log_lines.clear();
    InputConfig fresh(user_root());
    EXPECT_NE(fresh.load_config(), ConfigFile::Error::Ok);
    EXPECT_EQ(fresh.describe_slot("jump", "kb"), "Z");
    EXPECT_EQ(log_lines.size(), 1u);
    EXPECT_EQ(*files::read_text(other.path), junk);

    config->reset_defaults();
    // Resetting removes the file instead of writing the defaults into it, so the broken text from
    // above goes too.
    EXPECT_FALSE(files::exists(config->path));
    EXPECT_EQ(config->describe_slot("jump", "kb"), "Z");
}
