// The control words of the reader, by what they change: destinations, characters,
// paragraphs, tables and borders, pictures and the document's code page.
#include "uRtfParser.h"

#include <QSet>

using namespace RtfContent;

namespace {

// The match is exact and case-sensitive, so "uld" does not match "uldb"; a test for a whole family
// of words uses startsWith instead.
bool Is(QByteArrayView word, const char *name) { return word == QByteArrayView(name); }

bool IsOneOf(QByteArrayView word, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (word == QByteArrayView(name))
            return true;
    return false;
}

// Groups whose content is never text: tables of the document, headers and notes,
// bookmarks, text for readers that do not know nested tables.
bool IsSkippedDestination(QByteArrayView word)
{
    static const QSet<QByteArray> names = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "annotation", "fldinst", "nonshppict", "revtbl", "rsidtbl", "filetbl",
        "listtable", "listoverridetable", "pgdsctbl", "xmlnstbl", "generator", "themedata",
        "colorschememapping", "datastore", "latentstyles", "pn", "pnseclvl", "txe", "xe", "tc", "template",
        "userprops", "docvar", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "ftncn", "aftncn", "mmathPr",
        "bkmkstart", "bkmkend", "comment", "author", "title", "subject", "operator", "keywords", "doccomm",
        "company", "creatim", "revtim", "printim", "buptim", "htmltag", "mhtmltag", "objdata", "objclass",
        "objname", "picprop", "blipuid", "shpinst", "sp", "sn", "sv", "wgrffmtfilter", "passwordhash",
        "fchars", "lchars", "protusertbl", "oldcprops", "oldpprops", "oldtprops", "oldsprops", "pgptbl",
        "listpicture", "nonesttables", "atnid", "atnauthor", "atndate", "atnref", "atrfstart", "atrfend",
        "falt", "panose", "fontemb", "fontfile", "keycode", "ud", "xmlopen", "xmlclose", "factoidname",
        "ebcstart", "ebcend", "pxe", "hlfr", "hlloc", "hlsrc", "background", "defchp", "defpap"};
    return names.contains(word.toByteArray());
}

// Starred groups whose content we read.
bool IsReadStarredDestination(QByteArrayView word)
{
    // Passing this test just cancels the effect of the star: the word then goes through
    // Destination like an unstarred one, which may still turn it away, as for a \pict outside of
    // text.
    return IsOneOf(word, {"shppict", "nesttableprops", "fldrslt", "listtext", "pntext", "pict"});
}

struct TSpecial
{
    // The control word without its backslash.
    const char *Word;
    // A single UTF-16 unit, so the table can hold no character beyond U+FFFF.
    char16_t Char;
};

// Searched by ParagraphWord once its own words have failed. \line and \lbr become a line
// separator, which breaks the line but stays in the paragraph, where \par ends it.
constexpr TSpecial Specials[] = {
    // clang-format off
    {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019},
    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002},
    {"qmspace", 0x2005}, {"zwj", 0x200D}, {"zwnj", 0x200C}, {"zwbo", 0x200B}, {"ltrmark", 0x200E},
    {"rtlmark", 0x200F}, {"tab", u'\t'}, {"line", 0x2028}, {"lbr", 0x2028}};
// clang-format on

int ClampedTwips(int twips) { return std::clamp(twips, -31680, 31680); } // 22 inches

QTextCharFormat::UnderlineStyle UnderlineOf(QByteArrayView word)
{
    if (Is(word, "uld"))
        return QTextCharFormat::DotLine;
    if (Is(word, "uldash") || Is(word, "uldashd") || Is(word, "uldashdd") || Is(word, "ulldash"))
        return QTextCharFormat::DashUnderline;
    if (Is(word, "ulwave") || Is(word, "ulhwave") || Is(word, "uldbwave"))
        return QTextCharFormat::WaveUnderline;
    return QTextCharFormat::SingleUnderline;
}

} // namespace

