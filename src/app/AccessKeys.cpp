// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace {

constexpr Qt::KeyboardModifiers kNoTyping = Qt::ControlModifier | Qt::MetaModifier;

// Shift and the keypad flag change neither an access key nor which button Enter presses.
Qt::KeyboardModifiers Significant(const QKeyEvent& key)
{
    return key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
}

bool TypesCharacter(const QKeyEvent& key)
{
    return !key.text().isEmpty() && key.text().front().isPrint();
}

} // namespace

TAccessKeys::TAccessKeys(QWidget* window) : QObject(window), m_window(window) {}

void TAccessKeys::Install(QWidget* window)
{
    // On the application rather than on each control, so that the file dialogs' fields and
    // any control made later are covered too.
    qApp->installEventFilter(new TAccessKeys(window));
}

QAbstractButton* TAccessKeys::ButtonForKey(const QKeyEvent& key) const
{
    const QString typed = key.text().toUpper();
    const bool letter = typed.size() == 1 && typed.front().isLetter();
    for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        if (mnemonic.isEmpty())
            continue;
        // The key code of a letter is the same in both cases; the text is the fallback for
        // keyboards that report another key code for it (an accented letter, say).
        const int code = mnemonic[0].key();
        if (code == key.key() || (letter && QKeySequence(typed)[0].key() == code))
            return button;
    }
    return nullptr;
}

bool TAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.modifiers() & kNoTyping)
        return false;
    const Qt::KeyboardModifiers modifiers = Significant(key);
    const bool alt = modifiers == Qt::AltModifier;

    if (widget->window() == m_window) {
        auto* focusedButton = qobject_cast<QAbstractButton*>(widget);
        if (focusedButton != nullptr && modifiers == Qt::NoModifier &&
            (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
            // Pressed once per key press; a held Enter does not repeat the command.
            if (!key.isAutoRepeat())
                focusedButton->click();
            return true;
        }
        // Alt with the letter from anywhere (Qt's own shortcut takes the lower case without
        // Shift before the key gets here), the bare letter only on a button or radio item.
        if (alt || (focusedButton != nullptr && modifiers == Qt::NoModifier)) {
            if (QAbstractButton* button = ButtonForKey(key)) {
                button->click();
                return true;
            }
        }
    }
    // Alt never types: a character typed with it would go unseen into the password field.
    // Menus keep Alt with their own underlined letters.
    return alt && TypesCharacter(key) && qobject_cast<QMenu*>(widget) == nullptr;
}
