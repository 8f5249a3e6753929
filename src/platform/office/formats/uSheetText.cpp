#include "office/formats/uSheetText.h"

namespace TSheetText {

QString From(const QString &text, qint64 rows, qint64 columns)
{
    QString out;
    out.reserve(text.size());
    bool quoted = false;
    qint64 record = 0, field = 0;
    for (const QChar c : text) {
        const bool kept = record >= rows && field >= columns;
        if (c == u'"') {
            quoted = !quoted; // a doubled quote inside a field flips twice
        } else if (!quoted && c == u'\t') {
            ++field;
            if (field <= columns)
                continue; // the separator after a dropped field
        } else if (!quoted && c == u'\n') {
            if (record++ >= rows)
                out += c;
            field = 0;
            continue;
        }
        if (kept)
            out += c;
    }
    return out;
}

} // namespace TSheetText
