#pragma once

#include <QComboBox>
#include <QImage>

// The list of flash-border patterns of one family: item i stands for pattern i, shown as
// its thickness beside the pattern picture.
class TFlashBorderComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TFlashBorderComboBox(QWidget *parent = nullptr);

    quint8 Family() const { return m_family; }
    // Fills the 61 items of a family (1 single colour, anything else flashing colours).
    void SetBorderFamily(quint8 family);

    static QString GetBorderName(int family, int index);
    // The pattern picture of (Family, Index); null for an index outside 0..60.
    static QImage LoadBorderBitmap(int family, int index);

protected:
    // The chosen item is drawn in the closed box as in the list.
    void paintEvent(QPaintEvent *event) override;

private:
    quint8 m_family = 1;
};
