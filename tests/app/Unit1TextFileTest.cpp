// SPDX-License-Identifier: GPL-3.0-or-later
// Paste, copy, clear, open and save, through the window with real files.
#include "WindowFixture.h"

#include "Application.h"
#include "Memo.h"
#include "MessageBoxes.h"
#include "ModalWatcher.h"
#include "TestData.h"
#include "TextCodec.h"
#include "platform/Errors.h"
#include "sealing/TextSealing.h"

#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace selvanor::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a shown main window and an empty folder of its own. The helpers write input
// files, press the window's buttons and answer the dialogs that follow, so most tests take the
// same path as a user; some call the form's load and save methods directly to see the exception
// itself.
class TextFileTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The process id keeps test processes that run at the same time apart. The removal that
        // follows clears what an interrupted run with the same id may have left.
        dir = fs::temp_directory_path() / ("selvanor-files-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Qt's own dialogs, which the test drives like a user.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // Mouse clicks, focus and active dialogs all need the window on the screen.
        ShowMain();
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        WindowTest::TearDown();
    }

    // Writes the bytes unchanged into the test folder and returns the full path, replacing a file
    // of that name. The stream is a temporary, closed at the end of the statement, so the file is
    // complete on return. Folders within the name must exist already.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // As TMemo, because the tests compare two views of the text: RawText() with line breaks as LF,
    // and Win1252Text() as Windows-1252 bytes with CR LF.
    TMemo* Texto() const { return Find<TMemo>("Texto"); }

    // Types a name into a file dialog's name field, as a user does: with the focus there, so
    // that the name, not a file the dialog selected in its list, is the one it takes.
    // selectFile() would wait for the folder to be listed.
    static void TypeName(QWidget* dialog, const std::string& name)
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        // An object name inside Qt's own dialog; a native dialog would have no such child, hence
        // the attribute set in SetUp.
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        field->setFocus();
        field->setText(QString::fromStdString(name));
    }

    // Clicks a file button and answers its dialog with path (cancels it when empty), and the
    // question whether to replace a file with answer.
    std::vector<TBoxSeen> ChooseThrough(const char* button, const std::string& path,
                                        QString* preselected = nullptr,
                                        const QString& answer = QStringLiteral("Sí")) const
    {
        // The click does not return while the dialog is open, so the dialog is answered from the
        // second callback, which is handed the modal windows as they appear. The result lists the
        // message boxes seen, in order.
        return RunAnsweringBoxes(
            [&] { QTest::mouseClick(Find<QWidget>(button), Qt::LeftButton); },
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                // Message boxes are modal windows as well, and they are not this callback's
                // business.
                if (dialog == nullptr)
                    return;
                // Read before a name is typed, so it is the dialog's own proposal. value(0) yields
                // an empty string if there is none.
                if (preselected)
                    *preselected = dialog->selectedFiles().value(0);
                if (path.empty()) {
                    dialog->reject();
                    return;
                }
                TypeName(dialog, path);
                // accept() is virtual, so the call through the base still runs QFileDialog's
                // version, with its handling of the name.
                static_cast<QDialog*>(dialog)->accept(); // QFileDialog makes accept() protected
            },
            answer);
    }

    fs::path dir;
};

// Shared by the two tables of opened files. The bytes are a std::string because some contain NULs.
struct TOpenCase
{
    const char* name;
    std::string fileBytes;
    QString shown;
};

TEST_F(TextFileTest, OpenNormalisesLineBreaksAndStopsAtNul)
{
    // CR LF is one break, but LF CR is a lone LF followed by a lone CR, thus two. The bytes F1 and
    // 80 do not form valid UTF-8 and are read as Windows-1252, ñ and €. The NUL row needs its
    // explicit length, 5 + 1 + 7 = 13, since a string built from the bare literal would end at the
    // NUL.
    const std::vector<TOpenCase> cases = {
        {"LF line ends", "uno\ndos\n", QStringLiteral("uno\ndos\n")},
        {"lone CR line ends", "uno\rdos", QStringLiteral("uno\ndos")},
        {"LF CR is two breaks", "a\n\rb", QStringLiteral("a\n\nb")},
        {"UTF-8 byte-order mark left out", "\xEF\xBB\xBFhola", QStringLiteral("hola")},
        {"Windows-1252 bytes", "a\xF1o \x80", QStringLiteral("año €")},
        {"NUL cuts the text", std::string("antes\0despu\xE9s", 13), QStringLiteral("antes")},
        {"empty file", "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old text makes sure that each file replaces the contents, the empty file included.
        Texto()->setPlainText(QStringLiteral("texto anterior"));
        const auto boxes = ChooseThrough("AbrirArchivo", Write("entrada.txt", c.fileBytes));
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Texto()->RawText(), c.shown);
    }
    EXPECT_EQ(Texto()->Win1252Text(), "");
}

