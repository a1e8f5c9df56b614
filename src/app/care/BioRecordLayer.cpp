/*
 * Shows one creature's bio record: picture, texts, gauges, owner, care and edit buttons, and a
 * detail panel that folds and unfolds. Setup fills the screen from a BioRecordPomletData and
 * stores the callbacks, while OnOpen wires the buttons to those stored callbacks. The update
 * methods refresh parts of it later without a new Setup. The folded height measured in Setup is
 * the base for each later resize of the panel. The tutorial methods at the end lock the buttons,
 * lift single rows over the grey overlay and tell where things stand on screen.
 */
#include "app/care/BioRecordLayer.h"

#include "app/care/BioRecordCareButtonsHeader.h"
#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/core/Birthday.h"
#include "app/core/TimeUtility.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/core/text/StringExtentions.h"
#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "enum/friend_enum.pb.h"
#include "enum/pomlet_enum.pb.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(BioRecordLayer);

namespace {

/// Where the species and the birthday rows go in the text column when the levels are hidden.
constexpr int SpeciesRowIndex = 4;
constexpr int BirthdayRowIndex = 5;
/// The room under the comment of an unfolded detail panel.
constexpr float DetailPadding = 120;
} // namespace

void BioRecordLayer::Describe(Fields& fields)
{
    BioRecordLayerBase::Describe(fields);
    FIELDS(background, paperFoot, careButtonsHeader, grayOverlay, tapOverlay, closeButton, pomletButton, birthdayIcon,
           birthdayYamiIcon, layoutTransform, pomletName, pomletNameColor, speciesNameObject, speciesName, ownerName,
           birthdayObject, birthday, birthdayCongratsObjects, birthdayCongratsText, bleedingStartDate, comment,
           contentsRectTransform, otherTotalExp, levelParentObject, expParentObject, strainIconObject, satiationObject,
           smellObject, detailButton, detailButtonArrowImage, detailButtonText, fashionButton, cageButton, editButton,
           ownerNameParent, verificationIcon, verificationIconSpriteHolder, friendPointRankIcon,
           friendPointRankIconSpriteHolder, favoriteCategoryIconObj, favoriteCategoryIcon);
    // These may be missing from a layout and are then null: the highlights fall back to the whole
    // row, the position getters to the gauge.
    OPTIONAL_FIELDS(expHighLightCanvas, satiationHighLightCanvas, smellHighLightCanvas);
}

// The short form for a record without care actions: feeding, washing, potty and the tap on the
// picture get empty callbacks, and feeding is not disabled.
void BioRecordLayer::Setup(Ref<BioRecordPomletData> data, Callback<> onClose, Callback<> onFashion, Callback<> onCage,
                           Callback<> onEdit, bool enablePomletLevel, const PomletSkinSetting* skin)
{
    Setup(std::move(data),
          Actions{.onClose = std::move(onClose),
                  .onFashion = std::move(onFashion),
                  .onCage = std::move(onCage),
                  .onEdit = std::move(onEdit)},
          enablePomletLevel, skin, false);
}

