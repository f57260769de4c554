#pragma once
// One texture of pictures of still items, packed in shelves. Slots are never given back one by
// one: a full atlas starts over (a new generation), and the pictures it held are painted again as
// their items ask. Private to the renderer.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace kelvo {

struct Renderer::StillAtlas {
    static constexpr int SIDE = 512;

    explicit StillAtlas(float density);
    // A free slot of w x h texels, or false when the atlas has no room left for it.
    bool place(int w, int h, int& x, int& y);
    void start_over();

    float density;  // its texels per logical pixel: those of the passes its pictures go to
    std::shared_ptr<Texture> texture;
    // Unique among every atlas of every renderer: an item's picture is in this atlas only while it
    // holds this atlas's generation (an item may be drawn by another renderer in between).
    uint32_t generation;
    bool fresh = true;     // cleared whole before it is next painted
    uint64_t started = 0;  // the frame it last started over in
    struct Shelf {
        int y, height, used;
    };
    std::vector<Shelf> shelves;
    int bottom = 0;
};

}  // namespace kelvo
