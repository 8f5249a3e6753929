#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

// One element of a language file. The tree is built once when the file is loaded and never
// changed afterwards, so any thread may read it while the interface thread swaps in another.
struct TLanguageNode
{
    QString name;
    QString text; // the element's own text, only when it holds no child elements
    bool textOnly = true;
    int childNodeCount = 0; // child elements plus non-blank text pieces
    QList<QPair<QString, QString>> attributes;
    std::vector<TLanguageNode> children;

    // First child element of that exact name, or null.
    const TLanguageNode *Child(const QString &childName) const;
    QString Attribute(const QString &attrName) const;
    // The text of the element and all its descendants, in document order.
    QString AllText() const;
    // True when the attribute V holds "0": the control or item is hidden.
    bool Hidden() const { return Attribute(QStringLiteral("V")) == QStringLiteral("0"); }

    // The same element, attributes, texts and children.
    bool operator==(const TLanguageNode &other) const = default;
};

// A parsed language file.
class TLanguageDocument
{
public:
    // Parses the file; null with a reason when it cannot be read or is not well-formed.
    static std::shared_ptr<const TLanguageDocument> Load(const QString &path, QString *error);
    static std::shared_ptr<const TLanguageDocument> Parse(const QByteArray &xml, QString *error);
    // The same through Qt's stream reader alone, which takes any XML (Parse uses it for
    // what is not plain XML, and for faults).
    static std::shared_ptr<const TLanguageDocument> ParseGeneral(const QByteArray &xml, QString *error);

    const TLanguageNode &Root() const { return m_root; }
    // The element at the end of a dotted key inside a section, or null.
    const TLanguageNode *Find(const QString &section, const QString &dottedKey) const;

private:
    TLanguageNode m_root;
};

// A looked-up element that keeps its document alive, so it stays valid when the language
// is switched while the caller still holds it.
class TLanguageElement
{
public:
    TLanguageElement() = default;
    TLanguageElement(std::shared_ptr<const TLanguageDocument> doc, const TLanguageNode *node)
        : m_doc(std::move(doc)), m_node(node)
    {
    }
    explicit operator bool() const { return m_node != nullptr; }
    const TLanguageNode *operator->() const { return m_node; }
    const TLanguageNode &operator*() const { return *m_node; }
    const TLanguageNode *Node() const { return m_node; }

private:
    std::shared_ptr<const TLanguageDocument> m_doc;
    const TLanguageNode *m_node = nullptr;
};
