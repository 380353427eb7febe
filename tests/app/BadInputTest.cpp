// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile input through the real window: every row ends with the program running, the message
// it shows, and the user's text and files as they must be.
#include "WindowFixture.h"
#include "reference/Base64Stream.h"

#include "Application.h"
#include "Memo.h"
#include "ModalWatcher.h"
#include "TestData.h"
#include "TextCodec.h"
#include "platform/text/LineBreaks.h"
#include "sealing/Base64.h"
#include "sealing/TextSealing.h"

#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

namespace selvanor::test {
namespace {

namespace fs = std::filesystem;

// Armour whose header claims length over one block of ciphertext.
QString ArmourWithHeader(std::int32_t length)
{
    std::string sealed(4 + 16, '\x5A');
    const auto u = static_cast<std::uint32_t>(length);
    for (int i = 0; i < 4; ++i)
        sealed[i] = static_cast<char>(u >> (8 * i));
    return Win1252ToWidgetText(
        Base64Encode(sealed.data(), static_cast<std::int32_t>(sealed.size())));
}

struct TRow
{
    const char* name;
    std::function<void(TForm1&, TMemo&)> act; // what the user does
    const char* message;                      // the box it shows; null for none
    std::function<void(TMemo&)> check;        // what the area holds afterwards
};

class BadInputTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        dir = fs::temp_directory_path() / ("selvanor-bad-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ShowMain();
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        WindowTest::TearDown();
    }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const fs::path path = dir / fs::u8path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path dir;
};

// The area keeps what it held before the row.
std::function<void(TMemo&)> Unchanged(const QString& before)
{
    return [before](TMemo& area) { EXPECT_EQ(area.RawText(), before); };
}

TEST_F(BadInputTest, Table)
{
    auto* password = Find<QLineEdit>("TPassword");
    auto decrypt = [](const QString& armour) {
        return [armour](TForm1& window, TMemo& area) {
            area.setPlainText(armour);
            window.DesencriptarClick();
        };
    };
    auto open = [](const std::string& path) {
        return [path](TForm1& window, TMemo&) {
            // What the open command does with the name its dialog gives.
            TApplication::RunReportingErrors(
                [&] { window.LoadTextFile(QString::fromStdString(path)); });
        };
    };
    std::mt19937 random(9);
    std::string binary(10u << 20, '\0');
    for (auto& b : binary)
        b = static_cast<char>(random());
    const std::size_t firstNul = binary.find('\0');
    const std::string valid = EncriptarTexto("contenido", "k");
    const std::string otherPassword = EncriptarTexto("contenido", "otra");
    // Three bytes short of the 20 the sealed "contenido" has.
    const std::string cutBytes = SealedBytesOf(valid).substr(0, 17);
    const QString cutShort = Win1252ToWidgetText(
        Base64Encode(cutBytes.data(), static_cast<std::int32_t>(cutBytes.size())));
    const std::string bigArmour(TMemo::kCapacityBytes + 4096, 'A');
    const std::string accents = "ruta con espacios y acentos ñandú.txt";

    const std::vector<TRow> rows = {
        {"empty armour", decrypt(QString()), "Stream read error.", Unchanged(QString())},
        {"one character", decrypt("A"), "Stream read error.", Unchanged("A")},
        {"only white space", decrypt(" \n\t \n"), "Stream read error.", Unchanged(" \n\t \n")},
        {"base64 of one byte", decrypt("AA=="), "Stream read error.", Unchanged("AA==")},
        {"base64 of two bytes", decrypt("AAA="), "Stream read error.", Unchanged("AAA=")},
        {"base64 of three bytes", decrypt("AAAA"), "Stream read error.", Unchanged("AAAA")},
        {"junk in the middle", decrypt("BAAAANHwsjh3#SEhUce6lcf90lq8="), "Stream read error.",
         Unchanged("BAAAANHwsjh3#SEhUce6lcf90lq8=")},
        {"header claiming 2147483647 bytes", decrypt(ArmourWithHeader(2147483647)),
         "El mensaje encriptado está incompleto o dañado.",
         Unchanged(ArmourWithHeader(2147483647))},
        {"negative header", decrypt(ArmourWithHeader(-5)),
         "El mensaje encriptado está incompleto o dañado.", Unchanged(ArmourWithHeader(-5))},
        {"last block cut short", decrypt(cutShort),
         "El mensaje encriptado está incompleto o dañado.", Unchanged(cutShort)},
        {"sealed under another password", decrypt(Win1252ToWidgetText(otherPassword)),
         "El password no corresponde a este mensaje.",
         Unchanged(Win1252ToWidgetText(otherPassword))},
        {"armour larger than the area", open(Write("grande.txt", bigArmour)),
         "Text exceeds memo capacity.", Unchanged("antes")},
        {"10 MB binary file shows up to its first NUL", open(Write("binario.bin", binary)), nullptr,
         [&](TMemo& area) {
             EXPECT_EQ(area.Win1252Text(), NormalizeLineBreaks(binary.substr(0, firstNul)));
         }},
        {"zero-byte file", open(Write("vacio.txt", "")), nullptr, Unchanged(QString())},
        {"file with a NUL byte", open(Write("nul.txt", std::string("antes\0despues", 13))), nullptr,
         Unchanged("antes")},
        {"unreadable file", open((dir / "vacio.txt" / "dentro.txt").string()), "Cannot open file",
         Unchanged("antes")},
        {"folder chosen as a file", open(dir.string()), "Cannot open file", Unchanged("antes")},
        {"path with spaces and accents",
         open(Write(accents, "bien le\xED"
                             "do")),
         nullptr, Unchanged("bien leído")},
        {"password of 10,000 characters",
         [&](TForm1& window, TMemo& area) {
             password->setText(QString(10000, u'p'));
             area.setPlainText("secreto");
             window.EncriptarClick();
         },
         nullptr,
         [&](TMemo& area) {
             EXPECT_EQ(area.Win1252Text(), EncriptarTexto("secreto", std::string(32, 'p')));
         }},
        {"password outside Windows-1252",
         [&](TForm1& window, TMemo& area) {
             password->setText("clave中");
             area.setPlainText("secreto");
             window.EncriptarClick();
         },
         "El password tiene un carácter que no existe en la página de códigos Windows-1252.",
         Unchanged("secreto")},
        // The key could not hold the date text: the message would not expire.
        {"date field of 1,000 characters",
         [&](TForm1& window, TMemo& area) {
             password->setText("k");
             Find<QRadioButton>("RadioItem1")->setChecked(true);
             Find<QLineEdit>("DiaMesAno")->setText(QString(1000, u'7'));
             area.setPlainText("secreto");
             window.EncriptarClick();
             Find<QRadioButton>("RadioItem0")->setChecked(true);
         },
         "El texto de fecha es demasiado largo", Unchanged("secreto")},
        {"clipboard holding a picture",
         [](TForm1& window, TMemo&) {
             QImage picture(8, 8, QImage::Format_RGB32);
             picture.fill(Qt::blue);
             QGuiApplication::clipboard()->setImage(picture);
             window.BitBtn6Click();
         },
         nullptr, Unchanged(QString())},
        {"clipboard holding nothing",
         [](TForm1& window, TMemo&) {
             QGuiApplication::clipboard()->clear();
             window.BitBtn6Click();
         },
         nullptr, Unchanged(QString())},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.name);
        password->setText("k");
        auto* area = Find<TMemo>("Texto");
        area->setPlainText("antes");
        const auto boxes = RunAnsweringBoxes([&] { row.act(*form1, *area); });
        if (row.message == nullptr) {
            EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].text.startsWith(QString::fromUtf8(row.message)))
                << boxes[0].text.toStdString();
        }
        row.check(*area);
        EXPECT_TRUE(form1->isVisible());
    }
}

TEST_F(BadInputTest, FailedSavesKeepThePreviousFile)
{
    const std::string previous = Write("anterior.txt", "la versión anterior");
    Find<TMemo>("Texto")->setPlainText("nuevo texto");
    // A folder that cannot be written, even by root: a pseudo-filesystem.
    for (const std::string& target : {std::string("/proc/selvanor-prueba.txt"), dir.string()}) {
        SCOPED_TRACE(target);
        const auto boxes = RunAnsweringBoxes([&] {
            TApplication::RunReportingErrors(
                [&] { form1->SaveTextFile(QString::fromStdString(target)); });
        });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.startsWith("Cannot create file \"" +
                                             QString::fromStdString(target) + "\". "))
            << boxes[0].text.toStdString();
    }
    EXPECT_EQ(ReadBinaryFile(previous), "la versión anterior");
    EXPECT_EQ(Find<TMemo>("Texto")->RawText(), QStringLiteral("nuevo texto"));
}

} // namespace
} // namespace selvanor::test
