// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoSettings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

namespace {

const QString kOrganization = QStringLiteral("QtProject");
const QString kFileDialog = QStringLiteral("FileDialog");

// The key that holds every organisation's settings.
QSettings Software()
{
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
}

} // namespace

void KeepNoSettings()
{
    const QString nowhere = QCoreApplication::applicationFilePath();
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::IniFormat, scope, nowhere);
}

TSettingsUndo::TSettingsUndo()
{
    m_hadOrganization = Software().childGroups().contains(kOrganization);
    if (!m_hadOrganization)
        return;
    // Other Qt programs share the key: what they keep there is put back as it was.
    QSettings qt(QSettings::UserScope, kOrganization);
    m_hadFileDialog = qt.childGroups().contains(kFileDialog);
    qt.beginGroup(kFileDialog);
    for (const QString& key : qt.allKeys())
        m_fileDialog.insert(key, qt.value(key));
}

TSettingsUndo::~TSettingsUndo()
{
    if (!m_hadOrganization) {
        Software().remove(kOrganization);
        return;
    }
    QSettings qt(QSettings::UserScope, kOrganization);
    qt.remove(kFileDialog);
    if (!m_hadFileDialog)
        return;
    qt.beginGroup(kFileDialog);
    for (auto value = m_fileDialog.cbegin(); value != m_fileDialog.cend(); ++value)
        qt.setValue(value.key(), value.value());
}
