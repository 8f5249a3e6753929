/*
 * Translates small QObject trees with language XML parsed in memory and checks which texts arrive
 * where. TranslateForm picks the section named after the form's class, then matches objects below
 * the form by object name and fills in their caption and hint. An option frame switches to the
 * section of its own class for whatever it contains. Handlers registered for a class take care of
 * content that properties cannot carry, and their return value decides whether the form counts as
 * translated.
 */
#include "language/uFormTranslator.h"
#include "language/uLanguageDocument.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QObject>

namespace {

// Stand-ins for a dialog, a group box, a list control and an option frame: what the
// translator sees of them is their class name, object name and properties.
class TDlgSample : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString windowTitle MEMBER m_title)
public:
    // Starts as "old", so a text the translator left alone can be told from one it replaced.
    QString m_title = QStringLiteral("old");
};

class TBoxSample : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER m_title)
    Q_PROPERTY(QString toolTip MEMBER m_tip)
public:
    // Caption ends up in title and Hint in toolTip.
    QString m_title = QStringLiteral("old");
    QString m_tip;
};

class TListSample : public QObject
{
    Q_OBJECT
public:
    // A plain member and no property, so it takes a class handler to fill it. Five entries against
    // the three in the language text show what happens to the rest.
    QStringList items{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4"), QStringLiteral("5")};
};

// Q_OBJECT is needed although the class adds nothing: without it the meta object would report
// QObject as the class name, and the section of that name could not be found.
class TFrameOptionSample : public QObject
{
    Q_OBJECT
};

QAction *Action(QObject *parent, const char *name)
{
    auto *a = new QAction(QStringLiteral("old"), parent);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

std::shared_ptr<const TLanguageDocument> Document()
{
    // ActionInFrame stands in both sections with different texts, so the result shows which one
    // was used.
    const QByteArray xml = QStringLiteral(
                               "<Language>"
                               "<TDlgSample><Caption>发送</Caption>"
                               "  <ActionSave><Caption>保存</Caption><Hint>保存工程</Hint></ActionSave>"
                               "  <ActionHide V=\"0\"><Caption>隐藏</Caption></ActionHide>"
                               "  <ActionEmpty><Caption></Caption></ActionEmpty>"
                               "  <ActionDeep><Caption>深处</Caption></ActionDeep>"
                               "  <Box><Caption>分组</Caption><Hint>提示</Hint></Box>"
                               "  <ActionInFrame><Caption>wrong section</Caption></ActionInFrame>"
                               "  <List><Items><I>甲</I><I>乙</I><I>丙</I></Items></List>"
                               "</TDlgSample>"
                               "<TFrameOptionSample><ActionInFrame><Caption>框架</Caption></ActionInFrame>"
                               "</TFrameOptionSample>"
                               "</Language>")
                               .toUtf8();
    QString error;
    auto doc = TLanguageDocument::Parse(xml, &error);
    // An ASSERT macro returns without a value and would not compile in a function that returns
    // one. Callers therefore still get a null document if parsing fails.
    EXPECT_TRUE(doc) << qPrintable(error);
    return doc;
}

} // namespace

TEST(FormTranslator, TranslatesByObjectNameWithFramesInTheirOwnSection)
{
    // The form lives on the stack and owns its children through the parent link, so the objects
    // created with new below are deleted along with it.
    TDlgSample form;
    QAction *save = Action(&form, "ActionSave");
    QAction *hide = Action(&form, "ActionHide");
    QAction *empty = Action(&form, "ActionEmpty");
    QAction *unnamed = Action(&form, "");
    auto *box = new TBoxSample;
    box->setParent(&form);
    box->setObjectName(QStringLiteral("Box"));
    // The panel has no object name and no entry of its own, yet the search must pass through it:
    // ActionDeep lies two levels down and still belongs to the form's section.
    auto *panel = new QObject(&form);
    QAction *deep = Action(panel, "ActionDeep");
    auto *frame = new TFrameOptionSample;
    frame->setParent(panel);
    frame->setObjectName(QStringLiteral("Frame"));
    QAction *inFrame = Action(frame, "ActionInFrame");

    ASSERT_TRUE(TFormTranslator(Document()).TranslateForm(&form));
    EXPECT_EQ(form.m_title, QStringLiteral("发送"));
    EXPECT_EQ(save->text(), QStringLiteral("保存"));
    EXPECT_EQ(save->toolTip(), QStringLiteral("保存工程"));
    // V="0" hides the action but does not keep its text from being translated.
    EXPECT_EQ(hide->text(), QStringLiteral("隐藏"));
    EXPECT_FALSE(hide->isVisible());
    EXPECT_TRUE(save->isVisible());
    // An empty Caption is no translation, so the old text stays instead of turning blank. An
    // action without a name has nothing to be looked up by.
    EXPECT_EQ(empty->text(), QStringLiteral("old"));
    EXPECT_EQ(unnamed->text(), QStringLiteral("old"));
    EXPECT_EQ(box->m_title, QStringLiteral("分组"));
    EXPECT_EQ(box->m_tip, QStringLiteral("提示"));
    EXPECT_EQ(deep->text(), QStringLiteral("深处"));
    EXPECT_EQ(inFrame->text(), QStringLiteral("框架"));
}

TEST(FormTranslator, ClassHandlersTranslateListsAndCanStopTheForm)
{
    TDlgSample form;
    auto *list = new TListSample;
    list->setParent(&form);
    list->setObjectName(QStringLiteral("List"));
    // The handler captures this variable by reference, so the test can change its answer later
    // without registering it again.
    bool accept = true;
    TFormTranslator::RegisterClassHandler(
        "TListSample", [&accept](QObject *component, const TLanguageNode &element) {
            // The cast relies on the registration: the handler is called for objects of the class
            // name it was registered under.
            auto *target = static_cast<TListSample *>(component);
            const QStringList texts = TFormTranslator::ItemTexts(element);
            // Bounded by both lists. Three texts meet five items, so "4" and "5" keep their old
            // values.
            for (qsizetype i = 0; i < texts.size() && i < target->items.size(); ++i)
                target->items[i] = texts[i];
            return accept;
        });
    const TFormTranslator translator(Document());
    EXPECT_TRUE(translator.TranslateForm(&form));
    EXPECT_EQ(list->items, (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"),
                                        QStringLiteral("4"), QStringLiteral("5")}));
    accept = false;
    // A single handler returning false makes the whole call return false.
    EXPECT_FALSE(translator.TranslateForm(&form));
    // The registry is static and outlives the test, while the handler refers to a local variable,
    // so it has to go before the test ends. The same translator then succeeds again, which shows
    // that handlers are looked up during translation and not when it is built.
    TFormTranslator::UnregisterClassHandler("TListSample");
    EXPECT_TRUE(translator.TranslateForm(&form));

