/*
 * Draws the cells of a calendar from finished reward data. A cell's Init stores the thumbnail
 * layout, sets the texts and switches child objects on or off by status; the shared base class
 * places and fills the thumbnail. The advent cell adds a cover with optional artwork for its
 * number, which OpenCell later removes. The Describe methods name the fields that the calendar's
 * data supplies, and settings left out there fall back to hidden parts or to the existing layout.
 */
#include "app/loginbonus/v2/LoginBonusRewardItems.h"

#include "app/assets/IconType.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LoginBonusRewardThumbnailLayout);
REGISTER_COMPONENT(LoginBonusRewardsSpriteSettings);
REGISTER_COMPONENT(LoginBonusUnopenedRewardCover);
REGISTER_COMPONENT(LoginBonusRewardJointView);
REGISTER_COMPONENT(LoginBonusV2CountRewardItem);
REGISTER_COMPONENT(LoginBonusV2AdventRewardItem);

void LoginBonusRewardThumbnailLayout::ThumbnailLayout::Describe(Fields& fields)
{
    FIELDS(rewardType, positionAndSize);
}

void LoginBonusRewardThumbnailLayout::SpecialThumbnailLayout::Describe(Fields& fields)
{
    FIELDS(itemId, positionAndSize);
    OPTIONAL_FIELDS(itemMemo);
}

void LoginBonusRewardThumbnailLayout::Describe(Fields& fields)
{
    Component::Describe(fields);
    OPTIONAL_FIELDS(thumbnailLayouts, specialThumbnailLayouts);
}

// A layout for the exact item wins over the one for its kind, so one item can be placed
// differently from others of its type. In both lists the first match counts and later duplicates
// have no effect. An empty result tells the caller to leave the thumbnail where it is.
std::optional<ThumbnailLayoutSettings>
LoginBonusRewardThumbnailLayout::GetThumbnailLayoutSettings(LoginBonusRewardType type,
                                                            const std::optional<std::string>& itemId) const
{
    if (itemId) {
        const auto special = std::ranges::find(specialThumbnailLayouts, *itemId, &SpecialThumbnailLayout::itemId);
        if (special != specialThumbnailLayouts.end())
            return *special;
    }
    const auto general = std::ranges::find(thumbnailLayouts, type, &ThumbnailLayout::rewardType);
    if (general != thumbnailLayouts.end())
        return *general;
    return std::nullopt;
}

void LoginBonusRewardItemSpriteSettings::Describe(Fields& fields)
{
    FIELDS(CellNumber);
    OPTIONAL_FIELDS(UnOpenCoverBackground, UnOpenCoverIcon, UnOpenCoverIconText);
}

void LoginBonusRewardsSpriteSettings::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(settingsList);
}

// The pointer refers into settingsList, so it must not outlive this component or a change of the
// list. Null means that the cell number has no artwork of its own.
const LoginBonusRewardItemSpriteSettings* LoginBonusRewardsSpriteSettings::GetItemSpriteSettings(int cellNumber) const
{
    const auto found = std::ranges::find(settingsList, cellNumber, &LoginBonusRewardItemSpriteSettings::CellNumber);
    return found != settingsList.end() ? &*found : nullptr;
}

void LoginBonusUnopenedRewardCover::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(backgroundImage, iconImage, iconText);
}

// Null settings are valid and hide background, icon and text alike. Each part is decided
// separately, so an entry with only a text shows just that.
void LoginBonusUnopenedRewardCover::Init(const LoginBonusRewardItemSpriteSettings* settings)
{
    SetBackground(settings ? settings->UnOpenCoverBackground : nullptr);
    SetIconImage(settings ? settings->UnOpenCoverIcon : nullptr);
    SetIconText(settings ? settings->UnOpenCoverIconText : std::string());
}

void LoginBonusUnopenedRewardCover::SetBackground(const Ref<Sprite>& sprite)
{
    // Without a sprite the image keeps its old one and is merely switched off, so nothing outdated
    // is visible.
    if (sprite)
        backgroundImage->SetSprite(sprite);
    backgroundImage->SetActive(static_cast<bool>(sprite));
}

