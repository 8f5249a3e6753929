#pragma once

#include "uCodePage.h"
#include "uRtfContentCollector.h"
#include "uRtfReader.h"
#include "uRtfTokenizer.h"

#include <QColor>
#include <QHash>
#include <QSizeF>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// The state machine behind TRtfReader: groups with their destinations and formatting,
// the font and colour tables, table row definitions and pictures.
class TRtfParser
{
public:
    // NamedDefault: text in the default font gets the face's name (for text inserted into
    // a document with a default of its own); else it names no face.
    explicit TRtfParser(QByteArrayView data, bool namedDefault = false);

    // The content read; warnings gathered in Report.
    std::vector<RtfContent::TItem> Parse();
    TRtfReadReport Report;
    // \deftab: the distance of the default tab stops.
    int DefaultTabTwips() const { return m_defaultTabTwips; }
    // The face of \deff; empty when the font table does not name it.
    QString DefaultFamily() const;

private:
    enum class TDest {
        Text,
        Skip,
        ObjectSkip,
        FontTable,
        ColorTable,
        Picture,
        NestTableProps,
        // A drawing shape, the name of one of its properties, the value of its picture
        // property ("pib").
        Shape,
        ShapeName,
        ShapeValue
    };

    struct TState
    {
        TDest Dest = TDest::Text;
        QTextCharFormat Char;
        int Font = -1; // -1: the default font
        bool Hidden = false;
        bool ListText = false;
        // \af, \afs, \ab and \ai describe the character set last named (\loch, \hich,
        // \dbch) or, after \rtlch and \ltrch, the other direction's text. Only what
        // \dbch names is shown: the formatting of the double-byte (CJK) characters of a
        // run, where it differs from the run's own.
        bool DoubleByte = false;
        int DbFont = -1;
        qreal DbPoints = 0;
        int DbBold = -1, DbItalic = -1;
        int Uc = 1;
        QTextBlockFormat Block;
        bool InTable = false;
        int Itap = 0;
        int Sl = 0, SlMult = 0;
        // Tab stops in twips from the text's left edge, with their kind (QTextOption::TabType).
        std::vector<std::pair<int, int>> Tabs;
        int TabKind = 0;
    };

    struct TFont
    {
        QString Name;
        int Charset = 1;
        int CodePage = 0; // \cpg: decides the font's text over its character set
    };

    struct TPicture
    {
        int Kind = 0;                      // 0 unknown, 1 png, 2 jpeg, 3 device-independent bitmap, 4 WMF, 5 EMF, 6 other
        int Width = 0, Height = 0;         // \picw, \pich
        int GoalWidth = 0, GoalHeight = 0; // twips
        int ScaleX = 100, ScaleY = 100;
        QByteArray Data;
        int Nibble = -1;
    };

    enum class TBorderTarget {
        None,
        CellTop,
        CellLeft,
        CellBottom,
        CellRight,
        RowTop,
        RowLeft,
        RowBottom,
        RowRight,
        RowInsideH,
        RowInsideV
    };

    void Warn(const QString &text);
    TState &State() { return m_stack.back(); }
    void OpenGroup();
    void CloseGroup();
    void Token(const TRtfToken &token);
    void Text(QByteArrayView bytes);
    void TextByte(unsigned char byte);
    void Unicode(int value);
    void FlushBytes();
    void DecodeBytes();
    void AppendText(const QString &text);
    bool IsSymbolFont(int font) const;
    // Bullets given as glyph numbers of a symbol face, as the characters they draw.
    QString SymbolsAsUnicode(const QString &text) const;
    static bool IsDoubleByte(QChar c);
    // For each character of Text: whether it takes the double-byte formatting. Before:
    // whether the paragraph's text so far ends in double-byte characters (none yet: empty).
    static std::vector<bool> DoubleByteCharacters(const QString &text, std::optional<bool> before);
    // Whether the last character of Text that is not a space is double-byte; empty when
    // Text is all spaces.
    static std::optional<bool> LastScript(const QString &text);
    void Word(QByteArrayView word, bool hasParam, int param);
    void Symbol(char symbol);
    bool Destination(QByteArrayView word);
    bool CharacterWord(QByteArrayView word, bool hasParam, int param);
    bool AssociatedWord(QByteArrayView word, bool hasParam, int param);
    QTextCharFormat DoubleByteFormat();
    bool ParagraphWord(QByteArrayView word, bool hasParam, int param);
    bool TableWord(QByteArrayView word, bool hasParam, int param);
    bool BorderWord(QByteArrayView word, bool hasParam, int param);
    bool PictureWord(QByteArrayView word, bool hasParam, int param);
    void FontTableWord(QByteArrayView word, bool hasParam, int param);
    void ColorTableText(QByteArrayView bytes);
    void FontTableText(QByteArrayView bytes);
    void PictureText(QByteArrayView bytes);
    void Binary(int count);
    // True when the picture was added to the text.
    bool FinishPicture();
    void ShapeWord(QByteArrayView word, bool hasParam, int param);
    void EndShape();
    void EndParagraph();
    void EndCell(int level);
    void EndRow(int level);
    void ApplyLineSpacing(TState &state);
    QTextBlockFormat BlockFormat();

    QColor Color(int index) const;
    const TCodePage &CodePageOf(int font);
    QTextCharFormat RunFormat();
    QTextCharFormat PlainFormat() const;
    RtfContent::TBorder *BorderTarget();
    int ParagraphLevel() const;

    TRtfTokenizer m_tokens;
    std::vector<TState> m_stack;
    int m_overflow = 0;
    bool m_ended = false;
    bool m_star = false;
    int m_skipChars = 0;

    bool m_namedDefault = false;
    int m_defaultCodePage = TCodePage::Western;
    int m_defaultFont = 0;
    int m_defaultTabTwips = 720;
    std::map<int, TFont> m_fonts;
    int m_fontEntry = -1;
    QByteArray m_fontBytes;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;
    std::map<int, std::unique_ptr<TCodePage>> m_codePages;

    QByteArray m_bytes; // text bytes waiting for their code page
    QString m_text;     // text, decoded, waiting for the end of its run
    TRtfContentCollector m_content;

    std::map<int, RtfContent::TRowDef> m_rowDefs;
    int m_rowDefLevel = 1;
    RtfContent::TCellDef m_cellDef;
    int m_cellShading = 0;
    QColor m_cellPattern;
    TBorderTarget m_borderTarget = TBorderTarget::None;

    TPicture m_picture;
    // What the pictures read so far take decoded.
    qint64 m_pictureBytes = 0;
    // The shape being read: the name of its property, and whether its picture or its
    // result (the picture or text a reader without shapes shows) was taken.
    QByteArray m_shapeProperty;
    bool m_shapePicture = false;
    bool m_shapeResult = false;
    // The place of a shape that stands alone (\shpleft ... \shpbottom, twips); shapes of
    // a group are placed in the group's own units.
    struct TShapeExtent
    {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool InGroup = false;
        // The shown size in pixels; empty when the shape gives none.
        QSizeF Size() const;
    };
    TShapeExtent m_shape;
    int m_warnings = 0;
    bool m_listParagraph = false;
    // Whether the paragraph's text so far ends in double-byte characters (its list label
    // aside); empty at its start and while it holds only spaces.
    std::optional<bool> m_paragraphScript;
    // The formats in force when the document's group closed, for a last paragraph that
    // has no paragraph mark.
    QTextBlockFormat m_finalBlock;
    QTextCharFormat m_finalChar;
};
