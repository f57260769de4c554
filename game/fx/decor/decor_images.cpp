// The painting's decor images: finding them, fitting them and leaving out the ones that would
// read as holes (dark and small). Statistics are cached for the program's life by image path.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/io/files.h"
#include "engine/io/image.h"
#include "engine/render/texture.h"
#include "game/fx/decor/decor_layer.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

namespace {

// Standard sRGB decoding of one channel in 0..1, so brightness is averaged in linear light: a
// stored 0.5 counts as about 0.214.
float srgb_to_linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Pictures loaded from a file carry its path as their name, and only those are cached: an
// address could be reused by a later picture made from pixels and pick up stale statistics.
bool cacheable(const Texture& texture) { return texture.name().find('/') != std::string::npos; }

}  // namespace

const std::vector<std::vector<std::string>>& DecorLayer::default_clusters() {
    static const std::vector<std::vector<std::string>> clusters = {
        {"can", "jar", "rag"}, {"tube", "rag"}, {"jar", "tube", "puddle"}, {"can", "rag", "puddle"}};
    return clusters;
}

const std::vector<std::string>& DecorLayer::flat_pngs() {
    static const std::vector<std::string> names = {"charco", "guijarros", "migas", "trapo", "cuerda"};
    return names;
}

// Kinds listed here go to the swaying drawer when the layer is built; every other prop kind goes
// to the shade.
const std::vector<std::string>& DecorLayer::sway_kinds() {
    static const std::vector<std::string> kinds = {"seaweed"};
    return kinds;
}

// Matches by substring, case included, so a numbered variant such as "charco_2" counts as flat
// too.
bool DecorLayer::is_flat_png(std::string_view name) {
    for (const std::string& f : flat_pngs())
        if (name.find(f) != std::string_view::npos) return true;
    return false;
}

// One factor serves both axes, so proportions are kept. Flat images are fitted to their box and
// may be enlarged; standing ones are capped at 1 and only ever shrink. A texture without area gets
// 1, which avoids dividing by zero.
Vec2 DecorLayer::fit_scale(const Texture& texture, std::string_view name) {
    const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    if (w <= 0.0f || h <= 0.0f) return Vec2{1.0f, 1.0f};
    const float s =
        is_flat_png(name) ? std::min(FLAT_WIDTH / w, FLAT_HEIGHT / h) : std::min({STAND_HEIGHT / h, STAND_WIDTH / w, 1.0f});
    return Vec2{s, s};
}

// Gives the mean linear luminance of the sufficiently opaque pixels and the size of the box around
// them, in the pixels of the image passed in. An empty image, or one with no such pixel, has no
// statistics.
std::optional<DecorLayer::Stats> DecorLayer::image_stats(const Image& image) {
    if (image.empty()) return std::nullopt;
    Image scan = image;
    const int longer = std::max(image.width(), image.height());
    if (longer > STATS_SIDE) {
        // Large images are measured on a reduced copy. The floor of 1 matters for thin ones: at k
        // = 4 a height of 2 would truncate to 0 rows.
        const float k = static_cast<float>(longer) / STATS_SIDE;
        scan = image.resized(std::max(1, static_cast<int>(image.width() / k)), std::max(1, static_cast<int>(image.height() / k)));
    }
    double sum = 0.0;
    int count = 0;
    int min_x = scan.width(), min_y = scan.height(), max_x = -1, max_y = -1;
    for (int y = 0; y < scan.height(); ++y)
        for (int x = 0; x < scan.width(); ++x) {
            const uint8_t* p = scan.pixel_bytes(x, y);
            // Fainter pixels count neither toward the mean nor toward the box, so transparent
            // margins can't make a small blot look large.
            if (p[3] / 255.0f < OPAQUE_ALPHA) continue;
            const float r = srgb_to_linear(p[0] / 255.0f), g = srgb_to_linear(p[1] / 255.0f), b = srgb_to_linear(p[2] / 255.0f);
            sum += 0.2126 * r + 0.7152 * g + 0.0722 * b;
            ++count;
            min_x = std::min(min_x, x), max_x = std::max(max_x, x);
            min_y = std::min(min_y, y), max_y = std::max(max_y, y);
        }
    // Past this point the division by count is defined and max_x and max_y are no longer -1.
    if (count == 0) return std::nullopt;
    Stats s;
    // The box is scaled back to source pixels, with both end columns included: columns 10 to 19 of
    // a scan 50 wide, taken from an image 200 wide, give 10 * 200 / 50 = 40.
    s.luminance = static_cast<float>(sum / count);
    s.box = Vec2{static_cast<float>(max_x - min_x + 1) * image.width() / scan.width(),
                 static_cast<float>(max_y - min_y + 1) * image.height() / scan.height()};
    return s;
}

