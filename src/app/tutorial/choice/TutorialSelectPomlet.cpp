/*
 * Lets the player browse species in a list while one is shown live behind a white fade. A tap
 * marks its cell, blocks further taps and fades the view to white; then `onChange` asks the owner
 * for the species, and ShowPomlet can draw it into a texture. The `pomletCreated` signal ends the
 * wait: it unlocks the controls and fades the white away. One animation sequence serves both
 * fades, so each kills the one before it, and the current renderer tells a late load whether it is
 * still wanted.
 */
#include "app/tutorial/choice/TutorialSelectPomlet.h"

#include "app/localization/LocalizeManager.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/view/PomletRawRenderer.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialSelectPomletLayoutItem);
REGISTER_COMPONENT(TutorialSelectPomlet);

namespace {

/// Half the live view's height, in world units.
constexpr float ViewOrthographicSize = 8.5f;
/// How much of the view the creature takes, in world units.
constexpr float PomletViewSize = 9.0f;
/// The back button waits this long after the screen opens, so that a tap meant for the screen before does not leave.
constexpr double BackDelaySeconds = 1.0;
constexpr double FadeInDelaySeconds = 0.2;
constexpr const char* SubmitEnterState = "TutorialSelectPomletIn02";

} // namespace

void TutorialSelectPomletLayoutItem::Describe(Fields& fields)
{
    FIELDS(selectButton, thumbnail, selected);
}

void TutorialSelectPomletLayoutItem::OnCreate()
{
    selectButton->OnClick(this, [this] {
        if (onSelect)
            onSelect(pomletId);
    });
}

void TutorialSelectPomletLayoutItem::Setup(const TutorialSelectPomletLayoutData& data,
                                           Callback<void(std::string)> onSelect)
{
    pomletId = data.pomletInfo.pomletId();
    this->onSelect = std::move(onSelect);
    // Without an address the thumbnail keeps whatever picture it already has.
    if (!data.pomletInfo.imageUrl().empty())
        thumbnail->SetTextureAsync(data.pomletInfo.imageUrl());
    UpdateSelected(data.selected);
}

void TutorialSelectPomletLayoutItem::UpdateSelected(bool isSelected)
{
    selected->SetActive(isSelected);
}

void TutorialSelectPomlet::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, gray, header, footer, screenBg, rawImage, message, submitButton, backButton, animator, fadeImage, layout,
           item, tapBlocker);
}

void TutorialSelectPomlet::OnCreate()
{
    AbstractSubLayer::OnCreate();
    submitButton->OnClick(this, [this] {
        if (onSubmit)
            onSubmit();
    });
    backButton->OnClick(this, [this] {
        if (onBack)
            onBack();
    });
}

Task<> TutorialSelectPomlet::OnOpen()
{
    SafeAreaExpansion(*bg);
    SafeAreaExpansion(*gray);
    SafeAreaExpansionTop(*header);
    SafeAreaExpansionBottom(*footer);
    gray->GetNode().SetActive(false);
    SetSwitchedOn(*backButton, false);
    // Started without being awaited, so the one-second wait runs beside the opening and does not
    // hold it up.
    EnableBackLater().Forget();
    co_await AbstractSubLayer::OnOpen();
}

Task<> TutorialSelectPomlet::EnableBackLater()
{
    co_await Delay(BackDelaySeconds, Lifetime());
    SetSwitchedOn(*backButton, true);
}

void TutorialSelectPomlet::OnBack(BackReason reason)
{
    // The back key obeys the button's own switch, so it too is dead during the first second; other
    // reasons for going back are ignored here.
    if (reason != BackReason::BackKey || !backButton->IsInteractable())
        return;
    if (onBack)
        onBack();
    AbstractSubLayer::OnBack(reason);
}

Task<> TutorialSelectPomlet::OnClose(CloseMode mode)
{
    // Killed first, so that a fade still running cannot reach its callback and ask for another
    // species while the screen leaves.
    animationSequence.Kill();
    if (renderer)
        renderer->Dispose();
    // Clearing the field also tells a ShowPomlet still waiting for its creature that its renderer
    // is no longer the current one.
    renderer = nullptr;
    co_await AbstractSubLayer::OnClose(mode);
}

void TutorialSelectPomlet::Setup(std::vector<TutorialSelectPomletLayoutData> pomlets, Callback<> onSubmit,
                                 Callback<> onBack, Callback<void(std::string)> onChange,
                                 const Observable<Unit>& pomletCreated)
{
    this->onSubmit = std::move(onSubmit);
    this->onBack = std::move(onBack);
    this->onChange = std::move(onChange);
    message->SetText(Localize("お好きなポムレット種をお選びください"));
    // Subscribed before the first fade starts below, since that fade leads to the request whose
    // answer this signal is.
    Own(pomletCreated.Subscribe(this, [this](const Unit&) { PlayFadeIn(); }));
    fadeImage->SetColor(Color::White());

    for (const Ref<TutorialSelectPomletLayoutItem>& shown : items)
        shown->GetNode().Destroy();
    items.clear();
    // The serialized cell is just the template: it stays hidden, and each copy is switched on for
    // itself. Cells of an earlier Setup are destroyed above, so calling again does not double the
    // list.
    item->GetNode().SetActive(false);
    for (const TutorialSelectPomletLayoutData& data : pomlets) {
        const Ref<TutorialSelectPomletLayoutItem> cell =
            Instantiate(Ref<Node>(&item->GetNode()), layout)->Get<TutorialSelectPomletLayoutItem>();
        cell->GetNode().SetActive(true);
        cell->Setup(data, {this, [this](const std::string& pomletId) { OnSelectPomlet(pomletId); }});
        items.push_back(cell);
    }
    const auto chosen = std::ranges::find_if(pomlets, &TutorialSelectPomletLayoutData::selected);
    // With no species to show, only the way back stays open.
    SetSwitchedOn(*submitButton, false);
    if (chosen == pomlets.end())
        return;
    selectedPomletId = chosen->pomletInfo.pomletId();
    // The preselected species takes the same path as a tapped one, so `onChange` is what gets it
    // shown.
    PlayFadeOut(selectedPomletId);
}

