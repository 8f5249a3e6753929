/*
 * Edits the single line of a flash-text region together with its font. SetRegionInfo hands the
 * base class either a flash-text region or null, and the unchecked cast in FlashText relies on
 * that. Text edits and font edits both go straight into the region that FlashText returns, and are
 * dropped when it is null.
 */
#include "uFrameOptionFlashText.h"

#include "controls/uEasyColorComboBox.h"
#include "regions/uFlashTextRegionInfo.h"
#include "uFontControls.h"
#include "uFrameControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FrameControls;

TFrameOptionFlashText::TFrameOptionFlashText(QWidget *parent)
    : TFrameOptionBase(parent, QStringLiteral("frmOptionFlashText"), QSize(376, 342))
{
    GroupBoxFlashText = Group(this, "GroupBoxFlashText", QStringLiteral("炫动字编辑"));
    FontControls = new TFontControls(GroupBoxFlashText);
    edtFlashText = Edit(GroupBoxFlashText, "edtFlashText");
    // The limit holds for typing and for setText: a region's text of 30 characters is shown as its
    // first 25, while the region keeps all 30 until the operator edits the line.
    edtFlashText->setMaxLength(MaxTextLength);
    AddColorList(FontControls->cmbFontColor);
    SetColorMode(0);
    SetColorGrayed(0);
    FontControls->SelectDefaultFont();

    auto *font = new QHBoxLayout;
    font->addWidget(FontControls->cmbFontName, 1);
    font->addWidget(FontControls->cmbFontSize);
    auto *style = new QHBoxLayout;
    style->addWidget(FontControls->cmbFontColor, 1);
    style->addWidget(FontControls->ToolButtonBold);
    style->addWidget(FontControls->ToolButtonItalic);
    style->addWidget(FontControls->ToolButtonUnderline);
    auto *box = new QVBoxLayout(GroupBoxFlashText);
    box->addLayout(font);
    box->addLayout(style);
    box->addWidget(edtFlashText);
    box->addStretch();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(GroupBoxFlashText);

    connect(edtFlashText, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TFlashTextRegionInfo *region = FlashText())
            region->SetText(text);
    });
    // The sender tells ApplyTo which font control was edited.
    connect(FontControls, &TFontControls::Edited, this, [this](QObject *sender) {
        if (TFlashTextRegionInfo *region = FlashText())
            FontControls->ApplyTo(sender, *region);
    });
}

TFlashTextRegionInfo *TFrameOptionFlashText::FlashText() const
{
    return static_cast<TFlashTextRegionInfo *>(RegionInfo());
}

void TFrameOptionFlashText::SetRegionInfo(TRegionInfo *region)
{
    // A region of another kind counts as no region.
    auto *flash = region && region->Kind() == TRegionKind::FlashText ? static_cast<TFlashTextRegionInfo *>(region)
                                                                     : nullptr;
    TFrameOptionBase::SetRegionInfo(flash);
    // Without a region the controls keep what they last showed.
    if (!flash)
        return;
    {
        const QSignalBlocker quiet(edtFlashText);
        edtFlashText->setText(flash->Text());
    }
    FontControls->Show(flash->Font());
}
