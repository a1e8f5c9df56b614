/*
 * Keeps the login bonuses by master id, sharing the records it is given and swapping in a changed
 * copy when rewards are cleared.
 */
#include "app/model/progress/UserLoginBonusModel.h"

#include "engine/core/Shared.h"
#include "loginbonus/loginbonus.pb.h"

namespace Verant::Pomlet {

bool UserLoginBonusModel::ExistsLoginBonus(const std::string& mstLoginBonusId) const
{
    const auto* found = loginBonuses.Find(mstLoginBonusId);
    // Find points at the stored reference, so both the entry and the record behind it are checked.
    return found && *found && (*found)->cell_item_id_size() > 0;
}

void UserLoginBonusModel::Updates(const std::vector<Ref<const ::loginbonus::UserLogboInfo>>& loginBonusList)
{
    UserLoginBonuses replaced;
    for (const auto& bonus : loginBonusList) {
        if (bonus)
            replaced.Set(bonus->mst_logbo_id(), bonus);
    }
    loginBonuses = std::move(replaced);
    // Set for an empty list too: having no bonuses still counts as loaded.
    loaded = true;
}

void UserLoginBonusModel::ClearRewards(const std::string& mstLoginBonusId)
{
    const auto* found = loginBonuses.Find(mstLoginBonusId);
    if (!found || !*found)
        return;
    // The record is the reply's and may be shown elsewhere; the model keeps a changed copy.
    ::loginbonus::UserLogboInfo cleared = **found;
    cleared.clear_cell_item_id();
    loginBonuses.Set(mstLoginBonusId, Share(std::move(cleared)));
}

} // namespace Verant::Pomlet
