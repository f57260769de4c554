#pragma once
// PaintedProp: a sprite prop (an easel, the veladura boots, a sketch) that bobs gently, for scenes
// that place such props by hand. The sprite is remade only when the picture it should show changes.

#include <string>

#include "engine/scene/node2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_services.h"

namespace kelvo {

class Sprite2D;

class PaintedProp : public Node2D {
public:
    enum class Kind { EASEL, CAPE_BOOTS, SKETCH };

    static constexpr const char* EASEL_FULL = "objetos/caballete_lleno";
    static constexpr const char* EASEL_EMPTY = "objetos/caballete_vacio";
    static constexpr const char* BOOTS = "objetos/capa_veladura_botas";
    static constexpr const char* SKETCH_KEY = "objetos/boceto";
    // Bob of the boots and of the sketch: amplitude (px) and angular speed (rad/s).
    static constexpr float BOOTS_BOB = 2.5f, BOOTS_SPEED = 2.4f;
    static constexpr float SKETCH_BOB = 0.8f, SKETCH_SPEED = 1.6f;

    PaintedProp();
    // The three kinds, ready to add to a scene.
    static std::unique_ptr<PaintedProp> easel(bool full = true);
    static std::unique_ptr<PaintedProp> cape_boots();
    static std::unique_ptr<PaintedProp> sketch();

    // An easel with or without its piece; the sprite follows.
    void set_full(bool full);
    // The key the prop should show now.
    std::string wanted_key() const;

    Kind kind = Kind::EASEL;
    // Only easels read it.
    bool full = true;
    // The child sprite (made when the prop enters the level) and the key it was last made from.
    Sprite2D* sprite() const { return sprite_; }
    const std::string& sprite_key() const { return sprite_key_; }
    // How many times the sprite was made (tests check that nothing is remade needlessly).
    int sprite_makes() const { return makes_; }

    // The level's services (the reduced-motion choice among them); set before entering the tree.
    LevelServicesPtr services = LevelServices::none();
    void ready() override;
    void process(double dt) override;

private:
    void refresh();

    Sprite2D* sprite_ = nullptr;
    std::string sprite_key_;
    int makes_ = 0;
    double age_ = 0.0;
    MotionSetting motion_;
};

}  // namespace kelvo
