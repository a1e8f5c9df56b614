#pragma once

#include "app/Prelude.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace Engine {
class RawImage;
class ScrollSnap;
class Text;
} // namespace Engine
namespace luckyjumbo {
class PrizeInfo;
enum NextType : int;
} // namespace luckyjumbo

namespace Verant::Pomlet {

class ILuckyJumboOpenLayer;
class LuckyJumboModel;
class LuckyJumboSampleCreatureController;
class Q7Button;
class Q7RawImage;
class TextBalloon;
struct PomletSkinSetting;

/// One banner of the prizes; a tap on one that leads somewhere opens it.
class LuckyJumboPrizeBannerItem final : public UiComponent {
public:
    void Init(const std::string& url, ::luckyjumbo::NextType type, Callback<void(::luckyjumbo::NextType)> onClick);
    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> button;
    Ref<Q7RawImage> image;
    ::luckyjumbo::NextType type{};
    Callback<void(::luckyjumbo::NextType)> onClick;
};

/// The strip of prize banners, which turns to the next every few seconds while nobody presses it.
class LuckyJumboBannerController final : public UiComponent {
public:
    /// `onPrizeSample` opens the prize samples, and runs its argument when they close.
    void Init(std::vector<::luckyjumbo::PrizeInfo> banners, Callback<void(Callback<>)> onPrizeSample);
    void Describe(Fields& fields) override;

protected:
    void Update() override;

private:
    void OnClick(::luckyjumbo::NextType type);

    Ref<ScrollSnap> scrollSnap;
    Ref<LuckyJumboPrizeBannerItem> bannerItem;
    Ref<Node> pageDot;
    float interval = 4;
    std::vector<::luckyjumbo::PrizeInfo> banners;
    Callback<void(Callback<>)> onPrizeSample;
    bool isUpdate = false;
    float deltaTime = 0;
};

/// The lottery's notes, one line each.
class LuckyJumboNoteController final : public UiComponent {
public:
    void Setup(const std::vector<std::string>& notes);
    void Describe(Fields& fields) override;

private:
    Ref<Text> noteText;
    Ref<Node> textParent;
};

/// The lottery's main screen: the prizes, the sales and exchange periods, the tickets left, the banners and notes,
/// and the buttons to help, purchase, the player's tickets and the results, which follow the period and the stock.
class LuckyJumboMainLayer final : public AbstractSubLayer {
public:
    /// Fills the screen once; `skin` may be null.
    void Setup(Callback<> onClose, Ref<LuckyJumboModel> model, ILuckyJumboOpenLayer& layerOpener,
               const Ref<LuckyJumboSampleCreatureController>& creatureController, const PomletSkinSetting* skin);
    /// Shows what the model's period and stock allow.
    void UpdateDisplayByLuckyJumboState();
    /// Shows a polled stock: the count appears once fewer than `startCountDown` are left.
    void UpdateViewByStock(int stock, int startCountDown);
    void ActivateViewMyTicketsButton(bool show);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void ShowBalloon();
    void ApplySkin(const PomletSkinSetting* skin);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> buyButton;
    Ref<Q7Button> buyEndButton;
    Ref<Q7Button> viewMyTicketsButton;
    Ref<Q7Button> showResultButton;
    Ref<Q7Button> soldOutButton;
    Ref<Node> viewMyTicketsDisableObject;
    Ref<Node> bg;
    Ref<Node> footerBg;
    Ref<Node> countParent;
    Ref<Text> countText;
    Ref<Text> buyTermText;
    Ref<Text> exchangeTimeText;
    Ref<Text> exchangeTermText;
    Ref<Node> buyTermDateInfo;
    Ref<Node> exchangeTermDateInfo;
    Ref<Node> remainLabel;
    Ref<Node> ordinalLabel;
    Ref<Node> layoutSpace;
    Ref<RawImage> pomletImage;
    Ref<LuckyJumboBannerController> bannerController;
    Ref<LuckyJumboNoteController> noteController;
    Ref<TextBalloon> balloon;
    Ref<Node> logoNormal;
    Ref<Node> logoWinter;
    Ref<Node> logoImageParent;

    Weak<ILuckyJumboOpenLayer> layerOpener;
    Ref<LuckyJumboModel> model;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
