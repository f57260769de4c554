// A busy frame on the real GL backend: 5,000 textured sprites, 1,000 primitives and 20 lines of text,
// against a bare baseline that uploads the very same vertices and draws them in one call. Both end
// with the stretch to the window, a swap and glFinish, so GPU time is inside the figure (and the
// timing is wall-clock: the rasterizer works on other threads).
// Run: build/tests/bench/render_bench (defaults to SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4).

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/core/rng.h"
#include "engine/render/render.h"

using namespace kelvo;

namespace {

constexpr int SPRITES = 5000;
constexpr int PRIMITIVE_NODES = 100;
constexpr int PRIMITIVES_PER_NODE = 10;
constexpr int TEXT_LINES = 20;
// The overlay's layer, above the world's (layer 0).
constexpr int LAYER_HUD = 10;

class Shapes : public Node2D {
public:
    explicit Shapes(uint64_t seed) : Node2D("Formas"), rng_(seed) {}
    void draw(Canvas& c) override {
        for (int i = 0; i < PRIMITIVES_PER_NODE; ++i) {
            Vec2 p{rng_.randf_range(0, 600), rng_.randf_range(0, 340)};
            Color col = Color::from_hsv(rng_.randf(), 0.6f, 0.9f, 0.8f);
            switch (i % 4) {
                case 0:
                    c.draw_rect({p, {14, 10}}, col);
                    break;
                case 1:
                    c.draw_circle(p, 6, col, 16);
                    break;
                case 2:
                    c.draw_line(p, p + Vec2{20, 8}, col, 2);
                    break;
                default:
                    c.draw_rect_outline({p, {16, 16}}, col, 2);
                    break;
            }
        }
    }

private:
    Rng rng_;
};

class Lines : public Node2D {
public:
    Lines() : Node2D("Textos") {}
    void draw(Canvas& c) override {
        for (int i = 0; i < TEXT_LINES; ++i) {
            TextStyle s{.size = 14, .color = Color::white(), .outline_width = i % 4 == 0 ? 1.5f : 0.0f};
            c.draw_text({8, 8 + 17.0f * i}, "¿Listo? ¡El cuadro espera su pigmento, pintor!", s);
        }
    }
};

struct Bench {
    std::unique_ptr<App> app;
    Renderer* renderer = nullptr;
    std::vector<Sprite2D*> sprites;
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, fbo = 0, fbo_tex = 0;
    std::shared_ptr<Texture> atlas;

    bool open() {
        AppConfig cfg;
        cfg.window_scale = 1;
        cfg.vsync = false;
        app = std::make_unique<App>(CommandLine(0, nullptr), cfg);
        if (!app->open_window()) return false;
        auto r = Renderer::create_gl();
        renderer = r.get();
        app->set_renderer(std::move(r));
        // One atlas of 16 cells of 16x16, so sprites differ but share a texture.
        Image img = Image(64, 64, Color::white());
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                int cell = x / 16 + 4 * (y / 16);  // whole cells on purpose
                img.set_pixel(x, y,
                              Color::from_hsv(static_cast<float>(cell) / 16.0f, 0.7f, 1.0f, (x % 16 && y % 16) ? 1.0f : 0.0f));
            }
        atlas = Texture::from_image(img, {}, "atlas");
        populate(*app->tree().root(), atlas, &sprites);
        return true;
    }

    static void populate(Node& root, const std::shared_ptr<Texture>& atlas, std::vector<Sprite2D*>* sprites) {
        Node* world = root.add<Node2D>("Mundo");
        Rng rng(7);
        for (int i = 0; i < SPRITES; ++i) {
            // Distinct names: the tree renames clashing siblings, which is slow by the thousand.
            auto* s = world->add<Sprite2D>("S" + std::to_string(i), atlas);
            int cell = i % 16, cx = cell % 4, cy = cell / 4;
            s->set_region({static_cast<float>(cx * 16), static_cast<float>(cy * 16), 16, 16});
            s->set_position({rng.randf_range(0, 640), rng.randf_range(0, 360)});
            s->set_rotation(rng.randf_range(0, TAU));
            sprites->push_back(s);
        }
        for (int i = 0; i < PRIMITIVE_NODES; ++i) world->add<Shapes>(static_cast<uint64_t>(i + 1));
        root.add<CanvasLayer>("Hud", LAYER_HUD)->add<Lines>();
    }

