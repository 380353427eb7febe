// SPDX-License-Identifier: GPL-3.0-or-later
// The expiry modes, the date fields and the encrypt and decrypt buttons, through the window.
#include "WindowFixture.h"

#include "Application.h"
#include "CliRunner.h"
#include "MessageBoxes.h"
#include "ModalWatcher.h"
#include "TestData.h"
#include "TextCodec.h"
#include "platform/dates/DateSettings.h"
#include "sealing/TextSealing.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace selvanor::test {
namespace {

constexpr TDate k13December2025{2025, 12, 13};

TDateSettings Settings(const char* pattern, char32_t separator)
{
    TDateSettings settings;
    settings.shortDatePattern = pattern;
    settings.dateSeparator = separator;
    settings.today = k13December2025;
    return settings;
}

class ExpiryTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form1->FormCreate(Settings("dd/mm/yyyy", U'/'));
        ShowMain();
    }

    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }
    QPlainTextEdit* Texto() const { return Find<QPlainTextEdit>("Texto"); }
    void SetMode(int mode) const
    {
        Find<QRadioButton>(("RadioItem" + std::to_string(mode)).c_str())->setChecked(true);
    }
    std::vector<TBoxSeen> Click(const char* button) const
    {
        return RunAnsweringBoxes([&] { QTest::mouseClick(Find<QWidget>(button), Qt::LeftButton); });
    }
    // The date text a mode appends to the password.
    std::string DateText(int mode) const
    {
        const char* fields[] = {nullptr, "DiaMesAno", "MesAno", "Year"};
        return fields[mode] ? FieldTextToWin1252(Field(fields[mode])->text()) : std::string();
    }
};

struct TStartUpCase
{
    const char* name;
    const char* pattern;
    char32_t separator;
    const char* day;
    const char* month;
    const char* year;
    const char* error; // the error box's text, when the day text does not read back
};

TEST_F(ExpiryTest, StartUpFillsTheDateFields)
{
    const std::vector<TStartUpCase> cases = {
        {"day-month-year", "dd/mm/yyyy", U'/', "13/12/2025", "12/2025", "2025", nullptr},
        {"year-month-day", "yyyy-mm-dd", U'-', "2025-12-13", "12-2025", "2025", nullptr},
        {"two-digit year", "dd.mm.yy", U'.', "13.12.25", "12.2025", "2025", nullptr},
        {"no locale", "m/d/yy", U'/', "12/13/25", "12/2025", "2025", nullptr},
        {"month name", "d mmm yyyy", U' ', "13 Dec 2025", "01/2011", "2011",
         "'13 Dec 2025' is not a valid date."},
        {"text after the date", "dd/mm/yyyy 'h'", U'/', "13/12/2025 h", "01/2011", "2011",
         "'13/12/2025 h' is not a valid date."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TForm1> created;
        const auto boxes = RunAnsweringBoxes(
            [&] { created = std::make_unique<TForm1>(Settings(c.pattern, c.separator)); });
        TForm1& window = *created;
        EXPECT_EQ(window.findChild<QLineEdit*>("DiaMesAno")->text(), QString::fromUtf8(c.day));
        EXPECT_EQ(window.findChild<QLineEdit*>("MesAno")->text(), QString::fromUtf8(c.month));
        EXPECT_EQ(window.findChild<QLineEdit*>("Year")->text(), QString::fromUtf8(c.year));
        if (c.error == nullptr) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.error));
            EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        }
    }
}

