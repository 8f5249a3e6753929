#pragma once

#include <QWidget>

class QLineEdit;
class TUpDown;

// An integer field with arrows. Only digits can be typed (and a digit typed over a
// selection that would make the number exceed Max is refused); the number is pulled into
// Min..Max when the field is left, before OnExit. Setting Value, Min or Max changes the
// shown number only when it must, and each change is told once by OnChange.
class TEasySpinEdit : public QWidget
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
    bool ReadOnly() const;
    // Read-only fields still step with their arrows.
    void SetReadOnly(bool value);
    void SetEnabled(bool value);

    QLineEdit *Edit() const { return m_edit; }
    TUpDown *Arrows() const { return m_arrows; }

    // As wide as the forms lay it out at first; as high as a line edit.
    QSize sizeHint() const override;

Q_SIGNALS:
    void OnChange();
    void OnEnter();
    void OnExit();
    void OnUpDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int ShownNumber() const;
    void Show(int value);
    bool AcceptsKey(const QString &key) const;
    void ExitCheck();
    void Step(bool up);

    QLineEdit *m_edit;
    TUpDown *m_arrows;
    int m_max = 100;
    int m_min = 0;
    int m_position = 0;
    int m_increment = 1;
    bool m_quiet = false;
};
