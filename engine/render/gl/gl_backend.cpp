// The OpenGL backend: one streamed vertex and index buffer per frame, one program for everything
// built in, a program per shader material, an FBO per render target.

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "backend.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "gl/gl_shaders.h"

namespace kelvo {

namespace {

constexpr GLuint ATTR_POS = 0, ATTR_UV = 1, ATTR_COLOR = 2, ATTR_PARAMS = 3;
// Texture units 1.. are for a material's texture parameters; unit 0 is the batch's texture.
constexpr int MAX_MATERIAL_TEXTURES = 7;

// Texture and program objects outlive neither the context nor the backend: once the backend is
// gone (its context with it) they are forgotten instead of deleted.
using Alive = std::shared_ptr<bool>;

struct GlTexture {
    std::weak_ptr<bool> alive;
    GLuint id = 0;
    GLuint fbo = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
    // Stored in the window's byte order (B, G, R, A), and whether it is meant to be (see
    // GlBackend::choose_byte_orders).
    bool window_order = false, wants_window_order = false;
    bool usual_order_only = false;  // read, or drawn into by more than a filter: never in the window's order
    ~GlTexture() {
        if (alive.expired()) return;
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (id) glDeleteTextures(1, &id);
    }
};

struct GlProgram {
    std::weak_ptr<bool> alive;
    GLuint id = 0;
    GLint u_proj = -1, u_texture = -1, u_unpremultiply = -1, u_clip_uv = -1, u_texture_size = -1, u_time = -1;
    std::unordered_map<std::string, GLint> locations;
    // What the rasterizer was made to build this program for (see GlBackend::build_ahead).
    std::unordered_set<uint32_t> built_kinds;
    bool built_every_kind = false;
    ~GlProgram() {
        if (!alive.expired() && id) glDeleteProgram(id);
    }
    GLint location(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint loc = glGetUniformLocation(id, name.c_str());
        locations.emplace(name, loc);
        return loc;
    }
};

// The next mip level of `w` x `h` texels of `channels` bytes each: every texel the mean of the
// (up to) four it covers, an odd last row or column folding into its neighbour. Made here rather
// than by the driver: a software rasterizer compiles a drawing program of its own for that, in
// the middle of play, the first time a texture of a new kind asks for it.
void half_size(const std::vector<uint8_t>& src, int w, int h, int channels, std::vector<uint8_t>& out, int& ow, int& oh) {
    ow = std::max(1, w / 2);
    oh = std::max(1, h / 2);
    out.resize(static_cast<size_t>(ow) * static_cast<size_t>(oh) * static_cast<size_t>(channels));
    auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(
            src[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * channels + c]);
    };
    for (int y = 0; y < oh; ++y) {
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < ow; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            for (int c = 0; c < channels; ++c) {
                const unsigned sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                out[(static_cast<size_t>(y) * static_cast<size_t>(ow) + static_cast<size_t>(x)) * channels + c] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
}

// A texture drawn into has one level: it is drawn again every frame, its levels never made.
bool has_mip_levels(const Texture& t) { return t.options().mipmaps && !t.is_render_target(); }

std::string first_line(const std::string& log) {
    std::string s = log.substr(0, log.find('\n'));
    return s.empty() ? std::string("sin detalle") : s;
}

GLuint compile(GLenum type, const std::string& src, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        error = first_line(buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

class GlBackend : public RenderBackend {
public:
    GlBackend();
    ~GlBackend() override;
    bool is_gl() const override { return true; }
    void execute(const FrameData& frame, FrameTiming* timing, const std::function<void()>* before_window) override;
    bool read_texture(Texture& texture, Image& out) override;
    bool read_window(Image& out) override;

private:
    std::shared_ptr<GlProgram> link(const std::string& fragment, const std::string& name, std::string& error);
    void set_up_scale_up();
    GlTexture* ensure(Texture& t);
    // The texture's GL side, made if it has none yet.
    std::shared_ptr<GlTexture> gl_side(Texture& t);
    // Which targets are kept in the window's byte order, before anything this frame draws.
    void choose_byte_orders(const FrameData& frame);
    void keep_in_window_order(Texture& t, bool cleared_this_frame);
    void leave_window_order(Texture& t);
    GlProgram* program_for(ShaderMaterial* m);
    void set_blend(BlendMode b);
    void bind_material(GlProgram& prog, ShaderMaterial& m);
    // Draws a render target's picture over the window's area, scaled.
    void scale_up(Texture& source, TextureFilter filter, int x, int bottom, int width, int height);
    // A target stored in the window's byte order (see choose_byte_orders) is a kind of its own.
    static constexpr int WINDOW_ORDER_TARGET = 3;
    // Build ahead of need what a software rasterizer compiles for a texture's other shapes and, for
    // a program of sprites, its other kinds (see the definition); build_shapes is true when it drew
    // anything (unit 0 then holds a stand-in).
    struct Drawing {
        int target;  // 0 for the window, else 1 + the target's format, or WINDOW_ORDER_TARGET
        GLuint fbo;  // the pass's framebuffer
    };
    void build_ahead(GlProgram& prog, bool sprites, BlendMode blend, const Drawing& into, const Texture& tex, const GlTexture& g);
    bool build_shapes(GlProgram& prog, BlendMode blend, int target, TextureFormat format, const TextureOptions& options,
                      int skip_shape);

    Alive alive_ = std::make_shared<bool>(true);
    bool gles_ = false;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vbo_size_ = 0, ibo_size_ = 0;
    std::shared_ptr<GlProgram> builtin_, textured_, solid_, sdf_;
    // The scale-up: a program of its own that places its four corners itself (no vertex stream,
    // hence the empty vertex array), and the two samplers it reads the picture with.
    GLuint scale_program_ = 0, scale_vao_ = 0;
    GLint scale_texture_ = -1;
    GLuint nearest_sampler_ = 0, linear_sampler_ = 0;
    std::vector<uint8_t> upload_;  // premultiplied copy of the pixels being uploaded
    std::shared_ptr<Texture> white_;
    int window_w_ = 0, window_h_ = 0;
    // The stand-in textures of each kind and shape, and where the frame's triangle of no size lies
    // in the index buffer.
    std::unordered_map<uint32_t, std::shared_ptr<Texture>> stand_ins_;
    std::shared_ptr<Texture> stand_in_target_;  // a small target of the usual format, drawn nothing into
    size_t empty_triangle_ = 0;
};

GlBackend::GlBackend() {
    gles_ = !epoxy_is_desktop_gl();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(ATTR_POS);
    glEnableVertexAttribArray(ATTR_UV);
    glEnableVertexAttribArray(ATTR_COLOR);
    glEnableVertexAttribArray(ATTR_PARAMS);
    // GL takes buffer offsets as pointers.  NOLINTBEGIN(performance-no-int-to-ptr)
    glVertexAttribPointer(ATTR_POS, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(ATTR_UV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(ATTR_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(ATTR_PARAMS, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, params)));
    // NOLINTEND(performance-no-int-to-ptr)
    glBindVertexArray(0);
    std::string error;
    builtin_ = link(gl::glsl_header(gles_, true) + gl::FRAGMENT_SHADER, "built-in", error);
    if (!builtin_) log_error("Render: el shader interno no compila: %s", error.c_str());
    textured_ = link(gl::glsl_header(gles_, true) + gl::FRAGMENT_TEXTURED, "textured", error);
    solid_ = link(gl::glsl_header(gles_, true) + gl::FRAGMENT_SOLID, "solid", error);
    sdf_ = link(gl::glsl_header(gles_, true) + gl::FRAGMENT_SDF, "sdf", error);
    white_ = Texture::filled(1, 1, Color::white(), "white");
    set_up_scale_up();
}

void GlBackend::set_up_scale_up() {
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, gl::glsl_header(gles_, false) + gl::VERTEX_SCALE_UP, error);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, gl::glsl_header(gles_, true) + gl::FRAGMENT_SCALE_UP, error) : 0;
    if (vs && fs) {
        scale_program_ = glCreateProgram();
        glAttachShader(scale_program_, vs);
        glAttachShader(scale_program_, fs);
        glLinkProgram(scale_program_);
        GLint ok = 0;
        glGetProgramiv(scale_program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(scale_program_);
            scale_program_ = 0;
            error = "no enlaza";
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    // Without it the picture is copied with a framebuffer blit, as before.
    if (!scale_program_) {
        log_error("Render: el programa de escalado no compila (%s); se copia con un blit.", error.c_str());
        return;
    }
    scale_texture_ = glGetUniformLocation(scale_program_, "u_texture");
    glGenVertexArrays(1, &scale_vao_);
    for (auto [sampler, filter] : {std::pair{&nearest_sampler_, GL_NEAREST}, std::pair{&linear_sampler_, GL_LINEAR}}) {
        glGenSamplers(1, sampler);
        glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

GlBackend::~GlBackend() {
    *alive_ = false;
    builtin_.reset();
    textured_.reset();
    solid_.reset();
    sdf_.reset();
    white_.reset();
    if (scale_program_) {
        glDeleteProgram(scale_program_);
        glDeleteVertexArrays(1, &scale_vao_);
        glDeleteSamplers(1, &nearest_sampler_);
        glDeleteSamplers(1, &linear_sampler_);
    }
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    alive_.reset();
}

std::shared_ptr<GlProgram> GlBackend::link(const std::string& fragment, const std::string& name, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, gl::glsl_header(gles_, false) + gl::VERTEX_SHADER, error);
    if (!vs) return nullptr;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glBindAttribLocation(p, ATTR_POS, "a_pos");
    glBindAttribLocation(p, ATTR_UV, "a_uv");
    glBindAttribLocation(p, ATTR_COLOR, "a_color");
    glBindAttribLocation(p, ATTR_PARAMS, "a_params");
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        error = first_line(buf);
        glDeleteProgram(p);
        return nullptr;
    }
    auto prog = std::make_shared<GlProgram>();
    prog->alive = alive_;
    prog->id = p;
    prog->u_proj = glGetUniformLocation(p, "u_proj");
    prog->u_texture = glGetUniformLocation(p, "u_texture");
    prog->u_unpremultiply = glGetUniformLocation(p, "u_unpremultiply");
    prog->u_clip_uv = glGetUniformLocation(p, "u_clip_uv");
    prog->u_texture_size = glGetUniformLocation(p, "u_texture_size");
    prog->u_time = glGetUniformLocation(p, "u_time");
    (void)name;
    return prog;
}

GlProgram* GlBackend::program_for(ShaderMaterial* m) {
    if (!m || !m->shader() || m->shader()->failed()) return nullptr;
    Shader& s = *m->shader();
    auto prog = std::static_pointer_cast<GlProgram>(s.gpu);
    if (prog && !prog->alive.expired()) return prog.get();
    std::string error;
    prog = link(gl::glsl_header(gles_, true) + gl::MATERIAL_PRELUDE + s.source(), s.name(), error);
    if (!prog) {
        log_error("Shader: «%s» no compila (%s); se dibuja sin efecto.", s.name().c_str(), error.c_str());
        s.mark_failed();
        return nullptr;
    }
    s.gpu = prog;
    return prog.get();
}

std::shared_ptr<GlTexture> GlBackend::gl_side(Texture& t) {
    auto g = std::static_pointer_cast<GlTexture>(t.gpu);
    if (g && !g->alive.expired()) return g;
    g = std::make_shared<GlTexture>();
    g->alive = alive_;
    glGenTextures(1, &g->id);
    t.gpu = g;
    return g;
}

GlTexture* GlBackend::ensure(Texture& t) {
    const auto g = gl_side(t);
    if (g->version == t.version() && g->width > 0 && g->window_order == g->wants_window_order) return g.get();
    const bool fresh = g->width != t.width() || g->height != t.height() || g->window_order != g->wants_window_order;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g->id);
    const bool r8 = t.format() == TextureFormat::R8;
    const void* data = t.is_render_target() || t.pixels().empty() ? nullptr : t.pixels().data();
    // An unsized format with the data's order named lets the driver store B, G, R, A.
    g->window_order = g->wants_window_order;
    const GLint internal = r8 ? GL_R8 : g->window_order ? GL_RGBA : GL_RGBA8;
    const GLenum order = r8 ? GL_RED : g->window_order ? GL_BGRA : GL_RGBA;
    if (data && !r8 && !t.premultiplied()) {
        // Everything is blended premultiplied: no dark fringes where filtering meets transparency.
        const auto& px = t.pixels();
        upload_.resize(px.size());
        for (size_t i = 0; i < px.size(); i += 4) {
            unsigned a = px[i + 3];
            for (int c = 0; c < 3; ++c) upload_[i + c] = static_cast<uint8_t>((px[i + c] * a + 127) / 255);
            upload_[i + 3] = static_cast<uint8_t>(a);
        }
        data = upload_.data();
    }
    // The sampling first: the driver sizes a texture's storage by the filter it has when its
    // pixels arrive (with GL's default, a mipmapped one, a whole chain of levels it never uses).
    const auto& o = t.options();
    const bool mips = has_mip_levels(t);
    GLint mag = o.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    GLint min = mips ? (o.filter == TextureFilter::Nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = o.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glPixelStorei(GL_UNPACK_ALIGNMENT, r8 ? 1 : 4);
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, t.width(), t.height(), 0, order, GL_UNSIGNED_BYTE, data);
    } else if (data) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), r8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, data);
    }
    if (r8) {
        // Drawn as white with the texel as alpha, premultiplied: (a, a, a, a).
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    if (mips && data) {
        // Each level from the one above, on the CPU (see half_size).
        const int channels = r8 ? 1 : 4;
        std::vector<uint8_t> level(static_cast<const uint8_t*>(data),
                                   static_cast<const uint8_t*>(data) + static_cast<size_t>(t.width()) * t.height() * channels);
        std::vector<uint8_t> next;
        int w = t.width(), h = t.height();
        for (int l = 1; w > 1 || h > 1; ++l) {
            int nw = 0, nh = 0;
            half_size(level, w, h, channels, next, nw, nh);
            glTexImage2D(GL_TEXTURE_2D, l, r8 ? GL_R8 : GL_RGBA8, nw, nh, 0, r8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                         next.data());
            level.swap(next);
            w = nw;
            h = nh;
        }
    } else if (mips) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    if (t.is_render_target() && fresh) {
        GLint prev = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
        if (!g->fbo) glGenFramebuffers(1, &g->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g->id, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log_error("Render: el destino «%s» no se puede usar (%dx%d).", t.name().c_str(), t.width(), t.height());
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
    }
    g->width = t.width();
    g->height = t.height();
    g->version = t.version();
    return g.get();
}

void GlBackend::set_blend(BlendMode b) {
    if (b == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (b) {
        case BlendMode::Add:
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Sum:
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::Multiply:
            glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
        default:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

void GlBackend::bind_material(GlProgram& prog, ShaderMaterial& m) {
    int unit = 1;
    for (const ShaderParam& p : m.params()) {
        GLint loc = prog.location(p.name);
        if (loc < 0) continue;
        switch (p.kind) {
            case ShaderParam::Kind::Real:
                glUniform1f(loc, p.v[0]);
                break;
            case ShaderParam::Kind::Vec2:
                glUniform2f(loc, p.v[0], p.v[1]);
                break;
            case ShaderParam::Kind::Vec3:
                glUniform3f(loc, p.v[0], p.v[1], p.v[2]);
                break;
            case ShaderParam::Kind::Vec4:
                glUniform4f(loc, p.v[0], p.v[1], p.v[2], p.v[3]);
                break;
            case ShaderParam::Kind::Int:
            case ShaderParam::Kind::Bool:
                glUniform1i(loc, p.i);
                break;
            case ShaderParam::Kind::Texture: {
                if (!p.texture || unit > MAX_MATERIAL_TEXTURES) break;
                GlTexture* g = ensure(*p.texture);
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, g->id);
                glUniform1i(loc, unit++);
                glActiveTexture(GL_TEXTURE0);
                break;
            }
        }
    }
}

namespace {

// Adds the time since the last mark to the stage that was running, once the GL work is done.
class StageClock {
public:
    explicit StageClock(FrameTiming* timing) : timing_(timing) {
        if (!timing_) return;
        glFinish();
        last_ = std::chrono::steady_clock::now();
    }
    void enter(FrameStage next) {
        if (!timing_ || next == stage_) return;
        close();
        stage_ = next;
    }
    void close() {
        if (!timing_) return;
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        (*timing_)[stage_] += std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
    }
    // Runs `f` outside every stage.
    void aside(const std::function<void()>& f) {
        close();
        f();
        if (timing_) last_ = std::chrono::steady_clock::now();
    }

private:
    FrameTiming* timing_;
    FrameStage stage_ = FrameStage::Bake;  // uploads come first
    std::chrono::steady_clock::time_point last_;
};

}  // namespace

void GlBackend::execute(const FrameData& frame, FrameTiming* timing, const std::function<void()>* before_window) {
    if (!builtin_) {
        if (before_window) (*before_window)();
        return;
    }
    GLint prev_fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev_fbo);
    StageClock clock(timing);

    // Textures first: uploading binds framebuffers and texture units.
    choose_byte_orders(frame);
    for (const FramePass& pass : frame.passes) {
        if (pass.target) ensure(*pass.target);
        if (pass.scale_up) ensure(*pass.scale_up);
    }
    for (const FrameBatch& b : frame.batches) {
        if (b.texture) ensure(*b.texture);
        if (b.material)
            for (const ShaderParam& p : b.material->params())
                if (p.texture) ensure(*p.texture);
    }
    ensure(*white_);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t vbytes = frame.vertices.size() * sizeof(Vertex), ibytes = frame.indices.size() * sizeof(uint32_t);
    // After the frame's own: a triangle of no size, three times one vertex, that draws nothing.
    const Vertex point(0.0f, 0.0f, 0.0f, 0.0f, 0u, 0u);
    const auto point_index = static_cast<uint32_t>(frame.vertices.size());
    const uint32_t empty[3] = {point_index, point_index, point_index};
    const size_t vneed = vbytes + sizeof point, ineed = ibytes + sizeof empty;
    // Orphan and refill: the driver hands back fresh storage instead of waiting on the last frame.
    if (vneed > vbo_size_) vbo_size_ = std::max(vneed, vbo_size_ * 2);
    if (ineed > ibo_size_) ibo_size_ = std::max(ineed, ibo_size_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_size_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), frame.vertices.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vbytes), sizeof point, &point);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibo_size_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), frame.indices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(ibytes), sizeof empty, empty);
    empty_triangle_ = ibytes;

