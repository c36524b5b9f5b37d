#pragma once

#include "ReportTemplate.h"

namespace lw {

// The two reports of the accounts, over the rows of qryRptPasswords: every
// field of every account, or one line per account.
ReportTemplate ppRptPasswords();
ReportTemplate ppRptConcise();

// The password health list in the style of the concise report: one line per
// account (account, group, reasons; long reasons wrap), grouped under the
// severity of the account's worst reason, with a summary line under the
// title in the label "lblSummary".
ReportTemplate ppRptHealth();

} // namespace lw
