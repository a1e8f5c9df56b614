/*
 * Keeps the rows twice: as the plain list and grouped by level in byLevel, which UpdateMaster
 * builds from the list after Take. Both have to be emptied together.
 */
#include "app/master/tricks/ZodOvodiLevelMasterRepository.h"

#include "master/trick_master.client.h"

namespace Verant::Pomlet {

MasterRows<::master::MstZodovodiLevel> ZodOvodiLevelMasterRepository::GetOrDefault(int homLevel) const
{
    const auto found = byLevel.find(homLevel);
    return found == byLevel.end() ? MasterRows<::master::MstZodovodiLevel>() : found->second;
}

std::vector<int> ZodOvodiLevelMasterRepository::GetLevels() const
{
    std::vector<int> levels;
    levels.reserve(byLevel.size());
    for (const auto& [level, spells] : byLevel)
        levels.push_back(level);
    return levels;
}

void ZodOvodiLevelMasterRepository::UpdateMaster(const Ref<const ::master::GetMstZodovodiLevelListReply>& reply)
{
    Take(reply, reply->server_hash_string(), reply->mst_zodovodi_level_list());
    // Rows are grouped only into an empty index. If it is still filled after Take, it stays as it
    // is; appending again would list each spell twice.
    if (byLevel.empty() && masters) {
        for (const auto& row : *masters)
            byLevel[row->hom_level()].push_back(row);
    }
}

UnaryCall<::master::GetMstZodovodiLevelListReply> ZodOvodiLevelMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::TrickMasterClient(invoker).GetMstZodovodiLevelList(
        VersionedRequest<::master::GetMstZodovodiLevelListRequest>());
}

void ZodOvodiLevelMasterRepository::ClearRows()
{
    ListMasterRepository::ClearRows();
    // An index left filled here would keep UpdateMaster from grouping the new rows.
    byLevel.clear();
}

} // namespace Verant::Pomlet
