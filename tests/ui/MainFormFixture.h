#pragma once

// A main window in a home folder of its own, with scripted message boxes and file dialogs,
// and helpers that write sample projects and reach the window's nodes and controls.
#include "config/uAppPaths.h"
#include "uDm.h"
#include "uEditorSingletons.h"
#include "uFileDialogs.h"
#include "uFrameMonitor.h"
#include "language/uLanguageHandler.h"
#include "uLedFactory.h"
#include "mainform/uMainForm.h"
#include "mainform/uProjectTree.h"
#include "mainform/uPropertyPanel.h"
#include "language/uMessageBoxes.h"
#include "uProjectHandler.h"
#include "regions/uRegionFactory.h"
#include "config/uSystemConfigHandler.h"
#include "controls/uEasySpinEdit.h"
#include "UiWaits.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace ui_fixture {

// Screens, programs and regions of a sample project: Regions[s][p] lists the region kinds
// of program p of screen s.
struct TSampleProject
{
    std::vector<std::vector<std::vector<int>>> Regions;
    QString Model = QStringLiteral("Dravin");
    int Width = 256;
    int Height = 64;
};

inline void BuildProject(TLedFactoryList &screens, const TSampleProject &sample)
{
    for (std::size_t s = 0; s < sample.Regions.size(); ++s) {
        auto screen = std::make_unique<TLedFactory>();
        screen->SetId(static_cast<int>(s));
        TMonitorInfo &info = screen->MonitorInfo();
        info.SetName(QStringLiteral("显示屏%1").arg(s + 1));
        info.SetWidth(sample.Width);
        info.SetHeight(sample.Height);
        info.ControlCardInfo().SetModel(sample.Model);
        info.ControlCardInfo().SetColorCount(1);
        TLedFactory &added = *screen;
        screens.Add(std::move(screen));
        for (std::size_t p = 0; p < sample.Regions[s].size(); ++p) {
            std::unique_ptr<TProgramInfo> program = added.NewProgram();
            program->SetName(QStringLiteral("节目%1").arg(p + 1));
            TProgramInfo &prog = *program;
            added.Programs().Add(std::move(program));
            int counts[7] = {};
            for (int kind : sample.Regions[s][p]) {
                std::unique_ptr<TRegionInfo> region = TRegionFactory::Create(kind, sample.Height, sample.Width);
                region->BaseInfo().AssignName(QStringLiteral("区域%1-%2").arg(kind).arg(++counts[kind]));
                region->BaseInfo().SetX(0);
                region->BaseInfo().SetY(0);
                region->BaseInfo().SetWidth(32);
                region->BaseInfo().SetHeight(32);
                prog.Regions().Add(std::move(region));
            }
        }
    }
}

inline void WriteProject(const QString &path, const TSampleProject &sample)
{
    TLedFactoryList screens;
    BuildProject(screens, sample);
    Tdm db;
    TProjectHandler::Instance().Save(db, screens, path);
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A tool button of the main window itself: option frames have buttons of the same names
// ("ToolButtonAddPicture", "ToolButtonDelete"), which this passes over.
// Types a value into a number field of a panel and ends the edit, as a user does.
inline void TypeNumber(TEasySpinEdit *spin, int value)
{
    QLineEdit *edit = spin->Edit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::number(value));
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
}

inline QToolButton *FormButton(const QWidget &form, const QString &name)
{
    for (QToolButton *button : form.findChildren<QToolButton *>(name)) {
        bool inFrame = false;
        for (const QObject *up = button->parent(); up && !inFrame; up = up->parent())
            inFrame = up->inherits("TFrameOptionBase");
        if (!inFrame)
            return button;
    }
    return nullptr;
}

// Two outlines of what windows show, line by line: the first lines that differ are
// reported, each with what the other window showed there.
inline void ExpectSameLines(const QStringList &lines, const QStringList &expected, const char *label,
                            const char *expectedLabel, int most = 8)
{
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('\n')).toStdString();
    int differences = 0;
    for (qsizetype i = 0; i < expected.size() && differences < most; ++i) {
        if (lines[i] != expected[i]) {
            ++differences;
            ADD_FAILURE() << label << ": " << lines[i].toStdString() << "\n"
                          << expectedLabel << ": "
                          << expected[i].toStdString();
        }
    }
}

using ui_wait::OnModal;
using ui_wait::WaitFor;

// Picks item Index of a drop-down list with the mouse: a click opens it, a click on the item
// chooses it, as a user does.
inline void ChooseWithMouse(QComboBox *list, int index)
{
    ASSERT_GE(index, 0) << list->objectName().toStdString();
    // Each click on its own, never the second of a double click; the waits hold on a loaded
    // machine and end with the event. The list ignores a release while the timer it starts on
    // opening runs: qWait can return past its time without having let that timer end (the
    // thread slept through it), so the events are handled once more after each wait.
    const int apart = QApplication::doubleClickInterval() + 50;
    const auto pause = [apart] {
        QTest::qWait(apart);
        QCoreApplication::processEvents();
    };
    pause();
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView *view = list->view();
    ASSERT_TRUE(WaitFor([&] { return view->isVisible(); }, 60000)) << "the list did not open";
    // A release right after the list opened belongs to the click that opened it.
    pause();
    const QRect place = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    ASSERT_TRUE(WaitFor([&] { return !view->isVisible(); }, 60000))
        << "the list did not close after a click on entry " << index << " at (" << place.center().x() << ", "
        << place.center().y() << ") of a list of " << view->width() << " x " << view->height();
    ASSERT_EQ(list->currentIndex(), index);
}

} // namespace ui_fixture

