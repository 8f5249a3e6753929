#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>

class TOfficeSlots;

// LibreOffice as every test process runs it: at most a few at once (ctest hands out the
// office slots to the tests that convert; test programs run by hand take turns at the
// machine's slots), through a wrapper that answers a conversion it has seen before from a
// cache, so that test programs running side by side neither starve each other nor convert
// the same document again and again. The product's converter finds the wrapper where it
// looks for soffice (PATH); the network fence still wraps what it starts.
class TOfficeQueue
{
public:
    // One conversion's own work at a load of five times the cores (a wait for a turn is no
    // part of it): there soffice was seen to get a twentieth of a processor, and an import of
    // two runs to take 307 s. The limit users get stays the product's own.
    static constexpr std::chrono::seconds TestTimeLimit{600};

    // Puts the wrapper in front of the real soffice for this process and the programs it
    // starts; nothing changes where LibreOffice is not installed.
    static void Install();
    // The soffice the wrapper runs; empty when LibreOffice is not installed.
    static QString RealProgram();
    // The wrapper (built with the tests).
    static QString Wrapper();
    // The turns of this process, and the record of its runs.
    static std::shared_ptr<TOfficeSlots> Slots();
};

// Sets an environment value of this process for as long as it lives, then restores it.
class TScopedEnvironment
{
public:
    TScopedEnvironment(const char *name, const QByteArray &value);
    ~TScopedEnvironment();
    TScopedEnvironment(const TScopedEnvironment &) = delete;
    TScopedEnvironment &operator=(const TScopedEnvironment &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// While it lives, every conversion really runs LibreOffice: for tests that watch what the
// office program does (whom it connects to), which an answer from the cache would hide.
class TUncachedOffice
{
public:
    TUncachedOffice() : m_cache("PAVIX_SOFFICE_CACHE", "off") {}

private:
    TScopedEnvironment m_cache;
};

// While it lives, LibreOffice starts at once, ahead of the queue and past the cache: for
// tests that watch the processes of a run of their own.
class TUnqueuedOffice
{
public:
    TUnqueuedOffice() : m_queue("PAVIX_SOFFICE_QUEUE", "off"), m_cache("PAVIX_SOFFICE_CACHE", "off") {}

private:
    TScopedEnvironment m_queue;
    TScopedEnvironment m_cache;
};