// Fills the whole screen. The order matters in two places: the folded height has to be measured
// before the detail unfolds, and the name is coloured again once the skin is known.
void BioRecordLayer::Setup(Ref<BioRecordPomletData> record, Actions actions, bool enablePomletLevel,
                           const PomletSkinSetting* skin, bool feedDisable)
{
    const BioRecordPomletData& data = *record;
    defaultPomletImage->GetNode().SetActive(true);
    // The stock picture of the species comes first, so that something is shown while the
    // creature's own picture loads or when it has none.
    defaultPomletImage->SetPomletThumbnailAsync(data.Id(), false, IconSize::S);
    if (!data.ThumbUrl().empty())
        UpdatePomletThumbnail(data.ThumbUrl(), data.ThumbnailUpdated());
    else if (const ReactiveProperty<bool>* updated = data.ThumbnailUpdated())
        // A creature without a picture gets its first one while its record is open: each new one shows at once.
        thumbnailWatch = updated->Skip(1).Subscribe(this, [this, record](bool) {
            // No property is passed on, because this watch already reports each later picture. The
            // captured record keeps itself, and so the watched property, alive as long as the
            // subscription; an empty address leaves the stock picture in place.
            if (const std::string& url = record->CurrentThumbUrl(); !url.empty())
                UpdatePomletThumbnail(url, nullptr);
        });

    levelParentObject->SetActive(enablePomletLevel);
    expParentObject->SetActive(enablePomletLevel);
    if (!enablePomletLevel) {
        // The species goes in first at index 4, so that the birthday then lands right behind it at
        // 5.
        speciesNameObject->SetParent(layoutTransform, Keep::Local);
        speciesNameObject->SetSiblingIndex(SpeciesRowIndex);
        birthdayObject->SetParent(layoutTransform, Keep::Local);
        birthdayObject->SetSiblingIndex(BirthdayRowIndex);
    }

    SetName(data.Name());
    speciesName->SetText(data.SpeciesName());
    SetLevelAndGauges(data);

    // The owner's zone, not the viewer's, decides how the dates read and whether today is the
    // birthday.
    const std::string& zone = data.OwnerData().TimeSpanFromUTC();
    bleedingStartDate->SetText(TimeUtility::ToPomletBleedingStartDateString(data.ReceiveDate(), zone));
    comment->SetText(OthersText(data.Comment()));
    birthday->SetText(TimeUtility::ToPomletBirthdayString(data.Birthday(), zone));
    const bool isYami = data.PomletCategory() == ::pomlet_enum::YAMI;
    // On the birthday exactly one of the two icons shows, chosen by category. The other branch
    // switches all three parts off, so that a repeated Setup leaves no greeting from an earlier
    // creature.
    if (Birthday::IsBirthday(data.Birthday(), zone)) {
        birthdayCongratsText->SetText(TimeUtility::ToPomletBirthdayCongratsString(data.Birthday(), zone));
        birthdayCongratsObjects->SetActive(true);
        birthdayIcon->SetActive(!isYami);
        birthdayYamiIcon->SetActive(isYami);
    } else {
        birthdayCongratsObjects->SetActive(false);
        birthdayIcon->SetActive(false);
        birthdayYamiIcon->SetActive(false);
    }

    // Another player's creature shows neither belly nor smell, and its total in the gauge's place.
    satiationObject->SetActive(data.Self());
    smellObject->SetActive(data.Self());
    totalExp->GetNode().SetActive(data.Self());
    expGauge->GetNode().SetActive(data.Self());
    otherTotalExp->GetNode().SetActive(!data.Self());
    // A strain of 99 shows no icon, 100 does, and then just for the player's own creature.
    strainIconObject->SetActive(data.Self() && data.Strain() > 99);
    // Needed when the levels are shown, as the row has not been moved yet; with the levels hidden
    // it already sits in the text column and keeps its place there.
    if (!data.Self() && birthdayObject->Parent().Get() != layoutTransform.Get())
        birthdayObject->SetParent(layoutTransform, Keep::Local);

    onCloseButtonTapped = std::move(actions.onClose);
    onFashionButtonTapped = std::move(actions.onFashion);
    onCageButtonTapped = std::move(actions.onCage);
    onEditButtonTapped = std::move(actions.onEdit);
    onPomletThumbnailTapped = std::move(actions.onPomletThumbnail);
    careButtonsHeader->Setup(std::move(actions.onFeed), std::move(actions.onWash), std::move(actions.onPotty),
                             feedDisable);
    // Taken while the panel is still folded: CloseDetail returns to this height and UnfoldedHeight
    // adds to it. Measured on an open panel, it would make the folded record too tall.
    contentHeight = contentsRectTransform->Height();

    if (skin) {
        careButtonsHeader->SetSkin(*skin);
        SetSkin(*skin);
        pomletNameColor = skin->textColor;
    }
    // The skin may have changed pomletNameColor, which SetName reads, so the first call's colour
    // could be out of date.
    SetName(data.Name());
    SetOwner(data);
}

