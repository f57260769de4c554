#pragma once
// Boceto: a lost sketch waiting in a room. Touching it rescues it and grants its varnish (equipped
// at once when a slot is free); a big blot may reach it first and erase it, and then it is lost
// for the rest of this run of the game.
//
// Painting modules extend it: they set id, barniz_id and barniz_name when constructed and again
// before calling the base's enter_level, then add their own effect to the hero; their rescue calls
// the base's first. So the fields are plain and read at the moment of rescue, and `rescued` is
// emitted only after the varnish was granted and equipped.

#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/node2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/erasable.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class Sprite2D;

class Boceto : public Node2D, public RoomPlaced, public Erasable {
public:
    // The game as this prop reaches it (progress, sound); set when a room places it.
    LevelServicesPtr services = LevelServices::none();
    enum class Mode { IDLE, RESCUING, ERASING };
    static constexpr const char* GROUP = "bocetos";
    static constexpr Vec2 SIZE{26.0f, 36.0f};
    static constexpr const char* BARNIZ = "iman_gotas";
    static constexpr const char* BARNIZ_NAME = "Imán de gotas";
    static constexpr const char* ERASED_TEXT = "El boceto se ha borrado";
    static constexpr const char* SPRITE = "objetos/boceto";
    // The closing animation (rescue or erasure) lasts this long, then the sketch is freed.
    static constexpr float CLOSE_TIME = 0.6f;
    static constexpr double RESCUED_BANNER_TIME = 2.0;
    static constexpr double ERASED_BANNER_TIME = 2.5;

    Boceto();

    // Remembered by the saved progress when lost; the room gives "boceto_<painting>_<room>".
    std::string id = "boceto";
    // The varnish granted, and its name as the banner says it.
    std::string barniz_id = BARNIZ;
    std::string barniz_name = BARNIZ_NAME;
    // The hero that can touch it.
    WeakRef<LevelHero> player;
    // Rescued or erased: nothing more happens to it.
    bool done = false;
    bool was_rescued = false;

    // Idle, or closing after a rescue or an erasure.
    Mode mode() const { return mode_; }
    // Progress of the closing, 0 to 1.
    float fx() const { return fx_; }
    // The sketch's picture (null when the manifest lacks it).
    Sprite2D* sprite() const { return sprite_; }
    // The box in level coordinates.
    Rect2 rect() const;

    // One fixed step: the closing animation, or a rescue on contact with the hero.
    void tick(float dt);
    // Grants the varnish; only once.
    virtual void rescue();
    // Loses the sketch; nothing once rescued or already erased.
    void erase() override;

    // Emitted after the varnish was granted and equipped, and after a loss.
    Signal<> rescued;
    Signal<> erased;

    void placed(LevelRoom& room, const Placement& placement) override;
    void ready() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

protected:
    // Entering the level: draw order, group and sprite. Subclasses call it from their own.
    virtual void enter_level();

private:
    Mode mode_ = Mode::IDLE;
    float fx_ = 0.0f;
    float age_ = 0.0f;
    Sprite2D* sprite_ = nullptr;
    MotionSetting motion_;
};

}  // namespace kelvo
