// SPDX-License-Identifier: GPL-3.0-or-later
// The two boxes through which the program talks to the user.
#pragma once

#include <QString>

class QWidget;

// The application title: the executable's name without folder, cut at its first ".", the first
// character in upper case and every other in lower case (so "Selvanor" on every system, where
// the executable is "selvanor" or "selvanor.exe").
QString ApplicationTitle();
QString ApplicationTitleFromPath(const QString& executablePath);

// The plain message box: the title as caption, no icon, one "OK" button that Enter and Esc press.
void ShowMessage(const QString& text);

// The error box: the message (with a full stop appended when its last character sorts after
// "."), the title as caption, the stop icon and one "OK" button.
void ShowErrorBox(const QString& message);

// The question box: the title as caption, the warning icon and the buttons "Sí" and "No", No
// the default and the answer to Esc, so that a hasty Enter changes nothing. True for Sí.
bool AskYesNo(const QString& question);
