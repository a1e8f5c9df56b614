#pragma once

#include "app/core/AbstractHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/items/ItemInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

class FriendHandler;
class GlobalTelopBar;
class ISoundHandler;
class InventoryHandler;
class PomletEquipmentHandler;
class ProfileHandler;
class WishlistHandler;
class ZevozuzShopHandler;

/// The base of the handlers whose screens give the player's items to a friend for a fee, trades and presents: what
/// they ask of the player before a screen opens, the items and counts they offer, the checks before anything goes,
/// and the header and news bar that their screens take and give back.
class ItemOfferHandler : public AbstractHandler {
public:
    using ItemCounts = std::vector<std::pair<std::string, int>>;

    /// The entries, each item once with its pieces summed, in the order first named.
    static ItemCounts GroupItems(const ItemInfoList& items);
    /// At most 99 pieces, and never the last one nor those that the island places or the avatar wears: 0 when none
    /// is spare or for an unknown item. Creatures give theirs up when asked.
    static int UsableCount(int held, int inUse, bool known);

protected:
    /// `onOpenAccount` opens the screen where the transfer ID is set.
    ItemOfferHandler(IAppHandlers& handlers, Weak<ProfileHandler> profileHandler, Weak<FriendHandler> friendHandler,
                     ISoundHandler& soundHandler, Ref<PomletEquipmentHandler> pomletEquipmentHandler,
                     Callback<> onOpenAccount);

    /// After a failed account call, whose error the network has shown: whether the feature says once more that
    /// the connection failed.
    enum class AccountCallFailure { AlreadyShown, ToldAgain };

    /// The level and the transfer ID that giving asks for; a popup tells what is missing, `askTransferId` in the
    /// words of the feature.
    Task<bool> CheckLevelAndTransferId(std::string askTransferId,
                                       AccountCallFailure failure = AccountCallFailure::AlreadyShown);
    /// True when a prefilled item is one that creatures wear on every piece: the warning shows, and `again` runs once
    /// one was taken off.
    bool WarnOfWornPrefill(const ItemCounts& items, Callback<> again);
    int CalcItemUsableCount(const std::string& itemId) const;
    /// Null for an item that the game does not know.
    Ref<ItemInfo> MakeItemInfo(const std::string& itemId, int count, int usableMaxCnt) const;
    /// The prefill's entries: never more than may go, and none of an item of which nothing may.
    Ref<ItemInfoList> SetupInitSelectedItemList(const ItemCounts& itemIdList) const;
    /// The ids of the friend's wish list; empty without a friend or an answer.
    Task<std::vector<std::string>> RequestWishItems(std::string mycode);
    /// Adds a piece, or warns that creatures wear the rest; true when the count went up.
    bool IncreaseItem(const Ref<ItemInfo>& itemInfo);
    /// The fee against the balances, then the items, the friend and the words, in that order: the first that fails
    /// opens its popup, and the answer is false.
    bool CheckOffer(std::int64_t needGp, std::int64_t needVerera, bool isEmpty, bool isFriendEmpty,
                    bool isMessageError);
    Task<> OpenSystemNotice(std::string body);
    /// Takes the contents header for the screen: GP with its buy button, and verera.
    Task<> SetupHeader();
    Task<> ShowContentsTelopBar();
    void BringTelopBarFront();
    void ShowTakenOffToast();
    /// Gives the header and the news bar back as they were before the screen took them. The gift box below takes the
    /// header back itself; without a state to go back to, or while `screensStay`, the header goes.
    void GiveBackHeaderAndTelopBar(bool screensStay);
    /// The GP shop over the screens, made at its first use.
    void OpenGpShop();
    /// Closes the GP shop, as the scene goes.
    Task<> UnloadGpShop();

    Weak<ProfileHandler> profileHandler;
    Weak<FriendHandler> friendHandler;
    Ref<InventoryHandler> inventoryHandler;
    ISoundHandler& soundHandler;
    Callback<> onOpenAccount;
    Weak<GlobalHeader> header;
    Weak<GlobalTelopBar> globalTelopBar;
    /// The header's look before the screen took it; none closes it instead.
    std::optional<GlobalHeader::GlobalHeaderState> headerState;
    /// Refreshes the opener's items when a creature gave one up.
    Callback<> updateListFunc;
    bool isOpenFriendList = false;

private:
    /// The GP shop, when GP for a fee runs short.
    Ref<ZevozuzShopHandler> zevozuzShopHandler;
    /// Reads the friend's wish list.
    Ref<WishlistHandler> wishlistHandler;

    Task<> OpenNotEnoughGpPopup();
    Task<> OpenNotEnoughVereraPopup();
};

} // namespace Verant::Pomlet
