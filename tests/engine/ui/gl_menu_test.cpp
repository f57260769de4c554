// A small title menu and options panel built from the widgets, drawn by the real GL backend on
// Mesa (SDL_VIDEODRIVER=offscreen, or an X window under Xvfb), worked with synthetic key and
// gamepad events. Each focused state is written as a PNG (under KELVO_UI_SHOT_DIR when set, else in
// ui_shots/ of the build folder) and checked by its pixels.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/render/render.h"
#include "engine/scene/canvas_layer.h"
#include "engine/ui/ui.h"

namespace kelvo {
namespace {

// Backdrop colour across the whole screen. The last check reads it back at pixel (5, 5), which
// stays bare because the menu row is inset 20 px from each edge.
const Color BACKDROP = Color::from_rgba8(0x1c, 0x18, 0x30);

::testing::AssertionResult near(Color got, Color want, float tol = 12.0f / 255.0f) {
    // Each channel is compared on its own and alpha is ignored. With the default tolerance of 12
    // steps out of 255, a red of 245 passes for 255, while 240 does not.
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol && std::fabs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.to_hex() << ", want " << want.to_hex();
}

// How many pixels of a region differ between two images.
int changed_pixels(const Image& a, const Image& b, const Rect2& r) {
    // Edges are cut to whole pixels, with right and bottom excluded: a region from x 10.6 to 13.2
    // visits columns 10, 11 and 12. Nothing here clamps to the images, so the region has to lie
    // inside both.
    int n = 0;
    for (int y = static_cast<int>(r.top()); y < static_cast<int>(r.bottom()); ++y)
        for (int x = static_cast<int>(r.left()); x < static_cast<int>(r.right()); ++x)
            if (!near(a.get_pixel(x, y), b.get_pixel(x, y), 4.0f / 255.0f)) ++n;
    return n;
}

// Each test gets its own App, window and menu. The tree and the services belong to the app, so the
// raw pointers below stay usable only while it lives.
class GlMenu : public ::testing::Test {
protected:
    // The order matters: the window brings the GL context that the renderer needs, and the shot
    // folder has to exist before the first save. If the window cannot open, the ASSERT leaves here
    // with the menu unbuilt, and gtest then skips the test body.
    void SetUp() override {
        AppConfig cfg;
        cfg.window_scale = 1;
        cfg.vsync = false;
        app = std::make_unique<App>(CommandLine(0, nullptr), cfg);
        input = app->tree().add_service(std::make_unique<Input>());
        ui = app->tree().add_service(std::make_unique<UiManager>());
        ASSERT_TRUE(app->open_window()) << "no GL context (SDL_VIDEODRIVER=offscreen?)";
        auto r = Renderer::create_gl();
        // Taken before the move below, after which r is empty and the app owns the renderer.
        renderer = r.get();
        app->set_renderer(std::move(r));
        const char* dir = std::getenv("KELVO_UI_SHOT_DIR");
        shot_dir = dir ? dir : files::join(KELVO_BINARY_ROOT, "ui_shots");
        files::make_dirs(shot_dir);
        build();
    }

