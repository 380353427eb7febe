// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/ExpiryKeyText.h"

#include "sealing/OpeningErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace selvanor {
namespace {

TEST(KeyMismatchMessage, NamesTheTextsThatMayDiffer)
{
    const std::string none = KeyMismatchMessage(TExpiry::None, "ignored");
    EXPECT_EQ(none, EKeyMismatch().what()) << "the core's own words for a password alone";
    EXPECT_EQ(none.find("ignored"), std::string::npos);
    EXPECT_NE(none.find("El password no corresponde a este mensaje"), std::string::npos);
    EXPECT_NE(none.find("ya no se abre cuando su día, mes o año ha pasado"), std::string::npos);

    for (const TExpiry expiry : {TExpiry::Day, TExpiry::Month, TExpiry::Year}) {
        const std::string message = KeyMismatchMessage(expiry, "12/2026\x1B");
        EXPECT_NE(message.find("El password o el texto de fecha «12/2026\\x1B» no corresponden"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("ya no se abre cuando su día, mes o año ha pasado"),
                  std::string::npos);
    }
}

} // namespace
} // namespace selvanor
