/*
 * Steps through LINES one at a time: next_line() shows a subtitle and hands the line to
 * narration_, and advance() calls it again when narration_ reports that the line is over.
 * enter_tree() builds the children, starts the music and begins the first line itself. Running
 * past the last line or skipping leads to finish(), which ends the narration and emits `finished`
 * a single time.
 */
#include "game/cuadros/galeria/ending/ending_cinematic.h"

#include <algorithm>

#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "game/cinematics/cine_panel.h"
#include "game/cinematics/skip_hold.h"
#include "game/cinematics/subtitle_bar.h"
#include "game/core/audio.h"
#include "game/core/game_data.h"

namespace kelvo {

namespace {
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
        narration_.listen(this, *audio);
        audio->play_music(MUSIC);
    }
    // The image's time is that of the whole narration. With no audio that is 3 x (6.0 + 0.45) =
    // 19.35 s; the 14 s floor counts when the voices average under about 4.2 s.
    double total = 0.0;
    for (const char* id : LINES) total += (audio ? audio->duration_of(id) : SILENT_VOICE) + GAP;
    if (files::exists(GameData::packaged_path(this, IMAGE_PATH)))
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
    Narration::show_subtitle(*subtitles, audio, id, NARRATOR);
    if (audio && audio->known(id))
        narration_.speak(*audio, id, VOICE_GRACE);
    else
        narration_.stand(id, UNKNOWN_LINE);
}

void EndingCinematic::process(double dt) { advance(tree() ? tree()->real_delta(dt) : dt); }

void EndingCinematic::advance(double delta) {
    if (done) return;
    if (narration_.advance(delta)) next_line();
}

void EndingCinematic::skip_now() {
    if (!done) finish(true);
}

void EndingCinematic::finish(bool skipped) {
    if (done) return;
    done = true;
    was_skipped = skipped;
    narration_.finish(Audio::of(this));
    subtitles->clear();
    // Emitted last: the listener in EndingSequence queues this node for freeing.
    finished.emit(skipped);
}

}  // namespace kelvo
