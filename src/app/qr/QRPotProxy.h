#pragma once

#include "app/Prelude.h"
#include "engine/core/ScopeGuard.h"

#include <string>

namespace Verant::Pomlet {

class CreatureOperator;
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
    /// The avatar's scale as the card opened; sizes and pairs step from it.
    float HomDefaultScale() const { return homDefaultScale; }
    /// The island's fixed objects and its wandering mini creatures; only those shown at the first call since the card
    /// opened come back.
    void SetVisibleIsland(bool isShow);
    /// The avatars and the creatures, each kind on its own; only those shown at the first call come back.
    void SetVisibleCharacters(bool isShowHom, bool isShowPomlet);
    /// While set, the island takes no drags, scrolls or zooms.
    bool GetPotTapBlock() const;
    void SetPotTapBlock(bool block);
    /// Empty once the island has gone.
    Ref<CreatureOperator> GetCreatureOperator() const;
    IUserModel& GetUserModel() const { return userModel; }
    /// Empty once the island has gone.
    Ref<Pot::PotOperator> GetPotOperator() const { return potOperator.Lock(); }
    /// Keeps the news toasts waiting while the card is open, since it clears the toasts for its pictures of the island.
    void HoldBackNews(Hold hold) { newsHeldBack = std::move(hold); }

private:
    Weak<Pot::PotOperator> potOperator;
    IUserModel& userModel;
    float homDefaultScale = 1;
    Hold newsHeldBack;
};

} // namespace Verant::Pomlet
