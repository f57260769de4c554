#pragma once
// What the renderer keeps for an item between frames. Private to the renderer.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "outline_hulls.h"

namespace kelvo {

// An item's recorded list and, for an item drawn from a picture of its own, the picture's pieces.
struct Renderer::ItemCache {
    struct Piece {
        int col = 0, row = 0;
        uint64_t hash = 0;  // of the drawing that falls on the piece, to paint again only what changed
        std::shared_ptr<Texture> texture;
    };
    DrawList list;
    // Counts the times the list was recorded: a still picture is of one recording.
    uint32_t version = 0;
    // The commands' spans, for the recording `spans_version` (long lists only).
    std::vector<CommandSpan> spans;
    uint32_t spans_version = UINT32_MAX;
    std::vector<Piece> pieces;
    bool pieces_stale = true;
    bool too_big = false;
    // Its outline's ink, worked out in its own space, kept while the list, the ink, the width and
    // what is inked in one pass stay; only for an item placed without turning or scaling.
    std::unique_ptr<OutlineSplit> outline;
    uint32_t outline_ink = 0;
    float outline_width = 0.0f;
    size_t outline_skipped = 0;

    // An outlined item that holds still is drawn from a picture of itself with its ink, in a slot
    // of a still atlas (still_pictures.cpp). How it was drawn last: the same for long enough, and
    // it is pictured.
    struct Still {
        uint32_t version = 0;
        // Where it falls within a pass pixel: a picture holds only the one placing it was painted at.
        float phase_x = -1.0f, phase_y = -1.0f;
        uint32_t tint = 0, ink = 0;
        float width = 0.0f, density = 0.0f;
        bool operator==(const Still&) const = default;
    };
    Still still;
    Color still_color;  // the tint as it came, for the ink's alpha
    int still_frames = 0;
    uint64_t still_seen = 0;  // the frame it was last drawn in
    bool still_wanted = false;
    // Whether the list can be pictured (only plain blending, no shader, no live picture), for the
    // recording `fit_version`.
    uint32_t fit_version = UINT32_MAX;
    bool fits = false;
    // The picture: its atlas and the atlas's generation it was painted in, its slot (atlas
    // pixels), and where its box starts from the item's origin (pass pixels).
    int atlas = -1;
    uint32_t generation = 0;
    int slot_x = 0, slot_y = 0, width_px = 0, height_px = 0, box_x = 0, box_y = 0;
    Still painted;
};

}  // namespace kelvo
