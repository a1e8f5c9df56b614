#include "app/creatorshop/CreatorShopBbsHandlerHolder.h"

#include "app/board/BbsHandler.h"
#include "app/board/BoardLinks.h"
#include "app/board/attach/ItemAttachHandler.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/inventory/InventoryHandler.h"
#include "app/present/PresentHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/settings/SettingHandler.h"
#include "app/trade/TradeHandler.h"
#include "app/visitor/VisitHandler.h"
#include "app/wishlist/WishlistHandler.h"
#include "app/yamishop/YamiShopHandler.h"

namespace Verant::Pomlet {

CreatorShopBbsHandlerHolder::CreatorShopBbsHandlerHolder(IApplicationProvider& provider,
                                                         const Ref<PomletSkinDefine>& skinDefine)
{
    const PomletSkinSetting* skin = ShownSkin(skinDefine.Get(), provider.LocalData());
    const BoardLinkSlots links = board.Slots();
    board.itemAttach = BoardLinks::CommentItemAttachHandler(provider, this, links);
    board.visit = Make<VisitHandler>(provider, VisitHandler::OnVisit{});
    // The creature thumbnails go up through the application's uploader, and their cached pictures go with them.
    equipmentHandler = PomletEquipmentHandler::ForApplication(provider);
    // Friends and settings of its own, apart from those of the shop's scene.
    friendHandler = Make<FriendHandler>(provider, board.visit, provider.Sound());
    // Its settings show the hidden shop's stains as the island's do.
    settingHandler =
        Make<SettingHandler>(provider, SettingHandler::HomeActions{.yamiShopHandler = Make<YamiShopHandler>(provider)});
    // The wish list's present and trade buttons find their handlers, made below, when they are tapped.
    board.wishlist = Make<WishlistHandler>(
        provider,
        WishlistHandler::Opener{
            this,
            [this](const std::string& mycode, const std::string& name, const std::string& thumb,
                   WishlistHandler::ItemCounts items, Callback<void(bool)> onClose, Callback<> updateList) {
                if (board.present)
                    PresentHandler::ForWishlist(board.present)(mycode, name, thumb, std::move(items),
                                                               std::move(onClose), std::move(updateList));
            }},
        WishlistHandler::Opener{
            this, [this](const std::string& mycode, const std::string& name, const std::string& thumb,
                         WishlistHandler::ItemCounts items, Callback<void(bool)> onClose, Callback<> updateList) {
                if (board.trade)
                    TradeHandler::ForWishlist(board.trade)(mycode, name, thumb, std::move(items), std::move(onClose),
                                                           std::move(updateList));
            }});
    inventoryHandler = Make<InventoryHandler>(provider, equipmentHandler);
    // A present or a trade sent from a profile refreshes the player's items where they are listed.
    const Callback<> refreshInventory{this, [this] { inventoryHandler->UpdateInventoryList(); }};
    profileHandler =
        Make<ProfileHandler>(provider, friendHandler, BoardLinks::ProfileActions(this, links, refreshInventory),
                             skin ? std::optional<PomletSkinSetting>(*skin) : std::nullopt);
    board.bbs = Make<BbsHandler>(
        provider, nullptr,
        BbsHandler::PlayerAction{this, [this](const std::string& mycode) { profileHandler->OpenProfile(mycode); }},
        BbsHandler::PlayerAction{
            this,
            [this](const std::string& mycode) { board.visit->MycodeVisit(mycode, 0, Pot::VisitType::None).Forget(); }},
        board.itemAttach, profileHandler);
    // A present or a trade that needs the transfer ID first opens the account's screen.
    const Callback<> openAccount{this, [this] { settingHandler->OpenAccount().Forget(); }};
    board.present =
        Make<PresentHandler>(provider, profileHandler, friendHandler, provider.Sound(), equipmentHandler, openAccount);
    board.trade =
        Make<TradeHandler>(provider, profileHandler, friendHandler, provider.Sound(), equipmentHandler, openAccount);
}

CreatorShopBbsHandlerHolder::~CreatorShopBbsHandlerHolder() = default;

} // namespace Verant::Pomlet
