#pragma once

#include "app/core/AbstractHandler.h"

#include <vector>

namespace useritem {
class UserItemExpireInfo;
}
namespace user {
class LevelUpRewardItemInfo;
}
namespace user_enum {
enum RecoverHpWith : int;
}

namespace Verant::Pomlet {

class GlobalHeader;
class HomPowerItemHeaderLayer;
class LevelUpBonusLayer;

/// The level-up bonus: the player's level with the rewards of the next one, and Diz Power, which it fills at once for
/// GP or for a recovery item. The island, a visited island and every park room keep one.
class LevelUpBonusHandler final : public AbstractHandler {
public:
    using AbstractHandler::AbstractHandler;

    /// Asks the server for the next level's rewards and opens the screen on the level tab or on Diz Power's; nothing
    /// opens when the call fails, whose error the pipeline shows.
    void Open(bool showLevelupContent);
    Task<> OpenAsync(bool showLevelupContent);
    /// Fills Diz Power on the server, which charges its own price, and takes the answer into the model.
    Task<bool> StaminaRecovery(::user_enum::RecoverHpWith recoverWith);
    void StaminaRecoveryLackGPPopup();
    void ToastHpwr();
    /// The question before a recovery: the GP it costs, which the master says, or one recovery item.
    static std::string ConfirmationText(bool withItem, int price);

private:
    Task<> OpenLevelUpBonusLayer(std::vector<Ref<const ::user::LevelUpRewardItemInfo>> rewards,
                                 bool showLevelupContent);
    Task<> AskRecovery(bool withItem, Callback<> onYes);
    Task<> Recover(bool withItem, int stock, Weak<GlobalHeader> header);
    Task<> ShowLackNotice();
    /// The header of the recovery items held, and the list it opens.
    Task<> OpenItemHeader(int count);
    void CloseItemHeader();
    Task<> OpenItemList();

    Weak<LevelUpBonusLayer> levelUpBonusLayer;
    Weak<HomPowerItemHeaderLayer> itemHeaderLayer;
    std::vector<Ref<const ::useritem::UserItemExpireInfo>> expiringItems;
    /// Whether the potions' header should be up: the Diz Power tab shows.
    bool itemHeaderWanted = false;
};

} // namespace Verant::Pomlet
