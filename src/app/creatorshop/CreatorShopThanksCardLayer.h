#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/derovershop/DeroverShopThanksCardLayer.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopHandler;
class IUserModel;
class Q7Button;
class Q7RawImage;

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

/// The creator's card after a purchase: a picture and words of thanks, what was bought, and a label of who bought it
/// and when. Closing it turns the creator's balloon to its words after a purchase, after a super-rare one its own.
class CreatorShopThanksCardLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

    static Task<Ref<CreatorShopThanksCardLayer>> Open(CreatorShopHandler& handler, DeroverShopPurchaseMap purchased,
                                                      bool isPresent);

    bool IsPurchasedSuperRare() const { return purchasedItemModel.IsPurchasedSuperRare(); }
    bool IsAnimationEnded() const { return animationEnded; }
    void OnBack(BackReason reason) override;

protected:
    bool UseCurtain() const override { return true; }
    bool IgnoreCurtainBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void Init(CreatorShopHandler& handler, const DeroverShopPurchaseMap& purchased, bool isPresent);
    Task<> PlayOpening();
    void UpdateBalloonSituation();

    Ref<Node> card;
    Ref<Q7RawImage> illustration;
    Ref<Engine::Text> cardText;
    Ref<Node> rowParent;
    Ref<Engine::Text> rowTemplate;
    Ref<CreatorShopPresentSlipView> slipView;
    Ref<Q7Button> closeButton;

    Weak<CreatorShopHandler> handler;
    DeroverShopThanksCardPurchasedItemInfoModel purchasedItemModel;
    bool animationEnded = false;
    bool reported = false;
};

} // namespace Verant::Pomlet
