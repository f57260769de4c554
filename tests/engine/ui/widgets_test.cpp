// Widgets as the player works them: buttons by accept and by tap, toggles and their groups,
// slider steps, the chooser, the scroll area following the focus, pointer filters, images, and
// what reaches the renderer (clipping, drawing outside the rectangle).

#include "engine/render/render.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kelvo {
namespace {

using test::center_of;
using test::UiTree;

// The count runs on through the whole test, so each route has to add exactly one press: 1 after
// the held Return with its repeat, 2 after the pad, 3 after the action. Focus is grabbed once at
// the start, and none of the three routes names the button.
TEST(UiButton, PressedByAcceptFromKeyboardPadAndActionButNotByRepeats) {
    UiTree t;
    auto* col = t.root<VBox>();
    auto* b = col->add<Button>("Nueva partida");
    t.frame();
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    b->grab_focus();
    t.key(Key::Return);
    t.key(Key::Return, true, true);  // a held key's repeat
    t.key(Key::Return, false);
    EXPECT_EQ(presses, 1);
    t.pad(PAD_A);
    t.pad(PAD_A, false);
    EXPECT_EQ(presses, 2);
    t.input->action_press("ui_accept");
    t.input->action_release("ui_accept");
    EXPECT_EQ(presses, 3);
    // The button was focused before it was disabled and nothing moves the focus by hand, so this
    // tap checks that a disabled button turns down accept: the count stays at 3.
    b->set_disabled(true);
    t.tap_key(Key::Return);
    EXPECT_EQ(presses, 3);
}

TEST(UiButton, APressThatMovesTheFocusAwayLeavesNoButtonDrawnDown) {
    // A menu whose buttons open another page: the press hides the menu and focuses the page's
    // "Volver", so the key comes up over a button that never went down.
    UiTree t;
    auto* menu = t.root<VBox>();
    auto* options = menu->add<Button>("Opciones");
    auto* controls = menu->add<Button>("Controles");
    auto* page = t.root<VBox>();
    auto* back = page->add<Button>("Volver");
    page->hide();
    // Both openers get the same handler. It captures by reference, which holds because the locals
    // it uses outlive the taps below.
    for (Button* opener : {options, controls})
        opener->pressed.connect([&] {
            menu->hide();
            page->show();
            back->grab_focus();
        });
    back->pressed.connect([&] {
        page->hide();
        menu->show();
        options->grab_focus();
    });
    t.frame();
    // Each pass is a round trip of two taps. The first goes from the opener to the page, its press
    // and release landing on different buttons. The second goes back through a handler that
    // focuses "Opciones" whichever opener was used, which is why "Controles" must end up Normal
    // after the second pass.
    for (Button* opener : {options, controls}) {
        opener->grab_focus();
        t.tap_key(Key::Return);
        ASSERT_TRUE(back->has_focus());
        // No frame runs between the tap and this check, so the look has to be right as soon as the
        // release is handled. Focus rather than Pressed shows that the stray release left no mark.
        EXPECT_EQ(back->look(), DrawState::Focus);
        t.tap_key(Key::Return);
        t.frame();
    }
    EXPECT_EQ(options->look(), DrawState::Focus);
    EXPECT_EQ(controls->look(), DrawState::Normal);
    // A button that keeps the focus is drawn down while the key is held, and up once let go.
    auto* quit = menu->add<Button>("Salir");
    // "Salir" joined the menu after the last frame, so another one runs before it is used.
    t.frame();
    quit->grab_focus();
    t.key(Key::Return);
    EXPECT_EQ(quit->look(), DrawState::Pressed);
    t.key(Key::Return, false);
    EXPECT_EQ(quit->look(), DrawState::Focus);
}

TEST(UiButton, TapAndClickPressAndFocusButOnlyWhenLetGoOverIt) {
    UiTree t;
    auto* col = t.root<VBox>();
    auto* a = col->add<Button>("Continuar");
    auto* b = col->add<Button>("Salir");
    t.frame();
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    t.tap(center_of(*b));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(b->has_focus());
    // Down on the button, up somewhere else: no press.
    t.finger(true, center_of(*b));
    t.finger(false, center_of(*a));
    EXPECT_EQ(presses, 1);
    t.click(center_of(*b));
    EXPECT_EQ(presses, 2);
    // The finger let go over this button earlier, and that must not have given it the focus
    // either: a release counts for nothing where no press began.
    EXPECT_FALSE(a->has_focus());
}

TEST(UiButton, ToggleGroupsAreExclusive) {
    UiTree t;
    auto* row = t.root<HBox>();
    // The group is shared by the buttons and this test, which keeps its own pointer to ask who is
    // pressed. No toggle mode is set on the buttons: joining the group is enough to make them stay
    // down.
    auto group = std::make_shared<ButtonGroup>();
    std::vector<Button*> sizes;
    for (const char* label : {"100 %", "125 %", "150 %"}) {
        sizes.push_back(row->add<Button>(label));
        sizes.back()->set_button_group(group);
    }
    t.frame();
    std::vector<bool> toggles;
    // Listens to the first button alone. It hears true when pressed and false when the third one
    // displaces it; the repeated press of the third must add nothing, hence exactly {true, false}.
    sizes[0]->toggled.connect([&](bool on) { toggles.push_back(on); });
    sizes[0]->press();
    EXPECT_EQ(group->pressed_button(), sizes[0]);
    sizes[2]->press();
    EXPECT_EQ(group->pressed_button(), sizes[2]);
    EXPECT_FALSE(sizes[0]->is_pressed());
    // Pressing the chosen one again keeps it chosen.
    sizes[2]->press();
    EXPECT_TRUE(sizes[2]->is_pressed());
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
    // A freed member leaves the group cleanly.
    sizes[1]->free_now();
    // The count falls from 3 to 2 with no frame in between, so the group lets go of the member as
    // it is freed.
    EXPECT_EQ(group->buttons().size(), 2u);
}

// One flip comes from the keyboard and one from a finger, and both go through the same state: the
// toggle starts off, the key turns it on, the tap turns it off again.
TEST(UiToggle, FlipsAndEmitsToggled) {
    UiTree t;
    auto* col = t.root<VBox>();
    auto* check = col->add<Toggle>("Reducir movimiento");
    t.frame();
    std::vector<bool> seen;
    check->toggled.connect([&](bool on) { seen.push_back(on); });
    check->grab_focus();
    t.tap_key(Key::Return);
    t.tap(center_of(*check));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(UiSlider, StepsClampAndSnap) {
    struct Case {
        double min, max, step, start;
        std::vector<Key> keys;
        double want;
        int changes;
    };
    // In the second row the value goes 85, 90, 95, 100 and the fourth key finds it at the end, so
    // there are 3 changes for 4 keys. In the fourth, 9 + 3 = 12 is cut to 10. In the fifth, a
    // twentieth of the range is 0.05, so 0.5 becomes 0.45.
    const Case cases[] = {
        {0, 100, 5, 85, {Key::Right}, 90, 1},
        {0, 100, 5, 85, {Key::Right, Key::Right, Key::Right, Key::Right}, 100, 3},  // stops at the end
        {0, 100, 5, 5, {Key::Left, Key::Left}, 0, 1},
        {0, 10, 3, 9, {Key::Right}, 10, 1},    // a range that is not whole steps still reaches its end
        {0, 1, 0, 0.5, {Key::Left}, 0.45, 1},  // no step: twentieths
        {0, 100, 5, 50, {Key::Up}, 50, 0},     // up and down move the focus, not the value
    };
    for (const Case& c : cases) {
        UiTree t;
        auto* col = t.root<VBox>();
        auto* s = col->add<Slider>();
        s->set_range(c.min, c.max);
        s->set_step(c.step);
        s->set_value(c.start);
        t.frame();
        int changes = 0;
        // Connected after the starting value is set, so the count holds the changes made by the
        // keys and not the set-up.
        s->value_changed.connect([&](double) { ++changes; });
        s->grab_focus();
        for (Key k : c.keys) t.tap_key(k);
        // A tolerance is needed because values such as 0.45 have no exact binary form. The start
        // and step are printed to tell which case failed.
        EXPECT_NEAR(s->value(), c.want, 1e-9) << c.start << " step " << c.step;
        EXPECT_EQ(changes, c.changes) << c.start << " step " << c.step;
    }
    // A slider outside any tree keeps the same rules when set from code: 87.4 lies between the
    // steps 85 and 90 and goes to 85, the nearer, and -3 is raised to the minimum.
    Slider s;
    s.set_range(0, 100);
    s.set_step(5);
    s.set_value(87.4);
    EXPECT_EQ(s.value(), 85);
    s.set_value(-3);
    EXPECT_EQ(s.value(), 0);
}

TEST(UiSlider, PointerSetsTheValueWhereItPressesAndDrags) {
    UiTree t;
    auto* s = t.layer->add<Slider>();
    s->set_rect({100, 100, 216, 16});  // a 200 px track between two 8 px grabber radii
    s->set_step(5);
    t.frame();
    Rect2 r = s->global_rect();
    // The track starts one grabber radius in from the left edge, so 100 px along its 200 px is one
    // half. The range is left at its default, and the expected 50 depends on that being 0 to 100.
    t.finger(true, {r.left() + 8 + 100, r.center().y});
    EXPECT_EQ(s->value(), 50);
    InputEventTouchDrag d;
    // 151 of 200 px is 75.5, deliberately off a step, so the 75 below shows that dragging snaps as
    // well.
    d.position = {r.left() + 8 + 151, r.center().y};
    t.input->parse_event(d);
    EXPECT_EQ(s->value(), 75);
    t.finger(false, d.position);
}

// Starting at index 0, Left wraps to the last option, 2, the first Right wraps back to 0 and the
// second moves on to 1. The signal carries the index, and the text is looked up from it.
TEST(UiOptionCycle, LeftAndRightWrapRound) {
    UiTree t;
    auto* col = t.root<VBox>();
    auto* c = col->add<OptionCycle>();
    c->set_options({"Auto", "Sí", "No"});
    t.frame();
    std::vector<int> picked;
    c->item_selected.connect([&](int i) { picked.push_back(i); });
    c->grab_focus();
    t.tap_key(Key::Left);
    t.tap_key(Key::Right);
    t.tap_key(Key::Right);
    EXPECT_EQ(picked, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(c->selected_text(), "Sí");
}

TEST(UiScrollArea, ScrollsToKeepTheFocusedChildInView) {
    UiTree t;
    auto* area = t.layer->add<ScrollArea>();
    area->set_rect({0, 0, 200, 100});
    auto* list = area->add<VBox>();
    // With no separation and rows 30 px high, row i spans 30 * i to 30 * i + 30 in the list. The
    // scroll offsets expected below are worked out from that.
    list->set_separation(0);
    std::vector<Button*> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(list->add<Button>("Fila " + std::to_string(i)));
        rows.back()->set_custom_minimum_size({0, 30});
    }
    t.frame();
    // Ten rows of 30 make the height of 300, and the width is the area's own. With 100 px in view,
    // 300 - 100 = 200 is left to scroll.
    EXPECT_EQ(list->size(), (Vec2{200, 300}));
    EXPECT_EQ(area->max_scroll(), (Vec2{0, 200}));
    rows[0]->grab_focus();
    EXPECT_EQ(area->scroll().y, 0);
    // Row 3 spans 90..120: scrolled just enough to show it with the margin.
    t.tap_key(Key::Down);
    t.tap_key(Key::Down);
    t.tap_key(Key::Down);
    ASSERT_TRUE(rows[3]->has_focus());
    EXPECT_EQ(area->scroll().y, 120 + ScrollArea::FOLLOW_MARGIN - 100);
    rows[9]->grab_focus();
    EXPECT_EQ(area->scroll().y, 200);  // clamped at the end
    rows[1]->grab_focus();
    // Coming from below, it is the top edge that has to be uncovered: row 1 starts at 30, and the
    // margin is left above it. The area sits at y 0, so the row's top on screen is then the margin
    // itself.
    EXPECT_EQ(area->scroll().y, 30 - ScrollArea::FOLLOW_MARGIN);
    EXPECT_EQ(rows[1]->global_rect().top(), ScrollArea::FOLLOW_MARGIN);
    // Scrolled-away rows cannot be tapped through the area's edge.
    area->set_scroll({0, 150});
    // At scroll 150, y 105 would fall on list position 255, inside row 8, but it lies below the
    // area's 100 px and so hits nothing. Next, y 5 is list position 155, inside row 5, which spans
    // 150 to 180.
    EXPECT_EQ(t.ui->control_at({50, 105}), nullptr);
    EXPECT_EQ(t.ui->control_at({50, 5}), rows[5]);
}

TEST(UiScrollArea, AFingerDraggedAlongTheListScrollsItInsteadOfPressing) {
    UiTree t;
    auto* area = t.layer->add<ScrollArea>();
    area->set_rect({0, 0, 200, 100});
    auto* list = area->add<VBox>();
    list->set_separation(0);
    std::vector<Button*> rows;
    int presses = 0;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(list->add<Button>("Fila " + std::to_string(i)));
        rows.back()->set_custom_minimum_size({0, 30});
        rows.back()->pressed.connect([&] { ++presses; });
    }
    // The eleventh item, at 300 to 330 in the list. It raises the furthest scroll to 330 - 100 =
    // 230, the value set further down to bring the slider fully into view.
    auto* slider = list->add<Slider>();
    slider->set_custom_minimum_size({0, 30});
    t.frame();
    // One whole gesture: down, a single drag event carrying all the travel, and up at the far end.
    // Position and relative movement are both filled in, and they must agree.
    auto drag = [&](Vec2 from, Vec2 to) {
        t.finger(true, from);
        InputEventTouchDrag d;
        d.position = to;
        d.relative = to - from;
        t.input->parse_event(d);
        t.finger(false, to);
    };
    // A small wobble is still a tap.
    drag({100, 50}, {103, 45});
    // Both ends, y 50 and y 45, lie in row 1, so the release comes over the button that was
    // pressed.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(area->scroll().y, 0);
    // Up by 70 px: the list follows the finger and nothing is pressed.
    drag({100, 80}, {100, 10});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(area->scroll().y, 70);
    // Sideways on the slider moves the slider, not the list.
    area->set_scroll({0, 230});
    // Read after scrolling, since the scroll moves the slider on screen and an earlier rectangle
    // would aim the drag at the wrong place.
    Rect2 r = slider->global_rect();
    drag({r.left() + 10, r.center().y}, {r.right() - 10, r.center().y});
    EXPECT_EQ(area->scroll().y, 230);
    EXPECT_GT(slider->value(), 80);
}

TEST(UiPointer, FiltersStopPassOrIgnore) {
    struct Case {
        MouseFilter overlay;
        bool button_pressed;
        bool overlay_heard;
        bool handled;
    };
    const Case cases[] = {
        {MouseFilter::Stop, false, true, true},
        {MouseFilter::Ignore, true, false, true},
    };
    for (const Case& c : cases) {
        UiTree t;
        auto* col = t.root<VBox>();
        auto* b = col->add<Button>("Jugar");
        // Added after the column and just as large, so it lies over the button and is asked first.
        // Its filter alone decides whether the press gets through.
        auto* overlay = t.root<Control>("Velo");
        overlay->set_mouse_filter(c.overlay);
        t.frame();
        bool pressed = false, heard = false;
        b->pressed.connect([&] { pressed = true; });
        overlay->pointer_pressed.connect([&](Vec2, bool) { heard = true; });
        InputEventMouseButton e;
        e.position = center_of(*b);
        e.pressed = true;
        t.input->parse_event(e);
        // Handled is true in both cases, but for different reasons: with Stop the overlay takes
        // the press, with Ignore the button beneath does.
        EXPECT_EQ(e.handled, c.handled);
        e.pressed = false;
        // The same event object is sent again as the release, so the mark left by the press has to
        // be cleared first.
        e.handled = false;
        t.input->parse_event(e);
        EXPECT_EQ(pressed, c.button_pressed);
        EXPECT_EQ(heard, c.overlay_heard);
    }
    // Pass: the parent hears the press too, and nothing stops it (later handlers see it).
    UiTree t;
    auto* root = t.root<Control>("Raiz");
    root->set_mouse_filter(MouseFilter::Pass);
    auto* pad = root->add<Control>("Zona");
    pad->set_mouse_filter(MouseFilter::Pass);
    // The fixture stretches just the root control, so the child needs its own preset to cover the
    // point pressed at (10, 10).
    pad->set_anchors_preset(AnchorPreset::FullRect);
    t.frame();
    int root_heard = 0, pad_heard = 0;
    root->pointer_pressed.connect([&](Vec2, bool) { ++root_heard; });
    pad->pointer_pressed.connect([&](Vec2, bool) { ++pad_heard; });
    InputEventMouseButton e;
    e.position = {10, 10};
    e.pressed = true;
    t.input->parse_event(e);
    EXPECT_EQ(pad_heard, 1);
    EXPECT_EQ(root_heard, 1);
    EXPECT_FALSE(e.handled);
}

TEST(UiPointer, HoverShowsAndCanFocus) {
    UiTree t;
    auto* col = t.root<VBox>();
    auto* a = col->add<Button>("Cuadro 1");
    auto* b = col->add<Button>("Cuadro 2");
    b->set_focus_on_hover(true);
    t.frame();
    int entered = 0;
    a->mouse_entered.connect([&] { ++entered; });
    t.mouse_move(center_of(*a));
    // A second move, one pixel along and still inside, must not count as entering again.
    t.mouse_move(center_of(*a) + Vec2{1, 0});
    EXPECT_TRUE(a->is_hovered());
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(a->has_focus());
    t.mouse_move(center_of(*b));
    EXPECT_FALSE(a->is_hovered());
    EXPECT_TRUE(b->has_focus());
}

TEST(UiPointer, RotatedAndScaledControlsAreHitWhereTheyAreDrawn) {
    UiTree t;
    auto* b = t.layer->add<Button>("Girado");
    b->set_rect({100, 100, 100, 20});
    b->set_pivot_offset({50, 10});
    // The pivot is relative to the control: (100, 100) + (50, 10) = (150, 110). The turned bar
    // covers x 140 to 160 and y 60 to 160, so (150, 70) hits though it is outside the unturned
    // rectangle, and (110, 110) misses though it is inside it.
    b->set_rotation(PI / 2);  // now a 20x100 bar centred on (150, 110)
    t.frame();
    EXPECT_EQ(t.ui->control_at({150, 70}), b);
    EXPECT_EQ(t.ui->control_at({110, 110}), nullptr);
    b->set_rotation(0);
    b->set_scale({2, 2});  // 200x40 centred on (150, 110)
    // Doubled about the pivot, the button covers x 50 to 250 and y 90 to 130. No frame has run
    // since the change, so the hit test must use the current transform.
    EXPECT_EQ(t.ui->control_at({60, 100}), b);
}

// The destination is in the box and the region in image pixels. Fitting scales by the smaller of
// 100/40 and 100/20, 2.5, giving 100x50 and, when centred, (100 - 50) / 2 = 25 above. Cover takes
// the larger, 5, so 100 / 5 = 20 px of the image's width are shown, starting at (40 - 20) / 2 =
// 10.
TEST(UiTextureRect, StretchModesPlaceTheImage) {
    struct Case {
        StretchMode mode;
        Rect2 dest, region;
    };
    // A 40x20 image in a 100x100 box.
    const Case cases[] = {
        {StretchMode::Scale, {0, 0, 100, 100}, {0, 0, 40, 20}},
        {StretchMode::Keep, {0, 0, 40, 20}, {0, 0, 40, 20}},
        {StretchMode::KeepCentered, {30, 40, 40, 20}, {0, 0, 40, 20}},
        {StretchMode::KeepAspect, {0, 0, 100, 50}, {0, 0, 40, 20}},
        {StretchMode::KeepAspectCentered, {0, 25, 100, 50}, {0, 0, 40, 20}},
        {StretchMode::Cover, {0, 0, 100, 100}, {10, 0, 20, 20}},
    };
    auto tex = Texture::filled(40, 20, Color::white(), "retrato");
    for (const Case& c : cases) {
        TextureRect r(tex);
        r.set_expand(true);
        r.set_size({100, 100});
        r.set_stretch_mode(c.mode);
        Rect2 dest, region;
        r.placement(dest, region);
        EXPECT_EQ(dest, c.dest) << static_cast<int>(c.mode);
        EXPECT_EQ(region, c.region) << static_cast<int>(c.mode);
    }
    TextureRect natural(tex);
    // Without expand set, the image's own size is the least the control asks for.
    EXPECT_EQ(natural.combined_minimum_size(), (Vec2{40, 20}));
}

TEST(UiDrawing, ClippedChildrenFollowTheScrollAndCustomDrawMayLeaveItsRect) {
    UiTree t;
    auto renderer = Renderer::create_null();
    auto* area = t.layer->add<ScrollArea>();
    area->set_rect({20, 30, 100, 50});
    auto* content = area->add<ColorRect>(Color{1, 0, 0, 1});
    // Far taller than the 50 px area, so there is something to clip and room for the scroll of 120
    // below.
    content->set_custom_minimum_size({0, 400});
    auto* ring = t.layer->add<DrawControl>(
        [](Canvas& c, const DrawControl& self) { c.draw_circle_outline(self.local_rect().center(), 30, Color::white(), 2); });
    ring->set_rect({300, 100, 20, 20});
    t.frame();
    // Reads the renderer's record anew at each call, so it reports the latest frame rendered.
    auto clips = [&] {
        std::vector<ClipRect> out;
        for (const FrameBatch& b : renderer->recorded().batches)
            if (b.clipped) out.push_back(b.clip);
        return out;
    };
    renderer->render_frame(t.tree, Viewport{});
    // Stops here if nothing was clipped, as the loop that follows would pass on an empty list.
    ASSERT_FALSE(clips().empty());
    for (const ClipRect& c : clips()) EXPECT_EQ(c, (ClipRect{20, 30, 100, 50}));
    area->set_scroll({0, 120});
    renderer->render_frame(t.tree, Viewport{});
    for (const ClipRect& c : clips()) EXPECT_EQ(c, (ClipRect{20, 30, 100, 50}));
    for (const RecordedOp& op : renderer->recorded().ops) {
        if (op.item_name != "DrawControl") continue;
        // The circle of radius 30 is centred on (310, 110), so its edge runs from 280 to 340
        // across, 20 px past the control on either side. The 2 px line reaches a little further,
        // which lets both comparisons be strict.
        EXPECT_LT(op.bounds.left(), 300 - 20);
        EXPECT_GT(op.bounds.right(), 320 + 20);
    }
}

TEST(UiDrawing, AShaderMaterialAppliesToThatControlOnly) {
    UiTree t;
    auto renderer = Renderer::create_null();
    auto* plain = t.layer->add<ColorRect>(Color{0, 0, 1, 1}, "Liso");
    plain->set_rect({0, 0, 10, 10});
    auto* shaded = t.layer->add<ColorRect>(Color{1, 0, 0, 1}, "Oleo");
    shaded->set_rect({20, 0, 10, 10});
    auto material = std::make_shared<ShaderMaterial>(Shader::from_source("oleo", "void main() { frag_color = v_color; }"));
    shaded->set_shader_material(material);
    t.frame();
    renderer->render_frame(t.tree, Viewport{});
    int with = 0, without = 0;
    // The conditional picks one of the two counters and the increment applies to it. Materials are
    // told apart by address, so the test holds on to the one it made.
    for (const FrameBatch& b : renderer->recorded().batches) (b.material == material.get() ? with : without)++;
    EXPECT_EQ(with, 1);
    EXPECT_GE(without, 1);  // the plain one (and the stretch to the window)
}

TEST(UiButton, IconAndTextBothCountInTheMinimumSize) {
    UiTree t;
    auto* text_only = t.layer->add<Button>("Pausa");
    auto* with_icon = t.layer->add<Button>("Pausa");
    with_icon->set_icon(Texture::filled(12, 30, Color::white(), "icono"));
    // The labels are the same, so the difference in width is down to the icon. The checks are
    // lower bounds because a gap or margins may add to the 12x30 image.
    Vec2 a = text_only->combined_minimum_size(), b = with_icon->combined_minimum_size();
    EXPECT_GE(b.x, a.x + 12);
    EXPECT_GE(b.y, 30);
}

TEST(UiStyleBox, ContentRectAndMinimumFollowMargins) {
    StyleBox s = StyleBox::flat(Color{0, 0, 0, 1});
    // The order is left, top, right, bottom. The content therefore starts at (10 + 4, 10 + 2) and
    // loses 4 + 6 in width and 2 + 8 in height; those same sums are the minimum size.
    s.content_margin = {4, 2, 6, 8};
    EXPECT_EQ(s.content_rect({10, 10, 100, 50}), (Rect2{14, 12, 90, 40}));
    EXPECT_EQ(s.minimum_size(), (Vec2{10, 10}));
    // The margins take 10 from a side of 5; the size stops at 0 instead of going to -5.
    EXPECT_EQ(s.content_rect({0, 0, 5, 5}).size, (Vec2{0, 0}));
    EXPECT_FALSE(StyleBox::empty().is_visible());
}

}  // namespace
}  // namespace kelvo
