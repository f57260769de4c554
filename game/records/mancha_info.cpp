/*
 * Turns a stain state into display names; a level of 7 reads as "Empapado" and an unknown hour as
 * "Día".
 */
#include "game/records/mancha_info.h"

#include <algorithm>

namespace kelvo {

std::string ManchaInfo::level_name() const { return std::string(NAMES[static_cast<size_t>(std::clamp(level, 0, 3))]); }

std::string ManchaInfo::hour_name() const {
    if (hour == "tarde") return "Tarde";
    if (hour == "noche") return "Noche";
    if (hour == "vela") return "A la luz de una vela";
    return "Día";
}

}  // namespace kelvo