// The same files as the core's table, through the open command: what the area shows, and what
// Encriptar and Guardar then take from it.
TEST_F(TextFileTest, FilesOfTodaysEditorsOpenAsTheirAuthorsWroteThem)
{
    // The literal is split after the escape because a hex escape takes every hex digit that
    // follows, and the next letter is an a. The same split recurs in the rows below.
    const std::string sealed = EncriptarTexto("ma\xF1"
                                              "ana \x80",
                                              "clave");
    // The two UTF-16 rows spell € (U+20AC) as AC 20 and as 20 AC, according to their mark, and
    // have explicit lengths because of their NULs. In the last row C3 announces a continuation
    // byte, but a parenthesis follows, so the file is not UTF-8 and its bytes are taken as
    // Windows-1252.
    const std::vector<TOpenCase> cases = {
        {"ANSI with accents",
         "ma\xF1"
         "ana \x80\r\n",
         QStringLiteral("mañana €\n")},
        {"UTF-8 without a mark",
         "ma\xC3\xB1"
         "ana \xE2\x82\xAC\n",
         QStringLiteral("mañana €\n")},
        {"UTF-8 with a mark",
         "\xEF\xBB\xBFma\xC3\xB1"
         "ana \xE2\x82\xAC",
         QStringLiteral("mañana €")},
        {"UTF-16 LE with a mark", std::string("\xFF\xFEm\0\xF1\0\r\0\n\0\xAC\x20", 12),
         QStringLiteral("mñ\n€")},
        {"UTF-16 BE with a mark", std::string("\xFE\xFF\0m\0\xF1\0\n\x20\xAC", 10),
         QStringLiteral("mñ\n€")},
        {"pure ASCII", "hola\r\nmundo", QStringLiteral("hola\nmundo")},
        {"a sealed message", sealed, Win1252ToWidgetText(sealed)},
        {"bytes that are not UTF-8", "a\xC3(\xE9", QStringLiteral("aÃ(é")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texto()->setPlainText(QStringLiteral("texto anterior"));
        EXPECT_TRUE(ChooseThrough("AbrirArchivo", Write("editor.txt", c.fileBytes)).empty());
        EXPECT_EQ(Texto()->RawText(), c.shown);
    }
    // The last row is still in the area: its bytes come back exactly as they were in the file.
    EXPECT_EQ(Texto()->Win1252Text(), "a\xC3(\xE9");

    Texto()->setPlainText(QStringLiteral("se queda"));
    // E2 86 92 is valid UTF-8 for an arrow that Windows-1252 lacks. The position in the message
    // counts characters from 1: i, r, a space, and the arrow as the fourth.
    const auto boxes = ChooseThrough("AbrirArchivo", Write("flecha.txt", "ir \xE2\x86\x92 ya"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("El carácter «→» (U+2192) en la posición 4 no existe en "
                             "la página de códigos Windows-1252."));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Texto()->RawText(), QStringLiteral("se queda"));
}

// The dialogs start in the user's Documents, never in the working folder (for a program started
// from its menu entry, its installation folder); then in the folder of the file last opened or
// saved, by either of them.
TEST_F(TextFileTest, DialogsStartInDocumentsThenInTheFolderLastUsed)
{
    const fs::path documents = dir / "Mis documentos";
    const fs::path elsewhere = dir / "otra carpeta";
    fs::create_directories(documents);
    fs::create_directories(elsewhere);
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // On Linux, Qt finds the Documents folder through this file in the configuration folder. The
    // window already exists at this point, so the expectations below also require that the folder
    // is looked up when a dialog opens.
    std::ofstream(fs::path(configHome.toStdString()) / "user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"" << documents.string() << "\"\n";
    // Kept for comparison, as choosing a folder in a dialog must not move the process there.
    const QString workingFolder = QDir::currentPath();
    // Opens a dialog, notes its folder and cancels it. The notice that follows a cancel is
    // answered by RunAnsweringBoxes as well.
    auto startFolder = [&](const char* button) {
        QString folder;
        RunAnsweringBoxes([&] { QTest::mouseClick(Find<QWidget>(button), Qt::LeftButton); },
                          [&](QWidget* modal) {
                              if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                                  folder = dialog->directory().absolutePath();
                                  dialog->reject();
                              }
                          });
        return folder.toStdString();
    };
    EXPECT_EQ(startFolder("AbrirArchivo"), documents.string());
    // The open dialog was cancelled just before, so this also shows that a cancel does not count
    // as using a folder.
    EXPECT_EQ(startFolder("GuardarArchivo"), documents.string());
    EXPECT_EQ(QDir::currentPath(), workingFolder);

    Texto()->setPlainText(QStringLiteral("x"));
    ChooseThrough("GuardarArchivo", (elsewhere / "guardado.txt").string());
    EXPECT_EQ(startFolder("AbrirArchivo"), elsewhere.string());
    // Write() puts the file into the test folder, so the save dialog must move there from the
    // other one.
    ChooseThrough("AbrirArchivo", Write("leido.txt", "y"));
    EXPECT_EQ(startFolder("GuardarArchivo"), dir.string());
    // DialogsLeaveNoSettingsBehind expects an empty configuration folder, so the file must not
    // stay.
    fs::remove(fs::path(configHome.toStdString()) / "user-dirs.dirs");
}

TEST_F(TextFileTest, OpenErrorsNameTheFileAndKeepTheText)
{
    Texto()->setPlainText(QStringLiteral("se queda"));
    const std::string missing = (dir / "no existe.txt").string();
    auto boxes = ChooseThrough("AbrirArchivo", missing);
    ASSERT_EQ(boxes.size(), 1u);
    // The message joins the quoted path, the system's reason and a closing full stop.
    EXPECT_EQ(boxes[0].text, QString::fromStdString("Cannot open file \"" + missing +
                                                    "\". No such file or directory."));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Texto()->RawText(), QStringLiteral("se queda"));

    fs::create_directories(dir / "carpeta");
    // Called directly because choosing a folder in the dialog would enter it instead of returning
    // it. Without a command around it, the EError arrives here as an exception.
    EXPECT_THROW(form1->LoadTextFile(QString::fromStdString((dir / "carpeta").string())), EError);
    EXPECT_EQ(Texto()->RawText(), QStringLiteral("se queda"));
}

