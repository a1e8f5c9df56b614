#include "app/creatorshop/CreatorShopBbsHandlerHolder.h"

#include "app/board/BbsHandler.h"
#include "app/board/attach/ItemAttachHandler.h"
#include "app/core/IApplicationProvider.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/present/PresentHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/trade/TradeHandler.h"
#include "app/visit/VisitHandler.h"
#include "app/wishlist/WishlistHandler.h"

namespace Verant::Pomlet {

CreatorShopBbsHandlerHolder::CreatorShopBbsHandlerHolder(IApplicationProvider& provider)
{
    visitHandler = Make<VisitHandler>(provider, VisitHandler::OnVisit{});
    friendHandler = Make<FriendHandler>(provider, visitHandler, provider.Sound());
    profileHandler = Make<ProfileHandler>(
        provider, friendHandler,
        ProfileHandlerActions{
            .mycodeVisit = {this, [this](const std::string& mycode,
                                         Pot::VisitType type) { visitHandler->MycodeVisit(mycode, 0, type).Forget(); }},
            .openViziriVote = {this, [this](const std::string& mycode) { bbsHandler->OpenBbs(mycode).Forget(); }},
            .openPresent = {this,
                            [this](const std::string& mycode, const std::string& name, const std::string& thumb) {
                                presentHandler->OpenPresent(PresentDefine::PresentSetting(mycode, name, thumb), {}, {});
                            }},
            .openTrade = {this,
                          [this](const std::string& mycode, const std::string& name, const std::string& thumb) {
                              tradeHandler->OpenTradeRequest(TradeDefine::TradeRequestSetting(mycode, name, thumb), {},
                                                             {}, true);
                          }},
            .openWishList = {this,
                             [this](Ref<ProfileData> data, WishListTab tab) {
                                 wishlistHandler->OpenWishlist(std::move(data), tab).Forget();
                             }},
        });
    tradeHandler = Make<TradeHandler>(provider, profileHandler, friendHandler, provider.Sound(),
                                      PomletEquipmentHandler::ForApplication(provider));
    presentHandler = Make<PresentHandler>(provider, profileHandler, friendHandler, provider.Sound(),
                                          PomletEquipmentHandler::ForApplication(provider));
    wishlistHandler = Make<WishlistHandler>(provider, WishlistHandler::PresentOpener(presentHandler),
                                            WishlistHandler::TradeOpener(tradeHandler));
    itemAttachHandler =
        Make<ItemAttachHandler>(provider,
                                Callback<>{this,
                                           [this] {
                                               if (bbsHandler)
                                                   bbsHandler->RevertText();
                                           }},
                                Callback<>{this, [this] {
                                               if (bbsHandler && itemAttachHandler)
                                                   bbsHandler->AddAttachItem(itemAttachHandler->GetAttachItemList());
                                           }});
    bbsHandler = Make<BbsHandler>(
        provider, nullptr,
        BbsHandler::PlayerAction{this, [this](const std::string& mycode) { profileHandler->OpenProfile(mycode); }},
        BbsHandler::PlayerAction{
            this,
            [this](const std::string& mycode) { visitHandler->MycodeVisit(mycode, 0, Pot::VisitType::None).Forget(); }},
        itemAttachHandler, profileHandler);
}

CreatorShopBbsHandlerHolder::~CreatorShopBbsHandlerHolder() = default;

} // namespace Verant::Pomlet
