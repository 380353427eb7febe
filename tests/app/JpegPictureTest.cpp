// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding JPEG pictures: pictures made here with libjpeg's encoder, in colour and greyscale,
// baseline and progressive, come back at their size and colours as Qt's 32-bit pixels, opaque;
// what is not a whole JPEG gives a null image.
#include "JpegPicture.h"

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace {

// Four flat quadrants of colours whose channels differ widely, so that a channel read in the
// wrong place shows.
QColor QuadrantColour(int x, int y, int width, int height)
{
    static const QColor colours[] = {QColor(200, 30, 40), QColor(20, 180, 60), QColor(30, 50, 220),
                                     QColor(240, 240, 240)};
    return colours[(x >= width / 2 ? 1 : 0) + (y >= height / 2 ? 2 : 0)];
}

QByteArray EncodeJpeg(int width, int height, bool greyscale, bool progressive)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = greyscale ? 1 : 3;
    info.in_color_space = greyscale ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            const QColor colour = QuadrantColour(x, y, width, height);
            if (greyscale) {
                row[static_cast<std::size_t>(x)] = static_cast<unsigned char>(qGray(colour.rgb()));
            } else {
                unsigned char* pixel = &row[static_cast<std::size_t>(x) * 3];
                pixel[0] = static_cast<unsigned char>(colour.red());
                pixel[1] = static_cast<unsigned char>(colour.green());
                pixel[2] = static_cast<unsigned char>(colour.blue());
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray jpeg(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return jpeg;
}

struct TPictureCase
{
    int width;
    int height;
    bool greyscale;
    bool progressive;
};

TEST(DecodeJpeg, PicturesComeBackAsOpaqueRgb32AtTheirSizeAndColours)
{
    // An odd size too: the last blocks of each row and column are partial.
    const TPictureCase cases[] = {{64, 48, false, false},
                                  {64, 48, false, true},
                                  {64, 48, true, false},
                                  {67, 35, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " grey " << c.greyscale
                                        << " progressive " << c.progressive);
        const QImage image = DecodeJpeg(EncodeJpeg(c.width, c.height, c.greyscale, c.progressive));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        bool opaque = true;
        for (int y = 0; y < c.height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < c.width; ++x)
                opaque = opaque && qAlpha(line[x]) == 255;
        }
        // Each quadrant's colour at its centre, away from the edges that lossy coding blurs.
        int worst = 0;
        for (const auto& [x, y] :
             {std::pair{c.width / 4, c.height / 4}, std::pair{3 * c.width / 4, c.height / 4},
              std::pair{c.width / 4, 3 * c.height / 4},
              std::pair{3 * c.width / 4, 3 * c.height / 4}}) {
            const QRgb pixel = image.pixel(x, y);
            const QRgb colour = QuadrantColour(x, y, c.width, c.height).rgb();
            const int expected[] = {c.greyscale ? qGray(colour) : qRed(colour),
                                    c.greyscale ? qGray(colour) : qGreen(colour),
                                    c.greyscale ? qGray(colour) : qBlue(colour)};
            const int got[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            for (int i = 0; i < 3; ++i)
                worst = std::max(worst, std::abs(got[i] - expected[i]));
        }
        EXPECT_TRUE(opaque);
        // A swapped or shifted channel is off by 150 or more.
        EXPECT_LE(worst, 12);
    }
}

TEST(DecodeJpeg, WhatIsNotAWholeJpegGivesANullImage)
{
    const QByteArray whole = EncodeJpeg(32, 32, false, false);
    const QByteArray notJpeg[] = {QByteArray(), QByteArray("not a picture"),
                                  whole.left(whole.size() / 3), QByteArray(2048, '\xFF')};
    for (const QByteArray& data : notJpeg)
        EXPECT_TRUE(DecodeJpeg(data).isNull()) << data.size() << " bytes";
}

TEST(DecodeJpeg, TheWindowsPicturesDecode)
{
    for (const auto& [path, size] : {std::pair{":/assets/image1.jpg", QSize(400, 387)},
                                     std::pair{":/assets/image2.jpg", QSize(900, 75)}}) {
        const QImage image = LoadJpegResource(QLatin1String(path));
        EXPECT_EQ(image.size(), size) << path;
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << path;
    }
}

} // namespace
