/*
 * Writes the texts of a language file's element tree into widgets, with handlers that
 * RegisterWidgetTranslators hands to TFormTranslator by class name. Elements and widget parts are
 * matched by position: child n goes to item, column or action n, and the shorter side ends the
 * work, so parts without an element keep their text. Reordering items or actions in a form
 * therefore means reordering the language files as well. A handler returns true even when the
 * widget or the element gives it nothing to do.
 */
#include "uWidgetTranslators.h"

#include "language/uFormTranslator.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Stricter than qobject_cast, which accepts subclasses: a TEasyOleRichEdit is a QTextEdit to the
// cast, but its class name differs, so its content is not overwritten as a form text.
bool IsExactly(const QObject *object, const char *className)
{
    return qstrcmp(object->metaObject()->className(), className) == 0;
}

// The texts of the child elements of element/Name, in order.
QStringList ChildTexts(const TLanguageNode &element, const QString &name)
{
    // A missing list and a list without children both give an empty result, so callers that must
    // tell them apart look for the element themselves, as TranslateMemo does.
    QStringList texts;
    if (const TLanguageNode *list = element.Child(name)) {
        for (const TLanguageNode &child : list->children)
            texts.append(child.AllText());
    }
    return texts;
}

// A null element or an index out of range gives null, which callers take as the end of the list.
// The pointer leads into the element's own children and holds only while that tree is unchanged.
const TLanguageNode *NthChild(const TLanguageNode *element, int i)
{
    if (!element || i < 0 || i >= int(element->children.size()))
        return nullptr;
    return &element->children[std::size_t(i)];
}

// An element with child elements gives an empty text, which ApplyBarText takes as "keep the
// caption".
QString OwnText(const TLanguageNode &element) { return element.textOnly ? element.text : QString(); }

bool TranslateComboBox(QObject *object, const TLanguageNode &element)
{
    auto *combo = qobject_cast<QComboBox *>(object);
    if (!combo || !IsExactly(object, "QComboBox"))
        return true;
    const QStringList items = ChildTexts(element, QStringLiteral("Items"));
    const int selected = combo->currentIndex();
    // The choice stays the same and only its wording changes, so slots that react to a new choice
    // must not run.
    const QSignalBlocker quiet(combo);
    for (int i = 0; i < qMin(items.size(), combo->count()); ++i)
        combo->setItemText(i, items[i]);
    combo->setCurrentIndex(selected);
    return true;
}

// Subclasses of QTabWidget are translated too, as there is no check of the exact class. With three
// texts for five tabs, the last two keep theirs.
bool TranslateTabs(QObject *object, const TLanguageNode &element)
{
    auto *tabs = qobject_cast<QTabWidget *>(object);
    if (!tabs)
        return true;
    const QStringList items = ChildTexts(element, QStringLiteral("Items"));
    const int active = tabs->currentIndex();
    for (int i = 0; i < qMin(items.size(), tabs->count()); ++i)
        tabs->setTabText(i, items[i]);
    tabs->setCurrentIndex(active);
    return true;
}

bool TranslateMemo(QObject *object, const TLanguageNode &element)
{
    // Without Items the text stays as it is, but an Items element with no children joins to an
    // empty string and clears the widget.
    if (!element.Child(QStringLiteral("Items")))
        return true;
    const QString lines = ChildTexts(element, QStringLiteral("Items")).join(QLatin1Char('\n'));
    if (auto *plain = qobject_cast<QPlainTextEdit *>(object); plain && IsExactly(object, "QPlainTextEdit"))
        plain->setPlainText(lines);
    else if (auto *rich = qobject_cast<QTextEdit *>(object); rich && IsExactly(object, "QTextEdit"))
        rich->setPlainText(lines);
    return true;
}

