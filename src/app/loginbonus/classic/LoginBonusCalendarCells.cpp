/*
 * Fills and animates the single days of the classic login bonus calendars. A calendar copies a
 * cell template and calls its Setup with the day's record, which switches child nodes on or off
 * and picks pictures and texts by the cell's type and items. The limited and advent cells keep a
 * copy of that record for later calls. The effect component stands apart from them: it plays named
 * animator states and reports their end, which is how a calendar chains its reward animation.
 */
#include "app/loginbonus/classic/LoginBonusCalendarCells.h"

#include "app/assets/IconType.h"
#include "app/core/extensions/AnimatorExtension.h"
#include "app/localization/LocalizeManager.h"
#include "app/loginbonus/LoginBonusDef.h"
#include "app/rigs/RectHolder.h"
#include "app/ui/system/TouchEffectLayer.h"
#include "app/ui/widgets/ItemIconSprite.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "loginbonus/loginbonus.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>
#include <map>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LoginBonusCellEffect);
REGISTER_COMPONENT(LoginBonusRewardItem);
REGISTER_COMPONENT(LoginBonusLimitedRewardItem);
REGISTER_COMPONENT(LoginBonusAdventAsset);
REGISTER_COMPONENT(LoginBonusAdventLimitedRewardItem);

namespace {

/// A large amount of the in-game currency has a picture of its own.
constexpr int LotsOfGp = 1000;

/// Foods whose pictures fill more of their frame than the others.
float ThumbnailScale(const std::string& itemId)
{
    static const std::map<std::string, float, std::less<>> scales = {
        {"8000-1-001-FO", 0.35f}, {"8000-1-000-FO", 0.35f}, {"8000-1-017-FO", 0.35f}, {"8000-1-009-FO", 0.63f}};
    const auto found = scales.find(itemId);
    return found != scales.end() ? found->second : 1.0f;
}

void SetShown(const Ref<Node>& node, bool shown)
{
    // Skipping null lets a prefab leave its optional nodes unset.
    if (node)
        node->SetActive(shown);
}

} // namespace

void LoginBonusCellEffect::Describe(Fields& fields)
{
    Component::Describe(fields);
    OPTIONAL_FIELDS(cellParent, cache);
}

Ref<Animator> LoginBonusCellEffect::Cache()
{
    // Looked up on first use, inactive children included, so an animator on a hidden node is found
    // too.
    if (!cache)
        cache = GetNode().GetInChildren<Animator>(Search::IncludeInactive);
    return cache;
}

void LoginBonusCellEffect::Play(std::string_view stateName)
{
    if (const Ref<Animator> animator = Cache())
        animator->Play(stateName);
}

// Without an animator nothing plays and endAction is not called.
void LoginBonusCellEffect::Play(std::string_view stateName, Callback<> endAction)
{
    if (const Ref<Animator> animator = Cache())
        AnimatorExtension::Play(animator, stateName, 0, {}, std::move(endAction));
}

void LoginBonusCellEffect::PlayEffect(float scale)
{
    // The layer is held weakly and may be gone by the time a clip fires this; then, or with no
    // main camera, no sparkles appear.
    const Ref<TouchEffectLayer> effect = touchEffectLayer.Lock();
    const Ref<Camera> camera = Camera::Main();
    if (effect && camera)
        effect->PlayEffectToPosition(camera->WorldToScreen(GetNode().WorldPosition()), scale);
}

void LoginBonusRewardItem::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(number, imageThumbnail, imageDecoItemThumbnail, amount);
    OPTIONAL_FIELDS(bgNumberNormal, bgNumberRare, bgReward);
}

