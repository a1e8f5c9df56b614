#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Subscription.h"

#include <memory>
#include <vector>

namespace Engine {
class CanvasGroup;
class Graphic;
class Text;
} // namespace Engine
namespace treasurehunt {
class TreasureHuntSetting;
class TreasureHuntUserStatusInfo;
} // namespace treasurehunt

namespace Verant::Pomlet {
class Q7Button;
class Q7RawImage;
class Q7Toggle;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// The riddle card of a treasure hunt: the riddle the player is on, with tabs back to those already solved once there
/// are any, the hunt's term, and a balloon of advice behind a button.
class TreasureHuntPopupLayer final : public AbstractSubLayer {
public:
    /// One tab of the row, for the riddle of that number.
    struct MysteryTabInfo {
        int questionNo = 0;
        Ref<Q7Toggle> toggle;
        /// Tinted by whether its riddle is shown.
        Ref<Graphic> toggleBackground;
        void Describe(Fields& fields);
    };

    static constexpr float BalloonFadeSeconds = 0.3f;

    TreasureHuntPopupLayer();
    ~TreasureHuntPopupLayer() override;

    void Describe(Fields& fields) override;
    /// `isNextMistery`: opened right after a find, so that the riddle just reached is announced as the next one.
    void Setup(const ::treasurehunt::TreasureHuntSetting& setting,
               const ::treasurehunt::TreasureHuntUserStatusInfo& info, bool isNextMistery);
    /// Shows the riddle of that number; an unknown number changes nothing.
    void UpdateMystery(int questionNo);
    void ShowBalloon();

    /// The riddle shown now; 0 before the first.
    int ShownQuestionNo() const { return shownQuestionNo; }

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void RegistMysteryTabEvent(MysteryTabInfo& tab);
    void ColorTabs();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> balloonButton;
    Ref<CanvasGroup> hintBalloon;
    Ref<Q7RawImage> ribbonImage;
    Ref<Node> titleImageObject;
    Ref<Text> descriptionText;
    Ref<Text> mysteryTitleText;
    Ref<Text> periodText;
    Ref<Text> mysteryBodyText;
    Ref<Q7RawImage> mysteryImage;
    Ref<RectTransform> footprintIcon;
    Ref<Node> tabParentObject;
    Ref<Node> tabParentBackgroundObject;
    Ref<Node> clearObject;
    std::vector<MysteryTabInfo> mysteryTabInfos;
    Color mysteryTabDefaultColor;
    Color mysteryTabSeloctColor;

    std::unique_ptr<::treasurehunt::TreasureHuntSetting> setting;
    std::unique_ptr<::treasurehunt::TreasureHuntUserStatusInfo> info;
    bool isNextMistery = false;
    bool playingBalloonAnimation = false;
    int shownQuestionNo = 0;
    std::vector<ScopedSubscription> tabEvents;
};

/// The card of a hunt that was cleared: the player's avatar and creature, their names, the hunt's words and the
/// button that takes the reward.
class TreasureHuntClearPopupLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(const ::treasurehunt::TreasureHuntSetting& setting, const std::string& homName,
               const std::string& homThumbnailUrl, const std::string& pomletName, const std::string& pomletThumbnailUrl,
               Callback<> onClose);

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> receiveButton;
    Ref<Q7RawImage> ribbonImage;
    Ref<Q7RawImage> homImage;
    Ref<Q7RawImage> pomletImage;
    Ref<Text> nameText;
    Ref<Text> bodyText;
    Ref<RectTransform> footprintIcon;
    Callback<> onClose;
};

} // namespace Verant::Pomlet::Park
