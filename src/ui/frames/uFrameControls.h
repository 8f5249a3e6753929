#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTime;
class QGroupBox;
class QLabel;
class QLineEdit;
class QLocale;
class QRadioButton;
class QTimeEdit;
class QWidget;
class TEasyColorComboBox;
class TEasySpinEdit;

// Clears a flag for the lifetime of the object and puts the former value back, also when
// the work in between raises.
class TEventsOff
{
public:
    explicit TEventsOff(bool &flag) : m_flag(flag), m_saved(flag) { m_flag = false; }
    ~TEventsOff() { m_flag = m_saved; }
    TEventsOff(const TEventsOff &) = delete;
    TEventsOff &operator=(const TEventsOff &) = delete;

private:
    bool &m_flag;
    bool m_saved;
};

// The controls the option frames build alike: each gets the object name the language files
// reach it by, and texts are shown as plain text.
namespace FrameControls {

QGroupBox *Group(QWidget *parent, const char *name, const QString &title);
QLabel *Label(QWidget *parent, const char *name, const QString &text);
QCheckBox *Check(QWidget *parent, const char *name, const QString &text);
QRadioButton *Radio(QWidget *parent, const char *name, const QString &text);
QComboBox *List(QWidget *parent, const char *name, const QStringList &items = {});
QLineEdit *Edit(QWidget *parent, const char *name);
TEasyColorComboBox *ColorList(QWidget *parent, const char *name);
TEasySpinEdit *Spin(QWidget *parent, const char *name, int min, int max);
// A locale's long date form without the week-day name ("December 16, 2026", "2026年12月16日").
QString LongDateWithoutWeekDay(const QLocale &locale);
// A date field stepped by its arrows, in that form of its own locale (the chosen
// language's), which it follows when the locale changes.
QDateEdit *DatePicker(QWidget *parent, const char *name);
QTimeEdit *TimePicker(QWidget *parent, const char *name);
// The numbers from First to Last as list items.
QStringList Numbers(int first, int last);

// Selections made by the frames themselves, told to no handler.
void SetIndex(QComboBox *list, int index);
// The item of exactly that text, or none.
void SelectText(QComboBox *list, const QString &text);
void SetChecked(QAbstractButton *button, bool checked);
void SetColor(TEasyColorComboBox *list, quint32 color);
void SetSpin(TEasySpinEdit *spin, int value);
void ShowDateTime(QDateEdit *date, QTimeEdit *time, const QDateTime &value);

// The date of one picker and the time of the other, to the second, joined through fixed
// text forms so the system's date settings never enter the value.
QDateTime PickedDateTime(const QDateEdit *date, const QTimeEdit *time);

} // namespace FrameControls
