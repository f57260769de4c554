#pragma once
// BoxContainer: children in a column (VBox) or a row (HBox) with a gap between them. Children
// that EXPAND share the free space by their stretch ratios (a child never gets less than its
// minimum); across the box each child follows its size flags. Hidden children take no room.

#include "engine/ui/control.h"

namespace kelvo {

// Where children sit along the box when none of them expands.
enum class BoxAlign { Begin, Center, End };

class BoxContainer : public Control {
public:
    BoxContainer(bool vertical, std::string name);
    bool is_vertical() const { return vertical_; }
    // Gap between children; negative: the theme's "separation".
    void set_separation(float px);
    float separation() const;
    void set_alignment(BoxAlign a);

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;

private:
    bool vertical_;
    float separation_ = -1;
    BoxAlign align_ = BoxAlign::Begin;
};

class VBox : public BoxContainer {
public:
    explicit VBox(std::string name = "VBox") : BoxContainer(true, std::move(name)) {}
};

class HBox : public BoxContainer {
public:
    explicit HBox(std::string name = "HBox") : BoxContainer(false, std::move(name)) {}
};

// The visible child controls of a container, in order.
std::vector<Control*> visible_child_controls(const Control& parent);

}  // namespace kelvo
