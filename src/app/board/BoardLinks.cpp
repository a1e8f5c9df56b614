/*
 * Builds the callbacks that lead from a profile to a scene's handlers, and the item picker that
 * works with the scene's board. The callbacks capture the slots, which are pointers to the scene's
 * own Refs, and read them through In at each call, so a handler replaced later is the one that
 * gets used. A callback whose slot is missing or empty does nothing. Each one is also bound to
 * `owner`.
 */
#include "app/board/BoardLinks.h"

#include "app/board/BbsHandler.h"
#include "app/board/attach/ItemAttachHandler.h"
#include "app/present/PresentHandler.h"
#include "app/trade/TradeHandler.h"
#include "app/visitor/VisitHandler.h"
#include "app/wishlist/WishlistHandler.h"

namespace Verant::Pomlet::BoardLinks {

namespace {

/// The handler in a slot, or none while the slot is missing or still empty.
template<typename T>
Ref<T> In(const Ref<T>* slot)
{
    return slot ? *slot : nullptr;
}

} // namespace

// Copying `slots` copies only pointers, so the Refs behind them must stay at the same address for
// as long as a link can be followed. `refreshInventory` is passed on to presents and trades alone.
ProfileHandlerActions ProfileActions(Owner owner, BoardLinkSlots slots, Callback<> refreshInventory)
{
    return {
        .mycodeVisit = {owner,
                        [slots](const std::string& mycode, Pot::VisitType type) {
                            // Forget lets the visit run on by itself: the link returns at once and
                            // reports no result.
                            if (const Ref<VisitHandler> visit = In(slots.visit))
                                visit->MycodeVisit(mycode, 0, type).Forget();
                        }},
        .openViziriVote = {owner,
                           [slots](const std::string& mycode) {
                               // Whatever the link's name suggests, it opens the board of the
                               // player with this code.
                               if (const Ref<BbsHandler> bbs = In(slots.bbs))
                                   bbs->OpenBbs(mycode).Forget();
                           }},
        .openPresent = {owner,
                        [slots, refreshInventory](const std::string& mycode, const std::string& name,
                                                  const std::string& thumb) {
                            if (const Ref<PresentHandler> present = In(slots.present))
                                present->OpenPresent(PresentDefine::PresentSetting(mycode, name, thumb), {},
                                                     refreshInventory);
                        }},
        .openTrade = {owner,
                      [slots, refreshInventory](const std::string& mycode, const std::string& name,
                                                const std::string& thumb) {
                          if (const Ref<TradeHandler> trade = In(slots.trade))
                              trade->OpenTradeRequest(TradeDefine::TradeRequestSetting(mycode, name, thumb), {},
                                                      refreshInventory, true);
                      }},
        .openWishList = {owner,
                         [slots](Ref<ProfileData> data, WishListTab tab) {
                             if (const Ref<WishlistHandler> wishlist = In(slots.wishlist))
                                 wishlist->OpenWishlist(std::move(data), tab).Forget();
                         }},
    };
}

// The picker's callbacks are built before the picker exists, so they cannot capture it and look it
// up in `slots.itemAttach`. The scene must therefore store the returned handler in that slot, or
// the chosen items never reach the board.
Ref<ItemAttachHandler> CommentItemAttachHandler(IAppHandlers& handlers, Owner owner, BoardLinkSlots slots)
{
    return Make<ItemAttachHandler>(handlers,
                                   Callback<>{owner,
                                              [slots] {
                                                  if (const Ref<BbsHandler> bbs = In(slots.bbs))
                                                      bbs->RevertText();
                                              }},
                                   Callback<>{owner, [slots] {
                                                  const Ref<BbsHandler> bbs = In(slots.bbs);
                                                  const Ref<ItemAttachHandler> picker = In(slots.itemAttach);
                                                  // Both ends are needed: the picker holds the chosen
                                                  // list and the board takes it in.
                                                  if (bbs && picker)
                                                      bbs->AddAttachItem(picker->GetAttachItemList());
                                              }});
}

} // namespace Verant::Pomlet::BoardLinks
