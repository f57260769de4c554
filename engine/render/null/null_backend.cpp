// The recording backend: keeps the last frame (passes, batches, placed drawing calls) so scene and
// game tests can check what was drawn without a GL context.

#include "backend.h"
#include "engine/render/renderer.h"

namespace kelvo {

namespace {

class NullBackend : public RenderBackend {
public:
    explicit NullBackend(bool ops) : ops_(ops) {}
    bool wants_ops() const override { return ops_; }
    void execute(const FrameData& frame, FrameTiming* /*timing*/, const std::function<void()>* before_window) override {
        if (before_window) (*before_window)();
        last_ = frame;
    }
    bool read_texture(Texture&, Image&) override { return false; }
    bool read_window(Image&) override { return false; }
    FrameData last_;
    bool ops_;
};

}  // namespace

std::unique_ptr<RenderBackend> make_null_backend(FrameData*& recorded, bool record_ops) {
    auto b = std::make_unique<NullBackend>(record_ops);
    recorded = &b->last_;
    return b;
}

std::unique_ptr<Renderer> Renderer::create_null(bool record_ops) {
    FrameData* rec = nullptr;
    auto backend = make_null_backend(rec, record_ops);
    auto r = std::unique_ptr<Renderer>(new Renderer(std::move(backend)));
    r->recorded_ = rec;
    return r;
}

}  // namespace kelvo
