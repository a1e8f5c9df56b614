#pragma once

#include "app/care/BioRecordLayerBase.h"
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Verant::Pomlet {

class BioRecordCareButtonsHeader;
class FriendFavoriteCategoryIcon;
class Q7Button;
class FriendPointRankIconSpriteHolder;
class VerificationIconSpriteHolder;

/// A creature's status page on an island, sliding up over it: picture, name, level and experience, species, owner,
/// birthday, satiation and smell, a detail panel with the breeding start and the comment, and the buttons for care,
/// dress-up, storage and editing. It holds no rules of its own: its handler fills it and gives an action per button.
class BioRecordLayer : public BioRecordLayerBase {
public:
    /// Everything the full record calls back; an empty action leaves its button doing nothing.
    struct Actions {
        Callback<> onFeed;
        Callback<> onWash;
        Callback<> onPotty;
        Callback<> onClose;
        Callback<> onPomletThumbnail;
        Callback<> onFashion;
        Callback<> onCage;
        Callback<> onEdit;
    };

    /// The short form, for records without care.
    void Setup(Ref<BioRecordPomletData> data, Callback<> onClose, Callback<> onFashion, Callback<> onCage,
               Callback<> onEdit, bool enablePomletLevel, const PomletSkinSetting* skin);
    void Setup(Ref<BioRecordPomletData> data, Actions actions, bool enablePomletLevel, const PomletSkinSetting* skin,
               bool feedDisable);

    /// From 100 on the creature is worn out, and the icon says so.
    void UpdateStrainIcon(int strain);
    void UpdateProfile(const BioRecordPomletData& data);
    void UpdatePomletProfile(const std::string& name, const std::string& comment);
    /// Loads the picture; when `thumbnailUpdated` is given, each later change loads it again.
    void UpdatePomletThumbnail(const std::string& thumbUrl, const ReactiveProperty<bool>* thumbnailUpdated);

    void OpenDetail();
    void CloseDetail();
    /// Fits the unfolded panel to its comment.
    void AdjustDetail();
    /// Fits it one frame later, once a new comment has been laid out.
    Task<> WaitAndAdjust();
    bool IsOpenedDetail() const { return isOpenedDetail; }

    void HideCareButtons();
    void HideEditButtons();
    void HideEditButtonsExcludeFashion();
    void SetGrayOverlay(bool shown);
    void SetEnableFeedButon(bool value);
    void SetEnableAllCareButton(bool value, const PomletSkinSetting* skin);
    void SetTutorialMode();
    /// Raises the satiation or the smell row above the grey overlay, to show the player that gauge, or puts it back.
    void SetSatiationHighLight(bool value);
    void SetSmellHighLight(bool value);
    void SetCanvasAlpha(float alpha);

    Vec2 FeedButtonRectTransformPosition() const;
    Vec2 SatiationGaugeRectTransformPosition() const;
    Vec2 SmellGaugeRectTransformPosition() const;
    Vec2 ExpGaugeRectTransformPosition() const;

    BioRecordCareButtonsHeader& CareButtonsHeader() const { return *careButtonsHeader; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void ShowTotalExp(const std::string& text) override;
    void SetName(const std::string& name);
    void SetOwner(const BioRecordPomletData& data);
    float UnfoldedHeight() const;
    void HighLight(Node& row, bool value);
    void ResizeDetail(float height, float seconds);

    Ref<RectTransform> background;
    /// The foot of the paper, which runs on behind a bar at the foot of a phone's screen.
    Ref<RectTransform> paperFoot;
    Ref<BioRecordCareButtonsHeader> careButtonsHeader;
    Ref<Node> grayOverlay;
    Ref<Node> tapOverlay;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> pomletButton;
    Ref<Node> birthdayIcon;
    Ref<Node> birthdayYamiIcon;
    Ref<Node> layoutTransform;
    Ref<Text> pomletName;
    Color pomletNameColor;
    Ref<Node> speciesNameObject;
    Ref<Text> speciesName;
    Ref<Text> ownerName;
    Ref<Node> birthdayObject;
    Ref<Text> birthday;
    Ref<Node> birthdayCongratsObjects;
    Ref<Text> birthdayCongratsText;
    Ref<Text> bleedingStartDate;
    Ref<Text> comment;
    Ref<RectTransform> contentsRectTransform;
    Ref<Text> otherTotalExp;
    Ref<Node> levelParentObject;
    Ref<Node> expParentObject;
    Ref<Node> strainIconObject;
    Ref<Node> expHighLightCanvas;
    Ref<Node> satiationObject;
    Ref<Node> satiationHighLightCanvas;
    Ref<Node> smellObject;
    Ref<Node> smellHighLightCanvas;
    Ref<Q7Button> detailButton;
    Ref<Node> detailButtonArrowImage;
    Ref<Text> detailButtonText;
    Ref<Q7Button> fashionButton;
    Ref<Q7Button> cageButton;
    Ref<Q7Button> editButton;
    Ref<Node> ownerNameParent;
    Ref<Q7Image> verificationIcon;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;
    Ref<Q7Image> friendPointRankIcon;
    Ref<FriendPointRankIconSpriteHolder> friendPointRankIconSpriteHolder;
    Ref<Node> favoriteCategoryIconObj;
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;

    Callback<> onCloseButtonTapped;
    Callback<> onFashionButtonTapped;
    Callback<> onCageButtonTapped;
    Callback<> onEditButtonTapped;
    Callback<> onPomletThumbnailTapped;
    bool isOpenedDetail = false;
    bool isTutorial = false;
    float contentHeight = 0;
    ScopedSubscription thumbnailWatch;
};

} // namespace Verant::Pomlet
