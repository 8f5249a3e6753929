#pragma once

#include <QObject>
#include <QStringList>

#include <cstdint>

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QLabel;
class QTextCharFormat;
class QToolBar;
class QToolButton;
class QWidget;
class TEasyColorComboBox;
class TEasySpinEdit;
class TEasyOleRichEdit;

// The formatting controls the text option frame and the RTF editor share, bound to one
// rich edit: three grouped alignment buttons, bold, italic and underline, font face and
// size lists, the colour list and the character spacing. A command changes the editor's
// selection (or what is typed next) and then tells Formatted; mirroring the selection's
// format into the controls never runs a command, because the commands act only while
// EventsEnabled is set and the mirror clears it while it writes.
class TRichFormatControls : public QObject
{
    Q_OBJECT
public:
    TRichFormatControls(TEasyOleRichEdit *editor, QObject *parent);

    // The six buttons, in the order left, centre, right, bold, italic, underline.
    void AddFormatButtons(QToolBar *bar);
    // Font face, size, colour and the character-spacing label and field.
    void AddFontControls(QWidget *parent, QBoxLayout *row);

    bool EventsEnabled() const { return m_eventsEnabled; }
    // A command is changing the editor now (its change notices are part of the command).
    bool Applying() const { return m_applying; }
    void SetEventsEnabled(bool value) { m_eventsEnabled = value; }

    // Bold, italic, underline, face, size, colour and spacing of the selection into the
    // controls; EventsEnabled is clear meanwhile and set afterwards.
    void SyncFromSelection();
    // What is typed next keeps its face and size but takes the colour the screen shows it
    // in, or the list's first colour when the screen shows nothing of it: an empty text
    // never starts in a colour its screen cannot show.
    void StartInShownColor();
    // The alignment buttons show the ordinal (left 0, right 1, centre 2).
    void ShowHorzAlignment(int ordinal);
    // The paragraph alignment ordinal the caret's paragraph has.
    int SelectionHorzAlignment() const;

    // Left 0, right 1, centre 2 (justified counts as left).
    static int AlignmentOrdinal(Qt::Alignment alignment);
    // Every installed face in the system's order, then the Windows faces projects name that
    // this system draws through a substitute.
    static QStringList FontFaces();
    // "5" up to the largest size of the configuration.
    static QStringList FontSizes();
    // A field 0..Max in steps of 1.
    static TEasySpinEdit *MakeSpin(QWidget *parent, const char *name, int max, int width);
    static uint32_t ToWindowsColor(const QColor &color);
    static QColor FromWindowsColor(uint32_t color);

    // Handlers of the controls.
    void ToolButtonLeftClick();
    void ToolButtonCenterClick();
    void ToolButtonRightClick();
    void ToolButtonBoldClick();
    void ToolButtonItalicClick();
    void ToolButtonUnderlineClick();
    void cmbFontNameChange();
    void cmbFontSizeChange();
    void cmbFontColorChange();
    void edtWordSpaceChange();

    QToolButton *ToolButtonLeft = nullptr;
    QToolButton *ToolButtonCenter = nullptr;
    QToolButton *ToolButtonRight = nullptr;
    QToolButton *ToolButtonBold = nullptr;
    QToolButton *ToolButtonItalic = nullptr;
    QToolButton *ToolButtonUnderline = nullptr;
    QComboBox *cmbFontName = nullptr;
    QComboBox *cmbFontSize = nullptr;
    TEasyColorComboBox *cmbFontColor = nullptr;
    QLabel *LabelWordSpace = nullptr;
    TEasySpinEdit *edtWordSpace = nullptr;

Q_SIGNALS:
    // A command changed the editor's format.
    void Formatted();
    // An alignment button set the selected paragraphs to this ordinal.
    void HorzAlignmentChosen(int ordinal);

private:
    void SetAlignment(Qt::Alignment alignment);
    void Merge(const QTextCharFormat &format);
    void SetStyle(QToolButton *button, void (*apply)(QTextCharFormat &, bool));

    TEasyOleRichEdit *m_editor;
    QButtonGroup *m_alignGroup = nullptr;
    bool m_eventsEnabled = true;
    bool m_applying = false;
};
