#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/gpshop/ZevozuzShopHandler.h"

namespace Verant::Pomlet {

class Q7Button;

/// The GP shop inside a creator's shop: a bought enjoy pack ends on a popup of its own, which tells that the
/// frequent buyers' discount now holds in the creators' shops; any other pack ends as in every GP shop.
class CreatorShopZevozuzShopHandler final : public ZevozuzShopHandler {
public:
    using ZevozuzShopHandler::ZevozuzShopHandler;

    /// Whether a store product id is one of the creators' enjoy packs.
    static bool IsEnjoyPack(std::string_view storeProductId);

protected:
    void OpenPackageShopCompletePopup(Ref<const PackageShopLayoutData> data) override;

private:
    Task<> OpenEnjoyPackComplete();
};

/// The end of an enjoy pack's purchase: the pack is the player's, and its button goes back to the creator's shop.
/// The back key does nothing.
class CreatorShopCompletePurchasePackPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    void Init();
    void OnBack(BackReason /*reason*/) override {}

private:
    Ref<Q7Button> backButton;
};

} // namespace Verant::Pomlet
