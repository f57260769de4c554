/*
 * Builds, plays back, writes and reads scripts made of runs of held actions. Every run enters
 * through add, whether it comes from a caller, another script or parsed text, so the stored runs
 * share one normal form. Playback looks up the run covering a frame and hands its actions to a
 * ScriptedInput. Reading is all or nothing: the first bad line is logged and the whole script is
 * dropped.
 */
#include "game/core/input_script.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/core/scripted_input.h"

namespace kelvo {

namespace {

// A run longer than this is a typing slip, not a script (it would be over fifteen minutes).
constexpr int MAX_RUN_FRAMES = 60 * 60 * 15;
constexpr std::string_view NOTHING = "-";

// The returned views point into the text behind `line`, which must outlive them.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Checks spelling only: lower-case letters and underscores. A well-spelled name that no action has
// still passes.
bool action_name_ok(std::string_view w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

}  // namespace

void InputScript::add(int frames, std::vector<std::string> held) {
    // Dropping empty runs here keeps each stored run at least one frame long.
    if (frames <= 0) return;
    // Sorting and removing duplicates lets the comparison below treat "jump dash" and "dash jump
    // jump" as the same actions.
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    frames_ += frames;
    if (!runs_.empty() && runs_.back().held == held) {
        // Five frames of "dash" followed by three more become one run of eight, so neighbouring
        // runs always differ in what they hold.
        runs_.back().frames += frames;
        return;
    }
    runs_.push_back(Run{frames, std::move(held)});
}

void InputScript::append(const InputScript& other) {
    // Going through add joins the two scripts at the seam when the last run here and the first one
    // there hold the same actions.
    for (const Run& r : other.runs_) add(r.frames, r.held);
}

const std::vector<std::string>& InputScript::held_at(int frame) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<std::string> none;
    if (frame < 0) return none;
    for (const Run& r : runs_) {
        if (frame < r.frames) return r.held;
        // From here `frame` counts from the start of the next run. With runs of 3 and 2 frames,
        // frame 4 becomes 1 and falls in the second; frame 5 is past the end.
        frame -= r.frames;
    }
    return none;
}

void InputScript::apply(int frame, ScriptedInput& input) const {
    // Releasing everything first lets go of actions held on the previous frame but absent from
    // this one.
    input.release_all();
    for (const std::string& a : held_at(frame)) input.hold(a);
}

std::string InputScript::to_text(std::string_view comment) const {
    std::string out;
    size_t at = 0;
    while (at < comment.size()) {
        size_t end = comment.find('\n', at);
        if (end == std::string_view::npos) end = comment.size();
        out += "# ";
        out += comment.substr(at, end - at);
        out += '\n';
        // Steps over the newline, so a comment ending in one gets no extra "# " line.
        at = end + 1;
    }
    for (const Run& r : runs_) {
        out += std::to_string(r.frames);
        if (r.held.empty()) {
            out += ' ';
            out += NOTHING;
        }
        for (const std::string& a : r.held) {
            out += ' ';
            out += a;
        }
        out += '\n';
    }
    return out;
}

std::optional<InputScript> InputScript::parse(std::string_view text, const std::string& where) {
    InputScript script;
    int line_no = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_no;
        // Files with CRLF line ends leave a carriage return here, which would otherwise stick to
        // the last word and make it invalid.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = words_of(line);
        if (words.empty() || words.front().front() == '#') continue;
        int frames = 0;
        const std::string_view count = words.front();
        const auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), frames);
        // The pointer check refuses trailing characters: "12a" parses as 12 but stops before the
        // "a". A number too large for int is reported through `ec`.
        if (ec != std::errc{} || ptr != count.data() + count.size() || frames <= 0 || frames > MAX_RUN_FRAMES) {
            log_error("«%s», línea %d: «%.*s» no es un número de pasos válido; el guion no se usa.", where.c_str(), line_no,
                      static_cast<int>(count.size()), count.data());
            return std::nullopt;
        }
        std::vector<std::string> held;
        for (size_t i = 1; i < words.size(); ++i) {
            // The dash counts only as the single word after the number. In "5 - jump" it is
            // checked as an action name and refused.
            if (words[i] == NOTHING && words.size() == 2) break;
            if (!action_name_ok(words[i])) {
                log_error("«%s», línea %d: «%.*s» no es una acción; el guion no se usa.", where.c_str(), line_no,
                          static_cast<int>(words[i].size()), words[i].data());
                return std::nullopt;
            }
            held.emplace_back(words[i]);
        }
        // Neighbouring lines holding the same actions merge here, so writing the script again may
        // give fewer lines than were read.
        script.add(frames, std::move(held));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path) {
    const std::optional<std::string> text = files::read_text(path);
    if (!text) {
        log_error("«%s»: no se pudo leer el guion.", path.c_str());
        return std::nullopt;
    }
    return parse(*text, path);
}

bool InputScript::save(const std::string& path, std::string_view comment) const {
    if (files::write_atomic(path, to_text(comment))) return true;
    log_error("«%s»: no se pudo escribir el guion.", path.c_str());
    return false;
}

}  // namespace kelvo
