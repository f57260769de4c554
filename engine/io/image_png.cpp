// PNG reading and writing. stb is compiled here as a private (static) copy, so another module may
// compile its own without duplicate symbols.

#include "engine/io/image.h"

#include "engine/core/log.h"
#include "engine/io/files.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

namespace kelvo {

namespace {
// The context must be the std::string that encode_png passes as &out; appending keeps earlier
// bytes if stb calls more than once.
void append_bytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

std::optional<Image> Image::decode_png(std::string_view bytes, const std::string& what) {
    int w = 0, h = 0, channels = 0;
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        log_error("Imagen demasiado grande «%s».", what.c_str());
        return std::nullopt;
    }
    // The final 4 makes stb deliver RGBA whatever the file holds; channels only receives the
    // file's own count.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                                          &channels, 4);
    if (!data) {
        log_error("No se pudo leer la imagen «%s»: %s.", what.c_str(), stbi_failure_reason());
        return std::nullopt;
    }
    // The constructor sizes the buffer to w * h * 4 bytes, exactly what stb returned, so the copy
    // can use its size.
    Image img(w, h);
    std::memcpy(img.pixels_.data(), data, img.pixels_.size());
    stbi_image_free(data);
    return img;
}

std::optional<Image> Image::load_png(const std::string& path) {
    auto bytes = files::read_bytes(path);
    if (!bytes) {
        log_error("No se pudo abrir la imagen «%s».", path.c_str());
        return std::nullopt;
    }
    return decode_png(*bytes, path);
}

std::string Image::encode_png() const {
    std::string out;
    if (empty()) return out;
    // Rows are packed without padding, hence a stride of width_ * 4. Clearing on failure makes an
    // empty string the one error signal.
    if (!stbi_write_png_to_func(append_bytes, &out, width_, height_, 4, pixels_.data(), width_ * 4)) out.clear();
    return out;
}

bool Image::save_png(const std::string& path) const {
    std::string png = encode_png();
    // Encoding finishes before the disk is touched, and an empty result skips the write, so a
    // failed encode cannot replace an existing file with nothing.
    if (png.empty() || !files::write_atomic(path, png)) {
        log_error("No se pudo guardar la imagen «%s».", path.c_str());
        return false;
    }
    return true;
}

}  // namespace kelvo
