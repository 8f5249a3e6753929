// The screen-parameter dialog's lists, model limits, scan sets, read-back and checks.
#include "uDialogMonitorSetting.h"

#include "publish/uDialogTexts.h"
#include "rtf/uRtfReader.h"
#include "uCardSnapshot.h"
#include "uDialogScanSet.h"
#include "services/uEditorServices.h"
#include "language/uLanguageHandler.h"
#include "uLogHandler.h"
#include "language/uMessageBoxes.h"
#include "uMonitorInfo.h"
#include "files/uSCFBinaryFile.h"
#include "manager/uSendProtocolHelper.h"
#include "config/uSystemConfigHandler.h"
#include "language/uTextFormatter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {

// The screen a dialog without a bound screen starts from.
const QString kDefaultModel = QStringLiteral("Dravin");

} // namespace

// ---- lists -----------------------------------------------------------------------------

void TdlgMonitorSetting::InitLists()
{
    // While this is false, cmbCardModelChange and cmbMonitorColorModeChange return at once, so no
    // handler works on half-filled lists. LoadFromMonitor runs this method again, which makes the
    // flag drop and rise a second time.
    m_listsReady = false;
    m_cmbCardModel->clear();
    if (const TCardModelInfoHandler *models = TCardModelInfoHandler::Global()) {
        QStringList names;
        for (const QString &name : models->ModelNames()) {
            // A model can have several records, for different colour and grey modes, but appears
            // once in the list. The first occurrence decides its place.
            if (!names.contains(name))
                names.append(name);
        }
        m_cmbCardModel->addItems(names);
    }
    cmbCardModelChange();
    // This is a toggle, not a "hide": the call from the constructor folds the panel and the next
    // one opens it. LoadFromMonitor compares the result with the screen's setting afterwards and
    // corrects it.
    btnAdvancedClick();
    // Reloaded before FillBoardTypes, which takes its captions from the configuration.
    if (TSystemConfigHandler *config = TSystemConfigHandler::Global())
        config->ReloadScanSets();
    FillBoardTypes();
    m_listsReady = true;
}

void TdlgMonitorSetting::FillBoardTypes(const QString &name)
{
    m_cmbBoardType->clear();
    QStringList captions;
    if (const TSystemConfigHandler *config = TSystemConfigHandler::Global())
        config->GetScanSetCaptions(captions);
    m_cmbBoardType->addItems(captions);
    if (captions.isEmpty())
        return;
    // Without a name the first entry is chosen. A name that is not in the list gives -1, which
    // leaves nothing selected.
    const int index = name.isEmpty() ? 0 : m_cmbBoardType->findText(name);
    m_cmbBoardType->setCurrentIndex(index);
    cmbBoardTypeChange();
}

