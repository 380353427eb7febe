// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/SealingMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace selvanor {
namespace {

TEST(KeyMismatchMessage, NamesTheTextsThatMayDiffer)
{
    const std::string none = KeyMismatchMessage(TExpiry::None, "ignored");
    EXPECT_EQ(none,
              "El password no corresponde a este mensaje. Si se encriptó con caducidad, elija "
              "la misma caducidad: un mensaje con caducidad ya no se abre cuando su día, mes "
              "o año ha pasado")
        << "a password alone";
    EXPECT_EQ(none.find("ignored"), std::string::npos);

    for (const TExpiry expiry : {TExpiry::Day, TExpiry::Month, TExpiry::Year}) {
        const std::string message = KeyMismatchMessage(expiry, "12/2026\x1B");
        EXPECT_NE(message.find("El password o el texto de fecha «12/2026\\x1B» no corresponden"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("ya no se abre cuando su día, mes o año ha pasado"),
                  std::string::npos);
    }
}

TEST(SealingFaultMessage, WordsEachFault)
{
    struct TCase
    {
        TSealingFault fault;
        TExpiry expiry;
        std::string expected;
    };
    const TCase cases[] = {
        {TSealingFault::Damaged, TExpiry::Month, "El mensaje encriptado está incompleto o dañado"},
        {TSealingFault::TooLarge, TExpiry::Day, "El mensaje es demasiado grande para encriptarse"},
        {TSealingFault::KeyMismatch, TExpiry::None, KeyMismatchMessage(TExpiry::None, {})},
        {TSealingFault::KeyMismatch, TExpiry::Year, KeyMismatchMessage(TExpiry::Year, "2026")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SealingFaultMessage(c.fault, c.expiry, "2026"), c.expected);
}

TEST(SealingFaultMessage, EachErrorCarriesItsFault)
{
    EXPECT_EQ(EDamagedMessage().Fault(), TSealingFault::Damaged);
    EXPECT_EQ(EKeyMismatch().Fault(), TSealingFault::KeyMismatch);
    EXPECT_EQ(EMessageTooLarge().Fault(), TSealingFault::TooLarge);
}

} // namespace
} // namespace selvanor
