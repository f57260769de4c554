#pragma once
// Private to the store: a cursor over one line of the text form.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace kelvo {

struct ConfigValueReader {
    std::string_view text;
    size_t pos = 0;

    void skip_space();
    bool take(char c);
    bool take_word(std::string_view word);
    bool read_hex4(uint32_t& out);
    bool read_text(std::string& out);
    bool read_number(Value& out);
    bool read_value(Value& out, int depth);
    // Only blanks or a ';' / '#' comment remain.
    bool at_end_or_comment();
};

// A section name or key: bare when it is made of safe characters, quoted otherwise.
std::string encode_config_name(std::string_view name);

}  // namespace kelvo
