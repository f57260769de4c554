#pragma once
// The garden's two shooting enemies. FlorDisparadora, the shooting flower, stands still facing the
// hero and, with the hero in range, swells and lobs three dots upward in falling arcs.
// Luciernaga, the firefly, hovers in a figure of eight and, with the hero in range, stops, glows
// and fires a fan of straight dots at where the hero was. Both warn before they shoot.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class FlorDisparadora : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/puntillista/enemies/flor_disparadora";
    static constexpr const char* RECORD = "game/cuadros/puntillista/enemies/flor_disparadora.json";
    static constexpr const char* POSE = "puntillista/flor";
    static constexpr Color SPLASH = Color::from_rgba8(0x2c, 0xa0, 0xa0);
    static constexpr float FIRST_SHOT = 0.45f;
    static constexpr float LOB_GRAVITY = 190.0f;
    static constexpr Vec2 MUZZLE{8.0f, -10.0f};
    enum class State { IDLE, WARN };

    FlorDisparadora();

    // Every place within its range it can see: it lobs at the hero.
    EnemyReach reach() const override;

    State state = State::IDLE;
    // -1 left, 1 right.
    int side = -1;

    float cooldown_left() const { return cooldown_; }
    // The three lob directions toward `side` (y down).
    static std::array<Vec2, 3> lob_directions(int side);
    Color splash_color() const override { return SPLASH; }
    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return RECORD; }
    void setup() override;
    void tick(float dt) override;

private:
    void volley();
    float cooldown_ = 0.0f;
};

class Luciernaga : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/puntillista/enemies/luciernaga";
    static constexpr const char* RECORD = "game/cuadros/puntillista/enemies/luciernaga.json";
    static constexpr const char* POSE_HOVER = "puntillista/luciernaga1";
    static constexpr const char* POSE_WARN = "puntillista/luciernaga2";
    static constexpr Color SPLASH = Color::from_rgba8(0xf6, 0xe8, 0x4c);
    static constexpr float FIRST_SHOT = 0.4f;
    static constexpr float MUZZLE = 8.0f;
    enum class State { HOVER, WARN };

    Luciernaga();

    // Its figure of eight, and every place within its range it can see: it fires at the hero.
    EnemyReach reach() const override;

    State state = State::HOVER;
    int side = -1;
    Vec2 anchor;
    Vec2 aim{-1.0f, 0.0f};

    float age() const { return age_; }
    float cooldown_left() const { return cooldown_; }
    // The fan's directions about `aim`: max(1, count) of them, `degrees` apart.
    static std::vector<Vec2> fan_directions(Vec2 aim, int count, float degrees);
    Color splash_color() const override { return SPLASH; }
    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return RECORD; }
    void setup() override;
    void tick(float dt) override;

private:
    void fan();
    float age_ = 0.0f;
    float cooldown_ = 0.0f;
};

}  // namespace kelvo