void LoginBonusRewardItem::Setup(const ::loginbonus::CellInfo& cell)
{
    GetNode().SetActive(true);
    number->SetText(std::to_string(cell.cell_no()));
    SetShown(bgNumberNormal, cell.cell_type() == LoginBonusDef::RewardTypeNormal);
    SetShown(bgNumberRare, cell.cell_type() == LoginBonusDef::RewardTypeSpecial);
    // An empty day keeps its number but hides both pictures and the amount, and returns before the
    // first item is read.
    if (cell.cel_items().empty()) {
        imageThumbnail->SetActive(false);
        imageDecoItemThumbnail->SetActive(false);
        amount->SetActive(false);
        return;
    }
    const auto& item = cell.cel_items(0);
    const std::string& id = item.cell_item_id();
    // Clothes and island goods are decorations, shown without an amount.
    const bool isDecoration = id.ends_with('F') || id.ends_with('P');
    // An id such as 8000-1-001-FO ends in O, so it counts as no decoration and uses the plain
    // picture with its amount.
    const Ref<Q7Image>& shown = isDecoration ? imageDecoItemThumbnail : imageThumbnail;
    shown->SetActive(true);
    (isDecoration ? imageThumbnail : imageDecoItemThumbnail)->SetActive(false);
    shown->SetItemThumbnailAsync(IconSize::S, id);
    SetShown(bgReward, !isDecoration);
    amount->SetActive(!isDecoration);
    amount->SetText("×" + FormatGrouped(item.cell_item_count()));
}

void LoginBonusLimitedRewardItem::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(number, thumbnail, amount, boxParent, rectDetail);
    OPTIONAL_FIELDS(bgNormal, bgRare, bgSpecial, jointRight, jointLeft, jointBottom, lotsGpThumbnail);
}

void LoginBonusLimitedRewardItem::Setup(const ::loginbonus::CellInfo& cell, Ref<const ::master::ClientItemMst> master,
                                        const Ref<Node>& box)
{
    // GetDay and GetRewardItems answer from this copy, so the caller's record need not outlive
    // Setup.
    cellInfo = std::make_shared<const ::loginbonus::CellInfo>(cell);
    GetNode().SetActive(true);
    number->SetText(Localize("{0}日目", cell.cell_no()));
    SetShown(bgNormal, cell.cell_type() == LoginBonusDef::RewardTypeNormal);
    SetShown(bgRare, cell.cell_type() == LoginBonusDef::RewardTypeRare);
    SetShown(bgSpecial, cell.cell_type() == LoginBonusDef::RewardTypeSpecial);

    // Any count other than one, zero included, is drawn as a box.
    if (cell.cel_items_size() == 1) {
        const auto& item = cell.cel_items(0);
        // The large picture needs all of this: a known master of the currency type, an amount of
        // 1000 or more, and a node for it in the prefab. An amount of 999, or a prefab without
        // that node, gives the normal thumbnail.
        const bool lotsOfGp = master && master->type() == ::item_type_enum::ZEVOZUZ &&
                              item.cell_item_count() >= LotsOfGp && lotsGpThumbnail;
        thumbnail->SetActive(!lotsOfGp);
        SetShown(lotsGpThumbnail, lotsOfGp);
        if (!lotsOfGp)
            thumbnail->SetItemThumbnailAsync(IconSize::S, item.cell_item_id());
        amount->SetText(AmountText(master.Get(), item.cell_item_count()));
        rectDetail->SetActive(false);
    } else {
        // A box: its picture, how many it holds, and a tap area that lists them.
        thumbnail->SetActive(false);
        SetShown(lotsGpThumbnail, false);
        // A box without a picture still shows its count and tap area. Setup is meant to run once
        // on a cell, as a second call would add another picture.
        if (box) {
            const Ref<Node> picture = Instantiate(box, boxParent);
            picture->SetActive(true);
        }
        amount->SetText(Localize("{0}個入り", cell.cel_items_size()));
        rectDetail->SetActive(true);
    }
    ShowJoints(cell.cell_no());
}

