#pragma once
// CuadroScene: what the stage select needs of a painting's level scene. The scene is made through
// the class registry under CLASS_ID and told which painting it plays before it enters the tree; the
// painting level scene implements it, and so does whatever stands in for that scene meanwhile.

#include <string>

namespace kelvo {

class CuadroScene {
public:
    static constexpr const char* CLASS_ID = "game/screens/cuadro_level";

    virtual ~CuadroScene() = default;
    // The painting to play (its registry id); called once, before the scene enters the tree.
    virtual void set_cuadro_id(const std::string& id) = 0;
};

}  // namespace kelvo
