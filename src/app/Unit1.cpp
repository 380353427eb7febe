// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"
#include "ui_Unit1.h"

#include "AccessKeys.h"
#include "Application.h"
#include "ClipboardSecrecy.h"
#include "CommandWork.h"
#include "JpegPicture.h"
#include "MessageBoxes.h"
#include "NoSettings.h"
#include "TextCodec.h"
#include "Unit2.h"
#include "WindowFrame.h"
#include "files/OutputFile.h"
#include "frontend/AgeMessages.h"
#include "frontend/ExpiryKeyText.h"
#include "frontend/FrontEndTexts.h"
#include "frontend/MessageArea.h"
#include "frontend/SealingMessages.h"
#include "locale/SystemDateSettings.h"
#include "platform/Errors.h"
#include "platform/FileErrors.h"
#include "platform/dates/DateFields.h"
#include "platform/system/SecureWipe.h"
#include "sealing/TextSealing.h"
#include "sealing/age/AgeSealing.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringDecoder>

using selvanor::EError;
using selvanor::TExpiry;

namespace {

const QString kFileFilter = QStringLiteral("Archivo de Texto (*.txt)");
const QString kReplaceFile = QStringLiteral("El archivo ya existe. ¿Desea reemplazarlo?");

[[noreturn]] void ThrowOpenError(const QString& path, const QString& errorString)
{
    // The path as the system writes it: backslashes on Windows.
    throw selvanor::EFileError(
        selvanor::TFileOperation::Open,
        selvanor::QuotedPath(
            QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString()),
        selvanor::TrimmedReason(errorString.toStdString()));
}

QFileDialog* MakeFileDialog(QWidget* owner, const char* name, QFileDialog::AcceptMode mode)
{
    auto* dialog = new QFileDialog(owner);
    dialog->setObjectName(QLatin1String(name));
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile); // the open command reports a missing file itself
    dialog->setNameFilter(kFileFilter);
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    // The window asks itself, in Spanish, whichever dialog the system has.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setOption(QFileDialog::ReadOnly, false);
    return dialog;
}

// The folder the file dialogs start in before the user has chosen a file: the user's
// Documents, or home where there is none. Never the working folder, which for a program started
// from its menu entry is its own installation folder.
QString StartFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// Runs a file dialog in folder, with the name this dialog chose last time when it was there;
// an empty name when cancelled.
QString ChooseFile(QFileDialog* dialog, const QString& folder)
{
    const QString last = dialog->property("lastFile").toString();
    dialog->setDirectory(folder);
    if (!last.isEmpty() && QFileInfo(last).absolutePath() == QFileInfo(folder).absoluteFilePath())
        dialog->selectFile(last);
    else
        dialog->selectFile(QString());
    const int result = dialog->exec();
    // The name field's completion list is a window of its own: Enter that accepts the dialog
    // leaves it open over the main window, where it would take the next key press or click.
    for (const QCompleter* completer : dialog->findChildren<QCompleter*>()) {
        if (completer->popup() != nullptr)
            completer->popup()->hide();
    }
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog->selectedFiles().constFirst();
    dialog->setProperty("lastFile", chosen);
    return chosen;
}

} // namespace

TForm1::TForm1(QWidget* parent) : TForm1(selvanor::SystemDateSettings(), parent) {}

TForm1::TForm1(const selvanor::TDateSettings& settings, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    // Before any file dialog: on Windows even reading Qt's settings creates their key.
    m_settingsUndo = std::make_unique<TSettingsUndo>();
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(798, 734);
    // The title and credit labels take the size of their text, so that a wider font (Wine's
    // Tahoma, a scaled screen) grows them instead of cutting their last letters.
    ui->Label2->adjustSize();
    ui->Label1->adjustSize();
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    ui->Image1->setPixmap(
        QPixmap::fromImage(LoadJpegResource(QStringLiteral(":/assets/image1.jpg"))));
    connect(ui->Texto, &TMemo::FileDropped, this, [this](const QString& path) {
        TApplication::RunReportingErrors([&] { LoadTextFile(path); });
    });
    TAccessKeys::Install(this);
    ui->Texto->verticalScrollBar()->setAccessibleName(QStringLiteral("Desplazamiento del mensaje"));
    CenterInWorkArea(this);
    TApplication::RunReportingErrors([&] { FormCreate(settings); });
}

