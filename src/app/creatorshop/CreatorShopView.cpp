/*
 * Runs the top of the creator's shop: the balloon with the creator's words, the banner for the GP
 * pack and the picture of the stage. The top controller starts each part from the shop's detail
 * and then passes on two kinds of change. A new situation picks other words for the balloon and
 * plays its appearance again, while a new VIP status moves the balloon and shows or hides the
 * banner. The balloon's own controller joins three pieces, the words, the look and the animation,
 * and has to be initialised before a situation can reach it.
 */
#include "app/creatorshop/CreatorShopView.h"

#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatorshop/CreatorShopColorSettings.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/creatorshop/CreatorShopScene.h"
#include "app/creatorshop/CreatorShopViewRenderController.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopViewBalloonView);
REGISTER_COMPONENT(CreatorShopViewBalloonAnimationController);
REGISTER_COMPONENT(CreatorShopViewBalloonPositionController);
REGISTER_COMPONENT(CreatorShopViewBalloonController);
REGISTER_COMPONENT(CreatorShopViewPackRecommendController);
REGISTER_COMPONENT(CreatorShopViewController);

namespace {

/// What the pack's banner leaves for the shop scene, which opens on the packs and comes back here.
constexpr const char* PackSchemeParameter = "gppack";

} // namespace

// The balloon's words

CreatorShopViewBalloonModel::CreatorShopViewBalloonModel(const CreatorShopDetail& detail) : name(detail.Owner().name())
{
    // The situations are stored as plain numbers, so each lookup has to cast its situation in the
    // same way.
    for (const auto& balloon : detail.ShopView().balloon_list())
        texts.emplace(static_cast<int>(balloon.display_situation()), balloon.text());
}

// Falls back in two steps. If the creator has words for DEFAULT and AFTER_BUY_ITEM, a request for
// AFTER_BUY_SR_ITEM gets the DEFAULT ones; with no DEFAULT either, the result is empty.
std::string CreatorShopViewBalloonModel::TextFor(::streetstore_enum::BalloonDisplaySituation wanted) const
{
    if (const auto found = texts.find(static_cast<int>(wanted)); found != texts.end())
        return found->second;
    const auto fallback = texts.find(static_cast<int>(::streetstore_enum::DEFAULT));
    return fallback == texts.end() ? std::string() : fallback->second;
}

// The balloon's look

void CreatorShopViewBalloonView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(text, bgImages);
    OPTIONAL_FIELDS(creatorName);
}

void CreatorShopViewBalloonView::SetName(const std::string& name)
{
    // The name is an optional field, so a balloon template may come without it.
    if (creatorName)
        creatorName->SetText(OthersText(name));
}

void CreatorShopViewBalloonView::SetText(const std::string& words)
{
    text->SetText(OthersText(words));
}

const std::string& CreatorShopViewBalloonView::Text() const
{
    return text->GetText();
}

void CreatorShopViewBalloonView::SetColor(const CreatorShopColorSettings& colors)
{
    const auto& balloon = colors.Balloon();
    text->SetColor(balloon.Text);
    if (creatorName)
        creatorName->SetColor(balloon.CreatorName);
    // Only the hue comes from the creator's settings. Each image keeps its own opacity, so one
    // that the template draws at half alpha stays at half.
    for (const Ref<Engine::Graphic>& background : bgImages)
        background->SetColor(balloon.Background.WithAlpha(background->GetColor().a));
}

// The balloon's appearance

void CreatorShopViewBalloonAnimationController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(duration);
}

// Fades the balloon in while it grows from nothing to full size. It may be called again while an
// earlier run is still going.
void CreatorShopViewBalloonAnimationController::StartAnimation(Callback<> onComplete)
{
    const Ref<Engine::CanvasGroup> group = Engine::CanvasGroup::Of(GetNode());
    // Tweens left from an earlier run are ended on both the node and its group before the start
    // values are set; otherwise they would go on writing the same alpha and scale.
    Tweens::Kill(&GetNode());
    Tweens::Kill(group.Get());
    group->SetAlpha(0);
    Tweens::FadeGroup(GetNode(), 1, duration, Ease::OutSine).BoundTo(this);
    GetNode().SetLocalScale({0, 0, 1});
    // The OutBack curve passes full size briefly before it settles there. The completion hangs on
    // this tween alone, which is enough because the fade has the same duration, and an empty
    // callback is skipped.
    Tweens::Scale(GetNode(), Vec3{1, 1, 1}, duration, Ease::OutBack)
        .BoundTo(this)
        .OnComplete(this, [done = std::move(onComplete)] {
            if (done)
                done();
        });
}

// The balloon's place

void CreatorShopViewBalloonPositionController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(defaultPosition, lowerOffset);
}