// Offers a control word to its handlers in a fixed order: words that act in each destination, then
// the destinations that swallow or reinterpret words, then words that open a destination, and last
// the formatting words. Moving a step changes which groups a word can reach.
void TRtfParser::Word(QByteArrayView word, bool hasParam, int param)
{
    // The star counts for the next word alone, so it is taken and cleared before any of the early
    // returns below.
    const bool starred = std::exchange(m_star, false);
    if (Is(word, "u")) {
        if (hasParam)
            Unicode(param);
        return;
    }
    // Raw bytes follow \bin and may contain braces or backslashes, so the count has to be passed
    // on in skipped groups too; that is why this stands before the checks of the destination.
    if (Is(word, "bin")) {
        Binary(hasParam ? param : 0);
        return;
    }
    TState &state = State();
    if (state.Dest == TDest::ObjectSkip) {
        // The result an embedded object or shape shows, and the Unicode half of \upr.
        if (IsOneOf(word, {"result", "shprslt", "ud"}))
            state.Dest = TDest::Text;
        return;
    }
    // Comes before the star check, because a shape keeps its instructions in a starred group
    // (\*\shpinst) that would otherwise be skipped together with its picture.
    if (state.Dest == TDest::Shape || state.Dest == TDest::ShapeValue) {
        ShapeWord(word, hasParam, param);
        return;
    }
    // No word brings a skipped group back to life: a \pict or \fonttbl inside one has no effect.
    if (state.Dest == TDest::Skip || state.Dest == TDest::ShapeName)
        return;
    // A star marks a group that a reader may ignore when it does not know the word, so unknown
    // ones are skipped whole instead of showing their content as text.
    if (starred && !IsReadStarredDestination(word)) {
        state.Dest = TDest::Skip;
        return;
    }
    // Runs before the font table, colour table and picture handlers, so that a nested group such
    // as \falt or \panose in the font table becomes a skipped one and is not taken for part of a
    // font's name.
    if (Destination(word))
        return;
    switch (state.Dest) {
    case TDest::FontTable:
        FontTableWord(word, hasParam, param);
        return;
    case TDest::ColorTable:
        if (Is(word, "red"))
            m_red = param;
        else if (Is(word, "green"))
            m_green = param;
        else if (Is(word, "blue"))
            m_blue = param;
        return;
    case TDest::Picture:
        PictureWord(word, hasParam, param);
        return;
    default:
        break;
    }
    // Each handler returns true when it has used the word, and the first to do so ends the search.
    // Groups in the Text and NestTableProps destinations get this far.
    if (CharacterWord(word, hasParam, param) || AssociatedWord(word, hasParam, param) || ParagraphWord(word, hasParam, param)
        || TableWord(word, hasParam, param) || BorderWord(word, hasParam, param))
        return;
    if (Is(word, "uc"))
        state.Uc = std::clamp(param, 0, 10);
    else if (Is(word, "ansicpg") && param > 0)
        m_defaultCodePage = param;
    else if (Is(word, "ansi"))
        m_defaultCodePage = TCodePage::Western;
    else if (Is(word, "mac"))
        m_defaultCodePage = 10000;
    else if (Is(word, "pc"))
        m_defaultCodePage = 437;
    else if (Is(word, "pca"))
        m_defaultCodePage = 850;
    else if (Is(word, "deff"))
        m_defaultFont = param;
    else if (Is(word, "deftab") && param > 0)
        m_defaultTabTwips = std::min(param, 31680);
}