void TdlgMonitorSetting::LoadFromMonitor(TMonitorInfo *screen)
{
    InitLists();
    m_monitor = screen;
    if (screen) {
        const QString model = screen->ControlCardInfo().Model();
        // findText gives -1 for a model missing from the table. The list then stays without a
        // choice, and the next line shows the recorded name as unknown instead of picking another
        // model.
        m_cmbCardModel->setCurrentIndex(m_cmbCardModel->findText(model));
        ShowUnknownModel(m_cmbCardModel->currentIndex() < 0 ? model : QString());
        // The model has to come before the colour and the size: this call refills the colour list
        // and sets the maxima of width and height. Run later, it could replace the screen's own
        // colour mode.
        cmbCardModelChange();
        m_cmbMonitorColorMode->setCurrentIndex(screen->ColorMode());
        m_cmbMonitorColorGrayed->setCurrentIndex(screen->ColorGrayed());
        // The screen's own modes stand: no model change made them.
        m_wantedColour = screen->ColorMode();
        m_wantedGrey = screen->ColorGrayed();
        // The call for the model may have written a note about a changed colour. The screen's own
        // modes have been put back since, so the note no longer applies.
        ShowColourNote(QString());
        // A size of 0 means none has been set, so the fields start from 512 by 128. The model's
        // maximum is already in force and clips the value: with a MaxWidth of 320 the field shows
        // 320.
        m_edtMonitorWidth->setValue(screen->Width() == 0 ? 512 : screen->Width());
        m_edtMonitorHeight->setValue(screen->Height() == 0 ? 128 : screen->Height());
        // An index beyond the end of the list becomes -1 here. The check near the end of this
        // method then turns it into the first entry, if there is one.
        m_cmbBoardType->setCurrentIndex(screen->ScanSetIndex() < m_cmbBoardType->count() ? screen->ScanSetIndex() : -1);
        cmbBoardTypeChange();
        m_edtThreshold->setValue(screen->Threshold());
        m_edtDotFrequency->setValue(screen->GetDotFrequency());
        m_chkDotFrequencyAuto->setChecked(screen->UseAutoDotFrequency());
        // setChecked does not send clicked, so the handler that locks the field does not run; the
        // state is set by hand. The stored value stays as loaded and is not recalculated.
        m_edtDotFrequency->setEnabled(!screen->UseAutoDotFrequency());
        m_edtLineBlanking->setValue(screen->GetLineBlanking());
        m_chkLineBlankingAuto->setChecked(screen->UseAutoLineBlanking());
        m_edtLineBlanking->setEnabled(!screen->UseAutoLineBlanking());
        m_edtInterlaceControl->setValue(screen->InterlaceControl());
        m_edtGammaReviseValue->setValue(screen->GammaReviseValue());
        // isVisibleTo tells whether the panel would show once the dialog does. Plain isVisible
        // would be false here for a dialog that is not on screen yet.
        if (m_panelAdvancedParams->isVisibleTo(this) != screen->UseAdvancedConfig())
            btnAdvancedClick();
    } else {
        // If the table lacks this model the index is -1, and showEvent chooses the first entry
        // instead.
        m_cmbCardModel->setCurrentIndex(m_cmbCardModel->findText(kDefaultModel));
        cmbCardModelChange();
    }
    if (m_cmbBoardType->currentIndex() < 0 && m_cmbBoardType->count() > 0)
        m_cmbBoardType->setCurrentIndex(0);
    cmbBoardTypeChange();
}

void TdlgMonitorSetting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first model is chosen just for a list that has no choice for lack of any wish. With an
    // unknown model on record the choice is left to the user, and AcceptValues refuses OK until it
    // is made.
    if (m_cmbCardModel->currentIndex() < 0 && m_cmbCardModel->count() > 0 && m_unknownModel.isEmpty()) {
        m_cmbCardModel->setCurrentIndex(0);
        cmbCardModelChange();
    }
    LoadCardHelp();
    // A running read-back keeps the dialog locked even if it is hidden and shown again.
    if (!m_helper)
        m_canClose = true;
    const TLanguageHandler *language = TLanguageHandler::Global();
    const QString code = language ? language->GetLanguageCode() : QString();
    LoadHelpFile(m_edtCardAdvancedParams, QStringLiteral("parms_") + code + QStringLiteral(".rtf"));
}

void TdlgMonitorSetting::LoadHelpFile(QTextEdit *target, const QString &fileName)
{
    // The help texts are optional: a missing or unreadable file leaves the field empty.
    target->clear();
    QFile file(TSystemConfigHandler::GetConfigFolder() + fileName);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    // Reads at most 4 MiB (4194304 bytes), so an oversized file cannot fill the memory; anything
    // beyond that is not passed to the reader.
    TRtfReader::Read(file.read(qint64{4} * 1024 * 1024), *target->document());
}

void TdlgMonitorSetting::LoadCardHelp()
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    const QString code = language ? language->GetLanguageCode() : QString();
    const QString model = m_cmbCardModel->currentText();
    // A model name from the table becomes part of a file name: only a plain one.
    if (model.isEmpty() || model.contains(QLatin1Char('/')) || model.contains(QStringLiteral(".."))) {
        m_edtCardParams->clear();
        return;
    }
    // The name is put together from model and language code: model "Dravin" with code "en" gives
    // "Dravin_en.rtf".
    LoadHelpFile(m_edtCardParams, model + QLatin1Char('_') + code + QStringLiteral(".rtf"));
}

// ---- card model and colour ------------------------------------------------------------

