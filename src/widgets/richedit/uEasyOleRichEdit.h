#pragma once

#include "picture/uPictureIntake.h"
#include "regions/uRtfInfo.h"

#include <QTextEdit>

class TRtfTextDocument;

// The rich-text control of the editor: a QTextEdit over a TRtfTextDocument whose content
// and selection go in and out as RTF (the reader and writer of src/platform/rtf), with the
// line spacing (pixels) and character spacing (points) of the selection, and a stored
// vertical alignment the editor keeps with the text. Text without a colour of its own is
// red, as on the boards.
//
// From the clipboard and drops it takes text, rich text (RTF, HTML) and pictures only;
// there are no embedded objects, and nothing a pasted text names (a picture on the
// network or on disk) is fetched. Every picture comes through the picture intake, no
// larger than a line of the text shows it; one the budget refuses, or no reader takes, is
// left out and named (PicturesRefused).
class TEasyOleRichEdit : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString RTF READ GetRTF WRITE SetRTF)
    Q_PROPERTY(QString SelectedRTF READ GetSelectedRTF WRITE SetSelectedRTF)
    Q_PROPERTY(int LineSpace READ GetLineSpace WRITE SetLineSpace)
    Q_PROPERTY(int WordSpace READ GetWordSpace WRITE SetWordSpace)

public:
    explicit TEasyOleRichEdit(QWidget *parent = nullptr);

    QString GetRTF() const;
    // Replaces the whole content.
    void SetRTF(const QString &rtf);
    QString GetSelectedRTF() const;
    // Replaces the selection; the selection's start and length stay what they were.
    void SetSelectedRTF(const QString &rtf);

    // Pixels at 96 DPI: the exact line spacing of the selection's paragraphs, or the
    // selection font's height + 4 when none is set.
    int GetLineSpace() const;
    // Sets an exact spacing (Value x 15 twips) on the selected paragraphs; nothing for a
    // value <= 0 or an empty selection.
    void SetLineSpace(int value);
    // Points: the first character spacing (\expndtw / 20) of the selected RTF; 0 when
    // there is none or it is negative.
    int GetWordSpace() const;
    // Value x 20 twips of spacing on every selected character (on what is typed next when
    // nothing is selected).
    void SetWordSpace(int value);

    TVertAlignment VertAlignment() const { return m_vertAlignment; }
    void SetVertAlignment(TVertAlignment value) { m_vertAlignment = value; }

    // Inserts \expndtw Twips at the start of every text run of the top-level group of an
    // RTF text written the way rich edits write it (\'xx escapes): after the control words
    // that open the run, or before its first hexadecimal escape.
    static QString ApplyWordSpacing(const QString &rtf, int twips);

    TRtfTextDocument &Document() const { return *m_document; }

Q_SIGNALS:
    // The selection or the cursor moved (a new place to show formatting for).
    void SelectionRealChange();
    // Pictures of a paste or drop that were left out, each named with its reason, in the
    // operator's language.
    void PicturesRefused(const QStringList &texts);

protected:
public:
    bool canInsertFromMimeData(const QMimeData *source) const override;

protected:
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    QVariant loadResource(int type, const QUrl &name) override;

private:
    TPictureUse PictureUse() const;
    QImage TakePicture(const TPictureIntake &intake, QStringList &refused) const;

    TRtfTextDocument *m_document;
    // The files of the drag asked about last, and whether they are all pictures.
    mutable QString m_dragKey;
    mutable bool m_dragTaken = false;
    TVertAlignment m_vertAlignment = vaTop;
};