TEST_F(ExpiryTest, EmptyPasswordShowsNoticeAndMovesFocus)
{
    Texto()->setPlainText(QStringLiteral("mensaje"));
    for (const char* button : {"Encriptar", "Desencriptar"}) {
        for (int mode = 0; mode < 4; ++mode) {
            SCOPED_TRACE(std::string(button) + " mode " + std::to_string(mode));
            SetMode(mode);
            Texto()->setFocus();
            const auto boxes = Click(button);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, QStringLiteral("Se requiere de un password para continuar"));
            EXPECT_EQ(boxes[0].title, ApplicationTitle());
            EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
            EXPECT_EQ(boxes[0].buttons, QStringList{"OK"});
            EXPECT_EQ(QApplication::focusWidget(), Field("TPassword"));
            EXPECT_EQ(Texto()->toPlainText(), QStringLiteral("mensaje"));
            EXPECT_TRUE(
                Find<QRadioButton>(("RadioItem" + std::to_string(mode)).c_str())->isChecked());
        }
    }
}

TEST_F(ExpiryTest, EncryptThenDecryptRoundTripsInEveryMode)
{
    const QString message = QStringLiteral("Línea uno con acentos: áéíóú ñ €\nLínea dos\n");
    Field("TPassword")->setText(QStringLiteral("contraseña"));
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        Texto()->setPlainText(message);
        EXPECT_TRUE(Click("Encriptar").empty());
        const std::string keyText = "contrase\xF1"
                                    "a" +
                                    DateText(mode);
        EXPECT_EQ(WidgetTextToWin1252(Texto()->toPlainText()),
                  EncriptarTexto(WidgetTextToWin1252(message), keyText));
        EXPECT_TRUE(Click("Desencriptar").empty());
        EXPECT_EQ(Texto()->toPlainText(), message);
    }
}

TEST_F(ExpiryTest, SealedTextEqualsWhatTheCommandLineToolGives)
{
    const QString message = QStringLiteral("Carta para mañana\n");
    Field("TPassword")->setText(QStringLiteral("clave"));
    SetMode(1);
    Texto()->setPlainText(message);
    Click("Encriptar");
    const TRun cli = RunCli({"seal", "--expiry", "day", "--date-text", "13/12/2025"},
                            "Carta para ma\xF1"
                            "ana\r\n",
                            "clave");
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(WidgetTextToWin1252(Texto()->toPlainText()), cli.out);
}

TEST_F(ExpiryTest, OneSpacePasswordIsAccepted)
{
    Field("TPassword")->setText(QStringLiteral(" "));
    Texto()->setPlainText(QStringLiteral("x"));
    EXPECT_TRUE(Click("Encriptar").empty());
    EXPECT_EQ(WidgetTextToWin1252(Texto()->toPlainText()), EncriptarTexto("x", " "));
}

TEST_F(ExpiryTest, EmptyAreaSealsTheEmptyMessage)
{
    Field("TPassword")->setText(QStringLiteral("k"));
    Texto()->setPlainText(QString());
    Click("Encriptar");
    EXPECT_EQ(Texto()->toPlainText(), QStringLiteral("AAAAAA==\n"));
}

TEST_F(ExpiryTest, EncryptTwiceSealsTwice)
{
    Field("TPassword")->setText(QStringLiteral("k"));
    Texto()->setPlainText(QStringLiteral("hola"));
    Click("Encriptar");
    Click("Encriptar");
    EXPECT_EQ(WidgetTextToWin1252(Texto()->toPlainText()),
              EncriptarTexto(EncriptarTexto("hola", "k"), "k"));
}

TEST_F(ExpiryTest, DecryptErrorsKeepEveryField)
{
    Field("TPassword")->setText(QStringLiteral("k"));
    SetMode(2);
    for (const QString& text :
         {QString(), QStringLiteral("no es base64 !"), QStringLiteral("AAA=")}) {
        Texto()->setPlainText(text);
        const auto boxes = Click("Desencriptar");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Stream read error."));
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(Texto()->toPlainText(), text);
        EXPECT_EQ(Field("TPassword")->text(), QStringLiteral("k"));
        EXPECT_EQ(Field("MesAno")->text(), QStringLiteral("12/2025"));
        EXPECT_TRUE(Find<QRadioButton>("RadioItem2")->isChecked());
    }
}

