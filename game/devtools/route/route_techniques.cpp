/*
 * Turns sets of route moves into Spanish names and back, and lists the sets worth trying. Parsed
 * text and record lists both end in from_names, and NAMES serves both directions, so a name that
 * is written can be read back.
 */
#include "game/devtools/route/route_techniques.h"

#include <algorithm>
#include <bit>

#include "engine/core/log.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

namespace {

struct Named {
    unsigned bit;
    const char* name;
};
// The order here is the order of the names in a text, whatever order they were given in.
constexpr Named NAMES[] = {
    {Techniques::DASH, Techniques::DASH_NAME},
    {Techniques::WALL_KICK, Techniques::WALL_KICK_NAME},
    {Techniques::AIR_DASH, Techniques::AIR_DASH_NAME},
};

}  // namespace

int Techniques::count() const { return std::popcount(bits_); }

std::string Techniques::names() const {
    std::string out = RUN_JUMP_NAME;
    for (const Named& n : NAMES)
        if (has(n.bit)) out += std::string(" + ") + n.name;
    return out;
}

Techniques Techniques::from_names(const std::vector<std::string>& names, const std::string& where) {
    unsigned bits = 0;
    for (const std::string& word : names) {
        if (word == RUN_JUMP_NAME) continue;
        const Named* found = nullptr;
        for (const Named& n : NAMES)
            if (word == n.name) found = &n;
        if (!found) {
            log_warning("%s: técnica desconocida «%s»; se ignora.", where.c_str(), word.c_str());
            continue;
        }
        bits |= found->bit;
    }
    // "dash_aereo" alone gives 4, which becomes 5, so the result passes valid().
    if (bits & AIR_DASH) bits |= DASH;
    return Techniques(bits);
}

Techniques Techniques::parse(std::string_view text, const std::string& where) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '+' || c == '\t') {
            // Empty words are dropped, so the comma and blank in "dash, rebote" part two words,
            // not three.
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return from_names(words, where);
}

Techniques Techniques::allowed_by(const CuadroDef& def) {
    // A list holding just "salto" is not empty and gives no bits: running and jumping alone.
    if (def.route_techniques.empty()) return Techniques(BASE_HERO);
    return from_names(def.route_techniques, "cuadro «" + def.id + "», route_techniques");
}

std::vector<Techniques> Techniques::ladder(Techniques allowed) {
    std::vector<Techniques> out;
    for (unsigned bits = 0; bits <= ALL; ++bits) {
        const Techniques t(bits);
        // Of 0 to 7, valid() drops 4 and 6; BASE_HERO (3) leaves 0, 1, 2 and 3.
        if (t.bits() == bits && t.valid() && allowed.covers(t)) out.push_back(t);
    }
    std::stable_sort(out.begin(), out.end(), [](Techniques a, Techniques b) { return a.count() < b.count(); });
    return out;
}

}  // namespace kelvo
