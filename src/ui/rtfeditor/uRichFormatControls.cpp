/*
 * Ties a set of format controls to one rich edit in both directions. A user's choice runs a
 * handler, which does nothing while m_eventsEnabled is clear; otherwise it changes the editor with
 * m_applying raised and then emits Formatted. The other way, SyncFromSelection reads the format at
 * the cursor and writes it into the controls with m_eventsEnabled clear. AddFormatButtons and
 * AddFontControls must both have run before that, as it uses the controls of both without testing
 * for null.
 */
#include "uRichFormatControls.h"

#include "config/uSystemConfigHandler.h"
#include "led/uLedFonts.h"
#include "richedit/uEasyOleRichEdit.h"
#include "controls/uEasyColorComboBox.h"
#include "controls/uEasySpinEdit.h"
#include "uFormatGlyphs.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTextCharFormat>
#include <QToolBar>
#include <QToolButton>

using FormatGlyphs::TGlyph;

namespace {

QComboBox *MakeList(QWidget *parent, const char *name, const QStringList &items, int width)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    // Filling an empty combo box selects its first item, which would show a value before any
    // format was read.
    combo->setCurrentIndex(-1);
    combo->setFixedWidth(width);
    combo->setMaxVisibleItems(20);
    return combo;
}

// Selects the item with exactly this text, none when it is not listed; no change is told.
void SelectText(QComboBox *combo, const QString &text)
{
    const QSignalBlocker block(combo);
    // MatchFixedString alone ignores case, so the second flag makes the match exact. A missing
    // text gives -1, which clears the selection.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

} // namespace

TRichFormatControls::TRichFormatControls(TEasyOleRichEdit *editor, QObject *parent)
    : QObject(parent), m_editor(editor)
{
}

void TRichFormatControls::AddFormatButtons(QToolBar *bar)
{
    ToolButtonLeft = FormatGlyphs::AddButton(bar, "ToolButtonLeft", TGlyph::AlignLeft, QStringLiteral("左对齐"));
    ToolButtonCenter = FormatGlyphs::AddButton(bar, "ToolButtonCenter", TGlyph::AlignCenter, QStringLiteral("居中"));
    ToolButtonRight = FormatGlyphs::AddButton(bar, "ToolButtonRight", TGlyph::AlignRight, QStringLiteral("右对齐"));
    bar->addSeparator();
    ToolButtonBold = FormatGlyphs::AddButton(bar, "ToolButtonBold", TGlyph::Bold, QStringLiteral("粗体"));
    ToolButtonItalic = FormatGlyphs::AddButton(bar, "ToolButtonItalic", TGlyph::Italic, QStringLiteral("斜体"));
    ToolButtonUnderline =
        FormatGlyphs::AddButton(bar, "ToolButtonUnderline", TGlyph::Underline, QStringLiteral("下划线"));
    // Checking one alignment button releases the other two, and ShowHorzAlignment relies on this.
    // The style buttons stay out of the group because they can be combined.
    m_alignGroup = new QButtonGroup(this);
    m_alignGroup->setExclusive(true);
    for (QToolButton *button : {ToolButtonLeft, ToolButtonCenter, ToolButtonRight})
        m_alignGroup->addButton(button);
    ToolButtonLeft->setChecked(true);
    // The clicked signal does not come from setChecked, so showing a state in a button runs no
    // command.
    connect(ToolButtonLeft, &QToolButton::clicked, this, &TRichFormatControls::ToolButtonLeftClick);
    connect(ToolButtonCenter, &QToolButton::clicked, this, &TRichFormatControls::ToolButtonCenterClick);
    connect(ToolButtonRight, &QToolButton::clicked, this, &TRichFormatControls::ToolButtonRightClick);
    connect(ToolButtonBold, &QToolButton::clicked, this, &TRichFormatControls::ToolButtonBoldClick);
    connect(ToolButtonItalic, &QToolButton::clicked, this, &TRichFormatControls::ToolButtonItalicClick);
    connect(ToolButtonUnderline, &QToolButton::clicked, this, &TRichFormatControls::ToolButtonUnderlineClick);
}

