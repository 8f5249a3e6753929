// The include graph of src/: a layer includes only itself and the layers below it, and inside
// any folder the subfolders are floors, each including only floors below it, never one that
// includes it back (directly or through others).
#include "TestDataPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

const QStringList kLayers = {QStringLiteral("platform"), QStringLiteral("modules"), QStringLiteral("common"),
                             QStringLiteral("model"), QStringLiteral("render"), QStringLiteral("cardfiles"),
                             QStringLiteral("comm"), QStringLiteral("widgets"), QStringLiteral("ui"),
                             QStringLiteral("app")};

// Folders whose subfolders still include each other: this list only shrinks.
const QStringList kNeighbourFolders = {QStringLiteral("common"), QStringLiteral("model")};

struct TInclude
{
    QString From; // paths relative to src/
    QString To;
};

// The file an include names: beside the including file first, then in its own layer and the
// layers below, top down, as the compiler's search path has them. Empty for a header from
// outside src/ (Qt, the system, generated files).
QString Resolve(const QDir &src, const QString &from, const QString &name)
{
    const QString beside = QDir::cleanPath(QFileInfo(src.filePath(from)).path() + QLatin1Char('/') + name);
    if (QFileInfo::exists(beside))
        return src.relativeFilePath(beside);
    const int layer = int(kLayers.indexOf(from.section(QLatin1Char('/'), 0, 0)));
    for (int l = layer; l >= 0; --l) {
        const QString candidate = src.filePath(kLayers[l] + QLatin1Char('/') + name);
        if (QFileInfo::exists(candidate))
            return src.relativeFilePath(QDir::cleanPath(candidate));
    }
    return {};
}

std::vector<TInclude> IncludesOfTheTree(const QDir &src)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    std::vector<TInclude> all;
    QDirIterator files(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = src.relativeFilePath(files.next());
        QFile file(src.filePath(from));
        if (!file.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "cannot read " << from.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QString to = Resolve(src, from, match.next().captured(1));
            if (!to.isEmpty())
                all.push_back({from, to});
        }
    }
    return all;
}

// For each folder, the includes from one of its subfolders into another, by pair.
using TFloorEdges = QMap<QString, QMap<std::pair<QString, QString>, QStringList>>;

TFloorEdges FloorEdges(const std::vector<TInclude> &includes)
{
    TFloorEdges edges;
    for (const TInclude &i : includes) {
        const QStringList a = i.From.split(QLatin1Char('/'));
        const QStringList b = i.To.split(QLatin1Char('/'));
        qsizetype k = 0;
        while (k < a.size() - 1 && k < b.size() - 1 && a[k] == b[k])
            ++k;
        // Both below the common folder in subfolders of it, and not the same one.
        if (k == 0 || k >= a.size() - 1 || k >= b.size() - 1)
            continue;
        edges[a.mid(0, k).join(QLatin1Char('/'))][{a[k], b[k]}] << i.From + QStringLiteral(" -> ") + i.To;
    }
    return edges;
}

// The pairs of subfolders that reach each other, directly or through others.
QList<std::pair<QString, QString>> Cycles(const QMap<std::pair<QString, QString>, QStringList> &edges)
{
    QSet<QString> nodes;
    QMap<QString, QSet<QString>> reach;
    for (auto e = edges.keyBegin(); e != edges.keyEnd(); ++e) {
        nodes << e->first << e->second;
        reach[e->first] << e->second;
    }
    for (const QString &via : nodes)
        for (const QString &from : nodes)
            if (reach[from].contains(via))
                reach[from] |= reach[via];
    QList<std::pair<QString, QString>> cycles;
    for (const QString &a : nodes)
        for (const QString &b : nodes)
            if (a < b && reach[a].contains(b) && reach[b].contains(a))
                cycles.append({a, b});
    std::sort(cycles.begin(), cycles.end());
    return cycles;
}

class IncludeFloorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_src.exists()) << "no source tree at " << m_src.path().toStdString();
        m_includes = IncludesOfTheTree(m_src);
        ASSERT_GT(m_includes.size(), 1000u) << "the includes of the tree were not found";
    }

    QDir m_src{QStringLiteral(PAVIX_SOURCE_CODE_DIR)};
    std::vector<TInclude> m_includes;
};

TEST_F(IncludeFloorsTest, NoIncludeReachesUpALayer)
{
    for (const TInclude &i : m_includes) {
        const auto layer = [](const QString &path) { return kLayers.indexOf(path.section(QLatin1Char('/'), 0, 0)); };
        EXPECT_LE(layer(i.To), layer(i.From)) << i.From.toStdString() << " includes " << i.To.toStdString();
    }
}

TEST_F(IncludeFloorsTest, SubfoldersOfAFolderAreFloorsNotNeighbours)
{
    const TFloorEdges edges = FloorEdges(m_includes);
    ASSERT_TRUE(edges.contains(QStringLiteral("cardfiles"))) << "the subfolders of a layer were not seen";
    for (auto folder = edges.begin(); folder != edges.end(); ++folder) {
        const auto cycles = Cycles(folder.value());
        if (kNeighbourFolders.contains(folder.key())) {
            EXPECT_FALSE(cycles.isEmpty()) << folder.key().toStdString()
                                           << "'s subfolders are floors now: take it off the neighbours' list";
            continue;
        }
        for (const auto &[a, b] : cycles) {
            QStringList examples = folder.value().value({a, b}) + folder.value().value({b, a});
            ADD_FAILURE() << folder.key().toStdString() << ": " << a.toStdString() << " and " << b.toStdString()
                          << " reach each other; a part they share goes down a floor. Their direct includes:\n  "
                          << examples.join(QStringLiteral("\n  ")).toStdString();
        }
    }
}

} // namespace
