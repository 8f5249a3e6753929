// A stored text read into an object's field: the field keeps its own copy when the file
// holds the same text (the many regions of a project share one font face), takes the
// stored one when it differs, and an empty column keeps the field and is reported.
#include "uDm.h"
#include "uReadReport.h"
#include "rows/uRowAccess.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

struct TTextCase
{
    const char *Name;
    QByteArray Stored; // the column's bytes; null for NULL
    QString Held;      // what the field held before the read
    QString Expected;
    bool KeepsHeldCopy;
    bool Reported;
};

} // namespace

TEST(RowTextRead, TheFieldKeepsItsCopyOfTheSameTextAndTakesAnotherOne)
{
    Tdm scratch;
    scratch.OpenScratch();
    // Held as a field holds a text read before: characters of its own, not a literal's.
    const QString face = QString::fromUtf8("宋体");
    const TTextCase cases[] = {
        {"the same Chinese face", QByteArray("宋体"), face, face, true, false},
        {"another face", QByteArray("黑体"), face, QStringLiteral("黑体"), false, false},
        {"a longer text starting alike", QByteArray("宋体-Bold"), face, QStringLiteral("宋体-Bold"), false, false},
        {"an empty text over a name", QByteArray(""), QStringLiteral("区域1"), QString(), false, false},
        {"a text over an empty field", QByteArray("Arial"), QString(), QStringLiteral("Arial"), false, false},
        {"bytes that are no UTF-8", QByteArray("A\xff\xfe"), QStringLiteral("A"), QString::fromUtf8("A\xff\xfe"), false,
         false},
        {"NULL", QByteArray(), face, face, true, true},
    };
    for (const TTextCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The bytes as a text column exactly as they are, valid UTF-8 or not.
        TSqlStatement row = scratch.Prepare(QStringLiteral("select cast(? as text) as Face"));
        row.Bind(1, c.Stored.isNull() ? SqlNull() : SqlBlob(c.Stored));
        ASSERT_TRUE(row.Step());
        QString field = c.Held;
        const QString before = field;
        TReadReport report;
        TRowReader(row, "FontInfo", 7, report).Text(0, field);
        EXPECT_EQ(field, c.Expected);
        EXPECT_EQ(field.constData() == before.constData(), c.KeepsHeldCopy);
        EXPECT_EQ(!report.IsEmpty(), c.Reported) << report.Text().toStdString();
    }
}
