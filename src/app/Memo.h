// SPDX-License-Identifier: GPL-3.0-or-later
// The message area: a plain-text editor that holds Unicode with LF line breaks, as Qt does, and
// gives and takes the program's 8-bit text (Windows-1252, CR LF) through TextCodec.h.
#pragma once

#include "frontend/MessageArea.h"

#include <QPlainTextEdit>

#include <string>

class TMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    // The most text the area takes, counted as Win1252Length counts it.
    static constexpr std::size_t kCapacityBytes = selvanor::kAreaCapacityBytes;

    // What a writer does with a text equal to the one shown: replace it all the same (the undo
    // history and caret start afresh), or leave the area untouched.
    enum class TSameText
    {
        Replace,
        Keep
    };

    explicit TMemo(QWidget* parent = nullptr);

    // The length of a text's 8-bit form as the area holds it: a byte for each character (a
    // surrogate pair is one), two for a line break that has no CR before it.
    static std::size_t Win1252Length(const QString& text);

    // The whole text as Windows-1252 bytes with CR LF line breaks. Raises selvanor::EError
    // for a character the code page cannot hold.
    std::string Win1252Text() const;

    // The one way a command puts text into the area: replaces the whole text in one step, up to
    // its first NUL. Raises kAreaCapacityExceeded, leaving the area as it was, when the
    // text is longer than kCapacityBytes.
    void ReplaceText(QString text, TSameText same = TSameText::Replace);
    // The same for Windows-1252 bytes, whose CR LF pairs become the area's line breaks.
    void SetWin1252Text(const std::string& bytes, TSameText same = TSameText::Replace);

    // The text as the widget holds it (Unicode with LF line breaks), non-breaking spaces kept.
    QString RawText() const;

signals:
    // A local file was dropped on the area.
    void FileDropped(const QString& path);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
