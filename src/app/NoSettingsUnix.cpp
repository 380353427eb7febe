// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoSettings.h"

#include <QCoreApplication>
#include <QSettings>

void KeepNoSettings()
{
    // The native format of Unix is the INI one, with folders of its own.
    const QString nowhere = QCoreApplication::applicationFilePath();
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, nowhere);
    }
}

TSettingsUndo::TSettingsUndo() = default;

TSettingsUndo::~TSettingsUndo() = default;
