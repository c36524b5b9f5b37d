#pragma once

#include <QString>

namespace lw {

// What a close found when it checked the database file before its backup.
struct DatabaseCheck {
    enum class Result { NotChecked, Whole, Damaged };
    Result result = Result::NotChecked;
    QString problem; // what the check found, when damaged
};

} // namespace lw