TForm1::~TForm1()
{
    // A file dialog stores its state in Qt's settings as it is destroyed; the undo follows.
    delete OpenDialog1;
    delete SaveDialog1;
    m_settingsUndo.reset();
}

void TForm1::FormCreate(const selvanor::TDateSettings& settings)
{
    ui->DiaMesAno->setText(QString::fromStdString(selvanor::DayTextOfToday(settings)));
    FechaActual(settings);
}

void TForm1::FechaActual(const selvanor::TDateSettings& settings)
{
    const auto texts = selvanor::MonthAndYearTexts(ui->DiaMesAno->text().toStdString(), settings);
    ui->MesAno->setText(QString::fromStdString(texts.monthText));
    ui->Year->setText(QString::fromStdString(texts.yearText));
}

void TForm1::TituloMouseDown()
{
    StartWindowDragFrom(this, sender());
}

void TForm1::Label2MouseDown()
{
    StartWindowDragFrom(this, sender());
}

void TForm1::MinimizarClick()
{
    MinimizeApplication();
}

void TForm1::CerrarClick()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program at once, asking nothing.
    event->accept();
    QCoreApplication::quit();
}

int TForm1::RadioGroup1ItemIndex() const
{
    const QRadioButton* items[] = {ui->RadioItem0, ui->RadioItem1, ui->RadioItem2, ui->RadioItem3};
    for (int i = 0; i < 4; ++i) {
        if (items[i]->isChecked())
            return i;
    }
    return -1;
}

const QLineEdit* TForm1::DateField(TExpiry expiry) const
{
    switch (expiry) {
    case TExpiry::None:
        break;
    case TExpiry::Day:
        return ui->DiaMesAno;
    case TExpiry::Month:
        return ui->MesAno;
    case TExpiry::Year:
        return ui->Year;
    }
    return nullptr;
}

selvanor::TSecretBytes TForm1::KeyText(TExpiry expiry, selvanor::TKeyUse use) const
{
    const QString password = ui->TPassword->text();
    const QLineEdit* dateField = DateField(expiry);
    const QString dateText = dateField != nullptr ? dateField->text() : QString();
    return selvanor::FieldsKeyText(Units(password), expiry, Units(dateText), use);
}

selvanor::TSecretBytes TForm1::AgePassphrase(TExpiry expiry) const
{
    const QLineEdit* dateField = DateField(expiry);
    return selvanor::AgePassphrase(Units(ui->TPassword->text()), expiry,
                                   Units(dateField != nullptr ? dateField->text() : QString()));
}

std::string TForm1::DateTextUtf8(TExpiry expiry) const
{
    const QLineEdit* dateField = DateField(expiry);
    return dateField != nullptr ? dateField->text().toStdString() : std::string();
}

void TForm1::SealArea(TExpiry expiry)
{
    if (ui->FormatoAge->isChecked()) {
        SealAreaAsAge(expiry);
        return;
    }
    const std::string text = ui->Texto->Win1252Text();
    const selvanor::TSecretBytes keyText = KeyText(expiry, selvanor::TKeyUse::Sealing);
    std::string armoured;
    try {
        armoured = selvanor::EncriptarTexto(text, selvanor::AsView(keyText));
    } catch (const selvanor::ESealingError& error) {
        throw EError(selvanor::SealingFaultMessage(error.Fault(), expiry, {}));
    }
    ui->Texto->SetWin1252Text(armoured);
    m_openedText = false;
}

// Any character may be sealed in the age format: the area's text goes as UTF-8, with the CR LF
// line breaks all the area's text has, and its armour comes back with CR LF too.
void TForm1::SealAreaAsAge(TExpiry expiry)
{
    const selvanor::TSecretBytes passphrase = AgePassphrase(expiry);
    // RawText() gives every line break as LF.
    QString text = ui->Texto->RawText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    std::string utf8 = text.toStdString();
    selvanor::TWipeStringOnExit wipeUtf8(utf8);
    std::string armour;
    try {
        armour = selvanor::age::SealAgeArmoured(utf8, selvanor::AsView(passphrase), "\r\n");
    } catch (const selvanor::age::EAgeError& error) {
        throw EError(selvanor::AgeFaultMessage(error.Fault(), expiry, {}));
    }
    ui->Texto->SetWin1252Text(armour);
    m_openedText = false;
}

