/*
 * Drives the controls of the talk: the two balloons, the tap area, the panel of answers and the
 * skip. A text shows the creator's balloon, then the tap area, and a tap sends the proxy on. An
 * answer hides the panel, shows the player's balloon and, after a timed wait, sends the proxy on
 * by itself. The skip pauses that wait while its question is open, then resumes or cancels it. The
 * controllers share one proxy, whose closed state and chosen answer decide whether a late callback
 * still acts.
 */
#include "app/creatorshop/talk/CreatorShopTalkViewUIController.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/creatorshop/talk/CreatorShopTalkViewBalloonController.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopTalkViewUITransitionController);
REGISTER_COMPONENT(CreatorShopTalkViewSelectController);
REGISTER_COMPONENT(CreatorShopTalkViewUIController);

// The panel of answers.

void CreatorShopTalkViewUITransitionController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(target, inputBlocker);
    OPTIONAL_FIELDS(distance, duration);
}

void CreatorShopTalkViewUITransitionController::Init(Weak<ICreatorShopTalkViewUIMoveHandler> handler)
{
    moveHandler = std::move(handler);
    inputBlocker->SetActive(false);
    Prepare().Forget();
}

// Learns both heights from the layout. A panel laid out at 120 with a distance of 400 has
// movedPosition 120 and defaultPosition -280, and is then lowered to -280.
Task<> CreatorShopTalkViewUITransitionController::Prepare()
{
    // The layout places the panel first; its place there is where it stands raised.
    co_await NextFrame(Lifetime());
    // Measuring twice would take the lowered place for the raised one and sink the panel by
    // another distance.
    if (prepared)
        co_return;
    const Ref<RectTransform> panel = RectTransform::Of(*target);
    movedPosition = panel->AnchoredPosition().y;
    defaultPosition = movedPosition - distance;
    prepared = true;
    if (!IsMoving())
        panel->SetAnchoredY(defaultPosition);
}

// Only one slide runs at a time. The blocker is on for as long as the panel moves, and the slide's
// end switches it off and then tells the handler, if that still exists.
void CreatorShopTalkViewUITransitionController::StartMove(float height)
{
    if (tween)
        tween->Kill();
    inputBlocker->SetActive(true);
    tween = Tweens::SlideY(*target, height, duration, Ease::OutSine).BoundTo(this).OnComplete(this, [this] {
        inputBlocker->SetActive(false);
        if (const Ref<ICreatorShopTalkViewUIMoveHandler> handler = moveHandler)
            handler->OnCompleteMove();
    });
}

void CreatorShopTalkViewUITransitionController::MoveToUp()
{
    StartMove(movedPosition);
}

// The animated way ends in OnCompleteMove; the immediate way does not call the handler.
void CreatorShopTalkViewUITransitionController::MoveToDefault(bool animated)
{
    if (animated) {
        StartMove(defaultPosition);
        return;
    }
    if (tween)
        tween->Kill();
    tween.reset();
    // A slide that was cut off may not reach its completion, which would otherwise lift the
    // blocker, so it is lifted here.
    inputBlocker->SetActive(false);
    // Before Prepare has measured the panel there is no lowered place to go to; Prepare sets it
    // itself.
    if (prepared)
        RectTransform::Of(*target)->SetAnchoredY(defaultPosition);
}

// The answers.

void CreatorShopTalkViewSelectController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(buttons, texts);
}

void CreatorShopTalkViewSelectController::Init(Ref<CreatorShopTalkProxy> talk,
                                               Weak<ICreatorShopTalkViewSelectHandler> handler)
{
    proxy = std::move(talk);
    selectHandler = std::move(handler);
    // Each button keeps its own index by value, since the loop's variable is gone by the time of a
    // click.
    for (std::size_t index = 0; index < buttons.size(); ++index)
        buttons[index]->SetOnClick(this, [this, index] {
            const Ref<ICreatorShopTalkViewSelectHandler> handler = selectHandler;
            // A button without a matching text does nothing. The answer passed on is the text on
            // the label, together with its index.
            if (handler && index < texts.size())
                handler->OnSelect(texts[index]->GetText(), static_cast<int>(index));
        });
}

