/*
 * Runs the talk screen over the creator shop, from its opening to its closing. Open adds the
 * layer, and Init loads the script, prepares the stage and joins the proxy, which runs the script,
 * to the UI controller and to this layer as its host. The proxy then calls back for fades, popups
 * and trick effects. Many steps wait on other layers or on loading, so the closing flag is set
 * before any closing work and tested again after such waits. CloseTalk undoes behind a blackout
 * what Init did to the stage and the header.
 */
#include "app/creatorshop/talk/CreatorShopTalkViewLayer.h"

#include "app/assets/AssetHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/creatorshop/CreatorShopViewRenderController.h"
#include "app/creatorshop/talk/CreatorShopNoveltyItemPopupLayer.h"
#include "app/creatorshop/talk/CreatorShopPackRecommendViewLayer.h"
#include "app/creatorshop/talk/CreatorShopTalkViewUIController.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/player/ParkHom.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/effect/ZodOvodiActionEffectComponent.h"
#include "app/rigs/avatar/Diz.h"
#include "app/sound/SoundTypes.h"
#include "engine/async/Wait.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopTalkViewLayer);

namespace {

constexpr float CurtainSeconds = 0.25f;
constexpr float VipFadeSeconds = 0.5f;
constexpr int VipDarkMilliseconds = 1000;
/// How long an effect without an end of its own stays over the creator's head.
constexpr float TrickSeconds = 1.4f;

} // namespace

void CreatorShopTalkViewLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(renderController, uiController, selectPanel);
}

// Gives back null when Init refuses, after closing the layer it had added. The blackout is lifted
// on both paths, so a shop without a talk does not stay dark. The local Ref keeps the shop alive
// through the waits.
Task<Ref<CreatorShopTalkViewLayer>>
CreatorShopTalkViewLayer::Open(CreatorShopHandler& shop, Ref<CreatorShopObjectLayouter> stage, bool isEnterShop)
{
    const Ref<CreatorShopHandler> owner(&shop);
    ILayerHandler& layers = owner->LayerHandler();
    Ref<FadeLayer> curtain;
    if (!isEnterShop) {
        curtain = co_await layers.AddLayerAsync<FadeLayer>(LayerType::Curtain, SubLayerType::Blackout);
        co_await curtain->FadeIn(CurtainSeconds);
    }
    const Ref<CreatorShopTalkViewLayer> layer = co_await layers.AddLayerAsync<CreatorShopTalkViewLayer>(
        isEnterShop ? LayerType::Middle : LayerType::Front, SubLayerType::CreatorShopTalkViewLayer);
    Ref<CreatorShopTalkViewLayer> opened;
    if (co_await layer->Init(owner, std::move(stage)))
        opened = layer;
    else
        layer->Close(CloseMode::Force);
    if (curtain)
        co_await curtain->FadeOut(CurtainSeconds);
    co_return opened;
}

