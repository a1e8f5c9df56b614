/*
 * Carries the steps that screens for giving items away have in common: it checks that the player
 * may give, builds and edits the list of offered items, and tests the finished offer against the
 * wallet. Limits come from the master data and the player's holdings, and a refusal is mostly
 * explained by a popup opened here. SetupHeader and ShowContentsTelopBar remember the header and
 * ticker they change, and GiveBackHeaderAndTelopBar relies on that to undo it when the screens go.
 */
#include "app/trade/ItemOfferHandler.h"

#include "account/account.client.h"
#include "app/core/items/TradeDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/inventory/InventoryHandler.h"
#include "app/inventory/InventoryModel.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/trade/CommissionDataModel.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/wishlist/WishlistHandler.h"
#include "master/item_master.pb.h"
#include "wishlist/wishlist.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// The cap applies to the pieces left after the reserve is taken off, so it limits one entry of an
// offer and not what the player may hold.
constexpr int MostPiecesOfAnItem = 99;

} // namespace

ItemOfferHandler::ItemOfferHandler(IAppHandlers& handlers, Weak<ProfileHandler> profile, Weak<FriendHandler> friends,
                                   ISoundHandler& sound, Ref<PomletEquipmentHandler> pomletEquipmentHandler,
                                   Callback<> openAccount)
    : AbstractHandler(handlers),
      profileHandler(std::move(profile)),
      friendHandler(std::move(friends)),
      inventoryHandler(Make<InventoryHandler>(handlers, std::move(pomletEquipmentHandler))),
      soundHandler(sound),
      onOpenAccount(std::move(openAccount)),
      wishlistHandler(Make<WishlistHandler>(handlers))
{}

// At least one piece is kept back, or as many as are in use if that is more. Holding 5 with none
// in use leaves 4, holding 5 with 3 in use leaves 2, and holding 1 leaves 0. Holding 150 with none
// in use gives 149, cut to 99. An item without a master row yields 0.
int ItemOfferHandler::UsableCount(int held, int inUse, bool known)
{
    if (!known)
        return 0;
    return std::clamp(held - std::max(1, inUse), 0, MostPiecesOfAnItem);
}

// Adds up entries that share an id, keeping the order in which ids first appear: A×2, B×1, A×3
// becomes A×5, B×1. The linear search suits short lists, as its cost grows with the square of the
// number of different ids.
ItemOfferHandler::ItemCounts ItemOfferHandler::GroupItems(const ItemInfoList& items)
{
    ItemCounts grouped;
    for (const Ref<ItemInfo>& item : items) {
        const auto found = std::ranges::find(grouped, item->Id, &ItemCounts::value_type::first);
        if (found == grouped.end())
            grouped.emplace_back(item->Id, item->Cnt);
        else
            found->second += item->Cnt;
    }
    return grouped;
}

// The level is tested first, so a player below it is turned away without a network call. True
// means that both the level and the login id are in place; every other path returns false.
Task<bool> ItemOfferHandler::CheckLevelAndTransferId(std::string askTransferId, AccountCallFailure failure)
{
    if (UserModel().Account().Level() < TradeDefine::GivingLevel) {
        const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupNotifyOnly(Localize("この機能はホムLv10でつかえるようになります"), {});
        co_return false;
    }
    // A failed call has shown its error already.
    const auto account = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::account::AccountClient(invoker).GetAccount({}); });
    if (account.Error) {
        // The extra popup is for callers that ask for the failure to be told once more; the result
        // is false either way.
        if (failure == AccountCallFailure::ToldAgain) {
            const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
            popup->SetupNotifyOnly(Localize("エラー"), Localize("通信エラーが発生しました"), {});
        }
        co_return false;
    }
    if (!account.Result->login_id().empty())
        co_return true;
    // Agreeing opens the account screen but does not resume the offer: the task ends with false
    // without waiting for the answer, so the player has to start again afterwards.
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect("", askTransferId, Localize("設定する"), Localize("閉じる"), {this, [this](bool yes) {
                                                                                         if (yes && onOpenAccount)
                                                                                             onOpenAccount();
                                                                                     }});
    co_return false;
}

// Returns true as soon as one item needs a warning, and the caller must then stop. The popup
// answers later, so `again` is captured by value; it runs once the items have been taken off,
// which lets the caller restart and meet the next worn item, if there is one.
bool ItemOfferHandler::WarnOfWornPrefill(const ItemCounts& items, Callback<> again)
{
    // Every item of the prefill is looked at: one whose every piece a creature wears cannot go.
    for (const auto& [id, count] : items) {
        // Ids without a master row are passed over, since they raise no warning here and
        // SetupInitSelectedItemList drops them later.
        if (inventoryHandler->CanPresentPomletItem(id) || !Master().Item().GetOrDefault(id))
            continue;
        inventoryHandler->OnPomletWearingAllWarning(id, false, {this, [this, again](bool updated) {
                                                                    if (!updated)
                                                                        return;
                                                                    ShowTakenOffToast();
                                                                    if (again)
                                                                        again();
                                                                }});
        return true;
    }
    return false;
}

