#include "app/creatorshop/talk/CreatorShopTalkViewLayer.h"

#include "app/assets/AssetHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/creatorshop/CreatorShopParts.h"
#include "app/creatorshop/talk/CreatorShopNoveltyItemPopupLayer.h"
#include "app/creatorshop/talk/CreatorShopPackRecommendViewLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/rigs/avatar/Diz.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/system/FadeLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/assets/TextAsset.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopTalkViewLayer);

namespace {

constexpr float CurtainSeconds = 0.25f;
constexpr float VipFadeSeconds = 0.5f;
constexpr int VipDarkMilliseconds = 1000;
/// How long a trick's effect stays over the creator's head.
constexpr float TrickSeconds = 1.4f;
/// How far above the head bone a trick shows, in world units.
constexpr float TrickHeight = 3.0f;
/// How many frames the talk's picture may wait for its size.
constexpr int MaxLayoutFrames = 10;

} // namespace

void CreatorShopTalkAutoProgress::Start(Ref<CreatorShopTalkProxy> proxy, float seconds)
{
    cancellation.emplace();
    isPaused = false;
    proxy->CancelController().Register(*this);
    Run(std::move(proxy), seconds, cancellation->Token()).Forget();
}

void CreatorShopTalkAutoProgress::Cancel()
{
    if (cancellation)
        cancellation->Cancel();
    isPaused = false;
}

Task<> CreatorShopTalkAutoProgress::Run(Ref<CreatorShopTalkProxy> proxy, float seconds, CancellationToken token)
{
    float passed = 0;
    while (passed < seconds && !token.IsCancelled()) {
        co_await NextFrame();
        if (!isPaused)
            passed += Time::Delta();
    }
    if (token.IsCancelled())
        co_return;
    proxy->CancelController().Unregister(*this);
    proxy->OnAnswerChosen();
}

void CreatorShopTalkViewLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(talkImage, creatorBalloon, creatorName, creatorText, creatorBgImages, clickMarker, userBalloon, userText,
           inputHandler, skipButton, selectPanel, answerButtons, answerTexts);
    OPTIONAL_FIELDS(autoProgressSelect, balloonSeconds, balloonOffset, balloonMinX, balloonMaxX);
}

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
    if (layer->Init(*owner, std::move(stage))) {
        co_await layer->PrepareStage(owner);
        opened = layer;
    } else {
        layer->Close(CloseMode::Force);
    }
    if (curtain)
        co_await curtain->FadeOut(CurtainSeconds);
    co_return opened;
}

bool CreatorShopTalkViewLayer::Init(CreatorShopHandler& shop, Ref<CreatorShopObjectLayouter> stage)
{
    handler = &shop;
    layouter = std::move(stage);
    const CreatorShopDetail& detail = *shop.GetShopDetail();
    // The talk is the creator's; a shop whose script cannot be read opens without it.
    const std::string& asset = detail.TalkScriptAsset();
    const Ref<TextAsset> script = asset.empty() ? nullptr : TextAsset::TryLoad(asset);
    if (!script) {
        Log::Warning("The creator shop {0} has no talk that can be read; it opens without one.", detail.StoreId());
        return false;
    }
    const Ref<TextAsset> table = TextAsset::TryLoad(asset + std::string(LocalizeAssetSuffix));
    CreatorShopTalkSystem system(
        CreatorShopTalkSystemParser::Parse(CreatorShopTalkSystemParser::ReadAllLine(script->Text())));
    CreatorShopTalkLocalizer texts(CreatorShopTalkSystemParser::ReadAllLine(table ? table->Text() : std::string()),
                                   LocalizeManager::Instance().CurrentLang());
    proxy = Make<CreatorShopTalkProxy>(Weak<ICreatorShopTalkView>(this), Weak<ICreatorShopTalkHost>(this),
                                       std::move(system), std::move(texts), detail.VipInfo());
    autoProgress = Make<CreatorShopTalkAutoProgress>();
    modeVip = detail.VipInfo()->IsVip();
    CreatorShopViewBalloon::Paint(detail.ColorSettings(), *creatorText, creatorName.Get(), creatorBgImages);
    inputHandler->SetOnClick(this, [this] { OnClickScreen(); });
    skipButton->SetOnClick(this, [this] { OnClickSkip().Forget(); });
    for (std::size_t index = 0; index < answerButtons.size(); ++index)
        answerButtons[index]->SetOnClick(this, [this, index] { OnSelect(static_cast<int>(index)); });
    HideText();
    HideSelect();
    SetVisibleHeader(false);
    return true;
}

