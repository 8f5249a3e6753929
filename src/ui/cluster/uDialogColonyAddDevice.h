#pragma once

#include "uColonyScreens.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;

// The terminal editor: the terminal id (1 to 32 decimal digits, the width of the data
// centre's id field; typed or pasted), the project screen it shows and its group. Accepted
// only with a whole id and a screen.
class TDlgColonyAddDevice : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgColonyAddDevice(TColonyScreens screens, QWidget *parent = nullptr);

    static constexpr int kMaxIdLength = 32;
    static bool IsTerminalId(const QString &id);

    void SetDeviceId(const QString &id, bool editable);
    void SetScreenNames(const QStringList &names, int selected, bool editable);
    void SetGroups(const QStringList &names, int selected);
    QString DeviceId() const;
    QString ScreenName() const;
    int GroupIndex() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmbScreenNameChange();

    TColonyScreens m_screens;
    QLineEdit *m_edtDeviceId;
    QComboBox *m_cmbScreenName;
    QComboBox *m_cmbGroupName;
};