class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldHome = qgetenv("PAVIX_HOME");
        qputenv("PAVIX_HOME", m_home.path().toUtf8());
        AppPaths::Reset();
        // The tests read the Chinese texts unless they switch.
        ui_fixture::WriteBytes(AppPaths::LanguageFolder() + QStringLiteral("/Languages.ini"),
                               QByteArrayLiteral("[Selected]\nIndex=1\n"));
        m_answers = std::make_shared<TScriptedAnswerer>();
        m_scoped = std::make_unique<TScopedAnswerer>(m_answers);
        m_dialogs = std::make_shared<TScriptedFileDialogs>();
    }

    void TearDown() override
    {
        m_form.reset();
        m_singletons.reset();
        m_dm.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        m_scoped.reset();
        qputenv("PAVIX_HOME", m_oldHome);
        AppPaths::Reset();
    }

    // The main window, shown (which opens the start project) unless told otherwise.
    TMainForm &Form(bool show = true)
    {
        // A window before goes first, with the services it was given.
        m_form.reset();
        m_singletons.reset();
        m_dm = std::make_unique<Tdm>();
        m_singletons = std::make_unique<TEditorSingletons>();
        EXPECT_TRUE(m_singletons->Start()) << "the configuration or the card models did not load";
        m_form = std::make_unique<TMainForm>(*m_singletons);
        m_form->SetDataModule(m_dm.get());
        m_form->SetFileDialogs(m_dialogs);
        if (show)
            ShowAndOpen(*m_form);
        return *m_form;
    }

    // Shows the window and runs the event loop until its start project is open.
    static void ShowAndOpen(TMainForm &form)
    {
        form.show();
        EXPECT_TRUE(ui_wait::WaitFor([&] { return !form.ProjectOpening(); })) << "the start project never opened";
    }

    QString ProjectPath(const QString &name) const
    {
        return AppPaths::ProjectFolder() + QLatin1Char('/') + name;
    }

    // Makes path the last project of the configuration.
    void SetLastProject(const QString &path)
    {
        TSystemConfigHandler config;
        config.Initialize();
        config.SetLastProjectFileName(path);
    }

    QTreeWidget &Tree() { return m_form->ProjectTree().View(); }
    QTreeWidgetItem *Node(int screen, int program = -1, int region = -1)
    {
        QTreeWidgetItem *node = Tree().topLevelItem(screen);
        if (node && program >= 0)
            node = node->child(program);
        if (node && region >= 0)
            node = node->child(region);
        return node;
    }
    // A click on a node of the project tree, as a user selects it.
    void ClickNode(QTreeWidgetItem *node)
    {
        ASSERT_NE(node, nullptr);
        Tree().scrollToItem(node);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(node).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(Tree().currentItem(), node);
    }
    void Select(QTreeWidgetItem *node)
    {
        ASSERT_NE(node, nullptr);
        Tree().setCurrentItem(node);
        QCoreApplication::processEvents();
    }
    void Trigger(const char *action)
    {
        QAction *found = m_form->Action(QLatin1String(action));
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
        QCoreApplication::processEvents();
    }
    std::vector<QString> BoxTexts() const
    {
        std::vector<QString> texts;
        for (const TMessageBoxRequest &request : m_answers->Requests())
            texts.push_back(request.Text);
        return texts;
    }
    int BoxCount() const { return static_cast<int>(m_answers->Requests().size()); }
    // The entry of the language menu named so, or none.
    QAction *LanguageAction(const QString &name)
    {
        for (QAction *action : m_form->findChild<QMenu *>(QStringLiteral("mnuLanguage"))->actions()) {
            if (action->text() == name)
                return action;
        }
        return nullptr;
    }
    // Switches to the language named so through its entry of the language menu.
    void SwitchLanguage(const QString &name)
    {
        QAction *action = LanguageAction(name);
        ASSERT_NE(action, nullptr) << "no language " << name.toStdString();
        action->trigger();
        QCoreApplication::processEvents();
    }
    // Opens the language menu with a click on the menu bar and clicks the entry, as a user
    // does.
    void ChooseLanguage(const QString &name)
    {
        QMenuBar *bar = m_form->menuBar();
        auto *menu = m_form->findChild<QMenu *>(QStringLiteral("mnuLanguage"));
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(ui_wait::WaitFor([&] { return menu->isVisible(); })) << "the language menu did not open";
        QAction *entry = LanguageAction(name);
        ASSERT_NE(entry, nullptr) << "no language " << name.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        ASSERT_TRUE(ui_wait::WaitFor([&] { return !menu->isVisible(); }));
        ASSERT_TRUE(entry->isChecked()) << name.toStdString();
        QCoreApplication::processEvents();
    }
    // A picture of the whole window into $PAVIX_UI_PICTURES, else the temporary home.
    void SavePicture(const QString &name)
    {
        const QImage picture = m_form->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
        const QString path = (folder.isEmpty() ? m_home.path() : QString::fromLocal8Bit(folder)) + QLatin1Char('/') + name;
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
    }

    QTemporaryDir m_home;
    QByteArray m_oldHome;
    std::shared_ptr<TScriptedAnswerer> m_answers;
    std::unique_ptr<TScopedAnswerer> m_scoped;
    std::shared_ptr<TScriptedFileDialogs> m_dialogs;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<TEditorSingletons> m_singletons;
    std::unique_ptr<TMainForm> m_form;
};
