/*
 * Lets tests operate a dialog as a person would: controls are looked up by object name and then
 * receive mouse and key events, so disabled buttons, focus changes and input limits take part in
 * the test. The helpers that act on a control stop at a failed ASSERT, but this ends the helper
 * and not the calling test. Texts and Shown look at the other side, the message boxes that a
 * scripted answerer has recorded.
 */
#pragma once

// Driving the companion programs' windows with real mouse and key events.
#include "language/uMessageBoxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace ToolWindows {

// Searches children at any depth and gives null if the name or the type does not match. A fatal
// ASSERT needs a void function, so this one records the failure and callers check for null.
template <class T = QWidget>
T *Find(QWidget *window, const char *name)
{
    T *child = window->findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << "no control " << name;
    return child;
}

inline void Click(QWidget *window, const char *name)
{
    auto *button = Find<QAbstractButton>(window, name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name << " is not clickable";
    // Check boxes and radio buttons take clicks on their indicator and text only.
    const bool indicator = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
    // An empty QPoint makes QTest click the centre, which on a wide check box can lie beyond its
    // text. For those the click goes 8 pixels from the left edge.
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator ? QPoint(8, button->height() / 2) : QPoint());
}

// Replaces a field's text by typing, as the operator would.
inline void Type(QWidget *field, const QString &text)
{
    ASSERT_NE(field, nullptr);
    QLineEdit *edit = qobject_cast<QLineEdit *>(field);
    // A combo box that is not editable has no line edit, and the events then go to the combo box
    // itself.
    if (auto *combo = qobject_cast<QComboBox *>(field))
        edit = combo->lineEdit();
    QWidget *target = edit ? static_cast<QWidget *>(edit) : field;
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(target, char(c.unicode()));
        } else {
            // Letters beyond ASCII arrive from the input method, as a committed text.
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QApplication::sendEvent(target, &event);
        }
    }
    // Leaving the field ends the edit, so handlers that wait for the end of editing run. Empty
    // text is allowed and just clears the field.
    QTest::keyClick(target, Qt::Key_Tab);
}

inline void TypeNumber(QWidget *window, const char *spinName, int value)
{
    auto *spin = Find<QSpinBox>(window, spinName);
    ASSERT_NE(spin, nullptr);
    QTest::mouseClick(spin, Qt::LeftButton);
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
    // Fails if the spin box refused or clamped the number, for instance when it lies outside its
    // range.
    EXPECT_EQ(spin->value(), value);
}

// Picks a list entry with the keyboard.
inline void Choose(QWidget *window, const char *comboName, const QString &entry)
{
    auto *combo = Find<QComboBox>(window, comboName);
    ASSERT_NE(combo, nullptr);
    const int target = combo->findText(entry);
    ASSERT_GE(target, 0) << entry.toStdString();
    combo->setFocus();
    // Home gives a known starting point, whatever was selected. Entry 2 then takes two Down keys,
    // and the entries passed on the way are selected for a moment too.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < target; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), target);
}

inline std::vector<QString> Texts(const std::vector<TMessageBoxRequest> &boxes)
{
    std::vector<QString> texts;
    texts.reserve(boxes.size());
    for (const auto &box : boxes)
        texts.push_back(box.Text);
    return texts;
}

inline bool Shown(const TScriptedAnswerer &answers, const QString &text)
{
    const auto texts = Texts(answers.Requests());
    // Compares beginnings, over the boxes recorded so far. A short text therefore also matches a
    // box that goes on with further lines.
    return std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return t.startsWith(text); });
}

} // namespace ToolWindows
