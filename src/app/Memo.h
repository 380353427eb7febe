// SPDX-License-Identifier: GPL-3.0-or-later
// The message area: a plain-text editor that holds the 8-bit text of the program.
#pragma once

#include <QPlainTextEdit>

#include <string>

class TMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    // The most text the area takes, in bytes of its 8-bit form (CR LF counted as two).
    static constexpr std::size_t kCapacityBytes = 64u << 20;

    explicit TMemo(QWidget* parent = nullptr);

    // The whole text as Windows-1252 bytes with CR LF line breaks. Raises selvanor::EError
    // for a character the code page cannot hold.
    std::string AnsiText() const;

    // Replaces the whole text in one step, up to its first NUL byte; leaves the area as it was
    // and raises "Text exceeds memo capacity" when the text is larger than the area takes.
    void SetAnsiText(const std::string& bytes);
    // The same, but leaves the area untouched (undo history, caret) when the text is the same.
    void ReplaceAnsiTextIfDifferent(const std::string& bytes);

    // The text as the widget holds it (Unicode with LF line breaks), non-breaking spaces kept.
    QString RawText() const;

signals:
    // A local file was dropped on the area.
    void FileDropped(const QString& path);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