// Fills the base's total and the one for other players' creatures alike; Setup decides which of
// them is visible.
void BioRecordLayer::ShowTotalExp(const std::string& text)
{
    BioRecordLayerBase::ShowTotalExp(text);
    otherTotalExp->SetText(text);
}

// The colour is worked out from the raw name, before OthersText treats it for display, with
// pomletNameColor as the colour to start from.
void BioRecordLayer::SetName(const std::string& name)
{
    pomletName->SetText(OthersText(name));
    pomletName->SetColor(StringExtentions::ToPomletNameDisplayColor(name, pomletNameColor));
}

// The player's own creature has no owner row. For others, each icon without a sprite has its node
// hidden, so that no picture of an earlier owner stays visible.
void BioRecordLayer::SetOwner(const BioRecordPomletData& data)
{
    if (data.Self()) {
        ownerNameParent->SetActive(false);
        return;
    }
    const BioRecordPomletOwnerData& owner = data.OwnerData();
    ownerNameParent->SetActive(true);
    ownerName->SetText(OthersText(owner.Name()));
    const Ref<Sprite> badge = verificationIconSpriteHolder->Get(owner.VerificationIconType());
    verificationIcon->GetNode().SetActive(static_cast<bool>(badge));
    if (badge)
        verificationIcon->SetSprite(badge);
    // An owner who is not a friend gets no rank even if the data holds one, and the null then
    // hides both the rank and the favourite mark below.
    const Ref<Sprite> rank = owner.FriendStatus() == ::friend_enum::FRIEND
                                 ? friendPointRankIconSpriteHolder->Get(owner.FriendPointRank())
                                 : nullptr;
    friendPointRankIcon->GetNode().SetActive(static_cast<bool>(rank));
    // The favourite tag's mark goes with the rank: both are a friend's.
    favoriteCategoryIconObj->SetActive(static_cast<bool>(rank));
    if (rank) {
        friendPointRankIcon->SetSprite(rank);
        favoriteCategoryIcon->SetIcon(owner.FriendTagId());
    }
}

Task<> BioRecordLayer::OnOpen()
{
    // Only the paper's foot and the grey over it run on behind a bar at the foot of a phone's screen: the record keeps
    // the size of what it holds, so that its buttons stay above the bar and it grows upwards as its detail unfolds.
    SafeAreaExpansionBottom(*paperFoot);
    SafeAreaExpansionBottom(*grayOverlay->Get<RectTransform>());
    // The handlers call the stored members at the time of the tap instead of copying them, so
    // callbacks that Setup puts in later still take effect.
    closeButton->SetOnClick(this, [this] {
        onCloseButtonTapped();
        Close();
    });
    detailButton->SetOnClick(this, [this] {
        if (isOpenedDetail)
            CloseDetail();
        else
            OpenDetail();
    });
    fashionButton->SetOnClick(this, [this] { onFashionButtonTapped(); });
    cageButton->SetOnClick(this, [this] { onCageButtonTapped(); });
    editButton->SetOnClick(this, [this] { onEditButtonTapped(); });
    pomletButton->SetOnClick(this, [this] { onPomletThumbnailTapped(); });
    // Awaited last, so that the buttons are already wired while the base opens the screen.
    co_await BioRecordLayerBase::OnOpen();
}

// In the tutorial the back key is swallowed whole, so the player cannot leave the record halfway
// through.
void BioRecordLayer::OnBack(BackReason reason)
{
    if (isTutorial)
        return;
    // The back key ends the record as its close button does, gesture layer and all, so that the next tap is not lost.
    onCloseButtonTapped();
    BioRecordLayerBase::OnBack(reason);
}

// Looks at the strain alone, whereas Setup and UpdateProfile also ask whose creature it is; meant
// for the player's own creature.
void BioRecordLayer::UpdateStrainIcon(int strain)
{
    strainIconObject->SetActive(strain > 99);
}

