// SPDX-License-Identifier: GPL-3.0-or-later
#include "Memo.h"

#include "TextCodec.h"
#include "platform/Errors.h"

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

std::string TMemo::AnsiText() const
{
    // The conversion reads the document's block separators as line breaks itself.
    return WidgetTextToAnsi(document()->toRawText());
}

namespace {

QString CheckedWidgetText(const std::string& bytes)
{
    const std::size_t end = bytes.find('\0');
    const std::size_t shown = end == std::string::npos ? bytes.size() : end;
    if (shown > TMemo::kCapacityBytes)
        throw selvanor::EError("Text exceeds memo capacity");
    return AnsiToWidgetText(bytes);
}

} // namespace

void TMemo::SetAnsiText(const std::string& bytes)
{
    setPlainText(CheckedWidgetText(bytes));
}

void TMemo::ReplaceAnsiTextIfDifferent(const std::string& bytes)
{
    const QString text = CheckedWidgetText(bytes);
    if (text != RawText())
        setPlainText(text);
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