    for (const FramePass& pass : frame.passes) {
        float proj[4];
        float lw = std::max(pass.logical_size.x, 1.0f), lh = std::max(pass.logical_size.y, 1.0f);
        const bool window = pass.kind == FramePass::Kind::Window;
        // Scissors are in pass texels from the top; the window counts rows from the bottom and
        // starts at the letterbox's corner.
        const int scissor_x = window ? pass.viewport_x : 0;
        const int scissor_flip = window ? pass.window_height - pass.viewport_y : -1;
        int target = 0;
        GLuint pass_fbo = static_cast<GLuint>(prev_fbo);
        if (window) {
            if (before_window) clock.aside(*std::exchange(before_window, nullptr));
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev_fbo));
            // Letterboxed inside the window; GL counts rows from the bottom.
            window_w_ = pass.window_width;
            window_h_ = pass.window_height;
            const int bottom = window_h_ - pass.viewport_y - pass.pixel_height;
            if (pass.scale_up) {
                clock.enter(FrameStage::Present);
                scale_up(*pass.scale_up, pass.scale_up_filter, pass.viewport_x, bottom, pass.pixel_width, pass.pixel_height);
            }
            glViewport(pass.viewport_x, bottom, pass.pixel_width, pass.pixel_height);
            proj[0] = 2.0f / lw, proj[1] = -2.0f / lh, proj[2] = -1.0f, proj[3] = 1.0f;
        } else {
            clock.enter(pass.stage);
            GlTexture* g = ensure(*pass.target);
            target = g->window_order ? WINDOW_ORDER_TARGET : 1 + static_cast<int>(pass.target->format());
            pass_fbo = g->fbo;
            glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
            glViewport(0, 0, pass.pixel_width, pass.pixel_height);
            // Row 0 of a texture is the logical top, so drawn targets sample like loaded images.
            proj[0] = 2.0f / lw, proj[1] = 2.0f / lh, proj[2] = -1.0f, proj[3] = -1.0f;
        }
        glDisable(GL_SCISSOR_TEST);
        if (pass.clear) {
            glClearColor(pass.clear_color.r * pass.clear_color.a, pass.clear_color.g * pass.clear_color.a,
                         pass.clear_color.b * pass.clear_color.a, pass.clear_color.a);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (size_t i = pass.first_batch; i < pass.first_batch + pass.batch_count; ++i) {
            const FrameBatch& b = frame.batches[i];
            if (!b.index_count) continue;
            clock.enter(b.stage);
            GlProgram* prog = program_for(b.material);
            bool custom = prog != nullptr;
            Texture* tex = b.texture ? b.texture : white_.get();
            bool unpremultiply = b.blend == BlendMode::Premultiplied && !tex->premultiplied();
            if (!prog) {
                prog = builtin_.get();
                if (b.modes == mode_bit(VertexMode::Solid) && solid_)
                    prog = solid_.get();
                else if (b.modes == mode_bit(VertexMode::Sdf) && sdf_)
                    prog = sdf_.get();
                else if (b.modes == mode_bit(VertexMode::Textured) && textured_ && !unpremultiply &&
                         (!b.uv_outside || tex->options().repeat))
                    prog = textured_.get();
            }
            glUseProgram(prog->id);
            glUniform4fv(prog->u_proj, 1, proj);
            GlTexture* g = ensure(*tex);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, g->id);
            glUniform1i(prog->u_texture, 0);
            if (prog->u_unpremultiply >= 0) glUniform1i(prog->u_unpremultiply, unpremultiply);
            if (prog->u_clip_uv >= 0) glUniform1i(prog->u_clip_uv, !tex->options().repeat);
            if (custom) {
                if (prog->u_texture_size >= 0) glUniform2f(prog->u_texture_size, tex->size().x, tex->size().y);
                if (prog->u_time >= 0) glUniform1f(prog->u_time, static_cast<float>(frame.time));
                bind_material(*prog, *b.material);
            }
            set_blend(b.blend);
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                const int y = scissor_flip < 0 ? b.clip.y : scissor_flip - b.clip.y - b.clip.height;
                glScissor(scissor_x + b.clip.x, y, b.clip.width, b.clip.height);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.index_count),
                           GL_UNSIGNED_INT,  // NOLINTNEXTLINE(performance-no-int-to-ptr)
                           reinterpret_cast<void*>(static_cast<uintptr_t>(b.first_index) * sizeof(uint32_t)));
            const bool sprites =
                custom ? b.material->shader()->draws_sprites() : prog == builtin_.get() || prog == textured_.get();
            build_ahead(*prog, sprites, b.blend, {target, pass_fbo}, *tex, *g);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev_fbo));
    glViewport(0, 0, window_w_, window_h_);
    clock.close();
    if (before_window) (*before_window)();
}

