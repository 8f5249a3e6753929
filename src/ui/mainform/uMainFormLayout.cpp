// The main window's controls: actions, menus, tool bars, panels and option frames.
#include "mainform/uMainForm.h"

#include "frames/uFrameOptionDynamicBackground.h"
#include "uBuiltInPictures.h"
#include "uSymbolIcon.h"
#include "controls/uFlashBorderComboBox.h"
#include "uFrameMonitor.h"
#include "language/uLanguageHandler.h"
#include "led/uResourceHelper.h"
#include "mainform/uMonitorParamsPanel.h"
#include "mainform/uNodeEditDelegate.h"
#include "mainform/uPropertyPanel.h"
#include "mainform/uRegionParamsPanel.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

// Builds the main window from code: named actions first, then the menus, tool bars and panels that
// use them. MakeAction stores each action under its object name, and BuildMenus and BuildToolBar
// ask for it by that name, so CreateActions has to run before both. BuildLanguageMenu needs the
// action group from CreateActions and the menu from BuildMenus, while LoadProductPicture needs the
// panel that BuildLayout creates through BuildBottomPanel. Tool buttons are collected in
// m_mainButtons and m_canvasButtons, the lists SetEditingEnabled walks when a preview locks or
// unlocks the window.
QAction *TMainForm::MakeAction(const char *name, const QString &caption, const QString &shortcut)
{
    auto *action = new QAction(caption, this);
    // The object name is the key the menus and the tool bar pass to Action(), so its spelling has
    // to match theirs letter for letter, including forms such as "ActionAddAmimateBackground" and
    // "ActionAddTempreture".
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        // Shortcuts act while the menu bar is disabled by a preview; the handlers decide.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // A shortcut works only while its action belongs to some widget. Adding it to the window
    // itself keeps the key alive without a menu entry: ActionAddTempreture is taken out of the
    // insert menu, yet Ctrl+8 still reaches it.
    addAction(action);
    return action;
}