// A tree: the top-level nodes by position take Items child i's Text, and their children
// the texts of that child's own Items by position. A list with columns takes Columns.
bool TranslateTree(QObject *object, const TLanguageNode &element)
{
    auto *tree = qobject_cast<QTreeWidget *>(object);
    if (!tree)
        return true;
    const QStringList columns = ChildTexts(element, QStringLiteral("Columns"));
    for (int c = 0; c < qMin(columns.size(), tree->columnCount()); ++c)
        tree->headerItem()->setText(c, columns[c]);
    const TLanguageNode *items = element.Child(QStringLiteral("Items"));
    if (!items || items->children.empty())
        return true;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const TLanguageNode *entry = NthChild(items, i);
        if (!entry)
            break;
        QTreeWidgetItem *node = tree->topLevelItem(i);
        // An empty Text keeps the node's present caption.
        if (const TLanguageNode *text = entry->Child(QStringLiteral("Text")); text && !text->AllText().isEmpty())
            node->setText(0, text->AllText());
        const QStringList children = ChildTexts(*entry, QStringLiteral("Items"));
        for (int k = 0; k < qMin(children.size(), node->childCount()); ++k)
            node->child(k)->setText(0, children[k]);
    }
    return true;
}

// A grid's header row: column c takes Headers child c.
bool TranslateGrid(QObject *object, const TLanguageNode &element)
{
    auto *grid = qobject_cast<QTableWidget *>(object);
    if (!grid || grid->columnCount() < 1)
        return true;
    const QStringList headers = ChildTexts(element, QStringLiteral("Headers"));
    for (int c = 0; c < qMin(headers.size(), grid->columnCount()); ++c) {
        QTableWidgetItem *item = grid->horizontalHeaderItem(c);
        // A column that was never given a header item has none to write to. The grid takes
        // ownership of the new one.
        if (!item) {
            item = new QTableWidgetItem;
            grid->setHorizontalHeaderItem(c, item);
        }
        item->setText(headers[c]);
    }
    return true;
}

// A menu item and its sub-items, by position.
bool TranslateMenuItem(QAction *item, const TLanguageNode *element)
{
    if (!element)
        return true;
    const QString caption = TFormTranslator::MenuCaption(*element);
    // An empty caption keeps the present one, while the sub-items below are still translated.
    if (!caption.isEmpty())
        item->setText(caption);
    const TLanguageNode *items = element->Child(QStringLiteral("Items"));
    if (item->menu() && items) {
        // Separators are actions too and use up a position: with Open, a separator and Exit, the
        // text for Exit is the third child.
        const QList<QAction *> subItems = item->menu()->actions();
        for (int i = 0; i < subItems.size(); ++i) {
            const TLanguageNode *child = NthChild(items, i);
            if (!child)
                break;
            if (!TranslateMenuItem(subItems[i], child))
                return false;
        }
    }
    return true;
}

bool TranslatePopupMenu(QObject *object, const TLanguageNode &element)
{
    auto *menu = qobject_cast<QMenu *>(object);
    const TLanguageNode *items = element.Child(QStringLiteral("Items"));
    // Only the entries are translated; the menu's own title is left to others.
    if (!menu || !items || items->children.empty())
        return true;
    const QList<QAction *> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        const TLanguageNode *child = NthChild(items, i);
        if (!child)
            break;
        if (!TranslateMenuItem(actions[i], child))
            return false;
    }
    return true;
}

// Caption and visibility of one action-bar entry: V="0" on the element hides it.
void ApplyBarText(QAction *action, const TLanguageNode *element, const QString &text)
{
    if (!element)
        return;
    if (!text.isEmpty())
        action->setText(text);
    // The element can only hide an action. Without V="0" the visibility stays as the program set
    // it, so an entry hidden for another reason does not reappear with a change of language.
    if (element->Hidden())
        action->setVisible(false);
}

// V="0" on a tool bar's button: a bar shows its buttons by its actions for them, whatever
// the button's own visibility says. A button whose icon shows a symbol (it names its
// built-in one) takes the symbol of the element Symbol, else its built-in one again.
bool TranslateToolButton(QObject *object, const TLanguageNode &element)
{
    auto *button = qobject_cast<QToolButton *>(object);
    if (button && button->property("builtInSymbol").isValid()) {
        const TLanguageNode *symbol = element.Child(QStringLiteral("Symbol"));
        const QString text = symbol ? symbol->AllText().trimmed() : QString();
        // Written at every translation, so the symbol of the language used before does not linger
        // when the new one names none.
        button->setProperty("symbol", text.isEmpty() ? button->property("builtInSymbol") : QVariant(text));
    }
    auto *bar = button ? qobject_cast<QToolBar *>(button->parentWidget()) : nullptr;
    if (!bar || !element.Hidden())
        return true;
    // The bar wraps each of its widgets in an action, and hiding that action also frees the
    // button's place in the layout.
    for (QAction *action : bar->actions()) {
        if (bar->widgetForAction(action) == button)
            action->setVisible(false);
    }
    return true;
}

