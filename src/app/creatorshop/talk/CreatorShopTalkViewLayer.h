#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/creatorshop/talk/CreatorShopTalkScript.h"

#include <string>

namespace Verant::Pomlet {

class CreatorShopHandler;
class CreatorShopObjectLayouter;
class CreatorShopTalkViewUIController;
class CreatorShopViewRenderController;
class FadeLayer;

/// The talk with the creator: the stage seen closer, with the player's own avatar beside the creator, the creator's
/// balloon over her head and the player's answer over the player's, a tap to go on, three answers on a panel, and a
/// skip that asks first. It runs the shop's talk script and closes itself once; afterwards the shop is as it was.
class CreatorShopTalkViewLayer final : public AbstractSubLayer, public ICreatorShopTalkHost {
public:
    /// The talk's table of texts is the script's resource with this after its name.
    static constexpr std::string_view LocalizeAssetSuffix = ".localize";

    void Describe(Fields& fields) override;

    /// Opens the talk over the shop, or none when the shop has no talk that can be read. On entering the shop it
    /// opens behind the scene's curtain; later it comes behind a short blackout of its own.
    static Task<Ref<CreatorShopTalkViewLayer>> Open(CreatorShopHandler& handler,
                                                    Ref<CreatorShopObjectLayouter> layouter, bool isEnterShop);
    void StartTalk(bool isFirstVisit);
    bool IsClosing() const { return closing; }
    const Ref<CreatorShopTalkProxy>& Proxy() const { return proxy; }
    const Ref<CreatorShopTalkViewUIController>& UIController() const { return uiController; }

    void CloseTalk(Weak<AbstractSubLayer> closeLayer) override;
    void PlayVipFade(Callback<> whileDark, Callback<> afterwards) override;
    void OpenPackRecommend() override;
    void OpenNovelty(Callback<> onClose) override;
    Task<Ref<Node>> LoadTrickEffect(std::string assetName) override;
    Task<> PlayTrickEffect(Ref<Node> effect, CancellationToken token) override;

protected:
    bool UseCurtain() const override { return true; }
    Color CurtainColor() const override { return {0, 0, 0, 0}; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::NONE; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::NONE; }
    /// The talk ignores the back key; the skip button is the way out.
    void OnBack(BackReason /*reason*/) override {}
    Task<> OnOpen() override;
    void OnDestroy() override;

private:
    Task<bool> Init(Ref<CreatorShopHandler> handler, Ref<CreatorShopObjectLayouter> layouter);
    Task<> CloseTalkAsync(Weak<AbstractSubLayer> closeLayer);
    Task<> VipFade(Callback<> whileDark, Callback<> afterwards);
    void SetVisibleHeader(bool visible);

    Ref<CreatorShopViewRenderController> renderController;
    Ref<CreatorShopTalkViewUIController> uiController;
    Ref<Node> selectPanel;

    Weak<CreatorShopHandler> handler;
    Ref<CreatorShopObjectLayouter> layouter;
    Ref<CreatorShopTalkProxy> proxy;
    bool closing = false;
};

} // namespace Verant::Pomlet
