// SPDX-License-Identifier: GPL-3.0-or-later
// The age format through the window: the Formato age box, sealing any character, opening by
// itself, and Debian's age opening what the window sealed and the other way round.
#include "WindowFixture.h"

#include "ModalWatcher.h"
#include "TextCodec.h"
#include "sealing/age/AgeArmour.h"
#include "sealing/age/AgeSealing.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QTemporaryDir>

namespace selvanor::test {
namespace {

// Accents and a character outside Windows-1252: the age format takes any text.
const QString kMessage = QStringLiteral("Mañana a las 9 €\nŁódź ✓\n");

class AgeWindowTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ShowMain();
    }

    QPlainTextEdit* Texto() const { return Find<QPlainTextEdit>("Texto"); }
    QCheckBox* Formato() const { return Find<QCheckBox>("FormatoAge"); }
    void Type(const char* field, const QString& text) const
    {
        Find<QLineEdit>(field)->setText(text);
    }
    std::vector<TBoxSeen> Click(const char* button) const
    {
        return RunAnsweringBoxes([&] { QTest::mouseClick(Find<QWidget>(button), Qt::LeftButton); });
    }
};

TEST_F(AgeWindowTest, FormatBoxStartsUntickedAndIsReachedByItsAccessKey)
{
    EXPECT_FALSE(Formato()->isChecked());
    EXPECT_FALSE(Formato()->accessibleName().isEmpty());
    EXPECT_TRUE(Formato()->accessibleDescription().contains(QStringLiteral("age")));
    for (const bool ticked : {true, false}) {
        Find<QWidget>("TPassword")->setFocus();
        QTest::keyClick(form1->windowHandle(), 'f', Qt::AltModifier);
        // Qt's own shortcut presses a button with a short animation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Formato()->isChecked() == ticked; }, 2000));
    }
}

TEST_F(AgeWindowTest, SealsAnyCharacterAndOpensItByItself)
{
    struct TCase
    {
        int mode;
        QString dateText;
    };
    for (const TCase& c : {TCase{0, {}}, TCase{1, QStringLiteral("18/12/2026")}}) {
        SCOPED_TRACE(c.mode);
        Texto()->setPlainText(kMessage);
        Type("TPassword", QStringLiteral("contraseña"));
        Type("DiaMesAno", c.dateText);
        Find<QRadioButton>(("RadioItem" + std::to_string(c.mode)).c_str())->setChecked(true);
        Formato()->setChecked(true);
        EXPECT_TRUE(Click("Encriptar").empty());
        const std::string armour = WidgetTextToWin1252(Texto()->toPlainText());
        EXPECT_TRUE(armour.starts_with("-----BEGIN AGE ENCRYPTED FILE-----\r\n")) << armour;
        // Opening needs no box ticked: the format is told from the text.
        Formato()->setChecked(false);
        const std::string passphrase = "contraseña" + c.dateText.toStdString();
        EXPECT_EQ(QString::fromStdString(age::OpenAgeMessage(armour, passphrase)),
                  QString(kMessage).replace(u'\n', QStringLiteral("\r\n")));
        EXPECT_TRUE(Click("Desencriptar").empty());
        EXPECT_EQ(Texto()->toPlainText(), kMessage);
    }
}

TEST_F(AgeWindowTest, FaultsAreToldAndTheAreaKeepsTheSealedText)
{
    const std::string sealed = age::SealAgeArmoured("hola", "clave", "\n", 10);
    // The last byte of the payload's tag changed, the armour written again around it.
    std::string file = age::DecodeAgeArmour(sealed);
    file.back() = static_cast<char>(file.back() ^ 1);
    const std::string altered = age::EncodeAgeArmour(file, "\n");
    struct TCase
    {
        const char* what;
        std::string text;
        const char* password;
        const char* says;
    };
    const TCase cases[] = {
        {"wrong password", sealed, "Clave", "El password no corresponde a este mensaje"},
        {"altered", altered, "clave", "fue alterado o está dañado"},
        {"cut", sealed.substr(0, sealed.size() - 40), "clave", "armadura"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Texto()->setPlainText(QString::fromStdString(c.text));
        Type("TPassword", QString::fromUtf8(c.password));
        const QString before = Texto()->toPlainText();
        const auto boxes = Click("Desencriptar");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(c.says)))
            << boxes[0].text.toStdString();
        EXPECT_EQ(Texto()->toPlainText(), before);
    }
}

// Debian's age, driven on a terminal by tests/e2e/age_tty.py, opens what the window sealed,
// and the window opens what age sealed.
TEST_F(AgeWindowTest, AgeOpensWhatTheWindowSealsAndTheOtherWayRound)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto path = [&](const char* name) { return folder.filePath(QLatin1String(name)); };
    const auto write = [](const QString& file, const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    const auto age = [&](const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("AGE_PASSPHRASE"),
                           QStringLiteral("Ñandú secreto18/12/2026"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("python3"),
                      QStringList{QStringLiteral(SELVANOR_AGE_TTY)} + arguments);
        process.waitForFinished(120000);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    Type("TPassword", QStringLiteral("Ñandú secreto"));
    Type("DiaMesAno", QStringLiteral("18/12/2026"));
    Find<QRadioButton>("RadioItem1")->setChecked(true);

    Texto()->setPlainText(kMessage);
    Formato()->setChecked(true);
    EXPECT_TRUE(Click("Encriptar").empty());
    write(path("window.age"),
          QByteArray::fromStdString(WidgetTextToWin1252(Texto()->toPlainText())));
    ASSERT_EQ(age({QStringLiteral("-d"), QStringLiteral("-o"), path("opened"), path("window.age")}),
              0);
    QFile opened(path("opened"));
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(opened.readAll()),
              QString(kMessage).replace(u'\n', QStringLiteral("\r\n")));

    write(path("plain"), kMessage.toUtf8());
    ASSERT_EQ(age({QStringLiteral("-p"), QStringLiteral("-a"), QStringLiteral("-o"),
                   path("age.age"), path("plain")}),
              0);
    QFile sealed(path("age.age"));
    ASSERT_TRUE(sealed.open(QIODevice::ReadOnly));
    Texto()->setPlainText(QString::fromUtf8(sealed.readAll()));
    EXPECT_TRUE(Click("Desencriptar").empty());
    EXPECT_EQ(Texto()->toPlainText(), kMessage);
}

} // namespace
} // namespace selvanor::test
