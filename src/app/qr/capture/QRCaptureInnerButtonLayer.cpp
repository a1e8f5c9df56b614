/*
 * Runs the controls that float over the island while a picture is composed: visibility buttons,
 * the action command panel and the switch that hides the controls. A click changes the model
 * first, then the island through the pot proxy, then the marks on the buttons. A panel command is
 * checked for refusal, turned into target lists, and only then carried out from those lists.
 * Closing through CloseWithActionCommand stores the controller's cache in the shared proxy, and
 * the next Init builds its model from it.
 */
#include "app/qr/capture/QRCaptureInnerButtonLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/localization/LocalizeManager.h"
#include "app/photo/PhotoHandler.h"
#include "app/photo/screens/PhotoActionCommandLayer.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/qr/QRCaptureProxy.h"
#include "app/qr/QRPotProxy.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRCaptureInnerButtonUIController);
REGISTER_COMPONENT(QRCaptureInnerButtonLayer);
REGISTER_COMPONENT(QRCaptureHideButtonLayer);
REGISTER_COMPONENT(QRHideButtonFader);

// Only the three visibility flags and the avatar's base scale are carried over; the open panel,
// the targets and the toast history are not.
QRCaptureInnerButtonModelCache::QRCaptureInnerButtonModelCache(const QRCaptureInnerButtonModel& model)
    : IsShowHom(model.IsShowHom),
      IsShowPomlet(model.IsShowPomlet),
      IsShowIsland(model.IsShowIsland),
      HomDefaultScale(model.HomDefaultScale())
{}

QRCaptureInnerButtonUIController::QRCaptureInnerButtonUIController() = default;
QRCaptureInnerButtonUIController::~QRCaptureInnerButtonUIController() = default;

void QRCaptureInnerButtonUIController::Describe(Fields& fields)
{
    FIELDS(homVisibleButton, homDisabledObject, pomletVisibleButton, pomletDisabledObject, islandVisibleButton,
           islandDisabledObject, actionCommandButton, actionCommandAnimator);
}

void QRCaptureInnerButtonUIController::Init(Ref<IGetQRHandlers> qrHandlers, Ref<QRCaptureProxy> captureProxy)
{
    handlers = qrHandlers;
    proxy = std::move(captureProxy);
    // The island is left as it is: after a second opening it still looks as the player left it.
    if (const Ref<QRCaptureInnerButtonModelCache> cache = proxy->Cache())
        model = std::make_unique<QRCaptureInnerButtonModel>(*cache);
    else
        model = std::make_unique<QRCaptureInnerButtonModel>(proxy->PotProxy()->HomDefaultScale());
    // The marks are drawn from the model before any click, so that restored flags show at once: a
    // cached IsShowHom of false brings up the avatar's disabled mark.
    UpdateMarks();
    homVisibleButton->OnClick(this, [this] { OnClickVisibleHom(); });
    pomletVisibleButton->OnClick(this, [this] { OnClickVisiblePomlet(); });
    islandVisibleButton->OnClick(this, [this] { OnClickVisibleIsland(); });
    actionCommandButton->OnValueChanged(this, [this](bool on) { OnClickActionButton(on); });
}

bool QRCaptureInnerButtonUIController::Blocked() const
{
    return proxy->PotProxy()->GetPotTapBlock();
}

// The flag must be the model's own field, since its address decides what is updated. The island
// flag goes out alone, while either of the other two sends both character flags: hiding the
// creatures with the avatars shown calls SetVisibleCharacters(true, false). A copy of the island
// flag would land in the character branch.
void QRCaptureInnerButtonUIController::ToggleVisible(bool& isShow)
{
    if (Blocked())
        return;
    isShow = !isShow;
    if (&isShow == &model->IsShowIsland)
        proxy->PotProxy()->SetVisibleIsland(model->IsShowIsland);
    else
        proxy->PotProxy()->SetVisibleCharacters(model->IsShowHom, model->IsShowPomlet);
    UpdateMarks();
}

void QRCaptureInnerButtonUIController::UpdateMarks()
{
    // These objects mark what is hidden, so each is active when its flag is false.
    homDisabledObject->SetActive(!model->IsShowHom);
    pomletDisabledObject->SetActive(!model->IsShowPomlet);
    islandDisabledObject->SetActive(!model->IsShowIsland);
}

