#pragma once
// InputScript: a run of a scripted player written down frame by frame, for a ScriptedInput to play
// back: a list of runs, each a number of fixed steps and the actions held through them. The route
// finder writes its routes as scripts; the replay runs and the test tours read them.
//
// Text form, one run per line: the number of frames, then the held actions separated by blanks, or
// "-" when nothing is held. Empty lines and lines starting with "#" are comments. A one-frame press
// is a run of one frame: a ScriptedInput sees it go down on that frame and up on the next.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

class ScriptedInput;

class InputScript {
public:
    struct Run {
        int frames = 0;
        // Action names, sorted, each once.
        std::vector<std::string> held;
        bool operator==(const Run&) const = default;
    };

    // Appends `frames` steps holding `held`; joins the last run when it holds the same actions.
    void add(int frames, std::vector<std::string> held);
    void append(const InputScript& other);
    const std::vector<Run>& runs() const { return runs_; }
    int frame_count() const { return frames_; }
    bool empty() const { return frames_ == 0; }

    // The actions held on frame `frame` (from 0); nothing before the start or past the end.
    const std::vector<std::string>& held_at(int frame) const;
    // Sets what `input` wants for frame `frame`: every action released, then that frame's held.
    // The caller runs begin_frame as usual.
    void apply(int frame, ScriptedInput& input) const;

    // The text form; `comment` (may hold several lines) goes first, each line after "# ".
    std::string to_text(std::string_view comment = {}) const;
    // Reads the text form; nullopt with one Spanish log line naming `where` and the line at fault.
    static std::optional<InputScript> parse(std::string_view text, const std::string& where);
    // The same from a file; nullopt (logged) when it cannot be read.
    static std::optional<InputScript> load(const std::string& path);
    // Writes the text form safely; false (logged) on failure.
    bool save(const std::string& path, std::string_view comment = {}) const;

    bool operator==(const InputScript&) const = default;

private:
    std::vector<Run> runs_;
    int frames_ = 0;
};

}  // namespace kelvo