// Only the first 32 bytes of password and date text make the key: sealing with an expiry is
// refused where the date text would not fit whole, and opening never is.
TEST_F(ExpiryTest, AnExpiryIsSealedOnlyWhereTheKeyHoldsItsWholeDateText)
{
    struct TCase
    {
        int mode;
        int passwordBytes;
        QString dateText;    // in the mode's field
        const char* refusal; // the start of the box's text, or null when it seals
    };
    const char* const kTooLong = "De la clave solo cuentan los primeros 32 caracteres";
    const std::vector<TCase> cases = {
        {1, 22, QStringLiteral("13/12/2025"), nullptr},
        {1, 23, QStringLiteral("13/12/2025"), kTooLong},
        {2, 25, QStringLiteral("12/2025"), nullptr},
        {2, 26, QStringLiteral("12/2025"), kTooLong},
        {3, 28, QStringLiteral("2025"), nullptr},
        {3, 29, QStringLiteral("2025"), kTooLong},
        {3, 1, QString(), "La caducidad elegida necesita un texto de fecha"},
        {0, 40, QString(), nullptr},
    };
    const char* fields[] = {"DiaMesAno", "DiaMesAno", "MesAno", "Year"};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + ", " + std::to_string(c.passwordBytes));
        const QString password(c.passwordBytes, u'p');
        Field("TPassword")->setText(password);
        Field(fields[c.mode])->setText(c.mode == 0 ? QStringLiteral("13/12/2025") : c.dateText);
        SetMode(c.mode);
        Texto()->setPlainText(QStringLiteral("secreto"));
        const auto boxes = Click("Encriptar");
        if (c.refusal == nullptr) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(WidgetTextToWin1252(Texto()->toPlainText()),
                      EncriptarTexto("secreto", FieldTextToWin1252(password) + DateText(c.mode)));
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].text.startsWith(QString::fromUtf8(c.refusal)))
                << boxes[0].text.toStdString();
            EXPECT_EQ(Texto()->toPlainText(), QStringLiteral("secreto"));
            EXPECT_EQ(Field("TPassword")->text(), password);
            EXPECT_EQ(Field(fields[c.mode])->text(), c.dateText);
        }
    }
    Field("DiaMesAno")->setText(QStringLiteral("13/12/2025"));
    Field("Year")->setText(QStringLiteral("2025"));

    // A message another copy sealed under a 40-byte password in the day mode still opens.
    const std::string password(40, 'p');
    Field("TPassword")->setText(QString::fromLatin1(password));
    SetMode(1);
    Texto()->setPlainText(Win1252ToWidgetText(EncriptarTexto("secreto", password + "13/12/2025")));
    EXPECT_TRUE(Click("Desencriptar").empty());
    EXPECT_EQ(Texto()->toPlainText(), QStringLiteral("secreto"));
}

TEST_F(ExpiryTest, WrongDateTextIsRefusedAndNamed)
{
    Field("TPassword")->setText(QStringLiteral("k"));
    SetMode(1);
    Texto()->setPlainText(QStringLiteral("un mensaje de prueba"));
    Click("Encriptar");
    const QString armoured = Texto()->toPlainText();
    Field("DiaMesAno")->setText(QStringLiteral("14/12/2025"));
    const auto boxes = Click("Desencriptar");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("El password o el texto de fecha «14/12/2025» no corresponden a este "
                             "mensaje. Un mensaje encriptado con caducidad ya no se abre cuando su "
                             "día, mes o año ha pasado."));
    EXPECT_EQ(Texto()->toPlainText(), armoured) << "the sealed text stays";
    EXPECT_EQ(Field("MesAno")->text(), QStringLiteral("12/2025"))
        << "editing the day changes nothing else";
}