void TForm1::OpenArea(TExpiry expiry)
{
    if (AreaHoldsAgeMessage()) {
        OpenAreaAsAge(expiry);
        return;
    }
    const std::string armoured = ui->Texto->Win1252Text();
    const selvanor::TSecretBytes keyText = KeyText(expiry, selvanor::TKeyUse::Opening);
    std::string opened;
    try {
        opened = selvanor::DesencriptarTexto(armoured, selvanor::AsView(keyText));
    } catch (const selvanor::ESealingError& error) {
        throw EError(selvanor::SealingFaultMessage(error.Fault(), expiry, DateTextUtf8(expiry)));
    }
    selvanor::TWipeStringOnExit wipeOpened(opened);
    ui->Texto->SetWin1252Text(opened);
    m_openedText = true;
}

bool TForm1::AreaHoldsAgeMessage() const
{
    // The format shows in the first characters after any white space; the rest need not be read.
    const QString text = ui->Texto->RawText();
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return selvanor::age::IsAgeMessage(text.mid(start, 64).toStdString());
}

// The message comes back whole or not at all. It is shown as UTF-8, as sealed by the window or
// by age from a text file; bytes that are not UTF-8 are shown as the area's Windows-1252.
void TForm1::OpenAreaAsAge(TExpiry expiry)
{
    const selvanor::TSecretBytes passphrase = AgePassphrase(expiry);
    std::string armour = ui->Texto->RawText().toStdString();
    std::string opened;
    selvanor::TWipeStringOnExit wipeOpened(opened);
    try {
        opened = selvanor::age::OpenAgeMessage(armour, selvanor::AsView(passphrase));
    } catch (const selvanor::age::EAgeError& error) {
        throw EError(selvanor::AgeFaultMessage(error.Fault(), expiry, DateTextUtf8(expiry)));
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(QByteArrayView(opened.data(), static_cast<qsizetype>(opened.size())));
    if (decoder.hasError()) {
        ui->Texto->SetWin1252Text(opened);
    } else {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        ui->Texto->ReplaceText(text);
    }
    m_openedText = true;
}

void TForm1::EncriptadoNormal()
{
    SealArea(TExpiry::None);
}

void TForm1::EncriptadoDiaMesAno()
{
    SealArea(TExpiry::Day);
}

void TForm1::EncriptadoMesAno()
{
    SealArea(TExpiry::Month);
}

void TForm1::EncriptadoYear()
{
    SealArea(TExpiry::Year);
}

void TForm1::DesEncriptadoNormal()
{
    OpenArea(TExpiry::None);
}

void TForm1::DesEncriptadoDiaMesAno()
{
    OpenArea(TExpiry::Day);
}

void TForm1::DesEncriptadoMesAno()
{
    OpenArea(TExpiry::Month);
}

void TForm1::DesEncriptadoYear()
{
    OpenArea(TExpiry::Year);
}

void TForm1::RunModeMethod(const TModeMethods& methods)
{
    if (ui->TPassword->text().isEmpty()) {
        ShowMessage(QString::fromUtf8(selvanor::kPasswordRequired));
        ui->TPassword->setFocus();
        return;
    }
    const int mode = RadioGroup1ItemIndex();
    if (mode >= 0 && mode < static_cast<int>(methods.size())) {
        const TCommandWork work;
        (this->*methods[static_cast<std::size_t>(mode)])();
    }
}

void TForm1::EncriptarClick()
{
    TApplication::RunReportingErrors([this] {
        RunModeMethod({&TForm1::EncriptadoNormal, &TForm1::EncriptadoDiaMesAno,
                       &TForm1::EncriptadoMesAno, &TForm1::EncriptadoYear});
    });
}

void TForm1::DesencriptarClick()
{
    TApplication::RunReportingErrors([this] {
        RunModeMethod({&TForm1::DesEncriptadoNormal, &TForm1::DesEncriptadoDiaMesAno,
                       &TForm1::DesEncriptadoMesAno, &TForm1::DesEncriptadoYear});
    });
}

TForm2& TForm1::AboutWindow()
{
    if (!m_form2)
        m_form2 = std::make_unique<TForm2>(this);
    return *m_form2;
}

void TForm1::InformacionClick()
{
    AboutWindow().ShowModal();
}

void TForm1::BitBtn6Click()
{
    TApplication::RunReportingErrors([this] {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard == nullptr)
            throw EError("Cannot open clipboard");
        const TCommandWork work;
        // Pasted text keeps its own line breaks and characters; a character the code page
        // cannot hold is refused only by the command that converts the area.
        ui->Texto->ReplaceText(clipboard->text(), TMemo::TSameText::Keep);
        m_openedText = false;
    });
}

