#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/image.h"
#include "temp_dir.h"

using namespace kelvo;
using kelvo::testing::TempDir;

namespace {
std::vector<int> channel_row(const Image& img, int y, int c) {
    std::vector<int> out;
    for (int x = 0; x < img.width(); ++x) out.push_back(img.pixel_bytes(x, y)[c]);
    return out;
}
}  // namespace

TEST(Image, PixelsSurviveAPngRoundTrip) {
    TempDir dir;
    Image img(5, 3, Color::from_rgba8(10, 20, 30, 40));
    img.set_pixel(0, 0, Color::from_rgba8(255, 0, 0, 255));
    img.set_pixel(4, 2, Color::from_rgba8(1, 2, 3, 0));
    img.set_pixel(2, 1, Color(2.0f, -1.0f, 0.5f, 1.0f));  // out-of-range channels clamp
    ASSERT_TRUE(img.save_png(dir.file("a.png")));

    auto back = Image::load_png(dir.file("a.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->bytes(), img.bytes());
    EXPECT_EQ(back->get_pixel(0, 0), Color::from_rgba8(255, 0, 0, 255));
    EXPECT_EQ(back->get_pixel(2, 1), Color::from_rgba8(255, 0, 128, 255));
    EXPECT_EQ(back->get_pixel(1, 1), Color::from_rgba8(10, 20, 30, 40));
}

TEST(Image, BadPngsAndEmptyImagesFailWithALogLine) {
    TempDir dir;
    std::vector<std::string> lines;
    LogSink prev = set_log_sink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(files::write_atomic(dir.file("roto.png"), "\x89PNG\r\n\x1a\n basura"));
    EXPECT_FALSE(Image::load_png(dir.file("roto.png")));
    EXPECT_FALSE(Image::load_png(dir.file("falta.png")));
    EXPECT_FALSE(Image().save_png(dir.file("vacia.png")));
    EXPECT_TRUE(Image(0, 4).empty());
    set_log_sink(prev);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("roto.png"), std::string::npos);
    EXPECT_NE(lines[1].find("falta.png"), std::string::npos);
}

TEST(Image, BilinearResizeMapsPixelCentres) {
    Image src(2, 1, Color::black());
    src.set_pixel(1, 0, Color::white());
    // 2 -> 4: centres at 0.25 and 0.75 of the way; the outer pixels clamp to the edges.
    EXPECT_EQ(channel_row(src.resized(4, 1), 0, 0), (std::vector<int>{0, 64, 191, 255}));
    EXPECT_EQ(channel_row(src.resized(3, 1), 0, 0), (std::vector<int>{0, 128, 255}));
    EXPECT_EQ(channel_row(src.resized(1, 1), 0, 0), (std::vector<int>{128}));

    Image square(2, 2, Color::from_rgba8(0, 0, 0, 255));
    square.set_pixel(1, 1, Color::from_rgba8(200, 100, 40, 255));
    Image one = square.resized(1, 1);
    EXPECT_EQ(one.get_pixel(0, 0), Color::from_rgba8(50, 25, 10, 255));
    EXPECT_EQ(square.resized(2, 2).bytes(), square.bytes());
    EXPECT_TRUE(square.resized(0, 3).empty());
}

TEST(Image, ResizeDoesNotBleedHiddenColourOfTransparentPixels) {
    Image src(2, 1, Color::from_rgba8(255, 0, 0, 0));  // invisible red
    src.set_pixel(1, 0, Color::from_rgba8(0, 0, 255, 255));
    Image mid = src.resized(3, 1);
    const uint8_t* p = mid.pixel_bytes(1, 0);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[3], 128);
}

TEST(Image, SrgbToLinearLeavesAlphaAlone) {
    Image img(3, 1);
    img.set_pixel(0, 0, Color::from_rgba8(0, 255, 128, 77));
    img.set_pixel(1, 0, Color::from_rgba8(188, 10, 64, 255));
    img.srgb_to_linear();
    const uint8_t* a = img.pixel_bytes(0, 0);
    const uint8_t* b = img.pixel_bytes(1, 0);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 255);
    EXPECT_EQ(a[2], 55);  // mid-grey sRGB is about 21.6 % light
    EXPECT_EQ(a[3], 77);
    EXPECT_EQ(b[0], 128);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 13);
}
