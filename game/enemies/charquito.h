#pragma once
// Charquito: the puddle, a small walker in watercolour blue. It patrols its floor and dies in a
// splash of its own colour.

#include "game/enemies/creeper.h"

namespace kelvo {

class Charquito : public Creeper {
public:
    static constexpr const char* CLASS_ID = "game/enemies/charquito";
    static constexpr Color SPLASH = Color::from_rgba8(0x4a, 0xa8, 0xc8);

    Charquito();

    Color splash_color() const override { return SPLASH; }

protected:
    std::string data_path() const override;
    void setup() override;
};

}  // namespace kelvo
