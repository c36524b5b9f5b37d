#pragma once

#include <QDateTime>

namespace lw {

// Account dates are stored as the date alone: midnight of that day.
inline QDateTime dateAlone(const QDateTime& when)
{
    return QDateTime(when.date(), QTime(0, 0));
}

} // namespace lw
