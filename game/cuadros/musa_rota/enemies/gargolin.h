#pragma once
// Gargolin: a small stone gargoyle that paces its ledge from edge to edge behind a shield on its
// facing side. A hit from in front is turned away (a flash and a clink, and the shot counts as not
// landed); from behind or from above it hurts.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Gargolin : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/musa_rota/enemies/gargolin";
    static constexpr const char* DATA_PATH = "game/cuadros/musa_rota/enemies/gargolin.json";
    static constexpr const char* SPRITE = "musa_rota/gargolin";
    static constexpr Color SPLASH = Color::from_rgba8(0x7c, 0x85, 0x96);
    static constexpr float BLOCK_FLASH = 0.3f;
    // A source this far above its centre, as a share of its height, is never blocked.
    static constexpr float ABOVE_SHARE = 0.4f;
    // Within this horizontally of its centre, the hit's own direction decides.
    static constexpr float SIDE_DEADBAND = 2.0f;

    Gargolin();

    // The ledge it paces.
    EnemyReach reach() const override;

    // -1 walking and facing left, 1 right.
    int dir = -1;

    bool is_front_blocked(const HitInfo& hit) const;
    bool take_hit(const HitInfo& hit) override;
    Color splash_color() const override { return SPLASH; }
    float block_flash() const { return block_t_; }

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return DATA_PATH; }
    void setup() override;
    void tick(float dt) override;
    // The foe's picture lifted toward pale glass while it is not flashing.
    void update_visual() override;

private:
    float block_t_ = 0.0f;
    float age_ = 0.0f;
};

}  // namespace kelvo
