#pragma once

#include "cluster/uGprsParameterInfo.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>

// A status value from a card that is not a whole decimal number.
class TColonyStatusError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One card of a cluster (a GPRS terminal or a card of the network cluster server). The
// fields carry the names of their gprsgroups.xml elements; callers set them directly.
class TColonyCardInfo
{
public:
    QString Id;                // GPRS modem id, or the id the cluster server reports
    std::int32_t GroupId = -1; // 0 once its group was deleted
    QString Name;              // the screen of the project that the card drives
    QString Model;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t ScanSetIndex = 0;
    std::int32_t CommunicationType = 0; // a TProtocolType ordinal
    std::int32_t BrightValue = 0;
    std::int32_t IsTimingSwitchScreen = 0;
    std::int32_t Capcity = 0; // content storage of the card in bytes
    bool Selected = false;
    std::unique_ptr<TGprsParameterInfo> GprsParameter = std::make_unique<TGprsParameterInfo>();

    TColonyCardInfo() = default;
    TColonyCardInfo(const TColonyCardInfo &) = delete;
    TColonyCardInfo &operator=(const TColonyCardInfo &) = delete;

    // Applies a letter-coded status reply ("P<model>,W<width>,H<height>,B<bright>,
    // t<scan set>,A<timed>,D<capacity>,"): unknown letters and items shorter than two
    // characters are skipped. Raises TColonyStatusError at the first value that is not a
    // decimal number; the items before it keep their effect.
    void ParseColonyStatus(const QString &text);
};
