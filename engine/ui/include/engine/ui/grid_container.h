#pragma once
// GridContainer: children in rows of a fixed number of columns. A column is as wide as its widest
// child and a row as tall as its tallest; columns (rows) holding an EXPAND child share the free
// width (height). Gaps from "h_separation" / "v_separation" unless set.

#include "engine/ui/control.h"

namespace kelvo {

class GridContainer : public Control {
public:
    explicit GridContainer(int columns = 1, std::string name = "Grid");
    void set_columns(int n);
    int columns() const { return columns_; }
    void set_separation(float h, float v);

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;

private:
    void measure(std::vector<float>& col_w, std::vector<float>& row_h) const;
    float hsep() const;
    float vsep() const;
    int columns_;
    float hsep_ = -1, vsep_ = -1;
};

}  // namespace kelvo