TEST_F(TextFileTest, TextLargerThanTheAreaIsRefused)
{
    Texto()->setPlainText(QStringLiteral("se queda"));
    // One byte above the capacity. The characters are plain ASCII, so bytes and characters count
    // the same.
    const std::string path = Write("grande.txt", std::string(TMemo::kCapacityBytes + 1, 'x'));
    try {
        form1->LoadTextFile(QString::fromStdString(path));
        // Reached when nothing was thrown. The try block is used instead of EXPECT_THROW because
        // the message is checked too.
        ADD_FAILURE() << "no error";
    } catch (const EError& e) {
        EXPECT_STREQ(e.what(), "Text exceeds memo capacity");
    }
    EXPECT_EQ(Texto()->RawText(), QStringLiteral("se queda"));
}

// Every way a command fills the area counts its capacity alike: lines of 63 characters whose
// 8-bit form, with CR LF line breaks, passes the capacity by about half a megabyte while the
// text, with LF counted once, does not.
TEST_F(TextFileTest, EveryWayIntoTheAreaRefusesTheSameText)
{
    constexpr std::size_t kLines = 1040000;
    // Keeps the test meaningful if the capacity changes: it has to lie between 1040000 * 64 =
    // 66560000, the text with LF, and 1040000 * 65 = 67600000, the same text with CR LF.
    static_assert(kLines * 64 <= TMemo::kCapacityBytes && kLines * 65 > TMemo::kCapacityBytes);
    std::string crLfBytes;
    crLfBytes.reserve(kLines * 65);
    for (std::size_t i = 0; i < kLines; ++i)
        crLfBytes += std::string(63, 'a') + "\r\n";
    QString lfText = Win1252ToWidgetText(crLfBytes);
    const std::string path = Write("lineas.txt", crLfBytes);
    // Makes a route that pastes the given text. It holds its own copy, so it can run later, from
    // the loop over the routes.
    auto paste = [&](const QString& text) {
        return [this, text] {
            QGuiApplication::clipboard()->setText(text);
            QTest::mouseClick(Find<QWidget>("BitBtn6"), Qt::LeftButton);
        };
    };
    // The ways in which text reaches the area. Paste and drop bring their own error reporting; the
    // direct calls are wrapped in RunReportingErrors, which turns an EError into the box a command
    // would show.
    const std::vector<std::pair<const char*, std::function<void()>>> routes = {
        {"paste with LF line breaks", paste(lfText)},
        {"paste with CR LF line breaks", paste(QString::fromLatin1(crLfBytes))},
        {"open",
         [&] {
             TApplication::RunReportingErrors(
                 [&] { form1->LoadTextFile(QString::fromStdString(path)); });
         }},
        {"dropped file", [&] { emit Texto()->FileDropped(QString::fromStdString(path)); }},
        {"result of a command",
         [&] { TApplication::RunReportingErrors([&] { Texto()->SetWin1252Text(crLfBytes); }); }},
        {"widget text of a command",
         [&] { TApplication::RunReportingErrors([&] { Texto()->ReplaceText(lfText); }); }},
    };
    for (const auto& [name, route] : routes) {
        SCOPED_TRACE(name);
        Texto()->setPlainText(QStringLiteral("se queda"));
        const auto boxes = RunAnsweringBoxes(route);
        ASSERT_EQ(boxes.size(), 1u);
        // The box ends the message with a full stop that the exception's own text, as compared in
        // TextLargerThanTheAreaIsRefused, does not have.
        EXPECT_EQ(boxes[0].text, QStringLiteral("Text exceeds memo capacity."));
        EXPECT_EQ(Texto()->RawText(), QStringLiteral("se queda"));
    }
    // The clipboard belongs to the application, not to this window, and would keep the very large
    // text.
    QGuiApplication::clipboard()->clear();
}

TEST_F(TextFileTest, SaveThenOpenRoundTripsArmourByteForByte)
{
    // 300 bytes outside ASCII go into the sealed message, which must then pass through the area,
    // the file and the area again without a byte changed.
    const std::string armoured = EncriptarTexto(std::string(300, '\xE9'), "clave");
    Texto()->SetWin1252Text(armoured);
    const std::string path = (dir / "mensaje.txt").string();
    EXPECT_TRUE(ChooseThrough("GuardarArchivo", path).empty());
    EXPECT_EQ(ReadBinaryFile(path), armoured);
    // Emptied so that the text checked at the end can have come from the file alone.
    Texto()->setPlainText(QString());
    EXPECT_TRUE(ChooseThrough("AbrirArchivo", path).empty());
    EXPECT_EQ(Texto()->Win1252Text(), armoured);
}