void TMainForm::CreateActions()
{
    OnAction(MakeAction("ActionNewProject", QStringLiteral("新建工程(&N)")), [this]() { ActionNewProjectExecute(); });
    OnAction(MakeAction("ActionOpenProject", QStringLiteral("打开(&O)")), [this]() { ActionOpenProjectExecute(); });
    OnAction(MakeAction("ActionSaveProject", QStringLiteral("保存(&S)"), QStringLiteral("Ctrl+S")),
             [this]() { ActionSaveProjectExecute(); });
    OnAction(MakeAction("ActionSaveAsProject", QStringLiteral("另存为...")), [this]() { ActionSaveAsProjectExecute(); });
    OnAction(MakeAction("ActionExit", QStringLiteral("退出(&E)")), [this]() { ActionExitExecute(); });

    OnAction(MakeAction("ActionAddMonitor", QStringLiteral("屏幕")), [this]() { ActionAddMonitorExecute(); });
    OnAction(MakeAction("ActionAddProgram", QStringLiteral("节目"), QStringLiteral("Ctrl+0")),
             [this]() { ActionAddProgramExecute(); });
    OnAction(MakeAction("ActionAddAmimateBackground", QStringLiteral("动态背景"), QStringLiteral("Ctrl+1")),
             [this]() { ActionAddAmimateBackgroundExecute(); });
    const struct
    {
        const char *name;
        const char16_t *caption;
        const char *shortcut;
        // Handed unchanged to ActionAddRegionExecute. The numbers follow neither the order of the
        // rows nor the shortcut digits: Ctrl+4 passes 4, but Ctrl+5 passes 2 and Ctrl+2 passes 0.
        int kind;
    } regions[] = {
        {"ActionAddText", u"字幕", "Ctrl+2", 0},
        {"ActionAddFlashText", u"炫动字", "Ctrl+4", 4},
        {"ActionAddClock", u"时钟", "Ctrl+5", 2},
        {"ActionAddWatch", u"表盘", "Ctrl+6", 3},
        {"ActionAddTiming", u"计时", "Ctrl+7", 5},
        {"ActionAddTempreture", u"温度", "Ctrl+8", 6},
    };
    // Pictures have a handler of their own that takes no kind, so this action stands outside the
    // table.
    OnAction(MakeAction("ActionAddPicture", QStringLiteral("图文"), QStringLiteral("Ctrl+3")),
             [this]() { ActionAddPictureExecute(); });
    for (const auto &region : regions) {
        // Copied to a local so that the lambda holds the number itself. The table lives on the
        // stack and is gone by the time the action is triggered.
        const int kind = region.kind;
        OnAction(MakeAction(region.name, QString::fromUtf16(region.caption), QLatin1String(region.shortcut)),
                 [this, kind]() { ActionAddRegionExecute(kind); });
    }

    CreatePublishActions();
    CreateClusterActions();
    // The remaining actions come with their own dialogs; until then they stay off.
    const struct
    {
        const char *name;
        const char16_t *caption;
        const char *shortcut;
    } pending[] = {
        {"ActionModifyCardIp", u"修改卡IP", ""},
        {"ActionViewLog", u"查看日志", ""},
    };
    for (const auto &entry : pending)
        MakeAction(entry.name, QString::fromUtf16(entry.caption), QLatin1String(entry.shortcut))->setEnabled(false);

    QAction *preview = MakeAction("ActionPreview", QStringLiteral("预览"), QStringLiteral("F9"));
    OnAction(preview, [this]() { ActionPreviewExecute(); });
    OnAction(MakeAction("ActionShowDialogAbout", QStringLiteral("关于(&A)")), [this]() { ActionShowDialogAboutExecute(); });
    // The tree's context menu calls the same handler for its delete entry, so the tool button and
    // the popup behave alike.
    OnAction(MakeAction("ActionDeleteNode", QStringLiteral("删除")), [this]() { mnuTreeProgramListDeleteClick(); });

    QAction *automatic = MakeAction("ActionSelectLanguage", QStringLiteral("自动选择"));
    automatic->setCheckable(true);
    // The data is the entry's position in the language group. Automatic takes 0 and has to join
    // the group first, because BuildLanguageMenu numbers its entries from 1 and later picks the
    // checked one by position.
    automatic->setData(0);
    m_languageGroup = new QActionGroup(this);
    m_languageGroup->setExclusive(true);
    m_languageGroup->addAction(automatic);
    // Connecting to the group rather than to one action also covers the languages
    // BuildLanguageMenu adds later. The triggered signal comes from a user's choice and not from
    // setChecked, so marking the current language at start does not run the handler.
    connect(m_languageGroup, &QActionGroup::triggered, this,
            [this](QAction *action) { Guarded([this, action]() { ActionSelectLanguageExecute(action); }); });
}

void TMainForm::BuildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    // Makes one menu from a list of action names, in the order given; an empty name stands for a
    // separator. The menu is returned so that a caller can keep it, as the language menu does.
    const auto menu = [&](const char *name, const QString &title, const QStringList &actions) {
        QMenu *m = bar->addMenu(title);
        m->setObjectName(QLatin1String(name));
        for (const QString &actionName : actions) {
            if (actionName.isEmpty())
                m->addSeparator();
            else
                m->addAction(Action(actionName));
        }
        return m;
    };
    menu("mnuFile", QStringLiteral("文件(&F)"),
         {QStringLiteral("ActionNewProject"), QStringLiteral("ActionOpenProject"), QStringLiteral("ActionSaveProject"),
          QStringLiteral("ActionSaveAsProject"), QString(), QStringLiteral("ActionExit")});
    menu("mnuInsert", QStringLiteral("插入(&I)"),
         {QStringLiteral("ActionAddMonitor"), QStringLiteral("ActionAddProgram"),
          QStringLiteral("ActionAddAmimateBackground"), QString(), QStringLiteral("ActionAddText"),
          QStringLiteral("ActionAddPicture"), QStringLiteral("ActionAddFlashText"), QStringLiteral("ActionAddClock"),
          QStringLiteral("ActionAddWatch"), QStringLiteral("ActionAddTiming"), QStringLiteral("ActionAddTempreture")});
    // The temperature item is not offered in the menu; its shortcut stays. An entry the card
    // model greys says why when hovered (only such entries have a tip).
    if (QMenu *insert = findChild<QMenu *>(QStringLiteral("mnuInsert"))) {
        insert->removeAction(Action(QStringLiteral("ActionAddTempreture")));
        insert->setToolTipsVisible(true);
    }
    menu("mnuSetting", QStringLiteral("设置(&S)"),
         {QStringLiteral("ActionModifyMonitorParams"), QStringLiteral("ActionNetworkSetting"),
          QStringLiteral("ActionModifyCardIp"), QStringLiteral("ActionConfigOrvixSet")});
    menu("mnuDebug", QStringLiteral("调试(&D)"),
         {QStringLiteral("ActionProtocolSetDateTime"), QStringLiteral("ActionProtocolSetLight"),
          QStringLiteral("ActionProtocolQueryModel"), QStringLiteral("ActionProtocolOnOff"), QString(),
          QStringLiteral("ActionPreview"), QStringLiteral("ActionSend"), QStringLiteral("ActionExportToUsb"),
          QStringLiteral("ActionViewLog"), QStringLiteral("ActionBatchSend")});
    menu("mnuColony", QStringLiteral("集群(&C)"),
         {QStringLiteral("ActionGprsColonySetting"), QStringLiteral("ActionGprsColonySend")});
    // Kept in a member because BuildLanguageMenu appends the languages to it afterwards.
    m_menuLanguage = menu("mnuLanguage", QStringLiteral("语言(&L)"), {QStringLiteral("ActionSelectLanguage")});
    bar->addAction(Action(QStringLiteral("ActionShowDialogAbout")));
}

