#include "game/cinematics/opening_cinematic.h"

#include <algorithm>

#include "engine/scene/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "game/cinematics/cine_panel.h"
#include "game/cinematics/skip_hold.h"
#include "game/cinematics/subtitle_bar.h"
#include "game/core/audio.h"

namespace kelvo {

namespace {

// Frame steps that add up to a gap fall a rounding error short of it; that still is the gap.
constexpr double TIME_EPSILON = 1e-6;
constexpr Color BACKDROP = Color::from_rgba8(0x0a, 0x0a, 0x14);

Vec2 drift_of(int image) { return image == 0 ? Vec2{1.0f, 0.0f} : Vec2{-1.0f, 0.0f}; }

}  // namespace

OpeningCinematic::LineSeconds OpeningCinematic::line_seconds(const Audio* audio) {
    LineSeconds out{};
    for (int i = 0; i < LINE_COUNT; ++i) out[i] = audio ? audio->duration_of(LINES[i]) : SILENT_VOICE;
    return out;
}

double OpeningCinematic::image_seconds(int image, const LineSeconds& lines) {
    double total = 0.0;
    for (int i = 0; i < LINE_COUNT; ++i)
        if (LINE_IMAGE[i] == image) total += lines[i] + GAP;
    return std::max(total, MIN_IMAGE_SECONDS);
}

OpeningCinematic::OpeningCinematic(std::string name) : Control(std::move(name)) { set_anchors_preset(AnchorPreset::FullRect); }

OpeningCinematic::~OpeningCinematic() = default;

std::string OpeningCinematic::current_id() const {
    if (line_index < 0 || line_index >= LINE_COUNT || done) return {};
    return LINES[line_index];
}

void OpeningCinematic::build() {
    auto* backdrop = add<ColorRect>(BACKDROP, "Backdrop");
    backdrop->set_anchors_preset(AnchorPreset::FullRect);
    backdrop->set_mouse_filter(MouseFilter::Ignore);
    panel = add<CinePanel>("Panel");
    subtitles = add<SubtitleBar>("Subtitles");
    skip = add<SkipHold>("Skip");
    skip->skipped.connect(this, [this] { skip_now(); });
}

void OpeningCinematic::enter_tree() {
    Control::enter_tree();
    if (built_) return;
    built_ = true;
    build();
    if (Audio* audio = Audio::of(this)) {
        voice_watch_ = audio->voice_finished.connect(this, [this](const std::string& id) { on_voice_finished(id); });
        // The title's music goes on without a restart.
        audio->play_music(MUSIC);
    }
    next_line();
}

void OpeningCinematic::process(double dt) { advance(tree() ? tree()->real_delta(dt) : dt); }

void OpeningCinematic::next_line() {
    ++line_index;
    if (line_index >= LINE_COUNT) {
        finish(false);
        return;
    }
    Audio* audio = Audio::of(this);
    const int image = LINE_IMAGE[line_index];
    if (line_index == 0 || image != LINE_IMAGE[line_index - 1])
        panel->show_image(std::string(IMAGES[image]), true, image_seconds(image, line_seconds(audio)), drift_of(image));

    const std::string id = LINES[line_index];
    const Value entry = audio ? audio->subtitle(id) : Value::make_map();
    std::string who = entry["hablante"].as_text("");
    if (who == NARRATOR) who.clear();
    subtitles->show_line(who, entry["texto"].as_text(id));

    if (audio) {
        voice_left_ = audio->duration_of(id) + VOICE_GRACE;
        audio->play_voice(id);
    } else {
        start_gap(SILENT_LINE);
    }
}

void OpeningCinematic::start_gap(double seconds) {
    voice_left_ = -1.0;
    gap_running_ = true;
    gap_left_ = seconds;
}

void OpeningCinematic::on_voice_finished(const std::string& id) {
    if (done || id != current_id()) return;
    start_gap(GAP);
}

void OpeningCinematic::advance(double delta) {
    if (done) return;
    if (voice_left_ >= 0.0) {
        voice_left_ -= delta;
        // No end came: carry on as if the voice had ended.
        if (voice_left_ <= TIME_EPSILON) start_gap(GAP);
        return;
    }
    if (!gap_running_) return;
    gap_left_ -= delta;
    if (gap_left_ > TIME_EPSILON) return;
    gap_running_ = false;
    next_line();
}

void OpeningCinematic::skip_now() {
    if (!done) finish(true);
}

void OpeningCinematic::finish(bool skipped) {
    if (done) return;
    done = true;
    was_skipped = skipped;
    gap_running_ = false;
    voice_left_ = -1.0;
    if (Audio* audio = Audio::of(this)) {
        audio->stop_voice();
        voice_watch_.disconnect();
    }
    // The last image stays on screen.
    subtitles->clear();
    finished.emit(skipped);
    // An unknown scene is logged by the tree and the last image stays: never a blank screen.
    if (auto_continue && is_inside_tree()) tree()->change_scene_to(NEXT_SCENE);
}

}  // namespace kelvo
