#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"
#include "engine/core/OrderedMap.h"

#include <string>

namespace Verant::Pomlet {

using UserLoginBonuses = OrderedMap<std::string, Ref<const ::loginbonus::UserLogboInfo>>;

/// The login bonuses in progress.
class IUserLoginBonusModel {
public:
    virtual ~IUserLoginBonusModel() = default;

    /// By the id of their master rows.
    virtual const UserLoginBonuses& LoginBonuses() const = 0;
    /// Whether that bonus has rewards waiting to be shown.
    virtual bool ExistsLoginBonus(const std::string& mstLoginBonusId) const = 0;
    /// Whether they have been read from the server since the game started or went back to the title.
    virtual bool IsLoaded() const = 0;
};

} // namespace Verant::Pomlet
