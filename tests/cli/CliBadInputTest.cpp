// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile input through selvanor-cli: each row gives the exit status, the first words on
// standard error, and what must stay as it was.
#include "CliRunner.h"
#include "TestData.h"
#include "frontend/ExpiryKeyText.h"
#include "frontend/SealingMessages.h"
#include "reference/Base64Stream.h"
#include "sealing/Base64.h"
#include "sealing/TextSealing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

namespace selvanor::test {
namespace {

namespace fs = std::filesystem;

std::string ArmourWithHeader(std::int32_t length, std::size_t blockBytes)
{
    std::string sealed(4 + blockBytes, '\x5A');
    const auto u = static_cast<std::uint32_t>(length);
    for (int i = 0; i < 4; ++i)
        sealed[i] = static_cast<char>(u >> (8 * i));
    return Base64Encode(sealed.data(), static_cast<std::int32_t>(sealed.size()));
}

// A sealed message with its length header changed, its blocks as they were.
std::string WithHeaderEdited(const std::string& armour, std::int32_t length)
{
    std::string sealed = SealedBytesOf(armour);
    const auto u = static_cast<std::uint32_t>(length);
    for (int i = 0; i < 4; ++i)
        sealed[i] = static_cast<char>(u >> (8 * i));
    return Base64Encode(sealed.data(), static_cast<std::int32_t>(sealed.size()));
}

struct TRow
{
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string password;
    int status;
    std::string errorStart; // empty: nothing on standard error
    std::string output;     // standard output when the command succeeds
};

class CliBadInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("selvanor-cli-bad-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const fs::path path = dir / fs::u8path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path dir;
};

TEST_F(CliBadInputTest, Table)
{
    const std::string accents = Write("ruta con espacios y acentos ñandú.txt", "contenido");
    const std::string nulPath = Write("nul.txt", std::string("antes\0despues", 13));
    const std::string emptyPath = Write("vacio.txt", "");
    std::string damaged = EncriptarTexto(std::string(100, 'd'), "k");
    damaged[66 + 9] = '\xE9'; // line 2, column 10
    const std::string damagedPath = Write("dañado.txt", damaged);
    const std::string kDamaged = "El mensaje encriptado está incompleto o dañado.\n";
    // The sealed "contenido" less the last 2 of its 20 bytes.
    const std::string sealedBytes = SealedBytesOf(EncriptarTexto("contenido", "k"));
    const std::string cutShort = Base64Encode(sealedBytes.data(), 18);
    // 304 bytes seal to 19 blocks; 256 needs 16 of them, 320 needs 20.
    const std::string sealed304 = EncriptarTexto(std::string(304, 'm'), "k");
    const std::string nulPassword = Write("password-nul.txt", std::string(4, '\0') + "\n");
    const std::string nulInPassword = Write("password-con-nul.txt", std::string("ab\0cd\n", 6));
    const std::string kNulInPassword =
        "El password tiene un carácter NUL, que no puede ser parte de un password.\n";
    const std::string kNoMessage =
        "Stream read error. no hay ningún mensaje encriptado en la entrada estándar.\n";

    const std::vector<TRow> rows = {
        {"empty armour", {"open"}, "", "k", 1, kNoMessage, ""},
        {"one character",
         {"open"},
         "A",
         "k",
         1,
         "Stream read error. entrada estándar, línea 1, columna 2: el texto termina a mitad de un "
         "grupo de 4 caracteres.\n",
         ""},
        {"only white space", {"open"}, " \r\n\t", "k", 1, kNoMessage, ""},
        {"base64 of one byte", {"open"}, "AA==", "k", 1, kNoMessage, ""},
        {"base64 of two bytes", {"open"}, "AAA=", "k", 1, kNoMessage, ""},
        {"base64 of three bytes", {"open"}, "AAAA", "k", 1, kNoMessage, ""},
        {"junk in the middle",
         {"open"},
         "BAAAANHwsjh3#SEhUce6lcf90lq8=",
         "k",
         1,
         "Stream read error. entrada estándar, línea 1, columna 13: «#» no es un carácter de "
         "base64.\n",
         ""},
        {"a stray byte on the second line of a file",
         {"open", "--in", damagedPath},
         "",
         "k",
         1,
         "Stream read error. \"" + damagedPath +
             "\", línea 2, columna 10: el byte 0xE9 no es un carácter de base64.\n",
         ""},
        {"padding out of place",
         {"open"},
         "BAAAANHw\r\ns=h3SEhU\r\n",
         "k",
         1,
         "Stream read error. entrada estándar, línea 2, columna 2: «=» fuera de lugar.\n",
         ""},
        {"data after the padding",
         {"open"},
         "BAAAANHwsjh3SEhUce6lcf90lq8=\r\nQUJD\r\n",
         "k",
         1,
         "Stream read error. entrada estándar, línea 2, columna 1: «Q» después del relleno.\n",
         ""},
        {"a group cut short before blank lines",
         {"open"},
         "BAAAANHwsjh3SEhUce6lcf90lq\r\n\r\n",
         "k",
         1,
         "Stream read error. entrada estándar, línea 1, columna 27: el texto termina a mitad de un "
         "grupo de 4 caracteres.\n",
         ""},
        {"header claiming 2147483647 bytes",
         {"open"},
         ArmourWithHeader(2147483647, 16),
         "k",
         1,
         "El mensaje encriptado está incompleto o dañado.\n",
         ""},
        {"negative header", {"open"}, ArmourWithHeader(-1, 16), "k", 1, kDamaged, ""},
        {"last block cut short", {"open"}, cutShort, "k", 1, kDamaged, ""},
        {"header edited to a length of fewer blocks",
         {"open"},
         WithHeaderEdited(sealed304, 256),
         "k",
         1,
         kDamaged,
         ""},
        {"header edited to a length of more blocks",
         {"open"},
         WithHeaderEdited(sealed304, 320),
         "k",
         1,
         kDamaged,
         ""},
        {"password file of NUL bytes",
         {"seal", "--password-file", nulPassword},
         "secreto",
         "",
         1,
         kNulInPassword,
         ""},
        {"password with a NUL inside",
         {"open", "--password-file", nulInPassword},
         EncriptarTexto("secreto", "ab"),
         "",
         1,
         kNulInPassword,
         ""},
        {"sealed under another password",
         {"open"},
         EncriptarTexto("contenido", "otra"),
         "k",
         1,
         KeyMismatchMessage(TExpiry::None, {}) + ".\n",
         ""},
        {"sealed under another day",
         {"open", "--expiry", "day", "--date-text", "14/12/2025"},
         EncriptarTexto("contenido", "k13/12/2025"),
         "k",
         1,
         "El password o el texto de fecha «14/12/2025» no corresponden a este mensaje.",
         ""},
        {"an expiry with an empty date text",
         {"seal", "--expiry", "day", "--date-text", ""},
         "secreto",
         "k",
         1,
         "La caducidad elegida necesita un texto de fecha",
         ""},
        {"an expiry the key cannot hold",
         {"seal", "--expiry", "year", "--date-text", "2025"},
         "secreto",
         std::string(29, 'p'),
         1,
         "De la clave solo cuentan los primeros 32 caracteres del password y la fecha juntos, y "
         "con este password la fecha «2025» no cabría entera",
         ""},
        {"an expiry that just fits",
         {"seal", "--expiry", "year", "--date-text", "2025"},
         "secreto",
         std::string(28, 'p'),
         0,
         "",
         EncriptarTexto("secreto", std::string(28, 'p') + "2025")},
        {"a long password opens a message sealed with an expiry",
         {"open", "--expiry", "year", "--date-text", "2031"},
         EncriptarTexto("secreto", std::string(32, 'p') + "2025"),
         std::string(32, 'p'),
         0,
         "",
         "secreto"},
        {"zero-byte file", {"seal", "--in", emptyPath}, "", "k", 0, "", "AAAAAA==\r\n"},
        {"file with a NUL byte",
         {"seal", "--in", nulPath},
         "",
         "k",
         0,
         "",
         EncriptarTexto(std::string("antes\0despues", 13), "k")},
        {"unreadable file",
         {"seal", "--in", emptyPath + "/dentro.txt"},
         "",
         "k",
         1,
         "Cannot open file \"" + emptyPath + "/dentro.txt\". Not a directory.\n",
         ""},
        {"folder as input",
         {"seal", "--in", dir.string()},
         "",
         "k",
         1,
         "Cannot open file \"" + dir.string() + "\". ",
         ""},
        {"path with spaces and accents",
         {"seal", "--in", accents},
         "",
         "k",
         0,
         "",
         EncriptarTexto("contenido", "k")},
        {"password of 10,000 characters",
         {"seal"},
         "secreto",
         std::string(10000, 'p'),
         0,
         "",
         EncriptarTexto("secreto", std::string(32, 'p'))},
        {"password outside Windows-1252",
         {"seal"},
         "secreto",
         "clave中",
         1,
         "El password tiene un carácter que no es UTF-8 válido o que no existe en la página de "
         "códigos Windows-1252.",
         ""},
        {"date text of 1,000 characters",
         {"seal", "--expiry", "day", "--date-text", std::string(1000, '7')},
         "secreto",
         "k",
         1,
         "El texto de fecha es demasiado largo",
         ""},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.name);
        const TRun run = RunCli(row.args, row.input, row.password.c_str());
        EXPECT_EQ(run.status, row.status) << run.err;
        EXPECT_EQ(run.err.substr(0, row.errorStart.size()), row.errorStart);
        if (row.errorStart.empty()) {
            EXPECT_EQ(run.err, "");
        }
        EXPECT_TRUE(run.out == row.output)
            << "standard output differs (" << run.out.size() << " bytes)";
    }
}

// Large messages go through whole: every byte value, and a message far larger than the pieces
// the tool reads and writes at a time, opened within its memory bound (checked by the process
// not failing).
TEST_F(CliBadInputTest, LargeMessagesOpenWhole)
{
    std::mt19937 random(3);
    std::string binary(10u << 20, '\0');
    for (auto& b : binary)
        b = static_cast<char>(random());
    const TRun binaryRun =
        RunCli({"open", "--in", Write("binario.txt", EncriptarTexto(binary, "k"))}, "", "k");
    EXPECT_EQ(binaryRun.status, 0) << binaryRun.err;
    EXPECT_TRUE(binaryRun.out == binary) << "10 MB of every byte value differ";

    // 100 MB of valid armour: a message of 75 MB.
    const std::string bigMessage(75'000'000, 'm');
    const std::string bigArmourPath = Write("grande.txt", EncriptarTexto(bigMessage, "k"));
    const TRun big =
        RunCli({"open", "--in", bigArmourPath, "--out", (dir / "abierto.bin").string()}, "", "k");
    EXPECT_EQ(big.status, 0) << big.err;
    EXPECT_EQ(fs::file_size(dir / "abierto.bin"), bigMessage.size());
}

TEST_F(CliBadInputTest, FailedWritesKeepThePreviousFile)
{
    const std::string previous = Write("anterior.txt", "la versión anterior");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"seal", "--out", "/proc/selvanor-prueba.txt"},
         "Cannot create file \"/proc/selvanor-prueba.txt\". "},
        {{"seal", "--out", dir.string()}, "Cannot create file \"" + dir.string() + "\". "},
        {{"open", "--out", previous}, "Stream read error."},
    };
    for (const auto& [args, error] : cases) {
        const TRun run = RunCli(args, "¡no es armadura!", "k");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.substr(0, error.size()), error) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadBinaryFile(previous), "la versión anterior");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"anterior.txt"}) << "no temporary file left";
}

} // namespace
} // namespace selvanor::test
