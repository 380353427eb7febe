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
    exec();
}

void TForm2::CerrarClick()
{
    reject();
}

void TForm2::DragFrom(QObject* pressed)
{
    const auto* label = qobject_cast<TMouseLabel*>(pressed);
    StartWindowDrag(this, label ? label->PressGlobalPosition() : QCursor::pos());
}

void TForm2::TituloMouseDown()
{
    DragFrom(sender());
}

void TForm2::Label2MouseDown()
{
    DragFrom(sender());
}