void TutorialSelectPomlet::SetEnableGray(bool enable)
{
    gray->GetNode().SetActive(enable);
}

void TutorialSelectPomlet::EnterSubmitButton()
{
    animator->Play(SubmitEnterState);
}

bool TutorialSelectPomlet::IsFading() const
{
    // The blocker doubles as the state: it is on from the start of the fade to white until the
    // creature is reported, and already off while the white clears.
    return tapBlocker->IsActiveSelf();
}

void TutorialSelectPomlet::OnSelectPomlet(const std::string& pomletId)
{
    const double now = Time::Real();
    // A tap on the species already chosen changes nothing. For others, after a tap taken at 10.0 s
    // one at 10.2 s is dropped and one at 10.4 s is taken; a dropped tap does not restart the
    // wait. The negative starting value lets the first tap through at once.
    if ((lastSelectTime >= 0 && now - lastSelectTime < SelectWaitTime) || pomletId == selectedPomletId)
        return;
    lastSelectTime = now;
    selectedPomletId = pomletId;
    for (const Ref<TutorialSelectPomletLayoutItem>& cell : items)
        cell->UpdateSelected(cell->PomletId() == pomletId);
    PlayFadeOut(pomletId);
}

void TutorialSelectPomlet::PlayFadeOut(const std::string& pomletId)
{
    tapBlocker->SetActive(true);
    SetSwitchedOn(*submitButton, false);
    // An unfinished earlier fade must not go on to its callback, or it would request the species
    // chosen before.
    animationSequence.Kill();
    fadeImage->GetNode().SetActive(true);
    fadeImage->SetColor(Color::White().WithAlpha(0));
    // The request comes after the fade, when the white covers the view fully, so the swap is not
    // seen. The id is captured by value because the callback runs long after this method has
    // returned.
    animationSequence = Tweens::NewSequence()
                            .Append(Tweens::Fade(fadeImage, 1, FadeDuration, Ease::OutSine))
                            .Call(this, [this, pomletId] {
                                if (onChange)
                                    onChange(pomletId);
                            });
    animationSequence.BoundTo(this);
}

void TutorialSelectPomlet::PlayFadeIn()
{
    // Taps and submit come back at once, not when the white is gone: that takes 0.2 s of waiting
    // and 0.2 s of fading, 0.4 s in all. A new choice in that time kills this sequence, so its
    // last step cannot hide the cover in the middle of the next fade.
    tapBlocker->SetActive(false);
    SetSwitchedOn(*submitButton, true);
    animationSequence.Kill();
    fadeImage->SetColor(Color::White());
    animationSequence = Tweens::NewSequence()
                            .Wait(FadeInDelaySeconds)
                            .Append(Tweens::Fade(fadeImage, 0, FadeDuration, Ease::OutSine))
                            .Call(this, [this] { fadeImage->GetNode().SetActive(false); });
    animationSequence.BoundTo(this);
}

Task<Ref<Pomlet>> TutorialSelectPomlet::ShowPomlet(std::string pomletId, PomletAnimationType animation)
{
    // One live view exists at a time: the old renderer is released before its successor is made.
    if (renderer)
        renderer->Dispose();
    const Vec2 size = screenBg->Size();
    // Fractions are cut off, so 640.9 gives 640 pixels; a side below one, as before layout, is
    // raised to 1 so that the texture is never empty.
    const Ref<PomletRawRenderer> made = Make<PomletRawRenderer>(
        ViewOrthographicSize, Vec2Int(std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y))));
    renderer = made;
    // While the creature loads, another call may replace `renderer` or the screen may close. The
    // local `made` is compared with the field after the wait, so a late result does not overwrite
    // the newer picture.
    const PomletPlacement& placement = Define::PomletPlacementInfo();
    // A creature that cannot be made leaves the view empty, and the choice goes on.
    if (!co_await made->TryCreatePomletAsync(pomletId, {}, placement.direction, Vec2(placement.position)) ||
        made != renderer || HasBegunClosing())
        co_return nullptr;
    // At its own size a creature is a speck in this view: fitted, it fills about half the view's height.
    made->FitToRect(PomletViewSize, PomletViewSize);
    made->PlayAnimation(animation, true);
    rawImage->SetTexture(made->Texture());
    rawImage->SetNativeSize();
    rawImage->GetNode().SetActive(true);
    co_return made->GetPomlet();
}

} // namespace Verant::Pomlet::Tutorial