TEST_F(TextFileTest, SaveWritesExactBytesAndAsksBeforeReplacing)
{
    // Longer than the new text on purpose: leftovers of the old contents would show in the
    // comparison.
    const std::string path = Write("viejo.txt", "contenido anterior, más largo que el nuevo");
    Texto()->setPlainText(QStringLiteral("uno\ndos"));
    auto boxes = ChooseThrough("GuardarArchivo", path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].objectName, QStringLiteral("QuestionBox"));
    EXPECT_EQ(boxes[0].title, ApplicationTitle());
    EXPECT_EQ(boxes[0].text, QStringLiteral("El archivo ya existe. ¿Desea reemplazarlo?"));
    EXPECT_EQ(boxes[0].buttons, (QStringList{"Sí", "No"}));
    EXPECT_TRUE(boxes[0].applicationModal);
    // The line break is LF in the area and CR LF in the file, so seven characters become eight
    // bytes.
    EXPECT_EQ(ReadBinaryFile(path), "uno\r\ndos");
    Texto()->setPlainText(QString());
    EXPECT_EQ(ChooseThrough("GuardarArchivo", path).size(), 1u);
    // An empty area is a valid thing to save and leaves a file of no bytes.
    EXPECT_EQ(fs::file_size(path), 0u);
    // A new file is written without a question.
    EXPECT_TRUE(ChooseThrough("GuardarArchivo", (dir / "nuevo.txt").string()).empty());
    EXPECT_TRUE(fs::exists(dir / "nuevo.txt"));
}

// No, or Enter, which the question takes as No, leaves the file as it was and goes back to the
// dialog, where the user picks another name or gives up.
TEST_F(TextFileTest, NoToReplacingLeavesTheFileAndGoesBackToTheDialog)
{
    const std::string path = Write("viejo.txt", "se queda");
    const std::string other = (dir / "otro.txt").string();
    // The null string stands for Enter, and must have the same effect as No.
    for (const QString& answer : {QStringLiteral("No"), QString()}) {
        SCOPED_TRACE(answer.toStdString());
        // The name for the second dialog; an empty one cancels it.
        for (const std::string& second : {other, std::string()}) {
            // The pass that saves under the other name leaves that file behind. In a later pass it
            // would raise a question of its own and a third dialog.
            fs::remove(other);
            Texto()->setPlainText(QStringLiteral("nuevo"));
            int dialogs = 0;
            const auto boxes = RunAnsweringBoxes(
                [&] { QTest::mouseClick(Find<QWidget>("GuardarArchivo"), Qt::LeftButton); },
                [&](QWidget* modal) {
                    auto* dialog = qobject_cast<QFileDialog*>(modal);
                    if (dialog == nullptr)
                        return;
                    // The first dialog gets the name that exists, the next one the second choice.
                    const std::string name = ++dialogs == 1 ? path : second;
                    if (name.empty())
                        return dialog->reject();
                    TypeName(dialog, name);
                    static_cast<QDialog*>(dialog)->accept();
                },
                answer);
            // The question was answered without saving, so the dialog must have opened exactly
            // once more.
            EXPECT_EQ(dialogs, 2);
            EXPECT_EQ(ReadBinaryFile(path), "se queda");
            // Giving up adds the cancel notice after the question; saving under a new name adds
            // nothing.
            ASSERT_EQ(boxes.size(), second.empty() ? 2u : 1u);
            EXPECT_EQ(boxes[0].text, QStringLiteral("El archivo ya existe. ¿Desea reemplazarlo?"));
            if (second.empty())
                EXPECT_EQ(boxes[1].text, QStringLiteral("Error al cargar el archivo"));
            else
                EXPECT_EQ(ReadBinaryFile(other), "nuevo");
        }
    }
}

TEST_F(TextFileTest, DialogsAddTxtAndRememberTheLastName)
{
    Texto()->setPlainText(QStringLiteral("x"));
    const std::string withoutSuffix = (dir / "sin_extension").string();
    ChooseThrough("GuardarArchivo", withoutSuffix);
    EXPECT_TRUE(fs::exists(withoutSuffix + ".txt"));
    QString preselected;
    // The dialog shown for the second save has to propose the name that the first one ended up
    // with, suffix included.
    ChooseThrough("GuardarArchivo", withoutSuffix + ".txt", &preselected);
    EXPECT_EQ(preselected, QString::fromStdString(withoutSuffix + ".txt"));
    ChooseThrough("AbrirArchivo", withoutSuffix + ".txt");
    // The dialog is a child of the window and still exists after use, so its filter and suffix can
    // be read here.
    auto* open = form1->findChild<QFileDialog*>("OpenDialog1");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->nameFilters(), QStringList{"Archivo de Texto (*.txt)"});
    EXPECT_EQ(open->defaultSuffix(), QStringLiteral("txt"));
}

TEST_F(TextFileTest, FailedSaveKeepsThePreviousFile)
{
    const std::string path = Write("importante.txt", "la versión buena");
    // Four times the limit set below, so the write has to fail part way.
    Texto()->setPlainText(QString(4000, u'z'));

    // A disk that fills up: the process may not write files past 1000 bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // The soft limit alone is lowered, so it can be raised again without privileges. A write
    // beyond it normally ends the process with SIGXFSZ; with that signal ignored, the write fails
    // with an error instead.
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The limit applies to the whole process, so it is lifted straight after the save, before the
    // checks can print anything.
    const auto boxes = ChooseThrough("GuardarArchivo", path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].objectName, QStringLiteral("QuestionBox"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Stream write error."));
    // The failure must come before the old contents are touched, which rules out writing over them
    // in place here.
    EXPECT_EQ(ReadBinaryFile(path), "la versión buena");

    // A folder where the file should be.
    fs::create_directories(dir / "carpeta.txt");
    try {
        form1->SaveTextFile(QString::fromStdString((dir / "carpeta.txt").string()));
        ADD_FAILURE() << "no error";
    } catch (const EError& e) {
        // rfind with position 0 tests for a prefix: the path is fixed, while the system's reason
        // after it is left open.
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Cannot create file \"" + (dir / "carpeta.txt").string() + "\". ", 0),
                  0u)
            << e.what();
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"carpeta.txt", "importante.txt"}))
        << "no temporary file left";
}

