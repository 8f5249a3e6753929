#pragma once

#include <QWidget>

class QLabel;

// The window shown while the main window and the project database are being made: a
// borderless picture of 560 x 280 centred on the desktop.
class TFormSpalsh : public QWidget
{
    Q_OBJECT
public:
    explicit TFormSpalsh(QWidget *parent = nullptr);

    QLabel *Image1() const { return m_image; }
    QLabel *LabelVersion() const { return m_version; }
    // Shows the window and paints it at once.
    void ShowNow();

private:
    void FormCreate();

    QLabel *m_image;
    QLabel *m_version;
};
