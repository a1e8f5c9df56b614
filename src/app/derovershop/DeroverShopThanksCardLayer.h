#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/animation/Tween.h"

#include <vector>

namespace Engine {
class Animator;
class CanvasGroup;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class IGetDeroverShopHandlers;
class Q7Button;
class Q7RawImage;
class Q7ScrollRect;

/// Whether a purchase holds a super-rare good; once it has, it stays so.
class DeroverShopThanksCardPurchasedItemInfoModel {
public:
    void CheckPurchasedItems(const StreetShopDetail& detail, const DeroverShopPurchaseMap& purchasedItems);
    void CheckItem(const DeroverShopItemData& item);
    bool IsPurchasedSuperRare() const { return isPurchasedSuperRare; }

private:
    bool isPurchasedSuperRare = false;
};

/// The shop's card of thanks after a purchase or a present: its picture and words play in with a sound, and then
/// the close button comes, with the list of what was bought folded away under its toggle. Closing it polls the
/// stock at once, which the purchase had stopped.
class DeroverShopThanksCardLayer final : public AbstractSubLayer {
public:
    static constexpr const char* TriggerName = "PlayCardAnimation";
    static constexpr const char* EndEventName = "EndCardAnimation";
    static constexpr float ButtonDuration = 0.2f;
    static constexpr float ButtonDistance = 177;
    static constexpr int ScrollResetDelay = 100;

    void Describe(Fields& fields) override;

    static Task<Ref<DeroverShopThanksCardLayer>> Open(Weak<IGetDeroverShopHandlers> handlers,
                                                      DeroverShopPurchaseMap purchasedItems, bool isPresent);
    void Init(Weak<IGetDeroverShopHandlers> handlers, const DeroverShopPurchaseMap& purchasedItems, bool isPresent);
    void OnBack(BackReason reason) override;
    bool IsEndAnimation() const { return isEndAnimation; }
    /// The card's animation has reached its end.
    void OnEndAnimation();

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnClose(CloseMode mode) override;

private:
    void StartAnimation();
    void SetItemViewerOpen(bool open);
    Task<> ResetScrollLater();

    Ref<Q7RawImage> cardImage;
    Ref<Engine::Text> presentText;
    Ref<Engine::Text> purchaseText;
    Ref<Q7Button> closeButton;
    Ref<Engine::Animator> cardAnimator;
    Ref<Node> buttonsGroup;
    Ref<Node> itemViewer;
    Ref<Q7Button> itemViewerButton;
    Ref<Node> upIcon;
    Ref<Node> downIcon;
    Ref<Node> listRoot;
    Ref<Q7ScrollRect> scrollRect;
    Ref<Node> container;
    Ref<Engine::Text> rowTemplate;
    float duration = 0.3f;
    Weak<IGetDeroverShopHandlers> handlers;
    bool isEndAnimation = false;
    bool isShowItemViewer = false;
    int scrollResets = 0;
};

} // namespace Verant::Pomlet
