/*
 * Builds shaders from packaged files or in-memory text, and holds the named parameter values of a
 * material. The setters share one find-or-add lookup, so setting a name again overwrites its
 * entry. The last two functions attach a material to a canvas item and hand it back.
 */
#include "engine/render/shader.h"

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/texture.h"
#include "engine/scene/canvas_item.h"

namespace kelvo {

std::shared_ptr<Shader> Shader::load(const std::string& packaged_path) {
    auto text = files::read_text(paths::packaged(packaged_path));
    if (!text) {
        log_error("Shader: no se pudo leer «%s»; se dibuja sin efecto.", packaged_path.c_str());
        // A failed read still yields a non-null shader, with empty source and the failed mark, so
        // a null test won't detect it.
        auto s = std::make_shared<Shader>(packaged_path, std::string{});
        s->mark_failed();
        return s;
    }
    return std::make_shared<Shader>(packaged_path, std::move(*text));
}

std::shared_ptr<Shader> Shader::from_source(std::string name, std::string source) {
    return std::make_shared<Shader>(std::move(name), std::move(source));
}

ShaderParam& ShaderMaterial::slot(std::string_view name, ShaderParam::Kind kind) {
    for (auto& p : params_) {
        if (p.name == name) {
            // Reuse changes the kind but leaves other value fields alone: setting "a" to 2.5f,
            // then to 3, gives kind Int, i = 3 and v still {2.5, 0, 0, 0}.
            p.kind = kind;
            return p;
        }
    }
    params_.push_back(ShaderParam{std::string(name), kind, {}, 0, nullptr});
    return params_.back();
}

void ShaderMaterial::set_param(std::string_view name, float v) { slot(name, ShaderParam::Kind::Real).v = {v, 0, 0, 0}; }
void ShaderMaterial::set_param(std::string_view name, int v) { slot(name, ShaderParam::Kind::Int).i = v; }
void ShaderMaterial::set_param(std::string_view name, bool v) { slot(name, ShaderParam::Kind::Bool).i = v ? 1 : 0; }
void ShaderMaterial::set_param(std::string_view name, Vec2 v) { slot(name, ShaderParam::Kind::Vec2).v = {v.x, v.y, 0, 0}; }
void ShaderMaterial::set_param(std::string_view name, float x, float y, float z) {
    slot(name, ShaderParam::Kind::Vec3).v = {x, y, z, 0};
}
void ShaderMaterial::set_param(std::string_view name, float x, float y, float z, float w) {
    slot(name, ShaderParam::Kind::Vec4).v = {x, y, z, w};
}
void ShaderMaterial::set_param(std::string_view name, Color c) { slot(name, ShaderParam::Kind::Vec4).v = {c.r, c.g, c.b, c.a}; }
void ShaderMaterial::set_param(std::string_view name, std::shared_ptr<Texture> texture) {
    slot(name, ShaderParam::Kind::Texture).texture = std::move(texture);
}

// The result points into params_, so adding another name later may invalidate it.
const ShaderParam* ShaderMaterial::param(std::string_view name) const {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void set_item_material(CanvasItem& item, std::shared_ptr<ShaderMaterial> material) { item.material = std::move(material); }

// The cast is unchecked: item.material must be null or hold a ShaderMaterial. The item keeps its
// ownership.
ShaderMaterial* item_material(const CanvasItem& item) { return static_cast<ShaderMaterial*>(item.material.get()); }

}  // namespace kelvo
