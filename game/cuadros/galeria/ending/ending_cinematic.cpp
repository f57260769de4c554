#include "game/cuadros/galeria/ending/ending_cinematic.h"

#include <algorithm>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "game/cinematics/cine_panel.h"
#include "game/cinematics/skip_hold.h"
#include "game/cinematics/subtitle_bar.h"
#include "game/core/audio.h"

namespace kelvo {

namespace {
constexpr double TIME_EPSILON = 1e-6;
constexpr Color BACKDROP = Color::from_rgba8(0x0c, 0x0a, 0x18);
}  // namespace

EndingCinematic::EndingCinematic() : Control("EndingCinematic") { set_anchors_preset(AnchorPreset::FullRect); }
EndingCinematic::~EndingCinematic() = default;

std::string EndingCinematic::current_id() const {
    if (done || line_index < 0 || line_index >= static_cast<int>(LINES.size())) return {};
    return LINES[static_cast<size_t>(line_index)];
}

void EndingCinematic::enter_tree() {
    Control::enter_tree();
    if (built_) return;
    built_ = true;
    auto* backdrop = add<ColorRect>(BACKDROP, "Backdrop");
    backdrop->set_anchors_preset(AnchorPreset::FullRect);
    backdrop->set_mouse_filter(MouseFilter::Ignore);
    panel = add<CinePanel>("Panel");
    subtitles = add<SubtitleBar>("Subtitles");
    skip = add<SkipHold>("Skip");
    skip->skipped.connect(this, [this] { skip_now(); });
    Audio* audio = Audio::of(this);
    if (audio) {
        voice_watch_ = audio->voice_finished.connect(this, [this](const std::string& id) {
            if (!done && id == current_id()) wait(GAP);
        });
        audio->play_music(MUSIC);
    }
    double total = 0.0;
    for (const char* id : LINES) total += (audio ? audio->duration_of(id) : SILENT_VOICE) + GAP;
    if (files::exists(paths::packaged(IMAGE_PATH)))
        panel->show_image(std::string(IMAGE_PATH), true, std::max(total, MIN_IMAGE_SECONDS), Vec2{1.0f, -0.25f});
    next_line();
}

void EndingCinematic::next_line() {
    ++line_index;
    if (line_index >= static_cast<int>(LINES.size())) {
        finish(false);
        return;
    }
    const std::string id = LINES[static_cast<size_t>(line_index)];
    Audio* audio = Audio::of(this);
    const Value entry = audio ? audio->subtitle(id) : Value::make_map();
    std::string who = entry["hablante"].as_text("");
    if (who == NARRATOR) who.clear();
    subtitles->show_line(who, entry["texto"].as_text(id));
    if (audio && audio->known(id)) {
        waiting_ = false;
        voice_left_ = audio->duration_of(id) + VOICE_GRACE;
        audio->play_voice(id);
    } else {
        wait(UNKNOWN_LINE);
    }
}

void EndingCinematic::wait(double seconds) {
    voice_left_ = -1.0;
    waiting_ = true;
    gap_left_ = seconds;
}

void EndingCinematic::process(double dt) { advance(tree() ? tree()->real_delta(dt) : dt); }

void EndingCinematic::advance(double delta) {
    if (done) return;
    if (voice_left_ >= 0.0) {
        voice_left_ -= delta;
        if (voice_left_ <= TIME_EPSILON) wait(GAP);
        return;
    }
    if (!waiting_) return;
    gap_left_ -= delta;
    if (gap_left_ > TIME_EPSILON) return;
    waiting_ = false;
    next_line();
}

void EndingCinematic::skip_now() {
    if (!done) finish(true);
}

void EndingCinematic::finish(bool skipped) {
    if (done) return;
    done = true;
    was_skipped = skipped;
    waiting_ = false;
    voice_left_ = -1.0;
    if (Audio* audio = Audio::of(this)) {
        audio->stop_voice();
        voice_watch_.disconnect();
    }
    subtitles->clear();
    finished.emit(skipped);
}

}  // namespace kelvo