Task<> CreatorShopTalkViewLayer::PrepareStage(Ref<CreatorShopHandler> shop)
{
    if (!layouter)
        co_return;
    Rect rect;
    for (int frame = 0; frame < MaxLayoutFrames; ++frame) {
        co_await NextFrame(Lifetime());
        rect = talkImage->Rectangle().LocalRect();
        if (rect.width >= 1 && rect.height >= 1)
            break;
    }
    talkTexture =
        Make<RenderTexture>(std::max(1, static_cast<int>(rect.width)), std::max(1, static_cast<int>(rect.height)));
    talkImage->SetTexture(talkTexture);
    layouter->SetRenderTexture(talkTexture, true);
    co_await layouter->CreateUserHom(shop->UserModel());
    layouter->UpdateScaleCreatorHom(true);
    // The rigs take their places in the frame after they are built.
    co_await NextFrame(Lifetime());
    PlaceBalloon(*creatorBalloon, layouter->GetScreenPositionCreatorHom());
    PlaceBalloon(*userBalloon, layouter->GetScreenPositionUserHom());
}

void CreatorShopTalkViewLayer::PlaceBalloon(Node& balloon, const std::optional<Vec3>& head)
{
    // Without the avatar the balloon keeps its place in the template.
    if (!head)
        return;
    const Ref<RectTransform> rectangle = RectTransform::Of(balloon);
    const float x = std::clamp(head->x + balloonOffset.x, balloonMinX, balloonMaxX);
    rectangle->SetAnchoredPosition({x, head->y + balloonOffset.y});
}

void CreatorShopTalkViewLayer::StartTalk(bool isFirstVisit)
{
    if (proxy && !closing)
        proxy->StartTalk(isFirstVisit);
}

void CreatorShopTalkViewLayer::ShowTapArea(bool shown)
{
    inputHandler->GetNode().SetActive(shown);
    clickMarker->SetActive(shown);
    Tweens::Kill(clickMarker.Get());
    if (shown)
        Tweens::MoveLocalY(*clickMarker, clickMarker->LocalPosition().y + 8, 0.5f, Ease::InCubic).Yoyo(-1);
}

Task<> CreatorShopTalkViewLayer::ShowBalloon(Ref<Node> balloon, Callback<> onShown)
{
    const int serial = ++balloonSerial;
    balloon->SetActive(true);
    balloon->SetLocalScale({0.6f, 0.6f, 1});
    PlaySe(SeType::ParkBalloon);
    co_await Tweens::Scale(*balloon, Vec3{1, 1, 1}, balloonSeconds, Ease::OutBack).Ended();
    // A later balloon, or the talk's end, takes over.
    if (serial != balloonSerial || closing)
        co_return;
    onShown();
}

void CreatorShopTalkViewLayer::ShowText(const std::string& name, const std::string& text)
{
    // The creator's words are hers, shown as she wrote them.
    creatorName->SetText(OthersText(name));
    creatorText->SetText(OthersText(text));
    userBalloon->SetActive(false);
    ShowBalloon(creatorBalloon, {this, [this] { ShowTapArea(true); }}).Forget();
}

void CreatorShopTalkViewLayer::OnClickScreen()
{
    ShowTapArea(false);
    if (proxy && !closing)
        proxy->ProgressNext();
}

void CreatorShopTalkViewLayer::HideText()
{
    ++balloonSerial;
    ShowTapArea(false);
    creatorBalloon->SetActive(false);
    userBalloon->SetActive(false);
}

void CreatorShopTalkViewLayer::ShowSelect(
    const std::array<std::string, CreatorShopTalkCommandSelect::SelectTextCount>& texts)
{
    for (std::size_t index = 0; index < texts.size() && index < answerTexts.size(); ++index)
        answerTexts[index]->SetText(OthersText(texts[index]));
    selectPanel->SetActive(true);
}

void CreatorShopTalkViewLayer::HideSelect()
{
    selectPanel->SetActive(false);
}

void CreatorShopTalkViewLayer::OnSelect(int index)
{
    if (!proxy || closing || !selectPanel->IsActiveSelf())
        return;
    proxy->SelectInfo().Select(index);
    HideSelect();
    creatorBalloon->SetActive(false);
    userText->SetText(answerTexts[static_cast<std::size_t>(index)]->GetText());
    ShowBalloon(userBalloon, {this, [this] { autoProgress->Start(proxy, autoProgressSelect); }}).Forget();
}

Task<> CreatorShopTalkViewLayer::OnClickSkip()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || !proxy || closing)
        co_return;
    proxy->CancelController().Pause();
    const bool toNovelty = modeVip;
    const Ref<PopupLayer> popup = co_await shop->LayerHandler().AddPopupLayer(LayerType::Front);
    const std::string question = toNovelty
                                     ? Localize("クリエイターとの会話をやめて<br>お土産アイテムを受け取りますか？")
                                     : Localize("クリエイターとの会話をやめて<br>ショップ内の商品を見ますか？");
    popup->SetupSelect(question, {this, [this, toNovelty](bool yes) {
                                      if (!proxy || closing)
                                          return;
                                      if (!yes) {
                                          proxy->CancelController().Restart();
                                          return;
                                      }
                                      proxy->SelectInfo().Clear();
                                      proxy->CancelController().Cancel();
                                      if (toNovelty)
                                          proxy->ProgressToNovelty();
                                      else
                                          CloseTalk();
                                  }});
}

