#pragma once

#include "app/Prelude.h"
#include "app/board/BoardHandlers.h"

namespace Verant::Pomlet {

class BbsHandler;
class FriendHandler;
class IApplicationProvider;
class InventoryHandler;
class ItemAttachHandler;
class PomletEquipmentHandler;
class PomletSkinDefine;
class PresentHandler;
class ProfileHandler;
class SettingHandler;
class TradeHandler;
class VisitHandler;
class WishlistHandler;

/// The creator shop's own way to the board: the shop is no island hub, so it builds the board's handler with the
/// friends, profiles, visits, presents, trades, wishes and item attachments that the board's screens lead to. They
/// open as layers over the shop, and closing them leaves it as it was; a visit leaves the shop.
class CreatorShopBbsHandlerHolder final : public Object {
public:
    /// The profiles take the season's look of `skinDefine`, unless the player turned it off.
    CreatorShopBbsHandlerHolder(IApplicationProvider& provider, const Ref<PomletSkinDefine>& skinDefine);
    ~CreatorShopBbsHandlerHolder() override;

    const Ref<BbsHandler>& GetBbsHandler() const { return board.bbs; }

private:
    BoardHandlers board;
    Ref<PomletEquipmentHandler> equipmentHandler;
    Ref<FriendHandler> friendHandler;
    Ref<SettingHandler> settingHandler;
    Ref<InventoryHandler> inventoryHandler;
    Ref<ProfileHandler> profileHandler;
};

/// Whatever holds a creator shop's board handler: its board button opens the creator's thread with it.
class IGetCreatorShopBbsHandler {
public:
    virtual Ref<BbsHandler> GetBbsHandler() const = 0;

protected:
    ~IGetCreatorShopBbsHandler() = default;
};

} // namespace Verant::Pomlet
