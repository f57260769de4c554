#pragma once
// CinePanel: one still image at a time, full bleed, as the cinematics show their pictures. A new
// image is painted in over the previous one (the paint-reveal shader), then slowly pushed in by 8 %
// and drifted in a direction over its duration. With reduced motion it neither zooms nor drifts
// and the reveal is a plain fade. It fills its parent, clips to itself and ignores the pointer.
// It steps with the ordinary (scaled) frame time and its parent's pause behaviour.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/control.h"

namespace kelvo {

class ShaderMaterial;
class Texture;
class TextureRect;

class CinePanel : public Control {
public:
    // The push-in reached at the end of an image's duration, as a share of its size.
    static constexpr float ZOOM = 0.08f;
    // The image never drifts past this share of its overhang, so it always covers the panel.
    static constexpr float PAN_SHARE = 0.9f;
    // The size assumed until the panel is first laid out.
    static constexpr Vec2 LOGICAL{640.0f, 360.0f};
    static constexpr double MIN_DURATION = 0.1;
    static constexpr double MIN_REVEAL_TIME = 0.05;
    static constexpr const char* SHADER = "game/cinematics/paint_reveal.frag";

    // What the front image looks like at a moment: the whole look follows from these numbers.
    struct Look {
        float zoom = 1.0f;
        Vec2 pan;
        float shader_progress = 1.0f;  // the paint reveal's "progress"
        float front_alpha = 1.0f;      // the calm fade
        bool back_visible = true;      // false once the reveal is complete
    };
    // The look `clock` seconds into an image of `duration` drifting toward `direction` on a panel of
    // `size`, revealed by `reveal_progress`; `calm` is reduced motion. Pure.
    static Look look_for(double clock, double duration, Vec2 direction, Vec2 size, bool calm, float reveal_progress);

    explicit CinePanel(std::string name = "CinePanel");
    ~CinePanel() override;

    float reveal_time = 1.6f;
    float reveal_progress = 1.0f;
    float zoom = 1.0f;
    Vec2 pan;
    // The current image's resource path, or "".
    std::string path;

    // Shows a texture (null: nothing) over the previous image, which stays behind until revealed.
    void show_image(std::shared_ptr<Texture> texture, bool reveal = true, double duration = 20.0, Vec2 direction = {1, 0});
    // The same from a packaged image path; one that cannot be loaded shows nothing.
    void show_image(const std::string& image_path, bool reveal = true, double duration = 20.0, Vec2 direction = {1, 0});
    // One step of the clock and the reveal (a larger step jumps forward).
    void advance(double delta);
    bool is_revealing() const { return revealing_ && reveal_progress < 1.0f; }

    // The two layers and the reveal's material, for hosts and tests.
    TextureRect* front_layer() const { return front_; }
    TextureRect* back_layer() const { return back_; }
    const std::shared_ptr<ShaderMaterial>& reveal_material() const { return material_; }

    void enter_tree() override;
    void process(double dt) override;

protected:
    void on_resized() override;

private:
    Vec2 look_size() const;
    void place(TextureRect& layer, float layer_zoom, Vec2 layer_pan);
    void apply_look();

    TextureRect* back_ = nullptr;
    TextureRect* front_ = nullptr;
    std::shared_ptr<ShaderMaterial> material_;
    double clock_ = 0.0;
    double duration_ = 20.0;
    Vec2 direction_{1.0f, 0.0f};
    bool revealing_ = false;
    float back_zoom_ = 1.0f;
    Vec2 back_pan_;
};

}  // namespace kelvo