void CreatorShopTalkViewSelectController::SetTexts(
    const std::array<std::string, CreatorShopTalkCommandSelect::SelectTextCount>& answers)
{
    // The answers are the creator's words, shown as written.
    for (std::size_t index = 0; index < answers.size() && index < texts.size(); ++index)
        texts[index]->SetText(OthersText(answers[index]));
}

// Switches the buttons alone; the panel behind them is moved by the transition controller.
void CreatorShopTalkViewSelectController::SetVisible(bool visible)
{
    for (const Ref<Q7Button>& button : buttons)
        button->GetNode().SetActive(visible);
}

// The first button can speak for the rest because SetVisible switches them together. An empty list
// counts as hidden.
bool CreatorShopTalkViewSelectController::IsVisible() const
{
    return !buttons.empty() && buttons.front()->GetNode().IsActiveSelf();
}

// A cancelled source stays cancelled, so each answer gets a new one, tied to this component's
// lifetime. Registering with the proxy's controller is what lets the skip reach this wait.
void CreatorShopTalkViewSelectController::StartAutoProgress(float seconds)
{
    cancellationTokenSource.emplace(Lifetime());
    isPaused = false;
    proxy->CancelController().Register(*this);
    AutoProgress(seconds, cancellationTokenSource->Token()).Forget();
}

Task<> CreatorShopTalkViewSelectController::AutoProgress(float seconds, CancellationToken token)
{
    float passed = 0;
    while (passed < seconds) {
        co_await NextFrame(token);
        if (!isPaused)
            passed += Time::Delta();
    }
    // Unregistered before the script goes on, so a pause or cancel during the next step no longer
    // reaches this finished wait.
    proxy->CancelController().Unregister(*this);
    // A skip that was confirmed meanwhile has cleared the answer.
    if (proxy->SelectInfo().Selected())
        proxy->OnAnswerChosen();
}

// May be called before any answer was given; there is no source then, and only the pause is
// cleared.
void CreatorShopTalkViewSelectController::Cancel()
{
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
    isPaused = false;
}

// The controls.

void CreatorShopTalkViewUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(selectController, transitionController, creatorBalloonController, userBalloonController, inputHandler,
           skipButton);
    OPTIONAL_FIELDS(autoProgressSelect);
}

void CreatorShopTalkViewUIController::Init(Ref<CreatorShopTalkProxy> talk,
                                           const CreatorShopObjectLayoutDataHolder& layout,
                                           const CreatorShopColorSettings& colors, bool isVip,
                                           Weak<ILayerHandler> layers, const Callback<>& playBalloonSound)
{
    // The proxy is stored first because the click handlers set below depend on it, and the
    // answers' controller receives it too.
    proxy = std::move(talk);
    layerHandler = std::move(layers);
    selectController->Init(proxy, Weak<ICreatorShopTalkViewSelectHandler>(this));
    transitionController->Init(Weak<ICreatorShopTalkViewUIMoveHandler>(this));
    // The creator speaks in her colours; the player's balloon keeps its own.
    creatorBalloonController->SetColor(colors);
    userBalloonController->Init(playBalloonSound, layout.GetScreenPositionUserHom());
    creatorBalloonController->Init(playBalloonSound, layout.GetScreenPositionCreatorHom());
    // The talk starts with no balloon, no answers and no tap area, whatever the template had
    // switched on.
    HideText();
    selectController->SetVisible(false);
    inputHandler->SetOnClick(this, [this] { OnClickScreen(); });
    skipButton->SetOnClick(this, [this] { OnClickSkip().Forget(); });
    isModeVip = isVip;
}

// The tap area and the mark change together, so the mark shows only while a tap is accepted. The
// node's active state is the only record of this, and IsWaitingForTap reads it back.
void CreatorShopTalkViewUIController::ShowTapArea(bool shown)
{
    inputHandler->GetNode().SetActive(shown);
    creatorBalloonController->SetVisibleClickMarker(shown);
}

bool CreatorShopTalkViewUIController::IsWaitingForTap() const
{
    return inputHandler->GetNode().IsActiveSelf();
}

// The tap area comes on through the balloon's callback. If the text is hidden or replaced before
// it has appeared, the balloon drops that callback and the area does not open for it.
void CreatorShopTalkViewUIController::ShowText(const std::string& name, const std::string& text)
{
    userBalloonController->Hide();
    creatorBalloonController->Show(name, text, {this, [this] { OnCompleteShowText(); }});
}

