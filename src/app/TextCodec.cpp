// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCodec.h"

#include "platform/text/Win1252Utf16.h"

using selvanor::TLineBreaks;

std::u16string_view Units(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.constData()),
            static_cast<std::size_t>(text.size())};
}

namespace {

QString ToUnicode(const std::string& bytes, TLineBreaks lineBreaks)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    const std::size_t used =
        selvanor::Win1252ToUtf16(bytes, lineBreaks, reinterpret_cast<char16_t*>(text.data()));
    text.truncate(static_cast<qsizetype>(used));
    return text;
}

} // namespace

std::string WidgetTextToWin1252(const QString& text)
{
    return selvanor::Utf16ToWin1252(Units(text), TLineBreaks::CrLf);
}

QString Win1252ToWidgetText(const std::string& bytes)
{
    return ToUnicode(bytes, TLineBreaks::CrLf);
}

std::string FieldTextToWin1252(const QString& text)
{
    return selvanor::Utf16ToWin1252(Units(text), TLineBreaks::Keep);
}

QString Win1252ToFieldText(const std::string& bytes)
{
    return ToUnicode(bytes, TLineBreaks::Keep);
}