    // Moves every sprite a little, as a live frame would (a transform change, not a redraw).
    void animate(int frame) {
        float d = (frame % 2) ? 0.5f : -0.5f;
        for (auto* s : sprites) s->translate({d, 0});
    }

    void open_baseline() {
        const char* vs = R"(#version 330 core
in vec2 a_pos; in vec2 a_uv; in vec4 a_color;
out vec2 v_uv; out vec4 v_color;
void main() { v_uv = a_uv; v_color = a_color; gl_Position = vec4(a_pos.x / 320.0 - 1.0, a_pos.y / 180.0 - 1.0, 0.0, 1.0); }
)";
        const char* fs = R"(#version 330 core
in vec2 v_uv; in vec4 v_color; uniform sampler2D u_tex; out vec4 o;
void main() { vec4 t = texture(u_tex, v_uv); o = t * v_color; }
)";
        auto sh = [](GLenum type, const char* src) {
            GLuint s = glCreateShader(type);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            return s;
        };
        program = glCreateProgram();
        glAttachShader(program, sh(GL_VERTEX_SHADER, vs));
        glAttachShader(program, sh(GL_FRAGMENT_SHADER, fs));
        glBindAttribLocation(program, 0, "a_pos");
        glBindAttribLocation(program, 1, "a_uv");
        glBindAttribLocation(program, 2, "a_color");
        glLinkProgram(program);
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
        glBindVertexArray(0);
        glGenTextures(1, &fbo_tex);
        glBindTexture(GL_TEXTURE_2D, fbo_tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 640, 360, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fbo_tex, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

Bench& bench() {
    static Bench b;
    static bool ok = [] {
        if (!b.open()) return false;
        b.app->run_frame(1.0 / 60.0);  // first frame records every draw list and uploads textures
        b.open_baseline();
        return true;
    }();
    (void)ok;
    return b;
}

void BM_EngineFrame(benchmark::State& state) {
    Bench& b = bench();
    if (!b.renderer) {
        state.SkipWithError("no GL window");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        b.animate(frame++);
        b.app->run_frame(1.0 / 60.0);
        glFinish();
    }
    state.counters["draw_calls"] = b.renderer->stats().draw_calls;
    state.counters["vertices"] = static_cast<double>(b.renderer->stats().vertices);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The same vertex stream the engine built, uploaded and drawn in one call into a 640x360 target,
// then stretched to the window and swapped.
void BM_BareBaseline(benchmark::State& state) {
    Bench& b = bench();
    if (!b.renderer) {
        state.SkipWithError("no GL window");
        return;
    }
    const FrameData& f = b.renderer->last_frame();
    std::vector<Vertex> vertices = f.vertices;
    std::vector<uint32_t> indices = f.indices;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, b.atlas->pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    SDL_Window* win = SDL_GL_GetCurrentWindow();
    const Viewport& vp = b.app->viewport();
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
        glViewport(0, 0, 640, 360);
        glClearColor(0.9f, 0.87f, 0.78f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(b.program);
        glBindVertexArray(b.vao);
        glBindTexture(GL_TEXTURE_2D, tex);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, b.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, 640, 360, vp.x, vp.y, vp.x + vp.width, vp.y + vp.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SDL_GL_SwapWindow(win);
        glFinish();
    }
    glDeleteTextures(1, &tex);
    state.counters["draw_calls"] = 2;  // the one draw, plus the stretch
    state.counters["vertices"] = static_cast<double>(vertices.size());
}
BENCHMARK(BM_BareBaseline)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The engine's own share of a frame: walking the tree, placing cached lists and batching, with
// the recording backend (no GL), so the CPU cost shows apart from the rasterizer's.
void BM_EngineFrameCpuOnly(benchmark::State& state) {
    SceneTree tree;
    auto renderer = Renderer::create_null(false);
    std::vector<Sprite2D*> sprites;
    Bench::populate(*tree.root(), Texture::filled(64, 64, Color::white(), "atlas"), &sprites);
    renderer->render_frame(tree, Viewport{});
    int frame = 0;
    for (auto _ : state) {
        float d = (frame++ % 2) ? 0.5f : -0.5f;
        for (auto* s : sprites) s->translate({d, 0});
        renderer->render_frame(tree, Viewport{});
    }
    state.counters["draw_calls"] = renderer->stats().draw_calls;
}
BENCHMARK(BM_EngineFrameCpuOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench().app.reset();
    return 0;
}
