#pragma once

#include "app/model/progress/IUserLoginBonusModel.h"

#include <vector>

namespace Verant::Pomlet {

/// The login bonuses as the model operator writes them.
class UserLoginBonusModel final : public Object, public IUserLoginBonusModel {
public:
    const UserLoginBonuses& LoginBonuses() const override { return loginBonuses; }
    bool ExistsLoginBonus(const std::string& mstLoginBonusId) const override;
    bool IsLoaded() const override { return loaded; }

    /// Replaces them all. Of two with one id, the later counts.
    void Updates(const std::vector<Ref<const ::loginbonus::UserLogboInfo>>& loginBonusList);
    void ClearRewards(const std::string& mstLoginBonusId);
    void Reset()
    {
        loginBonuses.Clear();
        loaded = false;
    }

private:
    UserLoginBonuses loginBonuses;
    bool loaded = false;
};

} // namespace Verant::Pomlet
