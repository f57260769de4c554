/*
 * Gives physical key positions a default key code and turns key codes into the Spanish labels
 * shown on screen. default_key_for_scan works without asking the system for its layout: letters,
 * digits and punctuation come out as their US characters. key_display_name tries fixed names
 * first, then codes carrying KEY_SCAN_MASK, which it unwraps and looks up through named_scan, and
 * last plain code points, which pass through upper and utf8. An empty string means there is
 * nothing to show. No state is kept between calls.
 */
#include "engine/input/keys.h"

#include <cstdio>

namespace kelvo {

namespace {

// The size of the code point picks the sequence length; the bits then go into a lead byte and
// continuation bytes of six bits each. For Ñ (0xD1), 0xC0 | 3 gives 0xC3 and 0x80 | 0x11 gives
// 0x91. From 0x110000 up no branch matches and the result is empty.
std::string utf8(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Upper case for the letters a keyboard layout can type on its own keys (ASCII and Latin-1:
// ñ, ç, and the accented vowels of some layouts).
uint32_t upper(uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 0x20;
    // Capitals sit 0x20 lower here too, so ñ (0xF1) becomes Ñ (0xD1). 0xF7 is the division sign,
    // not a letter, and 0xFF (ÿ) stays out because its capital is not in Latin-1.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    return cp;
}

// Returns nullptr for a scan without a fixed name, so the caller must test the result before
// making a string of it. Left and right Ctrl, Shift and Super share a label; a label therefore
// does not identify a single key.
const char* named_scan(Scan s) {
    switch (s) {
        case Scan::CapsLock:
            return "Bloq Mayús";
        case Scan::PrintScreen:
            return "Impr Pant";
        case Scan::ScrollLock:
            return "Bloq Despl";
        case Scan::Pause:
            return "Pausa";
        case Scan::Insert:
            return "Insert";
        case Scan::Home:
            return "Inicio";
        case Scan::PageUp:
            return "Re Pág";
        case Scan::End:
            return "Fin";
        case Scan::PageDown:
            return "Av Pág";
        case Scan::Right:
            return "→";
        case Scan::Left:
            return "←";
        case Scan::Down:
            return "↓";
        case Scan::Up:
            return "↑";
        case Scan::NumLock:
            return "Bloq Num";
        case Scan::KpDivide:
            return "Num /";
        case Scan::KpMultiply:
            return "Num *";
        case Scan::KpMinus:
            return "Num -";
        case Scan::KpPlus:
            return "Num +";
        case Scan::KpEnter:
            return "Num Intro";
        case Scan::KpPeriod:
            return "Num .";
        case Scan::Application:
            return "Menú";
        case Scan::LCtrl:
        case Scan::RCtrl:
            return "Ctrl";
        case Scan::LShift:
        case Scan::RShift:
            return "Mayús";
        case Scan::LAlt:
            return "Alt";
        case Scan::RAlt:
            return "Alt Gr";
        case Scan::LGui:
        case Scan::RGui:
            return "Super";
        case Scan::AcBack:
            return "Atrás";
        default:
            return nullptr;
    }
}

}  // namespace

Key default_key_for_scan(Scan scan) {
    const int s = static_cast<int>(scan);
    // Scans and characters both run A to Z without gaps: Scan::C is two past Scan::A and gives 'a'
    // + 2, which is 'c'.
    if (scan >= Scan::A && scan <= Scan::Z) return static_cast<Key>('a' + (s - static_cast<int>(Scan::A)));
    // Zero cannot join this range because '0' comes before '1' in ASCII, so it has its own case
    // below.
    if (scan >= Scan::Num1 && scan <= Scan::Num9) return static_cast<Key>('1' + (s - static_cast<int>(Scan::Num1)));
    switch (scan) {
        case Scan::Unknown:
            return Key::Unknown;
        case Scan::Num0:
            return Key::Num0;
        case Scan::Return:
            return Key::Return;
        case Scan::Escape:
            return Key::Escape;
        case Scan::Backspace:
            return Key::Backspace;
        case Scan::Tab:
            return Key::Tab;
        case Scan::Space:
            return Key::Space;
        case Scan::Delete:
            return Key::Delete;
        case Scan::Minus:
            return static_cast<Key>('-');
        case Scan::Equals:
            return static_cast<Key>('=');
        case Scan::LeftBracket:
            return static_cast<Key>('[');
        case Scan::RightBracket:
            return static_cast<Key>(']');
        case Scan::Backslash:
            return static_cast<Key>('\\');
        case Scan::Semicolon:
            return static_cast<Key>(';');
        case Scan::Apostrophe:
            return static_cast<Key>('\'');
        case Scan::Grave:
            return static_cast<Key>('`');
        case Scan::Comma:
            return static_cast<Key>(',');
        case Scan::Period:
            return static_cast<Key>('.');
        case Scan::Slash:
            return static_cast<Key>('/');
        default:
            return static_cast<Key>(key_value_for_scan(scan));
    }
}

std::string key_display_name(Key key) {
    const int32_t k = static_cast<int32_t>(key);
    // The named keys must be caught before the code point path: Return and Delete are control
    // characters there and would show nothing.
    switch (key) {
        case Key::Unknown:
            return {};
        case Key::Backspace:
            return "Retroceso";
        case Key::Tab:
            return "Tab";
        case Key::Return:
            return "Intro";
        case Key::Escape:
            return "Esc";
        case Key::Space:
            return "Espacio";
        case Key::Delete:
            return "Supr";
        default:
            break;
    }
    // This has to come before the range check further down, which would reject a masked code as
    // too large to be a character.
    if (k & KEY_SCAN_MASK) {
        const Scan s = static_cast<Scan>(k & ~KEY_SCAN_MASK);
        if (s >= Scan::F1 && s <= Scan::F12) {
            char buf[8];
            // The offset starts at zero, so F5 is 4 + 1.
            std::snprintf(buf, sizeof buf, "F%d", static_cast<int>(s) - static_cast<int>(Scan::F1) + 1);
            return buf;
        }
        if (s >= Scan::Kp1 && s <= Scan::Kp0) {
            // The keypad runs 1..9 then 0.
            int digit = (static_cast<int>(s) - static_cast<int>(Scan::Kp1) + 1) % 10;
            return "Num " + std::to_string(digit);
        }
        const char* name = named_scan(s);
        return name ? name : std::string{};
    }
    // Control characters other than the named ones have nothing to show.
    if (k < 0x20 || (k >= 0x7F && k < 0xA0) || k >= 0x110000) return {};
    // Here k lies between 0x20 and 0x10FFFF, so the cast keeps its value and utf8 returns at least
    // one byte.
    return utf8(upper(static_cast<uint32_t>(k)));
}

}  // namespace kelvo
