// SPDX-License-Identifier: GPL-3.0-or-later
// The window's letter spacing on scaled screens, measured on what Qt draws with the
// application's font and font engine as the program sets them up: each glyph of a few of the
// window's words is drawn on its own at the position the layout gives it, and the gap between
// the ink of consecutive glyphs is compared with the gap at 200 %. Where the layout's advances
// do not scale with the glyphs ("N inguna") the two differ by more than a device pixel. A plain
// program, built for Windows and run under Wine (tests/e2e/wine_letter_spacing.sh); it prints
// each measurement and ends with 1 on a fault.
#include "Application.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct TInkEdges
{
    qreal left = 0;
    qreal right = 0;
};

// Where the ink of glyph `index` of the word begins and ends, in the word's own (100 %)
// pixels: each edge at the first and last column of full ink, moved out by the partial ink of
// the columns beyond it, so that edges drawn smoothed are placed to a fraction of a pixel.
TInkEdges InkEdges(const QGlyphRun& word, int index, qreal scale)
{
    const QRectF bounds = word.boundingRect();
    QImage picture(qCeil((bounds.width() + 8) * scale), qCeil((bounds.height() + 8) * scale),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    QGlyphRun glyph = word;
    glyph.setGlyphIndexes({word.glyphIndexes().at(index)});
    glyph.setPositions({word.positions().at(index)});
    {
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        painter.drawGlyphRun(QPointF(4, 4) - bounds.topLeft(), glyph);
    }
    // The darkest pixel of each column, 0 to 1.
    std::vector<qreal> ink(static_cast<std::size_t>(picture.width()));
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (std::size_t x = 0; x < ink.size(); ++x)
            ink[x] = std::max(ink[x], (255 - qGray(line[x])) / 255.0);
    }
    const qreal full = *std::max_element(ink.begin(), ink.end()) * 0.9;
    std::size_t first = 0;
    while (first < ink.size() && ink[first] < full)
        ++first;
    std::size_t last = ink.size() - 1;
    while (last > first && ink[last] < full)
        --last;
    TInkEdges edges{qreal(first), qreal(last + 1)};
    for (std::size_t x = 0; x < first; ++x)
        edges.left -= ink[x] / full;
    for (std::size_t x = last + 1; x < ink.size(); ++x)
        edges.right += ink[x] / full;
    return {edges.left / scale, edges.right / scale};
}

// The gaps between the ink of consecutive glyphs of the word at that scale.
std::vector<qreal> Gaps(const QFont& font, const QString& word, qreal scale)
{
    QTextLayout layout(word, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    std::vector<qreal> gaps;
    if (runs.size() != 1)
        return gaps;
    TInkEdges previous = InkEdges(runs.first(), 0, scale);
    for (int i = 1; i < runs.first().glyphIndexes().size(); ++i) {
        const TInkEdges edges = InkEdges(runs.first(), i, scale);
        gaps.push_back(edges.left - previous.right);
        previous = edges;
    }
    return gaps;
}

} // namespace

int main(int argc, char** argv)
{
    TApplication::PrepareEnvironment();
    TApplication application(argc, argv);
    const QFont font = QApplication::font();
    const QFontInfo drawn(font);
    std::printf("font: %s %.1f pt, %d px\n", qPrintable(drawn.family()), font.pointSizeF(),
                drawn.pixelSize());
    // An engine that cannot find the font's file draws another family (under Wine, a serif).
    if (drawn.family() != font.family()) {
        std::printf("FAIL: %s is drawn with %s\n", qPrintable(font.family()),
                    qPrintable(drawn.family()));
        return 1;
    }
    // Words of the main window with the glyphs where the gaps showed.
    const QStringList words = {QStringLiteral("Ninguna"), QStringLiteral("mensaje"),
                               QStringLiteral("Formato"), QStringLiteral("Caducidad")};
    constexpr qreal kReferenceScale = 2;
    int faults = 0;
    for (const QString& word : words) {
        const std::vector<qreal> reference = Gaps(font, word, kReferenceScale);
        if (reference.size() + 1 != static_cast<std::size_t>(word.size())) {
            std::printf("FAIL: %s is not laid out as one glyph per letter\n", qPrintable(word));
            ++faults;
            continue;
        }
        for (const qreal scale : {1.25, 1.5, 1.75}) {
            const std::vector<qreal> gaps = Gaps(font, word, scale);
            if (gaps.size() != reference.size()) {
                std::printf("FAIL: %s is laid out otherwise at %.0f %%\n", qPrintable(word),
                            scale * 100);
                ++faults;
                continue;
            }
            std::printf("%-9s %3.0f %%:", qPrintable(word), scale * 100);
            qreal worst = 0;
            for (std::size_t i = 0; i < reference.size(); ++i) {
                // In device pixels at that scale.
                const qreal off = (gaps.at(i) - reference.at(i)) * scale;
                std::printf(" %+5.2f", off);
                worst = std::max(worst, std::abs(off));
            }
            const bool even = worst <= 1;
            std::printf("  %s\n", even ? "ok" : "FAIL: uneven");
            faults += even ? 0 : 1;
        }
    }
    return faults == 0 ? 0 : 1;
}