// The save meets a link, a FIFO, a device, a read-only file or another user's file as
// selvanor-cli's --out does: links followed, devices and FIFOs written, permissions and owners
// respected.
std::string SaveError(TForm1& window, const std::string& path)
{
    // Saves without dialog or question and returns the message of an EError, or an empty string on
    // success. Other exceptions are not caught.
    try {
        window.SaveTextFile(QString::fromStdString(path));
    } catch (const EError& e) {
        return e.what();
    }
    return "";
}

struct stat StatOf(const std::string& path)
{
    // The struct keyword is needed because a function has the same name. The fields start at zero,
    // so a path that can't be read has mode 0 and passes for no file type at all.
    struct stat status
    {
    };
    ::lstat(path.c_str(), &status);
    // Filled by lstat, so a link is reported as itself and not as what it points to.
    return status;
}

TEST_F(TextFileTest, SaveFollowsLinksAndWritesFifos)
{
    const std::string target = Write("destino.txt", "anterior");
    // The target is a bare name, which resolves from the folder of the link and not from the
    // working folder.
    fs::create_symlink("destino.txt", dir / "enlace.txt");
    Texto()->setPlainText(QStringLiteral("por el enlace"));
    EXPECT_EQ(SaveError(*form1, (dir / "enlace.txt").string()), "");
    // Replacing the link with a regular file would have saved the text too, so both the link and
    // its target are checked.
    EXPECT_TRUE(fs::is_symlink(dir / "enlace.txt"));
    EXPECT_EQ(ReadBinaryFile(target), "por el enlace");

    const std::string fifo = (dir / "tuberia").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader comes first: opening a FIFO for writing waits, or fails, while no one reads it.
    // With O_NONBLOCK this open succeeds although there is no writer yet, and one thread can play
    // both parts.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Texto()->setPlainText(QStringLiteral("por la tubería"));
    EXPECT_EQ(SaveError(*form1, fifo), "");
    char received[64];
    // The save has finished, so the text is waiting in the pipe. A result of 0 or -1 becomes an
    // empty string in the next check instead of a huge length.
    const ssize_t got = ::read(reader, received, sizeof received);
    ::close(reader);
    EXPECT_EQ(std::string(received, got > 0 ? static_cast<std::size_t>(got) : 0), "por la tuber\xED"
                                                                                  "a");
    EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode)) << "the FIFO was replaced";
}

TEST_F(TextFileTest, SaveWritesDevicesWithoutReplacingThem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, for a device node in a private mount namespace";
    // A tmpfs in a mount namespace of this process alone: the system's /dev stays out of reach.
    const fs::path devices = dir / "dev";
    fs::create_directories(devices);
    // The order matters: first a mount namespace of its own, then private propagation for all
    // mounts, and after that the tmpfs, which would otherwise show up in the rest of the system.
    // The first failure skips the test.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", devices.c_str(), "tmpfs", 0, "mode=0755") != 0)
        GTEST_SKIP() << "no private mount namespace here (a container without CAP_SYS_ADMIN)";
    const std::string null = (devices / "null").string();
    // Major 1, minor 3 is the null device on Linux.
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    Texto()->setPlainText(QStringLiteral("a ninguna parte"));
    EXPECT_EQ(SaveError(*form1, null), "");
    // A save that wrote a new file and renamed it over the path would have left a regular file
    // here.
    EXPECT_TRUE(S_ISCHR(StatOf(null).st_mode)) << "the device was replaced";
    ::umount2(devices.c_str(), MNT_DETACH);
}

// Acts as another user (nobody) for file access while it lives.
class TActingAsNobody
{
public:
    // Real and effective ids both, as a real user has them; root stays the saved id to come
    // back to.
    TActingAsNobody()
    {
        // The group changes first, because after the user id is given up the process may no longer
        // change it. The third argument keeps 0 as the saved id, without which the destructor
        // could not come back.
        m_ok = ::setresgid(65534, 65534, 0) == 0 && ::setresuid(65534, 65534, 0) == 0;
    }
    // In the reverse order: the user id goes back to root first, which then permits the group
    // change.
    ~TActingAsNobody()
    {
        ::setresuid(0, 0, 0);
        ::setresgid(0, 0, 0);
    }
    // To be checked before relying on the object: after a failed change the process may still have
    // root's rights, and permission checks would prove nothing.
    bool Ok() const { return m_ok; }

private:
    bool m_ok = false;
};

