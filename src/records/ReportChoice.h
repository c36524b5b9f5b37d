#pragma once

#include <QString>

namespace lw {

class TDM;

// Runs the report query over the accounts a report prints: those of the
// current group, or of every group, in order of group name and description.
// Returns the text that says there is nothing to print, or empty when
// qryRptPasswords holds the rows.
QString OpenReportRows(TDM& dm, bool currentGroup);

} // namespace lw