// Changes the destination of the current group in place. True means the word is used up; false
// lets Word go on to the other handlers.
bool TRtfParser::Destination(QByteArrayView word)
{
    TState &state = State();
    if (Is(word, "fonttbl")) {
        state.Dest = TDest::FontTable;
        m_fontEntry = -1;
    } else if (Is(word, "colortbl")) {
        state.Dest = TDest::ColorTable;
        // A second colour table replaces the first, so colour indexes count from the start of the
        // latest one.
        m_colors.clear();
        m_red = m_green = m_blue = -1;
    } else if (Is(word, "pict")) {
        // A picture is read where text is expected. Inside a table definition, a font table or
        // another picture its group is skipped, so m_picture is not overwritten while in use.
        if (state.Dest != TDest::Text)
            state.Dest = TDest::Skip;
        else {
            state.Dest = TDest::Picture;
            m_picture = {};
        }
    } else if (IsOneOf(word, {"shp", "shpgrp"})) {
        // A \shp met while the destination is Shape goes to ShapeWord and does not arrive here, so
        // the shapes of a group share one set of flags and one extent.
        state.Dest = TDest::Shape;
        m_shapePicture = m_shapeResult = false;
        m_shape = TShapeExtent{};
        m_shape.InGroup = Is(word, "shpgrp");
    } else if (IsOneOf(word, {"object", "upr"})) {
        state.Dest = TDest::ObjectSkip;
    } else if (Is(word, "nesttableprops")) {
        state.Dest = TDest::NestTableProps;
    } else if (Is(word, "listtext") || Is(word, "pntext")) {
        // Returns false with the destination unchanged, so the label is read as text where it
        // stands. ListText marks the characters of this group, m_listParagraph the paragraph they
        // belong to.
        state.ListText = true;
        m_listParagraph = true;
        return false;
    } else if (IsSkippedDestination(word)) {
        state.Dest = TDest::Skip;
    } else {
        // \field, \fldrslt, \shppict, \listtext, \pntext hold text where they stand.
        return false;
    }
    return true;
}

// Word and LibreOffice keep pictures they place freely in a shape, as its "pib"
// property, and add a result for readers that know no shapes: one of the two is shown.
void TRtfParser::ShapeWord(QByteArrayView word, bool hasParam, int param)
{
    TState &state = State();
    // The edges count for a shape standing alone. Once \shpgrp has set InGroup, later edges are
    // ignored, as they are not in twips of the page.
    if (hasParam && !m_shape.InGroup && state.Dest == TDest::Shape) {
        // The limit of 3168000 on either side keeps the difference of two edges, at most 6336000,
        // well within an int.
        const int at = std::clamp(param, -31680 * 100, 31680 * 100);
        if (Is(word, "shpleft"))
            m_shape.Left = at;
        else if (Is(word, "shptop"))
            m_shape.Top = at;
        else if (Is(word, "shpright"))
            m_shape.Right = at;
        else if (Is(word, "shpbottom"))
            m_shape.Bottom = at;
    }
    // This state is entered for the value of "pib" alone; \pict starts its picture, after which
    // the words go to PictureWord. Other words are dropped.
    if (state.Dest == TDest::ShapeValue) {
        if (Is(word, "pict")) {
            state.Dest = TDest::Picture;
            m_picture = {};
        }
        return;
    }
    if (Is(word, "sn")) {
        state.Dest = TDest::ShapeName;
        // The name is emptied so that the previous property's name cannot run into this one.
        m_shapeProperty.clear();
    } else if (Is(word, "sv")) {
        // The name must have been read by now, so \sn has to come before its \sv. Values of
        // properties other than "pib" are skipped.
        state.Dest = m_shapeProperty.trimmed() == "pib" ? TDest::ShapeValue : TDest::Skip;
    } else if (Is(word, "shprslt")) {
        // The choice rests on whether a picture was taken before the result is reached; the
        // instructions precede the result in a shape, so m_shapePicture is settled by then.
        state.Dest = m_shapePicture ? TDest::Skip : TDest::Text;
        m_shapeResult = !m_shapePicture;
    } else if (Is(word, "shpgrp")) {
        m_shape.InGroup = true;
    } else if (IsOneOf(word, {"shptxt", "shp"})) {
        // Text boxes show through the result; the shapes of a group are read as one.
    }
}

// Judges by the two flags that Destination cleared when the shape began. Opening a result is
// enough to avoid the warning, whatever the result holds.
void TRtfParser::EndShape()
{
    if (!m_shapePicture && !m_shapeResult)
        Warn(QStringLiteral("a drawing shape without a picture is left out"));
}

