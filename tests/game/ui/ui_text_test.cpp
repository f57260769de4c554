// The text helpers: sizes from the text scale, one watcher per widget, themes for whole subtrees,
// and what happens without the Settings service.

#include "game/ui/ui_text.h"

#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "game/ui/ui_text_watcher.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

TEST(UiTextSizes, RoundHalvesAwayFromZeroAndNeverBelowSix) {
    struct Case {
        int base;
        float scale;
        int size;
    };
    // These scales are exact in binary, so the halves are true halves: 14 x 1.25 = 17.5 gives 18
    // and 38 x 1.25 = 47.5 gives 48. Away from a half the nearest number wins: 8.25 gives 8 and
    // 9.75 gives 10.
    const Case cases[] = {
        {10, 1.25f, 13},  // 12.5 rounds up
        {9, 1.5f, 14},    // 13.5 rounds up
        {4, 0.75f, 6},    // 3 is lifted to the floor
        {14, 1.25f, 18}, {38, 1.25f, 48}, {11, 0.75f, 8}, {13, 0.75f, 10}, {12, 2.0f, 24}, {38, 1.0f, 38},
    };
    for (const Case& c : cases) EXPECT_EQ(UiText::size_for(c.base, c.scale), c.size) << c.base << " at " << c.scale;
}

// Looks at direct children alone, which is where bind() is expected to leave its watcher.
int watcher_count(const Control& widget) {
    int n = 0;
    for (const auto& child : widget.children()) n += dynamic_cast<UiTextWatcher*>(child.get()) ? 1 : 0;
    return n;
}

TEST_F(ScreenTest, ThreeBindsMakeOneWatcherThatFollowsTheLastBase) {
    start();
    auto* screen = tree.root()->add<Control>("Pantalla");
    auto* button = screen->add<Button>("Opciones");
    UiText::bind(*button, 12);
    UiText::bind(*button, 14);
    UiText::bind(*button, 10);
    EXPECT_EQ(watcher_count(*button), 1);
    EXPECT_NE(button->find_child(UiText::WATCHER_NAME, false), nullptr);
    EXPECT_EQ(UiText::base_of(*button), 10);
    EXPECT_EQ(button->base_font_size(), 10);

    settings->set_text_scale(1.25);
    // 10 x 1.25 = 12.5 gives 13. A watcher still holding an earlier base would give 15 (from 12)
    // or 18 (from 14).
    EXPECT_EQ(button->base_font_size(), 13);
    // Any other setting leaves the size alone.
    settings->set_volume_music(0.2);
    settings->set_text_scale(1.25);
    // The size is worked out from the base and not from the current size; scaling 13 once more
    // would give 16.
    EXPECT_EQ(button->base_font_size(), 13);
    EXPECT_EQ(watcher_count(*button), 1);
}

TEST_F(ScreenTest, AThemedSubtreeFollowsTheScaleWhereNoSizeOfItsOwnIsSet) {
    start();
    // Set before the theme is bound, so the binding itself has to read the current scale and not
    // wait for the next change.
    settings->set_text_scale(1.5);
    auto* root = tree.root()->add<Control>("Superposicion");
    UiText::bind_theme(*root, 11);
    auto* plain = root->add<Label>("Volumen");
    auto* own = root->add_child(UiText::label("Opciones", 13, UiText::GOLD));
    EXPECT_EQ(plain->base_font_size(), 17);  // 16.5
    EXPECT_EQ(own->base_font_size(), 20);    // 19.5: its own base wins over the theme

    // One change of the setting reaches both labels: the plain one through the theme, the other
    // through its own watcher.
    settings->set_text_scale(1.0);
    EXPECT_EQ(plain->base_font_size(), 11);
    EXPECT_EQ(own->base_font_size(), 13);
    EXPECT_NE(root->find_child(UiText::THEME_WATCHER_NAME, false), nullptr);
}

TEST_F(ScreenTest, AWidgetBoundBeforeJoiningTheTreeTakesTheScaleWhenItJoins) {
    start();
    settings->set_text_scale(1.25);
    auto label = UiText::label("Nueva partida", 14, UiText::CREAM, true);
    EXPECT_EQ(label->base_font_size(), 14);  // outside a tree: no service to ask
    // The tree takes ownership and label is left empty, so the checks go on with the returned
    // pointer. Joining is what applies the scale: 14 x 1.25 = 17.5 gives 18.
    Label* raw = tree.root()->add_child(std::move(label));
    EXPECT_EQ(raw->base_font_size(), 18);
    EXPECT_EQ(raw->align(), TextAlign::Center);
    EXPECT_EQ(raw->theme_color("font_color"), UiText::CREAM);
    EXPECT_EQ(raw->theme_color("font_outline_color"), UiText::INK);
    EXPECT_FLOAT_EQ(raw->theme_constant("outline_size"), 4.0f);
}

TEST_F(ScreenTest, WithoutSettingsEverySizeIsItsBase) {
    start({.settings = false});
    auto* root = tree.root()->add<Control>("Pantalla");
    UiText::bind_theme(*root, 11);
    auto* label = root->add_child(UiText::label("Salir", 4));
    auto* plain = root->add<Label>("Volver");
    // The floor holds without the service too: a base of 4 is lifted to 6, while 11 stays as it
    // is.
    EXPECT_EQ(label->base_font_size(), 6);
    EXPECT_EQ(plain->base_font_size(), 11);
    EXPECT_FLOAT_EQ(UiText::scale_of(label), 1.0f);
}

TEST(UiTextPanel, EachCallGivesAFreshPanelBox) {
    StyleBox a = UiText::panel_style();
    EXPECT_EQ(a.fill, Color::from_rgba8(0x1b, 0x21, 0x42));
    EXPECT_EQ(a.border_color, UiText::GOLD);
    EXPECT_FLOAT_EQ(a.border_width(Side::Left), 2.0f);
    EXPECT_FLOAT_EQ(a.margin(Side::Bottom), 10.0f);
    EXPECT_FLOAT_EQ(a.corner_radius, 4.0f);
    // Changes the local copy; the next call must still return the original fill, so one screen
    // cannot recolour the panels of another.
    a.fill = Color::black();
    EXPECT_EQ(UiText::panel_style().fill, Color::from_rgba8(0x1b, 0x21, 0x42));
}

}  // namespace
}  // namespace kelvo