TEST_F(TextFileTest, SaveRespectsPermissionsAndOwners)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to act as another user and to own files of others";
    // The folder belongs to the acting user, who could therefore replace files in it. A refusal
    // further down thus comes from the mode of the file, not from the folder.
    ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
    Texto()->setPlainText(QStringLiteral("nuevo"));

    const std::string readOnly = Write("solo-lectura.txt", "no se toca");
    ASSERT_EQ(::chown(readOnly.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    fs::create_directories(dir / "cerrada");
    // A file the user may write in a folder that accepts no new entries: a temporary file is
    // impossible there, so the text has to go into the file itself. The old contents are longer,
    // so a missing truncation would show.
    const std::string inClosedFolder = Write("cerrada/escribible.txt", "contenido anterior largo");
    ASSERT_EQ(::chown(inClosedFolder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown((dir / "cerrada").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod((dir / "cerrada").c_str(), 0555), 0);
    std::string readOnlyError, closedFolderError;
    {
        // Lives to the end of this block, so the checks and file writes after it run as root
        // again. The destructor also runs if the assertion below leaves the test.
        const TActingAsNobody nobody;
        ASSERT_TRUE(nobody.Ok());
        readOnlyError = SaveError(*form1, readOnly);
        closedFolderError = SaveError(*form1, inClosedFolder);
    }
    // Straight from the exception, therefore without the full stop that the error box adds.
    EXPECT_EQ(readOnlyError, "Cannot create file \"" + readOnly + "\". Permission denied");
    EXPECT_EQ(ReadBinaryFile(readOnly), "no se toca");
    EXPECT_EQ(closedFolderError, "");
    EXPECT_EQ(ReadBinaryFile(inClosedFolder), "nuevo");

    // Root replacing another user's file: it stays theirs, with its mode.
    const std::string others = Write("ajeno.txt", "de otro");
    ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(others.c_str(), 0600), 0);
    EXPECT_EQ(SaveError(*form1, others), "");
    EXPECT_EQ(ReadBinaryFile(others), "nuevo");
    // The save ran as root, and a file newly created by root would belong to root unless the owner
    // is carried over.
    EXPECT_EQ(StatOf(others).st_uid, 65534u);
    EXPECT_EQ(StatOf(others).st_gid, 65534u);
    // The mask keeps the permission bits and drops the file type, which st_mode holds as well.
    EXPECT_EQ(StatOf(others).st_mode & 07777, 0600u);
}

TEST_F(TextFileTest, CancelledDialogsShowTheNoticeAndChangeNothing)
{
    Texto()->setPlainText(QStringLiteral("intacto"));
    for (const char* button : {"AbrirArchivo", "GuardarArchivo"}) {
        // An empty path makes ChooseThrough reject the dialog.
        const auto boxes = ChooseThrough(button, "");
        ASSERT_EQ(boxes.size(), 1u) << button;
        EXPECT_EQ(boxes[0].text, QStringLiteral("Error al cargar el archivo"));
        // A notice rather than an error, which would carry the critical icon.
        EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(Texto()->RawText(), QStringLiteral("intacto"));
    }
}

// The dialogs remember the last name only while the program runs: nothing of them reaches the
// user's configuration, not even once the window that owns them is gone.
TEST_F(TextFileTest, DialogsLeaveNoSettingsBehind)
{
    const QDir configHome(qEnvironmentVariable("XDG_CONFIG_HOME"));
    ASSERT_TRUE(configHome.exists());
    // Makes sure that Qt uses the folder inspected below; otherwise its emptiness would say
    // nothing.
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
              configHome.absolutePath());
    Texto()->setPlainText(QStringLiteral("texto"));
    const std::string saved = (dir / "guardado.txt").string();
    // A save, an open and a cancelled open, so that each way of ending a dialog gets its chance to
    // store something.
    for (const auto& [button, path] :
         {std::pair{"GuardarArchivo", saved}, std::pair{"AbrirArchivo", saved},
          std::pair{"AbrirArchivo", std::string()}}) {
        ChooseThrough(button, path);
        ASSERT_TRUE(fs::exists(saved)) << button;
    }
    form2 = nullptr;
    // The dialogs are children of the window and go with it. Qt's file dialog stores its state
    // when it is destroyed, so the folder can't be judged earlier.
    form1.reset();
    EXPECT_EQ(configHome.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    // The group in which Qt keeps the state of its file dialogs for the user.
    EXPECT_FALSE(QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
                     .childGroups()
                     .contains(QStringLiteral("FileDialog")));
}

TEST_F(TextFileTest, ClipboardPasteCopyAndClear)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("Mañana\r\nsegunda línea €"));
    Texto()->setPlainText(QStringLiteral("otro"));
    QTest::mouseClick(Find<QWidget>("BitBtn6"), Qt::LeftButton);
    EXPECT_EQ(Texto()->Win1252Text(), "Ma\xF1"
                                      "ana\r\nsegunda l\xEDnea \x80");

    // Copy takes the whole text even while a part is selected.
    QTextCursor cursor = Texto()->textCursor();
    cursor.setPosition(0);
    // Selects the first three letters, the case in which an ordinary copy would take just those.
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    Texto()->setTextCursor(cursor);
    // Overwrites what was pasted, so the text found later must come from the copy button.
    clipboard->setText(QStringLiteral("lo de antes"));
    QTest::mouseClick(Find<QWidget>("BitBtn7"), Qt::LeftButton);
    EXPECT_EQ(clipboard->text(), QStringLiteral("Mañana\r\nsegunda línea €"));

    // Text up to its first NUL; a clipboard without text empties the area.
    clipboard->setText(QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("después"));
    QTest::mouseClick(Find<QWidget>("BitBtn6"), Qt::LeftButton);
    EXPECT_EQ(Texto()->RawText(), QStringLiteral("antes"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A picture without any text beside it: pasting it counts as pasting an empty text, not as an
    // error.
    clipboard->setImage(picture);
    QTest::mouseClick(Find<QWidget>("BitBtn6"), Qt::LeftButton);
    EXPECT_EQ(Texto()->RawText(), QString());

    Texto()->setPlainText(QStringLiteral("algo"));
    QTest::mouseClick(Find<QWidget>("BitBtn8"), Qt::LeftButton);
    EXPECT_EQ(Texto()->RawText(), QString());
    QTest::mouseClick(Find<QWidget>("BitBtn7"), Qt::LeftButton);
    EXPECT_EQ(clipboard->text(), QString()) << "copying an empty area empties the clipboard";
}

// An opened text, edited or not, goes to the clipboard marked as a secret that clipboard
// managers do not keep; a sealed text, and whatever replaced the opened one, as plain text.
TEST_F(TextFileTest, CopyMarksOnlyAnOpenedTextAsSecret)
{
    struct TCopyCase
    {
        const char* name;
        // Object names of buttons to click, or the words type and file, which the loop below
        // handles itself.
        std::vector<const char*> steps;
        bool secret;
    };
    // The mark starts with Desencriptar and survives typing. Sealing again, pasting, clearing or
    // loading a file ends it, and text typed after a clear does not bring it back.
    const TCopyCase cases[] = {
        {"typed", {}, false},
        {"sealed", {"Encriptar"}, false},
        {"opened", {"Encriptar", "Desencriptar"}, true},
        {"opened, then edited", {"Encriptar", "Desencriptar", "type"}, true},
        {"opened, then sealed again", {"Encriptar", "Desencriptar", "Encriptar"}, false},
        {"opened, then pasted over", {"Encriptar", "Desencriptar", "BitBtn6"}, false},
        {"opened, then cleared and typed", {"Encriptar", "Desencriptar", "BitBtn8", "type"}, false},
        {"opened, then a file loaded", {"Encriptar", "Desencriptar", "file"}, false},
    };
    // The clipboard format by which a program asks clipboard managers not to keep an entry.
    const QString hint = QStringLiteral("x-kde-passwordManagerHint");
    const std::string file = Write("otro.txt", "de un archivo");
    Find<QLineEdit>("TPassword")->setText(QStringLiteral("clave"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const TCopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Texto()->setPlainText(QStringLiteral("confidencial"));
        // Supplies the text for the paste step and leaves the clipboard without a mark, so a mark
        // found later was set by the copy.
        clipboard->setText(QStringLiteral("pegado"));
        for (const std::string step : c.steps) {
            if (step == "type")
                QTest::keyClicks(Texto(), QStringLiteral(" mas"));
            else if (step == "file")
                form1->LoadTextFile(QString::fromStdString(file));
            else
                ASSERT_TRUE(RunAnsweringBoxes([&] {
                                QTest::mouseClick(Find<QWidget>(step.c_str()), Qt::LeftButton);
                            }).empty());
        }
        // Taken before the copy. It has LF line breaks while the clipboard gets CR LF, hence the
        // replacement in the comparison.
        const QString shown = Texto()->RawText();
        QTest::mouseClick(Find<QWidget>("BitBtn7"), Qt::LeftButton);
        const QMimeData* copied = clipboard->mimeData();
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->text(), QString(shown).replace(u'\n', QStringLiteral("\r\n")));
        EXPECT_EQ(copied->hasFormat(hint), c.secret);
        if (c.secret) {
            EXPECT_EQ(copied->data(hint), QByteArray("secret"));
        }
    }
}

TEST_F(TextFileTest, DroppedFileLoadsLikeOpen)
{
    const std::string path = Write("soltado.txt", "desde\nun archivo");
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // The viewport receives the drag events of a scrolling text widget, not the widget itself.
    const QPoint at = Texto()->viewport()->rect().center();
    // A drop is preceded by an enter event that has to be accepted; this one shows that the area
    // takes files.
    QDragEnterEvent enter(at, Qt::CopyAction, &drop, Qt::LeftButton, {});
    QApplication::sendEvent(Texto()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &drop, Qt::LeftButton, {});
    QApplication::sendEvent(Texto()->viewport(), &dropped);
    EXPECT_EQ(Texto()->Win1252Text(), "desde\r\nun archivo");
}

} // namespace
} // namespace selvanor::test

