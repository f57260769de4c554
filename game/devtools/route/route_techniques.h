#pragma once
// The moves a route may use. Running and jumping are always allowed; the dash, wall kicks and the
// air dash are added one by one, so the route finder can say which of them a room demands. Written
// in painting records and on the command line by their Spanish names.

#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct CuadroDef;

class Techniques {
public:
    // Bits of the moves beyond running and jumping.
    static constexpr unsigned DASH = 1;
    static constexpr unsigned WALL_KICK = 2;
    // The air dash needs the dash.
    static constexpr unsigned AIR_DASH = 4;
    static constexpr unsigned ALL = DASH | WALL_KICK | AIR_DASH;
    // What a painting whose record names none allows: every move of a hero without capa pieces.
    static constexpr unsigned BASE_HERO = DASH | WALL_KICK;

    static constexpr const char* RUN_JUMP_NAME = "salto";
    static constexpr const char* DASH_NAME = "dash";
    static constexpr const char* WALL_KICK_NAME = "rebote";
    static constexpr const char* AIR_DASH_NAME = "dash_aereo";

    constexpr Techniques() = default;
    constexpr explicit Techniques(unsigned bits) : bits_(bits & ALL) {}

    unsigned bits() const { return bits_; }
    bool has(unsigned bit) const { return (bits_ & bit) != 0; }
    bool covers(Techniques other) const { return (other.bits_ & ~bits_) == 0; }
    int count() const;
    // A set is usable when the air dash comes with the dash.
    bool valid() const { return !has(AIR_DASH) || has(DASH); }
    bool operator==(const Techniques&) const = default;

    // "salto", "salto + dash", "salto + dash + rebote + dash_aereo".
    std::string names() const;
    // Names separated by commas, blanks or "+" ("salto" may be written or not); unknown names are
    // logged once each (naming `where`) and skipped. An air dash without the dash brings the dash.
    static Techniques parse(std::string_view text, const std::string& where);
    static Techniques from_names(const std::vector<std::string>& names, const std::string& where);
    // What a painting allows: its record's list, or BASE_HERO when it names none.
    static Techniques allowed_by(const CuadroDef& def);
    // Every usable subset of `allowed`, smallest first (ties in bit order), `allowed` itself last.
    static std::vector<Techniques> ladder(Techniques allowed);

private:
    unsigned bits_ = 0;
};

}  // namespace kelvo