void CreatorShopTalkViewUIController::OnCompleteShowText()
{
    ShowTapArea(true);
}

void CreatorShopTalkViewUIController::OnClickScreen()
{
    // One tap goes on once; the area shows again only when the next balloon has appeared.
    if (!IsWaitingForTap())
        return;
    // Switched off before the proxy goes on: the next command may change the screen at once, and
    // switching off afterwards could undo that.
    ShowTapArea(false);
    proxy->ProgressNext();
}

void CreatorShopTalkViewUIController::HideText()
{
    ShowTapArea(false);
    creatorBalloonController->Hide();
    userBalloonController->Hide();
}

void CreatorShopTalkViewUIController::ShowSelect(
    const std::array<std::string, CreatorShopTalkCommandSelect::SelectTextCount>& texts)
{
    selectController->SetVisible(true);
    selectController->SetTexts(texts);
    // The buttons are on and filled before the panel rises, and the slide's blocker stays on until
    // it stands.
    transitionController->MoveToUp();
}

// Drops the panel at once, without a slide; a chosen answer lowers it with one.
void CreatorShopTalkViewUIController::HideSelect()
{
    selectController->SetVisible(false);
    transitionController->MoveToDefault(false);
}

void CreatorShopTalkViewUIController::OnSelect(const std::string& text, int index)
{
    // The first choice hides the buttons, so a second press finds them hidden and cannot replace
    // the answer. A closed talk takes no answer either.
    if (!selectController->IsVisible() || proxy->IsClosed())
        return;
    // Recorded before the wait starts, because AutoProgress goes on only if an answer is still
    // selected at its end.
    proxy->SelectInfo().Select(index);
    selectController->SetVisible(false);
    transitionController->MoveToDefault(true);
    creatorBalloonController->Hide();
    // The wait starts only after the balloon has appeared, so the two times add up: with the
    // default 350 milliseconds and an autoProgressSelect of 1 second, the talk goes on after about
    // 1.35 seconds.
    userBalloonController->Show(std::nullopt, text,
                                {this, [this] { selectController->StartAutoProgress(autoProgressSelect); }});
}

// The asking flag is set before the popup is awaited, so further presses do nothing while it opens
// or stands. The pause also comes before that await; otherwise the answer's wait could run out
// while the popup loads.
Task<> CreatorShopTalkViewUIController::OnClickSkip()
{
    const Ref<ILayerHandler> layers = layerHandler;
    if (!layers || proxy->IsClosed() || asking)
        co_return;
    asking = true;
    proxy->CancelController().Pause();
    // Until the question is there to answer: one that failed to open leaves the talk going on where it stood.
    ScopeGuard unasked([this] {
        asking = false;
        if (!proxy->IsClosed())
            proxy->CancelController().Restart();
    });
    // Read once, so that the question shown and the action taken on "yes" agree.
    const bool toNovelty = isModeVip;
    const Ref<PopupLayer> popup = co_await layers->AddPopupLayer(LayerType::Front);
    const std::string question = toNovelty
                                     ? Localize("クリエイターとの会話をやめて<br>お土産アイテムを受け取りますか？")
                                     : Localize("クリエイターとの会話をやめて<br>ショップ内の商品を見ますか？");
    popup->SetupSelect(question, {this, [this, toNovelty](bool yes) {
                                      asking = false;
                                      // The talk may have closed by another way while the question
                                      // was open; the answer then has no effect.
                                      if (proxy->IsClosed())
                                          return;
                                      // "いいえ" and the back key go on where the talk stood.
                                      if (!yes) {
                                          proxy->CancelController().Restart();
                                          return;
                                      }
                                      // Clearing the answer keeps AutoProgress from going on with
                                      // it; cancelling then ends the wait itself.
                                      proxy->SelectInfo().Clear();
                                      proxy->CancelController().Cancel();
                                      if (toNovelty)
                                          proxy->ProgressToNovelty();
                                      else if (const Ref<ICreatorShopTalkHost> host = proxy->Host())
                                          host->CloseTalk({});
                                  }});
    // Dismissed only when the question is set up. From here its answer clears the flag and resumes
    // the talk; the guard would otherwise resume it as this method returns, under the open
    // question.
    unasked.Dismiss();
}

} // namespace Verant::Pomlet
