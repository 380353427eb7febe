#include "Unit2.h"
#include "ui_Unit2.h"

#include "JpegPicture.h"
#include "ModalScope.h"
#include "WindowFrame.h"

#include <QTextBlockFormat>
#include <QTextCursor>

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    setFixedSize(468, 669);
    ui->Image1->setPixmap(
        QPixmap::fromImage(LoadJpegResource(QStringLiteral(":/assets/image2.jpg"))));

    // Thin margins: the texts are laid out to fill their boxes, which have no scroll bars.
    ui->Memo1->document()->setDocumentMargin(1);
    ui->Memo2->document()->setDocumentMargin(0);

    // Every line of the about text is centred, the parts of a wrapped line too.
    QTextCursor all(ui->Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    ui->Memo1->setTextCursor(QTextCursor(ui->Memo1->document()));
    ui->Memo1->setFocus();

    CenterOnDesktop(this);
}

TForm2::~TForm2() = default;

void TForm2::ShowModal()
{
    TModalScope scope;
    (m_lastFocus ? m_lastFocus.data() : ui->Memo1)->setFocus();
    exec();
}

void TForm2::done(int result)
{
    m_lastFocus = focusWidget();
    QDialog::done(result);
}

void TForm2::CerrarClick()
{
    reject();
}

void TForm2::TituloMouseDown()
{
    StartWindowDragFrom(this, sender());
}

void TForm2::Label2MouseDown()
{
    StartWindowDragFrom(this, sender());
}
