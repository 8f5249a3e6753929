#pragma once

#include "config/uCardModelInfo.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QWidget;
class SendProtocolHelper;
class TMonitorInfo;
struct TProtocolResult;

// The parameters of one screen: size, card model, colour and grey mode, the board type
// (scan set) and the advanced drive values; it manages the configs.xml scan sets and reads
// the screen parameters back from the card. The caller reads the chosen values from the
// dialog after OK; the dialog writes into the bound screen only through the read-back.
class TdlgMonitorSetting : public QDialog
{
    Q_OBJECT

public:
    // allowCancel: whether the dialog may close without OK (not for a project's first screen).
    TdlgMonitorSetting(QWidget *owner, bool allowCancel);
    ~TdlgMonitorSetting() override;

    void LoadFromMonitor(TMonitorInfo *screen);
    // The chosen values.
    int MonitorWidth() const;
    int MonitorHeight() const;
    int ColorModeIndex() const;
    int ColorGrayedIndex() const;
    QString CardModel() const;
    int BoardTypeIndex() const;
    int Threshold() const;
    int DotFrequency() const;
    bool DotFrequencyAuto() const;
    int LineBlanking() const;
    bool LineBlankingAuto() const;
    int InterlaceControl() const;
    float GammaReviseValue() const;
    bool AdvancedVisible() const;
    const TCardModelInfo &CurrentModel() const { return m_currentModel; }
    bool CanClose() const { return m_canClose; }
    // Milliseconds of one second of time-out for the read-back (tests shorten it).
    void SetTimeoutUnitMs(int ms) { m_timeoutUnitMs = ms; }

    // The values chosen after OK, written into a screen's parameters.
    void ApplyTo(TMonitorInfo &params) const;
    // The editor the main window uses when it adds a screen.
    static bool EditScreenParams(QWidget *owner, const QString &caption, bool cancellable, TMonitorInfo &params,
                                 bool &advancedShown);

    void done(int result) override;
    void btnAdvancedClick();
    void btnAddScanSetInfoClick();
    void btnEditScanSetInfoClick();
    void btnDeleteScanSetInfoClick();
    void btnReadParamsClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    QWidget *BuildAdvancedPanel();
    void InitLists();
    void FillBoardTypes(const QString &name = QString());
    void LoadCardHelp();
    void LoadHelpFile(QTextEdit *target, const QString &fileName);
    void cmbCardModelChange();
    void cmbMonitorColorModeChange();
    void cmbBoardTypeChange();
    void chkDotFrequencyAutoClick();
    void chkLineBlankingAutoClick();
    void edtMonitorWidthExit();
    bool SelectModelRecord();
    void FallBackToFirstRecord();
    // After the card model changed: keeps the colour and grey mode chosen before when the
    // new model has them; else takes the model's grey mode of that colour, or its first
    // colour and grey mode, and says under the list what changed and why.
    void KeepColourChoice(int colourIndex, int greyIndex);
    void ShowColourNote(const QString &note);
    void ApplyModelLimits();
    void SetControlsEnabled(bool enabled);
    void StartCommand(int command);
    void HandleCommandDone(int command, const TProtocolResult &result);
    bool AcceptValues();
    // The screen's model when the table does not know it: nothing is chosen for the user.
    void ShowUnknownModel(const QString &model);
    QString UnknownModelText() const;
    QString Text(const char *key, const char16_t *def) const;

    bool m_allowCancel;
    bool m_listsReady = false;
    bool m_canClose = false;
    TMonitorInfo *m_monitor = nullptr;
    TCardModelInfo m_currentModel;
    QString m_unknownModel;
    // The colour and grey mode the user chose (or the screen had): every card model that
    // has them gets them, also after passing models that lack them.
    int m_wantedColour = -1;
    int m_wantedGrey = -1;
    // What a card-model change did to the colour and grey mode the user had chosen; told
    // again before the dialog closes with it standing.
    QString m_colourNote;
    std::unique_ptr<SendProtocolHelper> m_helper;
    int m_timeoutUnitMs = 1000;

    QSpinBox *m_edtMonitorWidth = nullptr;
    QSpinBox *m_edtMonitorHeight = nullptr;
    QComboBox *m_cmbMonitorColorMode = nullptr;
    QComboBox *m_cmbMonitorColorGrayed = nullptr;
    QComboBox *m_cmbBoardType = nullptr;
    QToolButton *m_btnEditScanSetInfo = nullptr;
    QToolButton *m_btnAddScanSetInfo = nullptr;
    QToolButton *m_btnDeleteScanSetInfo = nullptr;
    QComboBox *m_cmbCardModel = nullptr;
    QLabel *m_labelUnknownModel = nullptr;
    QLabel *m_labelColourChanged = nullptr;
    QTextEdit *m_edtCardParams = nullptr;
    QTextEdit *m_edtCardAdvancedParams = nullptr;
    QWidget *m_panelAdvancedParams = nullptr;
    QSpinBox *m_edtDotFrequency = nullptr;
    QCheckBox *m_chkDotFrequencyAuto = nullptr;
    QSpinBox *m_edtLineBlanking = nullptr;
    QCheckBox *m_chkLineBlankingAuto = nullptr;
    QDoubleSpinBox *m_edtGammaReviseValue = nullptr;
    QSpinBox *m_edtThreshold = nullptr;
    QSpinBox *m_edtInterlaceControl = nullptr;
    QPushButton *m_btnAdvanced = nullptr;
    QLabel *m_labelAdvanced = nullptr;
    QPushButton *m_btnReadParams = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