    // Fills menu and sizes in the order the buttons are added, and the test relies on those
    // indices: menu[0] is "Nueva partida", menu[3] is "Salir", sizes[0] is "100 %".
    void build() {
        auto* layer = app->tree().root()->add<CanvasLayer>("Menu", 10);
        auto* screen = layer->add<Control>("Titulo");
        screen->set_anchors_preset(AnchorPreset::FullRect);
        auto* bg = screen->add<ColorRect>(BACKDROP, "Fondo");
        bg->set_anchors_preset(AnchorPreset::FullRect);

        auto* row = screen->add<HBox>("Fila");
        row->set_anchors_preset(AnchorPreset::FullRect);
        // With full-rect anchors the offsets count from the matching screen edge, so the right and
        // bottom ones are negative to move inwards.
        row->set_offsets(20, 20, -20, -20);
        row->set_separation(20);

        // Left: the title menu.
        auto* left = row->add<CenterContainer>("Izquierda");
        // This half and the options panel both expand with the same default ratio, so they share
        // the width left after the 20 px gap.
        left->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
        auto* panel = left->add<Panel>("Marco");
        StyleBox box = StyleBox::flat(Color{0.07f, 0.06f, 0.14f, 0.95f}, 10);
        box.set_border(2, Color::from_rgba8(0xd8, 0xb2, 0x5c));
        box.corner_radius = 6;
        box.shadow_color = Color{0, 0, 0, 0.5f};
        box.shadow_size = 6;
        box.shadow_offset = {3, 4};
        panel->set_style(box);
        auto* col = panel->add<VBox>("Menu");
        col->set_separation(5);
        auto* title = col->add<Label>("KELVO", "Titulo");
        title->set_font_size_override(30);
        title->set_align(TextAlign::Center);
        title->set_outline_size(2);
        title->set_shadow(true);
        title->set_color_override("font_color", Color::from_rgba8(0xff, 0xcf, 0x7a));
        for (const char* text : {"Nueva partida", "Continuar", "Opciones", "Salir"}) {
            auto* b = col->add<Button>(text, text);
            // Only the width is fixed. The height comes from the text, which is why a larger text
            // scale can make the buttons taller at the end of the test.
            b->set_custom_minimum_size({190, 0});
            b->set_font_size_override(14);
            menu.push_back(b);
        }
        menu[1]->set_disabled(true);  // no saved game yet

        // Right: an options form in a scroll area that follows the focus.
        auto* opts = row->add<Panel>("Opciones");
        opts->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
        auto* opt_col = opts->add<VBox>("Columna");
        opt_col->set_separation(6);
        auto* heading = opt_col->add<Label>("Opciones", "Cabecera");
        heading->set_align(TextAlign::Center);
        heading->set_color_override("font_color", Color::from_rgba8(0xff, 0xcf, 0x7a));
        scroll = opt_col->add<ScrollArea>("Desplazable");
        // The scroll area takes the height the heading leaves over. The eight help toggles have to
        // make the form taller than that, or the scroll offset checked later would stay at 0.
        scroll->set_v_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
        auto* form = scroll->add<VBox>("Formulario");
        form->set_separation(6);
        reduce = form->add<Toggle>("Reducir movimiento (menos sacudidas de cámara y destellos)", "Reducir");
        auto* size_row = form->add<HBox>("Tamanos");
        // One group object is shared by the three size buttons, so pressing "150 %" releases "100
        // %", which starts out pressed.
        auto group = std::make_shared<ButtonGroup>();
        for (const char* s : {"100 %", "125 %", "150 %"}) {
            auto* b = size_row->add<Button>(s, s);
            b->set_button_group(group);
            b->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
            sizes.push_back(b);
        }
        sizes[0]->set_pressed(true);
        auto* music_row = form->add<HBox>("Musica");
        auto* music_label = music_row->add<Label>("Música", "Nombre");
        music_label->set_custom_minimum_size({60, 0});
        music = music_row->add<Slider>("Volumen");
        // The step decides what one key press does: from 85, Right gives 90, the value the test
        // expects.
        music->set_step(5);
        music->set_value(85);
        music->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
        music->set_v_size_flags(SizeFlags::SHRINK_CENTER);
        touch = form->add<OptionCycle>("Tactil");
        touch->set_options({"Controles táctiles: auto", "Controles táctiles: sí", "Controles táctiles: no"});
        auto* bar = form->add<ProgressBar>("Descarga");
        bar->set_show_percentage(true);
        bar->set_value(40);
        for (int i = 1; i <= 8; ++i)
            form->add<Toggle>("Ayuda " + std::to_string(i) + ": una opción más para que la lista se desplace", "Ayuda");
        // Relies on a help toggle being the form's last child. If another kind of widget were
        // added after the loop, the cast would give null and the test would dereference it.
        last_help = dynamic_cast<Toggle*>(form->child(form->child_count() - 1));
        // A custom-drawn badge that rings its rectangle from outside, turned about its centre.
        auto* badge = screen->add<DrawControl>(
            [](Canvas& c, const DrawControl& self) {
                Vec2 mid = self.local_rect().center();
                c.draw_rect(self.local_rect(), Color::from_rgba8(0x3a, 0x8c, 0x5a));
                // The radius of 22 reaches well past the badge's half width of 12, so the ring is
                // drawn about 10 px outside the control's own rectangle.
                c.draw_circle_outline(mid, 22, Color::from_rgba8(0xff, 0xcf, 0x7a), 2);
            },
            "Sello");
        badge->set_rect({40, 300, 24, 24});
        // Half of the 24 px size, so the turn of PI / 8 (22.5 degrees) leaves the centre where it
        // is.
        badge->set_pivot_offset({12, 12});
        badge->set_rotation(PI / 8);
    }