namespace selvanor::test {
namespace {

// A name typed in the dialog's folder, with its completion list open, then Enter: the dialog
// closes and the list with it, so that the next key press or click reaches the main window.
TEST_F(TextFileTest, EnterInTheNameFieldClosesTheCompletionListWithTheDialog)
{
    // Two of the three names begin with un, so typing that offers a completion list; the third is
    // there to be filtered out.
    for (const char* name : {"uno.txt", "unos.txt", "otro.txt"})
        Write(name, "contenido");
    const QString folder = QString::fromStdString(dir.string());
    for (const char* button : {"AbrirArchivo", "GuardarArchivo"}) {
        SCOPED_TRACE(button);
        Texto()->setPlainText(QStringLiteral("x"));
        bool listShown = false;
        const auto boxes = RunAnsweringBoxes(
            [&] { QTest::mouseClick(Find<QWidget>(button), Qt::LeftButton); },
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                if (dialog == nullptr)
                    return;
                EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
                // The folder is listed by a file-system thread, slow under the sanitizers; the
                // user sees its files before typing. Names typed before then race the dialog's
                // own moves between folders, which is Qt's affair, not the program's.
                dialog->setDirectory(folder);
                auto* files = dialog->findChild<QFileSystemModel*>();
                if (files == nullptr) {
                    ADD_FAILURE() << "the dialog has no file-system model";
                    return dialog->reject();
                }
                // Counts the three files to know that the listing is complete. The save pass
                // writes to a name that exists, so the number holds for both passes.
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return files->rowCount(files->index(folder)) == 3; }, 30000));
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                if (!name->text().isEmpty())
                    return dialog->reject(); // back after the question: the test is done
                QTest::keyClicks(name, QStringLiteral("un"));
                // Remembered and checked after the dialog has closed: without the list, the test
                // would not exercise the case it is for.
                listShown =
                    QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 30000);
                // While the list is open it takes the keys, as it does from a keyboard.
                QTest::keyClicks(QApplication::activePopupWidget()
                                     ? QApplication::activePopupWidget()
                                     : static_cast<QWidget*>(name),
                                 QStringLiteral("o.txt"));
                // Sent to the window instead of a widget, so Qt decides whether the open list or
                // the dialog gets the key, as with a real keyboard.
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
                // A dialog that Enter failed to close is a failure, not a test that waits
                // forever for its modal loop to end.
                if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 30000)) {
                    ADD_FAILURE() << "Enter left the file dialog open with "
                                  << name->text().toStdString();
                    dialog->reject();
                }
            },
            QStringLiteral("Sí"));
        EXPECT_TRUE(listShown);
        for (const auto& box : boxes) {
            // The question about replacing uno.txt is expected when saving. Other boxes, such as
            // the notice after a cancelled dialog, mean that the pass went wrong.
            if (box.objectName != QStringLiteral("QuestionBox"))
                ADD_FAILURE() << box.text.toStdString();
        }
        // Leaves time for a completion list that comes up late, after its dialog has gone.
        QTest::qWait(300);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    // The open pass loaded the file, then the save pass set the area to x and wrote it under the
    // completed name, replacing the old contents.
    EXPECT_EQ(ReadBinaryFile((dir / "uno.txt").string()), "x");
}

} // namespace
} // namespace selvanor::test

