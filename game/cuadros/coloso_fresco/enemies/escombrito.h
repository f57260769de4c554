#pragma once
// Escombrito: a walking lump of rubble. A full-size lump that dies splits into two small lumps that
// walk off to both sides, faster; a small lump that dies is gone for good.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/enemies/creeper.h"

namespace kelvo {

class Escombrito : public Creeper {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/coloso_fresco/enemies/escombrito";
    static constexpr const char* DATA_PATH = "game/cuadros/coloso_fresco/enemies/escombrito.json";
    static constexpr Color SPLASH = Color::from_rgba8(0xc8, 0x94, 0x64);
    // A small lump, whatever its record says.
    static constexpr float MINI_SCALE = 0.58f;
    static constexpr float MINI_SPEED = 1.45f;
    static constexpr Vec2 MINI_SIZE{12.0f, 16.0f};
    // How far to each side the small lumps start, and how high above the feet their centres are.
    static constexpr float SPLIT_AHEAD = 8.0f;
    static constexpr float SPLIT_RISE = 8.0f;

    Escombrito();

    bool is_mini = false;
    std::vector<WeakRef<Escombrito>> split_children;

    Color splash_color() const override { return SPLASH; }
    void die() override;

protected:
    std::string data_path() const override { return DATA_PATH; }
    void apply_data() override;
    void setup() override;
    bool walk(float dt) override;

private:
    void split();
};

}  // namespace kelvo