// The first action bar (a menu or tool bar) by position: ActionBars.ActionBar.Items.
bool TranslateActionBar(QObject *object, const TLanguageNode &element)
{
    // Menu bars and tool bars are both handled as plain widgets, since actions() belongs to
    // QWidget.
    auto *bar = qobject_cast<QWidget *>(object);
    const TLanguageNode *bars = element.Child(QStringLiteral("ActionBars"));
    const TLanguageNode *first = bars ? bars->Child(QStringLiteral("ActionBar")) : nullptr;
    const TLanguageNode *items = first ? first->Child(QStringLiteral("Items")) : nullptr;
    if (!bar || !items || items->children.empty())
        return true;
    const QList<QAction *> actions = bar->actions();
    for (int i = 0; i < actions.size(); ++i) {
        const TLanguageNode *entry = NthChild(items, i);
        if (!entry)
            break;
        // A top-level entry keeps its text and its V mark on a Caption child, beside the Items of
        // its menu. An entry without Caption leaves the action alone, but its Items are still
        // followed.
        const TLanguageNode *caption = entry->Child(QStringLiteral("Caption"));
        ApplyBarText(actions[i], caption, caption ? OwnText(*caption) : QString());
        const TLanguageNode *subItems = entry->Child(QStringLiteral("Items"));
        if (!subItems || !actions[i]->menu())
            continue;
        const QList<QAction *> subActions = actions[i]->menu()->actions();
        for (int k = 0; k < subActions.size(); ++k) {
            const TLanguageNode *sub = NthChild(subItems, k);
            if (!sub)
                break;
            QAction *action = subActions[k];
            // The shape of the element follows the action: one without a menu has its text
            // directly on the element, one with a menu has Caption and Items like the top level.
            // An action that gains a submenu needs its element rewritten in that form.
            if (!action->menu()) {
                ApplyBarText(action, sub, OwnText(*sub));
                continue;
            }
            const TLanguageNode *subCaption = sub->Child(QStringLiteral("Caption"));
            ApplyBarText(action, subCaption, subCaption ? OwnText(*subCaption) : QString());
            const TLanguageNode *own = sub->Child(QStringLiteral("Items"));
            const QList<QAction *> ownActions = action->menu()->actions();
            // The third level is the last. Its entries are read as plain texts, and menus below
            // them are not entered, unlike in TranslateMenuItem, which follows submenus to any
            // depth.
            for (int j = 0; own && j < ownActions.size(); ++j) {
                const TLanguageNode *leaf = NthChild(own, j);
                if (!leaf)
                    break;
                ApplyBarText(ownActions[j], leaf, OwnText(*leaf));
            }
        }
    }
    return true;
}

} // namespace

// TranslateMemo and TranslateActionBar are each registered for two classes, so a change to either
// has to suit both. Each handler casts the object itself and does nothing when the cast fails.
void RegisterWidgetTranslators()
{
    TFormTranslator::RegisterClassHandler("QComboBox", TranslateComboBox);
    TFormTranslator::RegisterClassHandler("QTabWidget", TranslateTabs);
    TFormTranslator::RegisterClassHandler("QPlainTextEdit", TranslateMemo);
    TFormTranslator::RegisterClassHandler("QTextEdit", TranslateMemo);
    TFormTranslator::RegisterClassHandler("QTreeWidget", TranslateTree);
    TFormTranslator::RegisterClassHandler("QTableWidget", TranslateGrid);
    TFormTranslator::RegisterClassHandler("QMenu", TranslatePopupMenu);
    TFormTranslator::RegisterClassHandler("QMenuBar", TranslateActionBar);
    TFormTranslator::RegisterClassHandler("QToolBar", TranslateActionBar);
    TFormTranslator::RegisterClassHandler("QToolButton", TranslateToolButton);
}