// A software rasterizer builds each program again for every combination of the state it bakes in:
// the blend, the target's format and, for each texture it reads, its format, filter, wrapping, mip
// levels and whether each side is a power of two. The first draw of a new combination stops its
// frame for tens of milliseconds while it compiles (only the first time on a machine: the driver
// keeps what it compiled on disk). Sprites of one kind differ in their sizes alone (one frame of the
// hero's is 64 texels wide, the next 74), so the first draw of a program with a kind of texture also
// draws the triangle of no size with stand-ins of that kind in the three other shapes (sides of 2
// or 3 texels); and a program every sprite goes through (the built-in ones, an outline) is built
// for every kind of sprite the first time it blends one: a kind first seen in a new room (a
// mipmapped drop, a barrel's nearest pixels) then finds it built, and the cost goes to the load.
void GlBackend::build_ahead(GlProgram& prog, bool sprites, BlendMode blend, const Drawing& into, const Texture& tex,
                            const GlTexture& g) {
    if (blend == BlendMode::Premultiplied) blend = BlendMode::Mix;  // the same GL state
    bool drew = false;
    if (sprites && blend == BlendMode::Mix && !prog.built_every_kind) {
        prog.built_every_kind = true;
        // Into a target of the world's format, wherever this draw lands: the world's sprites come
        // and go with its rooms, the interface's show from the start. The kinds are the sprites'
        // own: pixel art read whole, painted pictures filtered, and filtered with mip levels.
        if (!stand_in_target_) {
            stand_in_target_ = std::make_shared<Texture>(4, 4, TextureFormat::Rgba8, TextureOptions{}, "forma destino");
            stand_in_target_->make_render_target({4.0f, 4.0f}, 4, 4);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, ensure(*stand_in_target_)->fbo);
        const int world = 1 + static_cast<int>(TextureFormat::Rgba8);
        const TextureOptions kinds[] = {
            {TextureFilter::Nearest, false, false}, {TextureFilter::Linear, false, false}, {TextureFilter::Linear, true, false}};
        for (const TextureOptions& kind : kinds) build_shapes(prog, blend, world, TextureFormat::Rgba8, kind, -1);
        glBindFramebuffer(GL_FRAMEBUFFER, into.fbo);
        drew = true;  // unit 0 holds a stand-in
    }
    // The blank texture stands for none: nothing else is drawn with its kind.
    if (&tex != white_.get()) {
        const TextureOptions& o = tex.options();
        auto pot = [](int n) { return n > 0 && std::has_single_bit(static_cast<unsigned>(n)); };
        const int shape = (pot(g.width) ? 1 : 0) | (pot(g.height) ? 2 : 0);
        drew |= build_shapes(prog, blend, into.target, tex.format(), {o.filter, has_mip_levels(tex), o.repeat}, shape);
    }
    if (!drew) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.id);
}

