#pragma once

#include "uSpinField.h"

#include <functional>

// An integer field with arrows. Only digits can be typed (and a digit typed over a
// selection that would make the number exceed Max is refused); the number is pulled into
// Min..Max when the field is left (before OnExit) and when Enter is pressed (before the
// edit's returnPressed reaches anyone else). Setting Value, Min or Max changes the shown
// number only when it must, and each change is told once by OnChange. A field with a
// limit note shows it at the field whenever a typed number is refused or pulled into range.
class TEasySpinEdit : public TSpinField
{
    Q_OBJECT
public:
    explicit TEasySpinEdit(QWidget *parent = nullptr);

    int Max() const { return m_max; }
    void SetMax(int value);
    int Min() const { return m_min; }
    void SetMin(int value);
    // The arrows' position, which follows the text while it holds a number in range.
    int Value() const { return m_position; }
    void SetValue(int value);
    int Increment() const { return m_increment; }
    void SetIncrement(int value);
    // The text that names the field's limits, asked for in the language of the moment;
    // without one of its own, the field names its range ("Comm.NumberRange").
    void SetLimitNote(std::function<QString()> note) { m_limitNote = std::move(note); }
    QString LimitNote() const;

Q_SIGNALS:
    void OnUpDown();

protected:
    bool AcceptsTyped(QChar key) const override;
    // The number is pulled into range before OnExit.
    void Left() override;

private:
    int ShownNumber() const;
    void PullIntoRange();
    void ShowLimitNote() const;
    void Show(int value);
    void Step(bool up);

    int m_max = 100;
    int m_min = 0;
    int m_position = 0;
    int m_increment = 1;
    bool m_quiet = false;
    std::function<QString()> m_limitNote;
};
