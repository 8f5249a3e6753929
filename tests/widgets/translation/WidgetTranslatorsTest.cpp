/*
 * Translates one form holding a widget of each list kind from a small language document and checks
 * the texts by position. The document is parsed, the form is built with object names equal to the
 * element names in the XML, and a single TranslateForm call does the rest. The numbers of entries
 * and items differ on purpose in several widgets: surplus entries are ignored and surplus items
 * keep their old text. The form is never shown, so the checks read the widgets' stored state.
 */
#include "controls/uEasyColorComboBox.h"
#include "translation/uWidgetTranslators.h"
#include "language/uFormTranslator.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// An entry without children holds its text directly, while one with children holds a Caption (Text
// in the tree) beside a nested Items list. V="0" may stand on an entry or on its Caption. The
// entries called unused have no counterpart in the form.
const char *const Xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Languages>
  <TFormTest>
    <Caption>测试窗口 Test form</Caption>
    <cboMode><Items><I>一 One</I><I>二 Two</I><I>三 Three</I></Items></cboMode>
    <cboColor><Items><I>Blue</I></Items></cboColor>
    <pages><Items><I>常规 General</I><I>高级 Advanced</I><I>unused</I></Items></pages>
    <memo><Items><L>第一行</L><L>second line</L></Items></memo>
    <list><Columns><C>名称 Name</C><C>Size</C><C>unused</C></Columns></list>
    <tree><Items><N><Text>显示屏 Screens</Text><Items><I>屏幕 1</I></Items></N></Items></tree>
    <grid><Headers><H>编号 Id</H><H>Name</H></Headers></grid>
    <popup><Items><I>复制 Copy</I><I><Caption>More</Caption><Items><I>Sub A</I></Items></I></Items></popup>
    <bar><ActionBars><ActionBar><Items>
      <I><Caption>文件 File</Caption><Items>
        <I V="0">Hidden</I>
        <I><Caption>Recent</Caption><Items><I>Recent 1</I><I V="0">Recent 2</I></Items></I>
      </Items></I>
      <I><Caption V="0">Tools</Caption></I>
    </Items></ActionBar></ActionBars></bar>
  </TFormTest>
</Languages>)";

// Separators and hidden actions would be listed too, so the positions match those of the menu.
QStringList Texts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *a : actions)
        texts << a->text();
    return texts;
}

} // namespace

