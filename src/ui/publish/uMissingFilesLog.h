#pragma once

#include <QStringList>

class TLedFactory;

// A picture item whose file is gone shows nothing on the card: a send tells which region
// is left blank for want of which file, in the chosen language, one line a file.
namespace MissingFilesLog {

QStringList Lines(const TLedFactory &screen);

} // namespace MissingFilesLog
