/*
 * Builds the font controls and moves a TRegionFont through them in both directions. Show puts a
 * font into the controls without raising Edited. A user's choice comes out as Edited carrying the
 * control that changed, and that same pointer given to Apply selects the one field to copy back.
 * The controls are children of the parent widget, while this object connects their signals and
 * keeps pointers to them.
 */
#include "uFontControls.h"

#include "config/uSystemConfigHandler.h"
#include "controls/uEasyColorComboBox.h"
#include "regions/uRegionFont.h"
#include "uFrameControls.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QToolButton>

TFontControls::TFontControls(QWidget *parent) : QObject(parent)
{
    // The Windows face names projects store are offered beside the installed faces they
    // are drawn with.
    QStringList faces = QFontDatabase::families() + QFont::substitutions();
    // A name can be both an installed family and a substitution key; without this it would be
    // listed twice.
    faces.removeDuplicates();
    faces.sort(Qt::CaseInsensitive);
    cmbFontName = FrameControls::List(parent, "cmbFontName", faces);
    cmbFontName->setMinimumWidth(120);
    // Sizes start at 5, so size 12 sits at index 7. A size below 5 or above the configured maximum
    // has no item and shows as no selection.
    cmbFontSize = FrameControls::List(parent, "cmbFontSize", FrameControls::Numbers(5, TSystemConfigHandler::GetMaxFontSize()));
    cmbFontColor = FrameControls::ColorList(parent, "cmbFontColor");
    ToolButtonBold = StyleButton(parent, "ToolButtonBold", QStringLiteral("B"), QStringLiteral("粗体"));
    ToolButtonItalic = StyleButton(parent, "ToolButtonItalic", QStringLiteral("I"), QStringLiteral("斜体"));
    ToolButtonUnderline = StyleButton(parent, "ToolButtonUnderline", QStringLiteral("U"), QStringLiteral("下划线"));
    QFont bold = ToolButtonBold->font();
    bold.setBold(true);
    ToolButtonBold->setFont(bold);
    QFont italic = ToolButtonItalic->font();
    italic.setItalic(true);
    ToolButtonItalic->setFont(italic);
    QFont underline = ToolButtonUnderline->font();
    underline.setUnderline(true);
    ToolButtonUnderline->setFont(underline);
    // QComboBox::activated comes from user choices only, so filling or selecting in code never
    // raises Edited. It also comes when the user picks the current item again.
    for (QComboBox *list : {cmbFontName, cmbFontSize})
        connect(list, &QComboBox::activated, this, [this, list] { Q_EMIT Edited(list); });
    connect(cmbFontColor, &TEasyColorComboBox::OnChange, this, [this] { Q_EMIT Edited(cmbFontColor); });
    for (QToolButton *button : {ToolButtonBold, ToolButtonItalic, ToolButtonUnderline})
        connect(button, &QToolButton::clicked, this, [this, button] { Q_EMIT Edited(button); });
}

// The button must be checkable: a click flips its state before clicked is emitted, so Apply
// already reads the new state from isChecked.
QToolButton *TFontControls::StyleButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setFixedSize(26, 25);
    return button;
}

void TFontControls::SelectFace(const QString &name)
{
    // The match is exact and case-sensitive, so a name differing only in case also goes through
    // the fallback below.
    FrameControls::SelectText(cmbFontName, name);
    if (cmbFontName->currentIndex() >= 0 || name.isEmpty())
        return;
    // A face that is not installed ("Arial" of an English language file, a project's
    // Windows face) is drawn with the face the system puts in its place: that one is shown.
    FrameControls::SelectText(cmbFontName, QFontInfo(QFont(name)).family());
}

void TFontControls::Show(const TRegionFont &font)
{
    SelectFace(font.Name);
    FrameControls::SelectText(cmbFontSize, QString::number(font.Size));
    FrameControls::SetColor(cmbFontColor, font.Color);
    FrameControls::SetChecked(ToolButtonBold, font.Bold);
    FrameControls::SetChecked(ToolButtonItalic, font.Italic);
    FrameControls::SetChecked(ToolButtonUnderline, font.Underline);
}

// Only the sender's field is written. A substitute face put up by SelectFace therefore doesn't
// replace the stored name when, say, only Bold is clicked. The index tests keep an empty selection
// out of the font: its text would give an empty name, or 0 through toInt. An unknown sender leaves
// the font as it was.
void TFontControls::Apply(const QObject *sender, TRegionFont &font) const
{
    if (sender == cmbFontName && cmbFontName->currentIndex() >= 0)
        font.Name = cmbFontName->currentText();
    else if (sender == cmbFontSize && cmbFontSize->currentIndex() >= 0)
        font.Size = cmbFontSize->currentText().toInt();
    else if (sender == cmbFontColor && cmbFontColor->GetSelectedColor() != TEasyColorComboBox::NoColor)
        font.Color = cmbFontColor->GetSelectedColor();
    else if (sender == ToolButtonBold)
        font.Bold = ToolButtonBold->isChecked();
    else if (sender == ToolButtonItalic)
        font.Italic = ToolButtonItalic->isChecked();
    else if (sender == ToolButtonUnderline)
        font.Underline = ToolButtonUnderline->isChecked();
}

// Colour and styles keep their state. No Edited follows, so the selection reaches no font by
// itself.
void TFontControls::SelectDefaultFont()
{
    const TRegionFont font = TRegionFont::LanguageDefault();
    SelectFace(font.Name);
    FrameControls::SelectText(cmbFontSize, QString::number(font.Size));
}

QHBoxLayout *TFontControls::BuildRow(QWidget *parent) const
{
    // With a parent the row becomes that widget's layout; with null the caller has to add it to a
    // layout of its own. The face list takes the spare width.
    auto *row = new QHBoxLayout(parent);
    row->addWidget(cmbFontName, 1);
    row->addWidget(cmbFontSize);
    row->addWidget(ToolButtonBold);
    row->addWidget(ToolButtonItalic);
    row->addWidget(ToolButtonUnderline);
    return row;
}
