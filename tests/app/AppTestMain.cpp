// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests run inside one application object, as the program does.
#include "Application.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // A configuration folder of the tests' own, empty, which tests check stays empty: whatever
    // writes settings writes them there instead of into the user's.
    QTemporaryDir configHome;
    if (!configHome.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    TApplication::PrepareEnvironment();
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