bool GlBackend::build_shapes(GlProgram& prog, BlendMode blend, int target, TextureFormat format, const TextureOptions& options,
                             int skip_shape) {
    const uint32_t texture_kind = static_cast<uint32_t>(format) | static_cast<uint32_t>(options.filter) << 2 |
                                  static_cast<uint32_t>(options.mipmaps) << 4 | static_cast<uint32_t>(options.repeat) << 5;
    const uint32_t kind = static_cast<uint32_t>(blend) << 16 | static_cast<uint32_t>(target) << 8 | texture_kind;
    if (!prog.built_kinds.insert(kind).second) return false;
    for (int shape = 0; shape < 4; ++shape) {
        if (shape == skip_shape) continue;
        std::shared_ptr<Texture>& stand_in = stand_ins_[texture_kind << 2 | static_cast<uint32_t>(shape)];
        if (!stand_in) stand_in = std::make_shared<Texture>((shape & 1) ? 2 : 3, (shape & 2) ? 2 : 3, format, options, "forma");
        GlTexture* s = ensure(*stand_in);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s->id);
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT,  // NOLINTNEXTLINE(performance-no-int-to-ptr)
                       reinterpret_cast<void*>(empty_triangle_));
    }
    return true;
}

// The software rasterizer has a fast path for a plain copy to the window, taken only where the
// window has no depth buffer and the picture copied is stored in the window's byte order: the
// world's 1280x720 copy then takes about a third less. Pixels come and go as R, G, B, A all the
// same. The rasterizer takes that path for other draws too, with results of its own: a picture in
// that order read by a draw came out washed toward the colour under it, and sprites drawn into one
// landed a texel off. So only a picture that a full-screen filter alone draws into and that no draw
// reads is kept so (the painted post-process's, when it is what the window shows); one that is
// read or drawn into otherwise leaves that order for good, its picture copied over. GLES has no
// such order to ask for. A picture that has pixels already is stored anew only in a frame that
// clears it, so none is lost.
void GlBackend::choose_byte_orders(const FrameData& frame) {
    for (const FrameBatch& b : frame.batches) {
        if (b.texture) leave_window_order(*b.texture);
        if (b.material)
            for (const ShaderParam& p : b.material->params())
                if (p.texture) leave_window_order(*p.texture);
    }
    for (const FramePass& pass : frame.passes) {
        if (!pass.target) continue;
        for (size_t i = pass.first_batch; i < pass.first_batch + pass.batch_count; ++i)
            if (!frame.batches[i].material || frame.batches[i].blend != BlendMode::Opaque) {
                leave_window_order(*pass.target);
                break;
            }
    }
    for (const FramePass& pass : frame.passes) {
        if (!pass.scale_up) continue;
        const bool cleared = std::any_of(frame.passes.begin(), frame.passes.end(),
                                         [&](const FramePass& p) { return p.target == pass.scale_up && p.clear; });
        keep_in_window_order(*pass.scale_up, cleared);
    }
}

