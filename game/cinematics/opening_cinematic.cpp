/*
 * Entering the tree builds the children once and starts the first line; from then on each finished
 * pause in Narration leads to next_line(), until the lines run out or the hold control fires. Both
 * ways end in finish(), which acts only once.
 */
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

constexpr Color BACKDROP = Color::from_rgba8(0x0a, 0x0a, 0x14);

Vec2 drift_of(int image) { return image == 0 ? Vec2{1.0f, 0.0f} : Vec2{-1.0f, 0.0f}; }

}  // namespace

OpeningCinematic::LineSeconds OpeningCinematic::line_seconds(const Audio* audio) {
    LineSeconds out{};
    for (int i = 0; i < LINE_COUNT; ++i) out[i] = audio ? audio->duration_of(LINES[i]) : SILENT_VOICE;
    return out;
}

// Without the sound service the first image gets 5 x (5.0 + 0.45) = 27.25 s and the second 3 x
// 5.45 = 16.35 s.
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
    // Entering the tree again neither builds a second set of children nor restarts the lines.
    if (built_) return;
    built_ = true;
    build();
    if (Audio* audio = Audio::of(this)) {
        // Listening starts before the first line is spoken, so that its end cannot be missed.
        narration_.listen(this, *audio);
        // The title's music goes on without a restart.
        audio->play_music(MUSIC);
    }
    // Uses the panel and the subtitle bar, so build() must have run.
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
    Narration::show_subtitle(*subtitles, audio, id, NARRATOR);
    if (audio)
        narration_.speak(*audio, id, VOICE_GRACE);
    else
        narration_.stand(id, SILENT_LINE);
}

void OpeningCinematic::advance(double delta) {
    if (done) return;
    // At most one line is passed per step, however large the delta.
    if (narration_.advance(delta)) next_line();
}

void OpeningCinematic::skip_now() {
    if (!done) finish(true);
}

void OpeningCinematic::finish(bool skipped) {
    if (done) return;
    // Set before the signal goes out, so a listener that calls skip_now() cannot finish a second
    // time.
    done = true;
    was_skipped = skipped;
    narration_.finish(Audio::of(this));
    // The last image stays on screen.
    subtitles->clear();
    finished.emit(skipped);
    // An unknown scene is logged by the tree and the last image stays: never a blank screen.
    if (auto_continue && is_inside_tree()) tree()->change_scene_to(NEXT_SCENE);
}

}  // namespace kelvo
