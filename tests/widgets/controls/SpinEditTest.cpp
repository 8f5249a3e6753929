#include "controls/uEasySpinEdit.h"
#include "controls/uEasySpinFloatEdit.h"
#include "controls/uUpDown.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// A shown, active window with the field and a second focus target, so leaving the field
// is a real focus change.
template <typename Field>
struct TFieldWindow
{
    // Declared first so it outlives the window: closing it moves the focus out of the
    // field, which still reports.
    QStringList events;
    QWidget window;
    Field *field;
    QLineEdit *other;

    TFieldWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        field = new Field(&window);
        other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        QObject::connect(field, &Field::OnChange, [this] { events << QStringLiteral("change"); });
        QObject::connect(field, &Field::OnExit, [this] { events << QStringLiteral("exit"); });
        QObject::connect(field, &Field::OnEnter, [this] { events << QStringLiteral("enter"); });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        events.clear();
    }
    QLineEdit *Edit() const { return field->Edit(); }
    // Types into the field with the given selection (start, length) made first.
    void Type(const QString &text, const QString &keys, int selStart = -1, int selLength = 0)
    {
        Edit()->setFocus();
        Edit()->setText(text);
        if (selStart >= 0)
            Edit()->setSelection(selStart, selLength);
        events.clear();
        QTest::keyClicks(Edit(), keys);
    }
    void Leave() { other->setFocus(); }
};

} // namespace

TEST(EasySpinEdit, KeyFilter)
{
    struct Case
    {
        const char *text;
        int selStart, selLength;
        const char *keys;
        const char *result;
    };
    // Max 15.
    const Case cases[] = {
        {"19", 1, 1, "0", "10"},     // candidate 10 passes
        {"19", 0, 1, "9", "19"},     // candidate 99 exceeds Max
        {"1", -1, 0, "999", "1999"}, // no selection: always passes, the exit check clamps
        {"12", -1, 0, "a-.+ ", "12"},
        {"", -1, 0, "-5", "5"}, // negatives cannot be typed
    };
    TFieldWindow<TEasySpinEdit> w;
    w.field->SetMax(15);
    for (const Case &c : cases) {
        w.Type(QString::fromLatin1(c.text), QString::fromLatin1(c.keys), c.selStart, c.selLength);
        EXPECT_EQ(w.Edit()->text(), QString::fromLatin1(c.result)) << c.text << " + " << c.keys;
    }
    w.Type(QStringLiteral("123"), QString());
    QTest::keyClick(w.Edit(), Qt::Key_Backspace);
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("12"));
    // Tab is no digit, yet it still moves the focus on.
    QTest::keyClick(w.Edit(), Qt::Key_Tab);
    EXPECT_TRUE(w.other->hasFocus());
}

TEST(EasySpinEdit, LeavingClampsAndTellsChangeBeforeExit)
{
    TFieldWindow<TEasySpinEdit> w;
    w.Type(QStringLiteral(""), QStringLiteral("250"));
    EXPECT_EQ(w.field->Value(), 25) << "the position keeps the last number in range";
    w.events.clear();
    w.Leave();
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("100"));
    EXPECT_EQ(w.field->Value(), 100);
    EXPECT_EQ(w.events, QStringList({QStringLiteral("change"), QStringLiteral("exit")}));

    w.field->SetMin(10);
    w.Type(QStringLiteral(""), QStringLiteral("3"));
    w.events.clear();
    w.Leave();
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("10"));
    EXPECT_EQ(w.events, QStringList({QStringLiteral("change"), QStringLiteral("exit")}));
    // A number in range is left as it is.
    w.Type(QStringLiteral(""), QStringLiteral("42"));
    w.events.clear();
    w.Leave();
    EXPECT_EQ(w.events, QStringList({QStringLiteral("exit")}));
    EXPECT_EQ(w.field->Value(), 42);
}

// Enter pulls a typed number into range before anyone reading the value on Enter hears of
// it; every refused or pulled number names the field's range where it was typed.
TEST(EasySpinEdit, EnterClampsFirstAndTheFieldNamesItsRange)
{
    TFieldWindow<TEasySpinEdit> w;
    w.field->SetMax(51);
    int readOnEnter = -1;
    QObject::connect(w.Edit(), &QLineEdit::returnPressed, [&] { readOnEnter = w.field->Value(); });
    w.Type(QString(), QStringLiteral("60"));
    QTest::keyClick(w.Edit(), Qt::Key_Return);
    EXPECT_EQ(readOnEnter, 51) << "the value read on Enter was not the one shown";
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("51"));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 10000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("此处可填的数是 0 到 51。"));
    QToolTip::hideText();
    // A digit refused over a selection says so too; a field's own note replaces the range.
    w.field->SetLimitNote([] { return QStringLiteral("own note"); });
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
    w.Type(QStringLiteral("50"), QStringLiteral("9"), 1, 1);
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("50"));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 10000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("own note"));
    QToolTip::hideText();
    // The tip fades out on a timer of its own.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
    // A number in range says nothing.
    w.Type(QString(), QStringLiteral("7"));
    QTest::keyClick(w.Edit(), Qt::Key_Return);
    EXPECT_EQ(readOnEnter, 7);
    QCoreApplication::processEvents();
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(EasySpinEdit, SettersChangeOnlyWhatTheyMust)
{
    TFieldWindow<TEasySpinEdit> w;
    w.field->SetValue(42);
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("42"));
    EXPECT_EQ(w.events, QStringList({QStringLiteral("change")}));
    w.events.clear();
    w.field->SetMax(10);
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("10"));
    EXPECT_EQ(w.events.size(), 1);
    w.events.clear();
    w.field->SetValue(11); // outside Min..Max
    w.field->SetValue(-1);
    w.field->SetValue(10); // the current value
    EXPECT_TRUE(w.events.isEmpty());
    EXPECT_EQ(w.field->Value(), 10);
    w.field->SetMin(12);
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("12"));
    EXPECT_EQ(w.events.size(), 1);
}

