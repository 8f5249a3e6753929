#pragma once

// The project tree and the property panel over a project document, without a main window:
// a window of their own holds the tree and the panel's host, and the tree's selection
// drives the panel as the main window's does.
#include "MainFormFixture.h"

#include "mainform/uMonitorParamsPanel.h"
#include "mainform/uProjectTree.h"
#include "mainform/uPropertyPanel.h"

#include <QVBoxLayout>

class DocumentViewsTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        m_singletons = std::make_unique<TEditorSingletons>();
        ASSERT_TRUE(m_singletons->Start()) << "the configuration or the card models did not load";
        m_dm = std::make_unique<Tdm>();
        m_document = std::make_unique<TProjectDocument>(
            TProjectServices{&m_singletons->Language(), &m_singletons->Config(), &m_singletons->CardModels()});
        m_document->SetDatabase(m_dm.get());
        m_window = std::make_unique<QWidget>();
        m_window->setObjectName(QStringLiteral("MainForm"));
        auto *column = new QVBoxLayout(m_window.get());
        m_view = new QTreeWidget(m_window.get());
        m_view->setHeaderHidden(true);
        m_host = new QWidget(m_window.get());
        new QVBoxLayout(m_host);
        column->addWidget(m_view, 1);
        column->addWidget(m_host);
        m_tree = std::make_unique<TProjectTree>(*m_view, *m_document, &m_singletons->Language());
        m_window->resize(1000, 700);
    }

    void TearDown() override
    {
        // The panel and the tree go before the widgets they show.
        delete m_panel;
        m_panel = nullptr;
        m_tree.reset();
        m_window.reset();
        m_document.reset();
        m_dm.reset();
        m_singletons.reset();
        MainFormTest::TearDown();
    }

    // The panel below the tree, shown for what the tree selects.
    TPropertyPanel &MakePanel()
    {
        auto *screenPanel = new TMonitorParamsPanel(m_host);
        m_host->layout()->addWidget(screenPanel);
        m_panel = new TPropertyPanel(*m_host, *screenPanel, *m_window, *m_document, *m_tree, m_singletons->Language());
        QObject::connect(m_tree.get(), &TProjectTree::currentChanged, m_panel, [this](const TProjectItem &item) {
            m_document->SetCurrentScreen(item.Screen);
            m_panel->ShowItem(item);
        });
        return *m_panel;
    }

    // Reads Sample from its file and shows the window.
    void Open(const ui_fixture::TSampleProject &sample)
    {
        const QString file = ProjectPath(QStringLiteral("views.qdp"));
        ui_fixture::WriteProject(file, sample);
        const TProjectOutcome outcome = m_document->Open(file);
        ASSERT_TRUE(outcome.Done) << outcome.Problems.join(u'\n').toStdString();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    QTreeWidgetItem *At(int screen, int program = -1, int region = -1) const
    {
        QTreeWidgetItem *node = m_view->topLevelItem(screen);
        if (node && program >= 0)
            node = node->child(program);
        if (node && region >= 0)
            node = node->child(region);
        return node;
    }
    TProjectItem ItemAt(int screen, int program = -1, int region = -1) const
    {
        TLedFactory *s = m_document->Screens()[screen];
        TProgramInfo *p = program >= 0 ? s->Programs()[program] : nullptr;
        return TProjectItem::Of(s, p, region >= 0 ? p->Regions()[region] : nullptr);
    }
    // A click on a node, as a user selects it.
    void Click(QTreeWidgetItem *node)
    {
        ASSERT_NE(node, nullptr);
        m_view->expandAll();
        m_view->scrollToItem(node);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualItemRect(node).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(m_view->currentItem(), node);
    }

    std::unique_ptr<TProjectDocument> m_document;
    std::unique_ptr<QWidget> m_window;
    QTreeWidget *m_view = nullptr;
    QWidget *m_host = nullptr;
    std::unique_ptr<TProjectTree> m_tree;
    TPropertyPanel *m_panel = nullptr;
};