void TdlgMonitorSetting::ShowUnknownModel(const QString &model)
{
    // Stored first, because UnknownModelText reads this member. An empty name ends the state: it
    // clears the placeholder and hides the red label.
    m_unknownModel = model;
    // A combo box shows its placeholder while no entry is chosen, so the recorded name stays
    // readable without being a valid choice.
    m_cmbCardModel->setPlaceholderText(model);
    m_labelUnknownModel->setText(model.isEmpty() ? QString() : UnknownModelText());
    m_labelUnknownModel->setVisible(!model.isEmpty());
}

QString TdlgMonitorSetting::UnknownModelText() const
{
    const QString def = QStringLiteral("显示屏记录的控制卡型号“%s”未知，请选择控制卡型号。");
    return TTextFormatter::FormatOr(DialogTexts::Form(this, QStringLiteral("Messages.UnknownCardModel"), def), def,
                                    {m_unknownModel});
}

void TdlgMonitorSetting::cmbCardModelChange()
{
    if (!m_listsReady)
        return;
    // Choosing a model from the table settles the question, so the warning goes. While the index
    // is still -1 it stays.
    if (m_cmbCardModel->currentIndex() >= 0 && !m_unknownModel.isEmpty())
        ShowUnknownModel(QString());
    // Read before the colour list is cleared below, as clearing resets its index to -1. The
    // remembered wish comes first; the lists count just as long as there is none. Both values
    // depend on m_wantedColour, so colour and grey always come from the same source.
    const int chosenColour = m_wantedColour >= 0 ? m_wantedColour : m_cmbMonitorColorMode->currentIndex();
    const int chosenGrey = m_wantedColour >= 0 ? m_wantedGrey : m_cmbMonitorColorGrayed->currentIndex();
    QStringList modes;
    if (const TCardModelInfoHandler *models = TCardModelInfoHandler::Global())
        models->GetColorModes(m_cmbCardModel->currentText(), modes);
    m_cmbMonitorColorMode->clear();
    m_cmbMonitorColorMode->addItems(modes);
    if (!modes.isEmpty())
        KeepColourChoice(chosenColour, chosenGrey);
    LoadCardHelp();
    // Looks up the record for the pair now in the lists. If there is none, the model's first
    // record is taken and the lists follow it. The limits must come last, since they are read from
    // m_currentModel.
    if (!SelectModelRecord())
        FallBackToFirstRecord();
    ApplyModelLimits();
}

void TdlgMonitorSetting::KeepColourChoice(int colourIndex, int greyIndex)
{
    const TCardModelInfoHandler *models = TCardModelInfoHandler::Global();
    const QString model = m_cmbCardModel->currentText();
    const std::vector<TCardModelInfo> records = models ? models->RecordsOf(model) : std::vector<TCardModelInfo>();
    // The search runs over the records of this model in table order, so the first match wins in
    // each of the lookups below.
    const auto find = [&](auto matches) { return std::find_if(records.begin(), records.end(), matches); };
    const auto select = [this](int colour, int grey) {
        // The bounds need a list with at least one entry, or the upper one would be -1. The caller
        // makes sure of that by skipping this method when the model has no colour modes.
        m_cmbMonitorColorMode->setCurrentIndex(qBound(0, colour, m_cmbMonitorColorMode->count() - 1));
        m_cmbMonitorColorGrayed->setCurrentIndex(qBound(0, grey, m_cmbMonitorColorGrayed->count() - 1));
    };
    ShowColourNote(QString());
    // Nothing was chosen before or nothing is known about the model, so the first entries are
    // taken and no note appears: no choice of the user was changed.
    if (colourIndex < 0 || !models || records.empty()) {
        select(0, 0);
        return;
    }
    // Best case: the model has the exact pair. Index 1 with grey 2 looks for ColorCount 2 and
    // GreyMode 2.
    if (find([&](const TCardModelInfo &r) { return r.ColorCount == colourIndex + 1 && r.GreyMode == greyIndex; })
        != records.end()) {
        select(colourIndex, greyIndex);
        return;
    }
    const auto sameColour = find([&](const TCardModelInfo &r) { return r.ColorCount == colourIndex + 1; });
    // Second best is the first record of the same colour, and failing that the model's first
    // record. If the wish is colour 1 with grey 2 and the model has ColorCount 2 with GreyMode 0,
    // the lists end at 1 and 0. The reference points into records, which must outlive it.
    const TCardModelInfo &taken = sameColour != records.end() ? *sameColour : records.front();
    const TLanguageHandler *language = TLanguageHandler::Global();
    const auto colourName = [models](int index) { return models->GetColorModeName(index); };
    const auto greyName = [language](int index) { return language ? language->GetGreyModeName(index) : QString(); };
    const QString def = QStringLiteral("控制卡型号“%s”没有%s、%s，已改为%s、%s。");
    const QString note = TTextFormatter::FormatOr(
        DialogTexts::Form(this, QStringLiteral("Messages.ColourModeChanged"), def), def,
        {model, colourName(colourIndex), greyName(greyIndex), colourName(taken.ColorCount - 1), greyName(taken.GreyMode)});
    // m_wantedColour and m_wantedGrey are left as they were. A later switch to a model that has
    // the wished pair therefore brings it back.
    select(taken.ColorCount - 1, taken.GreyMode);
    ShowColourNote(note);
}

