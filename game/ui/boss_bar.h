#pragma once
// BossBar: the health of the boss being fought along the bottom of the screen, with a mark at each
// phase threshold, its name and its health in numbers. Hidden until the level shows it at the start
// of a fight. Every change of its visibility is told to the HUDs (group "hud"), so their control
// hints step aside while it shows; leaving the tree while shown tells them it is gone.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/canvas_layer.h"

namespace kelvo {

class BossBase;
class DrawControl;
class Label;

class BossBar : public CanvasLayer {
public:
    static constexpr const char* NAME = "BossBar";
    static constexpr Vec2 BAR_POS{170.0f, 330.0f};
    static constexpr Vec2 BAR_SIZE{300.0f, 12.0f};
    // The strip the bar and its labels cover on the logical screen, grown by the reach of a thing of
    // the play (the hero's half height): while the hero, the boss, a warning or what the boss spawned
    // is there, the bar fades to PLAY_BEHIND_ALPHA so the play shows through, at FADE_RATE a second.
    static constexpr Rect2 STRIP{150.0f, 290.0f, 340.0f, 70.0f};
    static constexpr float PLAY_BEHIND_ALPHA = 0.3f;
    static constexpr float FADE_RATE = 6.0f;

    BossBar();
    ~BossBar() override;

    int health = 0;
    int max = 1;
    // Phase thresholds below 1.0, as fractions of the maximum, in the record's order.
    std::vector<float> marks;

    void bind(BossBase* boss);
    float fraction() const { return static_cast<float>(health) / static_cast<float>(max); }
    // Shows or hides the bar; the HUDs hear of it while the bar is in a tree.
    void set_shown(bool shown);
    bool is_shown() const { return is_visible(); }
    // The x of each mark inside the bar, and the width of the health fill.
    std::vector<float> mark_xs() const;
    float fill_width() const;
    std::string name_text() const;
    std::string numbers_text() const;
    DrawControl* bar() const { return bar_; }

    // The bar's opacity now: 1, or down toward PLAY_BEHIND_ALPHA while play is behind it.
    float fade() const { return fade_; }
    // Whether something of the play stands in the strip, as the camera shows it now.
    bool play_behind() const;

    void enter_tree() override;
    void exit_tree() override;
    void process(double dt) override;

private:
    void build();
    void update_health(int hp, int max_hp);
    void tell_huds(bool active);

    WeakRef<BossBase> boss_;
    Connection health_link_;
    DrawControl* bar_ = nullptr;
    Label* name_ = nullptr;
    Label* numbers_ = nullptr;
    float fade_ = 1.0f;
};

}  // namespace kelvo
