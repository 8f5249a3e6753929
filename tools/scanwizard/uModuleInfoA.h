#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TScanSetReloadClient;
class TWizardImages;

// The save page, shown while the first download runs: the operator may flip the STR
// polarity once more, names the scan set and saves it into the scan-set folder; the main
// program, when it started the wizard, is told to reload its scan sets.
class ModuleInfoA : public QDialog
{
    Q_OBJECT

public:
    ModuleInfoA(TWizardImages &images, QString scanSetFolder, QString serverName, QWidget *parent = nullptr);

    void SaveConfiguration();
    QLineEdit *NameField() const { return m_name; }
    bool IsBusy() const { return m_busy; }

Q_SIGNALS:
    void PreviewRequested();

protected:
    void reject() override;

private:
    void OnResetStr();
    void Saved(bool reloaded);

    TWizardImages &m_images;
    QString m_folder;
    QString m_serverName;
    QCheckBox *m_resetStr;
    QLineEdit *m_name;
    QPushButton *m_save;
    TScanSetReloadClient *m_reload;
    bool m_busy = false;
};
