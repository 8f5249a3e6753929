#pragma once

#include <QWidget>

class QKeyEvent;
class QLineEdit;
class TUpDown;

// What the number fields share: a line edit with arrows, read-only and enabled together,
// and the keys typed into the edit put to the field's own check. Moving keys, Tab, Enter
// and shortcuts always pass, so focus keys and dialog buttons keep working.
class TSpinField : public QWidget
{
    Q_OBJECT
public:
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

protected:
    // Arrows inside the edit sit over its right end; otherwise they stand beside it.
    enum class ArrowPlace {
        Beside,
        Inside
    };
    TSpinField(QWidget *parent, ArrowPlace place);

    // Whether a typed character (printable or Backspace) may go into the edit.
    virtual bool AcceptsTyped(QChar key) const = 0;
    // The edit lost the focus.
    virtual void Left() { Q_EMIT OnExit(); }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    QLineEdit *const m_edit;
    TUpDown *const m_arrows;

private:
    static bool TypesCharacter(const QKeyEvent &key);

    const ArrowPlace m_place;
};
