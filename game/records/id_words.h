#pragma once
// Readable words from a data id: "musa_rota" -> "Musa Rota". Menus use it for records that carry no
// label of their own. Ids are ASCII, so only ASCII letters are capitalised.

#include <string>
#include <string_view>

namespace kelvo {

// Underscores become single spaces and each word starts with a capital letter.
inline std::string words_from_id(std::string_view id) {
    std::string out;
    bool word_start = true;
    for (char c : id) {
        if (c == '_' || c == ' ') {
            word_start = true;
            continue;
        }
        if (word_start && !out.empty()) out.push_back(' ');
        out.push_back(word_start && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        word_start = false;
    }
    return out;
}

}  // namespace kelvo