TEST_F(ExpiryTest, CharactersOutsideTheCodePageAreRefusedByName)
{
    struct TCase
    {
        const char* field;
        QString value;
        int mode;
        const char* message;
    };
    const std::vector<TCase> cases = {
        {"Texto", QStringLiteral("hola 中"), 0,
         "El carácter «中» (U+4E2D) en la posición 6 no existe en la página de códigos "
         "Windows-1252."},
        // The password's character is refused without being shown.
        {"TPassword", QStringLiteral("clave😀"), 0,
         "El password tiene un carácter que no existe en la página de códigos Windows-1252."},
        {"DiaMesAno", QStringLiteral("13/12/2025 ✓"), 1,
         "Fecha: El carácter «✓» (U+2713) en la posición 12 no existe en la página de códigos "
         "Windows-1252."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Field("TPassword")->setText(QStringLiteral("k"));
        Field("DiaMesAno")->setText(QStringLiteral("13/12/2025"));
        Texto()->setPlainText(QStringLiteral("hola"));
        if (QLatin1String(c.field) == QLatin1String("Texto"))
            Texto()->setPlainText(c.value);
        else
            Field(c.field)->setText(c.value);
        SetMode(c.mode);
        const QString before = Texto()->toPlainText();
        const auto boxes = Click("Encriptar");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(Texto()->toPlainText(), before);
    }
}

// The window's start-up date texts from the system's locale, against selvanor-cli's under the
// same environment. ctest runs this once per locale (SELVANOR_DATES_RUN names the run; see
// CMakeLists.txt): the window reads the locale through Qt linked in, selvanor-cli through its
// locale module, and both give today as Windows writes it for the locale where Windows' table
// has it, else as Qt does.
struct TDatesRun
{
    const char* name;
    const char* lang;
    std::string (*dayText)(const QDate&);
};

const std::vector<TDatesRun> kDatesRuns = {
    {"es_ES", "es_ES.UTF-8",
     [](const QDate& t) { return Printed("%02d/%02d/%04d", t.day(), t.month(), t.year()); }},
    {"en_US", "en_US.UTF-8",
     [](const QDate& t) { return Printed("%d/%d/%04d", t.month(), t.day(), t.year()); }},
    {"de_DE", "de_DE.UTF-8",
     [](const QDate& t) { return Printed("%02d.%02d.%04d", t.day(), t.month(), t.year()); }},
    // Not in Windows' table: Qt's "dd.MM.yy".
    {"it_CH", "it_CH.UTF-8",
     [](const QDate& t) { return Printed("%02d.%02d.%02d", t.day(), t.month(), t.year() % 100); }},
};

TEST_F(WindowTest, StartUpDateTextsAreSelvanorCliDefaults)
{
    const char* name = std::getenv("SELVANOR_DATES_RUN");
    if (name == nullptr)
        GTEST_SKIP() << "runs through ctest, which sets the locale environment";
    const auto run = std::find_if(kDatesRuns.begin(), kDatesRuns.end(),
                                  [&](const TDatesRun& r) { return r.name == std::string(name); });
    ASSERT_NE(run, kDatesRuns.end()) << "no expectations for SELVANOR_DATES_RUN=" << name;

    const std::string before = run->dayText(QDate::currentDate());
    const std::string day = FieldTextToWin1252(Find<QLineEdit>("DiaMesAno")->text());
    const std::string after = run->dayText(QDate::currentDate());
    EXPECT_TRUE(day == before || day == after) << day;

    const std::vector<std::pair<const char*, const char*>> modes = {
        {"day", "DiaMesAno"}, {"month", "MesAno"}, {"year", "Year"}};
    for (const auto& [expiry, field] : modes) {
        SCOPED_TRACE(expiry);
        const std::string dateText = FieldTextToWin1252(Find<QLineEdit>(field)->text());
        const TRun sealed = RunCli({"seal", "--expiry", expiry}, "m", "pw", {{"LANG", run->lang}});
        ASSERT_EQ(sealed.status, 0) << sealed.err;
        EXPECT_EQ(sealed.out, EncriptarTexto("m", "pw" + dateText)) << "window: " << dateText;
    }
}

} // namespace
} // namespace selvanor::test
