#pragma once
// Shader materials. A Shader is one fragment program in the engine's GLSL subset; the engine adds
// the version and precision lines for the context (GL 3.3 core or GLES 3.0) and these declarations:
//   in vec2 v_uv; in vec4 v_color; uniform sampler2D u_texture; uniform vec2 u_texture_size;
//   uniform float u_time; out vec4 frag_color;
// The file writes `void main()`. Colours are premultiplied by alpha throughout: u_texture's texels,
// v_color, and what frag_color must hold. A shader that fails to compile logs one Spanish line with
// its file name and its items draw with the plain look.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace kelvo {

class CanvasItem;
class Texture;

// One fragment program, compiled by the backend on first use.
class Shader {
public:
    Shader(std::string name, std::string source) : name_(std::move(name)), source_(std::move(source)) {}
    // Loads a fragment shader by packaged path ("game/fx/shaders/oil.frag"). A missing file logs and
    // gives a shader that always takes the fallback look.
    static std::shared_ptr<Shader> load(const std::string& packaged_path);
    static std::shared_ptr<Shader> from_source(std::string name, std::string source);

    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }
    // Set by the backend once it tried to compile; a failed shader draws with the plain look.
    bool failed() const { return failed_; }
    void mark_failed() { failed_ = true; }
    // Sprites of every kind of texture go through this program (an outline, say): the backend
    // builds it for all of them the first time it draws one, not each the first time it shows.
    bool draws_sprites() const { return draws_sprites_; }
    void set_draws_sprites(bool d) { draws_sprites_ = d; }

    // The backend's program.
    std::shared_ptr<void> gpu;

private:
    std::string name_;
    std::string source_;
    bool failed_ = false;
    bool draws_sprites_ = false;
};

// One named uniform value of a material.
struct ShaderParam {
    enum class Kind { Real, Int, Bool, Vec2, Vec3, Vec4, Texture };
    std::string name;
    Kind kind = Kind::Real;
    std::array<float, 4> v{};
    int i = 0;
    std::shared_ptr<Texture> texture;
};

// A shader plus its parameter values, shared by every item that uses it.
class ShaderMaterial {
public:
    explicit ShaderMaterial(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void set_shader(std::shared_ptr<Shader> s) { shader_ = std::move(s); }

    // Uniforms by name; a name the shader lacks is ignored by the backend.
    void set_param(std::string_view name, float v);
    void set_param(std::string_view name, int v);
    void set_param(std::string_view name, bool v);
    void set_param(std::string_view name, Vec2 v);
    void set_param(std::string_view name, float x, float y, float z);
    void set_param(std::string_view name, float x, float y, float z, float w);
    void set_param(std::string_view name, Color c);  // a vec4
    void set_param(std::string_view name, std::shared_ptr<Texture> texture);
    const ShaderParam* param(std::string_view name) const;
    const std::vector<ShaderParam>& params() const { return params_; }

private:
    ShaderParam& slot(std::string_view name, ShaderParam::Kind kind);
    std::shared_ptr<Shader> shader_;
    std::vector<ShaderParam> params_;
};

// The material an item draws with (kept in CanvasItem::material); null for the plain look.
void set_item_material(CanvasItem& item, std::shared_ptr<ShaderMaterial> material);
ShaderMaterial* item_material(const CanvasItem& item);

}  // namespace kelvo