void GlBackend::keep_in_window_order(Texture& t, bool cleared_this_frame) {
    if (gles_ || !t.is_render_target() || t.format() != TextureFormat::Rgba8) return;
    const auto g = gl_side(t);
    if (!g->usual_order_only && (g->width == 0 || cleared_this_frame)) g->wants_window_order = true;
}

void GlBackend::leave_window_order(Texture& t) {
    const auto g = gl_side(t);
    if (g->usual_order_only) return;
    g->usual_order_only = true;
    g->wants_window_order = false;
    if (!g->window_order || !g->fbo) return;
    // Stored anew, in the usual order, by ensure under a new name; then the picture copied over.
    const GLuint old_id = g->id, old_fbo = g->fbo;
    const int old_w = g->width, old_h = g->height;
    glGenTextures(1, &g->id);
    g->fbo = 0;
    ensure(t);
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, old_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g->fbo);
    glBlitFramebuffer(0, 0, old_w, old_h, 0, 0, g->width, g->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
    glDeleteFramebuffers(1, &old_fbo);
    glDeleteTextures(1, &old_id);
}

void GlBackend::scale_up(Texture& source, TextureFilter filter, int x, int bottom, int width, int height) {
    GlTexture* g = ensure(source);
    if (!g->fbo) return;
    glDisable(GL_SCISSOR_TEST);
    const bool nearest = filter == TextureFilter::Nearest;
    if (!scale_program_) {
        GLint window_fbo = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window_fbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(window_fbo));
        // A target's first row is the picture's top, the window's its bottom: the copy turns it over.
        glBlitFramebuffer(0, 0, g->width, g->height, x, bottom + height, x + width, bottom, GL_COLOR_BUFFER_BIT,
                          static_cast<GLenum>(nearest ? GL_NEAREST : GL_LINEAR));
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window_fbo));
        return;
    }
    // One opaque quad over the area rather than a framebuffer blit: the same pixels, and a software
    // rasterizer fills it faster than it runs its blit.
    glDisable(GL_BLEND);
    glViewport(x, bottom, width, height);
    glUseProgram(scale_program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g->id);
    glBindSampler(0, nearest ? nearest_sampler_ : linear_sampler_);
    glUniform1i(scale_texture_, 0);
    glBindVertexArray(scale_vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(vao_);
    glBindSampler(0, 0);
}