void LoginBonusUnopenedRewardCover::SetIconImage(const Ref<Sprite>& sprite)
{
    if (sprite)
        iconImage->SetSprite(sprite);
    iconImage->SetActive(static_cast<bool>(sprite));
}

void LoginBonusUnopenedRewardCover::SetIconText(const std::string& text)
{
    // A text of blanks only counts as none. The trimmed copy serves just this test; what is shown
    // keeps its spaces.
    const bool shown = !Trim(text).empty();
    if (shown)
        iconText->SetText(text);
    iconText->SetActive(shown);
}

void LoginBonusRewardJointView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(jointLeft, jointRight, jointBottom);
    OPTIONAL_FIELDS(radius);
}

// Must run before UpdateJointView, which takes its lengths from here. A piece spans the gap plus
// the radius at both ends: a gap of 10 with a radius of 4 gives 18. All pieces start hidden.
void LoginBonusRewardJointView::Init(Vec2 gap)
{
    horizontalLength = gap.x + 2 * radius;
    verticalLength = gap.y + 2 * radius;
    HideAll();
}

void LoginBonusRewardJointView::HideAll()
{
    for (const Ref<RectTransform>& piece : {jointLeft, jointRight, jointBottom})
        piece->SetActive(false);
}

// At most one piece is visible afterwards, and None hides all three, so repeated calls leave
// nothing behind from an earlier direction. Left and right pieces stretch in width, the bottom one
// in height.
void LoginBonusRewardJointView::UpdateJointView(JointDirection direction)
{
    jointLeft->SetActive(direction == JointDirection::Left);
    jointRight->SetActive(direction == JointDirection::Right);
    jointBottom->SetActive(direction == JointDirection::Down);
    if (direction == JointDirection::Left)
        jointLeft->SetWidth(horizontalLength);
    else if (direction == JointDirection::Right)
        jointRight->SetWidth(horizontalLength);
    else if (direction == JointDirection::Down)
        jointBottom->SetHeight(verticalLength);
}

void LoginBonusV2RewardItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnail, dateText, itemCountText, generalThumbnailSprite, rewardReceivedStampObject, thumbnailTransform);
}

// Only keeps the layout, which may be null. Subclasses call this first, because InitThumbnail
// reads the stored value.
void LoginBonusV2RewardItem::Init(const LogboRewardData& /*reward*/,
                                  const LoginBonusRewardItemSpriteSettings* /*spriteSettings*/,
                                  const Ref<LoginBonusRewardThumbnailLayout>& thumbnailLayout)
{
    thumbnailLayoutSettings = thumbnailLayout;
}

// Adds the stamp's offset within the cell to the cell's own position, giving a point in the space
// of the cell's parent: a stamp at (5, -5) in a cell at (100, -200) gives (105, -205). A missing
// transform counts as zero.
Vec2 LoginBonusV2RewardItem::GetStampLocalPosition()
{
    const Ref<RectTransform> stamp = rewardReceivedStampObject->Get<RectTransform>();
    const Ref<RectTransform> cell = GetNode().Get<RectTransform>();
    return (stamp ? stamp->AnchoredPosition() : Vec2{}) + (cell ? cell->AnchoredPosition() : Vec2{});
}

void LoginBonusV2RewardItem::InitThumbnail(const LogboRewardData& reward)
{
    if (thumbnailLayoutSettings)
        InitThumbnailTransform(reward);
    if (reward.NeedsGeneralThumbnail()) {
        // An item picture still loading from an earlier use of this cell must not arrive later and
        // replace the box.
        thumbnail->CancelLoad();
        thumbnail->SetSprite(generalThumbnailSprite);
        return;
    }
    // Reading the first item is valid here, because LogboRewardData gives a kind other than
    // PresentBox only to a cell with exactly one item.
    thumbnail->SetItemThumbnailAsync(IconSize::L, reward.RewardItems().front().Id());
}

void LoginBonusV2RewardItem::InitThumbnailTransform(const LogboRewardData& reward)
{
    // A cell of several items passes no id, so no single item's special layout can apply to it and
    // only the layout for its kind is considered.
    const std::optional<std::string> itemId =
        reward.IsSingleReward() ? std::optional(reward.RewardItems().front().Id()) : std::nullopt;
    const auto layout = thumbnailLayoutSettings->GetThumbnailLayoutSettings(reward.RewardType(), itemId);
    // Without a matching layout, size and position stay as they were.
    if (!layout)
        return;
    thumbnailTransform->SetSize(layout->Size());
    thumbnailTransform->SetAnchoredPosition(layout->Position());
}