// Appends one checkable entry per language to the group and the menu. Nothing is cleared first, so
// a second call would add the same languages again.
void TMainForm::BuildLanguageMenu()
{
    const QStringList names = m_language->LanguageNames();
    // Index 0 is skipped because the automatic entry already holds that place in the group. With
    // three names the loop adds entries 1 and 2, which makes three actions in the group; with an
    // empty list only the automatic entry remains.
    for (int i = 1; i < names.size(); ++i) {
        auto *action = new QAction(names[i], this);
        action->setObjectName(QStringLiteral("ActionSelectLanguage%1").arg(i));
        action->setCheckable(true);
        action->setData(i);
        m_languageGroup->addAction(action);
        m_menuLanguage->addAction(action);
    }
    const QList<QAction *> items = m_languageGroup->actions();
    const int selected = m_language->SelectedIndex();
    // Data, name index and group position agree, so the selected index can be used directly on the
    // group's actions. An index outside the list leaves the check marks as they are.
    if (selected >= 0 && selected < items.size())
        items[selected]->setChecked(true);
}

// Adds one symbol button to either bar. With an action, the button triggers it and follows its
// enabled state; with a null action, as on the canvas bar, the caller connects the click and
// handles locking itself.
QToolButton *TMainForm::AddToolButton(QToolBar *bar, const char *name, const QString &caption, QAction *action,
                                      const QString &symbol, QRgb colour)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(caption);
    TSymbolIcon::Attach(button, symbol, colour, 48);
    // Captions are drawn under the icons on the main bar only; on the canvas bar the caption is
    // seen as the tool tip. The comparison needs m_toolBarMain to be set before its first button
    // is added.
    button->setToolButtonStyle(bar == m_toolBarMain ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    if (bar == m_toolBarMain)
        button->setMinimumWidth(55);
    if (action) {
        // SetEditingEnabled reads this property back as a QObject pointer and casts it to QAction,
        // so that unlocking restores the action's own state. A button without the property is
        // enabled whenever editing is.
        button->setProperty("action", QVariant::fromValue<QObject *>(action));
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
        button->setEnabled(action->isEnabled());
        // An action may change while a preview has the window locked, and its button must not come
        // back to life then. If ActionAddClock becomes enabled during a preview, the clock button
        // stays grey until SetEditingEnabled(true) works out its state again. The preview button
        // is exempt, since it is what stops the preview. m_toolButtonPreview is read when the
        // signal arrives, because BuildToolBar assigns it only after this method has returned.
        connect(action, &QAction::changed, button, [this, button, action]() {
            button->setEnabled(action->isEnabled() && (m_editingEnabled || button == m_toolButtonPreview));
        });
    }
    bar->addWidget(button);
    return button;
}