void TForm1::BitBtn7Click()
{
    TApplication::RunReportingErrors([this] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard == nullptr)
            throw EError("Cannot open clipboard");
        const TCommandWork work;
        QString text = ui->Texto->RawText();
        text.replace(u'\n', QStringLiteral("\r\n"));
        auto* copied = new QMimeData;
        copied->setText(text);
        if (m_openedText)
            MarkAsSecret(*copied);
        clipboard->setMimeData(copied);
    });
}

void TForm1::BitBtn8Click()
{
    const TCommandWork work;
    ui->Texto->ReplaceText(QString());
    m_openedText = false;
}

QString TForm1::LastFolder() const
{
    return m_lastFolder.isEmpty() ? StartFolder() : m_lastFolder;
}

void TForm1::AbrirArchivoClick()
{
    TApplication::RunReportingErrors([this] {
        if (OpenDialog1 == nullptr)
            OpenDialog1 = MakeFileDialog(this, "OpenDialog1", QFileDialog::AcceptOpen);
        const QString path = ChooseFile(OpenDialog1, LastFolder());
        if (path.isEmpty()) {
            ShowMessage(QStringLiteral("Error al cargar el archivo"));
            return;
        }
        m_lastFolder = QFileInfo(path).absolutePath();
        LoadTextFile(path);
    });
}

void TForm1::GuardarArchivoClick()
{
    TApplication::RunReportingErrors([this] {
        if (SaveDialog1 == nullptr)
            SaveDialog1 = MakeFileDialog(this, "SaveDialog1", QFileDialog::AcceptSave);
        QString path;
        // A No to replacing a file goes back to the dialog, as the system's own dialogs do.
        do {
            path = ChooseFile(SaveDialog1, LastFolder());
            if (path.isEmpty()) {
                ShowMessage(QStringLiteral("Error al cargar el archivo"));
                return;
            }
            m_lastFolder = QFileInfo(path).absolutePath();
        } while (QFileInfo::exists(path) && !AskYesNo(kReplaceFile));
        SaveTextFile(path);
    });
}

void TForm1::LoadTextFile(const QString& path)
{
    const TCommandWork work;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ThrowOpenError(path, file.errorString());
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        ThrowOpenError(path, file.errorString());
    ui->Texto->SetWin1252Text(
        selvanor::LoadedFileText(std::string_view(content.constData(), content.size())),
        TMemo::TSameText::Keep);
    m_openedText = false;
}

// Written as selvanor-cli's --out writes: links followed, devices written, a read-only file
// refused, an existing file replaced only once the new one is complete, keeping its owner and
// permissions.
void TForm1::SaveTextFile(const QString& path)
{
    const TCommandWork work;
    const std::string bytes = ui->Texto->Win1252Text();
#ifdef _WIN32
    // UTF-8, as the writer takes names there, with the separators its errors show.
    const std::string name = QDir::toNativeSeparators(path).toStdString();
#else
    const std::string name = QFile::encodeName(path).toStdString();
#endif
    try {
        selvanor::TOutputFile file(name, selvanor::TNewFileMode::FollowUmask);
        file.Write(bytes.data(), bytes.size());
        file.Commit();
    } catch (const selvanor::EFileError& error) {
        // The window names a failed write alone: the file is the one just chosen.
        if (error.Operation() == selvanor::TFileOperation::Write)
            throw selvanor::EWriteError();
        throw;
    }
}
