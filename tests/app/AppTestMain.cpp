// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests run inside one application object, as the program does.
#include "Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TApplication::PrepareEnvironment();
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
