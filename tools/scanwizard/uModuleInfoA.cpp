/*
 * Lets the operator flip the STR polarity, name the result and store it as a scan set. Checkbox
 * changes go straight into the shared TWizardImages and are announced through PreviewRequested, so
 * the pair written by SaveConfiguration already holds them. After a successful write the path
 * splits: without a server name Saved runs at once, otherwise m_busy locks the dialog until the
 * reload client's Finished signal reaches Saved, which unlocks and closes it.
 */
#include "uModuleInfoA.h"

#include "language/uMessageBoxes.h"
#include "uScanSetReloadClient.h"
#include "uScanSetSaver.h"
#include "uWizardImages.h"
#include "uWizardTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

QString Caption() { return WizardTexts::Text("Messages.Caption", u"提示"); }

} // namespace

ModuleInfoA::ModuleInfoA(TWizardImages &images, QString scanSetFolder, QString serverName, QWidget *parent)
    : QDialog(parent), m_images(images), m_folder(std::move(scanSetFolder)), m_serverName(std::move(serverName)),
      m_reload(new TScanSetReloadClient(this))
{
    setObjectName(QStringLiteral("ModuleInfoA"));
    setWindowTitle(QStringLiteral("保存配置"));
    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(QStringLiteral("如显示不正常，可以尝试重置STR极性"), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    hint->setPalette(palette);
    layout->addWidget(hint);
    m_resetStr = new QCheckBox(QStringLiteral("重置STR"), this);
    m_resetStr->setObjectName(QStringLiteral("chkResetStr"));
    // The box starts from the flag in the SEF image. The clicked signal connected below fires for
    // user clicks only, so setting this state requests no preview.
    m_resetStr->setChecked(images.Sef().Flags() & TSefBody::StrPositive);
    layout->addWidget(m_resetStr);
    auto *form = new QFormLayout;
    m_name = new QLineEdit(TScanSetSaver::DefaultName(m_folder), this);
    m_name->setObjectName(QStringLiteral("edtName"));
    m_name->setMinimumWidth(220);
    form->addRow(QStringLiteral("配置名称"), m_name);
    layout->addLayout(form);
    m_save = new QPushButton(QStringLiteral("保  存"), this);
    m_save->setObjectName(QStringLiteral("btnSave"));
    m_save->setDefault(true);
    layout->addWidget(m_save, 0, Qt::AlignRight);

    connect(m_resetStr, &QCheckBox::clicked, this, &ModuleInfoA::OnResetStr);
    connect(m_save, &QPushButton::clicked, this, &ModuleInfoA::SaveConfiguration);
    connect(m_reload, &TScanSetReloadClient::Finished, this, &ModuleInfoA::Saved);
}

void ModuleInfoA::OnResetStr()
{
    // SetSefFlag also updates the StrPositive bit of the preview block, so it must run before the
    // signal. The marker is set again below because SaveConfiguration clears it.
    m_images.SetSefFlag(TSefBody::StrPositive, m_resetStr->isChecked());
    PreviewBlock &preview = m_images.Preview();
    preview.SetCommand(PreviewBlock::Finish);
    preview.SetMarker(PreviewBlock::Marker);
    Q_EMIT PreviewRequested();
}

// QDialog routes Escape and the window's close button through here, so this one check holds the
// dialog open for both. Saved closes it with accept(), which does not pass through this method.
void ModuleInfoA::reject()
{
    // The main program's answer is still awaited; the page closes with it.
    if (!m_busy)
        QDialog::reject();
}

void ModuleInfoA::SaveConfiguration()
{
    if (m_busy)
        return;
    // This goes out before the name is checked, so a refused name leaves the marker at 0.
    m_images.Preview().SetMarker(0);
    Q_EMIT PreviewRequested();
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        TMessageBoxes::Show(this, WizardTexts::Text("Messages.NameMissing", u"请输入配置名称！"), Caption(),
                            MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The name was trimmed above, so blanks typed around it are dropped instead of being refused
    // here.
    if (const QString problem = TScanSetSaver::NameProblem(name); !problem.isEmpty()) {
        TMessageBoxes::Show(this, problem, Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (TScanSetSaver::Exists(m_folder, name)
        && TMessageBoxes::Show(this, WizardTexts::Text("Messages.Overwrite", u"配置文件已存在，覆盖吗？"), Caption(),
                               MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return;
    // The pair saved is what the card gets next: the images as they are now, STR included.
    QString error;
    // The order matters: WriteWorkingFiles first brings the headers and SCF fields up to date in
    // memory, and SavePair then stores those same bytes. If the first fails, the scan-set folder
    // is not touched.
    if (!m_images.WriteWorkingFiles(&error)
        || !TScanSetSaver::SavePair(m_folder, name, m_images.Sef().Bytes(), m_images.Scf(), &error)) {
        TMessageBoxes::Show(this, WizardTexts::Text("Messages.SaveFail", u"保存失败！") + QLatin1Char('\n') + error, Caption(),
                            MB_OK | MB_ICONWARNING);
        accept();
        return;
    }
    if (m_serverName.isEmpty()) {
        Saved(true);
        return;
    }
    // Set before Notify so that the dialog is already locked when the wait begins; Saved clears it
    // again.
    m_busy = true;
    m_save->setEnabled(false);
    m_name->setEnabled(false);
    m_resetStr->setEnabled(false);
    m_reload->Notify(m_serverName);
}

void ModuleInfoA::Saved(bool reloaded)
{
    m_busy = false;
    if (reloaded)
        TMessageBoxes::Show(this, WizardTexts::Text("Messages.Saved", u"保存成功！"), Caption(), MB_OK | MB_ICONINFORMATION);
    else
        TMessageBoxes::Show(this,
                            WizardTexts::Text("Messages.SavedNotReloaded",
                                              u"保存成功！\n主程序没有确认重新载入扫描方式，请重新打开主程序的屏幕参数设置。"),
                            Caption(), MB_OK | MB_ICONWARNING);
    accept();
}
