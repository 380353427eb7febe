// SPDX-License-Identifier: GPL-3.0-or-later
// Group boxes as Windows draws them, read from the pixels of the real window.
#include "WindowFixture.h"

#include <QGroupBox>
#include <QImage>

namespace selvanor::test {
namespace {

using AppStyleTest = WindowTest;

TEST_F(AppStyleTest, GroupCaptionsSitOnTheFrameThatFillsTheBox)
{
    ShowMain();
    for (const char* name : {"GroupBox1", "RadioGroup1"}) {
        SCOPED_TRACE(name);
        auto* group = Find<QGroupBox>(name);
        const QImage image = group->grab().toImage();
        const QColor inside = image.pixelColor(image.width() - 6, image.height() - 6);
        const auto marked = [&](int x, int y) { return image.pixelColor(x, y) != inside; };
        // The top edge: the first row drawn left of the caption.
        int top = -1;
        for (int y = 0; y < image.height() && top < 0; ++y) {
            if (marked(4, y) && marked(5, y))
                top = y;
        }
        ASSERT_GE(top, 0);
        // The frame fills the box's bounds on the other three sides.
        EXPECT_TRUE(marked(0, image.height() / 2) || marked(1, image.height() / 2));
        EXPECT_TRUE(marked(image.width() - 1, image.height() / 2) ||
                    marked(image.width() - 2, image.height() / 2));
        EXPECT_TRUE(marked(image.width() / 2, image.height() - 1) ||
                    marked(image.width() / 2, image.height() - 2));
        // The caption's ink lies above and below the top edge, in the columns where the edge
        // gives way to it.
        const int captionHeight = group->fontMetrics().height();
        bool above = false;
        bool below = false;
        for (int x = 10; x < 10 + group->fontMetrics().horizontalAdvance(group->title()) - 4; ++x) {
            for (int y = 0; y < captionHeight; ++y) {
                if (marked(x, y) && y < top)
                    above = true;
                if (marked(x, y) && y > top)
                    below = true;
            }
        }
        EXPECT_TRUE(above);
        EXPECT_TRUE(below);
        EXPECT_LE(top, captionHeight / 2 + 1);
        // Every control of the group stands inside the frame, clear of its edge.
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                EXPECT_GT(child->geometry().top(), top + 1) << child->objectName().toStdString();
            }
        }
    }
}

} // namespace
} // namespace selvanor::test
