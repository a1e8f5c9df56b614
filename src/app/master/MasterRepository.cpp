#include "app/master/MasterRepository.h"

#include "app/core/TimeUtility.h"

namespace Verant::Pomlet {

bool MasterRepository::Dirty() const
{
    return !IsLoaded() || TimeUtility::CurrentUtc() - updatedTime > maxAge;
}

void MasterRepository::Clear()
{
    ClearRows();
    if (versioning == Versioning::None)
        return;
    checksum.clear();
    updatedTime = DateTime::Earliest();
}

bool MasterRepository::TakeVersion(const std::string& version)
{
    // The time first: a clock that is not set yet throws before the table has changed, rather than leaving it with a
    // version and no rows, which the server would never send again.
    const DateTime now = TimeUtility::CurrentUtc();
    const bool isNewTable = !version.empty();
    if (isNewTable) {
        Clear();
        checksum = version;
    }
    updatedTime = now;
    return isNewTable;
}

void MasterRepository::Stamp()
{
    updatedTime = TimeUtility::CurrentUtc();
}

} // namespace Verant::Pomlet
