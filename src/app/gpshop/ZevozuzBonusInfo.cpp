/*
 * Shows the player's points and a slider of bonus tiers, and counts both up from old values to
 * new. Setup draws the old state: it picks a window of tiers, puts a button at each and lights
 * those already reached. If a value has changed, UpdateInfo starts CountUp, which waits, then
 * moves the slider and the numbers together and lights each further tier as it is passed.
 * currentGp and currentGpp hold where the next count starts, and detailButtons links a tier's
 * points to its button.
 */
#include "app/gpshop/ZevozuzBonusInfo.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gppointbonus/gppointbonus.pb.h"
#include "master/gppointbonus_master.pb.h"

#include <algorithm>
#include <vector>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ZevozuzBonusDetailButton);
REGISTER_COMPONENT(ZevozuzBonusInfo);

namespace {

constexpr int CountUpDelayFrames = 30;
constexpr float CountUpSeconds = 0.4f;
/// The view shows the first three tiers until the player reaches the third.
constexpr int FirstViewLastIndex = 2;

} // namespace

void ZevozuzBonusDetailButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, labelText, bg);
    OPTIONAL_FIELDS(animator, buttonDisableColor, buttonEnableColor);
}

void ZevozuzBonusDetailButton::Setup(Callback<> buttonAction, const std::string& stageText)
{
    onTap = std::move(buttonAction);
    button->SetOnClick(this, [this] {
        if (onTap)
            onTap();
    });
    labelText->SetText(stageText);
    bg->SetColor(buttonDisableColor);
    reached = false;
}

void ZevozuzBonusDetailButton::UpdateCurrentPoint(bool isAnimation)
{
    // The animator is an optional field, so where there is none the colour alone has to mark a
    // reached tier.
    if (isAnimation && animator)
        animator->Play("gp_bonus_btn_open");
    bg->SetColor(buttonEnableColor);
    reached = true;
}

void ZevozuzBonusInfo::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(messageText, gpValueText, gppValueText, bonusHelpButton, bonusSlider, bonusSliderText, sliderRectTransform,
           zevozuzBonusDetailButton, detailButtonParent, leftSideBar, rightSideBar);
}

void ZevozuzBonusInfo::OnCreate()
{
    zevozuzBonusDetailButton->GetNode().SetActive(false);
}

int ZevozuzBonusInfo::TierCount() const
{
    return gpPointBonusScheduleInfo ? gpPointBonusScheduleInfo->bonus_info_list_size() : 0;
}

// Needs a schedule and an index below TierCount(), so callers check the count first.
int ZevozuzBonusInfo::TierPoints(int index) const
{
    return gpPointBonusScheduleInfo->bonus_info_list(index).min_gp_point();
}

// Turns points into a distance from the window's start, held inside the track. In a window from
// 1000 to 3000, 1200 gives 200, while 700 gives 0 and 3500 gives 2000.
float ZevozuzBonusInfo::TrackValue(int gpp) const
{
    return std::clamp(static_cast<float>(gpp) - minBonusGpp, 0.f, maxBonusGpp - minBonusGpp);
}

void ZevozuzBonusInfo::ShowGpp(int gpp)
{
    bonusSliderText->SetText(FormatGrouped(gpp));
    gppValueText->SetText(FormatGrouped(gpp));
}