    // Advances by a fixed sixtieth of a second, however long the real frame took.
    void frame() { app->run_frame(1.0 / 60.0); }
    void key(Key k) {
        // Press and release go in back to back with no frame between them, so one call is one
        // complete tap. The release also keeps the key from counting as held at the next call.
        for (bool down : {true, false}) {
            InputEventKey e;
            e.key = k;
            e.pressed = down;
            input->parse_event(e);
        }
    }
    void pad(int button) {
        for (bool down : {true, false}) {
            InputEventGamepadButton e;
            e.button = button;
            e.pressed = down;
            input->parse_event(e);
        }
    }
    // Runs a frame first, so that pending layout and deferred focus are settled and drawn before
    // the canvas is read. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    Image shot(const std::string& name) {
        frame();
        EXPECT_TRUE(renderer->save_canvas_png(files::join(shot_dir, name)));
        Image img;
        EXPECT_TRUE(renderer->capture_canvas(img));
        return img;
    }
    static Color gold() { return Color::from_rgba8(0xff, 0xcf, 0x7a); }
    // A point on the left border of a control (where the focus style's gold shows).
    static Vec2 left_border(const Control& c) { return {c.global_rect().left() + 0.5f, c.global_rect().center().y}; }
    // Coordinates are truncated, so the half pixel added by left_border still picks the border's
    // own column: 40.5 reads column 40.
    static Color at(const Image& img, Vec2 p) { return img.get_pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

    std::unique_ptr<App> app;
    Input* input = nullptr;
    UiManager* ui = nullptr;
    Renderer* renderer = nullptr;
    std::string shot_dir;
    std::vector<Button*> menu;
    std::vector<Button*> sizes;
    ScrollArea* scroll = nullptr;
    Toggle* reduce = nullptr;
    Toggle* last_help = nullptr;
    Slider* music = nullptr;
    OptionCycle* touch = nullptr;
};

// One continuous session: each step starts from the focus and the widget values the previous one
// left, and the images are compared in pairs. Reordering steps changes what later checks see.
TEST_F(GlMenu, KeyboardAndGamepadMoveTheVisibleFocus) {
    frame();
    // The grab takes effect at the end of the frame that shot() runs, so the focus can only be
    // checked after it.
    menu[0]->grab_focus_deferred();
    Image first = shot("ui_menu_1_nueva_partida.png");
    ASSERT_TRUE(menu[0]->has_focus());
    EXPECT_TRUE(near(at(first, left_border(*menu[0])), gold()));
    // Shows that the gold belongs to the focus and is not simply every button's border.
    EXPECT_FALSE(near(at(first, left_border(*menu[2])), gold()));

    // Down from "Nueva partida" passes over the disabled "Continuar".
    key(Key::Down);
    Image second = shot("ui_menu_2_opciones_teclado.png");
    ASSERT_TRUE(menu[2]->has_focus());
    EXPECT_TRUE(near(at(second, left_border(*menu[2])), gold()));
    EXPECT_FALSE(near(at(second, left_border(*menu[0])), gold()));
    EXPECT_GT(changed_pixels(first, second, menu[0]->global_rect()), 20);
    // The disabled button lies between the two that changed, yet not one of its pixels may differ.
    EXPECT_EQ(changed_pixels(first, second, menu[1]->global_rect()), 0);

    pad(PAD_DPAD_DOWN);
    Image third = shot("ui_menu_3_salir_mando.png");
    ASSERT_TRUE(menu[3]->has_focus());
    EXPECT_TRUE(near(at(third, left_border(*menu[3])), gold()));

    // Right from the menu reaches the options form; the gamepad works the widgets there.
    pad(PAD_DPAD_RIGHT);
    ASSERT_TRUE(scroll->is_ancestor_of(ui->focus_owner())) << ui->focus_owner()->name();
    // The step before only proves that the focus entered the form, not where it landed. Grabbing
    // here gives the next moves a known start.
    reduce->grab_focus();
    pad(PAD_A);
    EXPECT_TRUE(reduce->is_pressed());
    // Under the wide check box lies the whole row of size buttons: down lands on its first.
    pad(PAD_DPAD_DOWN);
    EXPECT_TRUE(sizes[0]->has_focus());
    pad(PAD_DPAD_RIGHT);
    pad(PAD_DPAD_RIGHT);
    EXPECT_TRUE(sizes[2]->has_focus()) << ui->focus_owner()->name();
    pad(PAD_A);
    EXPECT_TRUE(sizes[2]->is_pressed());
    EXPECT_FALSE(sizes[0]->is_pressed());
    pad(PAD_DPAD_DOWN);
    ASSERT_TRUE(music->has_focus());
    key(Key::Right);
    EXPECT_EQ(music->value(), 90);
    Image fourth = shot("ui_menu_4_opciones_slider.png");
    EXPECT_GT(changed_pixels(third, fourth, music->global_rect()), 10);

    // Far down the list: the scroll area follows and the heading stays put.
    last_help->grab_focus();
    // The frame inside shot() lets the scroll area catch up, so the offset and rectangles below
    // are read after it has moved.
    Image fifth = shot("ui_menu_5_desplazado.png");
    EXPECT_GT(scroll->scroll().y, 0);
    // The strip compared below starts 12 px above this rectangle and is 10 px tall, so it ends 2
    // px short of the area's edge.
    Rect2 view = scroll->global_rect();
    EXPECT_GE(last_help->global_rect().top(), view.top());
    EXPECT_LE(last_help->global_rect().bottom(), view.bottom());
    // Nothing of the scrolled content spills above the area.
    EXPECT_EQ(changed_pixels(fourth, fifth, Rect2{view.left(), view.top() - 12, view.size.x, 10}), 0);

    // Bigger text: everything is measured and laid out again at once.
    float before = menu[0]->size().y;
    // The scale also applies to sizes set by override, such as the menu buttons' 14. The old
    // height has to be read before this call.
    ui->set_text_scale(1.25f);
    Image sixth = shot("ui_menu_6_texto_grande.png");
    EXPECT_GT(menu[0]->size().y, before);
    EXPECT_TRUE(near(at(sixth, {5, 5}), BACKDROP));
}

}  // namespace
}  // namespace kelvo