std::string LoginBonusLimitedRewardItem::AmountText(const ::master::ClientItemMst* master, int count) const
{
    const int type = master ? static_cast<int>(master->type()) : 0;
    // The test goes by the enum's numeric order, so whatever is numbered between the one-day and
    // three-day tickets is counted in 枚 as well.
    if (type >= ::item_type_enum::GACHA_TICKET_1_DAY && type <= ::item_type_enum::GACHA_TICKET_3_DAY)
        return Localize("{0}枚", count);
    if (type == ::item_type_enum::ZEVOZUZ)
        return Localize("{0}GP", count);
    if (type == ::item_type_enum::VERERA)
        return Localize("{0}dd", count);
    return Localize("{0}個", count);
}

// The joints link the days along a winding path of three to a row: 1 and 2 lead right, 3 down, 4
// and 5 left, 6 down, and 7 right again. The day number alone decides this, so a change to a
// calendar's column table has to be matched here.
void LoginBonusLimitedRewardItem::ShowJoints(int day)
{
    SetShown(jointRight, day == 1 || day == 2 || day == 7);
    SetShown(jointLeft, day == 4 || day == 5);
    SetShown(jointBottom, day == 3 || day == 6);
}

bool LoginBonusLimitedRewardItem::IsHitDetail(const Camera& camera, Vec2 screenPoint) const
{
    return rectDetail->GetNode().IsActiveInHierarchy() && rectDetail->IsHit(camera, screenPoint);
}

int LoginBonusLimitedRewardItem::GetDay() const
{
    return cellInfo ? cellInfo->cell_no() : 0;
}

std::vector<std::pair<std::string, int>> LoginBonusLimitedRewardItem::GetRewardItems() const
{
    std::vector<std::pair<std::string, int>> items;
    if (cellInfo) {
        for (const auto& item : cellInfo->cel_items())
            items.emplace_back(item.cell_item_id(), item.cell_item_count());
    }
    return items;
}

void LoginBonusAdventAsset::Item::Describe(Fields& fields)
{
    FIELDS(cellNum, rewardNum);
    OPTIONAL_FIELDS(unOpenSpriteBack, unOpenSpriteFront);
}

void LoginBonusAdventAsset::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(itemList);
    OPTIONAL_FIELDS(hideRewardNumIfReceived);
}

// The pointer leads into itemList, so it is valid only as long as this component and its list stay
// unchanged.
const LoginBonusAdventAsset::Item* LoginBonusAdventAsset::Get(int cellNumber) const
{
    const auto found = std::ranges::find(itemList, cellNumber, &Item::cellNum);
    return found != itemList.end() ? &*found : nullptr;
}

void LoginBonusAdventLimitedRewardItem::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(number, thumbnailBg, thumbnail, iconBg, icon, doneStampSprite, amount, spriteSetting, boxSprite, grayOut);
    OPTIONAL_FIELDS(prefferedThumnailSize);
}

// The result decides both the text of the amount and the picture: whatever is not listed becomes
// Item, which SetThumbnail shows as the box sprite without a count.
LoginBonusAdventLimitedRewardItem::GiftType LoginBonusAdventLimitedRewardItem::GetGiftType(int itemType)
{
    using namespace ::item_type_enum;
    switch (itemType) {
    case FRUIT:
    case FOOD:
    case PLUMP_FOOD:
    case SPECIAL_FOOD:
    case GACHA_TICKET_1_DAY:
    case GACHA_TICKET_7_DAY:
    case GACHA_TICKET_3_DAY:
    case RETRY_GACHA_TICKET_1_DAY:
    case RETRY_GACHA_TICKET_3_DAY:
    case RETRY_GACHA_TICKET_7_DAY:
    case HP_RECOVERY_7_DAY:
        return GiftType::Countable;
    case ZEVOZUZ:
        return GiftType::GP;
    case VERERA:
        return GiftType::DD;
    default:
        return GiftType::Item;
    }
}

