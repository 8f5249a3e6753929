#pragma once

#include "cluster/uGprsColonyCardGroupsInfo.h"
#include "colony/uColonyPostBuilder.h"
#include "uColonyScreens.h"

#include <QDialog>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class SendProtocolHelper;
class TLedFactory;
class TSendFileThread;
struct TProtocolResult;

// The GPRS cluster: terminals (each shows one project screen) kept in groups, stored in
// gprsgroups.xml when the dialog closes after a change, and the commands on the checked
// terminals: power on and off, clock, status query, and the two content sends. A command
// goes to one terminal at a time; each answer starts the next terminal, so the dialog
// never waits inside a nested loop and stays responsive. While a command runs the panels
// are disabled and the dialog refuses to close; destroying it stops the command.
class TDlgGprsColony : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgGprsColony(TColonyScreens screens, QWidget *parent = nullptr);
    ~TDlgGprsColony() override;

    bool Idle() const { return m_idle; }
    bool Modified() const { return m_modified; }
    const TGprsColonyCardGroupsInfo &Groups() const { return m_groups; }
    // Milliseconds of one second of time-out (tests shorten it).
    void SetTimeoutUnitMs(int ms) { m_timeoutUnitMs = ms; }
    void done(int result) override;

    // Handlers of the form's controls.
    void btnAddGroupClick();
    void btnDeleteGroupClick();
    void btnAddDeviceClick();
    void btnEditDeviceClick();
    void btnDeleteDeviceClick();
    void btnSendProtocolClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class TRun {
        None,
        PowerOn,
        PowerOff,
        Clock,
        Query
    };

    // Form.
    void BuildForm();
    QWidget *BuildTopPanel();
    QWidget *BuildBottomPanel();
    void BuildPopupMenu();
    void PopupMenuListViewPopup(const QPoint &at);

    // Groups and rows.
    void LoadGroups();
    void ShowGroup(int index);
    void AddRow(const TColonyCardInfo &card);
    void EditTerminal(QTreeWidgetItem *row);
    QStringList FreeScreenNames() const;
    QStringList GroupNames() const;
    static QString GetRowDeviceId(const QTreeWidgetItem *row);
    static QString GetRowScreenName(const QTreeWidgetItem *row);
    int CountCheckedRows() const;
    QStringList CheckedCells(int cell) const;
    QStringList GetCheckedDeviceIds() const;
    QStringList GetCheckedScreenNames() const;
    void ClearColumn(int cell);
    void SetRowOnline(QTreeWidgetItem *row, bool online);
    void SetRowOperationText(const QString &id, const QString &text);
    void SetIdle(bool value);
    void ShowServerUnreachable();
    bool GroupNameExists(const QString &name) const;
    std::unique_ptr<TColonyCardInfo> NewTerminal(const QString &id, const QString &screenName, int groupIndex) const;

    // Commands.
    void StartRun(TRun run);
    void RunNextTerminal();
    void QueryNextTerminal();
    void StartWorker(int command, std::unique_ptr<SendProtocolHelper> helper);
    void HandleCommandReply(int command, const TProtocolResult &result);
    void HandleQueryReply(const TProtocolResult &result);
    void EndRun();

    // Content sends (uDialogGprsColonyUpload.cpp).
    void RegularGroupSend();
    void CloneGroupSend();
    static bool IsCloneable(TLedFactory &screen);
    std::unique_ptr<TLedFactory> CloneScreen(const TLedFactory &screen) const;
    void BuildThen(std::vector<TColonyPostSource> sources,
                   std::function<void(std::vector<TColonyPostBuilder::TBuilt> &)> then);
    bool ReportBuildFailure(const std::vector<TColonyPostBuilder::TBuilt> &built, const QStringList &ids);
    void UploadRegularPosts(std::vector<TColonyPostBuilder::TBuilt> &built);
    void UploadNextPost();
    void CloneNextTerminal();
    void StartUploadWorker(const TColonyPostBinaryFilesInfo &post, std::function<void()> ended);
    void EndUpload();
    QString UploadStatusText(int status) const;

    // Texts of the dialog's section and of Messages.
    QString Text(const QString &key, const QString &def) const;
    QString Comm(const QString &key, const QString &def) const;

    TColonyScreens m_screens;
    TGprsColonyCardGroupsInfo m_groups;
    bool m_idle = true;
    bool m_modified = false;
    bool m_abortFlag = false;
    int m_timeoutUnitMs = 1000;

    // The command in progress: its terminals in row order and the one addressed now.
    TRun m_run = TRun::None;
    QStringList m_runIds;
    int m_runNext = 0;
    QString m_currentId;
    int m_queryIndex = 0;
    std::unique_ptr<SendProtocolHelper> m_helper;

    // The content send in progress: the clones its records were built from, the records,
    // the next one to upload and its worker.
    std::vector<std::unique_ptr<TLedFactory>> m_clones;
    std::vector<std::unique_ptr<TColonyPostBinaryFilesInfo>> m_posts;
    std::size_t m_postNext = 0;
    TLedFactory *m_master = nullptr;
    std::unique_ptr<TSendFileThread> m_upload;
    QFuture<void> m_build;

    QWidget *m_panelTop = nullptr;
    QWidget *m_panelClient = nullptr;
    QWidget *m_panelBottom = nullptr;
    QCheckBox *m_chkSelectAll = nullptr;
    QComboBox *m_cmbGroups = nullptr;
    QTreeWidget *m_listViewCards = nullptr;
    QComboBox *m_cmbCloneScreens = nullptr;
    QFrame *m_panelProgress = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QMenu *m_popupMenu = nullptr;
};
