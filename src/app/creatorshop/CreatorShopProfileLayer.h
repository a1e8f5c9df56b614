#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/creatorshop/CreatorShopColorSettings.h"
#include "app/creatorshop/CreatorShopProfileModels.h"
#include "app/derovershop/SwipeImageViewerLayer.h"
#include "engine/animation/Tween.h"
#include "engine/ui/controls/Toggle.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class Graphic;
class Text;
} // namespace Engine

namespace streetstore {
class RelatedGachaThemeInfo;
} // namespace streetstore

namespace Verant::Pomlet {

class CreatorShopHandler;
class ILayerHandler;
class Q7Button;
class Q7RawImage;

/// Hears a tap on one of the slideshow's dots.
class ICreatorShopProfileIndicatorClickHandler {
public:
    virtual void OnClick(int index) = 0;

protected:
    ~ICreatorShopProfileIndicatorClickHandler() = default;
};

/// Hears that the player chose another image by its dot.
class ICreatorShopProfileIndicatorActiveChangeHandler {
public:
    virtual void OnActiveChanged(int index) = 0;

protected:
    ~ICreatorShopProfileIndicatorActiveChangeHandler() = default;
};

/// One dot under the creator's slideshow. A tap does not toggle it: it tells its row which image was asked for.
class CreatorShopProfileIndicatorToggle final : public Engine::Toggle {
public:
    void Setup(Weak<ICreatorShopProfileIndicatorClickHandler> clickHandler, int position);
    void OnPointerClick(PointerEvent& event) override;

private:
    Weak<ICreatorShopProfileIndicatorClickHandler> handler;
    int index = 0;
};

/// The row of dots under the slideshow, one an image, the shown one lit; a tap on a dot asks for its image.
class CreatorShopProfileIndicatorController final : public SwipeImageViewerIndicatorController,
                                                    public ICreatorShopProfileIndicatorClickHandler {
public:
    void Init(int count, int index) override;
    void OnClick(int index) override;
    void SetEventHandler(Weak<ICreatorShopProfileIndicatorActiveChangeHandler> handler);

private:
    Weak<ICreatorShopProfileIndicatorActiveChangeHandler> activeChangeHandler;
};

/// The slideshow's two stacked pictures: the front one fades away to show the one behind, which then comes to the
/// front, after a while or at once.
class CreatorShopDetailPopupPreviewSwapController final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    void Init(Callback<> onStart, Callback<> onComplete);
    void LoadFront(const std::string& url, Callback<> onLoaded);
    /// Drops a swap that waits; `onFailed` when no picture comes.
    void LoadBack(const std::string& url, Callback<> onLoaded, Callback<> onFailed);
    /// The fade, after the image has stood its while.
    void ReserveSwap();
    /// The fade, now.
    void Swap();
    /// Drops a swap that waits, and any picture still on its way.
    void Cancel();
    void Hide();

private:
    Q7RawImage& FrontImage() const;
    Q7RawImage& BackImage() const;
    void StartFade(bool afterInterval);

    std::vector<Ref<Q7RawImage>> images;
    float duration = 0.5f;
    float interval = 5;
    std::optional<Engine::Tween> tween;
    Callback<> onStart;
    Callback<> onComplete;
    int loadSerial = 0;
};

/// The creator's slideshow: the pictures with their comments in the balloon's colours, the buttons either side and
/// the dots. It turns on by itself and answers the player's taps; while a picture changes its controls wait.
class CreatorShopDetailPopupPreviewController final : public UiComponent,
                                                      public ICreatorShopProfileIndicatorActiveChangeHandler {
public:
    static constexpr float DefaultCommentFadeDuration = 0.2f;

    void Describe(Fields& fields) override;

    void Init(std::vector<const ::streetstore::DetailImageInfo*> details,
              const CreatorShopColorSettings::BalloonColor& colors);
    void OnClickNext();
    void OnClickPrev();
    void OnActiveChanged(int index) override;
    /// Stops the slideshow: the page closes.
    void Stop();

    const CreatorShopDetailPopupPreviewModel& Model() const { return model; }
    bool IsInputEnabled() const;

private:
    void OnFirstLoadComplete();
    void LoadBack(const ::streetstore::DetailImageInfo* info, bool immediate);
    void OnStartSwap();
    void OnCompleteSwap();
    void ShowComment();
    void SetInput(bool enabled);
    Engine::CanvasGroup& CommentGroup() const;

    Ref<CreatorShopDetailPopupPreviewSwapController> swapController;
    Ref<CreatorShopProfileIndicatorController> indicatorController;
    Ref<Q7Button> prevButton;
    Ref<Q7Button> nextButton;
    Ref<Node> inputController;
    Ref<Engine::Text> comment;
    Ref<Engine::Graphic> commentBg;
    Ref<Node> commentGroup;
    float commentFadeDuration = DefaultCommentFadeDuration;
    CreatorShopDetailPopupPreviewModel model;
};

