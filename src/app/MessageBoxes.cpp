#include "MessageBoxes.h"

#include "ModalScope.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

QString ApplicationTitleFromPath(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    name = name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
}

namespace {

void RunBox(QMessageBox::Icon icon, const QString& text)
{
    TModalScope scope;
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::NoButton,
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

void ShowErrorBox(const QString& message)
{
    RunBox(QMessageBox::Critical,
           QString::fromStdString(selvanor::ErrorBoxText(message.toStdString())));
}
