// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit2.h"
#include "ui_Unit2.h"

#include "JpegPicture.h"
#include "ModalScope.h"
#include "WindowFrame.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// Whether the memo's text fits its box: each line of the text on one line of the box, all of
// them above its bottom. Measured on the document, at the width of the box, since a hidden
// widget has not laid out its viewport yet.
bool TextFitsBox(QAbstractScrollArea* memo, QTextDocument* document)
{
    const QRect box = memo->contentsRect();
    if (qobject_cast<QPlainTextEdit*>(memo)) {
        // A plain text document lays out one line a block and counts lines, not pixels.
        // The empty line after the text's last line break shows nothing and does not count.
        const QFontMetricsF metrics(memo->font());
        qreal widest = 0;
        int lines = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            widest = std::max(widest, metrics.horizontalAdvance(block.text()));
            if (!block.text().isEmpty())
                lines = block.blockNumber() + 1;
        }
        return widest + 2 * document->documentMargin() <= box.width() &&
               lines * metrics.lineSpacing() + 2 * document->documentMargin() <= box.height();
    }
    document->setTextWidth(box.width());
    if (document->size().height() > box.height())
        return false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.layout() != nullptr && block.layout()->lineCount() > 1)
            return false;
    }
    return true;
}

// The about texts are written to fill their boxes in the 8-point bitmap face. On a scaled
// screen they are drawn with an outline face that is a little wider: lines would wrap and run
// past the bottom of boxes that have no scroll bars. The face is narrowed until the text fits,
// keeping its height, and made smaller only if narrowing is not enough.
void FitTextToBox(QAbstractScrollArea* memo, QTextDocument* document)
{
    QFont font = memo->font();
    for (int stretch = 98; stretch >= 86 && !TextFitsBox(memo, document); stretch -= 2) {
        font.setStretch(stretch);
        memo->setFont(font);
    }
    for (int step = 0; step < 20 && !TextFitsBox(memo, document); ++step) {
        font.setPointSizeF(font.pointSizeF() - 0.1);
        memo->setFont(font);
    }
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    setFixedSize(468, 669);
    // The title label takes the size of its text, as the main window's do.
    ui->Label2->adjustSize();
    ui->Image1->setPixmap(
        QPixmap::fromImage(LoadJpegResource(QStringLiteral(":/assets/image2.jpg"))));

    // Thin margins: the texts are laid out to fill their boxes, which have no scroll bars.
    ui->Memo1->document()->setDocumentMargin(1);
    // At a scale that is not whole, the sample's left edge (5 pixels at 1x) can fall between two
    // device pixels, and the glyphs' first column, drawn from there, outside the area: "N"
    // would read like "\". One pixel of margin keeps it inside.
    const QScreen* screen = this->screen();
    const qreal scale = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    ui->Memo2->document()->setDocumentMargin(scale == std::floor(scale) ? 0 : 1);

    // Every line of the about text is centred, the parts of a wrapped line too.
    QTextCursor all(ui->Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    ui->Memo1->setTextCursor(QTextCursor(ui->Memo1->document()));
    ui->Memo1->setFocus();

    FitTextToBox(ui->Memo1, ui->Memo1->document());
    FitTextToBox(ui->Memo2, ui->Memo2->document());

    CenterInWorkArea(this);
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
