#pragma once

#include "language/uLanguageDocument.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Translates a form from a language file by walking its QObject children by object name.
// The form's section is its class name; an object's texts are the elements below the
// element of its object name: Caption (the "text" property, else "title"), Hint
// ("toolTip"), and V="0" on the name's element hides a tool button or an action.
// A frame starts a section of its own: an object whose class name begins with "TFrame",
// or that carries the dynamic property "languageSection" naming its section.
//
// This layer stays below the widgets, so it only sets properties. Lists that no property
// reaches (combo-box items, tab titles, list columns, grid headers, tree nodes, menus) are
// translated by handlers the widget layer registers per class.
class TFormTranslator
{
public:
    // Handler for one kind of control: gets the control and the element of its name;
    // false stops the translation of the enclosing container.
    using TClassHandler = std::function<bool(QObject *component, const TLanguageNode &element)>;

    explicit TFormTranslator(std::shared_ptr<const TLanguageDocument> document);

    // False when no language file is loaded or a handler failed.
    bool TranslateForm(QObject *form) const;
    // True when no file is loaded.
    bool TranslateChildren(QObject *frame) const;
    bool TranslateComponent(const QString &section, QObject *component) const;

    // Registers a handler for objects that inherit the named class; later registrations of
    // the same class replace earlier ones. Safe from any thread.
    static void RegisterClassHandler(const QByteArray &className, TClassHandler handler);
    static void UnregisterClassHandler(const QByteArray &className);

    static QString SectionOf(const QObject *object);
    static bool IsFrame(const QObject *object);

    // The texts of the child elements of element/Items, in order (empty without Items).
    static QStringList ItemTexts(const TLanguageNode &element);
    // A menu element's caption: its Caption child when it has more than one child node,
    // else its own text.
    static QString MenuCaption(const TLanguageNode &element);

private:
    bool OwnTexts(const TLanguageNode &element, QObject *component) const;

    std::shared_ptr<const TLanguageDocument> m_document;
};
