// SPDX-License-Identifier: GPL-3.0-or-later
// The page's text area in the age format, through the page's own entry points: what it seals
// opens in the core as age would open it, what age's armour looks like in any spacing opens,
// and every refusal says why in the front ends' words.
#include "web/WebPage.h"

#include "frontend/AgeMessages.h"
#include "frontend/ExpiryKeyText.h"
#include "frontend/SealingMessages.h"
#include "platform/Errors.h"
#include "sealing/age/AgeErrors.h"
#include "sealing/age/AgeSealing.h"
#include "web/AreaRefusal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvanor::web {
namespace {

constexpr const char* kBegin = "-----BEGIN AGE ENCRYPTED FILE-----\n";
constexpr const char* kEnd = "-----END AGE ENCRYPTED FILE-----\n";

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// The area's text seals as UTF-8 with CR LF under the password and the date text, in age's
// armour with the area's LF, and opens back: in the page, and in the core as age opens it.
TEST(AgeAreaText, SealsAnyCharacterAndOpensBack)
{
    struct TCase
    {
        const char* name;
        std::string text;
        std::string password;
        TExpiry expiry;
        std::string dateText;
    };
    const std::vector<TCase> cases = {
        {"outside Windows-1252, line separators", "hola 😀 ключ\nĀ€\u2028b\u2029c", "contraseña",
         TExpiry::None, ""},
        {"empty", "", "k", TExpiry::None, ""},
        {"day text, password outside the code page", "Reunión\r\nel lunes\n", "ключ", TExpiry::Day,
         "13/12/2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sealed =
            SealAreaText(c.text, c.password, c.expiry, c.dateText, TSealFormat::Age);
        EXPECT_TRUE(sealed.starts_with(kBegin)) << sealed;
        EXPECT_TRUE(sealed.ends_with(kEnd)) << sealed;
        EXPECT_EQ(sealed.find('\r'), std::string::npos);
        const std::string passphrase = c.password + c.dateText;
        EXPECT_EQ(age::OpenAgeMessage(WithCrLf(sealed), passphrase), AreaTextToUtf8(c.text));
        const std::string shown = Utf8ToAreaText(AreaTextToUtf8(c.text));
        EXPECT_EQ(OpenAreaText(sealed, c.password, c.expiry, c.dateText), shown);
    }
    // A fresh salt, file key and nonce each time.
    EXPECT_NE(SealAreaText("hola", "k", TExpiry::None, "", TSealFormat::Age),
              SealAreaText("hola", "k", TExpiry::None, "", TSealFormat::Age));
}

// age's armour is told from the old format wherever it stands in the area: with CR LF, and with
// white space before and after, as age's decoders allow.
TEST(AgeAreaText, OpeningTellsTheArmourInAnySpacing)
{
    const std::string text = "línea uno\nlínea dos";
    const std::string sealed = SealAreaText(text, "k", TExpiry::None, "", TSealFormat::Age);
    for (const std::string& area :
         {"\n  \t\n" + sealed + "\n \n", " \r\n" + WithCrLf(sealed) + "\r\n\r\n"}) {
        SCOPED_TRACE(area.substr(0, 8));
        EXPECT_EQ(OpenAreaText(area, "k", TExpiry::None, ""), text);
    }
}

TEST(AgeAreaText, RefusalsSayWhyAndShowNothing)
{
    // A message of several lines of payload, so that a line may go from its middle.
    const std::string sealed =
        SealAreaText(std::string(400, 'x'), "clave", TExpiry::Day, "13/12/2025", TSealFormat::Age);
    std::vector<std::string> lines = Lines(sealed);
    ASSERT_GE(lines.size(), 8u);
    const auto changed = [&](std::size_t line, std::size_t column) {
        std::vector<std::string> copy = lines;
        copy[line][column] = copy[line][column] == 'A' ? 'B' : 'A';
        return Joined(copy);
    };
    std::vector<std::string> withoutOne = lines;
    withoutOne.erase(withoutOne.end() - 3);
    const std::string altered =
        AgeFaultMessage(age::TAgeFault::PayloadDamaged, TExpiry::Day, "13/12/2025");
    // Each opened (DesEncriptar).
    const std::vector<TAreaRefusal> cases = {
        {"wrong password", sealed, "clavo", TExpiry::Day, "13/12/2025", true,
         KeyMismatchMessage(TExpiry::Day, "13/12/2025")},
        {"wrong date text", sealed, "clave", TExpiry::Day, "14/12/2025", true,
         KeyMismatchMessage(TExpiry::Day, "14/12/2025")},
        {"no expiry where there was one", sealed, "clave", TExpiry::None, "", true,
         KeyMismatchMessage(TExpiry::None, "")},
        {"a byte changed in the header", changed(1, 10), "clave", TExpiry::Day, "13/12/2025", true,
         AgeFaultMessage(age::TAgeFault::HeaderMalformed, TExpiry::Day, "13/12/2025")},
        {"a byte changed in the payload", changed(lines.size() - 3, 30), "clave", TExpiry::Day,
         "13/12/2025", true, altered},
        {"a line of the payload cut out", Joined(withoutOne), "clave", TExpiry::Day, "13/12/2025",
         true, altered},
        {"the END line cut off", Joined({lines.begin(), lines.end() - 1}), "clave", TExpiry::Day,
         "13/12/2025", true,
         AgeFaultMessage(age::TAgeFault::ArmourMalformed, TExpiry::Day, "13/12/2025")},
        {"empty date text", sealed, "clave", TExpiry::Day, "", true,
         "Fecha: el texto de fecha está vacío; escriba la fecha de la caducidad elegida"},
        {"empty password", sealed, "", TExpiry::Day, "13/12/2025", true,
         "Se requiere de un password para continuar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefusalOf(c), c.message);
    }
    EXPECT_THROW(SealAreaText("hola", "k", TExpiry::Year, "", TSealFormat::Age), EError);
}

TEST(AgeAreaText, FormatsAreThePagesChoices)
{
    EXPECT_EQ(FormatOfChoice(0), TSealFormat::Selvanor);
    EXPECT_EQ(FormatOfChoice(1), TSealFormat::Age);
    EXPECT_THROW(FormatOfChoice(-1), EError);
    EXPECT_THROW(FormatOfChoice(2), EError);
}

} // namespace
} // namespace selvanor::web
