#pragma once
// RevanchaHub: the hall of portrait doors in the gallery's last room. One door per selectable
// painting, left to right in selector order, and the larger door of Difuso, which opens once every
// rematch is won. Walking up to a door and pressing up or accept asks the level for that fight. It
// reads the saved progress for what is won and saves nothing; it draws its doors itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_services.h"

namespace kelvo {

class CuadroRegistry;
class LevelHero;
class LevelRoom;
class Texture;

class RevanchaHub : public Node2D {
public:
    static constexpr const char* NODE_NAME = "RevanchaHub";
    static constexpr const char* GROUP = "revancha_hub";
    static constexpr const char* BORRON_ID = "borron";
    static constexpr const char* BORRON_NAME = "Difuso";
    static constexpr const char* BORRON_PORTRAIT = "assets/retratos/borron.png";
    static constexpr float DOOR_W = 44.0f;
    static constexpr float DOOR_H = 58.0f;
    static constexpr float BORRON_W = 58.0f;
    static constexpr float BORRON_H = 74.0f;
    // How near the hero's centre must be to a door's foot.
    static constexpr float NEAR_X = 34.0f;
    static constexpr float NEAR_RISE = 24.0f;
    static constexpr float NEAR_Y = 48.0f;
    static constexpr float BORRON_NEAR_X = 42.0f;
    static constexpr float BORRON_NEAR_RISE = 32.0f;
    static constexpr float BORRON_NEAR_Y = 56.0f;
    static constexpr int LAMPS = 8;

    struct Door {
        std::string id;
        std::string boss_name;
        Vec2 pos;  // the foot: bottom centre, room coordinates
        std::shared_ptr<Texture> portrait;
        Rect2 rect;
        bool empty() const { return id.empty(); }
    };

    RevanchaHub();

    LevelRoom* room = nullptr;
    std::vector<Door> rematch_doors;
    Door borron_door;
    bool debug_unlock_borron = false;
    // Index into rematch_doors, or -2 for the final door, -1 for none.
    int nearby = -1;
    // Whether the enter input was held in the previous step.
    bool accept_was_down = false;
    // Replaces the device reading of the enter input (tools and tests).
    std::function<bool()> enter_input;
    // Where the paintings come from; the room's game data when unset.
    const CuadroRegistry* cuadros = nullptr;
    // The saved progress (the rematches won) and the sounds, as the room hands them.
    LevelServicesPtr services = LevelServices::none();

    Signal<std::string> rematch_requested;
    Signal<> borron_requested;

    // Builds the doors; cells are door feet in room coordinates (final cells in reading order).
    void setup(LevelRoom* room, std::vector<Vec2> rematch_cells, const std::vector<Vec2>& final_cells);
    const Door* nearby_door() const;
    int cleared_count() const;
    bool is_door_cleared(const std::string& id) const;
    bool is_borron_unlocked() const;
    bool trigger_rematch(const std::string& id);
    bool trigger_borron();
    // The final door's label as it is drawn now.
    std::string borron_label() const;
    // A rematch door's tag ("%s (Vencido)" / "%s (Revancha)").
    std::string door_tag(const Door& door) const;
    // One fixed step: finds the near door and answers a fresh press.
    void step();

    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    bool enter_held() const;
    void draw_rematch_door(Canvas& canvas, const Door& door, bool focused) const;
    void draw_borron_door(Canvas& canvas, bool focused) const;
};

}  // namespace kelvo
