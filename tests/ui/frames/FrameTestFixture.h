#pragma once

// The option frames as the main window hosts them: a project of one double-colour screen
// (red, yellow and lime in the colour lists), opened at start, and helpers that work the
// controls with real mouse and key events.
#include "../MainFormFixture.h"

#include "canvas/uRegionImage.h"
#include "controls/uEasySpinEdit.h"
#include "controls/uUpDown.h"
#include "frames/uFrameOptionBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>

namespace frame_test {

constexpr quint32 Red = 0x0000FF, Yellow = 0x00FFFF, Lime = 0x00FF00;

// Field name -> value text, for "this control changed exactly that field".
using TFields = std::map<QString, QString>;

// The names of the fields whose values differ, in one line.
inline std::string Names(const QStringList &names) { return names.join(QLatin1Char(',')).toStdString(); }

inline QStringList ChangedFields(const TFields &before, const TFields &after)
{
    QStringList changed;
    for (const auto &[name, value] : after) {
        const auto old = before.find(name);
        if (old == before.end() || old->second != value)
            changed << name;
    }
    return changed;
}

inline QString Text(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString Text(int value) { return QString::number(value); }
inline QString Text(quint32 value) { return QString::number(value, 16); }
inline QString Text(double value) { return QString::number(value, 'f', 1); }

// A check box or radio button takes clicks on its mark and caption only: click near the mark.
inline void Click(QAbstractButton *button)
{
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    const bool marked = button->inherits("QCheckBox") || button->inherits("QRadioButton");
    const QPoint at = marked ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Moves a list to item Index with the keyboard, as a user does (Home, then Down).
inline void Pick(QComboBox *list, int index)
{
    ASSERT_TRUE(list->isEnabled()) << list->objectName().toStdString();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex(), index) << list->objectName().toStdString();
}

// Replaces an edit's text by typing.
inline void TypeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        // Characters without a key of their own arrive as typed text, as an input method
        // hands them over.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void Arrow(TEasySpinEdit *spin, bool up, int times = 1)
{
    for (int i = 0; i < times; ++i)
        Click(up ? spin->Arrows()->UpButton() : spin->Arrows()->DownButton());
}

} // namespace frame_test

class FrameTest : public MainFormTest
{
protected:
    // Opens a project of one 256 x 64 double-colour screen with one program of the given
    // region kinds, each 128 x 64 at the left; Tweak adjusts the screen before it is saved.
    TMainForm &OpenRegions(const std::vector<int> &kinds, const std::function<void(TLedFactory &)> &tweak = {})
    {
        TLedFactoryList screens;
        ui_fixture::BuildProject(screens, {{{kinds}}});
        TLedFactory &screen = *screens[0];
        screen.MonitorInfo().SetColorMode(1);
        for (const auto &region : screen.Programs()[0]->Regions().Items()) {
            region->BaseInfo().SetWidth(128);
            region->BaseInfo().SetHeight(64);
        }
        if (tweak)
            tweak(screen);
        const QString file = ProjectPath(QStringLiteral("frames.qdp"));
        Tdm db;
        TProjectHandler::Instance().Save(db, screens, file);
        SetLastProject(file);
        return Form();
    }

    TProgramInfo &Program() { return *m_form->Screens()[0]->Programs()[0]; }
    TRegionInfo &Region(int index) { return *Program().Regions()[index]; }
    template <typename F> F &Frame(const char *name)
    {
        auto *frame = qobject_cast<F *>(m_form->PropertyPanel().OptionFrame(QLatin1String(name)));
        EXPECT_NE(frame, nullptr) << name;
        return *frame;
    }
    // What the canvas control of a region shows now.
    QImage Canvas(const TRegionInfo &region) const
    {
        auto *canvas = qobject_cast<TRegionImage *>(m_form->MonitorFrame()->CanvasOf(&region));
        return canvas ? canvas->ContentBitmap().copy() : QImage();
    }
};