namespace {

using namespace PhotoDef;

bool IsPicked(const IslandHom& hom)
{
    return hom.CurrentAnimation() == IslandHom::AnimationType::Pick1;
}

bool IsPinched(const IslandPomlet& pomlet)
{
    return pomlet.CurrentAnimation() == PomletAnimationType::PinchIn ||
           pomlet.CurrentAnimation() == PomletAnimationType::PinchLoop;
}

// Gives null both for an absent list and for an index past its end, such as 2 in a list of two.
// The caller may store that null as it is, because ActionCommandScale passes over it.
template<typename T>
Ref<T> At(const std::shared_ptr<std::vector<Ref<T>>>& list, std::size_t index)
{
    return list && index < list->size() ? (*list)[index] : nullptr;
}

} // namespace

void QRCaptureInnerButtonUIController::PlaySe(SeType type) const
{
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        qr->GetSoundHandler().PlaySystemSe(type);
}

void QRCaptureInnerButtonUIController::OnClickActionButton(bool isOn)
{
    // Set before the opening starts, because OpenActionCommand reads it again after its await to
    // learn whether the panel is still wanted.
    model->IsOpenActionCommand = isOn;
    actionCommandAnimator->Play(isOn ? "open" : "close");
    if (isOn)
        OpenActionCommand().Forget();
    else
        CloseActionCommand(CloseMode::Normal);
}

Task<> QRCaptureInnerButtonUIController::OpenActionCommand()
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    // The flag covers the time before actionCommandLayer is filled. If the button goes off and on
    // again meanwhile, the second call ends here, and the first finds IsOpenActionCommand true
    // once more and keeps its panel.
    if (!qr || actionCommandLayer.Lock() || actionCommandOpening)
        co_return;
    // The hold is what clears actionCommandOpening again; if the flag stayed set, no later turn of
    // the button could open a panel.
    Hold opening({this, [this] { actionCommandOpening = false; }});
    actionCommandOpening = true;
    const Ref<PhotoActionCommandLayer> panel = co_await qr->GetLayerHandler().AddLayerAsync<PhotoActionCommandLayer>(
        LayerType::Middle, SubLayerType::QRActionCommandLayer);
    opening.Release();
    actionCommandLayer = panel;
    // A little lower than photo mode has it, clear of the capture screen's top buttons.
    const Vec3 at = panel->GetNode().LocalPosition();
    // The offset is added to the position the panel came with, and x and z are kept.
    panel->GetNode().SetLocalPosition({at.x, at.y + ActionCommandPositionOffset, at.z});
    const Ref<QRPotProxy>& pot = proxy->PotProxy();
    // The tap block is passed as a question rather than a value, so the panel sees it change while
    // a pair is jumping.
    panel->Setup(pot->GetUserModel(), nullptr, pot->GetCreatureOperator(),
                 {this, [this] { return proxy->PotProxy()->GetPotTapBlock(); }},
                 {this, [this](ActionCommandType command, ActionTargetCategory category, ActionTargetType target,
                               ActionNGType refusal) { OnActionCommandButton(command, category, target, refusal); }});
    // Turned off while the panel opened.
    if (!model->IsOpenActionCommand)
        CloseActionCommand(CloseMode::Force);
}

// Also works with no panel open, when it only resets the state, so the layer's close and show
// paths can call it without asking first.
void QRCaptureInnerButtonUIController::CloseActionCommand(CloseMode mode)
{
    if (const Ref<PhotoActionCommandLayer> panel = actionCommandLayer.Lock())
        panel->Close(mode);
    // Dropped at once rather than when the panel is gone: one still closing would otherwise count
    // as open in OpenActionCommand and block a new one.
    actionCommandLayer = nullptr;
    model->IsOpenActionCommand = false;
    // Set without notice, since a notice would run OnClickActionButton, which leads back here.
    actionCommandButton->SetIsOnWithoutNotify(false);
}

void QRCaptureInnerButtonUIController::OnActionCommandButton(ActionCommandType command, ActionTargetCategory category,
                                                             ActionTargetType target, ActionNGType refusal)
{
    const Ref<CreatureOperator> creatures = proxy->PotProxy()->GetCreatureOperator();
    // The player's own creature has to be there for every command, even one aimed at somebody
    // else's.
    if (command == ActionCommandType::None || !creatures || !creatures->MyPomlet())
        return;
    if (refusal != ActionNGType::Success) {
        PlaySe(SeType::NG);
        AddToast(command, target, refusal);
        return;
    }
    // A negative time means that no toast is remembered, so the next refusal after a success is
    // shown at once, even for the same command and target.
    model->PrevNgToastTime = -1;
    // Has to come first, because scaling and pairing take their targets from the model's lists and
    // not from arguments.
    SetActionCommandTarget(command, category, target);
    if (command == ActionCommandType::Big || command == ActionCommandType::Small)
        ActionCommandScale(command == ActionCommandType::Big);
    else if (command == ActionCommandType::Combi)
        ActionCommandCombi();
    model->PrevCommandType = command;
    model->PrevTargetType = target;
}