// The script is checked before anything else is changed, so a false result leaves the stage, the
// avatars and the header as they were. A missing table of texts does not stop the talk.
Task<bool> CreatorShopTalkViewLayer::Init(Ref<CreatorShopHandler> shop, Ref<CreatorShopObjectLayouter> stage)
{
    handler = shop;
    layouter = std::move(stage);
    const CreatorShopDetail& detail = shop->GetShopDetail();
    // The talk is the creator's; a shop whose script cannot be read opens without it.
    const std::string& asset = detail.TalkScriptAsset();
    std::optional<CreatorShopTalkTable> script = CreatorShopTalkSystemAssetLoader::Load(asset);
    if (!script) {
        Log::Warning("The creator shop {0} has no talk that can be read; it opens without one.", detail.StoreId());
        co_return false;
    }
    std::optional<std::vector<std::string>> table =
        CreatorShopTalkSystemAssetLoader::LoadLocalizeTable(asset + std::string(LocalizeAssetSuffix));
    if (!table)
        Log::Warning("The talk {0} has no table of texts; its ids show as they stand.", asset);

    // The order matters: the avatar is created, the scale is changed, and one frame passes before
    // the layout is read further down. A layout read earlier could give places the rigs have not
    // taken yet.
    co_await renderController->Init(layouter, true);
    if (layouter) {
        co_await layouter->CreateUserHom(shop->UserModel());
        layouter->UpdateScaleCreatorHom(true);
        // The rigs take their places in the frame after they are built.
        co_await NextFrame(Lifetime());
    }
    // The script moves into the system, and the system into the proxy, so the local script must
    // not be read after this.
    CreatorShopTalkSystem system(std::move(*script));
    CreatorShopTalkLocalizer texts(table ? *table : std::vector<std::string>(),
                                   LocalizeManager::Instance().CurrentLang());
    // The layer and the UI controller hold the proxy strongly, while it holds them weakly. Strong
    // references both ways would form a ring that keeps all of them alive.
    proxy = Make<CreatorShopTalkProxy>(Weak<ICreatorShopTalkView>(uiController.Get()), Weak<ICreatorShopTalkHost>(this),
                                       std::move(system), std::move(texts), detail.VipInfo());
    const CreatorShopObjectLayoutDataHolder layout =
        layouter ? layouter->GetLayoutDataHolder() : CreatorShopObjectLayoutDataHolder(nullptr, nullptr, nullptr);
    // The controller places the balloons once, from the head positions in this layout, so the
    // stage has to be settled by now. The sound callback is bound to this layer.
    uiController->Init(proxy, layout, detail.ColorSettings(), detail.VipInfo()->IsVip(),
                       Weak<ILayerHandler>(&shop->LayerHandler()), {this, [] { PlaySe(SeType::ParkBalloon); }});
    // Hidden last, when nothing can refuse the talk any more; CloseTalkAsync shows it again.
    SetVisibleHeader(false);
    co_return true;
}

// Does nothing before Init has made the proxy or once closing has begun.
void CreatorShopTalkViewLayer::StartTalk(bool isFirstVisit)
{
    if (proxy && !closing)
        proxy->StartTalk(isFirstVisit);
}

void CreatorShopTalkViewLayer::CloseTalk(Weak<AbstractSubLayer> closeLayer)
{
    // The end of a block, a skip and the pack's button may all ask; the talk closes once.
    if (closing)
        return;
    // Set before the first wait, so a second request in the same frame already finds it.
    closing = true;
    if (proxy) {
        // Marked closed before the cancelling, so whatever the cancelling wakes already sees a
        // closed talk.
        proxy->MarkClosed();
        proxy->CancelController().Cancel();
    }
    CloseTalkAsync(std::move(closeLayer)).Forget();
}

// The screen is dark before the stage changes, so the player's avatar does not vanish in plain
// view. If the shop is already gone there is no curtain, but the rest of the closing still runs.
// The curtain is held in a local reference, because it lifts after this layer has been closed.
Task<> CreatorShopTalkViewLayer::CloseTalkAsync(Weak<AbstractSubLayer> closeLayer)
{
    const Ref<CreatorShopHandler> shop = handler;
    Ref<FadeLayer> curtain;
    if (shop) {
        curtain = co_await shop->LayerHandler().AddLayerAsync<FadeLayer>(LayerType::Front, SubLayerType::Blackout);
        co_await curtain->FadeIn(CurtainSeconds);
    }
    if (layouter) {
        // These two calls undo CreateUserHom and the enlarged scale from Init.
        layouter->DisposeUserHom();
        layouter->UpdateScaleCreatorHom(false);
    }
    SetVisibleHeader(true);
    if (const Ref<AbstractSubLayer> alsoClosing = closeLayer)
        alsoClosing->Close(CloseMode::Force);
    Close(CloseMode::Force);
    if (curtain)
        co_await curtain->FadeOut(CurtainSeconds);
}

void CreatorShopTalkViewLayer::PlayVipFade(Callback<> whileDark, Callback<> afterwards)
{
    VipFade(std::move(whileDark), std::move(afterwards)).Forget();
}

// The curtain takes half a second to fall, stays dark for one second and takes half a second to
// lift, about two seconds besides the time to add its layer. If the shop is gone or the talk is
// closing at the start, neither callback runs.
Task<> CreatorShopTalkViewLayer::VipFade(Callback<> whileDark, Callback<> afterwards)
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || closing)
        co_return;
    const Ref<FadeLayer> curtain =
        co_await shop->LayerHandler().AddLayerAsync<FadeLayer>(LayerType::Front, SubLayerType::Blackout);
    co_await curtain->FadeIn(VipFadeSeconds);
    co_await DelayMilliseconds(VipDarkMilliseconds);
    // A talk that closed in the dark leaves its screen alone; the curtain still lifts.
    if (!closing)
        whileDark();
    co_await curtain->FadeOut(VipFadeSeconds);
    if (!closing)
        afterwards();
}

