#pragma once
// Garabato: the scribble, a walker in charcoal ink. It patrols its floor and dies in a splash of
// its own colour.

#include "game/enemies/creeper.h"

namespace kelvo {

class Garabato : public Creeper {
public:
    static constexpr const char* CLASS_ID = "game/enemies/garabato";
    static constexpr Color SPLASH = Color::from_rgba8(0x2a, 0x26, 0x22);

    Garabato();

    Color splash_color() const override { return SPLASH; }

protected:
    std::string data_path() const override;
    void setup() override;
};

}  // namespace kelvo
