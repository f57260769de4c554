/*
 * Supplies the GLSL text for the batcher, the scale-up and materials. Each body lacks a version
 * line, so glsl_header() has to come first in the source, ahead of everything but comments and
 * blank space. VERTEX_SHADER multiplies colour by alpha once, and the batch fragment shaders rely
 * on that when they scale the whole vec4 by texture or coverage.
 */
#include "gl/gl_shaders.h"

namespace kelvo::gl {

std::string glsl_header(bool gles, bool fragment) {
    if (!gles) return "#version 330 core\n";
    // GLES 3.0 guarantees highp in fragment shaders; texture coordinates of big atlases need it.
    return fragment ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n"
                    : "#version 300 es\nprecision highp float;\n";
}

// Colours leave the vertex stage premultiplied; textures are uploaded premultiplied too.
const char* const VERTEX_SHADER = R"(
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
in vec4 a_params;
uniform vec4 u_proj;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_params;
void main() {
    v_uv = a_uv;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_params = a_params;
    gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
}
)";

// Modes: 0 textured, 1 distance-field text, 2 solid colour, 3 the texture's coverage in the vertex
// colour (outlines). Output is premultiplied.
const char* const FRAGMENT_SHADER = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_params;
uniform sampler2D u_texture;
uniform int u_clip_uv;
uniform int u_unpremultiply;
out vec4 frag_color;
void main() {
    int mode = int(v_params.x * 255.0 + 0.5);
    vec4 t = texture(u_texture, v_uv);
    // Derivatives only in uniform control flow, so before the branches.
    float w = max(fwidth(t.a) * 0.7, 1.0 / 255.0);
    if (mode == 2) {
        frag_color = v_color;
    } else if (mode == 1) {
        frag_color = v_color * smoothstep(v_params.y - w, v_params.y + w, t.a);
    } else if (mode == 3) {
        bool outside = v_uv.x < 0.0 || v_uv.y < 0.0 || v_uv.x > 1.0 || v_uv.y > 1.0;
        frag_color = u_clip_uv == 1 && outside ? vec4(0.0) : v_color * t.a;
    } else {
        if (u_clip_uv == 1 && (v_uv.x < 0.0 || v_uv.y < 0.0 || v_uv.x > 1.0 || v_uv.y > 1.0)) t = vec4(0.0);
        // Pixels that were premultiplied already got multiplied again on upload.
        if (u_unpremultiply == 1 && t.a > 0.0) t.rgb /= t.a;
        frag_color = t * v_color;
    }
}
)";

// Matches mode 0 of FRAGMENT_SHADER only while u_clip_uv and u_unpremultiply are both off, since
// it does neither step.
const char* const FRAGMENT_TEXTURED = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    frag_color = texture(u_texture, v_uv) * v_color;
}
)";

// Mode 1 alone. The floor of 1/255 on w keeps the smoothstep edges apart where d is flat; equal
// edges give an undefined result.
const char* const FRAGMENT_SDF = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_params;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    float d = texture(u_texture, v_uv).a;
    float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
    frag_color = v_color * smoothstep(v_params.y - w, v_params.y + w, d);
}
)";

const char* const FRAGMENT_SOLID = R"(
in vec4 v_color;
out vec4 frag_color;
void main() {
    frag_color = v_color;
}
)";

// Needs no vertex attributes. Vertex 2, for example, gives corner (0, 1), so position (-1, 1), the
// top left, with v_uv (0, 0), the picture's first row.
const char* const VERTEX_SCALE_UP = R"(
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    v_uv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const FRAGMENT_SCALE_UP = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    frag_color = texture(u_texture, v_uv);
}
)";

// The closing #line restarts numbering, so compile errors count from the material's own text. That
// text must not declare these names again.
const char* const MATERIAL_PRELUDE = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_params;
uniform sampler2D u_texture;
uniform vec2 u_texture_size;
uniform float u_time;
out vec4 frag_color;
#line 1
)";

}  // namespace kelvo::gl
