#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: product picture, name, version and year lines.
class TDlgAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgAbout(QWidget *parent = nullptr);

private:
    void FormCreate();

    QLabel *m_image;
    QLabel *m_appName;
    QLabel *m_appVersion;
    QLabel *m_year;
    QLabel *m_notice;
    QPushButton *m_ok;
};