// The pack's layer gets the talk as a weak closer, so it can ask for the closing without keeping
// the talk alive.
void CreatorShopTalkViewLayer::OpenPackRecommend()
{
    if (const Ref<CreatorShopHandler> shop = handler)
        CreatorShopPackRecommendViewLayer::Open(*shop, Weak<ICreatorShopTalkCloser>(this)).Forget();
}

void CreatorShopTalkViewLayer::OpenNovelty(Callback<> onClose)
{
    if (const Ref<CreatorShopHandler> shop = handler)
        CreatorShopNoveltyItemPopupLayer::Open(*shop, std::move(onClose)).Forget();
}

// Gives null when the creator, the assets or the template is missing, or when the talk began to
// close during the load, so callers must expect no effect. Without a head bone the effect is
// placed from the avatar's own position.
Task<Ref<Node>> CreatorShopTalkViewLayer::LoadTrickEffect(std::string assetName)
{
    const Ref<CreatorShopHandler> shop = handler;
    const Ref<Diz> creator = layouter ? layouter->CreatorHom() : nullptr;
    const Ref<AssetHandler> assets = shop ? shop->GetAssetHandler() : nullptr;
    if (!creator || !assets)
        co_return nullptr;
    const Ref<Template> effect = co_await Park::ZodOvodiActionUtils::LoadZodOvodiTemplate(assets, assetName);
    // The load can take many frames, so the closing flag and the creator are tested again before a
    // node is made.
    if (!effect || closing || !creator)
        co_return nullptr;
    Node& avatar = creator->GetNode();
    const Ref<Node> placed = effect->Instantiate(Ref<Node>(&avatar));
    CreatorShopTalkCommandZodOvodi::SetSortLayerDefault(*placed);
    // Over the head, as the park shows its tricks.
    if (const Ref<Node> head = CreatorShopObjectLayouter::FindHeadBone(avatar))
        Park::ParkHom::ApplyOverheadEffectPlayPosition(avatar, *head, *placed);
    else
        placed->SetWorldPosition(avatar.WorldPosition() + Vec3(0, Park::ParkHom::OverheadHeight, -2));
    co_return placed;
}

// An effect with a component of its own decides its own length; another is given TrickSeconds,
// about 84 frames at 60 a second. This method only waits and does not remove the node.
Task<> CreatorShopTalkViewLayer::PlayTrickEffect(Ref<Node> effect, CancellationToken token)
{
    if (const Ref<Park::ZodOvodiActionEffectComponent> played = effect->Get<Park::ZodOvodiActionEffectComponent>()) {
        try {
            co_await played->Play(token);
        } catch (const OperationCancelled&) {
            co_return; // A stop by the skip ends the effect quietly.
        }
        co_return;
    }
    float passed = 0;
    // Ends at the time limit, at a cancel, or when the effect is gone. The frame wait takes no
    // token, so a cancel is noticed here at the next frame and not through an exception.
    while (passed < TrickSeconds && !token.IsCancelled() && effect) {
        co_await NextFrame();
        passed += Time::Delta();
    }
}

void CreatorShopTalkViewLayer::SetVisibleHeader(bool visible)
{
    if (const Ref<CreatorShopHandler> shop = handler)
        shop->ShowHeader(visible);
}

Task<> CreatorShopTalkViewLayer::OnOpen()
{
    // The stage's picture reaches into the screen's margins, and the answers' panel into the bottom one.
    SafeAreaExpansion(*renderController, ExpansionDirection::All);
    SafeAreaExpansion(*RectTransform::Of(*selectPanel), ExpansionDirection::Bottom);
    co_await AbstractSubLayer::OnOpen();
}

// The layer can be destroyed without CloseTalk, so the flag and the proxy are marked here as well.
// The proxy is null when Init refused the talk.
void CreatorShopTalkViewLayer::OnDestroy()
{
    closing = true;
    if (proxy)
        proxy->MarkClosed();
    AbstractSubLayer::OnDestroy();
}

} // namespace Verant::Pomlet
