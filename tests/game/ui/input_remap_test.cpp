// The controls page of the pause menu: which input a capture takes on each device, the binding
// taken from another action, what the status line says when the file can or cannot be written, and
// the reset to the defaults.

#include "game/screens/input_remap_page.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui.h"
#include "game/screens/pause_menu.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

class RemapTest : public ScreenTest {
protected:
    InputRemapPage* start_page() {
        test::ScreenServices with;
        with.input_config = true;
        start(with);
        auto level = std::make_unique<Node>("Nivel");
        menu = level->add<PauseMenu>();
        tree.change_scene(std::move(level));
        tree.flush_scene_change();
        menu->open_page(PauseMenu::Page::CONTROLS);
        frame();
        return menu->controls;
    }
    std::string cell_text(const std::string& action, const std::string& device) const {
        return menu->controls->cell(action, device)->text();
    }
    // Sends one event through the tree; answers whether something used it.
    bool send(InputEvent& e) {
        input->parse_event(e);
        return e.handled;
    }
    PauseMenu* menu = nullptr;
};

InputEventKey key(Key k, Scan s, bool pressed = true, bool echo = false) {
    InputEventKey e;
    e.key = k;
    e.physical = s;
    e.pressed = pressed;
    e.echo = echo;
    return e;
}

struct CaptureCase {
    const char* what;
    const char* device;
    std::function<std::unique_ptr<InputEvent>()> event;
    bool consumed;
    bool still_capturing;
    // The cell of "dash" on the capture's device afterwards; empty: as before the capture.
    std::string cell;
};

template <class E>
std::function<std::unique_ptr<InputEvent>()> make(E e) {
    return [e] { return std::make_unique<E>(e); };
}

InputEventGamepadButton pad_button(int button, bool pressed = true) {
    InputEventGamepadButton e;
    e.button = button;
    e.pressed = pressed;
    return e;
}

InputEventGamepadAxis pad_axis(int axis, float value) {
    InputEventGamepadAxis e;
    e.axis = axis;
    e.value = value;
    return e;
}

const std::vector<CaptureCase> CAPTURES = {
    {"tecla_en_teclado", "kb", make(key(Key::H, Scan::H)), true, false, "H"},
    {"escape_en_teclado", "kb", make(key(Key::Escape, Scan::Escape)), true, false, ""},
    {"repeticion_en_teclado", "kb", make(key(Key::H, Scan::H, true, true)), false, true, InputRemapPage::PROMPT_KB},
    {"soltar_en_teclado", "kb", make(key(Key::H, Scan::H, false)), false, true, InputRemapPage::PROMPT_KB},
    // The pad still moves the focus during a keyboard capture.
    {"boton_en_teclado", "kb", make(pad_button(PAD_LEFT_STICK)), false, true, InputRemapPage::PROMPT_KB},
    {"tecla_en_mando", "pad", make(key(Key::H, Scan::H)), true, true, InputRemapPage::PROMPT_PAD},
    {"escape_en_mando", "pad", make(key(Key::Escape, Scan::Escape)), true, false, ""},
    // Inputs no other action uses, so nothing is taken from another action.
    {"boton_en_mando", "pad", make(pad_button(PAD_LEFT_STICK)), true, false, "@"},
    {"boton_soltado_en_mando", "pad", make(pad_button(PAD_LEFT_STICK, false)), false, true, InputRemapPage::PROMPT_PAD},
    {"stick_leve", "pad", make(pad_axis(PAD_RIGHT_X, 0.5f)), false, true, InputRemapPage::PROMPT_PAD},
    {"stick_a_fondo", "pad", make(pad_axis(PAD_RIGHT_X, 0.7f)), true, false, "@"},
    {"stick_a_fondo_al_reves", "pad", make(pad_axis(PAD_RIGHT_Y, -0.7f)), true, false, "@"},
};

class Capture : public RemapTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(Capture, TakesOnlyWhatItsDeviceGives) {
    const CaptureCase& c = GetParam();
    InputRemapPage* page = start_page();
    const std::string before = cell_text("dash", c.device);
    const std::string file_before = read_file("input.cfg");
    page->begin_capture("dash", c.device);
    std::unique_ptr<InputEvent> e = c.event();
    EXPECT_EQ(send(*e), c.consumed);
    EXPECT_EQ(page->is_capturing(), c.still_capturing);
    const std::string after = cell_text("dash", c.device);
    if (c.cell.empty()) {
        // Cancelled: the bindings and the file are as they were, the status line is empty.
        EXPECT_EQ(after, before);
        EXPECT_EQ(read_file("input.cfg"), file_before);
        EXPECT_EQ(menu->status_text(), "");
    } else if (c.cell == "@") {
        // Bound: the cell names something new, and the file holds it.
        EXPECT_NE(after, before);
        EXPECT_NE(after, InputRemapPage::PROMPT_PAD);
        EXPECT_NE(read_file("input.cfg"), file_before);
        EXPECT_EQ(menu->status_text(), InputRemapPage::SAVED);
    } else {
        EXPECT_EQ(after, c.cell);
    }
}

INSTANTIATE_TEST_SUITE_P(Controles, Capture, ::testing::ValuesIn(CAPTURES),
                         [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.what); });

