// SPDX-License-Identifier: GPL-3.0-or-later
// The scale chosen for a screen whose work area is too small for the window.
#include "ScreenFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace selvanor::test {
namespace {

struct TFitCase
{
    const char* name;
    qreal screenScale;
    QSize workArea; // device pixels
    qreal expected;
};

TEST(ScreenFit, LargestScaleThatFitsNeverAboveTheScreensNorBelowOne)
{
    const QSize layout(798, 734);
    const TFitCase cases[] = {
        {"fits at 100 %", 1.0, {1920, 1040}, 1.0},
        {"fits at 125 %", 1.25, {1920, 1040}, 1.25},
        {"fits exactly", 1.5, {1197, 1101}, 1.5},
        // 150 % on 1920 x 1080 less a 60-pixel taskbar: 1020 / 734 = 1.389..., 133/96.
        {"150 % with a taskbar", 1.5, {1920, 1020}, 133.0 / 96},
        // 125 % on 1600 x 900 less 50 pixels: 850 / 734 = 1.158..., 111/96.
        {"125 % on 1600 x 900", 1.25, {1600, 850}, 111.0 / 96},
        // Too narrow rather than too short: 1000 / 798 = 1.253..., 120/96.
        {"a narrow work area", 2.0, {1000, 2000}, 120.0 / 96},
        {"1366 x 768 with a taskbar stays at 1x", 1.0, {1366, 728}, 1.0},
        {"125 % on 1366 x 768 goes down to 1x only", 1.25, {1366, 728}, 1.0},
        {"a scale below 1 that fits is kept", 0.75, {1366, 728}, 0.75},
        {"no work area known", 1.5, {0, 0}, 1.5},
    };
    for (const TFitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qreal scale = FittingScale(c.screenScale, c.workArea, layout);
        EXPECT_DOUBLE_EQ(scale, c.expected);
        if (scale > 1 && scale < c.screenScale) {
            // The window at that scale fits, and at the next 96th it would not.
            EXPECT_LE(std::lround(layout.width() * scale), c.workArea.width());
            EXPECT_LE(std::lround(layout.height() * scale), c.workArea.height());
            const qreal next = scale + 1.0 / 96;
            EXPECT_TRUE(layout.width() * next > c.workArea.width() ||
                        layout.height() * next > c.workArea.height());
        }
    }
}

} // namespace
} // namespace selvanor::test