TEST(WidgetTranslators, ListsOfEveryKindByPosition)
{
    RegisterWidgetTranslators();
    QString error;
    // On failure the result tests false and the reason is in error, which the assertion prints.
    const auto document = TLanguageDocument::Parse(QByteArray(Xml), &error);
    ASSERT_TRUE(document) << error.toStdString();

    QWidget form;
    // Names the element under the root that holds this form's texts; the form is a plain QWidget.
    form.setProperty("languageSection", QStringLiteral("TFormTest"));
    auto *mode = new QComboBox(&form);
    mode->setObjectName(QStringLiteral("cboMode"));
    mode->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
    // The selected item lies beyond the three entries, so a translator that cleared and refilled
    // the list would lose both its text and the selection.
    mode->setCurrentIndex(3);
    // No items are added here: the box brings its own, and the entry Blue in the XML must not
    // replace the first of them.
    auto *color = new TEasyColorComboBox(&form);
    color->setObjectName(QStringLiteral("cboColor"));
    auto *pages = new QTabWidget(&form);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(new QWidget, QStringLiteral("p1"));
    pages->addTab(new QWidget, QStringLiteral("p2"));
    pages->setCurrentIndex(1);
    auto *memo = new QPlainTextEdit(&form);
    memo->setObjectName(QStringLiteral("memo"));
    auto *list = new QTreeWidget(&form);
    list->setObjectName(QStringLiteral("list"));
    list->setHeaderLabels({QStringLiteral("n"), QStringLiteral("s")});
    auto *tree = new QTreeWidget(&form);
    tree->setObjectName(QStringLiteral("tree"));
    // Two children stand against one entry, so the second shows that nested levels also keep what
    // has no translation.
    auto *top = new QTreeWidgetItem(tree, {QStringLiteral("t")});
    new QTreeWidgetItem(top, {QStringLiteral("c1")});
    new QTreeWidgetItem(top, {QStringLiteral("c2")});
    // Three columns against two headers; QTableWidget has no header item until one is set, so the
    // third must stay null.
    auto *grid = new QTableWidget(3, 3, &form);
    grid->setObjectName(QStringLiteral("grid"));
    auto *popup = new QMenu(&form);
    popup->setObjectName(QStringLiteral("popup"));
    popup->addAction(QStringLiteral("copy"));
    QMenu *more = popup->addMenu(QStringLiteral("more"));
    more->addAction(QStringLiteral("a"));
    more->addAction(QStringLiteral("b"));
    auto *bar = new QMenuBar(&form);
    bar->setObjectName(QStringLiteral("bar"));
    QMenu *file = bar->addMenu(QStringLiteral("file"));
    file->addAction(QStringLiteral("hide me"));
    QMenu *recent = file->addMenu(QStringLiteral("recent"));
    recent->addAction(QStringLiteral("r1"));
    recent->addAction(QStringLiteral("r2"));
    QMenu *tools = bar->addMenu(QStringLiteral("tools"));

    TFormTranslator translator(document);
    ASSERT_TRUE(translator.TranslateForm(&form));

    EXPECT_EQ(form.windowTitle(), QStringLiteral("测试窗口 Test form"));
    // Five items and three entries: the first three replaced, the rest kept, the selection
    // kept.
    EXPECT_EQ(mode->itemText(0), QStringLiteral("一 One"));
    EXPECT_EQ(mode->itemText(2), QStringLiteral("三 Three"));
    EXPECT_EQ(mode->itemText(3), QStringLiteral("d"));
    EXPECT_EQ(mode->itemText(4), QStringLiteral("e"));
    EXPECT_EQ(mode->currentIndex(), 3);
    EXPECT_EQ(color->itemText(0), QStringLiteral("clRed")) << "colour lists keep their colour texts";
    EXPECT_EQ(pages->tabText(0), QStringLiteral("常规 General"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("高级 Advanced"));
    EXPECT_EQ(pages->currentIndex(), 1);
    // Each L element becomes one line of the text.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("第一行\nsecond line"));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("名称 Name"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Size"));
    // The third C entry must not add a column.
    EXPECT_EQ(list->columnCount(), 2);
    EXPECT_EQ(top->text(0), QStringLiteral("显示屏 Screens"));
    EXPECT_EQ(top->child(0)->text(0), QStringLiteral("屏幕 1"));
    EXPECT_EQ(top->child(1)->text(0), QStringLiteral("c2"));
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("编号 Id"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
    EXPECT_EQ(grid->horizontalHeaderItem(2), nullptr);
    EXPECT_EQ(Texts(popup->actions()), QStringList({QStringLiteral("复制 Copy"), QStringLiteral("More")}));
    EXPECT_EQ(Texts(more->actions()), QStringList({QStringLiteral("Sub A"), QStringLiteral("b")}));
    // The action bar: captions by position, V="0" hides.
    EXPECT_EQ(file->menuAction()->text(), QStringLiteral("文件 File"));
    EXPECT_FALSE(file->actions()[0]->isVisible());
    // A hidden action is still translated, so its text is right if it is shown later.
    EXPECT_EQ(file->actions()[0]->text(), QStringLiteral("Hidden"));
    EXPECT_EQ(recent->menuAction()->text(), QStringLiteral("Recent"));
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("Recent 1"));
    EXPECT_TRUE(recent->actions()[0]->isVisible());
    // Hiding applies to the single entry: its neighbour and the menu around it stay visible.
    EXPECT_FALSE(recent->actions()[1]->isVisible());
    EXPECT_EQ(tools->menuAction()->text(), QStringLiteral("Tools"));
    // Here V="0" stands on the Caption and hides the whole menu through its action in the bar.
    EXPECT_FALSE(tools->menuAction()->isVisible());
}
