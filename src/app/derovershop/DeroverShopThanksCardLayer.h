#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ILayerVisible.h"
#include "app/derovershop/StreetShopDetail.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/UiComponent.h"

#include <optional>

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
class SeasonalTargetManager;

/// Whether a purchase holds a super-rare good; once it has, it stays so.
class DeroverShopThanksCardPurchasedItemInfoModel {
public:
    void CheckPurchasedItems(const StreetShopDetail& detail, const DeroverShopPurchaseMap& purchasedItems);
    void CheckItem(const DeroverShopItemData& item);
    bool IsPurchasedSuperRare() const { return isPurchasedSuperRare; }

private:
    bool isPurchasedSuperRare = false;
};

/// The card's picture, its words for a purchase or for a present, and the close button that waits for the card to
/// have played in.
class DeroverShopThanksCardUIController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// A shop without a card of the kind shows a card without picture, with the game's own thanks, which still closes.
    void Init(ILayerVisible& layerVisible, const std::optional<::streetstore::ThanksCardInfo>& thanksCardInfo,
              bool isPresent);
    /// Shows the words of a present or those of a purchase, and only those.
    void SetupText(const std::string& text, bool isPresent);
    void SetVisibleCloseButton(bool isShow);
    void SetTextColor(const Color& color, bool isPresent);

private:
    void OnClickClose();

    Ref<Q7RawImage> cardImage;
    Ref<Engine::Text> presentText;
    Ref<Engine::Text> purchaseText;
    Ref<Q7Button> closeButton;
    Weak<ILayerVisible> layerVisible;
};

/// Plays the card in. The card's clip raises its end event as it ends, on the animator's node where this stands,
/// and the card hears of it once.
class DeroverShopThanksCardAnimationController final : public UiComponent, public Engine::ClipEventReceiver {
public:
    static constexpr const char* TriggerName = "PlayCardAnimation";
    static constexpr const char* EndEventName = "EndCardAnimation";

    void Describe(Fields& fields) override;
    void StartAnimation(Callback<> onEndAnimation);
    /// The clip has reached its end.
    void OnEndAnimation();
    void OnClipEvent(const Engine::ClipEvent& event) override;

private:
    Ref<Engine::Animator> animator;
    Callback<> onEndAnimation;
};

/// The buttons under the card rise into place as they fade in.
class DeroverShopThanksCardButtonVisibleTransitionController final : public UiComponent {
public:
    static constexpr float Duration = 0.2f;
    /// How far below its place the target starts, in its parent's units.
    static constexpr float Distance = 177;

    void Describe(Fields& fields) override;
    void PlayVisibleAnimation();

private:
    Ref<Engine::CanvasGroup> canvasGroup;
    Ref<Node> target;
};

/// One row of what was bought.
class DeroverShopPurchasedItemViewerCell final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void SetText(const std::string& value);
    const SeasonalTargetManager* SeasonalManager() const { return seasonalManager.Get(); }

private:
    Ref<Engine::Text> text;
    Ref<SeasonalTargetManager> seasonalManager;
};

/// What was bought, in the order of the purchase, folded under a toggle: it unfolds growing and fading in, and comes
/// back to its top each time it opens.
class DeroverShopPurchasedItemViewer final : public UiComponent {
public:
    /// How long after it starts to unfold the list goes back to its top.
    static constexpr int ScrollResetDelay = 100;

    void Describe(Fields& fields) override;
    /// One row for each good of the purchase that the shop sells; the list starts folded and hidden.
    void Init(const StreetShopDetail& detail, const SeasonalCommands& seasonalCommands,
              const DeroverShopPurchaseMap& purchaseItems);
    void SetVisible(bool isShow);
    bool IsShowItemViewer() const { return isShowItemViewer; }

private:
    void OnClickButton();
    /// Brings the list to its folded or unfolded state.
    void Expand();
    Task<> ResetScrollLater();

    Ref<DeroverShopPurchasedItemViewerCell> cellTemplate;
    Ref<Q7ScrollRect> scrollRect;
    Ref<Node> listRoot;
    Ref<Engine::CanvasGroup> canvasGroup;
    Ref<Node> container;
    Ref<Q7Button> button;
    Ref<Node> upIcon;
    Ref<Node> downIcon;
    float duration = 0.3f;
    /// The row as the season dresses it, which every row copies.
    Ref<DeroverShopPurchasedItemViewerCell> cellInstance;
    bool isShowItemViewer = false;
    int scrollResets = 0;
    /// The list's height in the template, the most that it takes before it scrolls.
    float mostListHeight = -1;
};

/// A street shop's card of thanks after a purchase or a present: its picture and words play in with a sound, and
/// then the close button comes, with the list of what was bought folded away under its toggle. Closing it polls the
/// stock at once, which the purchase had stopped. Each kind of shop opens its own card on this.
class StreetShopThanksCardLayerBase : public AbstractSubLayer, public ILayerVisible {
public:
    void Describe(Fields& fields) override;

    virtual void Init(Weak<IGetDeroverShopHandlers> handlers, const DeroverShopPurchaseMap& purchasedItems,
                      bool isPresent);
    void OnBack(BackReason reason) override;
    void CloseLayer() override { Close(); }
    bool IsEndAnimation() const { return isEndAnimation; }

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnClose(CloseMode mode) override;
    virtual void StartAnimation();
    /// The card has played in: the close button and the list come.
    virtual void OnEndAnimation();
    void ApplySeasonal() const;
    /// One of the shop's cards for a present or for a purchase, by chance; none when the shop has none of the kind.
    std::optional<::streetstore::ThanksCardInfo> GetThanksCardInfo(bool isPresent) const;
    DeroverShopThanksCardUIController& UIController() const { return *uiController; }
    const Weak<IGetDeroverShopHandlers>& Handlers() const { return handlers; }

private:
    Ref<DeroverShopThanksCardUIController> uiController;
    Ref<DeroverShopThanksCardAnimationController> animationController;
    Ref<DeroverShopPurchasedItemViewer> purchasedItemViewer;
    Ref<DeroverShopThanksCardButtonVisibleTransitionController> buttonVisibleTransitionController;
    Ref<SeasonalTargetManager> seasonalManager;
    Weak<IGetDeroverShopHandlers> handlers;
    bool isEndAnimation = false;
};

/// The card of the park's shopkeeper.
class DeroverShopThanksCardLayer final : public StreetShopThanksCardLayerBase {
public:
    static Task<Ref<DeroverShopThanksCardLayer>> Open(Weak<IGetDeroverShopHandlers> handlers,
                                                      DeroverShopPurchaseMap purchasedItems, bool isPresent);
};

} // namespace Verant::Pomlet