bool TRtfParser::CharacterWord(QByteArrayView word, bool hasParam, int param)
{
    TState &state = State();
    QTextCharFormat &f = state.Char;
    // A toggle without a number or with a nonzero one switches on, and 0 switches off: \b and \b1
    // are bold, \b0 is not.
    const bool on = !hasParam || param != 0;
    if (Is(word, "plain")) {
        // \plain has to reset the values kept beside the format as well, or the next run would
        // keep its font number, stay hidden or keep its double-byte settings. The value -1 (0 for
        // the size) means not given.
        f = PlainFormat();
        state.Font = -1;
        state.Hidden = false;
        state.DoubleByte = false;
        state.DbFont = state.DbBold = state.DbItalic = -1;
        state.DbPoints = 0;
    } else if (Is(word, "f")) {
        // Only the number is stored; the format receives no face here.
        state.Font = param;
    } else if (Is(word, "fs")) {
        // \fs counts half points: \fs24 gives 12 points, and the limit 3276 gives 1638. Zero and
        // negative sizes leave the current size alone.
        if (param > 0)
            f.setFontPointSize(std::min(param, 3276) / 2.0);
    } else if (Is(word, "b")) {
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    } else if (Is(word, "i")) {
        f.setFontItalic(on);
    } else if (Is(word, "strike") || Is(word, "striked")) {
        f.setFontStrikeOut(on);
    } else if (Is(word, "ulnone")) {
        f.setUnderlineStyle(QTextCharFormat::NoUnderline);
    } else if (word.startsWith("ul") && !Is(word, "ulc")) {
        f.setUnderlineStyle(on ? UnderlineOf(word) : QTextCharFormat::NoUnderline);
    } else if (Is(word, "cf")) {
        const QColor c = Color(param);
        if (c.isValid())
            f.setForeground(c);
        else
            f.clearForeground();
    } else if (Is(word, "cb") || Is(word, "highlight") || Is(word, "chcbpat")) {
        const QColor c = Color(param);
        // Index 0 removes the background even if the table has a valid colour there, while \cf
        // accepts index 0 for the text.
        if (c.isValid() && param > 0)
            f.setBackground(c);
        else
            f.clearBackground();
    } else if (Is(word, "expnd") || Is(word, "expndtw")) {
        // \expnd counts quarter points, five twips each, and \expndtw twips. With 15 twips to a
        // pixel (96 per inch), \expnd3 gives 15 twips, or a spacing of 1 pixel.
        const int twips = ClampedTwips(Is(word, "expnd") ? param * 5 : param);
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(twips / 15.0);
    } else if (Is(word, "super")) {
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    } else if (Is(word, "sub")) {
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    } else if (Is(word, "nosupersub")) {
        f.setVerticalAlignment(QTextCharFormat::AlignNormal);
    } else if (Is(word, "caps")) {
        f.setFontCapitalization(on ? QFont::AllUppercase : QFont::MixedCase);
    } else if (Is(word, "scaps")) {
        f.setFontCapitalization(on ? QFont::SmallCaps : QFont::MixedCase);
    } else if (Is(word, "v")) {
        state.Hidden = on;
    } else {
        return false;
    }
    return true;
}

// Gathers the double-byte formatting beside the run's own, which stays untouched. Words for
// another character set still return true, so that no later handler sees them.
bool TRtfParser::AssociatedWord(QByteArrayView word, bool hasParam, int param)
{
    TState &state = State();
    if (Is(word, "dbch")) {
        state.DoubleByte = true;
    } else if (IsOneOf(word, {"loch", "hich", "rtlch", "ltrch"})) {
        // A new run's direction starts its associated properties afresh: what follows
        // \rtlch is meant for right-to-left text, never for the CJK characters.
        state.DoubleByte = false;
    } else if (IsOneOf(word, {"af", "afs", "ab", "ai"})) {
        // Only the double-byte set differs from the run's own formatting in what we show.
        if (!state.DoubleByte)
            return true;
        // Off is stored as 0 and differs from the initial -1: after \dbch\ab0 the double-byte
        // characters are explicitly not bold, while without \ab nothing is said about them.
        const bool on = !hasParam || param != 0;
        if (Is(word, "af"))
            state.DbFont = param;
        else if (Is(word, "afs") && param > 0)
            state.DbPoints = std::min(param, 3276) / 2.0;
        else if (Is(word, "ab"))
            state.DbBold = on;
        else if (Is(word, "ai"))
            state.DbItalic = on;
    } else {
        return false;
    }
    return true;
}

