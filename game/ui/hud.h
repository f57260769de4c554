#pragma once
// Hud: the in-level heads-up display. The hero's health as a row of pips over a "Vida" line, the
// pigment in hand with its icon and paint gauge once the hero owns more than one, and one line of
// keyboard hints along the bottom, which steps aside while a boss bar or the touch controls show.
// It owns the touch controls, made on the first bind. Built in code; joins GROUP so the other
// overlays reach it by broadcast; the default pause behaviour (it keeps its last state).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/canvas_layer.h"

namespace kelvo {

class Canvas;
class DrawControl;
class Label;
class Pigments;
class Player;
class Texture;
class TouchControls;
struct PigmentData;

class Hud : public CanvasLayer {
public:
    static constexpr const char* NAME = "Hud";
    static constexpr const char* GROUP = "hud";
    static constexpr const char* HINT_JOIN = "  \u00b7  ";
    static constexpr const char* HINT_TAIL = "  \u00b7  F3 FPS";
    static constexpr Color PIP_FILL = Color::from_rgba8(0xff, 0xcf, 0x7a);
    static constexpr Color INK = Color::from_rgba8(0x10, 0x10, 0x18);
    static constexpr Color GAUGE_OUTLINE = Color::from_rgba8(0xff, 0xf2, 0xc0);
    static constexpr Color ICON_BACK{0.06f, 0.05f, 0.12f, 0.8f};

    // One pip of the strip as it is drawn.
    struct Pip {
        Rect2 rect;
        bool filled = false;
        bool crossed = false;
    };
    enum class IconShape { LINE, WAVE, SHARD, SHIELD, FLAME, SHADOW, DOTS, BOOMERANG, DROP };

    Hud();
    ~Hud() override;

    // The pigment records; the packaged ones (GameData) when left unset at bind.
    const Pigments* pigments = nullptr;

    int health = 0;
    int max_health = 0;
    std::string pigment_id = "base";
    int pigment_paint = 0;
    bool boss_active = false;
    bool touch_active = false;

    void bind(Player* player);
    void set_boss_active(bool active);
    void set_touch_active(bool active);
    bool hints_visible() const;
    void refresh_hints();
    void refresh_pigment();
    std::string pigment_text() const;
    bool pigment_shown() const;
    std::string health_text() const;
    std::string hint_text() const;
    TouchControls* touch_controls() const { return touch_.get(); }
    Player* hero() const { return hero_.get(); }

    // --- drawing, pure ---
    static std::vector<Pip> pip_plan(int health, int max_health);
    static void draw_pips(Canvas& canvas, int health, int max_health);
    static IconShape icon_shape_of(std::string_view shape);
    // Width of the paint fill inside the 60 px gauge.
    static float gauge_width(int paint);
    // The icon of a pigment record (nothing without one): its picture when one is given, else its
    // shape; with its gauge for any pigment but "base".
    static void draw_icon(Canvas& canvas, const PigmentData* record, std::string_view id, int paint,
                          const std::shared_ptr<Texture>& picture = nullptr);

    void enter_tree() override;

private:
    void build();
    void update_health(int hp, int max_hp);

    WeakRef<Player> hero_;
    std::vector<Connection> links_;
    Connection bindings_link_;
    DrawControl* pips_ = nullptr;
    Label* health_label_ = nullptr;
    DrawControl* icon_ = nullptr;
    // The picture of the pigment in hand, read once when that pigment's picture changes (a redraw
    // of the icon never reads the disk), and the path it was read from.
    std::shared_ptr<Texture> icon_picture_;
    std::string icon_picture_path_;
    Label* pigment_label_ = nullptr;
    Label* hints_ = nullptr;
    WeakRef<TouchControls> touch_;
};

}  // namespace kelvo