// Refreshes texts, level, gauges and strain. Picture, owner row, callbacks and birthday greeting
// stay as Setup left them, and an unfolded panel does not follow a longer comment until
// AdjustDetail or WaitAndAdjust runs.
void BioRecordLayer::UpdateProfile(const BioRecordPomletData& data)
{
    SetName(data.Name());
    const std::string& zone = data.OwnerData().TimeSpanFromUTC();
    birthday->SetText(TimeUtility::ToPomletBirthdayString(data.Birthday(), zone));
    bleedingStartDate->SetText(TimeUtility::ToPomletBleedingStartDateString(data.ReceiveDate(), zone));
    comment->SetText(OthersText(data.Comment()));
    SetLevelAndGauges(data);
    strainIconObject->SetActive(data.Self() && data.Strain() > 99);
}

// Called once the server has taken an edit; the caller has already put the same texts into the
// record's data.
void BioRecordLayer::UpdatePomletProfile(const std::string& name, const std::string& text)
{
    SetName(name);
    comment->SetText(OthersText(text));
}

// The watch starts after the first picture has been shown. The property is held as a raw pointer
// until then, so it has to live at least that long.
void BioRecordLayer::UpdatePomletThumbnail(const std::string& thumbUrl, const ReactiveProperty<bool>* thumbnailUpdated)
{
    ShowThumbnail(thumbUrl, {this, [this, thumbUrl, thumbnailUpdated] {
                                 // One watch for the screen: each new picture loads once.
                                 if (!thumbnailUpdated || thumbnailWatch.IsActive())
                                     return;
                                 // The address stays the same and is loaded again on each report,
                                 // since the picture behind it is what changes. The first
                                 // notification is skipped, as the current picture has just been
                                 // shown.
                                 thumbnailWatch = thumbnailUpdated->Skip(1).Subscribe(
                                     this, [this, thumbUrl](bool) { pomletImage->SetTextureAsync(thumbUrl); });
                             }});
}

// A folded height of 400 and a comment 90 high give 400 + 90 + 120 = 610.
float BioRecordLayer::UnfoldedHeight() const
{
    return contentHeight + comment->Rectangle().Height() + DetailPadding;
}

// Ends a running resize first, or two tweens would pull at the same height. The new one starts
// from the present height: folding at 500 on the way from 400 to 610 runs from 500 back to 400
// without a jump.
void BioRecordLayer::ResizeDetail(float height, float seconds)
{
    Tweens::Kill(contentsRectTransform);
    const float from = contentsRectTransform->Height();
    Tweens::Value(
        contentsRectTransform, from, height, seconds,
        [rect = Weak<RectTransform>(contentsRectTransform)](float value) {
            // The tween holds the panel weakly, so a step that comes after the panel is gone does
            // nothing.
            if (rect)
                rect->SetHeight(value);
        },
        Ease::OutSine);
}

// The flag changes before the animation ends, so a second tap during the unfolding already folds
// the panel again.
void BioRecordLayer::OpenDetail()
{
    if (isOpenedDetail)
        return;
    detailButtonText->SetText(Localize("閉じる"));
    detailButtonArrowImage->SetLocalRotation(RotationFromEuler({0, 0, 180}));
    isOpenedDetail = true;
    ResizeDetail(UnfoldedHeight(), InTransitionDuration());
}

void BioRecordLayer::CloseDetail()
{
    if (!isOpenedDetail)
        return;
    isOpenedDetail = false;
    detailButtonText->SetText(Localize("もっと見る"));
    detailButtonArrowImage->SetLocalRotation(RotationFromEuler({0, 0, 0}));
    ResizeDetail(contentHeight, OutTransitionDuration());
}

// Goes to the unfolded height whatever isOpenedDetail says, so call it with the detail open; on a
// folded panel the button would no longer match the size.
void BioRecordLayer::AdjustDetail()
{
    ResizeDetail(UnfoldedHeight(), InTransitionDuration());
}