/// The creator's links: a homepage, which opens inside the game when it is the game's own site, and the two
/// services, which open outside it.
class CreatorShopDetailPopupSnsController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<ILayerHandler> layerHandler, const std::vector<std::string>& urls, std::string_view appSitePrefix);
    const CreatorShopDetailPopupSnsModel& Model() const { return model; }

private:
    void Open(const std::string& url, bool inGame);
    Task<> OpenWebView(std::string url);

    Ref<Q7Button> homepageButton;
    Ref<Q7Button> instagramButton;
    Ref<Q7Button> twitterButton;
    Weak<ILayerHandler> layerHandler;
    CreatorShopDetailPopupSnsModel model;
};

/// The creator's words and the page's close button.
class CreatorShopDetailPopupUIController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(const std::string& profileText, Weak<AbstractSubLayer> layerVisible);

private:
    Ref<Engine::Text> profile;
    Ref<Q7Button> closeButton;
    Weak<AbstractSubLayer> layerVisible;
};

/// The picture of one related gacha: its banner and the mark of an ended term.
class CreatorShopGachaListItemView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void SetView(const CreatorShopGachaListItemModel& model);

private:
    Ref<Q7RawImage> image;
    Ref<Node> endObject;
};

/// One related gacha: a tap opens the gacha shop on its theme and gacha, which comes back to the creator's shop.
class CreatorShopGachaListItemController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(CreatorShopGachaListItemModel model, Weak<CreatorShopHandler> scene);
    const CreatorShopGachaListItemModel& Model() const { return model; }

private:
    Ref<CreatorShopGachaListItemView> view;
    Ref<Q7Button> button;
    CreatorShopGachaListItemModel model;
    /// The shop's scene handler and temporary data.
    Weak<CreatorShopHandler> sceneHandler;
};

/// The gachas that go with the shop, newest first, each a copy of the item template.
class CreatorShopGachaListController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// `scene` gives the scene handler and the temporary data that a tap uses.
    void Init(const std::vector<::streetstore::RelatedGachaThemeInfo>& gachas, Weak<CreatorShopHandler> scene);

private:
    Ref<CreatorShopGachaListItemController> itemTemplate;
    Ref<Node> container;
};

/// The creator's page: a slideshow of the creator's work with comments in the balloon's colours, the creator's
/// words, links to the creator's pages, and the gachas that go with the shop. It asks no server.
class CreatorShopProfileLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    static Task<Ref<CreatorShopProfileLayer>> Open(CreatorShopHandler& handler);

    const CreatorShopDetailPopupPreviewModel& Preview() const { return previewController->Model(); }
    bool IsPreviewInputEnabled() const { return previewController->IsInputEnabled(); }
    const CreatorShopDetailPopupSnsModel& Links() const { return snsController->Model(); }

    /// The address prefix of the game's own site, from the configured pages.
    static std::string AppSitePrefix();

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void Init(CreatorShopHandler& handler);

    Ref<Engine::Graphic> bg;
    Ref<CreatorShopDetailPopupPreviewController> previewController;
    Ref<CreatorShopDetailPopupSnsController> snsController;
    Ref<CreatorShopDetailPopupUIController> uiController;
    Ref<CreatorShopGachaListController> gachaListController;
    Ref<Node> gachaEmpty;
};

} // namespace Verant::Pomlet