void QRCaptureInnerButtonUIController::SetActionCommandTarget(ActionCommandType command, ActionTargetCategory category,
                                                              ActionTargetType target)
{
    // Emptied for every command, so a target that matches no branch below leaves no one to act on,
    // and the scale command then answers with the NG sound.
    model->TargetHom.clear();
    model->TargetPomlet.clear();
    // Used without a check: OnActionCommandButton has already made sure that the creatures are
    // there.
    const Ref<CreatureOperator> creatures = proxy->PotProxy()->GetCreatureOperator();
    // The two lists grow together, so the same index in both is one entry, in which either side
    // may be null.
    const auto add = [this](Ref<IslandHom> hom, Ref<IslandPomlet> pomlet) {
        model->TargetHom.push_back(std::move(hom));
        model->TargetPomlet.push_back(std::move(pomlet));
    };
    // Turns the target into a list index: Pomlet1 gives 0, and the value just before it gives -1.
    // The range check must precede the cast to an unsigned index, where -1 would become a huge
    // number.
    const int pomletIndex = static_cast<int>(target) - static_cast<int>(ActionTargetType::Pomlet1);
    const bool isPomletTarget = pomletIndex >= 0 && pomletIndex < 4;
    // Only the avatar is listed; its partner is looked up later, in CharacterAttachChange.
    if (command == ActionCommandType::Combi) {
        if (target == ActionTargetType::Hom1)
            add(creatures->MyHom(), nullptr);
        else if (target == ActionTargetType::Hom2)
            add(creatures->OthersHom(), nullptr);
        return;
    }
    if (command != ActionCommandType::Big && command != ActionCommandType::Small)
        return;
    const CreatureOperator::PomletList& mine = creatures->MyPomletList();
    const CreatureOperator::PomletList& others = creatures->OthersPomletList();
    if (category == ActionTargetCategory::Other) {
        if (target == ActionTargetType::Hom1)
            add(creatures->OthersHom(), nullptr);
        else if (isPomletTarget)
            add(nullptr, At(others, static_cast<std::size_t>(pomletIndex)));
        return;
    }
    if (target == ActionTargetType::Hom1) {
        add(creatures->MyHom(), nullptr);
    } else if (target == ActionTargetType::All) {
        // Each avatar shares an entry with its own creature, so CharacterScale gets the two in one
        // call. With A and B on the player's list, C on the other's, and A and C as the partners,
        // the entries are (own avatar, A), (other avatar, C) and (null, B). The search in the loop
        // below keeps A and C from being scaled twice.
        add(creatures->MyHom(), creatures->MyPomlet());
        add(creatures->OthersHom(), creatures->OtherMyPomlet());
        for (const CreatureOperator::PomletList* list : {&mine, &others})
            if (*list)
                for (const Ref<IslandPomlet>& pomlet : **list)
                    if (std::ranges::find(model->TargetPomlet, pomlet) == model->TargetPomlet.end())
                        add(nullptr, pomlet);
    } else if (isPomletTarget) {
        add(nullptr, At(mine, static_cast<std::size_t>(pomletIndex)));
    }
}

void QRCaptureInnerButtonUIController::ActionCommandScale(bool isBig)
{
    const Ref<CreatureOperator> creatures = proxy->PotProxy()->GetCreatureOperator();
    bool changed = false;
    for (std::size_t index = 0; index < model->TargetHom.size(); ++index) {
        Ref<IslandHom> hom = model->TargetHom[index];
        Ref<IslandPomlet> pomlet = model->TargetPomlet[index];
        // Each side is dropped separately, so a hidden or held avatar doesn't keep its partner
        // from changing size.
        if (hom && (!hom->SafeActiveSelf() || IsPicked(*hom)))
            hom = nullptr;
        if (pomlet && (!pomlet->SafeActiveSelf() || IsPinched(*pomlet)))
            pomlet = nullptr;
        // The |= makes the call for every entry, whereas a short-circuiting || would stop scaling
        // after the first success.
        if (hom || pomlet)
            changed |= creatures->CharacterScale(hom, pomlet, isBig, model->HomDefaultScale());
    }
    // One sound answers for the whole command: if one of three targets changed, it is Big or
    // Small, and NG is left for when none did.
    PlaySe(!changed ? SeType::NG : isBig ? SeType::Big : SeType::Small);
}

