#pragma once

#include "config/uScanSetInfo.h"

#include <QDialog>

#include <exception>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// One scan set of configs.xml, added or edited: how the rows and columns of the unit
// boards are driven. The choices become one record that the system configuration stores;
// a built-in template can only be viewed.
class TDlgScanSet : public QDialog
{
    Q_OBJECT

public:
    // index: the set's place in the configuration's list, -1 for a new set.
    explicit TDlgScanSet(QWidget *owner, int index = -1);
    // A scan setting that could not be saved, told over Parent with the reason.
    static void WarnSaveFailed(QWidget *parent, const std::exception &error);

    // The record the choices make; raises std::out_of_range ("Argument out of range") when
    // a list has no selection.
    TScanSetInfo BuildRecord() const;
    void btnOKClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *List(const char *name, const QStringList &entries);
    void FormShow();
    static int SelectValue(QComboBox *list, const int *values, int count, int value);

    int m_index;
    bool m_defaultTemplate = false;
    bool m_shown = false;
    QWidget *m_panelParams;
    QLineEdit *m_edtScanSetName;
    QComboBox *m_cmbScanType;
    QComboBox *m_cmbWrap;
    QComboBox *m_cmbWinding;
    QComboBox *m_cmbScanLines;
    QComboBox *m_cmbStr;
    QComboBox *m_cmbSecondaryWind;
    QComboBox *m_cmbDecoding;
    QComboBox *m_cmbMirror;
    QComboBox *m_cmbDataPolarity;
    QCheckBox *m_chkJiaoTi;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};
