// SPDX-License-Identifier: GPL-3.0-or-later
// The busy cursor over the whole program while a command works, so that a window that takes
// seconds over megabytes of text does not look frozen.
#pragma once

class TBusyCursor
{
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
