#include "game/core/user_values.h"

#include <cmath>
#include <cstdlib>

namespace kelvo::user_values {

bool flag(const Value& v, bool fallback) {
    if (v.is_bool()) return v.as_bool();
    if (v.is_int()) return v.as_int() != 0;
    if (v.is_real()) return std::isnan(v.as_real()) ? fallback : v.as_real() != 0.0;
    if (v.is_text()) {
        if (v.as_text() == "true") return true;
        if (v.as_text() == "false") return false;
    }
    return fallback;
}

double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

double real(const Value& v, double fallback) {
    if (v.is_number()) return finite_or(v.as_real(), fallback);
    if (v.is_bool()) return v.as_bool() ? 1.0 : 0.0;
    if (v.is_text() && !v.as_text().empty()) {
        char* end = nullptr;
        const double d = std::strtod(v.as_text().c_str(), &end);
        return end && *end == '\0' ? finite_or(d, fallback) : fallback;
    }
    return fallback;
}

}  // namespace kelvo::user_values
