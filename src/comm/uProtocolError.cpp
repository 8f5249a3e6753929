/*
 * Gets an exception's text, preferring the QString an EProtocolError carries.
 */
#include "uProtocolError.h"

QString ExceptionText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const EProtocolError *>(&error))
        return own->Text();
    return QString::fromUtf8(error.what());
}