// The in-use count needs the master row, so without one it is taken as 0 and the `known` flag
// forces the result to 0.
int ItemOfferHandler::CalcItemUsableCount(const std::string& itemId) const
{
    const auto row = Master().Item().GetOrDefault(itemId);
    const int inUse = row ? Inventory::InventoryModel::CountInUse(UserModel(), *row) : 0;
    return UsableCount(UserModel().Own().HavingCount(itemId), inUse, static_cast<bool>(row));
}

// Returns null for an id that the master does not know, so callers must test the result.
Ref<ItemInfo> ItemOfferHandler::MakeItemInfo(const std::string& itemId, int count, int usableMaxCnt) const
{
    const auto row = Master().Item().GetOrDefault(itemId);
    if (!row)
        return nullptr;
    return MakeShared<ItemInfo>(ItemInfo{.Id = row->id(),
                                         .Type = row->type(),
                                         .Category = row->category(),
                                         .Rarity = row->rarity(),
                                         .Attribute = row->attribute(),
                                         .Cnt = count,
                                         .UsableMaxCnt = usableMaxCnt});
}

Ref<ItemInfoList> ItemOfferHandler::SetupInitSelectedItemList(const ItemCounts& itemIdList) const
{
    auto list = MakeShared<ItemInfoList>();
    for (const auto& [id, count] : itemIdList) {
        const int usable = CalcItemUsableCount(id);
        // A prefill never offers more than may go: the last piece stays, and so do pieces not held.
        const int offered = std::min(count, usable);
        // Leaves out items of which nothing may go, instead of showing them with a count of zero.
        // A wish for 5 with 3 usable becomes 3; with 0 usable the entry disappears.
        if (offered < 1)
            continue;
        if (auto item = MakeItemInfo(id, offered, usable))
            list->push_back(std::move(item));
    }
    return list;
}

// An empty code skips the request. A missing reply gives the same empty list as a player without
// wishes, so callers cannot tell the two apart.
Task<std::vector<std::string>> ItemOfferHandler::RequestWishItems(std::string mycode)
{
    std::vector<std::string> wishes;
    if (mycode.empty())
        co_return wishes;
    const Ref<const ::wishlist::WishListReply> reply = co_await wishlistHandler->RequestWishList(std::move(mycode));
    if (!reply)
        co_return wishes;
    for (const ::wishlist::WishItemInfo& wish : reply->item_list())
        wishes.push_back(wish.item_id());
    co_return wishes;
}

// Raises the entry's count by one in place and returns true only if it did, so the caller knows
// whether to redraw the slot and the fees.
bool ItemOfferHandler::IncreaseItem(const Ref<ItemInfo>& itemInfo)
{
    if (!itemInfo || !Master().Item().GetOrDefault(itemInfo->Id))
        return false;
    if (itemInfo->Category == ::item_enum::pomlet_fashion &&
        itemInfo->Cnt > itemInfo->UsableMaxCnt - inventoryHandler->getPomletUseCount(itemInfo->Id)) {
        // Taking the item off does not raise the count by itself: this call has already returned
        // false, and the player has to press again.
        inventoryHandler->OnPomletWearingAllWarning(itemInfo->Id, true, {this, [this](bool updated) {
                                                                             if (updated)
                                                                                 ShowTakenOffToast();
                                                                         }});
        return false;
    }
    // The limit itself may be reached but not passed: with a limit of 4, a count of 3 becomes 4
    // and the next press changes nothing.
    if (itemInfo->Cnt >= itemInfo->UsableMaxCnt)
        return false;
    ++itemInfo->Cnt;
    return true;
}

// Shows the first problem found and no other, money before missing input. With 500 GP in the
// wallet and a need of 600, an offer that also lacks a friend reports just the GP. The popups open
// on their own, so the false result comes back before the player has answered.
bool ItemOfferHandler::CheckOffer(std::int64_t needGp, std::int64_t needVerera, bool isEmpty, bool isFriendEmpty,
                                  bool isMessageError)
{
    const auto& wallet = UserModel().Wallet();
    // A fee that no request can carry is one that nobody can pay.
    if (wallet.TotalZevozuz().Value() < needGp || !CommissionDataModel::FitsRequest(needGp))
        OpenNotEnoughGpPopup().Forget();
    else if (wallet.TotalVerera().Value() < needVerera || !CommissionDataModel::FitsRequest(needVerera))
        OpenNotEnoughVereraPopup().Forget();
    else if (isEmpty)
        OpenSystemNotice(Localize("アイテムが\nひとつも選ばれていません")).Forget();
    else if (isFriendEmpty)
        OpenSystemNotice(Localize("フレンドが選ばれていません")).Forget();
    else if (isMessageError)
        OpenSystemNotice(Localize("メッセージが入力されていません")).Forget();
    else
        return true;
    return false;
}

Task<> ItemOfferHandler::OpenSystemNotice(std::string body)
{
    const auto popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(body, {});
}

