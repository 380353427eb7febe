// SPDX-License-Identifier: GPL-3.0-or-later
// The window's heavy commands on large texts, each beside its floor: what the text widget
// itself costs to hand over and take in texts of the same sizes.
#include "Application.h"
#include "Memo.h"
#include "TextCodec.h"
#include "Unit1.h"
#include "sealing/TextSealing.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// SELVANOR_WINDOW_BENCH_MB sets both sizes, to time every command on one size of text.
std::size_t BenchBytes(std::size_t defaultMegabytes)
{
    // Gives 0 when the variable is unset or not a number, so these cases, like zero and negative
    // values, fall back to the default. The shift turns MiB into bytes: 10 becomes 10485760.
    const int megabytes = qEnvironmentVariableIntValue("SELVANOR_WINDOW_BENCH_MB");
    return (megabytes > 0 ? static_cast<std::size_t>(megabytes) : defaultMegabytes) << 20;
}
// Set before main runs, so the variable has to be in the environment when the process starts.
const std::size_t kMessageBytes = BenchBytes(10);
const std::size_t kFileBytes = BenchBytes(50);

// Printable Windows-1252 text in lines of 60 to 100 characters.
std::string MakeText(std::size_t bytes)
{
    // The fixed seed gives the same text on every run, so figures from different runs can be
    // compared.
    std::mt19937 random(42);
    std::string text;
    text.reserve(bytes + 2);
    while (text.size() < bytes) {
        const int length = 60 + static_cast<int>(random() % 41);
        for (int i = 0; i < length; ++i)
            text += static_cast<char>(0x20 + random() % 0x5F);
        text += "\r\n";
    }
    // The last line usually passes the size wanted; the cut may fall inside a line or between CR
    // and LF.
    text.resize(bytes);
    return text;
}

// The window and the message in both its forms, prepared once and shared by the benchmarks. It
// holds a widget, so it can only be built while the application object exists.
struct TFixture
{
    TFixture()
    {
        // Child widgets are found by object name; a renamed one would give a null pointer here or
        // in Texto().
        window.findChild<QLineEdit*>("TPassword")->setText(QStringLiteral("contraseña"));
        message = MakeText(kMessageBytes);
        // The same password in Windows-1252, where F1 is ñ. The literal is split because "a" is a
        // hexadecimal digit and would otherwise be read as part of the escape.
        armoured = selvanor::EncriptarTexto(message, "contrase\xF1"
                                                     "a");
        // Converted ahead of time, so that the floors below time the widget and not the
        // conversion.
        messageText = Win1252ToWidgetText(message);
        armouredText = Win1252ToWidgetText(armoured);
    }
    TMemo* Texto() { return window.findChild<TMemo*>("Texto"); }

    TForm1 window;
    std::string message, armoured;
    QString messageText, armouredText;
};

std::unique_ptr<TFixture> g_fixture;

TFixture& Fixture()
{
    // Built at the first call. The sealing and opening benchmarks make that call while passing
    // RunOn its arguments, before any timing starts.
    if (!g_fixture)
        g_fixture = std::make_unique<TFixture>();
    return *g_fixture;
}