    // Without a document a form cannot be translated, which counts as failure, whereas
    // TranslateChildren has nothing to do and reports success.
    const TFormTranslator noFile(nullptr);
    EXPECT_FALSE(noFile.TranslateForm(&form));
    EXPECT_TRUE(noFile.TranslateChildren(&form));
}

TEST(FormTranslator, MenuCaptionComesFromCaptionOnlyWithSeveralChildNodes)
{
    QString error;
    const auto doc = TLanguageDocument::Parse(
        "<L><S><Plain>文件</Plain><Full><Caption>编辑</Caption><Items><A>撤销</A></Items></Full>"
        "<One><Caption>only</Caption></One></S></L>",
        &error);
    ASSERT_TRUE(doc);
    // Plain has no child elements, so its own text is the caption. Full also holds Items, whose
    // text would run into the caption if everything below the node were taken. One has a single
    // child, and the text inside it is the result.
    EXPECT_EQ(TFormTranslator::MenuCaption(*doc->Find(QStringLiteral("S"), QStringLiteral("Plain"))),
              QStringLiteral("文件"));
    EXPECT_EQ(TFormTranslator::MenuCaption(*doc->Find(QStringLiteral("S"), QStringLiteral("Full"))),
              QStringLiteral("编辑"));
    EXPECT_EQ(TFormTranslator::MenuCaption(*doc->Find(QStringLiteral("S"), QStringLiteral("One"))),
              QStringLiteral("only"));
}

#include "FormTranslatorTest.moc"