void TMainForm::BuildToolBar()
{
    m_toolBarMain = new QToolBar(this);
    m_toolBarMain->setObjectName(QStringLiteral("ToolBarMain"));
    m_toolBarMain->setMovable(false);
    m_toolBarMain->setIconSize(QSize(48, 48));
    m_toolBarMain->setFixedHeight(68 + 16);
    addToolBar(Qt::TopToolBarArea, m_toolBarMain);
    const struct
    {
        const char *name;
        const char16_t *caption;
        const char *action;
        const char16_t *symbol;
        QRgb colour;
        bool separatorBefore;
    } buttons[] = {
        {"ToolButtonAddProgram", u"节目", "ActionAddProgram", u"节", 0x3C8D40, false},
        {"ToolButtonAddAmimateBackground", u"动态背景", "ActionAddAmimateBackground", u"背", 0x7050A0, false},
        {"ToolButtonAddText", u"字幕", "ActionAddText", u"字", 0xC03030, false},
        {"ToolButtonAddPicture", u"图文", "ActionAddPicture", u"图", 0xB07020, false},
        {"ToolButtonAddFlashText", u"炫动字", "ActionAddFlashText", u"炫", 0xA040B0, false},
        {"ToolButtonAddClock", u"时钟", "ActionAddClock", u"钟", 0x2090A0, false},
        {"ToolButtonAddWatch", u"表盘", "ActionAddWatch", u"表", 0x4060C0, false},
        {"ToolButtonAddTiming", u"计时", "ActionAddTiming", u"计", 0x607080, false},
        {"ToolButtonDelete", u"删除", "ActionDeleteNode", u"删", 0x903030, true},
        {"ToolButtonPreview", u"预览", "ActionPreview", u"览", 0x2F6FB0, true},
        {"ToolButtonSend", u"发送", "ActionSend", u"发", 0x2F8F6F, false},
        {"ToolButtonExportToUsb", u"USB", "ActionExportToUsb", u"U", 0x506070, false},
        {"ToolButtonProtocolSetDateTime", u"校时", "ActionProtocolSetDateTime", u"校", 0x806020, true},
        {"ToolButtonProtocolSetLight", u"亮度", "ActionProtocolSetLight", u"亮", 0xC0A020, false},
        {"ToolButtonProtocolOnOff", u"定时开关", "ActionProtocolOnOff", u"开", 0x608040, false},
        {"ToolButtonSearchCard", u"查屏", "ActionSearchCard", u"查", 0x406080, false},
    };
    for (const auto &entry : buttons) {
        if (entry.separatorBefore)
            m_toolBarMain->addSeparator();
        QAction *action = Action(QLatin1String(entry.action));
        QToolButton *button = AddToolButton(m_toolBarMain, entry.name, QString::fromUtf16(entry.caption), action,
                                            QString::fromUtf16(entry.symbol), entry.colour);
        // Remembered separately because ActionPreviewExecute swaps its icon and text between start
        // and stop, and SetEditingEnabled passes over it so that a running preview can be ended.
        if (QLatin1String(entry.name) == QLatin1String("ToolButtonPreview"))
            m_toolButtonPreview = button;
        m_mainButtons.push_back(button);
    }
}

