#pragma once
// FauvoBoss, "El Fauvo": the jungle's beast of impossible colours. It charges across its arena
// leaving fire behind, pounces onto the hero with a wide landing, chains both at rage speed and roars
// out rolling rings of colour; from its second phase on every pattern runs faster. Its body hurts
// only through a band over its lower part, which the pounce's landing widens; shots and swings still
// strike its whole box.

#include <memory>
#include <string>
#include <vector>

#include "game/bosses/arena_boss.h"
#include "game/cuadros/fauvo/boss/fauvo_data.h"

namespace kelvo {

class FauvoBoss : public ArenaBoss {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/fauvo/boss/fauvo_boss";
    static constexpr const char* FIRE_GROUP = "fauvo_fire";
    static constexpr const char* RINGS_GROUP = "fauvo_rings";
    // The contact band reaches this far up from the feet.
    static constexpr float CONTACT_HEIGHT = 44.0f;
    static constexpr const char* POSE_IDLE = "fauvo/idle";
    static constexpr const char* POSE_DASH = "fauvo/dash";
    static constexpr const char* POSE_POUNCE = "fauvo/pounce";
    static constexpr const char* POSE_ROAR = "fauvo/roar";
    static constexpr const char* POSE_HURT = "fauvo/hurt";

    FauvoBoss();

    // The record seen with its own fields; set on entering the tree.
    std::shared_ptr<const FauvoData> fd;
    // A record file read instead of the packaged one when set (a level's own tuning, or a test's).
    std::string record_file;
    // Extra half-width of the contact band while the pounce lands.
    float impact_half = 0.0f;
    // How hard the sprite trembles while a pattern winds up, 0 to 1.
    float shake_amount = 0.0f;

    // The patterns' speed-up: the record's rage_speed from phase index 1 on, else 1.0.
    float rage() const;
    // The contact band: the lowest CONTACT_HEIGHT px of the box, impact_half wider on each side.
    Rect2 rect() const override;
    void die() override;

protected:
    std::shared_ptr<const BossData> default_data() const override;
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override;
    std::vector<std::string> pattern_ids() const override;
    std::string idle_pose() const override { return POSE_IDLE; }
    std::vector<std::string> pose_keys() const override;
    std::vector<std::string> cleanup_groups() const override;
    void on_stunned() override;
    void after_reset() override;
    void setup() override;
    void tick(float dt) override;

private:
    void free_spawned();
};

}  // namespace kelvo
