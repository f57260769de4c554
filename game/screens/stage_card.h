#pragma once
// StageCard: one square, focusable button of the stage select's grid: the painting's portrait
// filling the card (greyed and darkened through the desaturation shader while it is locked), a strip
// along the bottom edge with small drawn marks and a status word, a padlock over a locked painting
// and a tilted "Restaurado" stamp over a restored one. Everything is drawn in code; the only outside
// resources are the portrait image and the shader. A missing portrait leaves the card in its fill
// colour with the strip intact. The card alone takes the pointer; none of its children does.
//
// The stage select makes the card, calls setup once and connects its press and focus itself. The
// card never changes its state afterwards; only focus, hover and press change its look.

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "game/records/mancha_info.h"
#include "game/screens/stage_catalog.h"

namespace kelvo {

class DrawControl;
class Label;
class Panel;
class ShaderMaterial;
class TextureRect;

class StageCard : public Button {
public:
    enum class State { LOCKED, PENDING, RESTORED };

    static constexpr Vec2 SIZE{96.0f, 96.0f};
    // The desaturation shader with its parameters "amount" (how far to grey) and "darken", 0 to 1.
    static constexpr const char* DESATURATE = "game/screens/desaturate.frag";

    StageCard();
    ~StageCard() override;

    // Builds the card's content for a painting row, its state and, for a pending painting, its stain.
    void setup(const StageRow& stage, State state, std::optional<ManchaInfo> mancha = std::nullopt);

    StageRow stage;
    State state = State::PENDING;
    std::optional<ManchaInfo> mancha;
    // The word in the strip.
    std::string status_text;

    // The parts, null before setup (the stamp also on cards that are not restored).
    TextureRect* portrait = nullptr;
    DrawControl* overlay = nullptr;
    Panel* strip = nullptr;
    DrawControl* marks = nullptr;
    Label* status_label = nullptr;
    Panel* stamp = nullptr;

    // The shader's material on the portrait (null before setup).
    const std::shared_ptr<ShaderMaterial>& portrait_material() const { return material_; }
    // How many of the three drops are filled: the stain level of a pending card, else 0.
    int filled_drops() const;
    // The size of the marks drawing for a state.
    static Vec2 marks_size(State state);
    // The status word of a state and stain.
    static std::string status_for(State state, const std::optional<ManchaInfo>& mancha);

protected:
    void layout_children() override;

private:
    void build_strip();
    void build_stamp();

    std::shared_ptr<ShaderMaterial> material_;
    DrawControl* focus_ring_ = nullptr;
    bool set_up_ = false;
};

}  // namespace kelvo