void QRCaptureInnerButtonUIController::ActionCommandCombi()
{
    const Ref<CreatureOperator> creatures = proxy->PotProxy()->GetCreatureOperator();
    // A pairing needs the player's own avatar among the targets; otherwise CharacterAttachChange
    // isn't called and NG sounds.
    const bool holdsOwn =
        creatures->MyHom() && std::ranges::find(model->TargetHom, creatures->MyHom()) != model->TargetHom.end();
    PlaySe(holdsOwn && CharacterAttachChange(true, model->HomDefaultScale()) ? SeType::Tap : SeType::NG);
}

bool QRCaptureInnerButtonUIController::CharacterAttachChange(bool isMyAttach, float homDefaultScale)
{
    const Ref<CreatureOperator> creatures = proxy->PotProxy()->GetCreatureOperator();
    if (!creatures)
        return false;
    const Ref<IslandHom> hom = isMyAttach ? creatures->MyHom() : creatures->OthersHom();
    const Ref<IslandPomlet> pomlet = isMyAttach ? creatures->MyPomlet() : creatures->OtherMyPomlet();
    // Stays empty when there is no next way to attach this pair; that returns false, which the
    // caller turns into the NG sound.
    std::optional<AttachConfig> next;
    PhotoHandler::GetNextAttachConfig(next, hom.Get(), pomlet.Get());
    if (!next)
        return false;
    // The island's taps and the visibility buttons wait while the pair jumps out and back in.
    return creatures->ChangeAttachState(hom, pomlet, *next, {this, [this] { proxy->PotProxy()->SetPotTapBlock(true); }},
                                        {this, [this] { proxy->PotProxy()->SetPotTapBlock(false); }},
                                        {this, [this](SeType type) { PlaySe(type); }}, homDefaultScale);
}

void QRCaptureInnerButtonUIController::AddToast(ActionCommandType command, ActionTargetType target,
                                                ActionNGType refusal)
{
    const double now = Time::Now();
    // Repeats of one command on one target stay quiet until NgToastTime has passed since the last
    // toast shown. A dropped repeat doesn't move that time, so steady tapping still brings the
    // toast back once per period. Another command or target isn't held up, and the NG sound has
    // already played either way.
    if (command == model->PrevCommandType && target == model->PrevTargetType && model->PrevNgToastTime >= 0 &&
        now - model->PrevNgToastTime < QRCaptureInnerButtonModel::NgToastTime)
        return;
    std::string text;
    if (refusal == ActionNGType::Success)
        return;
    // The reasons that hold for any command come first. What remains is worded by the command
    // itself, and a command without a text here leaves the string empty and shows no toast.
    if (refusal == ActionNGType::TargetPick)
        text = Localize("摘んでいる時は発動できません");
    else if (refusal == ActionNGType::TargetHide)
        text = Localize("非表示中は発動できません");
    else if (refusal == ActionNGType::PlayActionItem)
        text = Localize("アクションアイテム作動中は発動できません");
    else if (command == ActionCommandType::Combi)
        text = Localize("今の服装では、/pairを発動できません");
    else if (command == ActionCommandType::Small)
        text = Localize("これ以上小さくなりません");
    else if (command == ActionCommandType::Big)
        text = Localize("これ以上大きくなりません");
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (text.empty() || !qr)
        return;
    qr->GetLayerHandler().AddToast(text);
    model->PrevNgToastTime = now;
    model->PrevCommandType = command;
    model->PrevTargetType = target;
}

void QRCaptureInnerButtonLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController);
}

Task<Ref<QRCaptureInnerButtonLayer>> QRCaptureInnerButtonLayer::Open(Ref<IGetQRHandlers> handlers,
                                                                     Ref<QRCaptureProxy> proxy)
{
    const auto layer = co_await handlers->GetLayerHandler().AddLayerAsync<QRCaptureInnerButtonLayer>(
        LayerType::Middle, SubLayerType::QRCaptureInnerButtonLayer);
    // Copied before the next line moves the reference away; CloseWithActionCommand needs it to
    // store the cache.
    layer->proxy = proxy;
    layer->uiController->Init(handlers, std::move(proxy));
    co_return layer;
}

void QRCaptureInnerButtonLayer::CloseWithActionCommand(CloseMode mode)
{
    if (proxy)
        proxy->SaveCache(uiController->GetCache());
    Close(mode);
    // The panel is a layer of its own and wouldn't go with this one, so it is closed by force as
    // well.
    uiController->CloseActionCommand(CloseMode::Force);
}

