// SPDX-License-Identifier: GPL-3.0-or-later
// A label or picture that reports mouse presses and clicks, for the window's own title bars and
// picture buttons. One that takes the focus with Tab is a button: Space and Enter click it, it
// shows the focus, and screen readers are told it is a button that can be pressed.
#pragma once

#include <QLabel>
#include <QPoint>

class TMouseLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TMouseLabel(QWidget* parent = nullptr);

    // Whether the label is a picture button, one that Tab reaches.
    bool IsButton() const { return (focusPolicy() & Qt::TabFocus) != 0; }

    // Where the pointer was, in global coordinates, at the last press.
    QPoint PressGlobalPosition() const { return m_pressGlobalPosition; }
    // The button of the last press.
    Qt::MouseButton PressButton() const { return m_pressButton; }

signals:
    // A press of any mouse button.
    void MouseDown();
    // A left-button press and release over the label.
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_pressGlobalPosition;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    bool m_leftPressed = false;
};
