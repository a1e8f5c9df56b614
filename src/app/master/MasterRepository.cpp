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
    const bool isNewTable = !version.empty();
    if (isNewTable) {
        Clear();
        checksum = version;
    }
    Stamp();
    return isNewTable;
}

void MasterRepository::Stamp()
{
    updatedTime = TimeUtility::CurrentUtc();
}

} // namespace Verant::Pomlet
