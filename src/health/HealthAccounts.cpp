/*
 * Copies every row of the health query into one HealthAccount per account. Nothing is returned
 * when the groups query is not open.
 */
#include "HealthAccounts.h"

#include "records/TDM.h"

namespace lw {

std::vector<HealthAccount> ReadHealthAccounts(TDM& dm)
{
    std::vector<HealthAccount> accounts;
    if (!dm.qryGroups.isOpen())
        return accounts;
    Dataset& q = dm.qryHealth;
    // Closing first makes open() run the query again, so the rows reflect the current data.
    q.close();
    q.open();
    accounts.reserve(size_t(q.recordCount()));
    for (int r = 0; r < q.recordCount(); ++r)
        accounts.push_back({q.valueAt(r, "GroupID"), q.valueAt(r, "Name").toString(), q.valueAt(r, "PasswordID"),
                            q.valueAt(r, "Description").toString(), q.valueAt(r, "Password").toString(),
                            q.valueAt(r, "AssignDate").toDate(), q.valueAt(r, "ExpireDate").toDate()});
    q.close();
    return accounts;
}

} // namespace lw
