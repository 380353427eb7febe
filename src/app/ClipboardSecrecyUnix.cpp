// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClipboardSecrecy.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>

void MarkAsSecret(QMimeData& data)
{
    // KDE's Klipper and the clipboard managers that follow it keep no entry offered with this
    // target.
    data.setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
}