namespace selvanor::test {
namespace {

// The busy cursor stands while a command changes the area or the clipboard, which each does at
// its end, and is gone when the command ends, also when an error box stops it.
TEST_F(TextFileTest, CommandsShowTheBusyCursorUntilTheyEnd)
{
    // The cursor shape at each change of the area or the clipboard, or -1 when no override cursor
    // was set.
    std::vector<int> seen;
    const auto record = [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        seen.push_back(cursor ? static_cast<int>(cursor->shape()) : -1);
    };
    QObject::connect(Texto(), &QPlainTextEdit::textChanged, record);
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, record);
    Find<QLineEdit>("TPassword")->setText(QStringLiteral("clave"));
    std::string lines;
    for (int i = 0; i < 1000; ++i)
        lines += std::string(63, 'a') + '\n';
    const std::string path = Write("lineas.txt", lines);
    // The order matters, as each command works on what the one before left: the opened file is
    // encrypted, decrypted, copied and finally cleared.
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"paste",
         [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("del portapapeles"));
             // Filling the clipboard is itself a recorded change, made by the test and not by the
             // command.
             seen.clear();
             QTest::mouseClick(Find<QWidget>("BitBtn6"), Qt::LeftButton);
         }},
        {"open", [&] { form1->LoadTextFile(QString::fromStdString(path)); }},
        {"encrypt", [&] { QTest::mouseClick(Find<QWidget>("Encriptar"), Qt::LeftButton); }},
        {"decrypt", [&] { QTest::mouseClick(Find<QWidget>("Desencriptar"), Qt::LeftButton); }},
        {"copy", [&] { QTest::mouseClick(Find<QWidget>("BitBtn7"), Qt::LeftButton); }},
        {"clear", [&] { QTest::mouseClick(Find<QWidget>("BitBtn8"), Qt::LeftButton); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        seen.clear();
        EXPECT_TRUE(RunAnsweringBoxes(command).empty());
        // An empty list would mean that the command changed nothing, and back() needs at least one
        // entry.
        ASSERT_FALSE(seen.empty());
        // The last change is the one that counts: the busy cursor has to stand until the command's
        // final step.
        EXPECT_EQ(seen.back(), static_cast<int>(Qt::WaitCursor));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // An error box is shown with the ordinary cursor.
    Texto()->setPlainText(QStringLiteral("esto no es un mensaje encriptado"));
    // 0 means that no box was sampled, 1 a box under an override cursor, 2 a box with the ordinary
    // one. Starting at 0 keeps a probe that never fired from passing.
    int duringBox = 0;
    QTimer probe;
    // The timer keeps firing inside the box's own event loop, which is how the cursor can be read
    // while the command is still waiting there.
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr)
            duringBox = QGuiApplication::overrideCursor() ? 1 : 2;
    });
    probe.start();
    const auto boxes = RunAnsweringBoxes(
        [&] { QTest::mouseClick(Find<QWidget>("Desencriptar"), Qt::LeftButton); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(duringBox, 2);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace selvanor::test