void LoginBonusV2CountRewardItem::Init(const LogboRewardData& reward,
                                       const LoginBonusRewardItemSpriteSettings* spriteSettings,
                                       const Ref<LoginBonusRewardThumbnailLayout>& thumbnailLayout)
{
    LoginBonusV2RewardItem::Init(reward, spriteSettings, thumbnailLayout);
    dateText->SetText(reward.NumberText());
    itemCountText->SetText(reward.CountText());
    // Only Opened shows the stamp at once. Today's cell starts without it, while the same cell
    // viewed from the history is Opened and has it.
    rewardReceivedStampObject->SetActive(reward.Status() == LogboRewardStatus::Opened);
    InitThumbnail(reward);
}

void LoginBonusV2AdventRewardItem::Describe(Fields& fields)
{
    LoginBonusV2RewardItem::Describe(fields);
    FIELDS(openedCellObject, unopenedCoverObject, missedOverlayObject, rewardCover);
}

void LoginBonusV2AdventRewardItem::Init(const LogboRewardData& reward,
                                        const LoginBonusRewardItemSpriteSettings* spriteSettings,
                                        const Ref<LoginBonusRewardThumbnailLayout>& thumbnailLayout)
{
    LoginBonusV2RewardItem::Init(reward, spriteSettings, thumbnailLayout);
    dateText->SetText(reward.NumberText());
    // The cover's artwork is set for every status, even where the cover is then hidden; the switch
    // below decides only what is visible.
    rewardCover->Init(spriteSettings);
    switch (reward.Status()) {
    case LogboRewardStatus::Unopened:
        SetUnopened();
        break;
    case LogboRewardStatus::Opened:
        SetOpened(reward);
        break;
    case LogboRewardStatus::Missed:
        SetMissed();
        break;
    case LogboRewardStatus::Today:
        SetToday(reward);
        break;
    }
}

// Called just for Opened and Today. Unopened and missed cells never get their count or picture
// set, so no thumbnail is loaded for a reward that stays covered.
void LoginBonusV2AdventRewardItem::SetQuantity(const LogboRewardData& reward)
{
    itemCountText->SetText(reward.CountText());
    InitThumbnail(reward);
}

void LoginBonusV2AdventRewardItem::SetOpened(const LogboRewardData& reward)
{
    openedCellObject->SetActive(true);
    unopenedCoverObject->SetActive(false);
    missedOverlayObject->SetActive(false);
    rewardReceivedStampObject->SetActive(true);
    SetQuantity(reward);
}

// Sets all four objects explicitly, so the result does not depend on how the cell looked before.
void LoginBonusV2AdventRewardItem::SetUnopened()
{
    openedCellObject->SetActive(false);
    unopenedCoverObject->SetActive(true);
    missedOverlayObject->SetActive(false);
    rewardReceivedStampObject->SetActive(false);
}

void LoginBonusV2AdventRewardItem::SetMissed()
{
    SetUnopened();
    // Has to follow SetUnopened, which switches this overlay off. A missed cell is thus a covered
    // cell with the overlay added.
    missedOverlayObject->SetActive(true);
}

void LoginBonusV2AdventRewardItem::SetToday(const LogboRewardData& reward)
{
    // The gift is ready under the door, which opens when the stamp lands.
    openedCellObject->SetActive(true);
    unopenedCoverObject->SetActive(true);
    missedOverlayObject->SetActive(false);
    rewardReceivedStampObject->SetActive(false);
    SetQuantity(reward);
}

// Removes the cover and nothing else, so it suits a cell prepared by SetToday, whose contents are
// already active beneath. On a cell set by SetUnopened the contents are inactive, and removing the
// cover would reveal no reward.
void LoginBonusV2AdventRewardItem::OpenCell()
{
    unopenedCoverObject->SetActive(false);
}

} // namespace Verant::Pomlet
