#pragma once

#include "uReadReport.h"
#include <QString>
#include <QStringList>

// What a lenient read skipped: a loader keeps its defaults for a damaged or missing row and
// notes it here, so the caller can show the user everything that was not read.
class TReadReport
{
public:
    void Add(const QString &problem) { m_items << problem; }
    const QStringList &Items() const { return m_items; }
    bool IsEmpty() const { return m_items.isEmpty(); }
    QString Text() const { return m_items.join(QLatin1Char('\n')); }
    void Clear() { m_items.clear(); }

private:
    QStringList m_items;
};
