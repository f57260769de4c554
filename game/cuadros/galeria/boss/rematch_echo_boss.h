#pragma once
// RematchEchoBoss: the stand-in opponent of a rematch with a painting that has no boss of its own.
// Its whole tuning comes from the painting's definition: its boss name, its weak pigment at three
// times the damage and the colour of its reward pigment. It has no sprites: a coloured block with an
// eye. It dashes along the floor after a warning, and rains three drops from the ceiling.

#include <memory>
#include <string>
#include <vector>

#include "game/bosses/arena_boss.h"
#include "game/bosses/staged_pattern.h"

namespace kelvo {

struct CuadroDef;
class Pigments;

enum class EchoDashStage { WARN, DASH, DONE };
enum class EchoBarrageStage { WARN, FIRE, DONE };

class RematchEchoBoss : public ArenaBoss {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/galeria/boss/rematch_echo";
    static constexpr Color DEFAULT_ACCENT = Color::from_rgba8(0xd8, 0xb2, 0xff);
    static constexpr Vec2 BODY{44.0f, 68.0f};

    // "eco_embestida": warns with an arrow, then dashes toward the hero's side, hurting by contact.
    class EchoDashPattern : public StagedPattern<RematchEchoBoss, EchoDashStage> {
    public:
        static constexpr const char* ID = "eco_embestida";
        static constexpr float WARN_TIME = 0.55f;
        static constexpr float DASH_SPEED = 320.0f;
        static constexpr float DASH_TIME = 0.65f;
        using Stage = EchoDashStage;

        EchoDashPattern() : StagedPattern(ID, WARN_TIME) {}

        int dir = 1;

    protected:
        void start(RematchEchoBoss& b) override;
        void step(RematchEchoBoss& b, float dt) override;
        Stage finished(RematchEchoBoss& b, Stage stage) override;
        void draw(RematchEchoBoss& b, Canvas& canvas) override;
    };

    // "eco_lluvia": marks where the hero stands, then drops fall from the ceiling there and 48 px
    // to each side, each kept 16 px inside the walls.
    class EchoBarragePattern : public StagedPattern<RematchEchoBoss, EchoBarrageStage> {
    public:
        static constexpr const char* ID = "eco_lluvia";
        static constexpr float WARN_TIME = 0.55f;
        static constexpr float FIRE_TIME = 0.45f;
        static constexpr float FALL_SPEED = 210.0f;
        static constexpr float SPREAD = 48.0f;
        using Stage = EchoBarrageStage;

        EchoBarragePattern() : StagedPattern(ID, WARN_TIME) {}

        float target = 0.0f;

        // The drops' xs around `target` in an arena from `left` to `right`.
        static std::vector<float> drop_xs(float target, float left, float right);

    protected:
        void start(RematchEchoBoss& b) override;
        Stage finished(RematchEchoBoss& b, Stage stage) override;
        void draw(RematchEchoBoss& b, Canvas& canvas) override;
    };

    RematchEchoBoss();

    Color accent_color = DEFAULT_ACCENT;

    // The echo's record for a painting: its name, its boss id, its weak pigment at 3.0.
    static std::shared_ptr<const BossData> record_for(const CuadroDef& def);
    // Before entering the tree: takes the record for `def`, the echo's body, and the tint of the
    // painting's reward pigment when `pigments` knows it.
    void configure_from_def(const CuadroDef& def, const Pigments* pigments);

    void draw(Canvas& canvas) override;

protected:
    std::shared_ptr<const BossData> default_data() const override;
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override;
    std::vector<std::string> pattern_ids() const override { return {EchoDashPattern::ID, EchoBarragePattern::ID}; }
    std::vector<std::string> cleanup_groups() const override;
};

}  // namespace kelvo
