/*
 * Looks up one field of a report row by name, ignoring case. The eight text fields come first,
 * then the two dates; any other name throws.
 */
#include "ReportRow.h"

#include "base/Error.h"

namespace lw {

QVariant ReportRow::value(const QString& field) const
{
    // texts and textNames pair by position; both must keep the same order and eight entries, the
    // loop's bound.
    const QString* texts[] = {&Name, &Description, &ID, &Password, &URL, &Notes, &Severity, &Reasons};
    static const char* const textNames[] = {"Name", "Description", "ID",       "Password",
                                            "URL",  "Notes",       "Severity", "Reasons"};
    for (int i = 0; i < 8; ++i)
        if (field.compare(QLatin1String(textNames[i]), Qt::CaseInsensitive) == 0)
            return *texts[i];
    if (field.compare(QLatin1String("ExpireDate"), Qt::CaseInsensitive) == 0)
        return ExpireDate;
    if (field.compare(QLatin1String("AssignDate"), Qt::CaseInsensitive) == 0)
        return AssignDate;
    throw Error(QStringLiteral("A report row has no field \"%1\".").arg(field));
}

} // namespace lw