// One command: the area holds before; the timed part runs command.
template <typename Command>
void RunOn(benchmark::State& state, const QString& before, std::size_t bytes, Command command)
{
    for (auto _ : state) {
        // Putting the starting text back is left out of the time. It is needed on each turn, as
        // the floors, for example, leave a different text in the area.
        state.PauseTiming();
        Fixture().Texto()->setPlainText(before);
        state.ResumeTiming();
        command();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_Encriptar(benchmark::State& state)
{
    RunOn(state, Fixture().messageText, kMessageBytes, [] { Fixture().window.EncriptarClick(); });
}

void BM_EncriptarFloor(benchmark::State& state)
{
    // Takes the text out and puts the finished armour in, with no cipher between. DoNotOptimize
    // keeps the unused result from being dropped.
    RunOn(state, Fixture().messageText, kMessageBytes, [] {
        benchmark::DoNotOptimize(Fixture().Texto()->toPlainText());
        Fixture().Texto()->setPlainText(Fixture().armouredText);
    });
}

void BM_Desencriptar(benchmark::State& state)
{
    // Counts the bytes of the message, not of the longer armour, so the rates of sealing and
    // opening can be set side by side.
    RunOn(state, Fixture().armouredText, kMessageBytes,
          [] { Fixture().window.DesencriptarClick(); });
}

void BM_DesencriptarFloor(benchmark::State& state)
{
    RunOn(state, Fixture().armouredText, kMessageBytes, [] {
        benchmark::DoNotOptimize(Fixture().Texto()->toPlainText());
        Fixture().Texto()->setPlainText(Fixture().messageText);
    });
}

struct TFiles
{
    TFiles()
    {
        path = dir.filePath(QStringLiteral("grande.txt"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const std::string text = MakeText(kFileBytes);
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        // Only a name so far; the saving benchmarks write the file.
        savedPath = dir.filePath(QStringLiteral("guardado.txt"));
        // The same text as today's editors save it: UTF-8, with an accented letter in place of
        // every tenth character.
        utf8Path = dir.filePath(QStringLiteral("utf8.txt"));
        QFile utf8(utf8Path);
        utf8.open(QIODevice::WriteOnly);
        std::string accented = text;
        // Line breaks are left alone to keep the same lines. One byte replaces one byte, so the
        // number of characters does not change.
        for (std::size_t i = 0; i < accented.size(); i += 10) {
            if (accented[i] != '\r' && accented[i] != '\n')
                accented[i] = '\xF1';
        }
        // Latin-1 reads F1 as ñ, just as Windows-1252 does. In UTF-8 it takes two bytes, so this
        // file is up to a tenth larger than kFileBytes.
        const QByteArray utf8Text = QString::fromLatin1(accented).toUtf8();
        utf8.write(utf8Text);
    }
    // Deletes the folder and the files in it when it is destroyed.
    QTemporaryDir dir;
    QString path, savedPath, utf8Path;
};

std::unique_ptr<TFiles> g_files;

TFiles& Files()
{
    if (!g_files)
        g_files = std::make_unique<TFiles>();
    return *g_files;
}

void BM_AbrirArchivo(benchmark::State& state)
{
    RunOn(state, QString(), kFileBytes, [] { Fixture().window.LoadTextFile(Files().path); });
}

void BM_AbrirArchivoFloor(benchmark::State& state)
{
    // The file is plain ASCII, so fromLatin1 gives the right characters with the simplest of
    // conversions.
    RunOn(state, QString(), kFileBytes, [] {
        QFile file(Files().path);
        file.open(QIODevice::ReadOnly);
        Fixture().Texto()->setPlainText(QString::fromLatin1(file.readAll()));
    });
}

// A UTF-8 file of the same characters: decoded into the area's Windows-1252 on the way.
void BM_AbrirArchivoUtf8(benchmark::State& state)
{
    // The rate is worked out from kFileBytes, the number of characters, and not from the larger
    // UTF-8 file, which keeps it comparable with BM_AbrirArchivo.
    RunOn(state, QString(), kFileBytes, [] { Fixture().window.LoadTextFile(Files().utf8Path); });
}

void BM_AbrirArchivoUtf8Floor(benchmark::State& state)
{
    RunOn(state, QString(), kFileBytes, [] {
        QFile file(Files().utf8Path);
        file.open(QIODevice::ReadOnly);
        Fixture().Texto()->setPlainText(QString::fromUtf8(file.readAll()));
    });
}

void BM_GuardarArchivo(benchmark::State& state)
{
    // Loaded once, outside the loop, so that the time is that of saving alone. Each turn writes to
    // the same path.
    Fixture().window.LoadTextFile(Files().path);
    for (auto _ : state)
        Fixture().window.SaveTextFile(Files().savedPath);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}

void BM_GuardarArchivoFloor(benchmark::State& state)
{
    Fixture().window.LoadTextFile(Files().path);
    for (auto _ : state) {
        // Declared inside the loop, so its destructor flushes and closes the file within the timed
        // part. WriteOnly empties the file left by the turn before.
        QFile file(Files().savedPath);
        file.open(QIODevice::WriteOnly);
        file.write(Fixture().Texto()->toPlainText().toLatin1());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}

// The number of iterations is fixed, as each one handles megabytes and the library would otherwise
// choose its own count. Each command is registered just before its floor, so the two print
// together.
BENCHMARK(BM_Encriptar)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EncriptarFloor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Desencriptar)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DesencriptarFloor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AbrirArchivo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AbrirArchivoFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AbrirArchivoUtf8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AbrirArchivoUtf8Floor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GuardarArchivo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GuardarArchivoFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this while the application object is constructed, so it has to be set before. The
    // offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication::PrepareEnvironment();
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window goes before the application object does.
    g_fixture.reset();
    // Removes the temporary folder with the large test files.
    g_files.reset();
    return 0;
}