Task<> ItemOfferHandler::OpenNotEnoughGpPopup()
{
    const Ref<GlobalHeader> front = co_await LayerHandler().GetGlobalHeaderAsync(LayerType::Front);
    front->ShowHeader(true, false);
    front->ZevozuzTab().ShowButton(true);
    front->UpdateZevozuzButtonAction({this, [this](HeaderTabType) { OpenGpShop(); }});
    front->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    // The popup's callback may run after the header is gone, so it holds a weak handle and locks
    // it before use.
    const Weak<GlobalHeader> shown = front;
    popup->SetupSelect(Localize("GPが足りません\n購入しますか？"),
                       {this, [this, shown](bool buy) {
                            if (buy)
                                OpenGpShop();
                            // The header was brought in for this question, so it leaves after
                            // either answer, even when the shop has just been opened.
                            if (const Ref<GlobalHeader> header = shown.Lock())
                                header->MoveHeaderToOutSide();
                        }});
}

Task<> ItemOfferHandler::OpenNotEnoughVereraPopup()
{
    const Ref<GlobalHeader> front = co_await LayerHandler().GetGlobalHeaderAsync(LayerType::Front);
    front->ShowHeader(true, false);
    front->VereraTab().ShowButton(false);
    front->ShowInvisibleTab();
    front->ShowTab(GlobalHeader::SHOWTYPE::Verera);
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    const Weak<GlobalHeader> shown = front;
    // There is no offer to buy here, in contrast to the GP popup; the button just dismisses the
    // notice and sends the header away.
    popup->SetupNotifyOnly(Localize("vereraが足りません"), {this, [shown] {
                                                                if (const Ref<GlobalHeader> header = shown.Lock())
                                                                    header->MoveHeaderToOutSide();
                                                            }});
}

Task<> ItemOfferHandler::SetupHeader()
{
    // Asked before the header is fetched, because afterwards the answer could no longer tell a
    // header that was there already from one obtained here.
    const bool wasShown = LayerHandler().HasContentsHeader();
    const Ref<GlobalHeader> shown = co_await LayerHandler().GetContentsHeaderAsync();
    header = shown;
    // The state has to be saved before the tabs below are changed, or the restore would bring back
    // this screen's own setup. While the friend list is open, the state saved earlier stands.
    if (wasShown && !isOpenFriendList)
        headerState = shown->GetState();
    shown->ZevozuzTab().ShowButton(true);
    shown->VereraTab().ShowButton(false);
    shown->UpdateZevozuzButtonAction({this, [this](HeaderTabType) { OpenGpShop(); }});
    shown->ShowTab(GlobalHeader::SHOWTYPE::ZevozuzAndVerera);
    shown->ShowHeader(true, true);
}

Task<> ItemOfferHandler::ShowContentsTelopBar()
{
    // The bar is remembered in a member so that BringTelopBarFront can raise it again and the
    // clean-up can hand it back.
    const Ref<GlobalTelopBar> bar = co_await LayerHandler().GetContentsTelopBarAsync();
    globalTelopBar = bar;
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Present);
    bar->MoveFront();
}

void ItemOfferHandler::BringTelopBarFront()
{
    if (const Ref<GlobalTelopBar> bar = globalTelopBar.Lock())
        bar->MoveFront();
}

// The list is refreshed before the toast, as taking items off changes what may be offered. The
// refresh callback is optional.
void ItemOfferHandler::ShowTakenOffToast()
{
    if (updateListFunc)
        updateListFunc();
    LayerHandler().AddToast(ToastType::Check, Localize("アイテムを外しました"), WithHeader::No);
}

// The shop handler is made on first use and kept, so later openings reuse it, and UnloadGpShop has
// nothing to do if the shop was not opened.
void ItemOfferHandler::OpenGpShop()
{
    if (!zevozuzShopHandler)
        zevozuzShopHandler = Make<ZevozuzShopHandler>(AppHandlers(), soundHandler);
    zevozuzShopHandler->OpenShopFront();
}

Task<> ItemOfferHandler::UnloadGpShop()
{
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
}

// The header has three ways to end. If the gift box list still exists in the middle layer, the
// header is left as it is and only the handle is dropped. Otherwise a saved state is restored,
// unless `screensStay` is set. With no saved state, or with that flag set, the header slides out.
void ItemOfferHandler::GiveBackHeaderAndTelopBar(bool screensStay)
{
    if (const Ref<GlobalHeader> shown = header.Lock()) {
        if (LayerHandler().Exists(LayerType::Middle, SubLayerType::GiftboxList)) {
            header = nullptr;
        } else if (headerState && !screensStay) {
            shown->RecoveryState(*headerState);
        } else {
            shown->MoveHeaderToOutSide();
            header = nullptr;
        }
    }
    // The bar first tries to return to the ticker it showed before; if there was none, it is
    // closed by force. The handle is cleared in both cases, so a second call leaves the bar alone.
    if (const Ref<GlobalTelopBar> bar = globalTelopBar.Lock()) {
        if (!bar->ShowBeforeTelop())
            LayerHandler().CloseContentsTelopBar(CloseMode::Force);
    }
    globalTelopBar = nullptr;
}

} // namespace Verant::Pomlet