void LoginBonusAdventLimitedRewardItem::Setup(const ::loginbonus::CellInfo& cell,
                                              Ref<const ::master::ClientItemMst> master, bool opened, bool past)
{
    // Both must be stored before the calls below, since SetUnopenedImg and SetThumbnail read them
    // from the fields.
    cellInfo = std::make_shared<const ::loginbonus::CellInfo>(cell);
    rewardItemMst = std::move(master);
    const LoginBonusAdventAsset::Item* settings = spriteSetting->Get(cell.cell_no());
    GetNode().SetActive(true);
    const int shownNumber = settings ? settings->rewardNum : 0;
    number->SetText(shownNumber >= 1 ? std::to_string(shownNumber) : std::string());
    number->SetActive(!(opened && spriteSetting->HideRewardNumIfReceived()));
    if (opened && rewardItemMst) {
        SetThumbnail();
    } else {
        // A missing item master draws the door, as for a cell still closed.
        amount->SetActive(false);
        SetUnopenedImg();
        OpenCell(false);
        grayOut->SetActive(past);
    }
    thumbnailBg->SetActive(true);
    thumbnail->SetActive(true);
}

// Needs cellInfo and rewardItemMst to be set, which Setup makes sure of before it calls this.
void LoginBonusAdventLimitedRewardItem::SetThumbnail()
{
    const GiftType type = GetGiftType(static_cast<int>(rewardItemMst->type()));
    const int count = cellInfo->cel_items_size() > 0 ? cellInfo->cel_items(0).cell_item_count() : 0;
    std::string unit;
    switch (type) {
    case GiftType::None:
        break;
    case GiftType::DD:
        unit = Localize("{0} dd", count);
        break;
    case GiftType::GP:
        unit = Localize("{0} GP", count);
        break;
    case GiftType::Countable:
        unit = Localize("×{0}", count);
        break;
    case GiftType::Item:
        unit = Localize("item");
        break;
    }
    amount->SetText(unit);
    amount->SetActive(true);
    const std::string& id = rewardItemMst->id();
    if (type == GiftType::Item) {
        // An icon load still under way could otherwise finish later and replace the box sprite.
        thumbnail->CancelLoad();
        thumbnail->SetSprite(boxSprite);
        return;
    }
    const int itemType = static_cast<int>(rewardItemMst->type());
    // Food is recognised by a numeric range, so an item type numbered between FOOD and
    // SPECIAL_FOOD is treated as food.
    const bool isFood = itemType >= ::item_type_enum::FOOD && itemType <= ::item_type_enum::SPECIAL_FOOD;
    const IconType kind = isFood ? IconType::TrimmedFood : ItemIconSprite::IdToType(id);
    thumbnail->SetItemThumbnailAsync(kind, IconSize::S, id);
    // With the default size of 100, food 8000-1-009-FO comes out at 100 × 0.63 = 63 on both sides,
    // while items that are not food stay at 100.
    const float size = prefferedThumnailSize * (isFood ? ThumbnailScale(id) : 1.0f);
    if (const Ref<RectTransform> place = thumbnail->GetNode().Get<RectTransform>())
        place->SetSize({size, size});
}

// Changes the door's sprites but not what is visible; callers pair it with OpenCell(false). A
// sprite missing from the settings leaves the current one in place.
void LoginBonusAdventLimitedRewardItem::SetUnopenedImg()
{
    const LoginBonusAdventAsset::Item* settings = cellInfo ? spriteSetting->Get(cellInfo->cell_no()) : nullptr;
    if (!settings)
        return;
    if (settings->unOpenSpriteBack)
        iconBg->SetSprite(settings->unOpenSpriteBack);
    if (settings->unOpenSpriteFront)
        icon->SetSprite(settings->unOpenSpriteFront);
}

// Gift and door are exclusive here. The number goes only when the cell is open and the calendar's
// settings ask for it, so closing a cell brings the number back.
void LoginBonusAdventLimitedRewardItem::OpenCell(bool open)
{
    thumbnailBg->SetActive(open);
    thumbnail->SetActive(open);
    icon->SetActive(!open);
    iconBg->SetActive(!open);
    number->SetActive(!(open && spriteSetting->HideRewardNumIfReceived()));
}

void LoginBonusAdventLimitedRewardItem::ShowDoneStamp(bool shown)
{
    doneStampSprite->SetActive(shown);
}

} // namespace Verant::Pomlet