// A comment set in this frame may not have its new height yet, so the measuring waits until the
// next one.
Task<> BioRecordLayer::WaitAndAdjust()
{
    co_await NextFrame();
    AdjustDetail();
}

void BioRecordLayer::HideCareButtons()
{
    careButtonsHeader->GetNode().SetActive(false);
}

void BioRecordLayer::HideEditButtons()
{
    fashionButton->GetNode().SetActive(false);
    cageButton->GetNode().SetActive(false);
    editButton->GetNode().SetActive(false);
}

// Also switches the fashion button on again, which makes it usable after HideEditButtons.
void BioRecordLayer::HideEditButtonsExcludeFashion()
{
    fashionButton->GetNode().SetActive(true);
    cageButton->GetNode().SetActive(false);
    editButton->GetNode().SetActive(false);
}

void BioRecordLayer::SetGrayOverlay(bool shown)
{
    grayOverlay->SetActive(shown);
}

void BioRecordLayer::SetEnableFeedButon(bool value)
{
    careButtonsHeader->SetEnableFeedButon(value);
}

void BioRecordLayer::SetEnableAllCareButton(bool value, const PomletSkinSetting* skin)
{
    careButtonsHeader->SetEnableAllCareButton(value, skin);
}

// One way: no method here gives the buttons back. The flag also makes OnBack ignore the back key.
void BioRecordLayer::SetTutorialMode()
{
    isTutorial = true;
    tapOverlay->SetActive(true);
    for (const Ref<Q7Button>& button : {closeButton, detailButton, fashionButton, cageButton, editButton})
        button->SetInteractable(false);
    careButtonsHeader->SetTutorialMode();
}

void BioRecordLayer::SetSatiationHighLight(bool value)
{
    HighLight(satiationHighLightCanvas ? *satiationHighLightCanvas : *satiationObject, value);
}

void BioRecordLayer::SetSmellHighLight(bool value)
{
    HighLight(smellHighLightCanvas ? *smellHighLightCanvas : *smellObject, value);
}

// If the record's root canvas sorts at 20, a highlighted row sorts at 21 on its own; switched off,
// it goes back to 20 and stops overriding. A row without a canvas cannot be lifted and is left
// alone.
void BioRecordLayer::HighLight(Node& row, bool value)
{
    // The row's own canvas is sorted just over the record's, and with it over the grey, while the tutorial points at
    // it; else it is drawn as a part of the record again. Only that row stands out.
    const Ref<Canvas> canvas = row.Get<Canvas>();
    if (!canvas)
        return;
    canvas->SetSortingOrder(canvas->Root().SortingOrder() + (value ? 1 : 0));
    canvas->SetOverrideSorting(value);
}

// A fade still running on this layer would overwrite the value in its next step, so it is ended
// first.
void BioRecordLayer::SetCanvasAlpha(float alpha)
{
    Tweens::Kill(Owner(this));
    SetAlpha(alpha);
}

Vec2 BioRecordLayer::FeedButtonRectTransformPosition() const
{
    return careButtonsHeader->FeedButtonRectTransformPosition();
}

Vec2 BioRecordLayer::SatiationGaugeRectTransformPosition() const
{
    // Points at the same node that SetSatiationHighLight lifts when there is a highlight canvas,
    // otherwise at the gauge and not the row. The world position loses its depth here.
    return Vec2((satiationHighLightCanvas ? *satiationHighLightCanvas : satiationGauge->GetNode()).WorldPosition());
}

Vec2 BioRecordLayer::SmellGaugeRectTransformPosition() const
{
    return Vec2((smellHighLightCanvas ? *smellHighLightCanvas : smellGauge->GetNode()).WorldPosition());
}

Vec2 BioRecordLayer::ExpGaugeRectTransformPosition() const
{
    return Vec2((expHighLightCanvas ? *expHighLightCanvas : expGauge->GetNode()).WorldPosition());
}

} // namespace Verant::Pomlet