bool GlBackend::read_texture(Texture& t, Image& out) {
    auto g = std::static_pointer_cast<GlTexture>(t.gpu);
    if (!g || g->alive.expired() || !g->fbo) return false;
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
    out = Image(g->width, g->height);
    uint8_t* px = out.data();
    const size_t size = static_cast<size_t>(out.width()) * static_cast<size_t>(out.height()) * 4;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, out.width(), out.height(), GL_RGBA, GL_UNSIGNED_BYTE, px);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
    // Targets hold premultiplied colour; files want it straight.
    for (size_t i = 0; i < size; i += 4) {
        uint8_t a = px[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) px[i + c] = static_cast<uint8_t>(std::min(255, (px[i + c] * 255 + a / 2) / a));
    }
    return true;
}

bool GlBackend::read_window(Image& out) {
    if (window_w_ <= 0 || window_h_ <= 0) return false;
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    out = Image(window_w_, window_h_);
    uint8_t* px = out.data();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, out.width(), out.height(), GL_RGBA, GL_UNSIGNED_BYTE, px);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
    // GL's rows run bottom-up.
    size_t row = static_cast<size_t>(out.width()) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < out.height() / 2; ++y) {
        uint8_t* a = px + static_cast<size_t>(y) * row;
        uint8_t* b = px + static_cast<size_t>(out.height() - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    const size_t size = row * static_cast<size_t>(out.height());
    for (size_t i = 3; i < size; i += 4) px[i] = 255;
    return true;
}

}  // namespace

std::unique_ptr<RenderBackend> make_gl_backend() { return std::make_unique<GlBackend>(); }

std::unique_ptr<Renderer> Renderer::create_gl() { return std::unique_ptr<Renderer>(new Renderer(make_gl_backend())); }

}  // namespace kelvo
