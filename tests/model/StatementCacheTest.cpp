#include "DmTestFixture.h"

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kEcho = QStringLiteral("select ?");
const QString kScreens = QStringLiteral("select count(*) from ScreenInfo");

TSqlValue Echo(const Tdm &dm, const std::optional<TSqlValue> &bound)
{
    TSqlStatement q = dm.PrepareCached(kEcho);
    if (bound)
        q.Bind(1, *bound);
    EXPECT_TRUE(q.Step());
    return q.IsNull(0) ? SqlNull() : SqlInt(q.Int64(0));
}

int Screens(const Tdm &dm)
{
    TSqlStatement q = dm.PrepareCached(kScreens);
    return q.Step() ? q.Int(0) : -1;
}

void AddScreens(const Tdm &dm, int count)
{
    for (int i = 0; i < count; ++i)
        dm.Execute(QStringLiteral("insert into ScreenInfo (ID, Name) values (?, ?)"),
                   {SqlInt(dm.NextId(QStringLiteral("ScreenInfo"))), SqlText(QStringLiteral("屏幕"))});
}

} // namespace

class StatementCacheTest : public DmTestFixture
{
};

// A reused statement starts again from its first row with no values left bound, and a second
// use of the same text while the first is still running gets a statement of its own.
TEST_F(StatementCacheTest, ReuseStartsCleanAndNestedUseIsIndependent)
{
    EXPECT_EQ(Echo(dm, SqlInt(7)), SqlInt(7));
    EXPECT_EQ(Echo(dm, std::nullopt), SqlNull());

    AddScreens(dm, 3);
    const QString ids = QStringLiteral("select ID from ScreenInfo order by ID");
    {
        TSqlStatement partly = dm.PrepareCached(ids);
        ASSERT_TRUE(partly.Step());
        ASSERT_TRUE(partly.Step());
    }
    TSqlStatement outer = dm.PrepareCached(ids);
    ASSERT_TRUE(outer.Step());
    EXPECT_EQ(outer.Int(0), 1);
    {
        TSqlStatement inner = dm.PrepareCached(ids);
        int seen = 0;
        while (inner.Step())
            ++seen;
        EXPECT_EQ(seen, 3);
    }
    ASSERT_TRUE(outer.Step());
    EXPECT_EQ(outer.Int(0), 2);
}

// After the database behind the data module changes, cached statements read the new one,
// also those still lent out when it changed.
TEST_F(StatementCacheTest, StatementsFollowTheDatabaseThroughEveryChange)
{
    struct Case
    {
        const char *name;
        std::function<void(Tdm &, const QString &other)> change;
        int screensAfter;
    };
    const Case cases[] = {
        {"open another file", [](Tdm &d, const QString &other) { d.OpenDatabaseFile(other); }, 1},
        {"close and reopen", [](Tdm &d, const QString &other) { d.Close(); d.OpenDatabaseFile(other); }, 1},
        {"scratch", [](Tdm &d, const QString &) { d.OpenScratch(); }, 0},
        {"replace file", [](Tdm &d, const QString &other) { d.ReplaceFile(other); }, 2},
        {"rekey", [](Tdm &d, const QString &) { d.Rekey(QStringLiteral("新的钥匙")); }, 2},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString mine = Path(QStringLiteral("mine%1.qdp").arg(round));
        const QString other = Path(QStringLiteral("other%1.qdp").arg(round++));
        {
            Tdm writer;
            writer.OpenDatabaseFile(other);
            AddScreens(writer, 1);
        }
        auto d = std::make_unique<Tdm>();
        d->OpenDatabaseFile(mine);
        AddScreens(*d, 2);
        ASSERT_EQ(Screens(*d), 2);
        std::optional<TSqlStatement> lent = d->PrepareCached(kScreens);
        c.change(*d, other);
        EXPECT_EQ(Echo(*d, SqlInt(5)), SqlInt(5));
        lent.reset();
        EXPECT_EQ(Screens(*d), c.screensAfter);
        AddScreens(*d, 1);
        EXPECT_EQ(Screens(*d), c.screensAfter + 1);
        // A statement may outlive its data module.
        lent = d->PrepareCached(kScreens);
        d.reset();
        lent.reset();
    }
}

TEST(StatementCache, KeepsOneIdleStatementPerTextUpToItsCapacity)
{
    TSqlConnection connection;
    connection.OpenInMemory();
    const auto cache = TSqlStatementCache::Create(2);
    {
        TSqlStatement a = connection.PrepareCached(QStringLiteral("select 1"), *cache);
        TSqlStatement nested = connection.PrepareCached(QStringLiteral("select 1"), *cache);
    }
    EXPECT_EQ(cache->IdleCount(), 1u);
    for (const char *sql : {"select 2", "select 3"})
        connection.PrepareCached(QLatin1String(sql), *cache).Step();
    EXPECT_EQ(cache->IdleCount(), 2u);
    cache->Clear();
    EXPECT_EQ(cache->IdleCount(), 0u);
    EXPECT_THROW(connection.PrepareCached(QStringLiteral("select from"), *cache), TSqlError);
}

// A text is found again whether it comes as the very string that was cached, a copy of it or
// the same characters built anew; a string changed in place after it was cached is another
// text and never gets the first text's statement.
TEST(StatementCache, FindsATextByItsCharactersWhereverTheyLie)
{
    TSqlConnection connection;
    connection.OpenInMemory();
    const auto cache = TSqlStatementCache::Create();
    const auto answer = [&](const QString &sql) {
        TSqlStatement q = connection.PrepareCached(sql, *cache);
        return q.Step() ? q.Int(0) : -1;
    };
    QString sql = QStringLiteral("select 1").repeated(1);
    const QString copy = sql;
    EXPECT_EQ(answer(sql), 1);
    EXPECT_EQ(answer(copy), 1);
    EXPECT_EQ(answer(QLatin1String("select ") + QString::number(1)), 1);
    EXPECT_EQ(cache->IdleCount(), 1u);
    sql[7] = QLatin1Char('2');
    EXPECT_EQ(answer(sql), 2);
    EXPECT_EQ(answer(copy), 1);
    EXPECT_EQ(cache->IdleCount(), 2u);
}
