#pragma once
// SubtitleBar: the spoken line at the bottom of the screen with the speaker's name above it. It
// shows only while subtitles are on (on without the Settings service) and there is a line; turning
// subtitles off or on takes effect at once. Fills its parent and ignores the pointer.

#include <string>

#include "engine/ui/control.h"

namespace kelvo {

class Label;
class Panel;

class SubtitleBar : public Control {
public:
    // Left and right margin of the bar, in px.
    static constexpr float MARGIN = 24.0f;
    // Distance of the bar from the bottom edge, in px.
    static constexpr float BOTTOM = 14.0f;
    // Base size of the line; the name is two smaller.
    static constexpr int BASE_SIZE = 13;

    explicit SubtitleBar(std::string name = "SubtitleBar");

    std::string speaker;
    std::string text;

    // Shows `line` said by `who`; an empty `who` hides the name row, an empty line the whole bar.
    void show_line(const std::string& who, const std::string& line);
    // Empties the line (the bar hides).
    void clear();
    bool is_showing() const;

    Panel* panel() const { return panel_; }
    Label* name_label() const { return name_label_; }
    Label* line_label() const { return line_label_; }

    void enter_tree() override;
    void exit_tree() override;

private:
    void refresh();

    Panel* panel_ = nullptr;
    Label* name_label_ = nullptr;
    Label* line_label_ = nullptr;
    Connection settings_watch_;
};

}  // namespace kelvo
