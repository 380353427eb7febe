// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the message area, the password, the expiry choice and the commands.
#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <string>

#include "platform/system/SecretBytes.h"

namespace selvanor {
struct TDateSettings;
enum class TExpiry;
enum class TKeyUse;
} // namespace selvanor

class QFileDialog;
class QLineEdit;
class TForm2;
class TSettingsUndo;

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // Creates the window; its creation handler then fills the date fields from the user's
    // date settings (or from the given ones) and reports a failure in the error box.
    explicit TForm1(QWidget* parent = nullptr);
    explicit TForm1(const selvanor::TDateSettings& settings, QWidget* parent = nullptr);
    ~TForm1() override;

    // Fills the date fields from today's date.
    void FormCreate(const selvanor::TDateSettings& settings);
    // Sets the month and year fields from the day field; raises the conversion error when the
    // day text does not read back as a date, leaving them as they were.
    void FechaActual(const selvanor::TDateSettings& settings);

    // The eight expiry-mode methods: seal or open the whole message area under the password
    // followed by the mode's date text.
    void EncriptadoNormal();
    void EncriptadoDiaMesAno();
    void EncriptadoMesAno();
    void EncriptadoYear();
    void DesEncriptadoNormal();
    void DesEncriptadoDiaMesAno();
    void DesEncriptadoMesAno();
    void DesEncriptadoYear();

    // The about window that InformacionClick shows, made the first time it is asked for: the
    // program starts sooner without building a window that most runs never show. It keeps its
    // place and focus from one showing to the next.
    TForm2& AboutWindow();

    // Loads a text file into the message area (open command and dropped files).
    void LoadTextFile(const QString& path);
    // Saves the message area to a text file, replacing it only once it is fully written.
    void SaveTextFile(const QString& path);

public slots:
    void TituloMouseDown();
    void Label2MouseDown();
    void MinimizarClick();
    void CerrarClick();
    void EncriptarClick();
    void DesencriptarClick();
    void AbrirArchivoClick();
    void GuardarArchivoClick();
    void InformacionClick();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using TModeMethods = std::array<void (TForm1::*)(), 4>;
    // The password check, then the method of the selected expiry mode.
    void RunModeMethod(const TModeMethods& methods);
    // The expiry mode: the index of the checked radio item.
    int RadioGroup1ItemIndex() const;
    // The date field of an expiry mode; null for none.
    const QLineEdit* DateField(selvanor::TExpiry expiry) const;
    // The password's bytes followed by those of the mode's date field.
    selvanor::TSecretBytes KeyText(selvanor::TExpiry expiry, selvanor::TKeyUse use) const;
    void SealArea(selvanor::TExpiry expiry);
    void OpenArea(selvanor::TExpiry expiry);
    // The age format: its passphrase from the fields, and the area sealed or opened in it.
    selvanor::TSecretBytes AgePassphrase(selvanor::TExpiry expiry) const;
    std::string DateTextUtf8(selvanor::TExpiry expiry) const;
    bool AreaHoldsAgeMessage() const;
    void SealAreaAsAge(selvanor::TExpiry expiry);
    void OpenAreaAsAge(selvanor::TExpiry expiry);

    std::unique_ptr<Ui::TForm1> ui;
    // Made on first use: a file dialog costs more to build than the rest of the window.
    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    // Qt's settings as they were before the dialogs read or wrote them, put back once they go.
    std::unique_ptr<TSettingsUndo> m_settingsUndo;
    std::unique_ptr<TForm2> m_form2;
    // The folder of the file last opened or saved, where both dialogs start next; empty before
    // the first, and kept only while the program runs.
    QString m_lastFolder;
    QString LastFolder() const;
    // Whether the area holds a text that DesEncriptar opened (edited or not): the copy command
    // marks it confidential. Whatever replaces the whole text ends it.
    bool m_openedText = false;
};