TEST(EasySpinEdit, ArrowsStepWithinTheRange)
{
    TFieldWindow<TEasySpinEdit> w;
    int upDowns = 0;
    QObject::connect(w.field, &TEasySpinEdit::OnUpDown, [&] { ++upDowns; });
    w.field->SetMin(8);
    w.field->SetMax(20);
    w.field->SetIncrement(4);
    w.events.clear();
    QTest::mouseClick(w.field->Arrows()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(w.field->Value(), 12);
    QTest::mouseClick(w.field->Arrows()->UpButton(), Qt::LeftButton);
    QTest::mouseClick(w.field->Arrows()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("20"));
    QTest::mouseClick(w.field->Arrows()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(w.field->Value(), 16);
    EXPECT_EQ(upDowns, 4);
    EXPECT_EQ(w.events.size(), 4);
    // A read-only field still steps with its arrows.
    w.field->SetReadOnly(true);
    QTest::keyClicks(w.Edit(), QStringLiteral("9"));
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("16"));
    QTest::mouseClick(w.field->Arrows()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(w.field->Value(), 12);
}

TEST(EasySpinFloatEdit, KeyFilter)
{
    struct Case
    {
        const char *text;
        int caret;
        const char *keys;
        const char *result;
    };
    const Case cases[] = {
        {"5", 0, "-", "-5"},
        {"-5", 0, "-", "-5"},   // a second minus
        {"5", 1, "-", "5"},     // a minus after the first digit
        {"2.5", 3, ".", "2.5"}, // one point only
        {"25", 1, ".", "2.5"},
        {"-5", 0, ".", "-5"}, // no point in front of the minus
        {"1", 1, "x2", "12"},
    };
    TFieldWindow<TEasySpinFloatEdit> w;
    w.field->SetMin(-10);
    w.field->SetMax(100);
    for (const Case &c : cases) {
        w.Edit()->setFocus();
        w.Edit()->setText(QString::fromLatin1(c.text));
        w.Edit()->setCursorPosition(c.caret);
        QTest::keyClicks(w.Edit(), QString::fromLatin1(c.keys));
        EXPECT_EQ(w.Edit()->text(), QString::fromLatin1(c.result)) << c.text << " + " << c.keys;
    }
}

TEST(EasySpinFloatEdit, EveryChangeIsCheckedAtOnce)
{
    TFieldWindow<TEasySpinFloatEdit> w;
    w.field->SetMin(1.0);
    w.field->SetMax(4.0);
    EXPECT_EQ(w.field->ArrowMin(), 9);
    EXPECT_EQ(w.field->ArrowMax(), 41);
    w.field->SetValue(2.34);
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("2.3"));
    EXPECT_DOUBLE_EQ(w.field->Value(), 2.3);
    EXPECT_EQ(w.events, QStringList({QStringLiteral("change")}));
    w.field->SetValue(4.5); // outside: ignored
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("2.3"));

    w.Edit()->setFocus();
    w.Edit()->selectAll();
    w.events.clear();
    QTest::keyClick(w.Edit(), Qt::Key_Backspace);
    EXPECT_EQ(w.Edit()->text(), QString());
    EXPECT_DOUBLE_EQ(w.field->Value(), 0.0) << "an empty text counts as 0";
    EXPECT_EQ(w.events, QStringList({QStringLiteral("change")}));
    QTest::keyClicks(w.Edit(), QStringLiteral("7"));
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("4.0")) << "above Max shows Max";
    EXPECT_DOUBLE_EQ(w.field->Value(), 4.0);
    w.Edit()->selectAll();
    QTest::keyClicks(w.Edit(), QStringLiteral("0"));
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("1.0"));
    // The arrows step a tenth and go through the same check.
    QTest::mouseClick(w.field->Arrows()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("1.1"));
    QTest::mouseClick(w.field->Arrows()->DownButton(), Qt::LeftButton);
    QTest::mouseClick(w.field->Arrows()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(w.Edit()->text(), QStringLiteral("1.0"));
    EXPECT_DOUBLE_EQ(w.field->Value(), 1.0);
    w.events.clear();
    w.Leave();
    EXPECT_EQ(w.events, QStringList({QStringLiteral("exit")}));
}
