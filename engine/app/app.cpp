#include "engine/app/app.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/frame_capture.h"

namespace kelvo {

namespace {
// A frame longer than this is treated as this long, so a debugger pause or a slow load does not
// arrive as one giant step.
constexpr double MAX_FRAME_DT = 0.25;
}  // namespace

struct App::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

App::App(CommandLine cmd, AppConfig config) : cmd_(std::move(cmd)), config_(std::move(config)) {
    vsync_ = config_.vsync;
    fullscreen_ = config_.fullscreen;
    tree_.set_window(this);
    if (config_.fixed_step) set_fixed_step(true);
}

void App::set_fixed_step(bool on) {
    fixed_step_ = on;
    tree_.use_step_clock(on);
    // Waiting for the display would only slow the run down.
    if (on) vsync_ = false;
}

App::~App() {
    // Nodes freed with the tree below no longer find a window.
    tree_.set_window(nullptr);
    renderer_.reset();
    event_sink_.reset();
    window_.reset();
}

bool App::has_window() const { return window_ && window_->window; }

bool App::has_display() const {
    if (!has_window()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy";
}

bool App::open_window() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log_error("App: no se pudo iniciar el vídeo: %s", SDL_GetError());
        return false;
    }
    auto w = std::make_unique<Window>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    auto try_context = [&](bool gles) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        if (!gles) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Nothing is drawn with depth or stencil. Without those buffers the software rasterizer
        // copies the scaled-up world to the window by a fast path of its own.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        w->window = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     LOGICAL_WIDTH * config_.window_scale, LOGICAL_HEIGHT * config_.window_scale, flags);
        if (!w->window) return false;
        w->context = SDL_GL_CreateContext(w->window);
        if (!w->context) {
            SDL_DestroyWindow(w->window);
            w->window = nullptr;
            return false;
        }
        w->gles = gles;
        return true;
    };
    if (!try_context(false) && !try_context(true)) {
        log_error("App: no se pudo crear la ventana con OpenGL 3.3 ni GLES 3.0: %s", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(w->window, w->context);
    window_ = std::move(w);
    set_vsync(vsync_);
    update_viewport();
    focused_ = true;
    return true;
}

void App::set_renderer(std::unique_ptr<FrameRenderer> r) {
    renderer_ = std::move(r);
    tree_.set_frame_capture(dynamic_cast<FrameCapture*>(renderer_.get()));
}
void App::set_event_sink(std::unique_ptr<EventSink> s) { event_sink_ = std::move(s); }

void App::set_vsync(bool on) {
    vsync_ = on;
    frame_cap_ = 0.0;
    if (!has_window() || SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 || !on) return;
    // No waiting for the display here: pace the frames ourselves at its rate rather than spin.
    const std::string why = SDL_GetError();  // before the display query below can replace it
    vsync_ = false;
    int hz = 60;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_->window, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
    frame_cap_ = 1.0 / hz;
    log_warning("App: la sincronía vertical no está disponible (%s); se dibujan como mucho %d imágenes por segundo.", why.c_str(),
                hz);
}

void App::set_fullscreen(bool on) {
    const bool changed = on != fullscreen_;
    fullscreen_ = on;
    if (has_window()) {
        SDL_SetWindowFullscreen(window_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        update_viewport();
    }
    if (changed) fullscreen_changed.emit(on);
}

void App::update_viewport() {
    int ww = LOGICAL_WIDTH, wh = LOGICAL_HEIGHT;
    if (has_window()) SDL_GL_GetDrawableSize(window_->window, &ww, &wh);
    ww = std::max(ww, 1);
    wh = std::max(wh, 1);
    // Fit the 16:9 logical screen inside the window; the rest is letterbox.
    float scale = std::min(static_cast<float>(ww) / LOGICAL_WIDTH, static_cast<float>(wh) / LOGICAL_HEIGHT);
    Viewport v;
    v.window_width = ww;
    v.window_height = wh;
    v.scale = scale;
    v.width = std::max(1, static_cast<int>(LOGICAL_WIDTH * scale + 0.5f));
    v.height = std::max(1, static_cast<int>(LOGICAL_HEIGHT * scale + 0.5f));
    v.x = (ww - v.width) / 2;
    v.y = (wh - v.height) / 2;
    bool changed = v.width != viewport_.width || v.height != viewport_.height || v.window_width != viewport_.window_width ||
                   v.window_height != viewport_.window_height;
    viewport_ = v;
    if (changed) resized.emit(viewport_);
}

Vec2 App::window_to_logical(Vec2 p) const {
    // SDL reports mouse positions in window points; on high-DPI the drawable is larger.
    float sx = 1.0f;
    if (has_window()) {
        int pw = 0, ph = 0;
        SDL_GetWindowSize(window_->window, &pw, &ph);
        if (pw > 0) sx = static_cast<float>(viewport_.window_width) / pw;
    }
    return Vec2{(p.x * sx - viewport_.x) / viewport_.scale, (p.y * sx - viewport_.y) / viewport_.scale};
}

void App::pump_events() {
    if (event_sink_) event_sink_->begin_frame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (close_requested.has_connections())
                    close_requested.emit();
                else
                    tree_.quit(0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    focused_ = false;
                    focus_changed.emit(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    focused_ = true;
                    focus_changed.emit(true);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    update_viewport();
                }
                break;
            case SDL_KEYDOWN:
                // The window's own shortcut; everything else goes to the action map.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    toggle_fullscreen();
                    continue;
                }
                break;
            default:
                break;
        }
        if (event_sink_) event_sink_->handle_event(&e, viewport_);
    }
}

