// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/ExpiryKeyText.h"

#include "platform/Errors.h"
#include "platform/system/WipeRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvanor {
namespace {

// A front end's conversion of a text: its bytes, or the error naming the character it refuses.
TWin1252Conversion Converts(std::string bytes)
{
    return [bytes](TSecretBytes& out) { Append(out, bytes); };
}

TWin1252Conversion Refuses(std::string message)
{
    return [message](TSecretBytes&) { throw EError(message); };
}

const char* const kRefusedPassword =
    "El carácter «😀» (U+1F600) en la posición 6 no existe en la página de códigos Windows-1252";
const char* const kRefusedDate =
    "El carácter «✓» (U+2713) en la posición 12 no existe en la página de códigos Windows-1252";
const char* const kFieldsPassword =
    "El password tiene un carácter que no existe en la página de códigos Windows-1252";
const char* const kUtf8Password = "El password tiene un carácter que no es UTF-8 válido o que no "
                                  "existe en la página de códigos Windows-1252";

TEST(ExpiryKeyText, PasswordThenTheDateTextOfTheMode)
{
    struct TCase
    {
        const char* name;
        TExpiry expiry;
        TWin1252Conversion dateText;
        std::string keyText;
    };
    const std::vector<TCase> cases = {
        // The date text is not even converted: a field that cannot be is no error.
        {"no expiry", TExpiry::None, Refuses(kRefusedDate), "clave\xF1"},
        {"day", TExpiry::Day, Converts("13/12/2025"),
         "clave\xF1"
         "13/12/2025"},
        {"month", TExpiry::Month, Converts("12/2025"),
         "clave\xF1"
         "12/2025"},
        {"year", TExpiry::Year, Converts("2025"),
         "clave\xF1"
         "2025"},
        {"empty date text", TExpiry::Year, Converts(""), "clave\xF1"},
    };
    for (const TKeyTextSource source : {TKeyTextSource::Fields, TKeyTextSource::Utf8}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.name);
            const TSecretBytes keyText =
                FormKeyText(Converts("clave\xF1"), c.expiry, c.dateText, source, TKeyUse::Opening);
            EXPECT_EQ(AsView(keyText), c.keyText);
        }
    }
}

TEST(ExpiryKeyText, ErrorsShowTheDateCharacterButNeverThePassword)
{
    struct TCase
    {
        const char* name;
        TKeyTextSource source;
        TWin1252Conversion password;
        TWin1252Conversion dateText;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"window password", TKeyTextSource::Fields, Refuses(kRefusedPassword), Converts("2025"),
         kFieldsPassword},
        {"terminal password", TKeyTextSource::Utf8, Refuses(kRefusedPassword), Converts("2025"),
         kUtf8Password},
        {"window date field", TKeyTextSource::Fields, Converts("k"), Refuses(kRefusedDate),
         std::string("Fecha: ") + kRefusedDate},
        {"date text on the command line", TKeyTextSource::Utf8, Converts("k"),
         Refuses(kRefusedDate), kRefusedDate},
        {"both, the date text first", TKeyTextSource::Utf8, Refuses(kRefusedPassword),
         Refuses(kRefusedDate), kRefusedDate},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            FormKeyText(c.password, TExpiry::Day, c.dateText, c.source, TKeyUse::Sealing);
            ADD_FAILURE() << "no error";
        } catch (const EError& error) {
            EXPECT_EQ(error.what(), c.message);
            EXPECT_EQ(std::string(error.what()).find("😀"), std::string::npos);
        }
    }
}

TEST(ExpiryKeyText, NothingIsLeftBehindOnAnyPath)
{
    const auto refuseAfterPart = [](TSecretBytes& out) {
        Append(out, "secreto");
        throw EError(kRefusedPassword);
    };
    {
        test::TWipeRecorder recorder;
        EXPECT_THROW(FormKeyText(refuseAfterPart, TExpiry::Day, Converts("fecha13"),
                                 TKeyTextSource::Fields, TKeyUse::Sealing),
                     EError);
        EXPECT_EQ(recorder.CountHolding("secreto"), 1) << "the password's bytes so far";
        EXPECT_EQ(recorder.CountHolding("fecha13"), 1) << "the date text's bytes";
        EXPECT_TRUE(recorder.AllEndedZero());
    }
    test::TWipeRecorder recorder;
    {
        const TSecretBytes keyText =
            FormKeyText(Converts(std::string(40, 'p')), TExpiry::Day, Converts("fecha13"),
                        TKeyTextSource::Utf8, TKeyUse::Opening);
        EXPECT_EQ(AsView(keyText), std::string(40, 'p') + "fecha13");
    }
    EXPECT_EQ(recorder.CountHolding(std::string(40, 'p') + "fecha13"), 1) << "the key text";
    EXPECT_EQ(recorder.CountExactly("fecha13"), 1) << "the date text's own bytes";
    EXPECT_TRUE(recorder.AllEndedZero());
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
        {TExpiry::Month, "12/2026", 24, nullptr},
        {TExpiry::Month, "12/2026", 25, nullptr},
        {TExpiry::Month, "12/2026", 26, "como mucho 25 caracteres"},
        {TExpiry::Year, "2026", 27, nullptr},
        {TExpiry::Year, "2026", 28, nullptr},
        {TExpiry::Year, "2026", 29, "como mucho 28 caracteres"},
        {TExpiry::Year, "", 1, "necesita un texto de fecha"},
        {TExpiry::Day, std::string(31, '1'), 1, nullptr},
        {TExpiry::Day, std::string(32, '1'), 1, "es demasiado largo"},
        {TExpiry::Day, "1\x1B[2J", 30, "«1\\x1B[2J»"},
        {TExpiry::None, "", 200, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.dateText + ", password of " + std::to_string(c.passwordBytes));
        const std::string password(c.passwordBytes, 'p');
        const std::string keyText = password + (c.expiry == TExpiry::None ? "" : c.dateText);
        // Opening never refuses for this.
        EXPECT_EQ(AsView(FormKeyText(Converts(password), c.expiry, Converts(c.dateText),
                                     TKeyTextSource::Utf8, TKeyUse::Opening)),
                  keyText);
        try {
            const TSecretBytes sealing =
                FormKeyText(Converts(password), c.expiry, Converts(c.dateText),
                            TKeyTextSource::Fields, TKeyUse::Sealing);
            EXPECT_EQ(c.refusal, nullptr) << "sealed";
            EXPECT_EQ(AsView(sealing), keyText);
        } catch (const EError& error) {
            ASSERT_NE(c.refusal, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
            if (c.passwordBytes + c.dateText.size() > 32 && c.dateText.size() < 32) {
                EXPECT_NE(std::string(error.what()).find(kTooLong), std::string::npos);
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
