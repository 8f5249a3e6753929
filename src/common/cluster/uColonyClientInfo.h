#pragma once

#include <QString>

#include <cstdint>

// Client settings of the network cluster server, kept in configs.xml under
// ColonyClientInfo (the password protected at rest).
struct ColonyClientInfo
{
    QString Ip;
    std::int32_t Port = 0;
    QString Password;
    std::int32_t TimeoutSeconds = 6; // reply time-out of requests to the cluster server
};
