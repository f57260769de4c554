/*
 * Builds a column of labels and spaces from LINES with a button at its foot, then moves the column
 * up a little on each frame until it reaches end_y. process() feeds real time to advance(), and
 * the end of the roll, the button and the held skip all meet in finish(), where the done flag lets
 * the first of them through. The reduce_motion setting is read afresh on each step and holds the
 * roll still, which leaves the button and the skip as the ways out.
 */
#include "game/cuadros/galeria/ending/credits_screen.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/cinematics/skip_hold.h"
#include "game/core/audio.h"
#include "game/core/game_data.h"
#include "game/core/settings.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {
constexpr Color BACKGROUND = Color::from_rgba8(0x0c, 0x0a, 0x18);
constexpr Color VEIL{0.05f, 0.04f, 0.1f, 0.62f};
constexpr float BACKDROP_ALPHA = 0.34f;
constexpr float ENTRY_GAP = 5.0f;
constexpr int BUTTON_SIZE = 12;
}  // namespace

CreditsScreen::CreditsScreen() : Control("CreditsScreen") { set_anchors_preset(AnchorPreset::FullRect); }
CreditsScreen::~CreditsScreen() = default;

std::string CreditsScreen::full_text() {
    std::string out;
    for (const Line& l : LINES) {
        // Entries with no text are spaces and are left out: 14 of the 18 remain, joined by 13 line
        // breaks with none at the end.
        if (!*l.text) continue;
        if (!out.empty()) out += '\n';
        out += l.text;
    }
    return out;
}

bool CreditsScreen::reduced_motion() const {
    const Settings* s = Settings::of(this);
    return s && s->reduce_motion;
}

void CreditsScreen::enter_tree() {
    Control::enter_tree();
    // enter_tree can run again if the node is put back in a tree; a second pass would double the
    // children and the signal connections.
    if (built_) return;
    built_ = true;
    auto* bg = add<ColorRect>(BACKGROUND, "Background");
    bg->set_anchors_preset(AnchorPreset::FullRect);
    bg->set_mouse_filter(MouseFilter::Ignore);
    if (const std::string backdrop = GameData::packaged_path(this, BACKDROP_PATH); files::exists(backdrop)) {
        auto* picture = add<TextureRect>(nullptr, "Backdrop");
        picture->set_texture(Texture::load(backdrop));
        picture->set_stretch_mode(StretchMode::Cover);
        picture->set_anchors_preset(AnchorPreset::FullRect);
        picture->set_modulate(Color{1.0f, 1.0f, 1.0f, BACKDROP_ALPHA});
        picture->set_mouse_filter(MouseFilter::Ignore);
    }
    auto* veil = add<ColorRect>(VEIL, "Veil");
    veil->set_anchors_preset(AnchorPreset::FullRect);
    veil->set_mouse_filter(MouseFilter::Ignore);

    content = add<VBox>("CreditsContent");
    content->set_separation(ENTRY_GAP);
    content->set_custom_minimum_size(Vec2{LIST_WIDTH, 0.0f});
    for (const Line& l : LINES) {
        if (!*l.text) {
            auto* space = content->add<Control>("Space");
            space->set_custom_minimum_size(Vec2{0.0f, static_cast<float>(l.size)});
            continue;
        }
        std::unique_ptr<Label> label = UiText::label(l.text, l.size, l.gold ? UiText::GOLD : UiText::CREAM, true);
        label->set_wrap(true);
        content->add_child(std::move(label));
    }
    return_button = content->add<Button>("Volver al título", "ReturnTitleButton");
    UiText::bind(*return_button, BUTTON_SIZE);
    return_button->set_h_size_flags(SizeFlags::SHRINK_CENTER);
    return_button->pressed.connect(this, [this] {
        if (Audio* audio = Audio::of(this)) audio->sfx("menu_ok");
        // The button counts as a normal end, so was_skipped stays false; a held skip reports true.
        finish(false);
    });
    skip = add<SkipHold>("Skip");
    skip->skipped.connect(this, [this] { skip_now(); });
    // The position must be chosen before the list is placed below, since advance() returns early
    // under reduced motion and would not move it.
    if (reduced_motion()) {
        scroll_y = STILL_Y;
    }
    content->set_position(Vec2{LIST_X, scroll_y});
}

void CreditsScreen::ready() {
    // Once the screen is up, so the focus lands on a button that is in the tree.
    if (reduced_motion() && return_button) return_button->grab_focus_deferred();
}

float CreditsScreen::list_height() const { return std::max(content ? content->combined_minimum_size().y : 0.0f, MIN_HEIGHT); }

void CreditsScreen::process(double dt) { advance(tree() ? tree()->real_delta(dt) : dt); }

void CreditsScreen::advance(double delta) {
    if (done || reduced_motion()) return;
    const Input* in = Input::of(*this);
    const bool fast = down_held || (in && in->is_action_pressed("ui_down"));
    scroll_y -= SCROLL_SPEED * (fast ? FAST_FACTOR : 1.0f) * static_cast<float>(delta);
    if (content) content->set_position(Vec2{LIST_X, scroll_y});
    // Worked out on each step, so a list that changes height moves its own end. At the minimum
    // height of 380 the end is -300: 640 px from START_Y, about 23 s at normal speed.
    end_y = -(list_height() - FOOT);
    if (scroll_y <= end_y) finish(false);
}

void CreditsScreen::skip_now() { finish(true); }

void CreditsScreen::finish(bool skipped) {
    if (done) return;
    // Set before the signal goes out, so a listener that calls back in finds the screen finished.
    done = true;
    was_skipped = skipped;
    finished.emit(skipped);
}

}  // namespace kelvo
