#include "uAnsiText.h"
#include "services/uLattora.h"
#include "uTextException.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// Names of this file stay apart from those of the files it is compiled with.
namespace LattoraTests {

namespace {

QStringList L(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Stands in for the table editor: remembers what it was asked and renders a 3 x 2 picture.
struct TRecordingEditor
{
    TLattora::TRequest Last;
    int Calls = 0;
    int Answer = 1;
    TLattora::TEditor Editor()
    {
        // The lambda keeps a pointer to this recorder, so it must not stay installed longer than
        // the recorder lives. The fixture's TearDown replaces it while the members still exist.
        return [this](const TLattora::TRequest &request, const TLattora::TBitmapHandler &callback) {
            Last = request;
            ++Calls;
            QImage picture(3, 2, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            // Size and arguments are all different numbers, so a swapped pair would show in the
            // expected {3, 2, 1, 0, 7, 8}. The call comes before the answer: a failing editor
            // still delivers its picture.
            callback(picture, 1, 0, 7, 8);
            return Answer;
        };
    }
};

class Lattora : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_installed = TLattora::Editor();
        TLattora::Start(m_editor.Editor());
    }
    void TearDown() override { TLattora::Start(m_installed); }
    QString CellFile(const QByteArray &content)
    {
        // The counter gives each file of a test its own name.
        QString path = m_dir.filePath(QStringLiteral("cells%1.txt").arg(++m_files));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
    TRecordingEditor m_editor;
    TLattora::TEditor m_installed;
    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(Lattora, CellFilesGiveRowsOfTheFirstLinesColumnCount)
{
    // The first line fixes the column count: "1\t2" under three columns gets an empty third cell,
    // and "x\ty\tz" under "A\tB\t" loses its z, because a trailing tab opens no column. A blank
    // line between others is a row, but a final line break adds none.
    const struct
    {
        QByteArray Content;
        int Rows, Columns;
        QList<QStringList> Cells;
    } cases[] = {
        {"A\tB\tC\r\n1\t2\r\n", 2, 3, {L({"A", "B", "C"}), L({"1", "2", ""})}},
        {"A\tB\t\nx\ty\tz\n", 2, 2, {L({"A", "B"}), L({"x", "y"})}},
        {"only\n\nlast", 3, 1, {L({"only"}), L({""}), L({"last"})}},
        // UTF-16 with its byte-order mark, as a workbook's text is saved.
        {QByteArray("\xFF\xFE", 2) + QByteArray("\x24\x4e\t\0a\0\r\0\n\0", 10), 1, 2, {L({"两", "a"})}},
        {"\xEF\xBB\xBF\xe4\xb8\xa4\tb\n", 1, 2, {L({"两", "b"})}},
        {AnsiText::Encode(QStringLiteral("两\t三\n")), 1, 2, {L({"两", "三"})}},
        {"", 0, 0, {}},
        {"\n", 0, 0, {}},
    };
    for (const auto &c : cases) {
        // Cleared so that a case whose request never arrives cannot pass on the values of the case
        // before.
        m_editor.Last = {};
        ASSERT_TRUE(TLattora::ShowDlg(QStringLiteral("t.cgr"), QStringLiteral("en.xml"), CellFile(c.Content), true, 1));
        EXPECT_EQ(m_editor.Last.Rows, c.Rows) << c.Content.toHex().toStdString();
        EXPECT_EQ(m_editor.Last.Columns, c.Columns) << c.Content.toHex().toStdString();
        EXPECT_EQ(m_editor.Last.Cells, c.Cells) << c.Content.toHex().toStdString();
    }
}

TEST_F(Lattora, TheEditorGetsTheRequestAndItsRenderingGoesToTheHandler)
{
    QList<QList<int>> calls;
    TLattora::SetCallback([&](const QImage &bitmap, int left, int top, int a, int b) {
        calls.append({bitmap.width(), bitmap.height(), left, top, a, b});
    });
    EXPECT_TRUE(TLattora::ShowDlg(QStringLiteral("/p/t.cgr"), QStringLiteral("/l/zh-CN.xml"), QString(), false, 0));
    EXPECT_EQ(m_editor.Last.GridFile, QStringLiteral("/p/t.cgr"));
    EXPECT_EQ(m_editor.Last.LanguageFile, QStringLiteral("/l/zh-CN.xml"));
    EXPECT_EQ(m_editor.Last.ColorMode, 0);
    EXPECT_FALSE(m_editor.Last.Edit);
    EXPECT_EQ(m_editor.Last.Rows, 0);
    EXPECT_EQ(m_editor.Last.Columns, 0);
    EXPECT_TRUE(m_editor.Last.Cells.isEmpty());
    EXPECT_EQ(calls, (QList<QList<int>>{{3, 2, 1, 0, 7, 8}}));

    // A missing cell file is no cells; the editor's failure is false.
    m_editor.Answer = 0;
    // The file is missing and the editor answers 0, yet the second picture below shows that the
    // editor was still asked.
    EXPECT_FALSE(TLattora::ShowDlg(QStringLiteral("t.cgr"), QString(), m_dir.filePath(QStringLiteral("none.txt")), true, 2));
    EXPECT_EQ(m_editor.Last.Rows, 0);
    EXPECT_EQ(calls.size(), 2);

    // Without a handler the rendering is dropped.
    TLattora::SetCallback(nullptr);
    m_editor.Answer = 1;
    EXPECT_TRUE(TLattora::ShowDlg(QStringLiteral("t.cgr"), QString(), QString(), false, 2));
    EXPECT_EQ(calls.size(), 2);

    TLattora::Start(nullptr);
    EXPECT_FALSE(TLattora::IsLoaded());
    EXPECT_FALSE(TLattora::ShowDlg(QStringLiteral("t.cgr"), QString(), QString(), false, 2));
    // The fourth ShowDlg found no editor, so the count stays at the three earlier calls.
    EXPECT_EQ(m_editor.Calls, 3);
}

TEST(LattoraSplit, PiecesBetweenSeparators)
{
    // A separator ends a piece, so "a,,b," gives three pieces and "," gives one empty piece. With
    // trimming, a last piece of blanks is dropped: "a, " gives only "a".
    const struct
    {
        const char *Text = nullptr;
        const char *Separator = nullptr;
        bool Trim = false;
        QStringList Pieces;
    } cases[] = {
        {"a,,b,", ",", false, L({"a", "", "b"})},
        {"", ",", false, {}},
        {",", ",", false, L({""})},
        {" a , b ", ",", true, L({"a", "b"})},
        {" a , b ", ",", false, L({" a ", " b "})},
        {"a, ", ",", true, L({"a"})},
        {"x::y::", "::", false, L({"x", "y"})},
        {"plain", ",", false, L({"plain"})},
    };
    for (const auto &c : cases) {
        // Starts filled to show that SplitString replaces the list's content instead of appending
        // to it.
        QStringList list{QStringLiteral("left over")};
        TLattora::SplitString(QString::fromUtf8(c.Text), list, QString::fromUtf8(c.Separator), c.Trim);
        EXPECT_EQ(list, c.Pieces) << c.Text;
    }
}

TEST(LattoraCells, AnUnreadableCellFileRaisesWithItsName)
{
    // Starts at -1 so that the 0 expected at the end proves the count was set before the error was
    // raised.
    int columns = -1;
    try {
        TLattora::ReadCellFile(QStringLiteral("/nonexistent/cells.txt"), columns);
        FAIL() << "no error";
    } catch (const TTextException &e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("/nonexistent/cells.txt")));
    }
    EXPECT_EQ(columns, 0);
}

} // namespace

} // namespace LattoraTests
