#pragma once
// The renderer's private interface to what draws a frame: GL, or the recording null backend.

#include <functional>
#include <memory>
#include <string>

#include "engine/render/frame.h"
#include "engine/render/image.h"

namespace kelvo {

class Texture;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // The recording backend wants the per-call records (they cost time, so GL does not).
    virtual bool wants_ops() const { return false; }
    // Draws the frame; with `timing`, finishes the GL work at every change of stage and adds the
    // milliseconds to it (`before_window`'s own time left out). `before_window`, if given, runs
    // once before the first drawing to the window, or at the end when there is none.
    virtual void execute(const FrameData& frame, FrameTiming* timing, const std::function<void()>* before_window) = 0;
    // Pixels of a render-target texture (straight alpha, top row first).
    virtual bool read_texture(Texture& texture, Image& out) = 0;
    // Pixels of the window as the last frame left them.
    virtual bool read_window(Image& out) = 0;
    virtual bool is_gl() const { return false; }
};

std::unique_ptr<RenderBackend> make_gl_backend();
std::unique_ptr<RenderBackend> make_null_backend(FrameData*& recorded, bool record_ops);

}  // namespace kelvo
