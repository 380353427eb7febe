// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClipboardSecrecy.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>

#include <cstdint>

namespace {

QByteArray Dword(std::uint32_t value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

void MarkAsSecret(QMimeData& data)
{
    // Registered clipboard formats that Windows' clipboard history (Win+V), its cloud clipboard
    // and clipboard monitors read. Qt registers a format of any type it does not know under the
    // type's own name, so the names are given bare.
    data.setData(QStringLiteral("ExcludeClipboardContentFromMonitorProcessing"), Dword(0));
    data.setData(QStringLiteral("CanIncludeInClipboardHistory"), Dword(0));
    data.setData(QStringLiteral("CanUploadToCloudClipboard"), Dword(0));
}
