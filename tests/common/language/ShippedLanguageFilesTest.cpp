// The shipped Traditional language file is made from the Simplified one
// (scripts/make-zh-hant.sh) and so has its keys in their order.
#include "TestDataPaths.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QStringList>

namespace {

// The path of every element, with the position of list entries, in document order.
void Walk(const QDomElement &element, const QString &path, QStringList &paths)
{
    int position = 0;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString at = path + QLatin1Char('/') + child.tagName() + QStringLiteral("[%1]").arg(position++);
        paths << at;
        Walk(child, at, paths);
    }
}

QStringList Paths(const char *fileName)
{
    QFile file(QStringLiteral(PAVIX_SOURCE_DATA_DIR "/Languages/") + QLatin1String(fileName));
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        ADD_FAILURE() << fileName << " does not read";
        return {};
    }
    QStringList paths;
    Walk(document.documentElement(), QString(), paths);
    return paths;
}

} // namespace

TEST(ShippedLanguageFiles, TheTraditionalFileHasTheKeysOfTheSimplifiedOne)
{
    const QStringList simplified = Paths("zh-CN.xml");
    const QStringList traditional = Paths("zh-Hant.xml");
    ASSERT_FALSE(simplified.isEmpty());
    for (qsizetype i = 0; i < qMax(simplified.size(), traditional.size()); ++i) {
        ASSERT_EQ(simplified.value(i), traditional.value(i))
            << "element " << i << ": run scripts/make-zh-hant.sh after changing zh-CN.xml";
    }
}
