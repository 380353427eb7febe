// SPDX-License-Identifier: GPL-3.0-or-later
// The program keeps no settings, and Qt keeps none on its behalf either: its file dialog, when
// destroyed, stores its last folder and history (QtProject.conf, or the registry's
// HKCU\Software\QtProject on Windows), which would tell anyone who looks where the user keeps
// confidential files, and which outlives the program.
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// Sends Qt's settings files nowhere: they would lie under the program file, where no folder can
// be made, so nothing is read and not even a lock or temporary file is written. Windows keeps
// Qt's settings in the registry instead, which no path reaches; TSettingsUndo covers it there.
void KeepNoSettings();

// Takes back, when it goes out of scope, what Qt wrote to its settings since it was made: made
// before the first file dialog, and ended after the last is destroyed. Where KeepNoSettings
// already keeps Qt from writing, it does nothing.
class TSettingsUndo
{
public:
    TSettingsUndo();
    ~TSettingsUndo();
    TSettingsUndo(const TSettingsUndo&) = delete;
    TSettingsUndo& operator=(const TSettingsUndo&) = delete;

private:
    bool m_hadOrganization = false;
    bool m_hadFileDialog = false;
    QMap<QString, QVariant> m_fileDialog;
};
