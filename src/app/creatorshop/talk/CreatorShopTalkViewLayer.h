#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/creatorshop/talk/CreatorShopTalkScript.h"

#include <string>
#include <vector>

namespace Engine {
class Graphic;
class RawImage;
class RenderTexture;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopHandler;
class CreatorShopObjectLayouter;
class Q7Button;

/// The wait after a chosen answer, which a skip pauses or stops.
class CreatorShopTalkAutoProgress final : public Object, public ICreatorShopTalkCommandCancelHandler {
public:
    void Start(Ref<CreatorShopTalkProxy> proxy, float seconds);
    void Cancel() override;
    void Pause() override { isPaused = true; }
    void Restart() override { isPaused = false; }

private:
    Task<> Run(Ref<CreatorShopTalkProxy> proxy, float seconds, CancellationToken token);

    std::optional<CancellationSource> cancellation;
    bool isPaused = false;
};

/// The talk with the creator: the stage seen closer, with the player's own avatar beside the creator, the creator's
/// balloon over her head and the player's answer over the player's, a tap to go on, three answers on a panel, and a
/// skip that asks first. It runs the shop's talk script and closes itself once; afterwards the shop is as it was.
class CreatorShopTalkViewLayer final : public AbstractSubLayer,
                                       public ICreatorShopTalkView,
                                       public ICreatorShopTalkHost {
public:
    /// The talk's table of texts is the script's resource with this after its name.
    static constexpr std::string_view LocalizeAssetSuffix = ".localize";

    void Describe(Fields& fields) override;

    /// Opens the talk over the shop, or none when the shop has no talk that can be read.
    static Task<Ref<CreatorShopTalkViewLayer>> Open(CreatorShopHandler& handler,
                                                    Ref<CreatorShopObjectLayouter> layouter, bool isEnterShop);
    void StartTalk(bool isFirstVisit);
    bool IsClosing() const { return closing; }
    const Ref<CreatorShopTalkProxy>& Proxy() const { return proxy; }

    void ShowText(const std::string& name, const std::string& text) override;
    void HideText() override;
    void ShowSelect(const std::array<std::string, CreatorShopTalkCommandSelect::SelectTextCount>& texts) override;
    void HideSelect() override;
    void SetModeVip(bool vip) override { modeVip = vip; }

    void CloseTalk() override;
    void PlayVipFade(Callback<> whileDark, Callback<> afterwards) override;
    void OpenPackRecommend() override;
    void OpenNovelty(Callback<> onClose) override;
    Task<Ref<Node>> LoadTrickEffect(std::string assetName) override;
    Task<> PlayTrickEffect(Ref<Node> effect, CancellationToken token) override;

protected:
    bool UseCurtain() const override { return true; }
    Color CurtainColor() const override { return {0, 0, 0, 0}; }
    void OnBack(BackReason /*reason*/) override {}
    Task<> OnOpen() override;
    void OnDestroy() override;

private:
    bool Init(CreatorShopHandler& handler, Ref<CreatorShopObjectLayouter> layouter);
    Task<> PrepareStage(Ref<CreatorShopHandler> shop);
    Task<> ShowBalloon(Ref<Node> balloon, Callback<> onShown);
    void PlaceBalloon(Node& balloon, const std::optional<Vec3>& head);
    void OnClickScreen();
    void OnSelect(int index);
    Task<> OnClickSkip();
    Task<> CloseTalkAsync();
    Task<> VipFade(Callback<> whileDark, Callback<> afterwards);
    void SetVisibleHeader(bool visible);
    void ShowTapArea(bool shown);

    Ref<Engine::RawImage> talkImage;
    Ref<Node> creatorBalloon;
    Ref<Engine::Text> creatorName;
    Ref<Engine::Text> creatorText;
    std::vector<Ref<Engine::Graphic>> creatorBgImages;
    Ref<Node> clickMarker;
    Ref<Node> userBalloon;
    Ref<Engine::Text> userText;
    Ref<Q7Button> inputHandler;
    Ref<Q7Button> skipButton;
    Ref<Node> selectPanel;
    std::vector<Ref<Q7Button>> answerButtons;
    std::vector<Ref<Engine::Text>> answerTexts;
    float autoProgressSelect = 3;
    float balloonSeconds = 0.35f;
    Vec2 balloonOffset{0, 60};
    float balloonMinX = 200;
    float balloonMaxX = 550;

    Weak<CreatorShopHandler> handler;
    Ref<CreatorShopObjectLayouter> layouter;
    Ref<Engine::RenderTexture> talkTexture;
    Ref<CreatorShopTalkProxy> proxy;
    Ref<CreatorShopTalkAutoProgress> autoProgress;
    bool modeVip = false;
    bool closing = false;
    int balloonSerial = 0;
};

} // namespace Verant::Pomlet
