#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/loginbonus/v2/LoginBonusV2Types.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class LoginBonusRewardsController;
class LoginBonusTapReceiver;
class Q7Toggle;
struct LogboConfigTextData;

/// Keeps the player on a calendar of dates until its door has had time to open; the history lets go at once.
class LoginBonusSceneExitChecker final : public Component {
public:
    /// Seconds that the calendar holds the player, by kind.
    static double ExitWaitLimit(LoginBonusType type);

    void Init(LoginBonusType type, bool isHistory);
    bool CanExit() const { return timer <= 0; }

private:
    void Update() override;

    double timer = 0;
    bool isRunningTimer = false;
};

/// The toggle of a calendar that keeps it from opening by itself again.
class LoginBonusHideToggle final : public Component {
public:
    /// Listens first, then takes the state: the receiver hears only the player's changes and this one.
    void Init(ILoginBonusHideToggleReceiver& receiver, bool isHide);
    void Describe(Fields& fields) override;

private:
    Ref<Q7Toggle> hideToggle;
};

/// The labels of a calendar that its configuration fills; a calendar may lack any of them.
class LoginBonusConfigTextView final : public Component {
public:
    void Init(const LogboConfigTextData& texts);
    void Describe(Fields& fields) override;

private:
    static void InitText(const Ref<Text>& label, const std::optional<std::string>& text);

    Ref<Text> attentionText;
    Ref<Text> overviewText;
    Ref<Text> periodText;
    Ref<Text> toggleText;
    Ref<Text> greetingText;
    std::vector<Ref<Text>> customTexts;
};

/// Gives a calendar's spacers their room on a screen shorter than the one it was drawn for, and less on a shorter one.
class LoginBonusLayoutSpacer final : public Component {
public:
    enum class Aspect { Iphone13ProMaxAspect };
    struct SpacerElement {
        Ref<RectTransform> Spacer;
        /// The spacer's full height; below 0 it is left alone.
        float Height = 0;
        void Describe(Fields& fields);
    };

    /// The canvas height that a calendar of that shape is drawn for.
    static float HeightList(Aspect aspect);
    /// How much of their heights the spacers get: 1 when the calendar fills the short canvas, 0 on a tall one.
    static float SpaceRate(float canvasHeight, float referenceHeight, float assetHeight);

    void InitSpace(const ILayerHandler& layers);
    void SetSpaceHeight(float rate);
    void Describe(Fields& fields) override;

private:
    Ref<RectTransform> assetTransform;
    Aspect targetAspect = Aspect::Iphone13ProMaxAspect;
    std::vector<SpacerElement> spacers;
};

/// The background of a calendar that reaches under the screen's rounded corners and notches.
class LoginBonusSafeAreaSettings final : public Component {
public:
    const Ref<RectTransform>& Background() const { return background; }
    void Describe(Fields& fields) override;

private:
    Ref<RectTransform> background;
};

/// On the root of every calendar template: the parts that the code wires up.
class LoginBonusAssetComponentsHolder final : public Component {
public:
    const Ref<LoginBonusTapReceiver>& TapReceiver() const { return tapReceiver; }
    const Ref<LoginBonusHideToggle>& HideToggle() const { return hideToggle; }
    const Ref<LoginBonusConfigTextView>& ConfigTextView() const { return configTextView; }
    const Ref<LoginBonusRewardsController>& RewardController() const { return rewardController; }
    const Ref<LoginBonusSafeAreaSettings>& SafeAreaSettings() const { return safeAreaSettings; }
    /// Null when the calendar keeps its spacing on every screen.
    const Ref<LoginBonusLayoutSpacer>& LayoutSpacer() const { return layoutSpacer; }
    void Describe(Fields& fields) override;

private:
    Ref<LoginBonusTapReceiver> tapReceiver;
    Ref<LoginBonusHideToggle> hideToggle;
    Ref<LoginBonusConfigTextView> configTextView;
    Ref<LoginBonusRewardsController> rewardController;
    Ref<LoginBonusSafeAreaSettings> safeAreaSettings;
    Ref<LoginBonusLayoutSpacer> layoutSpacer;
};

/// Marks a beginner's calendar that the newer calendar scene shows.
class LoginBonusV2AvailableFlag final : public Component {};

/// A mark that calendars may carry for their makers; the game reads nothing from it.
class LoginBonusAssetCapacityReduction final : public Component {};

/// The screen that holds a calendar of the newer kind. The back key does nothing here.
class LoginBonusV2Layer final : public AbstractSubLayer {
public:
    static Task<Ref<LoginBonusV2Layer>> Open(ILayerHandler& layers);

    /// A copy of the calendar template under the screen.
    Ref<Node> Instantiate(const Ref<Node>& calendarTemplate);
    void InitSafeArea(const LoginBonusSafeAreaSettings& settings);
    const Ref<LoginBonusSceneExitChecker>& ExitChecker() const { return exitChecker; }
    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }

private:
    Ref<LoginBonusSceneExitChecker> exitChecker;
    Ref<RectTransform> calendarParent;
};

} // namespace Verant::Pomlet
