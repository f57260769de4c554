// Placement: anchors, the containers nested the way menus nest them, and relayout when the screen,
// the text scale or the content changes.

#include "tests/engine/ui/ui_fixture.h"

namespace kelvo {
namespace {

using test::UiTree;

TEST(UiLayout, AnchorsGrowToMinimumInTheirDirection) {
    UiTree t;
    // Pinned to the centre: grows both ways around it.
    auto* centred = t.layer->add<Control>("Centro");
    // The anchor point on the 640x360 screen is (320, 180). Half of the 100x40 minimum goes to
    // each side, which puts the corner at (270, 160).
    centred->set_anchors_preset(AnchorPreset::Center);
    centred->set_custom_minimum_size({100, 40});
    // Pinned to the bottom-right corner with a 10 px inset: grows up and left.
    auto* corner = t.layer->add<Control>("Esquina");
    corner->set_anchors_preset(AnchorPreset::BottomRight);
    // All four edges start at (630, 350), a rectangle of no size. Growing left by 60 and up by 20
    // gives (570, 330).
    corner->set_offsets(-10, -10, -10, -10);
    corner->set_custom_minimum_size({60, 20});
    // Full width strip at the top, 30 px tall.
    auto* strip = t.layer->add<Control>("Franja");
    strip->set_anchors_preset(AnchorPreset::TopWide);
    strip->set_offset(Side::Bottom, 30);
    t.frame();
    EXPECT_EQ(centred->rect(), (Rect2{270, 160, 100, 40}));
    EXPECT_EQ(corner->rect(), (Rect2{570, 330, 60, 20}));
    EXPECT_EQ(strip->rect(), (Rect2{0, 0, 640, 30}));

    // Nothing is set again on the controls: the new rectangles must follow from the stored anchors
    // and offsets alone. The centre, for example, moves to (160, 90), so the first control starts
    // at (110, 70).
    t.ui->set_screen_size({320, 180});
    t.frame();
    EXPECT_EQ(centred->rect(), (Rect2{110, 70, 100, 40}));
    EXPECT_EQ(corner->rect(), (Rect2{250, 150, 60, 20}));
    EXPECT_EQ(strip->rect(), (Rect2{0, 0, 320, 30}));
}

// A pause-menu shape: margin > panel > column of [title, row of two sharing buttons, expanding
// list area, footer button], laid out at two screen sizes.
struct MenuShape {
    // These pointers are borrowed from the tree and must not outlive the UiTree passed to
    // build_menu.
    MarginContainer* margin;
    Panel* panel;
    VBox* column;
    Control* title;
    HBox* row;
    Control* left;
    Control* right;
    Control* list;
    Control* footer;
};

// Only builds the tree. The rectangles mean nothing until the caller has run a frame, and the
// screen size should be set by then.
MenuShape build_menu(UiTree& t) {
    MenuShape m{};
    m.margin = t.root<MarginContainer>(10.0f);
    m.panel = m.margin->add<Panel>();
    StyleBox box = StyleBox::flat(Color{0, 0, 0, 1}, 6);
    m.panel->set_style(box);
    m.column = m.panel->add<VBox>();
    m.column->set_separation(8);
    m.title = m.column->add<Control>("Titulo");
    m.title->set_custom_minimum_size({120, 20});
    m.title->set_h_size_flags(SizeFlags::SHRINK_CENTER);
    m.row = m.column->add<HBox>();
    m.row->set_separation(6);
    m.left = m.row->add<Control>("Opciones");
    m.right = m.row->add<Control>("Controles");
    for (Control* c : {m.left, m.right}) {
        c->set_custom_minimum_size({40, 18});
        c->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    }
    m.list = m.column->add<Control>("Lista");
    m.list->set_custom_minimum_size({0, 60});
    // The list absorbs the spare height. At 640x360 the column is 328 tall; 20 + 18 + 20 for the
    // others and three gaps of 8 take 82, which leaves 246.
    m.list->set_v_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    m.footer = m.column->add<Control>("Volver");
    m.footer->set_custom_minimum_size({80, 20});
    m.footer->set_h_size_flags(SizeFlags::SHRINK_END);
    return m;
}

TEST(UiLayout, NestedContainersAtTwoScreenSizes) {
    struct Case {
        Vec2 screen;
        // Widths at 640: the column is 608 wide, so the title starts at 16 + (608 - 120) / 2 =
        // 260. The two buttons get (608 - 6) / 2 = 301 each, the second starting at 16 + 301 + 6 =
        // 323, and the footer ends at the right edge, 544 + 80 = 624.
        Rect2 panel, title, left, right, list, footer;  // global rectangles
    };
    // Inside: margin 10, panel margin 6, so the column spans (16, 16) to (screen - 16).
    const Case cases[] = {
        {{640, 360},
         {10, 10, 620, 340},
         {260, 16, 120, 20},
         {16, 44, 301, 18},
         {323, 44, 301, 18},
         {16, 70, 608, 246},
         {544, 324, 80, 20}},
        {{320, 240},
         {10, 10, 300, 220},
         {100, 16, 120, 20},
         {16, 44, 141, 18},
         {163, 44, 141, 18},
         {16, 70, 288, 126},
         {224, 204, 80, 20}},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so no size from the previous screen can carry over.
        UiTree t;
        t.ui->set_screen_size(c.screen);
        MenuShape m = build_menu(t);
        t.frame();
        SCOPED_TRACE(::testing::Message() << "pantalla " << c.screen.x << "x" << c.screen.y);
        EXPECT_EQ(m.panel->global_rect(), c.panel);
        EXPECT_EQ(m.title->global_rect(), c.title);
        EXPECT_EQ(m.left->global_rect(), c.left);
        EXPECT_EQ(m.right->global_rect(), c.right);
        EXPECT_EQ(m.list->global_rect(), c.list);
        EXPECT_EQ(m.footer->global_rect(), c.footer);
    }
}

TEST(UiLayout, MinimumSizesBubbleUpAndShrinkToContentCentred) {
    UiTree t;
    auto* center = t.root<CenterContainer>();
    auto* panel = center->add<Panel>();
    panel->set_style(StyleBox::flat(Color{0, 0, 0, 1}, 5));
    auto* col = panel->add<VBox>();
    col->set_separation(5);
    auto* a = col->add<Control>("A");
    a->set_custom_minimum_size({190, 20});
    auto* b = col->add<Control>("B");
    b->set_custom_minimum_size({100, 20});
    // Centring leaves (640 - 200) / 2 = 220 across and (360 - 55) / 2 = 152.5 down. The expected
    // 152 means the half pixel is dropped.
    t.frame();
    // 190 + 2*5 wide, 20 + 5 + 20 + 2*5 tall, centred on the screen.
    EXPECT_EQ(panel->global_rect(), (Rect2{220, 152.0f, 200, 55}));
    EXPECT_EQ(b->size().x, 190);  // FILL across the column

    // Hiding a child gives its room back; growing one re-centres everything.
    b->hide();
    // A hidden child takes its separation with it: the height is 20 + 2*5 = 30, not 35, and the
    // width 300 + 2*5 = 310. Both margins then come to 165.
    a->set_custom_minimum_size({300, 20});
    t.frame();
    EXPECT_EQ(panel->global_rect(), (Rect2{165, 165, 310, 30}));
}

TEST(UiLayout, ExpandingChildrenShareByRatioButKeepTheirMinimum) {
    UiTree t;
    auto* row = t.layer->add<HBox>();
    row->set_separation(0);
    row->set_size({300, 10});
    auto* a = row->add<Control>("A");
    auto* b = row->add<Control>("B");
    auto* c = row->add<Control>("C");
    a->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    b->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    b->set_stretch_ratio(2);
    c->set_custom_minimum_size({60, 0});
    // Lays the row out at once, without a frame. C does not expand and takes its 60 first; the
    // remaining 240 is split 1 to 2, giving 80 and 160.
    row->layout_now();
    EXPECT_EQ(a->size().x, 80);
    EXPECT_EQ(b->size().x, 160);
    EXPECT_EQ(c->rect(), (Rect2{240, 0, 60, 10}));

    // A's share would be 80 but it needs 150: it keeps 150, B gets the rest.
    a->set_custom_minimum_size({150, 0});
    // With A held at its minimum, B no longer gets twice A's width but what is left: 300 - 60 -
    // 150 = 90.
    row->layout_now();
    EXPECT_EQ(a->size().x, 150);
    EXPECT_EQ(b->rect(), (Rect2{150, 0, 90, 10}));
}

TEST(UiLayout, GridColumnsTakeTheirWidestCell) {
    UiTree t;
    auto* grid = t.layer->add<GridContainer>(3);
    grid->set_separation(8, 3);
    std::vector<Control*> cells;
    // Seven cells leave the last row with one. The columns become 150, 120 and 110 wide and the
    // rows 18, 30 and 5 tall, so cell 4 starts at 150 + 8 = 158 and 18 + 3 = 21. Cell 6 is
    // stretched from 40 to its column's 150.
    const Vec2 mins[] = {{150, 12}, {110, 18}, {110, 18}, {90, 30}, {120, 18}, {110, 18}, {40, 5}};
    for (Vec2 m : mins) {
        cells.push_back(grid->add<Control>("Celda"));
        cells.back()->set_custom_minimum_size(m);
    }
    t.frame();
    EXPECT_EQ(grid->size(), (Vec2{150 + 8 + 120 + 8 + 110, 18 + 3 + 30 + 3 + 5}));
    EXPECT_EQ(cells[4]->rect(), (Rect2{158, 21, 120, 30}));
    EXPECT_EQ(cells[6]->rect(), (Rect2{0, 54, 150, 5}));
}

TEST(UiLayout, TextScaleRecomputesMinimumSizesAndLayout) {
    UiTree t;
    auto* col = t.root<VBox>();
    auto* label = col->add<Label>("Nueva partida");
    auto* button = col->add<Button>("Continuar");
    button->set_font_size_override(14);
    auto* below = col->add<Control>("Debajo");
    t.frame();
    const float label_h = label->size().y;
    const float button_w = button->combined_minimum_size().x;
    const float below_y = below->position().y;

    // No frame follows, so the sizes and positions read below must already reflect the new scale.
    t.ui->set_text_scale(1.5f);
    // Scaled sizes are rounded to whole numbers: 11 * 1.5 = 16.5 becomes 17, while the override of
    // 14 gives exactly 21.
    EXPECT_EQ(label->font_size(), std::round(11 * 1.5f));
    EXPECT_EQ(button->font_size(), 21);
    // Asks for 1.3 times rather than 1.5, because rounded font sizes and line heights need not
    // grow by exactly the scale.
    EXPECT_GT(label->size().y, label_h * 1.3f);
    EXPECT_GT(button->combined_minimum_size().x, button_w * 1.3f);
    EXPECT_GT(below->position().y, below_y);
}

TEST(UiLayout, ThemeIsInheritedAndOverriddenPerControl) {
    UiTree t;
    auto* root = t.root<VBox>();
    auto theme = std::make_shared<Theme>();
    theme->set_default_font_size(16);
    theme->set_color("Label", "font_color", Color{1, 0, 0, 1});
    // Reaches both labels through the inner box, which has no theme of its own. The label added
    // straight to the layer is not below this root and keeps the default size of 11.
    root->set_theme(theme);
    auto* inner = root->add<VBox>();
    auto* plain = inner->add<Label>("a");
    auto* own = inner->add<Label>("b");
    own->set_font_size_override(9);
    own->set_color_override("font_color", Color{0, 1, 0, 1});
    auto* outside = t.layer->add<Label>("c");
    EXPECT_EQ(plain->font_size(), 16);
    EXPECT_EQ(plain->theme_color("font_color"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(own->font_size(), 9);
    EXPECT_EQ(own->theme_color("font_color"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(outside->font_size(), 11);

    // A fresh theme on the root (how a text-size change is applied) reaches the subtree's sizes.
    float before = plain->combined_minimum_size().y;
    auto bigger = std::make_shared<Theme>();
    bigger->set_default_font_size(24);
    // Replaces the whole theme object instead of changing the old one. The label's minimum size
    // was already measured above, so this also checks that the earlier measurement is not reused.
    root->set_theme(bigger);
    EXPECT_EQ(plain->font_size(), 24);
    EXPECT_GT(plain->combined_minimum_size().y, before);
}

TEST(UiLayout, WrappedTextGrowsDownAsItsBoxNarrows) {
    UiTree t;
    auto* box = t.layer->add<VBox>();
    auto* label = box->add<Label>("Rescata Bocetos en los cuadros para conseguir Barnices.");
    label->set_wrap(true);
    auto* after = box->add<Control>("Despues");
    // The height of 0 is deliberately too small: the label must take its height from its text, not
    // from the box.
    box->set_size({400, 0});
    box->layout_now();
    EXPECT_EQ(label->line_count(), 1);
    float one_line = label->size().y;
    box->set_size({120, 0});
    box->layout_now();
    EXPECT_GE(label->line_count(), 3);
    // The 1 px of slack allows for rounding in the line heights.
    EXPECT_GE(label->size().y, one_line * 3 - 1);
    EXPECT_GE(after->position().y, label->size().y);
}

TEST(UiLayout, LabelCutsWithEllipsisAndAlignsInItsBox) {
    UiTree t;
    auto* label = t.layer->add<Label>("Stick izq. ← / Cruceta ← / Botón A");
    label->set_ellipsis(true);
    // Text that may be cut no longer demands its full width, so the minimum falls to 0. Without
    // the custom minimum set next, nothing would reserve room for it.
    EXPECT_EQ(label->combined_minimum_size().x, 0);
    label->set_custom_minimum_size({60, 0});
    t.frame();
    EXPECT_EQ(label->size().x, 60);
    EXPECT_EQ(label->line_count(), 1);
}

TEST(UiLayout, SafeAreaIsTheScreenUnlessNarrowed) {
    UiTree t;
    EXPECT_EQ(t.ui->safe_area(), (Rect2{0, 0, 640, 360}));
    // This rectangle would end at x = 680, past the 640 px screen, so it is clipped to a width of
    // 600. Its height of 340 already fits and is kept.
    t.ui->set_safe_area(Rect2{40, 0, 640, 340});
    EXPECT_EQ(t.ui->safe_area(), (Rect2{40, 0, 600, 340}));
    // An empty optional removes the narrowing, which is different from setting an empty rectangle.
    t.ui->set_safe_area(std::nullopt);
    EXPECT_EQ(t.ui->safe_area(), (Rect2{0, 0, 640, 360}));
}

}  // namespace
}  // namespace kelvo