void TMainForm::BuildLayout()
{
    m_splitterLeft = new QSplitter(Qt::Horizontal, this);
    m_splitterLeft->setObjectName(QStringLiteral("SplitterLeft"));
    // With collapsing off, dragging a handle stops at a pane's minimum size instead of hiding the
    // pane: 60 pixels of width for the left panel, and 120 of height for the bottom panel in the
    // other splitter.
    m_splitterLeft->setChildrenCollapsible(false);
    setCentralWidget(m_splitterLeft);
    // The left panel is created with the splitter as its parent, which is enough for QSplitter to
    // take it in as pane 0. It therefore has to be built before the vertical splitter, which
    // becomes pane 1.
    BuildLeftPanel();
    m_splitterBottom = new QSplitter(Qt::Vertical, m_splitterLeft);
    m_splitterBottom->setObjectName(QStringLiteral("SplitterBottom"));
    m_splitterBottom->setChildrenCollapsible(false);
    m_splitterLeft->addWidget(m_splitterBottom);
    m_splitterLeft->setStretchFactor(1, 1);
    // Sizes are matched to panes by position, so both panes must exist by now. The numbers act as
    // proportions of the real width, and the stretch factor on pane 1 gives extra width to the
    // canvas side when the window grows.
    m_splitterLeft->setSizes({169, 859});
    BuildClientPanel();
    BuildBottomPanel();
    // Pane 0 is the canvas and pane 1 the parameter panel, in the order the two build calls added
    // them. Extra height goes to the canvas.
    m_splitterBottom->setStretchFactor(0, 1);
    m_splitterBottom->setSizes({330, 255});

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBarSystem"));
    m_statusPanel = new QLabel(status);
    m_statusPanel->setObjectName(QStringLiteral("StatusPanel"));
    // Plain text keeps angle brackets in a message visible instead of having them read as markup.
    m_statusPanel->setTextFormat(Qt::PlainText);
    // At least as wide as the panel always was, wider when the window is: a send's
    // outcome is a whole sentence.
    m_statusPanel->setMinimumWidth(300);
    status->addWidget(m_statusPanel, 1);
    setStatusBar(status);
}

void TMainForm::BuildLeftPanel()
{
    m_panelLeft = new QWidget(m_splitterLeft);
    m_panelLeft->setObjectName(QStringLiteral("PanelLeft"));
    m_panelLeft->setMinimumWidth(60);
    auto *column = new QVBoxLayout(m_panelLeft);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_btnProgramList = new QPushButton(QStringLiteral("节目管理"), m_panelLeft);
    m_btnProgramList->setObjectName(QStringLiteral("btnProgramList"));
    m_btnPictures = new QPushButton(QStringLiteral("图片资源库"), m_panelLeft);
    m_btnPictures->setObjectName(QStringLiteral("btnPictures"));

    m_tree = new QTreeWidget(m_panelLeft);
    m_tree->setObjectName(QStringLiteral("treeProgramList"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    // Every node has one line of text and a picture of one size: the tree measures one
    // row rather than each row it lays out.
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Clicks and keys do not open an editor on their own; editing a node has to be started from
    // code.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Text entered in a node is passed to treeProgramListEdited, and its result goes back to the
    // delegate.
    m_tree->setItemDelegate(new TNodeEditDelegate(
        m_tree, [this](QTreeWidgetItem *node, const QString &text) { return treeProgramListEdited(node, text); }));
    m_tree->installEventFilter(this);
    // The popup is prepared anew before each showing. The position arrives in viewport
    // coordinates, hence the mapping through the viewport. m_treePopup is created further down,
    // which is fine because the lambda reads the member only when a menu is requested.
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopupMenuTreeProgramListPopup();
        m_treePopup->exec(m_tree->viewport()->mapToGlobal(at));
    });

    m_treePictures = new QTreeWidget(m_panelLeft);
    m_treePictures->setObjectName(QStringLiteral("treePictures"));
    m_treePictures->setHeaderHidden(true);
    // Slot 0 holds the group of still categories and slot 1 the animated one. Each is created when
    // its first category turns up, so a kind without categories shows no empty heading, and the
    // first category decides which group stands on top.
    QTreeWidgetItem *groups[2] = {};
    for (int category = 0; category < ResourceHelper::CategoryCount; ++category) {
        const bool animated = ResourceHelper::IsAnimatedCategory(static_cast<std::uint8_t>(category));
        // A reference to the slot, so that a newly created group is stored in the array and found
        // again by the next category of its kind.
        QTreeWidgetItem *&group = groups[animated ? 1 : 0];
        if (!group)
            group = new QTreeWidgetItem(m_treePictures, {ResourceHelper::GroupCaption(animated)});
        new QTreeWidgetItem(group, {ResourceHelper::CategoryCaption(category)});
    }
    m_treePictures->expandAll();
    // A hidden widget takes no room in the layout, so the project tree fills the column at first
    // although both trees have the same stretch.
    m_treePictures->hide();
    connect(m_treePictures, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { Guarded([this, node]() { treePicturesMouseUp(node); }); });

    column->addWidget(m_btnProgramList);
    column->addWidget(m_tree, 1);
    column->addWidget(m_treePictures, 1);
    column->addWidget(m_btnPictures);
    connect(m_btnProgramList, &QPushButton::clicked, this, [this]() { btnProgramListClick(); });
    connect(m_btnPictures, &QPushButton::clicked, this, [this]() { btnPicturesClick(); });

    m_treePopup = new QMenu(this);
    m_treePopup->setObjectName(QStringLiteral("PopupMenuTreeProgramList"));
    const struct
    {
        const char *name;
        const char16_t *caption;
        // A pointer to a member function lets one loop connect all the entries; a new entry needs
        // a row here and a handler without parameters.
        void (TMainForm::*handler)();
    } items[] = {
        {"mnuTreeProgramListMoveUp", u"上移", &TMainForm::mnuTreeProgramListMoveUpClick},
        {"mnuTreeProgramListMoveDown", u"下移", &TMainForm::mnuTreeProgramListMoveDownClick},
        {"mnuTreeProgramListDelete", u"删除", &TMainForm::mnuTreeProgramListDeleteClick},
        {"mnuTreeProgramListCopy", u"复制", &TMainForm::mnuTreeProgramListCopyClick},
        {"mnuTreeProgramListPaste", u"粘贴", &TMainForm::mnuTreeProgramListPasteClick},
        {"mnuTreeProgramListExpand", u"展开", &TMainForm::mnuTreeProgramListExpandClick},
        {"mnuTreeProgramListCollapse", u"收起", &TMainForm::mnuTreeProgramListCollapseClick},
        {"mnuTreeProgramListRename", u"重命名", &TMainForm::mnuTreeProgramListRenameClick},
        {"mnuCopyLedFactory", u"克隆屏幕", &TMainForm::mnuCopyLedFactoryClick},
    };
    for (const auto &item : items) {
        QAction *action = m_treePopup->addAction(QString::fromUtf16(item.caption));
        action->setObjectName(QLatin1String(item.name));
        const auto handler = item.handler;
        connect(action, &QAction::triggered, this, [this, handler]() { Guarded([this, handler]() { (this->*handler)(); }); });
    }
}

