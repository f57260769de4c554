#pragma once
// The built-in GLSL, written once in the subset that GL 3.3 core and GLES 3.0 share; the version
// and precision lines are prepended per context.

#include <string>

namespace kelvo::gl {

// "#version 330 core" or "#version 300 es" plus precision lines.
std::string glsl_header(bool gles, bool fragment);
extern const char* const VERTEX_SHADER;
extern const char* const FRAGMENT_SHADER;
// Cut-down programs for batches that are all textured or all solid: software rasterizers have fast
// paths for exactly these shapes of shader.
extern const char* const FRAGMENT_TEXTURED;
extern const char* const FRAGMENT_SOLID;
extern const char* const FRAGMENT_SDF;
// The scale-up of the logical picture to the window: the area's four corners as a strip, from
// gl_VertexID, with the picture's first row at the top.
extern const char* const VERTEX_SCALE_UP;
extern const char* const FRAGMENT_SCALE_UP;
// Declarations every material fragment shader gets before its own text.
extern const char* const MATERIAL_PRELUDE;

}  // namespace kelvo::gl