TEST_F(RemapTest, TakingAnotherActionsKeyTellsWhichLostIt) {
    InputRemapPage* page = start_page();
    const std::string jump_pad = cell_text("jump", "pad");
    page->begin_capture("shoot", "kb");
    EXPECT_EQ(menu->status_text(), "Reasignando «Disparar (mantener = cargar)». Esc cancela.");
    EXPECT_EQ(cell_text("shoot", "kb"), InputRemapPage::PROMPT_KB);
    // A second cell takes over; the first shows its bindings again.
    const std::string dash_kb = cell_text("dash", "kb");
    page->begin_capture("dash", "kb");
    EXPECT_NE(cell_text("shoot", "kb"), InputRemapPage::PROMPT_KB);
    page->begin_capture("shoot", "kb");
    EXPECT_EQ(cell_text("dash", "kb"), dash_kb);

    // The jump's default key is Z.
    InputEventKey z = key(Key::Z, Scan::Z);
    EXPECT_TRUE(send(z));
    EXPECT_EQ(cell_text("jump", "kb"), "Sin asignar");
    EXPECT_EQ(cell_text("jump", "pad"), jump_pad);  // the other device keeps its binding
    EXPECT_EQ(menu->status_text(),
              "«Saltar / salto de pared» ya no usa esa entrada: ahora es de «Disparar (mantener = cargar)».");
}

TEST_F(RemapTest, AWriteThatFailsSaysTheChangeHoldsUntilTheGameCloses) {
    InputRemapPage* page = start_page();
    // The user folder cannot take the file: it is read-only, and since root ignores modes, the
    // file's name is taken by a folder as well.
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(file("input.cfg")).parent_path();
    fs::remove(file("input.cfg"));
    fs::create_directories(file("input.cfg"));
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);

    page->begin_capture("melee", "kb");
    InputEventKey k = key(Key::J, Scan::J);
    send(k);
    EXPECT_EQ(cell_text("melee", "kb"), "J");  // it still holds for this run
    EXPECT_EQ(menu->status_text(), InputRemapPage::NOT_SAVED);

    // An action losing its input is told first, then the failed write.
    page->begin_capture("dash", "kb");
    InputEventKey again = key(Key::J, Scan::J);
    send(again);
    EXPECT_EQ(menu->status_text(),
              "«Espátula de luz» ya no usa esa entrada: ahora es de «Dash». " + std::string(InputRemapPage::NOT_SAVED));
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(RemapTest, ResetPutsTheDefaultsBackAndDeletesTheFile) {
    InputRemapPage* page = start_page();
    std::map<std::string, std::string> defaults;
    for (const auto& [id, cell] : page->cells) defaults[id] = cell->text();
    page->begin_capture("move_left", "kb");
    InputEventKey k = key(Key::J, Scan::J);
    send(k);
    ASSERT_TRUE(std::filesystem::exists(file("input.cfg")));
    EXPECT_NE(cell_text("move_left", "kb"), defaults["move_left|kb"]);

    page->reset_button->pressed.emit();
    EXPECT_FALSE(std::filesystem::exists(file("input.cfg")));
    EXPECT_EQ(menu->status_text(), InputRemapPage::RESET_DONE);
    for (const auto& [id, cell] : page->cells) EXPECT_EQ(cell->text(), defaults[id]) << id;
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// Every text of the table fits its column at each size the options offer, with the whole table
// inside the page: a cell's bindings are read in full, never cut.
TEST_F(RemapTest, EveryLabelFitsItsColumnAtEachTextSize) {
    InputRemapPage* page = start_page();
    Control* scroll = dynamic_cast<Control*>(page->find_child("Scroll", false));
    ASSERT_NE(scroll, nullptr);
    for (float scale : Settings::TEXT_SCALES) {
        SCOPED_TRACE("texto al " + std::to_string(scale));
        settings->set_text_scale(scale);
        frames(2);
        const Rect2 area = scroll->global_rect();
        float label_right = 0.0f;
        for (size_t i = 0; i < InputConfig::ACTIONS.size(); ++i) {
            for (const char* device : InputConfig::DEVICES) {
                Button* b = page->cell(InputConfig::ACTIONS[i], device);
                const Rect2 content = b->theme_style("normal").content_rect(b->local_rect());
                const float text = measure_text(*b->theme_font(), b->text(), b->font_size()).x;
                EXPECT_LE(text, content.size.x + 0.5f) << "«" << b->text() << "» en " << b->name();
                EXPECT_LE(b->global_rect().end().x, area.end().x + 0.5f) << b->name() << " sale de la página";
            }
        }
        // The action names wrap within their column, left of the keyboard cells.
        const Control* table = page->cell("jump", "kb")->parent_control();
        for (const auto& child : table->children()) {
            const auto* label = dynamic_cast<const Label*>(child.get());
            if (!label || label->text() == "Acción" || label->text() == "Teclado" || label->text() == "Mando") continue;
            TextLayoutOptions o;
            o.size = label->font_size();
            o.max_width = label->size().x;
            o.wrap = true;
            TextLayout layout;
            layout_text(*label->theme_font(), label->text(), o, layout);
            EXPECT_LE(layout.size.x, label->size().x + 0.5f) << "«" << label->text() << "»";
            EXPECT_LE(layout.size.y, label->size().y + 0.5f) << "«" << label->text() << "»";
            label_right = std::max(label_right, label->global_rect().end().x);
        }
        EXPECT_LE(label_right, page->cell("jump", "kb")->global_rect().position.x);
        for (Button* b : {page->reset_button, page->back_button}) {
            const Rect2 content = b->theme_style("normal").content_rect(b->local_rect());
            EXPECT_LE(measure_text(*b->theme_font(), b->text(), b->font_size()).x, content.size.x + 0.5f) << b->text();
        }
    }
}

}  // namespace
}  // namespace kelvo
