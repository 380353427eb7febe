// SPDX-License-Identifier: GPL-3.0-or-later
// The about window: who made the program, what it does, and a sample sealed message.
#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TForm2;
}

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Shows the window modally: the other windows take no input until it is closed, and the
    // focus then returns where it was.
    void ShowModal();

public slots:
    void CerrarClick();
    void TituloMouseDown();
    void Label2MouseDown();

protected:
    void done(int result) override;

private:
    // The control that had the focus when the window was last closed; it gets it back.
    QPointer<QWidget> m_lastFocus;

    std::unique_ptr<Ui::TForm2> ui;
};
