/*
 * Sets up the parts of a login calendar's screen: how long it holds the player, its toggle, texts
 * and spacing, and the layer that carries it. Open adds the layer, Instantiate puts a copy of the
 * calendar template under it, and the holder component gives access to the parts, which are then
 * initialised one by one. The exit timer counts down frame by frame, while the spacers take their
 * size from the canvas height that the layers report.
 */
#include "app/loginbonus/v2/LoginBonusV2Layer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/loginbonus/v2/LogboRewardData.h"
#include "app/loginbonus/v2/LoginBonusRewardsController.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LoginBonusSceneExitChecker);
REGISTER_COMPONENT(LoginBonusHideToggle);
REGISTER_COMPONENT(LoginBonusConfigTextView);
REGISTER_COMPONENT(LoginBonusLayoutSpacer);
REGISTER_COMPONENT(LoginBonusSafeAreaSettings);
REGISTER_COMPONENT(LoginBonusAssetComponentsHolder);
REGISTER_COMPONENT(LoginBonusV2AvailableFlag);
REGISTER_COMPONENT(LoginBonusAssetCapacityReduction);
REGISTER_COMPONENT(LoginBonusV2Layer);

double LoginBonusSceneExitChecker::ExitWaitLimit(LoginBonusType type)
{
    return type == LoginBonusType::Advent ? 3.7 : 0;
}

void LoginBonusSceneExitChecker::Init(LoginBonusType type, bool isHistory)
{
    // CanExit holds once the timer is at or below 0, so an advent calendar keeps the player for
    // 3.7 seconds, while a count calendar or one from the history lets go at once.
    timer = isHistory ? 0 : ExitWaitLimit(type);
    isRunningTimer = true;
}

void LoginBonusSceneExitChecker::Update()
{
    if (isRunningTimer && timer > 0)
        timer -= Time::Delta();
}

void LoginBonusHideToggle::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(hideToggle);
}

void LoginBonusHideToggle::Init(ILoginBonusHideToggleReceiver& receiver, bool isHide)
{
    // The toggle may outlive the receiver, so the callback checks this weak handle before it uses
    // the captured reference. The receiver must also be an Object: otherwise the cast gives null
    // and no change is passed on.
    const Weak<Object> lifetime = dynamic_cast<Object*>(&receiver);
    hideToggle->OnValueChanged(this, [&receiver, lifetime](bool on) {
        if (lifetime)
            receiver.OnChangeToggle(on);
    });
    hideToggle->SetIsOn(isHide);
}

void LoginBonusConfigTextView::Describe(Fields& fields)
{
    Component::Describe(fields);
    OPTIONAL_FIELDS(attentionText, overviewText, periodText, toggleText, greetingText, customTexts);
}

void LoginBonusConfigTextView::InitText(const Ref<Text>& label, const std::optional<std::string>& text)
{
    // A label without a configured text is emptied, so no text from the template stays on screen.
    if (label)
        label->SetText(text.value_or(std::string()));
}

void LoginBonusConfigTextView::Init(const LogboConfigTextData& texts)
{
    InitText(attentionText, texts.AttentionText);
    if (attentionText && texts.AttentionColor)
        attentionText->SetColor(*texts.AttentionColor);
    InitText(toggleText, texts.ToggleText);
    if (toggleText && texts.ToggleTextColor)
        toggleText->SetColor(*texts.ToggleTextColor);
    // A calendar whose configuration names fewer texts than it has labels leaves the others empty.
    for (std::size_t index = 0; index < customTexts.size(); ++index)
        InitText(customTexts[index],
                 index < texts.CustomTexts.size() ? std::optional(texts.CustomTexts[index]) : std::nullopt);
    InitText(overviewText, texts.OverviewText);
    InitText(periodText, texts.PeriodText);
    InitText(greetingText, texts.GreetingText);
}

void LoginBonusLayoutSpacer::SpacerElement::Describe(Fields& fields)
{
    FIELDS(Spacer, Height);
}

void LoginBonusLayoutSpacer::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(assetTransform);
    OPTIONAL_FIELDS(targetAspect, spacers);
}

float LoginBonusLayoutSpacer::HeightList(Aspect /*aspect*/)
{
    return 1480.724f;
}

float LoginBonusLayoutSpacer::SpaceRate(float canvasHeight, float referenceHeight, float assetHeight)
{
    // This also keeps the divisor below above zero.
    if (canvasHeight >= referenceHeight)
        return 0;
    // With a reference of 1480, a canvas of 1280 and a calendar 1380 high, the rate is 100 / 200 =
    // 0.5. A calendar no higher than the canvas gives 0, one at least as high as the reference
    // gives 1.
    return std::clamp((assetHeight - canvasHeight) / (referenceHeight - canvasHeight), 0.0f, 1.0f);
}

void LoginBonusLayoutSpacer::InitSpace(const ILayerHandler& layers)
{
    SetSpaceHeight(SpaceRate(layers.CanvasResolution().y, HeightList(targetAspect), assetTransform->Height()));
}

void LoginBonusLayoutSpacer::SetSpaceHeight(float rate)
{
    for (const SpacerElement& spacer : spacers) {
        // The rate applies to the stored full height and not to the current one, so repeated calls
        // do not add up: a height of 80 at rate 0.5 gives 40 each time.
        if (spacer.Spacer && spacer.Height >= 0)
            spacer.Spacer->SetHeight(spacer.Height * rate);
    }
}

void LoginBonusSafeAreaSettings::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(background);
}

void LoginBonusAssetComponentsHolder::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(tapReceiver, hideToggle, configTextView, rewardController, safeAreaSettings);
    OPTIONAL_FIELDS(layoutSpacer);
}

void LoginBonusV2Layer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(exitChecker, calendarParent);
}

Task<Ref<LoginBonusV2Layer>> LoginBonusV2Layer::Open(ILayerHandler& layers)
{
    return layers.AddLayerAsync<LoginBonusV2Layer>(LayerType::Back, SubLayerType::LoginBonusV2Layer);
}

Ref<Node> LoginBonusV2Layer::Instantiate(const Ref<Node>& calendarTemplate)
{
    // The qualified name is needed because this method hides the engine's function of the same
    // name.
    const Ref<Node> calendar = Engine::Instantiate(calendarTemplate, Ref<Node>(calendarParent->GetNode()));
    calendar->SetActive(true);
    return calendar;
}

void LoginBonusV2Layer::InitSafeArea(const LoginBonusSafeAreaSettings& settings)
{
    SafeAreaExpansion(*settings.Background());
}

} // namespace Verant::Pomlet
