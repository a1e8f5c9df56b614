#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "engine/animation/Tween.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace master {
class ClientPomletMaster;
class MstPomletLevel;
} // namespace master

namespace pomlet {
class PomletInfo;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class Q7RawImage;

/// A gauge of the detail screen: a bar that fills from the left, with its figure.
class StorageGauge final : public UiComponent {
public:
    void SetValue(float value);
    void SetText(const std::string& text);

    void Describe(Fields& fields) override;

private:
    Ref<Image> fill;
    Ref<Text> label;
};

/// One stored creature as storage knows it: photo, name, level, hunger and smell, comment, birthday, how long it has
/// slept in storage. The comment area folds out for a longer look. Its buttons lead to the profile and the dress-up.
class StoragePomletLayer final : public BottomSheetLayer {
public:
    using PomletInfoRef = Ref<::pomlet::PomletInfo>;
    using LevelLookup = Callback<Ref<const ::master::MstPomletLevel>(int)>;

    /// May be called again while the screen is open, after the profile was saved.
    void Setup(PomletInfoRef pomletInfo, Ref<const ::master::ClientPomletMaster> species,
               Callback<void(PomletInfoRef)> onEdit, Callback<void(PomletInfoRef)> onFashionButtonTapped,
               const LevelLookup& getPomletLevelData, bool enablePomletLevel);
    void OpenDetail();
    void RefitDetail();
    void CloseDetail();
    bool IsOpenedDetail() const { return isOpenedDetail; }

    /// The share of the way to the next level, from 0 to 1.
    static float GainRate(const ::pomlet::PomletInfo& pomlet, const LevelLookup& levels);
    /// Whole days and the hours within the day that a stored creature has slept, from `now`.
    static std::pair<int, int> SleepTime(const ::pomlet::PomletInfo& pomlet, std::int64_t now);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    float TargetHeight() const;
    void TweenHeight(float target, float seconds);
    void ShowLevel(const LevelLookup& levels);
    void ShowBirthday(bool dark);
    Task<> RefitNextFrame();

    Ref<RectTransform> contents;
    Ref<RectTransform> fashionButtonRect;
    Ref<Q7Button> fashionButton;
    Ref<Q7Button> editButton;
    Ref<Q7Button> detailButton;
    Ref<Node> detailArrow;
    Ref<Text> detailText;
    Ref<Node> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7RawImage> photo;
    Ref<Q7Image> thumbnail;
    Ref<Node> birthdayIcon;
    Ref<Node> darkBirthdayIcon;
    Ref<Node> anniversaryIcon;
    Ref<StorageGauge> expGauge;
    Ref<StorageGauge> satiationGauge;
    Ref<StorageGauge> smellGauge;
    Ref<Node> strainIcon;
    Ref<Node> rows;
    Ref<Text> nameText;
    Ref<Text> birthdayText;
    Ref<Text> levelText;
    Ref<Text> totalExpText;
    Ref<Text> congratsText;
    Ref<Text> sleepText;
    Ref<Text> commentText;
    Ref<RectTransform> commentRect;
    Ref<Node> congratsGroup;
    Ref<Node> sleepGroup;
    Ref<Node> levelGroup;
    Ref<Node> expGroup;
    Ref<Node> darkBackground;
    std::vector<Ref<Node>> hotelObjects;

    PomletInfoRef pomletInfo;
    Callback<void(PomletInfoRef)> onEdit;
    Callback<void(PomletInfoRef)> onFashionButtonTapped;
    bool isOpenedDetail = false;
    float contentHeightOrigin = 0;
    Color defaultNameColor = Color::White();
    Tween heightTween;
};

} // namespace Verant::Pomlet