void CreatorShopViewBalloonPositionController::UpdatePosition(bool isVip)
{
    // Without a place of its own in the template, the balloon's place is where the layout first put it.
    if (!defaultPosition)
        defaultPosition = Vec3(Rectangle().AnchoredPosition(), 0);
    // The place is always reckoned from the stored default and not from where the balloon stands,
    // so repeated calls do not add up. With a default of (0, 200) and an offset of (0, -80), a
    // player without the status sees it at (0, 120) however often this runs.
    const Vec3 place = isVip ? *defaultPosition : *defaultPosition + lowerOffset;
    Rectangle().SetAnchoredPosition({place.x, place.y});
}

// The balloon

void CreatorShopViewBalloonController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(view, animationController);
}

void CreatorShopViewBalloonController::Init(const CreatorShopDetail& detail)
{
    // The model comes first, as the name and the words set below are read from it.
    model.emplace(detail);
    view->SetColor(detail.ColorSettings());
    view->SetName(model->Name());
    view->SetText(model->Text());
    animationController->StartAnimation();
}

std::string CreatorShopViewBalloonController::TextFor(::streetstore_enum::BalloonDisplaySituation situation) const
{
    // Before Init there is no model, and the answer is an empty text.
    return model ? model->TextFor(situation) : std::string();
}

// A situation that arrives before Init is dropped, not kept for later. Afterwards the appearance
// plays on every call, even if the words turn out the same.
void CreatorShopViewBalloonController::UpdateSituation(::streetstore_enum::BalloonDisplaySituation situation)
{
    if (!model)
        return;
    model->SetSituation(situation);
    view->SetText(model->Text());
    animationController->StartAnimation();
}

// The pack's banner

void CreatorShopViewPackRecommendController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(objectRoot, recommendButton, banner);
}

void CreatorShopViewPackRecommendController::Init(Weak<CreatorShopHandler> shop, bool isVip,
                                                  const std::string& bannerUrl)
{
    handler = std::move(shop);
    // Comes before the early return, so that the banner is also hidden for a player who already
    // holds the status.
    UpdateVisible(isVip);
    // A player who holds the status is offered nothing, then or later.
    if (isVip)
        return;
    banner->SetTextureAsync(bannerUrl);
    recommendButton->SetOnClick(this, [this] { OnClickRecommend(); });
}

void CreatorShopViewPackRecommendController::UpdateVisible(bool isVip)
{
    objectRoot->SetActive(!isVip);
}

void CreatorShopViewPackRecommendController::OnClickRecommend()
{
    // The banner holds the shop weakly and does not keep it alive; a tap after the shop is gone
    // does nothing.
    const Ref<CreatorShopHandler> shop = handler.Lock();
    if (!shop)
        return;
    // The parameter is stored before the scene change is asked for, so that it is already in place
    // when the shop scene starts. The argument of the load is a separate value that marks where
    // the player came from.
    shop->TemporaryData().Add(TemporaryKey::SchemeParameter, std::string(PackSchemeParameter));
    shop->SceneHandler().LoadScene(SceneType::Shop, {{std::string(CreatorShopScene::FromSceneArgument), true}});
}

// The shop's top

void CreatorShopViewController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(balloonController, renderController, packRecommendController, balloonPositionController);
}

void CreatorShopViewController::Init(CreatorShopHandler& handler, Ref<CreatorShopObjectLayouter> layouter)
{
    const CreatorShopDetail& detail = handler.CreatorDetail();
    // One reading of the status serves both the banner and the balloon's place, so the two start
    // out in agreement.
    const bool isVip = detail.IsDiscount();
    balloonController->Init(detail);
    // The stage's object camera draws into the shop's picture once the layout has sized it.
    renderController->Init(std::move(layouter), false).Forget();
    packRecommendController->Init(&handler, isVip, detail.GpPackBanner());
    balloonPositionController->UpdatePosition(isVip);
    // Registered last, when all parts are ready for a status update. Without an updater the top
    // keeps the status it read here.
    if (CreatorShopVipStatusUpdater* updater = handler.GetUpdater())
        updater->RegisterTarget(*this);
}

void CreatorShopViewController::UpdateSituation(::streetstore_enum::BalloonDisplaySituation situation)
{
    balloonController->UpdateSituation(situation);
}

// Applies the new status to the same two parts as Init does. The balloon's words and its animation
// are left alone, since they follow the situation and not the status.
void CreatorShopViewController::OnUpdateVipStatus(const CreatorShopVipInfo& info)
{
    balloonPositionController->UpdatePosition(info.IsVip());
    packRecommendController->UpdateVisible(info.IsVip());
}

} // namespace Verant::Pomlet
