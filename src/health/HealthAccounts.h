#pragma once

#include "HealthCheck.h"

#include <vector>

namespace lw {

class TDM;

// Every account of the open database, with its group, read through the data
// module's qryHealth, which is closed again at once. Empty without a database.
std::vector<HealthAccount> ReadHealthAccounts(TDM& dm);

} // namespace lw
