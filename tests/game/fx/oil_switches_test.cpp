// The post-process's command-line switches as the level scenes and the test room apply them.

#include <string>
#include <vector>

#include "engine/app/command_line.h"
#include "game/core/level_switches.h"
#include "game/fx/oil/oil_switches.h"
#include "oil_fixture.h"
#include "tests/game/data_root_fixture.h"  // LogCapture

namespace kelvo {
namespace {

using test::LogCapture;
using OilSwitchesTest = test::OilTree;
using oil_switches::OilMode;

// Takes each argument list through CommandLine and LevelSwitches to a mode, then applies that mode
// to a post-process built for the row's platform.
TEST_F(OilSwitchesTest, ModeChoosesThePostProcessAndItsFilter) {
    struct Case {
        std::vector<std::string> args;
        OilMode mode;
        bool android;
        bool fast;
    };
    // With no switch, or a value it does not know such as "rapido", the mode is On. On leaves the
    // filter to the platform, so the same "--oil=on" expects the full filter on desktop and the
    // fast one on Android. When the switch is repeated the last one counts: off, then fast, gives
    // Fast.
    const Case cases[] = {
        {{}, OilMode::On, false, false},
        {{"--oil=on"}, OilMode::On, false, false},
        {{"--oil=on"}, OilMode::On, true, true},
        {{"--oil=fast"}, OilMode::Fast, false, true},
        {{"--oil=off"}, OilMode::Off, false, false},
        {{"--oil=rapido"}, OilMode::On, false, false},
        {{"--oil=off", "--oil=fast"}, OilMode::Fast, false, true},
    };
    for (const Case& c : cases) {
        const LevelSwitches read = LevelSwitches::from(CommandLine(c.args));
        EXPECT_EQ(oil_switches::mode(read.oil_mode.value_or("on")), c.mode) << testing::PrintToString(c.args);
        // Off has no filter to compare, so its row ends once the mode is checked.
        if (c.mode == OilMode::Off) continue;
        OilPost::Sources s;
        s.android = c.android;
        OilPost post(s);
        // Starting from the opposite filter forces apply_mode to write the value itself; a mode
        // that left the filter alone would otherwise pass whenever the default already matched.
        post.set_fast(!c.fast);
        oil_switches::apply_mode(post, c.mode);
        EXPECT_EQ(post.fast(), c.fast) << testing::PrintToString(c.args);
    }
}

// A value that is no positive number would shrink the targets to 2 x 2, a black screen.
TEST_F(OilSwitchesTest, ScaleTakesPositiveNumbersAsGivenAndRefusesTheRest) {
    struct Case {
        const char* value;
        bool taken;
        float scale;
        OilPost::PixelSize size;  // at a window twice the logical size, never above the logical screen
    };
    // Sizes are 640x360 times the window's 2 times the scale, capped at 640x360: 0.375 gives
    // 480x270, while 1.5 would give 1920x1080 and is capped. Refused rows keep the default 0.5,
    // which gives 640x360.
    const Case cases[] = {
        {"0.375", true, 0.375f, {480, 270}}, {"1", true, 1.0f, {640, 360}},     {"1.5", true, 1.5f, {640, 360}},
        {"0.25", true, 0.25f, {320, 180}},   {"0", false, 0.5f, {640, 360}},    {"-0.5", false, 0.5f, {640, 360}},
        {"abc", false, 0.5f, {640, 360}},    {"", false, 0.5f, {640, 360}},     {"nan", false, 0.5f, {640, 360}},
        {"inf", false, 0.5f, {640, 360}},    {"0.5x", false, 0.5f, {640, 360}}, {" 1", false, 0.5f, {640, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new post-process for each row, so a refused value is compared with the default scale
        // and not with what the previous row left.
        OilPost& p = make_post();
        frame(1.0 / 60.0);
        // Capturing starts after the setup frame, so only lines logged from apply_scale onwards
        // are counted.
        LogCapture log;
        EXPECT_EQ(oil_switches::apply_scale(p, c.value), c.taken);
        EXPECT_EQ(p.render_scale, c.scale);
        EXPECT_EQ(log.lines.size(), c.taken ? 0u : 1u) << log.all();
        if (!c.taken) {
            EXPECT_EQ(log.count("--oil-scale="), 1u);
        }
        // The targets take up a new scale on the next frame, not when it is set.
        frame(1.0 / 60.0);
        EXPECT_EQ(p.current_render_size(), c.size) << p.current_render_size().width;
        p.free_now();
    }
}

TEST_F(OilSwitchesTest, EveryScaleSwitchIsAppliedInTurn) {
    OilPost& p = make_post();
    LogCapture log;
    // 0.75 is taken, then 0 is refused with one log line and leaves 0.75 in place; the
    // "--oil=fast" between them is not read as a scale.
    oil_switches::apply_scales(
        p,
        LevelSwitches::from(CommandLine(std::vector<std::string>{"--oil-scale=0.75", "--oil=fast", "--oil-scale=0"})).oil_scales);
    EXPECT_EQ(p.render_scale, 0.75f);
    EXPECT_EQ(log.lines.size(), 1u);
    oil_switches::apply_scales(
        p, LevelSwitches::from(CommandLine(std::vector<std::string>{"--oil-scale=2", "--oil-scale=0.3"})).oil_scales);
    EXPECT_FLOAT_EQ(p.render_scale, 0.3f);
}

TEST_F(OilSwitchesTest, ParamWritesStraightIntoTheMaterialUntilPushedAgain) {
    OilPost& p = make_post();
    LogCapture log;
    // Names are not checked against the known parameters: "parametro_nuevo" is written like the
    // others.
    oil_switches::apply_params(p, LevelSwitches::from(CommandLine(std::vector<std::string>{
                                                          "--oil-param=kuwahara_radius:1.5", "--oil-param=taps:2",
                                                          "--oil-param=grade_contrast:0.8", "--oil-param=parametro_nuevo:-3"}))
                                      .oil_params);
    EXPECT_TRUE(log.lines.empty()) << log.all();
    EXPECT_FLOAT_EQ(param("kuwahara_radius"), 1.5f);
    EXPECT_FLOAT_EQ(param("taps"), 2.0f);
    EXPECT_FLOAT_EQ(param("grade_contrast"), 0.8f);
    EXPECT_FLOAT_EQ(param("parametro_nuevo"), -3.0f);
    EXPECT_FLOAT_EQ(p.kuwahara_radius(), 0.62f);  // the setting itself is untouched
    // Setting a grade pushes its values again, which replaces the 0.8 written by the switch.
    p.set_grade("taller");
    EXPECT_NE(param("grade_contrast"), 0.8f);
    p.set_kuwahara_radius(0.7f);
    EXPECT_FLOAT_EQ(param("kuwahara_radius"), 0.7f);
}

TEST_F(OilSwitchesTest, MalformedParamsWriteNothing) {
    OilPost& p = make_post();
    // The count shows that no parameter was added under a new name; the radius check at the end
    // shows that the existing one was not overwritten.
    const size_t before = p.get_material_for_tests()->params().size();
    // In order: no colon, no name, no value, a word for a number, a NaN, and a second colon.
    for (const char* bad :
         {"kuwahara_radius", ":1", "kuwahara_radius:", "kuwahara_radius:mucho", "kuwahara_radius:nan", "kuwahara_radius:1:2"}) {
        LogCapture log;
        EXPECT_FALSE(oil_switches::apply_param(p, bad)) << bad;
        EXPECT_EQ(log.count("--oil-param="), 1u) << bad;
    }
    EXPECT_EQ(p.get_material_for_tests()->params().size(), before);
    EXPECT_FLOAT_EQ(param("kuwahara_radius"), 0.62f);
}

}  // namespace
}  // namespace kelvo
