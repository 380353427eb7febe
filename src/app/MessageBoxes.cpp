// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxes.h"

#include "ModalScope.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QString ApplicationTitleFromPath(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    name = name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
}

namespace {

// A message box centred on the screen, frame included, rather than over its parent window.
class TCentredBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // sizes the box to its text
        Centre();
    }

    bool event(QEvent* event) override
    {
        // Centred again when first active: the window manager's frame is known by then, and a
        // position the window system reports late for the newly made window is overruled.
        if (event->type() == QEvent::WindowActivate && !m_activated) {
            m_activated = true;
            Centre();
        }
        return QMessageBox::event(event);
    }

private:
    void Centre()
    {
        QScreen* screen = parentWidget() ? parentWidget()->screen() : nullptr;
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return;
        QWindow* handle = windowHandle();
        const QMargins margins = handle ? handle->frameMargins() : QMargins();
        const QSize frame = size().grownBy(margins);
        const QRect area = screen->geometry();
        const QPoint framePosition = area.topLeft() + QPoint((area.width() - frame.width()) / 2,
                                                             (area.height() - frame.height()) / 2);
        if (handle != nullptr)
            handle->setFramePosition(framePosition);
        else
            move(framePosition);
    }

    bool m_activated = false;
};

void RunBox(QMessageBox::Icon icon, const QString& text)
{
    TModalScope scope;
    TCentredBox box(icon, ApplicationTitle(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(icon == QMessageBox::Critical ? QStringLiteral("ErrorBox")
                                                    : QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace

void ShowMessage(const QString& text)
{
    RunBox(QMessageBox::NoIcon, text);
}

bool AskYesNo(const QString& question)
{
    TModalScope scope;
    TCentredBox box(QMessageBox::Warning, ApplicationTitle(), question, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("QuestionBox"));
    box.exec();
    return box.clickedButton() == yes;
}

void ShowErrorBox(const QString& message)
{
    RunBox(QMessageBox::Critical,
           QString::fromStdString(selvanor::ErrorBoxText(message.toStdString())));
}
