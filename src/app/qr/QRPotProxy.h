#pragma once

#include "app/Prelude.h"

#include <string>

namespace Verant::Pomlet {

class IUserModel;

namespace Pot {
class PotOperator;
}

/// The profile card's window onto the running island and the player it belongs to. The hub makes one as the card
/// opens; it lives as long as the card.
class QRPotProxy final : public Object {
public:
    QRPotProxy(Weak<Pot::PotOperator> potOperator, IUserModel& userModel);

    /// The avatar's name as it is now.
    std::string HomName() const;
    const std::string& Mycode() const;
    IUserModel& GetUserModel() const { return userModel; }
    /// Empty once the island has gone.
    Ref<Pot::PotOperator> GetPotOperator() const { return potOperator.Lock(); }

private:
    Weak<Pot::PotOperator> potOperator;
    IUserModel& userModel;
};

} // namespace Verant::Pomlet
