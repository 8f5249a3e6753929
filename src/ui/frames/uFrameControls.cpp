#include "uFrameControls.h"

#include "controls/uEasyColorComboBox.h"
#include "controls/uEasySpinEdit.h"
#include "uDateTimeText.h"
#include "controls/uComboPopupWidth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace FrameControls {

namespace {

template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Keeps a date picker in the long form of its own locale: the form is made from the
// locale, so a new locale (a language switch) needs a new form, not only new names.
class TLongDateFollower : public QObject
{
public:
    explicit TLongDateFollower(QDateEdit *picker) : QObject(picker), m_picker(picker) { Apply(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_picker && event->type() == QEvent::LocaleChange)
            Apply();
        return false;
    }

private:
    void Apply()
    {
        const QSignalBlocker quiet(m_picker);
        m_picker->setDisplayFormat(LongDateWithoutWeekDay(m_picker->locale()));
        // The sections moved: the arrows step the first one until the user picks another.
        m_picker->setCurrentSectionIndex(0);
    }

    QDateEdit *m_picker;
};

} // namespace

QGroupBox *Group(QWidget *parent, const char *name, const QString &title)
{
    return Named(new QGroupBox(title, parent), name);
}

QLabel *Label(QWidget *parent, const char *name, const QString &text)
{
    auto *label = Named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QCheckBox *Check(QWidget *parent, const char *name, const QString &text)
{
    return Named(new QCheckBox(text, parent), name);
}

QRadioButton *Radio(QWidget *parent, const char *name, const QString &text)
{
    return Named(new QRadioButton(text, parent), name);
}

QComboBox *List(QWidget *parent, const char *name, const QStringList &items)
{
    auto *list = Named(new QComboBox(parent), name);
    list->addItems(items);
    list->setMaxVisibleItems(20);
    FitPopupToItems(list);
    return list;
}

QLineEdit *Edit(QWidget *parent, const char *name) { return Named(new QLineEdit(parent), name); }

TEasyColorComboBox *ColorList(QWidget *parent, const char *name)
{
    auto *list = Named(new TEasyColorComboBox(parent), name);
    list->setMinimumWidth(64);
    return list;
}

TEasySpinEdit *Spin(QWidget *parent, const char *name, int min, int max)
{
    auto *spin = Named(new TEasySpinEdit(parent), name);
    spin->SetMin(min);
    spin->SetMax(max);
    spin->setMinimumWidth(56);
    return spin;
}

QString LongDateWithoutWeekDay(const QLocale &locale)
{
    // The week-day name makes the long form too wide for the frames' pickers and says
    // nothing the date does not. It goes with the commas (Latin, Arabic, ideographic) and
    // blanks around it.
    static const QString separators = QStringLiteral("[\\s,\\x{060C}\\x{3001}\\x{FF0C}]*");
    static const QRegularExpression weekDay(separators + QStringLiteral("d{3,4}") + separators);
    return locale.dateFormat(QLocale::LongFormat).replace(weekDay, QStringLiteral(" ")).trimmed();
}

QDateEdit *DatePicker(QWidget *parent, const char *name)
{
    auto *picker = Named(new QDateEdit(parent), name);
    picker->setCalendarPopup(false);
    picker->installEventFilter(new TLongDateFollower(picker));
    return picker;
}

QTimeEdit *TimePicker(QWidget *parent, const char *name)
{
    auto *picker = Named(new QTimeEdit(parent), name);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}

QStringList Numbers(int first, int last)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items << QString::number(i);
    return items;
}

void SetIndex(QComboBox *list, int index)
{
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

void SelectText(QComboBox *list, const QString &text)
{
    SetIndex(list, list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void SetChecked(QAbstractButton *button, bool checked)
{
    const QSignalBlocker quiet(button);
    button->setChecked(checked);
}

void SetColor(TEasyColorComboBox *list, quint32 color)
{
    const QSignalBlocker quiet(list);
    list->SetShownColor(color);
}

void SetSpin(TEasySpinEdit *spin, int value)
{
    const QSignalBlocker quiet(spin);
    // A stored value beyond the field's limits (a file made elsewhere) shows as the limit,
    // never as the number of whatever the field showed before.
    spin->SetValue(qBound(spin->Min(), value, spin->Max()));
}

void ShowDateTime(QDateEdit *date, QTimeEdit *time, const QDateTime &value)
{
    const QSignalBlocker quietDate(date);
    const QSignalBlocker quietTime(time);
    const QDateTime shown = value.isValid() ? value : DateTimeText::Zero();
    date->setDate(shown.date());
    time->setTime(shown.time());
}

QDateTime PickedDateTime(const QDateEdit *date, const QTimeEdit *time)
{
    const QLocale c = QLocale::c();
    const QString text = c.toString(date->date(), QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
                         + c.toString(time->time(), QStringLiteral("HH:mm:ss"));
    return ParseDateTimeText(text);
}

} // namespace FrameControls