// Paced (by the display, or by the loop sleeping to its rate), a frame is shown as soon as it is
// drawn. Running free, a frame is shown only once the next one's passes off screen are handed to
// GL: a software rasterizer then draws the last of one frame (its copy to the window, the
// interface) while the program updates the game and prepares the next, instead of one waiting on
// the other (a seventh of the frame time at 1280x720). The picture shown is no older for it, as the
// frames come that much sooner; paced, it would wait a whole frame for nothing.
void App::draw_frame() {
    if (!has_window()) return;
    window_begun_ = false;
    if (renderer_) renderer_->render_frame(tree_, viewport_, [this] { begin_window(); });
    if (!window_begun_) begin_window();
    if (!renderer_) {
        // Until something draws, the logical screen shows as bare canvas.
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
        glClearColor(clear_color_.r, clear_color_.g, clear_color_.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    frame_waiting_ = true;
    if (vsync_ || frame_cap_ > 0.0) {
        show_waiting_frame();
    } else {
        glFlush();  // the window's drawing starts now
    }
}

void App::show_waiting_frame() {
    if (!frame_waiting_) return;
    frame_waiting_ = false;
    const uint64_t before = frame_timing_ ? SDL_GetPerformanceCounter() : 0;
    SDL_GL_SwapWindow(window_->window);
    if (frame_timing_) last_swap_ms_ = elapsed_ms(before);
}

void App::begin_window() {
    window_begun_ = true;
    show_waiting_frame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport_.window_width, viewport_.window_height);
    glDisable(GL_SCISSOR_TEST);
    // The renderer covers the logical screen whole: only the letterbox bars around it need black.
    const bool bars = viewport_.x > 0 || viewport_.y > 0 || viewport_.width < viewport_.window_width ||
                      viewport_.height < viewport_.window_height;
    if (bars || !renderer_) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

double App::elapsed_ms(uint64_t since) {
    return static_cast<double>(SDL_GetPerformanceCounter() - since) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

void App::run_frame(double real_dt) {
    pump_events();
    const uint64_t before = frame_timing_ ? SDL_GetPerformanceCounter() : 0;
    tree_.advance(real_dt);
    if (frame_timing_) last_update_ms_ = elapsed_ms(before);
    draw_frame();
    ++fps_frames_;
    fps_time_ += real_dt;
    if (fps_time_ >= 1.0) {
        fps_ = static_cast<float>(fps_frames_ / fps_time_);
        fps_frames_ = 0;
        fps_time_ = 0.0;
    }
}

int App::run() {
    last_counter_ = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!tree_.quit_requested()) {
        uint64_t now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last_counter_) / freq;
        last_counter_ = now;
        if (fixed_step_) {
            run_frame(SceneTree::FIXED_DT);
            continue;
        }
        run_frame(std::min(dt, MAX_FRAME_DT));
        if (frame_cap_ > 0.0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            if (spent < frame_cap_) SDL_Delay(static_cast<Uint32>((frame_cap_ - spent) * 1000.0));
        } else if (!vsync_ && !has_window()) {
            SDL_Delay(1);
        }
    }
    return tree_.exit_code();
}

}  // namespace kelvo
