#pragma once
// Banner: a short message in a framed box near the top of the screen for a given time, replacing
// any message already up. It counts the game's scaled time, also while the game is paused; a
// pausing message holds the game's pause as the banner's own until the banner closes, so a banner
// that ends while another overlay holds the game leaves it paused. Joins the "banner" group.

#include <string>

#include "engine/core/signal.h"
#include "engine/scene/canvas_layer.h"
#include "game/levels/banner_receiver.h"

namespace kelvo {

class Label;

class Banner : public CanvasLayer, public BannerReceiver {
public:
    static constexpr const char* NAME = "Banner";

    Banner();

    std::string text;
    double remaining = 0.0;
    bool pausing = false;

    void show_text(const std::string& message, double seconds = 2.0, bool pause = false) override;
    void tick(double delta);
    bool is_open() const { return is_visible(); }
    Label* label() const { return label_; }

    Signal<> finished;

    void enter_tree() override;
    void exit_tree() override;
    void process(double dt) override;

private:
    void build();

    Label* label_ = nullptr;
};

}  // namespace kelvo