void TRichFormatControls::AddFontControls(QWidget *parent, QBoxLayout *row)
{
    cmbFontName = MakeList(parent, "cmbFontName", FontFaces(), 150);
    cmbFontSize = MakeList(parent, "cmbFontSize", FontSizes(), 58);
    cmbFontColor = new TEasyColorComboBox(parent);
    cmbFontColor->setObjectName(QStringLiteral("cmbFontColor"));
    cmbFontColor->setFixedWidth(64);
    cmbFontColor->SetColorMode(0);
    cmbFontColor->SetGrayMode(COLORG_NONE);
    cmbFontColor->setCurrentIndex(0);
    LabelWordSpace = new QLabel(QStringLiteral("字间距："), parent);
    LabelWordSpace->setObjectName(QStringLiteral("LabelWordSpace"));
    edtWordSpace = MakeSpin(parent, "edtWordSpace", 100, 56);
    LabelWordSpace->setBuddy(edtWordSpace->Edit());
    for (QWidget *control : std::initializer_list<QWidget *>{cmbFontName, cmbFontSize, cmbFontColor})
        row->addWidget(control);
    row->addSpacing(4);
    row->addWidget(LabelWordSpace);
    row->addWidget(edtWordSpace);
    // The activated signal comes only from a user's choice, even of the item already shown, so the
    // same face can be applied again to a mixed selection.
    connect(cmbFontName, &QComboBox::activated, this, &TRichFormatControls::cmbFontNameChange);
    connect(cmbFontSize, &QComboBox::activated, this, &TRichFormatControls::cmbFontSizeChange);
    connect(cmbFontColor, &TEasyColorComboBox::OnChange, this, &TRichFormatControls::cmbFontColorChange);
    connect(edtWordSpace, &TEasySpinEdit::OnChange, this, &TRichFormatControls::edtWordSpaceChange);
}

TEasySpinEdit *TRichFormatControls::MakeSpin(QWidget *parent, const char *name, int max, int width)
{
    auto *spin = new TEasySpinEdit(parent);
    spin->setObjectName(QLatin1String(name));
    spin->SetMin(0);
    spin->SetMax(max);
    spin->SetIncrement(1);
    spin->setFixedWidth(width);
    return spin;
}

QStringList TRichFormatControls::FontFaces()
{
    QStringList faces = QFontDatabase::families();
    QSet<QString> listed(faces.begin(), faces.end());
    for (const QString &stored : TLedFonts::StoredFaces()) {
        // A stored name is added only when the system does not list it itself and the face
        // standing in for it is installed. Noting it in the set keeps a repeated name from being
        // listed twice.
        if (!listed.contains(stored) && QFontDatabase::hasFamily(TLedFonts::InstalledFace(stored))) {
            faces << stored;
            listed.insert(stored);
        }
    }
    return faces;
}

QStringList TRichFormatControls::FontSizes()
{
    QStringList sizes;
    // A largest size of 7 gives "5", "6", "7"; one below 5 gives an empty list.
    for (int size = 5; size <= TSystemConfigHandler::GetMaxFontSize(); ++size)
        sizes << QString::number(size);
    return sizes;
}

