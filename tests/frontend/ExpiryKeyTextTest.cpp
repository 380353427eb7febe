// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/ExpiryKeyText.h"

#include "platform/Errors.h"
#include "platform/system/WipeRecorder.h"
#include "platform/text/Win1252.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace selvanor {
namespace {

// The three ways a front end hands over its texts, each given the same UTF-8 texts: the window's
// fields (UTF-16), the page's fields (UTF-8) and what selvanor-cli reads (a UTF-8 password, a
// date text already in Windows-1252).
struct TFrontEnd
{
    const char* name;
    std::function<TSecretBytes(const std::string&, TExpiry, const std::string&, TKeyUse)> keyText;
    bool convertsDateText; // false: the caller converts it and holds its bytes
};

std::u16string Utf16(const std::string& utf8)
{
    std::u16string units;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        if (!DecodeUtf8(utf8, i, c))
            throw std::runtime_error("test text is not UTF-8");
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return units;
}

const std::vector<TFrontEnd>& FrontEnds()
{
    static const std::vector<TFrontEnd> frontEnds = {
        {"window",
         [](const std::string& password, TExpiry expiry, const std::string& date, TKeyUse use) {
             return FieldsKeyText(Utf16(password), expiry, Utf16(date), use);
         },
         true},
        {"page",
         [](const std::string& password, TExpiry expiry, const std::string& date, TKeyUse use) {
             return FieldsKeyText(std::string_view(password), expiry, date, use);
         },
         true},
        {"selvanor-cli",
         [](const std::string& password, TExpiry expiry, const std::string& date, TKeyUse use) {
             const std::string dateBytes =
                 expiry == TExpiry::None ? std::string() : Utf8ToWin1252(date);
             return TypedKeyText(password, expiry, dateBytes, use);
         },
         false},
    };
    return frontEnds;
}

TEST(ExpiryKeyText, PasswordThenTheDateTextOfTheMode)
{
    struct TCase
    {
        const char* name;
        TExpiry expiry;
        std::string dateText;
        std::string keyText;
    };
    const std::vector<TCase> cases = {
        {"no expiry: the date text is left out", TExpiry::None, "13/12/2025", "clave\xF1"},
        {"day", TExpiry::Day, "13/12/2025",
         "clave\xF1"
         "13/12/2025"},
        {"month", TExpiry::Month, "12/2025",
         "clave\xF1"
         "12/2025"},
        {"year", TExpiry::Year, "2025",
         "clave\xF1"
         "2025"},
        {"accented date text", TExpiry::Day, "13·dic·2025",
         "clave\xF1"
         "13\xB7"
         "dic\xB7"
         "2025"},
        {"empty date text, opening", TExpiry::Year, "", "clave\xF1"},
    };
    for (const TFrontEnd& frontEnd : FrontEnds()) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(frontEnd.name) + ": " + c.name);
            const TSecretBytes keyText =
                frontEnd.keyText("claveñ", c.expiry, c.dateText, TKeyUse::Opening);
            EXPECT_EQ(AsView(keyText), c.keyText);
        }
    }
}

TEST(ExpiryKeyText, ErrorsShowTheDateCharacterButNeverThePassword)
{
    const std::string fieldsPassword =
        "El password tiene un carácter que no existe en la página de códigos Windows-1252";
    const std::string typedPassword = "El password tiene un carácter que no es UTF-8 válido o que "
                                      "no existe en la página de códigos Windows-1252";
    const std::string dateField =
        "Fecha: El carácter «✓» (U+2713) en la posición 3 no existe en la página de códigos "
        "Windows-1252";
    struct TCase
    {
        const char* name;
        std::string password;
        TExpiry expiry;
        std::string dateText;
        std::vector<std::string> messages; // window, page, selvanor-cli
    };
    const std::string withNul =
        "El password tiene un carácter NUL, que no puede ser parte de un password";
    const std::vector<TCase> cases = {
        {"password with a NUL",
         std::string("ab\0cd", 5),
         TExpiry::None,
         "",
         {withNul, withNul, withNul}},
        {"password of NULs alone",
         std::string(3, '\0'),
         TExpiry::Day,
         "13/12/2025",
         {withNul, withNul, withNul}},
        {"password",
         "clave😀",
         TExpiry::Day,
         "13/12/2025",
         {fieldsPassword, fieldsPassword, typedPassword}},
        {"password not UTF-8", "clave\xFF", TExpiry::None, "", {"", fieldsPassword, typedPassword}},
        {"date field", "k", TExpiry::Day, "13✓", {dateField, dateField, ""}},
        {"both: the date first", "clave😀", TExpiry::Year, "13✓", {dateField, dateField, ""}},
        {"a date field not read without expiry",
         "clave😀",
         TExpiry::None,
         "13✓",
         {fieldsPassword, fieldsPassword, typedPassword}},
    };
    for (const TCase& c : cases) {
        for (std::size_t i = 0; i < FrontEnds().size(); ++i) {
            const TFrontEnd& frontEnd = FrontEnds()[i];
            // Empty: a text this front end cannot be given (the window holds no bytes that are
            // not UTF-16; selvanor-cli converts and words its own date texts).
            if (c.messages[i].empty())
                continue;
            SCOPED_TRACE(std::string(frontEnd.name) + ": " + c.name);
            try {
                frontEnd.keyText(c.password, c.expiry, c.dateText, TKeyUse::Sealing);
                ADD_FAILURE() << "no error";
            } catch (const EError& error) {
                EXPECT_EQ(error.what(), c.messages[i]);
                EXPECT_EQ(std::string(error.what()).find("😀"), std::string::npos);
            }
        }
    }
}