// Works out the line height from both \sl and \slmult, and is called after either, since they may
// come in any order. \sl-240 is a fixed 16 pixels, \sl240 at least 16 pixels, and \sl360\slmult1
// is 360 / 240, or 150 percent. The negation is done in 64 bits because the smallest int has no
// positive counterpart.
void TRtfParser::ApplyLineSpacing(TState &state)
{
    QTextBlockFormat &b = state.Block;
    if (state.Sl == 0)
        b.setLineHeight(0, QTextBlockFormat::SingleHeight);
    else if (state.Sl < 0)
        b.setLineHeight(double(std::min(-qint64(state.Sl), qint64(31680))) / 15.0, QTextBlockFormat::FixedHeight);
    else if (state.SlMult != 0)
        b.setLineHeight(std::min(state.Sl, 31680) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else
        b.setLineHeight(std::min(state.Sl, 31680) / 15.0, QTextBlockFormat::MinimumHeight);
}

bool TRtfParser::ParagraphWord(QByteArrayView word, bool hasParam, int param)
{
    TState &state = State();
    QTextBlockFormat &b = state.Block;
    // Section, page and column breaks are treated as plain paragraph ends.
    if (Is(word, "par") || Is(word, "sect") || Is(word, "page") || Is(word, "column")) {
        EndParagraph();
    } else if (Is(word, "pard")) {
        // The values kept beside the block format must go with it. If Sl stayed,
        // \sl360\pard\slmult1 would bring back the spacing of 150 percent. Character formatting is
        // left alone; \plain resets that.
        b = QTextBlockFormat();
        state.DoubleByte = false;
        state.InTable = false;
        state.Itap = 0;
        state.Sl = state.SlMult = 0;
        state.Tabs.clear();
        state.TabKind = QTextOption::LeftTab;
    } else if (IsOneOf(word, {"tqr", "tqc", "tqdec"})) {
        // The kind comes before the position it applies to: in \tqr\tx1440\tx2880 the first stop
        // is a right tab and the second a left one again.
        state.TabKind = Is(word, "tqr")   ? QTextOption::RightTab
                        : Is(word, "tqc") ? QTextOption::CenterTab
                                          : QTextOption::DelimiterTab;
    } else if (Is(word, "tx")) {
        // Stops past the 64th are dropped, but their kind is still used up below.
        if (state.Tabs.size() < 64)
            state.Tabs.emplace_back(std::clamp(param, 0, 31680), state.TabKind);
        state.TabKind = QTextOption::LeftTab;
    } else if (Is(word, "ql")) {
        b.setAlignment(Qt::AlignLeft);
    } else if (Is(word, "qc")) {
        b.setAlignment(Qt::AlignHCenter);
    } else if (Is(word, "qr")) {
        b.setAlignment(Qt::AlignRight);
    } else if (Is(word, "qj") || Is(word, "qd")) {
        b.setAlignment(Qt::AlignJustify);
    } else if (Is(word, "li") || Is(word, "lin")) {
        // Twips become pixels at 15 to one: \li720 gives 48. Negative indents are kept, down to
        // -2112 pixels. \li and \lin set the same margin, so the later one holds.
        b.setLeftMargin(ClampedTwips(param) / 15.0);
    } else if (Is(word, "ri") || Is(word, "rin")) {
        b.setRightMargin(ClampedTwips(param) / 15.0);
    } else if (Is(word, "fi")) {
        b.setTextIndent(ClampedTwips(param) / 15.0);
    } else if (Is(word, "sb")) {
        b.setTopMargin(ClampedTwips(param) / 15.0);
    } else if (Is(word, "sa")) {
        b.setBottomMargin(ClampedTwips(param) / 15.0);
    } else if (Is(word, "sl")) {
        // \sl without a number means single spacing, the same as \sl0.
        state.Sl = hasParam ? param : 0;
        ApplyLineSpacing(state);
    } else if (Is(word, "slmult")) {
        state.SlMult = param;
        ApplyLineSpacing(state);
    } else if (Is(word, "intbl")) {
        state.InTable = true;
    } else if (Is(word, "itap")) {
        state.Itap = std::clamp(param, 0, 64);
        // \itap0 takes the paragraph out of the table even after \intbl.
        state.InTable = state.Itap > 0;
    } else if (Is(word, "cbpat")) {
        const QColor c = Color(param);
        // An invalid colour leaves the background as it was, unlike \cf and \highlight, which
        // clear theirs.
        if (c.isValid())
            b.setBackground(c);
    } else {
        for (const TSpecial &special : Specials)
            if (Is(word, special.Word)) {
                // These characters are already Unicode, so they go to AppendText directly and not
                // as bytes awaiting a code page.
                AppendText(QString(QChar(special.Char)));
                return true;
            }
        return false;
    }
    return true;
}

bool TRtfParser::TableWord(QByteArrayView word, bool hasParam, int param)
{
    TState &state = State();
    // The lookup creates an empty definition when the level has none. Definitions are kept by
    // nesting level, so those of an inner table leave the outer row's alone.
    TRowDef &row = m_rowDefs[m_rowDefLevel];
    if (Is(word, "cell")) {
        EndCell(1);
    } else if (Is(word, "nestcell")) {
        // Level 1 belongs to \cell and \row, so nested cells and rows count as level 2 at least,
        // even when \itap is missing or too low.
        EndCell(std::max(2, state.Itap));
    } else if (Is(word, "row")) {
        EndRow(1);
    } else if (Is(word, "nestrow")) {
        EndRow(std::max(2, state.Itap));
    } else if (Is(word, "trowd")) {
        // The level may change here, after which the reference taken above still names the old
        // one; the new definition is therefore looked up again. The level then holds for the words
        // that follow until the next \trowd.
        m_rowDefLevel = state.Dest == TDest::NestTableProps ? std::max(2, state.Itap) : 1;
        m_rowDefs[m_rowDefLevel] = TRowDef();
        m_cellDef = TCellDef();
        m_cellShading = 0;
        m_cellPattern = QColor();
    } else if (Is(word, "trgaph")) {
        row.GapTwips = std::clamp(param, 0, 31680);
    } else if (Is(word, "trleft")) {
        row.LeftTwips = std::clamp(param, -1000000, 1000000);
    } else if (Is(word, "trql")) {
        row.Alignment = 0;
    } else if (Is(word, "trqc")) {
        row.Alignment = 1;
    } else if (Is(word, "trqr")) {
        row.Alignment = 2;
    } else if (IsOneOf(word, {"trpaddt", "trpaddl", "trpaddb", "trpaddr"})) {
        // The sides are stored in the order top, left, bottom, right.
        const int side = Is(word, "trpaddt")   ? 0
                         : Is(word, "trpaddl") ? 1
                         : Is(word, "trpaddb") ? 2
                                               : 3;
        row.PaddingTwips[side] = std::clamp(param, 0, 31680);
    } else if (Is(word, "cellx")) {
        // \cellx closes a cell's definition: the words before it have filled m_cellDef, and it
        // adds the right edge and stores the cell.
        if (m_cellShading > 0 || m_cellPattern.isValid()) {
            // A shading percentage mixes the pattern colour into the background.
            const QColor back = m_cellDef.Background.isValid() ? m_cellDef.Background : QColor(Qt::white);
            const QColor fore = m_cellPattern.isValid() ? m_cellPattern : QColor(Qt::black);
            // Shading counts hundredths of a percent: \clshdng2500 gives 0.25, so black over white
            // becomes 0.75 in each channel, a light grey. At 0 the background stays as it is.
            const double s = std::clamp(m_cellShading, 0, 10000) / 10000.0;
            const auto mix = [s](float from, float to) { return float(from * (1 - s) + to * s); };
            if (s > 0)
                m_cellDef.Background = QColor::fromRgbF(mix(back.redF(), fore.redF()),
                                                        mix(back.greenF(), fore.greenF()),
                                                        mix(back.blueF(), fore.blueF()));
        }
        // Wider than any page, so that what a build of edges adds still fits.
        m_cellDef.RightTwips = std::clamp(param, -1000000, 1000000);
        // Cells past the thousandth are dropped, but the pending values are cleared all the same,
        // so nothing carries over to the next cell.
        if (row.Cells.size() < 1000)
            row.Cells.push_back(m_cellDef);
        m_cellDef = TCellDef();
        m_cellShading = 0;
        m_cellPattern = QColor();
        // Without this, a line style before the next border name would land on the new cell.
        m_borderTarget = TBorderTarget::None;
    } else if (Is(word, "clmgf")) {
        m_cellDef.MergeFirst = true;
    } else if (Is(word, "clmrg")) {
        m_cellDef.Merged = true;
    } else if (Is(word, "clvmgf")) {
        m_cellDef.VMergeFirst = true;
    } else if (Is(word, "clvmrg")) {
        m_cellDef.VMerged = true;
    } else if (Is(word, "clvertalt")) {
        m_cellDef.VerticalAlign = 0;
    } else if (Is(word, "clvertalc")) {
        m_cellDef.VerticalAlign = 1;
    } else if (Is(word, "clvertalb")) {
        m_cellDef.VerticalAlign = 2;
    } else if (Is(word, "clcbpat")) {
        m_cellDef.Background = Color(param);
    } else if (Is(word, "clcfpat")) {
        m_cellPattern = Color(param);
    } else if (Is(word, "clshdng")) {
        m_cellShading = param;
    } else {
        (void)hasParam;
        return false;
    }
    return true;
}

// Cell borders lie in the pending cell, which \cellx later copies into the row, so they must be
// set before it. The pointer is for immediate use, as m_cellDef is reused for the next cell.
TBorder *TRtfParser::BorderTarget()
{
    TRowDef &row = m_rowDefs[m_rowDefLevel];
    switch (m_borderTarget) {
    case TBorderTarget::CellTop: return &m_cellDef.Top;
    case TBorderTarget::CellLeft: return &m_cellDef.Left;
    case TBorderTarget::CellBottom: return &m_cellDef.Bottom;
    case TBorderTarget::CellRight: return &m_cellDef.Right;
    case TBorderTarget::RowTop: return &row.Top;
    case TBorderTarget::RowLeft: return &row.Left;
    case TBorderTarget::RowBottom: return &row.Bottom;
    case TBorderTarget::RowRight: return &row.Right;
    case TBorderTarget::RowInsideH: return &row.InsideH;
    case TBorderTarget::RowInsideV: return &row.InsideV;
    default: return nullptr;
    }
}

bool TRtfParser::BorderWord(QByteArrayView word, bool hasParam, int param)
{
    // Searched before the prefix "brdr" below, because \brdrt, \brdrl, \brdrb and \brdrr share it
    // and would pass for line styles. Paragraph and page borders map to None, so that the styles
    // after them do not alter the table border named before.
    static const std::pair<const char *, TBorderTarget> targets[] = {
        // clang-format off
        {"clbrdrt", TBorderTarget::CellTop},   {"clbrdrl", TBorderTarget::CellLeft},
        {"clbrdrb", TBorderTarget::CellBottom}, {"clbrdrr", TBorderTarget::CellRight},
        {"trbrdrt", TBorderTarget::RowTop},    {"trbrdrl", TBorderTarget::RowLeft},
        {"trbrdrb", TBorderTarget::RowBottom},  {"trbrdrr", TBorderTarget::RowRight},
        {"trbrdrh", TBorderTarget::RowInsideH}, {"trbrdrv", TBorderTarget::RowInsideV},
        {"brdrt", TBorderTarget::None},        {"brdrl", TBorderTarget::None},
        {"brdrb", TBorderTarget::None},        {"brdrr", TBorderTarget::None},
        {"box", TBorderTarget::None},          {"brdrbtw", TBorderTarget::None},
        {"brdrbar", TBorderTarget::None},      {"pgbrdrt", TBorderTarget::None}};
    // clang-format on
    for (const auto &[name, target] : targets)
        if (Is(word, name)) {
            m_borderTarget = target;
            // Naming a border starts it over as a solid line of width 0 without a colour; the
            // style and width words then fill it in.
            if (TBorder *b = BorderTarget())
                *b = TBorder{true, 0, QColor(), QTextFrameFormat::BorderStyle_Solid};
            return true;
        }
    if (!word.startsWith("brdr"))
        return false;
    TBorder *b = BorderTarget();
    // With no border to change the word still counts as used.
    if (!b)
        return true;
    if (Is(word, "brdrw")) {
        b->WidthTwips = std::clamp(param, 0, 255);
    } else if (Is(word, "brdrcf")) {
        b->Color = Color(param);
    } else if (IsOneOf(word, {"brdrnone", "brdrnil", "brdrtbl"})) {
        // The style stays None if a \brdrw follows, since that word sets the width alone.
        b->WidthTwips = 0;
        b->Style = QTextFrameFormat::BorderStyle_None;
    } else {
        // Width 0 means none given yet, so a style supplies 15 twips (1 pixel), or 30 for \brdrth.
        // The order does not matter: \brdrs\brdrw30 and \brdrw30\brdrs both end at 30. Styles not
        // listed below are drawn solid.
        if (b->WidthTwips == 0)
            b->WidthTwips = Is(word, "brdrth") ? 30 : 15;
        b->Style = Is(word, "brdrdb")    ? QTextFrameFormat::BorderStyle_Double
                   : Is(word, "brdrdot") ? QTextFrameFormat::BorderStyle_Dotted
                   : IsOneOf(word, {"brdrdash", "brdrdashsm", "brdrdashd", "brdrdashdd"})
                       ? QTextFrameFormat::BorderStyle_Dashed
                       : QTextFrameFormat::BorderStyle_Solid;
    }
    (void)hasParam;
    return true;
}

// Fills m_picture, which Destination or ShapeWord emptied at \pict. The goal sizes are limited to
// MaxPictureSide pixels, in twips; \picw, \pich and the scales are kept as read. Word ignores the
// result, as nothing else handles words in a picture.
bool TRtfParser::PictureWord(QByteArrayView word, bool hasParam, int param)
{
    (void)hasParam;
    if (Is(word, "pngblip"))
        m_picture.Kind = 1;
    else if (Is(word, "jpegblip"))
        m_picture.Kind = 2;
    else if (Is(word, "dibitmap"))
        m_picture.Kind = 3;
    else if (Is(word, "wmetafile"))
        m_picture.Kind = 4;
    else if (Is(word, "emfblip"))
        m_picture.Kind = 5;
    else if (IsOneOf(word, {"macpict", "pmmetafile", "wbitmap"}))
        m_picture.Kind = 6;
    else if (Is(word, "picw"))
        m_picture.Width = param;
    else if (Is(word, "pich"))
        m_picture.Height = param;
    else if (Is(word, "picwgoal"))
        m_picture.GoalWidth = std::clamp(param, 0, TRtfReader::MaxPictureSide * 15);
    else if (Is(word, "pichgoal"))
        m_picture.GoalHeight = std::clamp(param, 0, TRtfReader::MaxPictureSide * 15);
    else if (Is(word, "picscalex"))
        m_picture.ScaleX = param;
    else if (Is(word, "picscaley"))
        m_picture.ScaleY = param;
    else
        return false;
    return true;
}
