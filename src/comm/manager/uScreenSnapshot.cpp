/*
 * Fills a command snapshot from a live screen: the base part takes the plain values, and the
 * target is derived from the active communication parameter.
 */
#include "manager/uScreenSnapshot.h"

#include "uMonitorInfo.h"

TScreenSnapshot TScreenSnapshot::Take(const TMonitorInfo &screen)
{
    TScreenSnapshot snapshot;
    static_cast<TScreenValues &>(snapshot) = TScreenValues::Of(screen);
    snapshot.Screen = &screen;
    const TCommunicationParameter &communication = screen.CommunicationParameter();
    snapshot.Target = TTransportTarget::From(communication.ProtocolType(), communication.CurrentParameter());
    return snapshot;
}