void TMainForm::BuildClientPanel()
{
    m_panelClient = new QWidget(m_splitterBottom);
    m_panelClient->setObjectName(QStringLiteral("PanelClient"));
    m_splitterBottom->addWidget(m_panelClient);
    auto *column = new QVBoxLayout(m_panelClient);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_scrollBoxMonitor = new QScrollArea(m_panelClient);
    m_scrollBoxMonitor->setObjectName(QStringLiteral("ScrollBoxMonitor"));
    m_scrollBoxMonitor->setAlignment(Qt::AlignCenter);
    // The canvas sets its own size. Were the scroll area allowed to resize it, the canvas would be
    // fitted to the box instead of being scrolled.
    m_scrollBoxMonitor->setWidgetResizable(false);
    QPalette silver = m_scrollBoxMonitor->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    m_scrollBoxMonitor->setPalette(silver);
    m_scrollBoxMonitor->setBackgroundRole(QPalette::Window);
    m_monitorFrame = new TFrameMonitor(m_scrollBoxMonitor);
    m_monitorFrame->OnResized = [this]() { ScrollBoxMonitorResize(); };
    m_scrollBoxMonitor->setWidget(m_monitorFrame);
    column->addWidget(m_scrollBoxMonitor, 1);

    m_toolBarClient = new QToolBar(m_panelClient);
    m_toolBarClient->setObjectName(QStringLiteral("ToolBarClient"));
    m_toolBarClient->setIconSize(QSize(20, 20));
    // Zoom 1 is the largest picture: zooming in takes the number down.
    const auto zoom = [this](int step) { m_monitorFrame->SetZoom(step ? m_monitorFrame->Zoom() + step : 1); };
    const struct
    {
        const char *name;
        const char16_t *caption;
        const char16_t *symbol;
        // Holds a call with its arguments already bound. The zoom entries copy the helper, so they
        // stay valid after this method ends. Step 0 returns to zoom 1, and another step is added
        // to the current number: at zoom 3, a step of 1 asks for 4.
        std::function<void()> run;
        // Marks buttons that go into m_canvasButtons and are greyed during a preview. The zoom
        // buttons are left out and stay usable while it runs.
        bool locked;
    } buttons[] = {
        {"ToolButtonZoomInit", u"原始大小", u"1", [zoom] { zoom(0); }, false},
        {"ToolButtonZoomOut", u"放大", u"+", [zoom] { zoom(1); }, false},
        {"ToolButtonZoomIn", u"缩小", u"-", [zoom] { zoom(-1); }, false},
        {"ToolButtonRegionLeft", u"左对齐", u"⇤", [this] { AlignSelectedRegion(&TRegionInfo::AlignLeft); }, true},
        {"ToolButtonRegionRight", u"右对齐", u"⇥", [this] { AlignSelectedRegion(&TRegionInfo::AlignRight); }, true},
        {"ToolButtonRegionTop", u"上对齐", u"⤒", [this] { AlignSelectedRegion(&TRegionInfo::AlignTop); }, true},
        {"ToolButtonRegionBottom", u"下对齐", u"⤓", [this] { AlignSelectedRegion(&TRegionInfo::AlignBottom); }, true},
        {"ToolButtonLastRegionPage", u"上一页", u"◀", [this] { TurnRegionPage(-1); }, true},
    };
    for (const auto &entry : buttons) {
        QToolButton *button = AddToolButton(m_toolBarClient, entry.name, QString::fromUtf16(entry.caption), nullptr,
                                            QString::fromUtf16(entry.symbol), 0x607080);
        // The callable is copied into the lambda because the table ends with this method. These
        // buttons have no action, so this is their one click connection.
        connect(button, &QToolButton::clicked, this, [this, run = entry.run]() { Guarded(run); });
        if (entry.locked)
            m_canvasButtons.push_back(button);
    }
    // The holder has no layout on purpose: ShowRegionPages measures the text, fixes the holder's
    // width and places the label by hand. Without a region the width becomes 0, which closes the
    // gap between the two page buttons.
    m_panelRegionPageInfos = new QWidget(m_toolBarClient);
    m_panelRegionPageInfos->setObjectName(QStringLiteral("PanelRegionPageInfos"));
    m_labelRegionPageInfos = new QLabel(m_panelRegionPageInfos);
    m_labelRegionPageInfos->setObjectName(QStringLiteral("LabelRegionPageInfos"));
    m_labelRegionPageInfos->setTextFormat(Qt::PlainText);
    m_labelRegionPageInfos->setAlignment(Qt::AlignCenter);
    m_toolBarClient->addWidget(m_panelRegionPageInfos);
    // Added outside the table because tool bar widgets appear in the order they are added, and the
    // page text has to come between the previous and next buttons. Its entry in m_canvasButtons is
    // therefore made by hand too.
    QToolButton *next = AddToolButton(m_toolBarClient, "ToolButtonNextRegionPage", QStringLiteral("下一页"), nullptr,
                                      QStringLiteral("▶"), 0x607080);
    connect(next, &QToolButton::clicked, this, [this]() { Guarded([this]() { TurnRegionPage(1); }); });
    m_canvasButtons.push_back(next);
    column->addWidget(m_toolBarClient);
}

void TMainForm::BuildBottomPanel()
{
    m_panelBottom = new QWidget(m_splitterBottom);
    m_panelBottom->setObjectName(QStringLiteral("PanelBottom"));
    m_panelBottom->setMinimumHeight(120);
    m_splitterBottom->addWidget(m_panelBottom);
    auto *stack = new QVBoxLayout(m_panelBottom);
    stack->setContentsMargins(0, 0, 0, 0);
    m_monitorParams = new TMonitorParamsPanel(m_panelBottom);
    stack->addWidget(m_monitorParams);
    // The region panel joins below when a node first needs it.
}

// Puts a picture into the parameter panel: the one loaded from the configuration if it can be
// read, otherwise a built-in one requested at 240 by 200. A null image is the sign that loading
// gave nothing.
void TMainForm::LoadProductPicture()
{
    const QImage own = TBuiltInPictures::LoadConfigPicture(QStringLiteral("zeza2.qdz"));
    QImage picture = own.isNull() ? TBuiltInPictures::ProductInfo(QSize(240, 200)) : own;
    m_monitorParams->ImageProductInfo->setPixmap(QPixmap::fromImage(std::move(picture)));
}
