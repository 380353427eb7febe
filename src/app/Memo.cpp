// SPDX-License-Identifier: GPL-3.0-or-later
#include "Memo.h"

#include "TextCodec.h"
#include "platform/Errors.h"
#include "platform/text/AreaLineBreak.h"

#include <QMimeData>
#include <QTextDocument>
#include <QUrl>

namespace {

// The first local file among dropped URLs, if any.
QString DroppedFile(const QMimeData* source)
{
    if (source == nullptr || !source->hasUrls())
        return QString();
    for (const QUrl& url : source->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return QString();
}

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

QString TMemo::RawText() const
{
    // toPlainText() would turn non-breaking spaces (byte 0xA0) into plain spaces.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

std::string TMemo::Win1252Text() const
{
    // The conversion reads the document's block separators as line breaks itself.
    return WidgetTextToWin1252(document()->toRawText());
}

std::size_t TMemo::Win1252Length(const QString& text)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    const auto n = static_cast<std::size_t>(text.size());
    std::size_t length = n;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = units[i];
        if (c > u'\r' && c < 0x2028)
            continue; // one unit, one byte: nearly every character
        if (c == u'\r' && i + 1 < n && units[i + 1] == u'\n')
            ++i; // two units, two bytes
        else if (c == u'\r' || selvanor::IsAreaLineBreak(c) || c == 0xFDD0 || c == 0xFDD1)
            ++length; // what the document takes for a line break, written out as CR LF
        else if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && units[i + 1] >= 0xDC00 &&
                 units[i + 1] < 0xE000) {
            --length; // a surrogate pair is one character
            ++i;
        }
    }
    return length;
}

namespace {

[[noreturn]] void ThrowCapacityError()
{
    throw selvanor::EError(selvanor::kAreaCapacityExceeded);
}

} // namespace

void TMemo::ReplaceText(QString text, TSameText same)
{
    if (const qsizetype end = text.indexOf(QChar(u'\0')); end >= 0)
        text.truncate(end);
    if (Win1252Length(text) > kCapacityBytes)
        ThrowCapacityError();
    if (same == TSameText::Keep && text == RawText())
        return;
    setPlainText(text);
}

void TMemo::SetWin1252Text(const std::string& bytes, TSameText same)
{
    // Three bytes up to the first NUL make at least two of the area's 8-bit form (CR CR LF, the
    // one shrinking case, shows as one line break), so a text this long is refused unconverted.
    const std::size_t end = bytes.find('\0');
    if ((end == std::string::npos ? bytes.size() : end) / 3 * 2 > kCapacityBytes)
        ThrowCapacityError();
    ReplaceText(Win1252ToWidgetText(bytes), same);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return !DroppedFile(source).isEmpty() || QPlainTextEdit::canInsertFromMimeData(source);
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    const QString file = DroppedFile(source);
    if (!file.isEmpty()) {
        emit FileDropped(file);
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}