// Only RGBA8 textures that are not render targets and still hold their full pixels are measured.
// For the others the result is empty, and that is cached as well when the texture has a path.
std::optional<DecorLayer::Stats> DecorLayer::texture_stats(const Texture& texture) {
    // Kept for the program's life: the decor images never change while it runs, and a room is
    // rebuilt on every death.
    static std::mutex lock;
    static std::map<std::string, std::optional<Stats>> cache;
    const bool keep = cacheable(texture);
    if (keep) {
        std::lock_guard<std::mutex> guard(lock);
        if (auto it = cache.find(texture.name()); it != cache.end()) return it->second;
    }
    std::optional<Stats> stats;
    const auto& px = texture.pixels();
    // Four bytes a pixel, so 64 by 32 needs 8192; the copy below reads exactly this many, hence
    // the size check first.
    const size_t need = static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
    if (texture.format() == TextureFormat::Rgba8 && !texture.is_render_target() && !px.empty() && px.size() >= need) {
        Image copy(texture.width(), texture.height());
        std::memcpy(copy.data(), px.data(), need);
        stats = image_stats(copy);
    }
    // The lock is not held while measuring, so two threads may measure the same picture; emplace
    // then keeps the first entry.
    if (keep) {
        std::lock_guard<std::mutex> guard(lock);
        cache.emplace(texture.name(), stats);
    }
    return stats;
}

// True when the image is dark and, at the size it will be shown, small on both axes. Without
// statistics the answer is false, so an unmeasurable image stays in use.
bool DecorLayer::is_dark_compact(const Texture& texture, std::string_view name) {
    const std::optional<Stats> stats = texture_stats(texture);
    if (!stats) return false;
    // Opaque box times display scale: 40 by 20 at a scale of 0.5 is compared as 20 by 10.
    const Vec2 fitted = stats->box * fit_scale(texture, name);
    return stats->luminance < DARK_LUMINANCE && fitted.x <= COMPACT_WIDTH && fitted.y <= COMPACT_HEIGHT;
}

// Loads the PNGs of the definition's folder or, without a definition, of the level's folder under
// PNG_DIR. A missing folder gives an empty list, and a file that fails to load is skipped.
std::vector<DecorLayer::Png> DecorLayer::discover_pngs(std::string_view level_id, const CuadroRegistry* cuadros,
                                                       const std::string& root) {
    CuadroRegistry::DefPtr def = cuadros ? cuadros->get_def(level_id) : nullptr;
    const std::string rel = def ? def->effective_decor_dir() : files::join(PNG_DIR, std::string(level_id));
    // A folder starting with a slash is taken as absolute; others, the empty one included, are
    // joined to the root.
    const std::string dir = !rel.empty() && rel.front() == '/' ? rel : files::join(root, rel);
    std::vector<Png> out;
    if (!files::is_dir(dir)) return out;
    for (const std::string& entry : CuadroRegistry::collect_resource_names(files::list_files(dir), ".png")) {
        const std::string path = files::join(dir, entry);
        if (!files::exists(path)) continue;
        auto img = Image::load_png(path);
        if (!img) continue;
        // The path becomes the texture's name, which is what lets its statistics be cached. The
        // stem is the name that flat matching and exclusion work on.
        out.push_back(Png{files::stem(entry), Texture::from_image(*img, {}, path)});
    }
    return out;
}

// Drops the images the definition excludes, then the dark compact ones. Exclusion needs the exact
// stem, unlike the substring match for flat images, and runs first so excluded images are never
// measured.
std::vector<DecorLayer::Png> DecorLayer::usable_pngs(std::string_view level_id, const CuadroRegistry* cuadros,
                                                     const std::string& root) {
    CuadroRegistry::DefPtr def = cuadros ? cuadros->get_def(level_id) : nullptr;
    std::vector<Png> out;
    for (Png& png : discover_pngs(level_id, cuadros, root)) {
        if (def &&
            std::find(def->decor_exclude_pngs.begin(), def->decor_exclude_pngs.end(), png.name) != def->decor_exclude_pngs.end())
            continue;
        if (is_dark_compact(*png.texture, png.name)) continue;
        out.push_back(std::move(png));
    }
    return out;
}

}  // namespace kelvo
