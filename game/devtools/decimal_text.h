#pragma once
// A figure the development tools print, written as Spanish writes it: two decimals after a comma.

#include <algorithm>
#include <cstdio>
#include <string>

namespace kelvo {

inline std::string decimal_text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

}  // namespace kelvo
