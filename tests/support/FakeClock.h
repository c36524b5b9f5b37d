/*
 * Stands in for the program's Clock: now() returns time, which starts at a fixed moment and which
 * a test may set.
 */
#pragma once

#include "interfaces/Clock.h"

namespace lw::test {

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime t = QDateTime(QDate(2026, 12, 11), QTime(9, 30))) : time(t) { }
    QDateTime now() const override { return time; }
    QDateTime time;
};

} // namespace lw::test
