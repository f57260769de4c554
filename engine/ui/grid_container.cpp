/*
 * Arranges visible children row by row in a set number of columns, each column as wide as its
 * widest child and each row as tall as its tallest. measure() feeds both the reported minimum size
 * and the layout, so the two rest on the same tracks. Layout then widens the tracks that hold an
 * expanding child and passes every child its cell, where fit_child applies the size flags.
 */
#include "engine/ui/grid_container.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/box_container.h"

namespace kelvo {

// At least one column, because the count is used as a divisor.
GridContainer::GridContainer(int columns, std::string name) : Control(std::move(name)), columns_(std::max(1, columns)) {
    set_mouse_filter(MouseFilter::Pass);
}

void GridContainer::set_columns(int n) {
    columns_ = std::max(1, n);
    update_minimum_size();
}

void GridContainer::set_separation(float h, float v) {
    hsep_ = h;
    vsep_ = v;
    update_minimum_size();
}

// Zero is a real gap; a negative value defers to the theme.
float GridContainer::hsep() const { return hsep_ >= 0 ? hsep_ : theme_constant("h_separation", 4); }
float GridContainer::vsep() const { return vsep_ >= 0 ? vsep_ : theme_constant("v_separation", 4); }

void GridContainer::measure(std::vector<float>& col_w, std::vector<float>& row_h) const {
    auto kids = visible_child_controls(*this);
    size_t cols = static_cast<size_t>(columns_);
    // Rounds up: 7 children in 3 columns need 3 rows. With fewer children than columns, the unused
    // columns are left out and add no gaps.
    size_t rows = (kids.size() + cols - 1) / cols;
    col_w.assign(std::min(cols, kids.size()), 0.0f);
    row_h.assign(rows, 0.0f);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 m = kids[i]->combined_minimum_size();
        col_w[i % cols] = std::max(col_w[i % cols], m.x);
        row_h[i / cols] = std::max(row_h[i / cols], m.y);
    }
}

Vec2 GridContainer::content_minimum_size() const {
    std::vector<float> cw, rh;
    measure(cw, rh);
    float w = 0, h = 0;
    for (float v : cw) w += v;
    for (float v : rh) h += v;
    // The size is unsigned, so the guard also keeps an empty grid from wrapping around when 1 is
    // subtracted.
    if (cw.size() > 1) w += hsep() * static_cast<float>(cw.size() - 1);
    if (rh.size() > 1) h += vsep() * static_cast<float>(rh.size() - 1);
    return {w, h};
}

void GridContainer::layout_children() {
    auto kids = visible_child_controls(*this);
    if (kids.empty()) return;
    std::vector<float> cw, rh;
    measure(cw, rh);
    size_t cols = static_cast<size_t>(columns_);
    std::vector<bool> col_exp(cw.size(), false), row_exp(rh.size(), false);
    for (size_t i = 0; i < kids.size(); ++i) {
        // One expanding child is enough to make its whole column or row expand.
        if (kids[i]->h_size_flags() & SizeFlags::EXPAND) col_exp[i % cols] = true;
        if (kids[i]->v_size_flags() & SizeFlags::EXPAND) row_exp[i / cols] = true;
    }
    auto spread = [](std::vector<float>& lens, const std::vector<bool>& exp, float total, float sep) {
        float used = sep * static_cast<float>(lens.empty() ? 0 : lens.size() - 1);
        for (float v : lens) used += v;
        float free = total - used;
        long n = std::count(exp.begin(), exp.end(), true);
        // With no room to spare the tracks keep their minimums, and the grid may run past its own
        // edge.
        if (free <= 0 || n == 0) return;
        // Grow expanding tracks toward an equal size, never shrinking one below its minimum.
        float room = free;
        for (size_t i = 0; i < lens.size(); ++i)
            if (exp[i]) room += lens[i];
        // Tracks already longer than the equal share drop out with their length, and the rest
        // share again. Widths 80, 20, 20 in 180 without gaps: the share is 60, so 80 drops out,
        // leaving 100 for two, and the result is 80, 50, 50.
        std::vector<bool> sharing = exp;
        bool again = true;
        while (again) {
            again = false;
            long k = std::count(sharing.begin(), sharing.end(), true);
            if (k == 0) break;
            float share = room / static_cast<float>(k);
            for (size_t i = 0; i < lens.size(); ++i) {
                if (sharing[i] && lens[i] > share) {
                    sharing[i] = false;
                    room -= lens[i];
                    again = true;
                }
            }
            if (!again)
                for (size_t i = 0; i < lens.size(); ++i)
                    if (sharing[i]) lens[i] = share;
        }
    };
    spread(cw, col_exp, size().x, hsep());
    spread(rh, row_exp, size().y, vsep());
    std::vector<float> col_x(cw.size()), row_y(rh.size());
    for (size_t c = 1; c < cw.size(); ++c) col_x[c] = col_x[c - 1] + cw[c - 1] + hsep();
    for (size_t r = 1; r < rh.size(); ++r) row_y[r] = row_y[r - 1] + rh[r - 1] + vsep();
    for (size_t i = 0; i < kids.size(); ++i) {
        size_t c = i % cols, r = i / cols;
        // Edges are rounded rather than lengths, so neighbours meet without cracks. Three columns
        // of 33.33 without gaps have edges at 0, 33, 67 and 100, giving widths 33, 34 and 33.
        float x0 = std::round(col_x[c]), y0 = std::round(row_y[r]);
        fit_child(*kids[i], Rect2{x0, y0, std::round(col_x[c] + cw[c]) - x0, std::round(row_y[r] + rh[r]) - y0});
    }
}

}  // namespace kelvo
