#pragma once

#include "app/derovershop/DeroverShopThanksCardLayer.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class IUserModel;

/// Who sends the card and when: the player's avatar and island, and today's date in the device's time.
class CreatorShopPresentSlipView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(const IUserModel& userModel);

private:
    Ref<Engine::Text> homName;
    Ref<Engine::Text> island;
    Ref<Engine::Text> date;
};

/// The creator's card after a purchase: the street shop's card in the creator's colour, with a label of who bought
/// and when. Closing it turns the creator's balloon to its words after a purchase, after a super-rare one its own.
class CreatorShopThanksCardLayer final : public StreetShopThanksCardLayerBase {
public:
    void Describe(Fields& fields) override;

    static Task<Ref<CreatorShopThanksCardLayer>> Open(Weak<IGetDeroverShopHandlers> handlers,
                                                      DeroverShopPurchaseMap purchasedItems, bool isPresent);
    void Init(Weak<IGetDeroverShopHandlers> handlers, const DeroverShopPurchaseMap& purchasedItems,
              bool isPresent) override;

    bool IsPurchasedSuperRare() const { return purchasedItemModel.IsPurchasedSuperRare(); }

protected:
    Task<> OnClose(CloseMode mode) override;

private:
    void UpdateBalloonSituation();

    Ref<CreatorShopPresentSlipView> slipView;
    DeroverShopThanksCardPurchasedItemInfoModel purchasedItemModel;
    bool reported = false;
};

} // namespace Verant::Pomlet
