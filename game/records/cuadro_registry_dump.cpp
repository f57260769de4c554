// The registry dump: a plain-text listing of the painting and pigment registries for tools and
// checks, printed by the "--registry-dump" switch.

#include <cstdarg>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/records/cuadro_registry.h"
#include "game/records/pigments.h"

namespace kelvo {

namespace {

const char* yes_no(bool b) { return b ? "true" : "false"; }

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Formats twice: the first pass writes nothing and only measures, the second fills a string of
// exactly that length. A formatting error or an empty result gives an empty string.
std::string format(const char* fmt, ...) {
    va_list a;
    va_start(a, fmt);
    va_list copy;
    // The measuring pass uses up the argument list it is given, so it gets a copy and the original
    // stays fresh for the second pass.
    va_copy(copy, a);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    // The extra byte is for the terminator, which lands on the string's own closing null.
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, a);
    va_end(a);
    return out;
}

}  // namespace

std::string CuadroRegistry::dump_text(const Pigments& pigments) const {
    std::vector<DefPtr> all = all_defs(true);
    std::vector<DefPtr> selector = selector_defs();
    int playable = 0;
    // Counts only within the selector list, so a hidden playable painting prints playable=true on
    // its line below yet adds nothing to this total.
    for (const DefPtr& def : selector) playable += def->is_playable() ? 1 : 0;

    std::vector<std::string> lines;
    lines.push_back(format("CUADRO_REGISTRY total=%d selector=%d playable=%d", static_cast<int>(all.size()),
                           static_cast<int>(selector.size()), playable));
    for (const DefPtr& def : all) {
        // Sizes are cast to int because %d reads an int from the variable arguments, and a size_t
        // there would not match.
        lines.push_back(format("  cuadro id=%s order=%d intro=%s hidden=%s playable=%s pigment=%s weak=%s rooms=%d",
                               def->id.c_str(), def->selector_order, yes_no(def->is_intro), yes_no(def->hidden),
                               yes_no(def->is_playable()), def->pigment_id.c_str(), def->weakness_pigment.c_str(),
                               static_cast<int>(def->rooms.size())));
    }
    std::vector<std::string> pigment_ids = pigments.ids();
    lines.push_back(format("PIGMENT_REGISTRY total=%d", static_cast<int>(pigment_ids.size())));
    for (const std::string& id : pigment_ids) {
        auto data = pigments.get_data(id);
        // An id without data still gets its line, with an empty name and a cost of -1, so the
        // number of pigment lines agrees with the total above.
        lines.push_back(format("  pigment id=%s name=%s cost=%d", id.c_str(), data ? data->display_name.c_str() : "",
                               data ? data->paint_cost : -1));
    }

    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The separator goes before each line but the first, which is why the text has no final
        // line end; registry_dump adds one for each output.
        if (i) text += '\n';
        text += lines[i];
    }
    return text;
}

// Standard output gets the text whatever the target. A failed file write is only logged, and the
// text is returned all the same.
std::string CuadroRegistry::registry_dump(std::string_view target, const Pigments& pigments) const {
    std::string text = dump_text(pigments);
    // The dump is the program's output, not a log line: it goes to standard output as it is.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed before the target is opened, so that with a target such as /dev/stdout the printed
    // copy comes out ahead of the written one.
    std::fflush(stdout);
    if (!target.empty() && target != "-") {
        std::string path(target);
        // A FIFO, a terminal or /dev/stdout is written to, never renamed over.
        const bool special = files::exists(path) && !files::is_regular(path);
        const std::string out = text + "\n";
        if (!(special ? files::write_through(path, out) : files::write_atomic(path, out)))
            log_error("No se pudo escribir el volcado de registros en «%s».", path.c_str());
    }
    return text;
}

}  // namespace kelvo
