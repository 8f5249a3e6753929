#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QGroupBox;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class ModuleInfo0;
class ModuleInfo1;
class ModuleInfo2;
class ModuleInfo3;
class ModuleInfo5;
class ModuleInfo6;
class ModuleInfo7;
class ModuleInfo8;
class ModuleInfoA;
class TScanDownload;
class TWizardImages;
class TWizardLink;
class TWizardPage;

// The scan-setup wizard's main window: eight steps that find, with the operator, how the
// LED unit boards are driven (most steps light the board with a preview), then the
// download of the working files to the card and the saving of the result as a named user
// scan set for the main program.
class ZarlendDlg : public QDialog
{
    Q_OBJECT

public:
    struct TOptions
    {
        QString WorkFolder;    // ALL.SEF, ALL.SCF and cardpartno.ini
        QString ScanSetFolder; // the saved scan sets the main program reads
        QString ServerName;    // the main program's reload server; empty: nobody to tell
    };

    explicit ZarlendDlg(TOptions options, QWidget *parent = nullptr);
    ~ZarlendDlg() override;

    int Step() const { return m_step; }
    void OnNext();
    void OnBack();
    // The download started by the test page's button.
    void OnOK();
    void SendPreview();

    TWizardImages &Images() { return *m_images; }
    TWizardLink &Link() { return *m_link; }
    TScanDownload &Download() { return *m_download; }
    ModuleInfo7 *TracingPage() const { return m_page7; }
    // The save page while it is open, else null.
    ModuleInfoA *SavePage() const { return m_savePage; }

private:
    void ShowStep(int step, bool send);
    void ShowAbout();

    TOptions m_options;
    std::unique_ptr<TWizardImages> m_images;
    TWizardLink *m_link;
    TScanDownload *m_download;
    QGroupBox *m_group;
    QStackedWidget *m_pages;
    QProgressBar *m_progress;
    QPushButton *m_back;
    QPushButton *m_next;
    QPushButton *m_exit;
    ModuleInfo0 *m_page0;
    ModuleInfo1 *m_page1;
    ModuleInfo2 *m_page2;
    ModuleInfo3 *m_page3;
    ModuleInfo5 *m_page5;
    ModuleInfo6 *m_page6;
    ModuleInfo7 *m_page7;
    ModuleInfo8 *m_page8;
    ModuleInfoA *m_savePage = nullptr;
    int m_step = 0;
};
