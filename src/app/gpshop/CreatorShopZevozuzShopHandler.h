#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/gpshop/ZevozuzShopHandler.h"

#include <string_view>

namespace Verant::Pomlet {

class ILayerHandler;
class Q7Button;

/// Leads back to the creator's shop once an enjoy pack is bought.
class ICreatorShopBackShopPurchasePack {
public:
    virtual ~ICreatorShopBackShopPurchasePack() = default;
    virtual void BackCreatorShop() = 0;
};

/// The GP shop of a creator's shop, and of the gacha shop entered from one for its packs: a bought enjoy pack ends on a
/// popup of its own, which tells that the frequent buyers' discount now holds in the creators' shops; any other pack
/// ends as in every GP shop.
class CreatorShopZevozuzShopHandler final : public ZevozuzShopHandler, public ICreatorShopBackShopPurchasePack {
public:
    /// The store product ids of the enjoy packs begin with this: the store's namespace of the game's products, then
    /// the creators' enjoy packs' own part.
    static constexpr std::string_view CreatorsWeekEnjoyPackBillingIdFormat = "island.pomlet.app.package.cwe";

    using ZevozuzShopHandler::ZevozuzShopHandler;

    static bool IsEnjoyPack(std::string_view storeProductId);

    /// Runs what the bundle shop was opened to end with, once: in the gacha shop, the way back to the creator.
    void BackCreatorShop() override;
    /// Runs after each purchase that the shop grants, GP or a pack, from its cards, its pickups or its bundles.
    void SetOnPurchased(Callback<> action) { onPurchased = std::move(action); }

protected:
    /// Opened again after a purchase, it tells of the purchase first.
    Task<> OpenShopInternal(Callback<> onClose, bool front, bool isThanks) override;
    void OpenPackageShopCompletePopup(Ref<const PackageShopLayoutData> data) override;
    /// The present box is where the player goes instead: the way back is forgotten.
    void OnClickPresentBox() override;

private:
    Task<> OpenEnjoyPackComplete();
    void TellPurchased();

    Callback<> onPurchased;
};

/// The end of an enjoy pack's purchase: the pack is the player's, and its button closes the popup and goes back to the
/// creator's shop where there is a way back. The back key does nothing.
class CreatorShopCompletePurchasePackPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    static Task<Ref<CreatorShopCompletePurchasePackPopupLayer>>
    Open(Ref<ILayerHandler> layers, Weak<ICreatorShopBackShopPurchasePack> backHandler);
    void Init(Weak<ICreatorShopBackShopPurchasePack> backHandler);
    void OnBack(BackReason /*reason*/) override {}

private:
    Ref<Q7Button> backButton;
    Weak<ICreatorShopBackShopPurchasePack> backShopHandler;
};

} // namespace Verant::Pomlet