void TdlgMonitorSetting::ShowColourNote(const QString &note)
{
    m_colourNote = note;
    m_labelColourChanged->setText(note);
    m_labelColourChanged->setVisible(!note.isEmpty());
}

void TdlgMonitorSetting::cmbMonitorColorModeChange()
{
    if (!m_listsReady)
        return;
    // The user's own choice: nothing stands that a model change did.
    ShowColourNote(QString());
    if (!SelectModelRecord())
        FallBackToFirstRecord();
    // Full colour comes with 256 grey levels, the other modes with none.
    m_cmbMonitorColorGrayed->setCurrentIndex(m_cmbMonitorColorMode->currentIndex() == 2 ? 2 : 0);
    // Taken from the lists after the fallback and the grey rule above have run, so the wish equals
    // what the dialog shows. From now on these values lead in cmbCardModelChange.
    m_wantedColour = m_cmbMonitorColorMode->currentIndex();
    m_wantedGrey = m_cmbMonitorColorGrayed->currentIndex();
    ApplyModelLimits();
}

void TdlgMonitorSetting::FallBackToFirstRecord()
{
    TCardModelInfo record;
    const TCardModelInfoHandler *models = TCardModelInfoHandler::Global();
    // A model without any record leaves the lists alone, and m_currentModel keeps what
    // SelectModelRecord put there.
    if (!models || !models->FindModelByName(m_cmbCardModel->currentText(), record))
        return;
    // The list counts from 0 and the record from 1: ColorCount 3 selects index 2. GreyMode is used
    // as the index directly.
    m_cmbMonitorColorMode->setCurrentIndex(record.ColorCount - 1);
    m_cmbMonitorColorGrayed->setCurrentIndex(record.GreyMode);
    m_currentModel = record;
}

bool TdlgMonitorSetting::SelectModelRecord()
{
    TCardModelInfo record;
    // The lookup needs model, colour and grey mode to match together. With no colour chosen the
    // index is -1, so it asks for a ColorCount of 0.
    if (const TCardModelInfoHandler *models = TCardModelInfoHandler::Global())
        models->FindModel(m_cmbCardModel->currentText(), m_cmbMonitorColorMode->currentIndex() + 1,
                          m_cmbMonitorColorGrayed->currentIndex(), record);
    // Assigned on a miss as well, so limits of an earlier model do not linger. Success is judged
    // by the record having a name.
    m_currentModel = record;
    return !record.Name.isEmpty();
}

void TdlgMonitorSetting::ApplyModelLimits()
{
    // A record that sets no limit keeps the fields' own range.
    m_edtMonitorWidth->setMaximum(m_currentModel.MaxWidth >= 8 ? m_currentModel.MaxWidth : 9999);
    m_edtMonitorHeight->setMaximum(m_currentModel.MaxHeight >= 8 ? m_currentModel.MaxHeight : 9999);
}

// ---- board types ----------------------------------------------------------------------

