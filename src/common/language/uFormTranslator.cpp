/*
 * Walks a form's QObject tree and sets the texts that the language document holds under the form's
 * section and each object's name. TranslateForm sets the title and hands the children to
 * TranslateComponent, which recurses and passes frames to TranslateChildren under their own
 * section. OwnTexts sets the plain properties, then calls the class handler, if there is one. The
 * handlers are shared by all translators behind a mutex.
 */
#include "language/uFormTranslator.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QVariant>

#include <utility>
#include <vector>

namespace {

QMutex handlerLock;
std::vector<std::pair<QByteArray, TFormTranslator::TClassHandler>> handlers;

// The first registered class that the object inherits wins, so a handler for a derived class must
// be registered before one for its base. The handler is returned as a copy and runs after the lock
// is released, so it may itself register handlers without a deadlock.
TFormTranslator::TClassHandler HandlerFor(const QObject *object)
{
    QMutexLocker lock(&handlerLock);
    for (const auto &entry : handlers) {
        if (object->inherits(entry.first.constData()))
            return entry.second;
    }
    return {};
}

bool SetIfPresent(QObject *object, const char *property, const QString &text)
{
    // An empty text keeps what the object already shows. The property check matters because
    // setProperty would otherwise add a dynamic property of that name.
    if (text.isEmpty() || object->metaObject()->indexOfProperty(property) < 0)
        return false;
    object->setProperty(property, text);
    return true;
}

QString ChildText(const TLanguageNode &element, const QString &name)
{
    const TLanguageNode *child = element.Child(name);
    return child && child->textOnly ? child->text : QString();
}

} // namespace

TFormTranslator::TFormTranslator(std::shared_ptr<const TLanguageDocument> document)
    : m_document(std::move(document))
{
}

void TFormTranslator::RegisterClassHandler(const QByteArray &className, TClassHandler handler)
{
    QMutexLocker lock(&handlerLock);
    for (auto &entry : handlers) {
        if (entry.first == className) {
            // Replacing in place keeps the entry's position, and with it its precedence in
            // HandlerFor.
            entry.second = std::move(handler);
            return;
        }
    }
    handlers.emplace_back(className, std::move(handler));
}

void TFormTranslator::UnregisterClassHandler(const QByteArray &className)
{
    QMutexLocker lock(&handlerLock);
    std::erase_if(handlers, [&](const auto &entry) { return entry.first == className; });
}

QString TFormTranslator::SectionOf(const QObject *object)
{
    const QVariant own = object->property("languageSection");
    if (own.isValid() && !own.toString().isEmpty())
        return own.toString();
    return QString::fromLatin1(object->metaObject()->className());
}

// A languageSection that is set but empty still makes a frame; SectionOf then falls back to the
// class name.
bool TFormTranslator::IsFrame(const QObject *object)
{
    return object->property("languageSection").isValid()
           || QByteArray(object->metaObject()->className()).startsWith("TFrame");
}

QStringList TFormTranslator::ItemTexts(const TLanguageNode &element)
{
    QStringList texts;
    if (const TLanguageNode *items = element.Child(QStringLiteral("Items"))) {
        for (const TLanguageNode &child : items->children)
            texts.append(child.AllText());
    }
    return texts;
}

QString TFormTranslator::MenuCaption(const TLanguageNode &element)
{
    // An element holding just its own text, or just a Caption, has one child node, and AllText
    // gives the caption. With submenu elements beside the Caption, AllText would run their texts
    // together.
    if (element.childNodeCount > 1)
        return ChildText(element, QStringLiteral("Caption"));
    return element.AllText();
}

bool TFormTranslator::TranslateForm(QObject *form) const
{
    if (!m_document || !form)
        return false;
    const QString section = SectionOf(form);
    if (const TLanguageNode *node = m_document->Find(section, QStringLiteral("Caption"))) {
        if (node->textOnly && !SetIfPresent(form, "windowTitle", node->text))
            SetIfPresent(form, "title", node->text); // a QWindow
    }
    for (QObject *child : form->children()) {
        if (!TranslateComponent(section, child))
            return false;
    }
    return true;
}

bool TFormTranslator::TranslateChildren(QObject *frame) const
{
    if (!m_document || !frame)
        return true;
    const QString section = SectionOf(frame);
    for (QObject *child : frame->children()) {
        if (!TranslateComponent(section, child))
            return false;
    }
    return true;
}

// When the component's own handler fails, its children are still translated before false goes back
// and stops the siblings after it. A failure inside a frame ends that frame's walk but not its
// siblings'.
bool TFormTranslator::TranslateComponent(const QString &section, QObject *component) const
{
    if (!m_document || !component)
        return true;
    if (IsFrame(component)) {
        TranslateChildren(component); // a frame's outcome stays with the frame
        return true;
    }
    bool ok = true;
    if (!component->objectName().isEmpty()) {
        if (const TLanguageNode *element = m_document->Find(section, component->objectName()))
            ok = OwnTexts(*element, component);
    }
    for (QObject *child : component->children()) {
        if (!TranslateComponent(section, child))
            return false;
    }
    return ok;
}

bool TFormTranslator::OwnTexts(const TLanguageNode &element, QObject *component) const
{
    const QString caption = ChildText(element, QStringLiteral("Caption"));
    if (!SetIfPresent(component, "text", caption))
        SetIfPresent(component, "title", caption);
    SetIfPresent(component, "toolTip", ChildText(element, QStringLiteral("Hint")));
    if (element.Hidden() && (component->inherits("QToolButton") || component->inherits("QAction")))
        component->setProperty("visible", false);
    // Runs last, so a handler can override the properties set above. It must not add or remove
    // siblings of the component, because the caller is iterating over that list.
    if (const TClassHandler handler = HandlerFor(component))
        return handler(component, element);
    return true;
}
