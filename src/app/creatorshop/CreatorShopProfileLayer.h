#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/creatorshop/CreatorShopProfileModels.h"
#include "engine/animation/Tween.h"
#include "engine/ui/controls/Toggle.h"

#include <optional>
#include <vector>

namespace Engine {
class CanvasGroup;
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopHandler;
class CreatorShopProfileLayer;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// One dot under the creator's slideshow. A tap does not toggle it: it asks the page to show that image.
class CreatorShopProfileIndicatorToggle final : public Engine::Toggle {
public:
    void Setup(CreatorShopProfileLayer& page, int position);
    void OnPointerClick(PointerEvent& event) override;

private:
    Weak<CreatorShopProfileLayer> handler;
    int index = 0;
};

/// One related gacha on the creator's page: its banner, an ended mark, and the way into its shop page.
class CreatorShopGachaListItem final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(CreatorShopGachaListItemModel model, CreatorShopHandler& handler);

private:
    Ref<Q7RawImage> image;
    Ref<Node> endObject;
    Ref<Q7Button> button;
    CreatorShopGachaListItemModel model;
    Weak<CreatorShopHandler> handler;
};

/// The creator's page: a slideshow of the creator's work with comments in the balloon's colours, the creator's
/// words, links to the creator's pages, and the gachas that go with the shop. It asks no server.
class CreatorShopProfileLayer final : public AbstractSubLayer {
public:
    /// How long an image stays before the next, and how long their cross-fade and a comment's fade take.
    static constexpr float SwapInterval = 5;
    static constexpr float SwapDuration = 0.5f;
    static constexpr float CommentFadeDuration = 0.2f;

    void Describe(Fields& fields) override;
    static Task<Ref<CreatorShopProfileLayer>> Open(CreatorShopHandler& handler);

    void OnClickNext();
    void OnClickPrev();
    /// A dot was tapped: the image at its position comes.
    void OnActiveChanged(int index);

    const CreatorShopDetailPopupPreviewModel& Preview() const { return model; }
    bool IsPreviewInputEnabled() const;
    const CreatorShopDetailPopupSnsModel& Links() const { return links; }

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
    void InitPreview();
    void InitLinks();
    void InitGachaList();
    Q7RawImage& FrontImage() const;
    Q7RawImage& BackImage() const;
    /// Loads an image into the back; when it has come the swap is reserved, or starts at once.
    void LoadBack(const ::streetstore::DetailImageInfo* info, bool immediate);
    void ReserveSwap(bool immediate);
    void OnStartSwap();
    void OnCompleteSwap();
    void ShowComment();
    void SetPreviewInput(bool enabled);
    void SelectDot();
    Engine::CanvasGroup& CommentGroup() const;
    Engine::CanvasGroup& InputGroup() const;
    void OpenLink(const std::string& url, bool inGame);
    Task<> OpenWebView(std::string url);

    Ref<Engine::Graphic> bg;
    std::vector<Ref<Q7RawImage>> images;
    Ref<Q7Button> prevButton;
    Ref<Q7Button> nextButton;
    Ref<Node> previewInput;
    Ref<Engine::Text> comment;
    Ref<Engine::Graphic> commentBg;
    Ref<Node> commentRoot;
    Ref<Node> dotParent;
    Ref<CreatorShopProfileIndicatorToggle> dotTemplate;
    Ref<Engine::Text> profile;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> homepageButton;
    Ref<Q7Button> instagramButton;
    Ref<Q7Button> twitterButton;
    Ref<Node> gachaContainer;
    Ref<CreatorShopGachaListItem> gachaTemplate;
    Ref<Node> gachaEmpty;

    Weak<CreatorShopHandler> handler;
    CreatorShopDetailPopupPreviewModel model;
    CreatorShopDetailPopupSnsModel links;
    std::vector<Ref<CreatorShopProfileIndicatorToggle>> dots;
    std::optional<Engine::Tween> swapTween;
    int loadSerial = 0;
};

} // namespace Verant::Pomlet
