// SPDX-License-Identifier: GPL-3.0-or-later
// A row of the tables of what the page's text area refuses: the area and the fields as the user
// left them, which command, and the sentence the page must say.
#pragma once

#include "platform/Errors.h"
#include "web/WebPage.h"

#include <gtest/gtest.h>

#include <string>

namespace selvanor::web {

struct TAreaRefusal
{
    const char* name;
    std::string area;
    std::string password;
    TExpiry expiry;
    std::string dateText;
    bool open; // DesEncriptar, else Encriptar
    std::string message;
};

// The sentence the page refuses row with; a test failure, and an empty sentence, when it opens
// or seals the area instead.
inline std::string RefusalOf(const TAreaRefusal& row)
{
    try {
        if (row.open)
            ADD_FAILURE() << "opened: "
                          << OpenAreaText(row.area, row.password, row.expiry, row.dateText);
        else
            ADD_FAILURE() << "sealed: "
                          << SealAreaText(row.area, row.password, row.expiry, row.dateText);
    } catch (const EError& error) {
        return error.what();
    }
    return "";
}

} // namespace selvanor::web
