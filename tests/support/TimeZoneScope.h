#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Runs a test in another time zone of the system (TZ), restored when the scope ends. Qt
// reads the zone again on every local-time conversion, so values made inside the scope
// are local to that zone.
class TTimeZoneScope
{
public:
    explicit TTimeZoneScope(const char *zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_saved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        ::tzset();
    }
    ~TTimeZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    TTimeZoneScope(const TTimeZoneScope &) = delete;
    TTimeZoneScope &operator=(const TTimeZoneScope &) = delete;

private:
    bool m_had;
    QByteArray m_saved;
};

// A zone whose clocks skip 02:00-03:00 on 30 March 2025 and repeat 02:00-03:00 on
// 26 October 2025.
constexpr const char *kDaylightSavingZone = "Europe/Berlin";
