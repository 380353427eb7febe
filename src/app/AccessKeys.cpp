#include "AccessKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

TAccessKeys::TAccessKeys(QWidget* window) : QObject(window), m_window(window) {}

void TAccessKeys::Install(QWidget* window)
{
    auto* keys = new TAccessKeys(window);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        button->installEventFilter(keys);
}

bool TAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier &&
        key->modifiers() != Qt::ShiftModifier)
        return false;
    const QString typed = key->text().toUpper();
    if (typed.size() != 1 || !typed[0].isLetter())
        return false;
    for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        if (!mnemonic.isEmpty() && mnemonic == QKeySequence(Qt::ALT | key->key())) {
            button->click();
            return true;
        }
    }
    Q_UNUSED(watched);
    return false;
}
