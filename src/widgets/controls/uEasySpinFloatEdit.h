#pragma once

#include "uSpinField.h"

// A number field with one decimal, stepped by 0.1 with its arrows. Every change of the
// text is checked at once: an empty text or one that is no number counts as 0, a number
// outside Min..Max is replaced by the nearer limit, shown with one decimal.
class TEasySpinFloatEdit : public TSpinField
{
    Q_OBJECT
public:
    explicit TEasySpinFloatEdit(QWidget *parent = nullptr);

    double Max() const { return m_max; }
    void SetMax(double value);
    double Min() const { return m_min; }
    void SetMin(double value);
    double Value() const { return m_value; }
    // Ignored outside Min..Max and for the current value; the value is what the text shows
    // with one decimal.
    void SetValue(double value);
    double Increment() const { return m_increment; }
    void SetIncrement(double value);
    // The arrows' range in tenths, one step past each limit.
    int ArrowMin() const { return m_arrowMin; }
    int ArrowMax() const { return m_arrowMax; }

    static QString FormatValue(double value);

protected:
    bool AcceptsTyped(QChar key) const override;

private:
    void ValueCheck();
    void ShowQuietly(const QString &text);
    void Step(bool up);

    double m_max = 100.0;
    double m_min = 0.0;
    double m_value = 0.0;
    double m_increment = 0.1;
    int m_arrowMin = -1;
    int m_arrowMax = 1001;
    bool m_quiet = false;
};