TEST(ExpiryKeyText, NothingIsLeftBehindOnAnyPath)
{
    for (const TFrontEnd& frontEnd : FrontEnds()) {
        SCOPED_TRACE(frontEnd.name);
        {
            test::TWipeRecorder recorder;
            // Sealing refuses: the password leaves no room for the date text.
            EXPECT_THROW(
                frontEnd.keyText(std::string(30, 's'), TExpiry::Day, "fecha13", TKeyUse::Sealing),
                EError);
            EXPECT_GE(recorder.CountHolding(std::string(30, 's')), 1) << "the password's bytes";
            if (frontEnd.convertsDateText) {
                EXPECT_GE(recorder.CountHolding("fecha13"), 1) << "the date text's bytes";
            }
            EXPECT_TRUE(recorder.AllEndedZero());
        }
        test::TWipeRecorder recorder;
        {
            const TSecretBytes keyText =
                frontEnd.keyText(std::string(40, 'p'), TExpiry::Day, "fecha13", TKeyUse::Opening);
            EXPECT_EQ(AsView(keyText), std::string(40, 'p') + "fecha13");
        }
        EXPECT_EQ(recorder.CountHolding(std::string(40, 'p') + "fecha13"), 1) << "the key text";
        EXPECT_GE(recorder.CountHolding(std::string(40, 'p')), 2) << "the password's own bytes";
        EXPECT_TRUE(recorder.AllEndedZero());
    }
}

// Sealing under an expiry needs the whole date text inside the key's 32 bytes; opening takes
// whatever key text it is given, so that messages sealed by other copies still open.
TEST(ExpiryKeyText, SealingNeedsTheWholeDateTextInTheKey)
{
    struct TCase
    {
        TExpiry expiry;
        std::string dateText;
        std::size_t passwordBytes;
        const char* refusal; // a piece of the message, or null when it seals
    };
    const char* const kTooLong = "el password puede tener como mucho ";
    const std::vector<TCase> cases = {
        {TExpiry::Day, "15/12/2026", 21, nullptr},
        {TExpiry::Day, "15/12/2026", 22, nullptr},
        {TExpiry::Day, "15/12/2026", 23, "como mucho 22 caracteres"},
        {TExpiry::Day, "15/12/2026", 40, "la fecha «15/12/2026» no cabría entera"},
        {TExpiry::Month, "12/2026", 25, nullptr},
        {TExpiry::Month, "12/2026", 26, "como mucho 25 caracteres"},
        {TExpiry::Year, "2026", 28, nullptr},
        {TExpiry::Year, "2026", 29, "como mucho 28 caracteres"},
        {TExpiry::Year, "", 1, "necesita un texto de fecha"},
        {TExpiry::Day, std::string(31, '1'), 1, nullptr},
        {TExpiry::Day, std::string(32, '1'), 1, "es demasiado largo"},
        {TExpiry::Day, "1\x1B[2J", 30, "«1\\x1B[2J»"},
        {TExpiry::None, "", 200, nullptr},
    };
    for (const TFrontEnd& frontEnd : FrontEnds()) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(frontEnd.name) + ": " + c.dateText + ", password of " +
                         std::to_string(c.passwordBytes));
            const std::string password(c.passwordBytes, 'p');
            const std::string keyText = password + (c.expiry == TExpiry::None ? "" : c.dateText);
            // Opening never refuses for this.
            EXPECT_EQ(AsView(frontEnd.keyText(password, c.expiry, c.dateText, TKeyUse::Opening)),
                      keyText);
            try {
                const TSecretBytes sealing =
                    frontEnd.keyText(password, c.expiry, c.dateText, TKeyUse::Sealing);
                EXPECT_EQ(c.refusal, nullptr) << "sealed";
                EXPECT_EQ(AsView(sealing), keyText);
            } catch (const EError& error) {
                ASSERT_NE(c.refusal, nullptr) << error.what();
                const std::string message = error.what();
                EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
                if (c.passwordBytes + c.dateText.size() > 32 && c.dateText.size() < 32) {
                    EXPECT_NE(message.find(kTooLong), std::string::npos) << message;
                }
            }
        }
    }
}

TEST(ExpiryKeyText, TodaysDateTextOfEachMode)
{
    TDateSettings settings;
    settings.shortDatePattern = "dd/mm/yyyy";
    settings.today = {2025, 12, 13};
    EXPECT_EQ(TodaysDateText(TExpiry::None, settings), "");
    EXPECT_EQ(TodaysDateText(TExpiry::Day, settings), "13/12/2025");
    EXPECT_EQ(TodaysDateText(TExpiry::Month, settings), "12/2025");
    EXPECT_EQ(TodaysDateText(TExpiry::Year, settings), "2025");

    // A day text that does not read back leaves the month and year without a text.
    settings.shortDatePattern = "d mmm yyyy";
    EXPECT_EQ(TodaysDateText(TExpiry::Day, settings), "13 Dec 2025");
    EXPECT_THROW(TodaysDateText(TExpiry::Month, settings), EConvertError);
    EXPECT_THROW(TodaysDateText(TExpiry::Year, settings), EConvertError);
}

} // namespace
} // namespace selvanor
