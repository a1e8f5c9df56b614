#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiComponent.h"

#include <cstdint>
#include <map>

namespace gppointbonus {
class ProgressInfo;
}

namespace master {
class GpPointBonusScheduleInfo;
}

namespace Engine {
class Animator;
class Graphic;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Slider;

/// The button of one bonus tier on the track: its name, lit once the tier is reached.
class ZevozuzBonusDetailButton : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<> buttonAction, const std::string& stageText);
    /// Marks the tier reached, with its animation or without.
    void UpdateCurrentPoint(bool isAnimation);
    bool Reached() const { return reached; }

private:
    Ref<Q7Button> button;
    Ref<Text> labelText;
    Ref<Graphic> bg;
    Ref<Animator> animator;
    Color buttonDisableColor{200 / 255.f, 166 / 255.f, 94 / 255.f, 1};
    Color buttonEnableColor{1, 140 / 255.f, 0, 1};
    Callback<> onTap;
    bool reached = false;
};

/// The GP-point bonus block at the top of the GP shop and the bundle shop: a greeting, the GP and the GP points, and
/// a track with a button for each tier in view. After a purchase it counts up from the values before it and lights
/// the tiers reached. It only shows; every tap goes back through its callbacks.
class ZevozuzBonusInfo : public UiComponent {
public:
    using OnClickBonusDetail = Callback<void(int index, bool achieved, Callback<> onClose)>;

    void Describe(Fields& fields) override;
    void Setup(const std::string& name, std::int64_t oldGpValue, int oldGppValue, std::int64_t gpValue, int gppValue,
               Ref<const ::gppointbonus::ProgressInfo> progressInfo,
               Ref<const ::master::GpPointBonusScheduleInfo> schedule, Callback<> onClickBonusHelp,
               OnClickBonusDetail onClickBonusDetailButton);
    /// Counts up to the new values, 30 frames from now.
    void UpdateInfo(std::int64_t gpValue, int gppValue);

    int MinBonusIndex() const { return minBonusIndex; }
    int MaxBonusIndex() const { return maxBonusIndex; }
    int CurrentGpp() const { return currentGpp; }

protected:
    void OnCreate() override;

private:
    Task<> CountUp(std::int64_t gpValue, int gppValue);
    int TierCount() const;
    int TierPoints(int index) const;
    float TrackValue(int gpp) const;
    void ShowGpp(int gpp);

    Ref<Text> messageText;
    Ref<Text> gpValueText;
    Ref<Text> gppValueText;
    Ref<Q7Button> bonusHelpButton;
    Ref<Q7Slider> bonusSlider;
    Ref<Text> bonusSliderText;
    Ref<RectTransform> sliderRectTransform;
    Ref<ZevozuzBonusDetailButton> zevozuzBonusDetailButton;
    Ref<Node> detailButtonParent;
    Ref<Node> leftSideBar;
    Ref<Node> rightSideBar;

    std::int64_t currentGp = 0;
    int currentGpp = 0;
    Ref<const ::master::GpPointBonusScheduleInfo> gpPointBonusScheduleInfo;
    int minBonusIndex = -1;
    int maxBonusIndex = -1;
    int oldBonusIndex = -1;
    int currentBonusIndex = -1;
    float minBonusGpp = 0;
    float maxBonusGpp = 0;
    std::map<int, Ref<ZevozuzBonusDetailButton>> detailButtons;
    Callback<> onHelp;
    OnClickBonusDetail onDetail;
};

} // namespace Verant::Pomlet
