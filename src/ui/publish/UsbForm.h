#pragma once

#include "uRemovableDrives.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QTimer;
class TLedFactory;
class TMakeDataThread;
struct TExportFiles;

// The removable-drive export: lists the mounted removable drives (again whenever one comes
// or goes), takes the clock, brightness and timed on/off settings that go with the files,
// builds the card files of the screen on a worker and writes them, each under a temporary
// name first, into the drive's root. The dialog stays closable except while the worker
// builds; cancel then only stops the writing.
class TDlgUsbForm : public QDialog
{
    Q_OBJECT

public:
    using TDrive = TRemovableDrives::TDrive;
    using TDriveLister = std::function<std::vector<TDrive>()>;

    explicit TDlgUsbForm(QWidget *parent = nullptr);
    ~TDlgUsbForm() override;

    // The mounted removable volumes (the system's unless a test gives its own).
    void SetDriveLister(TDriveLister lister);
    // How often the drive list is looked at for drives that came or went.
    void SetPollInterval(int ms);
    void SetLedFactory(TLedFactory *screen);

    bool Closable() const { return m_closable; }
    bool Making() const { return m_worker != nullptr; }
    void RefreshDrives();
    bool CheckFileSystem();
    void StartExport();
    // Whether a file system is FAT or FAT32 as the card reads it.
    static bool IsFatFileSystem(const QString &type);
    // The name shown for a volume's file-system type.
    static QString FileSystemName(const QString &type);

    void btnExportClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public:
    void reject() override;

private:
    void BuildControls();
    void FormCreate();
    void cmbUsbDriversChange();
    void ShowOptionGroups();
    void ApplyOptions();
    void PollDrives();
    void HandleMakeResult(int code, const TExportFiles &files, const QString &error);
    void WriteExportFiles(const TExportFiles &files);
    // False when the file was not written whole.
    bool WriteExportFile(const QByteArray &bytes, const QString &path, bool notLast);
    QString SelectedFolder() const;
    void ShowFailure(const QString &text);
    void ShowSuccess(const QString &text);
    void ShowProgress();
    void ShowStatus(const QString &text, int picture);
    QString Text(const char *key, const char16_t *def) const;

    TLedFactory *m_screen = nullptr;
    bool m_closable = true;
    std::unique_ptr<TMakeDataThread> m_worker;
    TDriveLister m_lister;
    std::vector<TDrive> m_drives;
    QStringList m_listedMountPoints;
    bool m_writeFailed = false;
    QStringList m_failedFiles; // of the write under way, named in its failure text
    // Cancel was pressed while the files were built: they are not written.
    bool m_cancelRequested = false;

    QComboBox *m_cmbUsbDrivers = nullptr;
    QLabel *m_txtUsbFreeSize = nullptr;
    QLabel *m_txtUsbFileSystem = nullptr;
    QCheckBox *m_chkCheckTime = nullptr;
    QCheckBox *m_chkAlertLight = nullptr;
    QCheckBox *m_chkTimeOnOff = nullptr;
    QGroupBox *m_groupDateTime = nullptr;
    QGroupBox *m_groupLight = nullptr;
    QGroupBox *m_groupOnOff = nullptr;
    QLabel *m_keepTime = nullptr;
    QLabel *m_keepLight = nullptr;
    QLabel *m_alwaysOn = nullptr;
    QRadioButton *m_optManulTiming = nullptr;
    QRadioButton *m_optAutoTiming = nullptr;
    QDateEdit *m_dtDate = nullptr;
    QTimeEdit *m_dtTime = nullptr;
    QRadioButton *m_optManualLight = nullptr;
    QRadioButton *m_optAutoLight = nullptr;
    QSpinBox *m_edtLight = nullptr;
    QTimeEdit *m_tmOn = nullptr;
    QTimeEdit *m_tmOff = nullptr;
    QPushButton *m_btnExport = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QLabel *m_labelPrompt = nullptr;
    QLabel *m_imageProgress = nullptr;
    QLabel *m_imageSuccess = nullptr;
    QLabel *m_imageFail = nullptr;
    QTimer *m_progressTimer = nullptr;
    QTimer *m_pollTimer = nullptr;
    int m_progressStep = 0;
};