void ZevozuzBonusInfo::Setup(const std::string& name, std::int64_t oldGpValue, int oldGppValue, std::int64_t gpValue,
                             int gppValue, Ref<const ::gppointbonus::ProgressInfo> progressInfo,
                             Ref<const ::master::GpPointBonusScheduleInfo> schedule, Callback<> onClickBonusHelp,
                             OnClickBonusDetail onClickBonusDetailButton)
{
    messageText->SetText(Localize("{0}さん、こんにちは", OthersText(name)) + "\n" +
                         (progressInfo ? progressInfo->status_text() : std::string()));
    gpPointBonusScheduleInfo = std::move(schedule);
    currentGp = oldGpValue;
    currentGpp = oldGppValue;
    gpValueText->SetText(FormatGrouped(currentGp));
    gppValueText->SetText(FormatGrouped(currentGpp));
    onHelp = std::move(onClickBonusHelp);
    onDetail = std::move(onClickBonusDetailButton);
    bonusHelpButton->SetOnClick(this, [this] {
        if (onHelp)
            onHelp();
    });
    for (const auto& [points, button] : detailButtons)
        button->GetNode().Destroy();
    detailButtons.clear();
    const int count = TierCount();
    sliderRectTransform->GetNode().SetActive(count > 0);
    if (count == 0) {
        if (gpValue != oldGpValue || gppValue != oldGppValue)
            UpdateInfo(gpValue, gppValue);
        return;
    }

    oldBonusIndex = -1;
    currentBonusIndex = -1;
    // Tiers must come in rising order of points, since the search ends at the first one above
    // gppValue. With tiers at 100, 500, 1000, 3000 and 5000, going from 400 to 1200 gives
    // oldBonusIndex 0 and currentBonusIndex 2.
    for (int i = 0; i < count && TierPoints(i) <= gppValue; ++i) {
        currentBonusIndex = i;
        if (oldGppValue >= TierPoints(i))
            oldBonusIndex = i;
    }
    const int reached = currentBonusIndex;
    // The window runs from the last tier held before to the next one still ahead: 0 to 3 in that
    // example. With every tier reached it shows the last two.
    if (reached < count - 1) {
        minBonusIndex = oldBonusIndex;
        maxBonusIndex = reached + 1;
    } else {
        minBonusIndex = reached - 1;
        maxBonusIndex = reached;
    }
    // With at most three tiers, the early window is kept even after the last is reached. The -1
    // stands for a start before the first tier.
    if (reached < FirstViewLastIndex || count <= FirstViewLastIndex + 1) {
        minBonusIndex = -1;
        maxBonusIndex = FirstViewLastIndex;
    }
    // A schedule of fewer tiers ends the view at its last.
    maxBonusIndex = std::min(maxBonusIndex, count - 1);
    // An index of 0 also starts the track at zero points, which leaves the first tier a place
    // inside it: for the window 0 to 3 above, the track covers 0 to 3000 and the tier at 100
    // stands a thirtieth of the way along.
    minBonusGpp = minBonusIndex > 0 ? static_cast<float>(TierPoints(minBonusIndex)) : 0.f;
    maxBonusGpp = static_cast<float>(TierPoints(maxBonusIndex));

    bonusSlider->SetRange(0, std::max(maxBonusGpp - minBonusGpp, 0.f));
    bonusSlider->SetValueWithoutNotify(TrackValue(oldGppValue));
    bonusSliderText->SetText(FormatGrouped(oldGppValue));
    // Each bar shows that tiers lie outside the window on its side.
    leftSideBar->SetActive(minBonusIndex > 0);
    rightSideBar->SetActive(maxBonusIndex < count - 1);

    // The buttons stand over the points of the track at which its handle stands, which the buttons' row spans: a row
    // as wide as the whole track would put the last tier past the block's edge.
    const float width = detailButtonParent->Get<RectTransform>()->Width();
    const float span = maxBonusGpp - minBonusGpp;
    for (int index = std::max(minBonusIndex, 0); index <= maxBonusIndex; ++index) {
        const Ref<ZevozuzBonusDetailButton> button = Instantiate(zevozuzBonusDetailButton, detailButtonParent);
        // Equal ends of the track put the button at its start rather than divide by nothing.
        const float x = span > 0 ? width * (static_cast<float>(TierPoints(index)) - minBonusGpp) / span : 0.f;
        button->GetNode().Get<RectTransform>()->SetAnchoredPosition({x, 0});
        button->Setup({this,
                       [this, index] {
                           if (onDetail)
                               onDetail(index, false, {});
                       }},
                      gpPointBonusScheduleInfo->bonus_info_list(index).bonus_name());
        button->GetNode().SetActive(true);
        // Only tiers reached before are lit here; those gained since stay dark for CountUp.
        if (oldGppValue >= TierPoints(index))
            button->UpdateCurrentPoint(false);
        detailButtons[TierPoints(index)] = button;
    }
    if (gpValue != oldGpValue || gppValue != oldGppValue)
        UpdateInfo(gpValue, gppValue);
}

void ZevozuzBonusInfo::UpdateInfo(std::int64_t gpValue, int gppValue)
{
    CountUp(gpValue, gppValue).Forget();
}

Task<> ZevozuzBonusInfo::CountUp(std::int64_t gpValue, int gppValue)
{
    co_await DelayFrames(CountUpDelayFrames, Lifetime());
    // The tiers between the old points and the new that have a button in view, lit as the count passes them.
    std::vector<std::pair<int, Ref<ZevozuzBonusDetailButton>>> pending;
    // This has to run before currentGpp is overwritten below, as that value tells gained tiers
    // from old ones. The bound by TierCount() matters when Setup returned early for lack of tiers,
    // because currentBonusIndex then still holds its earlier value.
    for (int index = std::max(oldBonusIndex, 0); index <= currentBonusIndex && index < TierCount(); ++index) {
        const auto found = detailButtons.find(TierPoints(index));
        if (TierPoints(index) > currentGpp && found != detailButtons.end())
            pending.emplace_back(found->first, found->second);
    }
    const int fromGpp = currentGpp;
    currentGpp = gppValue;
    if (TierCount() > 0)
        Tweens::Value(this, bonusSlider->Value(), TrackValue(gppValue), CountUpSeconds,
                      [this](float value) { bonusSlider->SetValueWithoutNotify(value); });
    // A tier lights when the count equals or passes its points, and is then erased so that its
    // animation is started once. From 400 to 1200, the tier at 500 stays dark at 499 and lights at
    // 500 or the first larger value.
    Tweens::Value(this, fromGpp, gppValue, CountUpSeconds, [this, pending](int value) mutable {
        ShowGpp(value);
        std::erase_if(pending, [value](const auto& tier) {
            if (tier.first > value)
                return false;
            tier.second->UpdateCurrentPoint(true);
            return true;
        });
    });
    const std::int64_t fromGp = currentGp;
    currentGp = gpValue;
    Tweens::Value(this, fromGp, gpValue, CountUpSeconds,
                  [this](std::int64_t value) { gpValueText->SetText(FormatGrouped(value)); });
}

} // namespace Verant::Pomlet
