#pragma once

#include <QString>

// Passwords of the cluster server and the GPRS data centre travel inside requests that the
// peer splits at "," and ";" (and the data-centre library takes a C string): only printable
// ASCII without those separators can be sent as typed.
class TClusterPassword
{
public:
    static bool IsAcceptable(const QString &password);
};