// Showing closes the panel just as hiding does, so after either the player has to open it again
// with its button.
void QRCaptureInnerButtonLayer::ShowWithActionCommand(bool isShow)
{
    GetNode().SetActive(isShow);
    uiController->CloseActionCommand(CloseMode::Force);
}

void QRHideButtonFader::Describe(Fields& fields)
{
    FIELDS(canvasGroup);
}

void QRHideButtonFader::OnEnable()
{
    // Whatever fade ran when it was last stopped is forgotten, not stopped: the switch starts from in full view.
    fadeInTween = {};
    fadeOutTween = {};
    deltaTime = 0;
    canvasGroup->SetAlpha(1);
}

bool QRHideButtonFader::IsTouched()
{
    return Input::TouchCount() > 0;
}

// A touch anywhere restarts the wait and brings the switch back. Without one, time is counted only
// while no fade runs, so the full FadeWaitime passes after a fade-in has ended before the fade-out
// starts.
void QRHideButtonFader::Update()
{
    if (IsTouched()) {
        deltaTime = 0;
        fadeOutTween.Kill();
        // A fade already on its way in is left to finish; starting it anew in each touched frame
        // would keep it from getting there.
        if (!fadeInTween.IsActive())
            FadeIn();
        return;
    }
    if (fadeInTween.IsActive() || fadeOutTween.IsActive())
        return;
    deltaTime += static_cast<float>(Time::Delta());
    if (deltaTime < FadeWaitime)
        return;
    deltaTime = 0;
    // Once faded out, the switch has nothing left to fade, so the wait just starts over until a
    // touch.
    if (canvasGroup->Alpha() > 0)
        FadeOut();
}

void QRHideButtonFader::FadeIn()
{
    // Both fades are stopped first, so that only one tween at a time drives the alpha.
    fadeInTween.Kill();
    fadeOutTween.Kill();
    fadeOutTween = {};
    fadeInTween = Tweens::FadeGroup(canvasGroup->GetNode(), 1, FadeTime);
}

void QRHideButtonFader::FadeOut()
{
    fadeInTween.Kill();
    fadeOutTween.Kill();
    fadeInTween = {};
    fadeOutTween = Tweens::FadeGroup(canvasGroup->GetNode(), 0, FadeTime);
}

void QRCaptureHideButtonLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(toggleSwitch, switchObject, iconOnEnable, iconOnDisable, iconOffEnable, iconOffDisable, buttonFader);
}

Task<Ref<QRCaptureHideButtonLayer>> QRCaptureHideButtonLayer::Open(Ref<IGetQRHandlers> handlers,
                                                                   OnValueChangedCallback onChanged)
{
    const auto layer = co_await handlers->GetLayerHandler().AddLayerAsync<QRCaptureHideButtonLayer>(
        LayerType::Middle, SubLayerType::QRCaptureHideButtonLayer);
    layer->Init(std::move(onChanged));
    co_return layer;
}

void QRCaptureHideButtonLayer::Init(OnValueChangedCallback onChanged)
{
    onValueChanged = std::move(onChanged);
    toggleSwitch->SetIsOnWithoutNotify(true, false);
    toggleSwitch->OnValueChanged(this, [this](bool on) { OnValueChanged(on); });
    // The switch was set without notice, so this first call puts the icons and the fader in line.
    // It also reaches the caller's callback before Open has returned the layer, so that callback
    // can't count on having it.
    OnValueChanged(true);
}

void QRCaptureHideButtonLayer::OnValueChanged(bool isEnable)
{
    iconOnEnable->SetActive(isEnable);
    iconOffDisable->SetActive(isEnable);
    iconOnDisable->SetActive(!isEnable);
    iconOffEnable->SetActive(!isEnable);
    // Hidden controls leave the switch alone on the island, where it fades while the screen rests.
    buttonFader->SetEnabled(!isEnable);
    // Turning the fader off may catch it halfway or fully faded; at an alpha of 0.3, this brings
    // the switch back to 1. Turning it on needs no such step, since OnEnable sets full alpha
    // itself.
    if (!buttonFader->IsEnabled())
        buttonFader->FadeIn();
    // Told last, when the switch already shows its new state.
    if (onValueChanged)
        onValueChanged(isEnable);
}

void QRCaptureHideButtonLayer::SetVisible(bool isVisible)
{
    // Only the switch object is turned off, while the layer itself stays open.
    switchObject->SetActive(isVisible);
}

} // namespace Verant::Pomlet
