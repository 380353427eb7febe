// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh main window and about window for each window test, as the program creates them.
#pragma once

#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace selvanor::test {

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form1 = std::make_unique<TForm1>();
        form2 = &form1->AboutWindow();
    }

    void TearDown() override
    {
        form2 = nullptr;
        form1.reset();
    }

    void ShowMain()
    {
        form1->show();
        QApplication::setActiveWindow(form1.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.get()));
    }

    template <typename T> T* Find(const char* name, QWidget* in = nullptr) const
    {
        T* child = (in ? in : form1.get())->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    std::unique_ptr<TForm1> form1;
    // The main window's own about window, made for the test at once.
    TForm2* form2 = nullptr;
};

// A label that sizes itself to its text: as large as its text in its own font, so that no
// font, however wide, draws it clipped.
inline void ExpectSizedToItsText(const QLabel* label)
{
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    EXPECT_GE(label->height(), label->fontMetrics().height());
}

} // namespace selvanor::test
