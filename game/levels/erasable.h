#pragma once
// Erasable: something in a room that an enemy can erase by reaching it (a big blot reaching a
// sketch before the hero rescues it). The enemy holds the placement's target and calls erase().

namespace kelvo {

class Erasable {
public:
    virtual ~Erasable() = default;
    // Loses the thing; nothing once it is out of reach (rescued or already erased).
    virtual void erase() = 0;
};

}  // namespace kelvo