void CreatorShopTalkViewLayer::CloseTalk()
{
    // The end of a block and a skip may both ask; the talk closes once.
    if (closing)
        return;
    closing = true;
    if (proxy)
        proxy->CancelController().Cancel();
    CloseTalkAsync().Forget();
}

Task<> CreatorShopTalkViewLayer::CloseTalkAsync()
{
    const Ref<CreatorShopHandler> shop = handler;
    Ref<FadeLayer> curtain;
    if (shop) {
        curtain = co_await shop->LayerHandler().AddLayerAsync<FadeLayer>(LayerType::Front, SubLayerType::Blackout);
        co_await curtain->FadeIn(CurtainSeconds);
    }
    if (layouter) {
        layouter->DisposeUserHom();
        layouter->UpdateScaleCreatorHom(false);
        layouter->ReleaseRenderTexture(true);
    }
    SetVisibleHeader(true);
    if (shop)
        if (const auto pack = shop->LayerHandler().GetLayer<CreatorShopPackRecommendViewLayer>(
                LayerType::Front, SubLayerType::CreatorShopPackRecommendViewLayer))
            pack->Close(CloseMode::Force);
    Close(CloseMode::Force);
    if (curtain)
        co_await curtain->FadeOut(CurtainSeconds);
}

void CreatorShopTalkViewLayer::PlayVipFade(Callback<> whileDark, Callback<> afterwards)
{
    VipFade(std::move(whileDark), std::move(afterwards)).Forget();
}

Task<> CreatorShopTalkViewLayer::VipFade(Callback<> whileDark, Callback<> afterwards)
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || closing)
        co_return;
    const Ref<FadeLayer> curtain =
        co_await shop->LayerHandler().AddLayerAsync<FadeLayer>(LayerType::Front, SubLayerType::Blackout);
    co_await curtain->FadeIn(VipFadeSeconds);
    co_await DelayMilliseconds(VipDarkMilliseconds);
    if (!closing)
        whileDark();
    co_await curtain->FadeOut(VipFadeSeconds);
    if (!closing)
        afterwards();
}

void CreatorShopTalkViewLayer::OpenPackRecommend()
{
    if (const Ref<CreatorShopHandler> shop = handler)
        CreatorShopPackRecommendViewLayer::Open(*shop, Weak<ICreatorShopTalkHost>(this)).Forget();
}

void CreatorShopTalkViewLayer::OpenNovelty(Callback<> onClose)
{
    if (const Ref<CreatorShopHandler> shop = handler)
        CreatorShopNoveltyItemPopupLayer::Open(*shop, std::move(onClose)).Forget();
}

Task<Ref<Node>> CreatorShopTalkViewLayer::LoadTrickEffect(std::string assetName)
{
    const Ref<CreatorShopHandler> shop = handler;
    const Ref<Diz> creator = layouter ? layouter->CreatorHom() : nullptr;
    const Ref<AssetHandler> assets = shop ? shop->Assets() : nullptr;
    if (!creator || !assets)
        co_return nullptr;
    const Ref<Template> effect = co_await Park::ZodOvodiActionUtils::LoadZodOvodiTemplate(assets, assetName);
    if (!effect || closing || !creator)
        co_return nullptr;
    const Ref<Node> placed = effect->Instantiate(Ref<Node>(&creator->GetNode()));
    const Ref<Node> head = CreatorShopObjectLayouter::FindHeadBone(creator->GetNode());
    const Vec3 over = head ? head->WorldPosition() : creator->GetNode().WorldPosition();
    placed->SetWorldPosition({over.x, over.y + TrickHeight, over.z - 2});
    co_return placed;
}

Task<> CreatorShopTalkViewLayer::PlayTrickEffect(Ref<Node> effect, CancellationToken token)
{
    effect->SetLocalScale({0.2f, 0.2f, 1});
    Tweens::Scale(*effect, Vec3{1, 1, 1}, 0.3f, Ease::OutBack);
    float passed = 0;
    while (passed < TrickSeconds && !token.IsCancelled() && effect) {
        co_await NextFrame();
        passed += Time::Delta();
    }
}

void CreatorShopTalkViewLayer::SetVisibleHeader(bool visible)
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop)
        return;
    shop->ShowHeader(visible);
}

Task<> CreatorShopTalkViewLayer::OnOpen()
{
    SafeAreaExpansion(*talkImage, ExpansionDirection::All);
    SafeAreaExpansion(*RectTransform::Of(*selectPanel), ExpansionDirection::Bottom);
    co_await AbstractSubLayer::OnOpen();
}

void CreatorShopTalkViewLayer::OnDestroy()
{
    closing = true;
    if (layouter && talkTexture)
        layouter->ReleaseRenderTexture(true);
    AbstractSubLayer::OnDestroy();
}

} // namespace Verant::Pomlet
