/*
 * Builds a bottom panel with a speaker label above a line label, and leaves the choice of whether
 * it is seen to refresh(). show_line() and clear() store the words first and then refresh; a
 * change of the "subtitles" setting runs the same refresh against the stored text. The settings
 * connection lasts from enter_tree() to exit_tree().
 */
#include "game/cinematics/subtitle_bar.h"

#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/core/settings.h"
#include "game/ui/ui_text.h"

namespace kelvo {

SubtitleBar::SubtitleBar(std::string name) : Control(std::move(name)) {
    set_anchors_preset(AnchorPreset::FullRect);
    set_mouse_filter(MouseFilter::Ignore);

    panel_ = add<Panel>("Bar");
    // Pinned to the bottom edge, growing upward as tall as its lines need.
    panel_->set_anchor(Side::Left, 0.0f);
    panel_->set_anchor(Side::Right, 1.0f);
    panel_->set_anchor(Side::Top, 1.0f);
    panel_->set_anchor(Side::Bottom, 1.0f);
    // Top and bottom share one anchor and one offset, so the rectangle has no height of its own:
    // the content's minimum size stretches it up from 14 px above the edge.
    panel_->set_offsets(MARGIN, -BOTTOM, -MARGIN, -BOTTOM);
    panel_->set_grow(GrowDirection::Both, GrowDirection::Begin);
    panel_->set_mouse_filter(MouseFilter::Ignore);
    StyleBox box = StyleBox::flat(Color{0.04f, 0.04f, 0.1f, 0.82f}, 7.0f);
    box.corner_radius = 3.0f;
    panel_->set_style(box);
    panel_->hide();

    auto* column = panel_->add<VBox>("Column");
    column->set_separation(1.0f);
    column->set_mouse_filter(MouseFilter::Ignore);
    name_label_ = column->add_child(UiText::label("", BASE_SIZE - 2, UiText::GOLD, true));
    name_label_->set_name("Speaker");
    line_label_ = column->add_child(UiText::label("", BASE_SIZE, UiText::CREAM, true));
    line_label_->set_name("Line");
    line_label_->set_wrap(true);
    line_label_->set_custom_minimum_size({300.0f, 0.0f});
}

void SubtitleBar::show_line(const std::string& who, const std::string& line) {
    speaker = who;
    text = line;
    // The labels are filled even with subtitles off, so switching them on in the middle of a line
    // shows the current words.
    name_label_->set_text(who);
    name_label_->set_visible(!who.empty());
    line_label_->set_text(line);
    refresh();
}

void SubtitleBar::clear() {
    speaker.clear();
    text.clear();
    refresh();
}

bool SubtitleBar::is_showing() const { return panel_->is_visible(); }

void SubtitleBar::refresh() {
    const Settings* settings = Settings::of(this);
    const bool on = settings ? settings->subtitles : true;
    panel_->set_visible(on && !text.empty());
}

void SubtitleBar::enter_tree() {
    Control::enter_tree();
    if (Settings* settings = Settings::of(this)) {
        settings_watch_ = settings->changed.connect(this, [this](const std::string& key) {
            if (key == "subtitles") refresh();
        });
    }
    refresh();
}

void SubtitleBar::exit_tree() {
    // Entering the tree again makes a new connection, so this one is dropped on the way out.
    settings_watch_.disconnect();
    Control::exit_tree();
}

}  // namespace kelvo