void TdlgMonitorSetting::cmbBoardTypeChange()
{
    // The position in the list is used as the index into the configuration's scan sets, so both
    // must keep the same order and length.
    const int index = m_cmbBoardType->currentIndex();
    const TSystemConfigHandler *config = TSystemConfigHandler::Global();
    bool fromConfigs = false;
    bool deletable = false;
    if (config && index >= 0 && index < config->ScanSetCount()) {
        const TScanSetInfo set = config->ScanSet(index);
        // UserIndex -1 marks a set that comes from the configuration; just those can be edited
        // here. Deleting also requires that the set is not a default template.
        fromConfigs = set.UserIndex == -1;
        deletable = fromConfigs && !set.DefaultTemplate;
    }
    // The read button serves as the sign that no read-back is running: SetControlsEnabled switches
    // it with the other controls. Without this check a change of board type could enable these
    // buttons in the middle of a command.
    const bool enabled = m_btnReadParams->isEnabled();
    m_btnEditScanSetInfo->setEnabled(enabled && fromConfigs);
    m_btnDeleteScanSetInfo->setEnabled(enabled && deletable);
    m_btnAddScanSetInfo->setEnabled(enabled && index >= 0);
}

void TdlgMonitorSetting::btnAddScanSetInfoClick()
{
    if (m_cmbBoardType->currentIndex() < 0)
        return;
    // Index -1 opens the editor for a new set, while btnEditScanSetInfoClick passes an existing
    // index.
    TDlgScanSet dialog(this, -1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TSystemConfigHandler *config = TSystemConfigHandler::Global();
    if (!config)
        return;
    // The configuration told the main window already (its screens on user sets moved up).
    config->ReloadScanSets();
    FillBoardTypes();
    // Selects the last set before the user sets: with UserScanSetStart at 5 that is index 4. If
    // the start is below 1, the last entry of the list is taken.
    m_cmbBoardType->setCurrentIndex(config->UserScanSetStart() >= 1 ? config->UserScanSetStart() - 1
                                                                    : m_cmbBoardType->count() - 1);
    cmbBoardTypeChange();
}

void TdlgMonitorSetting::btnEditScanSetInfoClick()
{
    const int index = m_cmbBoardType->currentIndex();
    if (index < 0)
        return;
    TDlgScanSet dialog(this, index);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSystemConfigHandler *config = TSystemConfigHandler::Global();
    // The caption is changed in place. Refilling the list would move the selection back to the
    // first entry.
    if (config && index < config->ScanSetCount())
        m_cmbBoardType->setItemText(index, config->ScanSet(index).Name);
    m_cmbBoardType->setCurrentIndex(index);
}

void TdlgMonitorSetting::btnDeleteScanSetInfoClick()
{
    const int index = m_cmbBoardType->currentIndex();
    TSystemConfigHandler *config = TSystemConfigHandler::Global();
    if (index < 0 || !config)
        return;
    if (AskYesNo(this, DialogTexts::Comm(QStringLiteral("Comm.ConfDeleteScanSetInfo"), QStringLiteral("确认要删除吗？")),
                 windowTitle())
        != IDYES)
        return;
    try {
        // Inside the try block, so an exception from reading or saving the set ends in a message
        // and leaves the list untouched. The template check repeats the rule behind the delete
        // button.
        const TScanSetInfo set = config->ScanSet(index);
        if (set.DefaultTemplate || !config->SaveScanSet(set, index, TSystemConfigHandler::ssaDelete))
            return;
        // Removed after the configuration has confirmed the deletion; otherwise list positions and
        // scan set indices would drift apart.
        m_cmbBoardType->removeItem(index);
        // Counted in the shortened list: deleting index 3 selects 2. The min below keeps the
        // result in range, so with one entry left after deleting index 0 it is 0, and with none
        // left it is -1.
        const int next = index == 0 ? 1 : index - 1;
        m_cmbBoardType->setCurrentIndex(std::min(next, m_cmbBoardType->count() - 1));
        cmbBoardTypeChange();
    } catch (const std::exception &error) {
        TDlgScanSet::WarnSaveFailed(this, error);
    }
}

// ---- automatic values and the advanced panel --------------------------------------------

void TdlgMonitorSetting::chkDotFrequencyAutoClick()
{
    const bool automatic = m_chkDotFrequencyAuto->isChecked();
    // The field is open for typing when the automatic mode is off and no read-back is running.
    // Switching the mode off keeps the last calculated number as a starting point.
    m_edtDotFrequency->setEnabled(!automatic && m_btnReadParams->isEnabled());
    if (automatic)
        m_edtDotFrequency->setValue(TMonitorInfo::AutoDotFrequency(m_edtMonitorWidth->value()));
}

void TdlgMonitorSetting::chkLineBlankingAutoClick()
{
    const bool automatic = m_chkLineBlankingAuto->isChecked();
    m_edtLineBlanking->setEnabled(!automatic && m_btnReadParams->isEnabled());
    if (automatic)
        m_edtLineBlanking->setValue(TMonitorInfo::AutoLineBlanking(m_edtMonitorWidth->value()));
}

void TdlgMonitorSetting::edtMonitorWidthExit()
{
    // A new width changes the automatic values, so both click handlers are reused to work them out
    // again. With a box unchecked its handler leaves the number as typed.
    chkDotFrequencyAutoClick();
    chkLineBlankingAutoClick();
}

void TdlgMonitorSetting::btnAdvancedClick()
{
    // Asks about the panel's own state rather than what is on screen, so the toggle also works
    // from InitLists before the dialog is shown. Panel and help text switch together.
    if (m_panelAdvancedParams->isVisibleTo(this)) {
        m_panelAdvancedParams->hide();
        m_edtCardAdvancedParams->hide();
        m_btnAdvanced->setText(QStringLiteral("︾"));
        m_labelAdvanced->setText(Text("Messages.LabelAdvanced.Expand", u"展开高级参数"));
    } else {
        m_panelAdvancedParams->show();
        m_edtCardAdvancedParams->show();
        m_btnAdvanced->setText(QStringLiteral("︽"));
        m_labelAdvanced->setText(Text("LabelAdvanced.Caption", u"收起高级参数"));
    }
}

// ---- read-back --------------------------------------------------------------------------

void TdlgMonitorSetting::SetControlsEnabled(bool enabled)
{
    // findChildren goes through all levels, so the fields in the advanced panel and the buttons in
    // the bottom bar are reached as well. Labels are left alone and stay readable.
    for (QWidget *control : findChildren<QWidget *>()) {
        if (control->inherits("QAbstractButton") || control->inherits("QComboBox")
            || control->inherits("QAbstractSpinBox") || control->inherits("QTextEdit"))
            control->setEnabled(enabled);
    }
    // The loop has just enabled everything. Fields under automatic control have to be locked
    // again, and the board buttons get their own rules back from the last call.
    if (enabled) {
        m_edtDotFrequency->setEnabled(!m_chkDotFrequencyAuto->isChecked());
        m_edtLineBlanking->setEnabled(!m_chkLineBlankingAuto->isChecked());
    }
    cmbBoardTypeChange();
}

void TdlgMonitorSetting::btnReadParamsClick()
{
    // Needs a bound screen, and refuses a second start while a command is still running.
    if (!m_monitor || m_helper)
        return;
    SetControlsEnabled(false);
    // From here until HandleCommandDone ends the sequence, done() does not close the visible
    // dialog, so the bound screen stays in use until the answer is in.
    m_canClose = false;
    TSystemConfigHandler::PostStatus(scProtocolTestStart);
    StartCommand(SendProtocolHelper::spcTestConnection);
}

void TdlgMonitorSetting::StartCommand(int command)
{
    TCommunicationParameter &c = m_monitor->CommunicationParameter();
    const TProtocolType kind = c.ProtocolType();
    // Serial port settings are the default; the two UDP kinds and GPRS replace them below. A new
    // protocol kind with its own settings needs a branch here, or it would use the serial ones.
    const ProtocolParameterInfo *parameter = &c.SerialPortParameter();
    if (kind == TProtocolType::Udp || kind == TProtocolType::DirectUdp)
        parameter = &c.NetWorkParameter();
    else if (kind == TProtocolType::Gprs)
        parameter = &c.GprsParameter();
    SendProtocolHelper::TArguments arguments;
    arguments.Target = TTransportTarget::From(kind, parameter);
    // The snapshot is taken anew for every command. The second command thus already carries the
    // card information that the connection test wrote into the screen.
    m_helper = std::make_unique<SendProtocolHelper>(command, TScreenSnapshot::Take(*m_monitor), arguments);
    m_helper->SetTimeoutUnitMs(m_timeoutUnitMs);
    connect(m_helper.get(), &SendProtocolHelper::Completed, this, &TdlgMonitorSetting::HandleCommandDone);
    m_helper->Start();
}

void TdlgMonitorSetting::HandleCommandDone(int command, const TProtocolResult &result)
{
    m_helper.reset();
    // Undoes the preparations of btnReadParamsClick: it reports the failure, frees the controls
    // and lets the dialog close again. Each way out that ends the read-back early goes through it.
    const auto fail = [this] {
        TSystemConfigHandler::PostStatus(scProtocolFail);
        SetControlsEnabled(true);
        m_canClose = true;
    };
    if (!result.Succeeded() || !m_monitor)
        return fail();
    // First of two steps: the test's answer is laid over a copy of the present card information
    // and written back, then the configuration is requested. Controls stay locked and closing
    // stays barred in between. The display part has to be passed along but is not used.
    if (command == SendProtocolHelper::spcTestConnection) {
        TControlCardInfo read;
        read.Assign(m_monitor->ControlCardInfo());
        TDisplayInfo unused;
        result.ApplyTo(unused, read);
        m_monitor->ControlCardInfo().Assign(read);
        StartCommand(SendProtocolHelper::spcReadScreenConfig);
        return;
    }
    TSystemConfigHandler *config = TSystemConfigHandler::Global();
    if (!config)
        return fail();
    try {
        // The card's file is checked whole before anything of it is used.
        const TScfReadBack values = SCFBinaryFile::Parse(result.Data, config->UserScanSetStart(), config->ScanSetCount());
        TCardSnapshot::ApplyScfReadBack(values, *m_monitor, config->ScanSets());
    } catch (const std::exception &error) {
        TLogHandler::Log(QStringLiteral("Screen parameters read back: %1").arg(QString::fromUtf8(error.what())));
        return fail();
    }
    // Read before FillBoardTypes below moves the selection to the first entry. A user scan set
    // chosen in the dialog is written into the screen, so that LoadFromMonitor selects it again.
    const int board = m_cmbBoardType->currentIndex();
    if (board >= 0 && board < config->ScanSetCount() && config->ScanSet(board).IsUserScanSet())
        m_monitor->SetScanSetIndex(board);
    FillBoardTypes();
    // All fields are refilled from the screen, so values typed before the read-back and not yet
    // accepted are replaced.
    LoadFromMonitor(m_monitor);
    // Has to follow the reload: the board buttons were worked out there while the read button was
    // still disabled, and this call settles them again.
    SetControlsEnabled(true);
    m_canClose = true;
    TSystemConfigHandler::PostStatus(scReadParamsSuccess);
}

// ---- closing ----------------------------------------------------------------------------

bool TdlgMonitorSetting::AcceptValues()
{
    // An unknown model has no limits to check against, so it is refused before the size is looked
    // at.
    if (m_cmbCardModel->currentIndex() < 0 && !m_unknownModel.isEmpty()) {
        ShowWarning(this, UnknownModelText(), windowTitle());
        return false;
    }
    const QString sizeText = Text("Messages.InvalidMonitorSize", u"无效屏幕大小！");
    if (m_edtMonitorWidth->value() < 8 || m_edtMonitorHeight->value() < 8) {
        ShowWarning(this, sizeText, windowTitle());
        return false;
    }
    // The record of the model, colour and grey mode chosen now, not of an earlier choice.
    const bool recordFound = SelectModelRecord();
    // Width and height can each be within their limits while the area is not. With MaxPixels at
    // 262144, 1024 by 256 is exactly 262144 and passes; 1024 by 257 gives 263168 and is refused.
    // The 64-bit product cannot overflow for two int values.
    if (qint64(m_edtMonitorWidth->value()) * m_edtMonitorHeight->value() > m_currentModel.MaxPixels) {
        ShowWarning(this, sizeText, windowTitle());
        return false;
    }
    // Without a record for this model, colour and grey mode the values are refused even if the
    // size has passed.
    if (!recordFound)
        return false;
    // The gamma value is checked while its field is unfolded, so a message does not point at
    // something the user cannot see.
    if (m_panelAdvancedParams->isVisibleTo(this) && !IsValidGammaValue(float(m_edtGammaReviseValue->value()))) {
        ShowWarning(this, Text("Messages.InvalidGammaReviseValue", u"无效伽马校正值！"), windowTitle());
        return false;
    }
    return true;
}

void TdlgMonitorSetting::done(int result)
{
    // Escape, the close box and the Cancel button all arrive here with Rejected. When cancelling
    // is not allowed, OK is the one way out.
    if (!m_allowCancel && result != QDialog::Accepted)
        return;
    // During a read-back the visible dialog stays open for OK and Cancel alike.
    if (!m_canClose && isVisible())
        return;
    if (result == QDialog::Accepted && !AcceptValues())
        return;
    // The colour or grey mode a card-model change set is told once more before it is taken.
    if (result == QDialog::Accepted && !m_colourNote.isEmpty() && isVisible())
        ShowInformation(this, m_colourNote, windowTitle());
    QDialog::done(result);
}

// ---- what the caller reads ---------------------------------------------------------------

int TdlgMonitorSetting::MonitorWidth() const { return m_edtMonitorWidth->value(); }
int TdlgMonitorSetting::MonitorHeight() const { return m_edtMonitorHeight->value(); }
// Gives -1 when the list has no choice; the other two index getters behave the same way.
int TdlgMonitorSetting::ColorModeIndex() const { return m_cmbMonitorColorMode->currentIndex(); }
int TdlgMonitorSetting::ColorGrayedIndex() const { return m_cmbMonitorColorGrayed->currentIndex(); }
QString TdlgMonitorSetting::CardModel() const { return m_cmbCardModel->currentText(); }
int TdlgMonitorSetting::BoardTypeIndex() const { return m_cmbBoardType->currentIndex(); }
int TdlgMonitorSetting::Threshold() const { return m_edtThreshold->value(); }
int TdlgMonitorSetting::DotFrequency() const { return m_edtDotFrequency->value(); }
bool TdlgMonitorSetting::DotFrequencyAuto() const { return m_chkDotFrequencyAuto->isChecked(); }
int TdlgMonitorSetting::LineBlanking() const { return m_edtLineBlanking->value(); }
bool TdlgMonitorSetting::LineBlankingAuto() const { return m_chkLineBlankingAuto->isChecked(); }
int TdlgMonitorSetting::InterlaceControl() const { return m_edtInterlaceControl->value(); }
float TdlgMonitorSetting::GammaReviseValue() const { return float(m_edtGammaReviseValue->value()); }
// Asks relative to the dialog, so the answer is still right after the dialog has closed.
// EditScreenParams depends on that, as it calls this after exec() has returned.
bool TdlgMonitorSetting::AdvancedVisible() const { return m_panelAdvancedParams->isVisibleTo(this); }

void TdlgMonitorSetting::ApplyTo(TMonitorInfo &params) const
{
    params.SetWidth(MonitorWidth());
    params.SetHeight(MonitorHeight());
    params.SetColorMode(ColorModeIndex());
    params.SetColorGrayed(ColorGrayedIndex());
    // Colour and grey mode are kept twice, in the screen and in its card information, and both
    // must agree. The card counts colours from 1: index 2 is stored as ColorCount 3, while the
    // grey index is stored unchanged.
    TControlCardInfo &card = params.ControlCardInfo();
    card.SetModel(CardModel());
    card.SetColorCount(ColorModeIndex() + 1);
    card.SetGreyScale(ColorGrayedIndex());
    params.SetScanSetIndex(BoardTypeIndex());
    params.SetThreshold(Threshold());
    params.SetDotFrequency(DotFrequency());
    params.SetUseAutoDotFrequency(DotFrequencyAuto());
    params.SetLineBlanking(LineBlanking());
    params.SetUseAutoLineBlanking(LineBlankingAuto());
    params.SetInterlaceControl(InterlaceControl());
    params.SetGammaReviseValue(GammaReviseValue());
}

bool TdlgMonitorSetting::EditScreenParams(QWidget *owner, const QString &caption, bool cancellable,
                                          TMonitorInfo &params, bool &advancedShown)
{
    TdlgMonitorSetting dialog(owner, cancellable);
    dialog.setWindowTitle(caption);
    // Binds the dialog to params itself, not to a copy. A read-back writes into it straight away,
    // so those values remain even if the dialog is cancelled afterwards.
    dialog.LoadFromMonitor(&params);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The fields reach params after OK alone. Whether the advanced panel was open is handed back
    // separately, since ApplyTo does not store it; on Cancel advancedShown keeps its old value.
    dialog.ApplyTo(params);
    advancedShown = dialog.AdvancedVisible();
    return true;
}
