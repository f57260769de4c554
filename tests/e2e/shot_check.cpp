// kelvo_capturas: judges the shots of one window tour in one process.
//
//   kelvo_capturas <shot folder> <reference folder> [<key>...] -- <shot>...
//
// Every named shot must be there and look like something (more than 50 colours), and no two may look
// alike (they differ in more than 500 pixels): a tour that stalls takes the same picture twice. Each
// key frame, halved to 320x180, is held to <reference folder>/<key>.png. The tours run on the game's
// fixed step and llvmpipe draws the same frame from the same input, so the tolerance is narrow: a
// frame departs from its reference when any pixel is off by more than 24 in a channel (a one-pixel
// change of a sprite shows by far more), or when more than 1% of its pixels are off by more than 4
// (a shift or a change of colour over a region).
//
// With KELVO_REFERENCIAS=escribir in the environment the key frames are written as the references
// instead (tests/e2e/regenerate_references.sh does that after a deliberate change of the look).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/image.h"

namespace {

using kelvo::Image;

constexpr int REFERENCE_WIDTH = 320;
constexpr int REFERENCE_HEIGHT = 180;
constexpr int MIN_COLOURS = 50;
constexpr int MIN_DIFFERENT_PIXELS = 500;
constexpr int LOUD = 24;  // a channel off by more than this fails the frame at once
constexpr int QUIET = 4;  // off by more than this counts towards the share below
constexpr double QUIET_SHARE = 0.01;

int channel_gap(const Image& a, const Image& b, int x, int y) {
    const uint8_t* p = a.pixel_bytes(x, y);
    const uint8_t* q = b.pixel_bytes(x, y);
    int gap = 0;
    for (int c = 0; c < 3; ++c) gap = std::max(gap, std::abs(int(p[c]) - int(q[c])));
    return gap;
}

int colour_count(const Image& img) {
    std::set<uint32_t> seen;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const uint8_t* p = img.pixel_bytes(x, y);
            seen.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            if (static_cast<int>(seen.size()) > MIN_COLOURS) return static_cast<int>(seen.size());
        }
    return static_cast<int>(seen.size());
}

int differing_pixels(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += channel_gap(a, b, x, y) > 0;
    return n;
}

Image reference_size(const Image& shot) {
    if (shot.width() == REFERENCE_WIDTH && shot.height() == REFERENCE_HEIGHT) return shot;
    return shot.resized(REFERENCE_WIDTH, REFERENCE_HEIGHT);
}

// Empty when the frame keeps to its reference; otherwise what departs, in one line.
std::string departure(const Image& frame, const Image& reference) {
    if (frame.width() != reference.width() || frame.height() != reference.height())
        return "mide " + std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + " y la referencia " +
               std::to_string(reference.width()) + "x" + std::to_string(reference.height());
    int loud = 0, quiet = 0, worst = 0;
    int x0 = frame.width(), y0 = frame.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const int gap = channel_gap(frame, reference, x, y);
            worst = std::max(worst, gap);
            if (gap > QUIET) ++quiet;
            if (gap > LOUD) ++loud;
            if (gap > QUIET) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    const int allowed = static_cast<int>(QUIET_SHARE * frame.width() * frame.height());
    if (loud == 0 && quiet <= allowed) return "";
    char line[256];
    std::snprintf(line, sizeof line,
                  "%d píxeles difieren en más de %d y %d en más de %d (se admiten %d); la mayor diferencia es %d, "
                  "en la región (%d,%d)-(%d,%d) de %dx%d",
                  loud, LOUD, quiet, QUIET, allowed, worst, x0, y0, x1, y1, frame.width(), frame.height());
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "uso: kelvo_capturas <carpeta> <referencias> [clave...] -- <captura>...\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string refs = argv[2];
    std::vector<std::string> keys, shots;
    bool after = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--" && !after) {
            after = true;
            continue;
        }
        (after ? shots : keys).push_back(a);
    }
    const char* mode = std::getenv("KELVO_REFERENCIAS");
    const bool write = mode && std::string(mode) == "escribir";

    bool ok = true;
    std::vector<Image> images;
    for (const std::string& name : shots) {
        std::optional<Image> img = Image::load_png(kelvo::files::join(out, name + ".png"));
        if (!img) {
            std::printf("falta la captura %s.png\n", name.c_str());
            return 1;
        }
        const int colours = colour_count(*img);
        if (colours <= MIN_COLOURS) {
            std::printf("%s.png casi no tiene colores (%d)\n", name.c_str(), colours);
            ok = false;
        }
        images.push_back(std::move(*img));
    }
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            if (differing_pixels(images[i], images[j]) <= MIN_DIFFERENT_PIXELS) {
                std::printf("%s y %s se ven iguales\n", shots[i].c_str(), shots[j].c_str());
                ok = false;
            }

    if (write && !kelvo::files::make_dirs(refs)) {
        std::printf("no se pudo crear %s\n", refs.c_str());
        return 1;
    }
    for (const std::string& key : keys) {
        const auto at = std::find(shots.begin(), shots.end(), key);
        if (at == shots.end()) {
            std::printf("la clave %s no es una de las capturas del recorrido\n", key.c_str());
            ok = false;
            continue;
        }
        const Image frame = reference_size(images[static_cast<size_t>(at - shots.begin())]);
        const std::string path = kelvo::files::join(refs, key + ".png");
        if (write) {
            if (!frame.save_png(path)) {
                std::printf("no se pudo escribir %s\n", path.c_str());
                ok = false;
            } else {
                std::printf("referencia escrita: %s\n", path.c_str());
            }
            continue;
        }
        const std::optional<Image> reference = Image::load_png(path);
        if (!reference) {
            std::printf("la captura %s no tiene referencia (%s); tests/e2e/regenerate_references.sh la escribe\n", key.c_str(),
                        path.c_str());
            ok = false;
            continue;
        }
        const std::string why = departure(frame, *reference);
        if (!why.empty()) {
            std::printf("la captura %s se aparta de su referencia %s: %s\n", key.c_str(), path.c_str(), why.c_str());
            const std::string seen = kelvo::files::join(out, key + ".vista.png");
            if (frame.save_png(seen)) std::printf("  lo que se vio, a ese tamaño: %s\n", seen.c_str());
            ok = false;
        }
    }
    if (ok) std::printf("%zu capturas correctas, %zu frente a su referencia\n", shots.size(), keys.size());
    return ok ? 0 : 1;
}
