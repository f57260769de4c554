#pragma once
// What a canvas item records: vertices in the item's own space, indexed triangles, and commands
// that switch texture, shader, blend mode or clip. The renderer keeps one per item until the item
// asks for a redraw, then places it each frame with the item's transform and modulate.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace kelvo {

class Texture;
class ShaderMaterial;

enum class BlendMode : uint8_t {
    Mix,            // ordinary alpha blending
    Add,            // light: adds colour times alpha
    Multiply,       // darkens by the colour, weighted by alpha
    Premultiplied,  // the texture's pixels are premultiplied (better: Texture::set_premultiplied)
    Opaque,         // replaces what is there (copies, full-screen passes)
    Sum,            // adds premultiplied colour and coverage both: parts summed into a picture
};

// How the built-in shader treats a vertex. Silhouette keeps only the texture's coverage, in the
// vertex colour (an item's outline is stamped with it).
enum class VertexMode : uint8_t { Textured = 0, Sdf = 1, Solid = 2, Silhouette = 3 };
// Which vertex modes a command or batch holds, as bits (1 << mode); plain batches draw faster.
constexpr uint8_t mode_bit(VertexMode m) { return static_cast<uint8_t>(1u << static_cast<unsigned>(m)); }

// The one vertex format of the batcher. Made without values it holds none: the frame's stream
// grows by the vertices it is about to write, without filling them first.
struct Vertex {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
    Vertex() {}
    Vertex(float x_, float y_, float u_, float v_, uint32_t color_, uint32_t params_)
        : x(x_), y(y_), u(u_), v(v_), color(color_), params(params_) {}
    float x, y;
    float u, v;
    uint32_t color;   // RGBA8 straight alpha, R in the lowest byte
    uint32_t params;  // byte 0: VertexMode; byte 1: distance-field threshold (text)
};
static_assert(sizeof(Vertex) == 24);

// Colours and vertex parameters as the vertex stream stores them.
// The nearest byte, halves rounding up (as std::lround does, for less than its call costs: a
// frame packs a colour for every vertex of every outline's stamps); not a number gives 0.
inline uint32_t to_byte(float v) {
    const float s = clampf(v, 0.0f, 1.0f) * 255.0f;
    if (!(s > 0.0f)) return 0;
    const auto whole = static_cast<uint32_t>(s);
    return whole + (s - static_cast<float>(whole) >= 0.5f ? 1u : 0u);
}
inline uint32_t pack_color(Color c) {
    auto b = [](float v) { return to_byte(v); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}
inline Color unpack_color(uint32_t c) { return Color::from_rgba8(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff, c >> 24); }
inline uint32_t pack_params(VertexMode mode, float threshold = 0.0f) {
    return static_cast<uint32_t>(mode) | (to_byte(threshold) << 8);
}

// A run of indices recorded under one texture, material, blend mode and clip.
struct DrawCommand {
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    Texture* texture = nullptr;          // null: untextured, merges with any texture
    ShaderMaterial* material = nullptr;  // null: the item's material, else the plain look
    BlendMode blend = BlendMode::Mix;
    int clip = -1;            // index into DrawList::clips
    uint8_t modes = 0;        // mode_bit() of every vertex in the command
    bool uv_outside = false;  // some texture coordinate lies past the texture's edge
};

// What each drawing call was, for tests that assert on drawing without pixels.
enum class DrawOpKind : uint8_t { Line, Polyline, Arc, Circle, Ellipse, Polygon, Rect, Texture, Text };

// One recorded drawing call.
struct DrawOp {
    DrawOpKind kind;
    uint32_t first_vertex;
    uint32_t vertex_count;
    Color color;
    const Texture* texture = nullptr;
    int text = -1;  // index into DrawList::texts
};

// An item's recording, replayed every frame until the item asks for a redraw.
struct DrawList {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<Rect2> clips;  // in item space
    std::vector<DrawOp> ops;
    std::vector<std::string> texts;
    std::vector<std::shared_ptr<void>> keep_alive;  // textures and materials the commands point at

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        clips.clear();
        ops.clear();
        texts.clear();
        keep_alive.clear();
    }
};

}  // namespace kelvo