uint32_t TRichFormatControls::ToWindowsColor(const QColor &color)
{
    // Red goes into the lowest byte and blue into the third: red 255, green 128, blue 0 becomes
    // 0x0080FF. Alpha is dropped.
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

QColor TRichFormatControls::FromWindowsColor(uint32_t color)
{
    // The reverse: 0x0080FF gives red 255, green 128, blue 0. The top byte is ignored and the
    // colour is opaque.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

int TRichFormatControls::AlignmentOrdinal(Qt::Alignment alignment)
{
    // The value is a set of flags, so single bits are tested: right combined with AlignAbsolute
    // still gives 1.
    if (alignment & Qt::AlignHCenter)
        return 2;
    if (alignment & Qt::AlignRight)
        return 1;
    return 0;
}

int TRichFormatControls::SelectionHorzAlignment() const { return AlignmentOrdinal(m_editor->alignment()); }

void TRichFormatControls::ShowHorzAlignment(int ordinal)
{
    // An ordinal other than 1 or 2 shows as left.
    QToolButton *down = ordinal == 2   ? ToolButtonCenter
                        : ordinal == 1 ? ToolButtonRight
                                       : ToolButtonLeft;
    const QSignalBlocker block(down);
    down->setChecked(true);
}

void TRichFormatControls::SyncFromSelection()
{
    m_eventsEnabled = false;
    const QTextCharFormat format = m_editor->textCursor().charFormat();
    // The character format may hold only some font properties; resolve fills the unset ones from
    // the document's default font.
    const QFont font = format.font().resolve(m_editor->document()->defaultFont());
    const auto show = [](QToolButton *button, bool down) {
        const QSignalBlocker block(button);
        button->setChecked(down);
    };
    show(ToolButtonBold, font.bold());
    show(ToolButtonItalic, font.italic());
    show(ToolButtonUnderline, font.underline());
    SelectText(cmbFontName, font.families().value(0, font.family()));
    // The list has whole sizes only, so 10.5 points shows as 11. A font sized in pixels reports -1
    // points, which matches no item and leaves the list blank.
    SelectText(cmbFontSize, QString::number(qRound(font.pointSizeF())));
    // Text without a colour of its own is drawn in the palette's text colour, so that is the one
    // to show.
    const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush)
                              ? format.foreground().color()
                              : m_editor->palette().color(QPalette::Text);
    {
        const QSignalBlocker block(cmbFontColor);
        cmbFontColor->SetShownColor(ToWindowsColor(colour));
    }
    // No signal blocker is used here; the cleared flag alone keeps edtWordSpaceChange from writing
    // the value back.
    edtWordSpace->SetValue(m_editor->GetWordSpace());
    m_eventsEnabled = true;
}

// Needs the colour list from AddFontControls. Unlike the commands it ignores m_eventsEnabled and
// does not emit Formatted.
void TRichFormatControls::StartInShownColor()
{
    // The face and size typed last stay; a colour this screen cannot show does not.
    const QTextCharFormat format = m_editor->currentCharFormat();
    const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                           : m_editor->palette().color(QPalette::Text);
    uint32_t shown = cmbFontColor->ShownColor(ToWindowsColor(colour));
    // A result of 0, which is also the value of black, selects the list's first colour; with an
    // empty list it stays 0.
    if (shown == 0 && cmbFontColor->count() > 0)
        shown = cmbFontColor->ColorAt(0);
    if (shown == ToWindowsColor(colour))
        return;
    QTextCharFormat ink;
    ink.setForeground(FromWindowsColor(shown));
    Merge(ink);
}

void TRichFormatControls::SetAlignment(Qt::Alignment alignment)
{
    if (!m_eventsEnabled)
        return;
    // Raised only around the editor call, so handlers of the editor's own change signals can tell
    // a command from typing. It is down again before the signals below go out.
    m_applying = true;
    m_editor->setAlignment(alignment);
    m_applying = false;
    // The ordinal is read back from the editor rather than taken from the argument, and it is told
    // before Formatted.
    Q_EMIT HorzAlignmentChosen(SelectionHorzAlignment());
    Q_EMIT Formatted();
}

// Only the properties set in the given format change, so callers start from an empty format and
// set just one. Without a selection the change applies to what is typed next.
void TRichFormatControls::Merge(const QTextCharFormat &format)
{
    m_applying = true;
    m_editor->mergeCurrentCharFormat(format);
    m_applying = false;
}

// Without AlignAbsolute, Qt swaps left and right in right-to-left paragraphs.
void TRichFormatControls::ToolButtonLeftClick() { SetAlignment(Qt::AlignLeft | Qt::AlignAbsolute); }
void TRichFormatControls::ToolButtonCenterClick() { SetAlignment(Qt::AlignHCenter); }
void TRichFormatControls::ToolButtonRightClick() { SetAlignment(Qt::AlignRight | Qt::AlignAbsolute); }

// The button has already toggled when clicked arrives, so isChecked is the wanted new state. Apply
// is a plain function pointer, so the lambdas passed in cannot capture anything.
void TRichFormatControls::SetStyle(QToolButton *button, void (*apply)(QTextCharFormat &, bool))
{
    if (!m_eventsEnabled)
        return;
    QTextCharFormat style;
    apply(style, button->isChecked());
    Merge(style);
    Q_EMIT Formatted();
}

void TRichFormatControls::ToolButtonBoldClick()
{
    // Switching off sets the normal weight explicitly; a merge would leave the old weight in place
    // if the property were missing.
    SetStyle(ToolButtonBold, [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void TRichFormatControls::ToolButtonItalicClick()
{
    SetStyle(ToolButtonItalic, [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
}

void TRichFormatControls::ToolButtonUnderlineClick()
{
    SetStyle(ToolButtonUnderline, [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
}

void TRichFormatControls::cmbFontNameChange()
{
    if (!m_eventsEnabled || cmbFontName->currentIndex() < 0)
        return;
    QTextCharFormat face;
    face.setFontFamilies({cmbFontName->currentText()});
    Merge(face);
    Q_EMIT Formatted();
}

void TRichFormatControls::cmbFontSizeChange()
{
    bool ok = false;
    // With no item selected the text is empty, the conversion fails and the editor stays as it is.
    const int size = cmbFontSize->currentText().toInt(&ok);
    if (!m_eventsEnabled || !ok || size <= 0)
        return;
    QTextCharFormat points;
    points.setFontPointSize(size);
    Merge(points);
    Q_EMIT Formatted();
}

void TRichFormatControls::cmbFontColorChange()
{
    const uint32_t colour = cmbFontColor->GetSelectedColor();
    // NoColor means there is no colour to apply, so the text keeps its own.
    if (!m_eventsEnabled || colour == TEasyColorComboBox::NoColor)
        return;
    QTextCharFormat ink;
    ink.setForeground(FromWindowsColor(colour));
    Merge(ink);
    Q_EMIT Formatted();
}

void TRichFormatControls::edtWordSpaceChange()
{
    if (!m_eventsEnabled)
        return;
    // Spacing goes through the editor's own setter instead of Merge, so the flag has to be raised
    // here.
    m_applying = true;
    m_editor->SetWordSpace(edtWordSpace->Value());
    m_applying = false;
    Q_EMIT Formatted();
}
