// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace selvanor::test {

std::vector<TBoxSeen> RunAnsweringBoxes(const std::function<void()>& action,
                                        const std::function<void(QWidget*)>& onOtherModal,
                                        const QString& answer)
{
    std::vector<TBoxSeen> seen;
    QPointer<QWidget> handled;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == handled)
            return;
        handled = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            TBoxSeen record;
            record.objectName = box->objectName();
            record.title = box->windowTitle();
            record.text = box->text();
            record.icon = box->icon();
            for (QAbstractButton* button : box->buttons())
                record.buttons << button->text();
            record.applicationModal = box->windowModality() == Qt::ApplicationModal;
            seen.push_back(record);
            QAbstractButton* chosen = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                if (!answer.isEmpty() && button->text() == answer)
                    chosen = button;
            }
            if (chosen != nullptr)
                chosen->click();
            else
                QTest::keyClick(box, Qt::Key_Return);
        } else if (onOtherModal) {
            onOtherModal(modal);
        }
    });
    timer.start();
    action();
    return seen;
}

} // namespace selvanor::test
