/*
 * Stacks the visible child controls along one axis and stretches each slot over the other.
 * content_minimum_size() reports the room the children need, and layout_children() divides the
 * room actually given. Both use the same child list and separation(), so a box given its minimum
 * size fits its children exactly. Spare length goes to expanding children if there are any;
 * otherwise alignment decides where it stays.
 */
#include "engine/ui/box_container.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

// Keeps tree order. The pointers do not own the children, so use the list before the tree changes.
std::vector<Control*> visible_child_controls(const Control& parent) {
    std::vector<Control*> out;
    for (const auto& ch : parent.children())
        if (auto* c = dynamic_cast<Control*>(ch.get()); c && c->is_visible()) out.push_back(c);
    return out;
}

BoxContainer::BoxContainer(bool vertical, std::string name) : Control(std::move(name)), vertical_(vertical) {
    set_mouse_filter(MouseFilter::Pass);
}

void BoxContainer::set_separation(float px) {
    separation_ = px;
    update_minimum_size();
}

// A negative separation_ means "not set" and falls back to the theme; 0 is a real value that
// leaves no gap.
float BoxContainer::separation() const { return separation_ >= 0 ? separation_ : theme_constant("separation", 4); }

// Alignment only moves children within spare room, so the minimum size need not be worked out
// again.
void BoxContainer::set_alignment(BoxAlign a) {
    align_ = a;
    queue_layout();
}

// Lengths add up along the box and the largest child counts across it: a row of 30x10 and 50x20
// with separation 4 needs 84x20.
Vec2 BoxContainer::content_minimum_size() const {
    auto kids = visible_child_controls(*this);
    float along = 0, across = 0;
    for (Control* c : kids) {
        Vec2 m = c->combined_minimum_size();
        along += vertical_ ? m.y : m.x;
        across = std::max(across, vertical_ ? m.x : m.y);
    }
    // The test also keeps the unsigned size() - 1 from wrapping round when there are no children.
    if (kids.size() > 1) along += separation() * static_cast<float>(kids.size() - 1);
    return vertical_ ? Vec2{across, along} : Vec2{along, across};
}

void BoxContainer::layout_children() {
    auto kids = visible_child_controls(*this);
    if (kids.empty()) return;
    const float sep = separation();
    const float total = vertical_ ? size().y : size().x;
    const float across = vertical_ ? size().x : size().y;
    std::vector<float> len(kids.size());
    std::vector<bool> expands(kids.size());
    float used = sep * static_cast<float>(kids.size() - 1);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 m = kids[i]->combined_minimum_size();
        len[i] = vertical_ ? m.y : m.x;
        used += len[i];
        unsigned f = vertical_ ? kids[i]->v_size_flags() : kids[i]->h_size_flags();
        expands[i] = (f & SizeFlags::EXPAND) != 0;
    }
    float free = total - used;
    bool any_expand = std::find(expands.begin(), expands.end(), true) != expands.end();
    // Without spare room the expanding children keep their minimum length too, and the row may run
    // past the end of the box.
    if (any_expand && free > 0) {
        // Share the space left after the fixed children among the expanding ones by ratio; one
        // whose share is below its minimum keeps its minimum and leaves the sharing.
        float room = total - sep * static_cast<float>(kids.size() - 1);
        for (size_t i = 0; i < kids.size(); ++i)
            if (!expands[i]) room -= len[i];
        std::vector<bool> sharing = expands;
        bool again = true;
        // Fixing one child at its minimum shrinks the shares of the others, so start over. Each
        // restart takes one child out, so the loop ends. With room 300, equal ratios and minimums
        // 200 and 50, the first share of 150 is too small; that child gets 200 and the second pass
        // gives the other 100.
        while (again) {
            again = false;
            float ratio_sum = 0, fixed = 0;
            for (size_t i = 0; i < kids.size(); ++i) {
                if (sharing[i])
                    ratio_sum += kids[i]->stretch_ratio();
                else if (expands[i])
                    fixed += len[i];
            }
            // No ratio is left to divide by, so the lengths stand as they are.
            if (ratio_sum <= 0) break;
            float avail = room - fixed;
            for (size_t i = 0; i < kids.size(); ++i) {
                if (!sharing[i]) continue;
                Vec2 m = kids[i]->combined_minimum_size();
                float min_len = vertical_ ? m.y : m.x;
                float share = avail * kids[i]->stretch_ratio() / ratio_sum;
                if (share < min_len) {
                    len[i] = min_len;
                    sharing[i] = false;
                    again = true;
                    break;
                }
                len[i] = share;
            }
        }
        free = 0;
    }
    float pos = 0;
    // Children that overflow the box start at 0 whatever the alignment.
    if (!any_expand && free > 0) {
        if (align_ == BoxAlign::Center)
            pos = std::floor(free * 0.5f);
        else if (align_ == BoxAlign::End)
            pos = free;
    }
    for (size_t i = 0; i < kids.size(); ++i) {
        // Whole pixels keep text and borders crisp; the rounding error goes to the next child.
        float start = std::round(pos), end = std::round(pos + len[i]);
        Rect2 slot = vertical_ ? Rect2{0, start, across, end - start} : Rect2{start, 0, end - start, across};
        fit_child(*kids[i], slot);
        // pos stays unrounded so errors do not add up: three lengths of 33.33 without separation
        // give edges 0, 33, 67 and 100.
        pos += len[i] + sep;
    }
    // Hidden children keep their place in the tree but get no room.
}

}  // namespace kelvo
