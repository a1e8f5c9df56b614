/*
 * Shows the recovery items a player holds, as a count in a header and as rows in a popup. The
 * header reports a tap through onOpenItemList; its owner then opens the popup and hands it the
 * items. The popup's Setup copies one row from a template for every unit, and each row colours its
 * own expiry time.
 */
#include "app/levelbonus/HomPowerItemLayers.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "item/user_item.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(HomPowerItemHeaderLayer);
REGISTER_COMPONENT(HomPowerItemListItem);
REGISTER_COMPONENT(HomPowerItemListPopupLayer);

namespace {

/// An item that expires within this is shown in the warning colour.
constexpr std::int64_t DeadlineNearMilliseconds = 24LL * 60 * 60 * 1000;

} // namespace

void HomPowerItemHeaderLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(ticketCountLabel, ticketButton);
}

void HomPowerItemHeaderLayer::UpdateContent(int count)
{
    ticketCountLabel->SetText(std::to_string(count));
}

Task<> HomPowerItemHeaderLayer::OnOpen()
{
    // The callback is looked up at the tap, since the owner sets it after the layer has been
    // added; a tap before that does nothing.
    ticketButton->OnClick(this, [this] {
        if (onOpenItemList)
            onOpenItemList();
    });
    co_await AbstractSubLayer::OnOpen();
}

void HomPowerItemListItem::Describe(Fields& fields)
{
    FIELDS(itemIcon, expireTimeLabel, expireTimeColor, expireTimeDeadlineNearColor);
}

void HomPowerItemListItem::Setup(std::int64_t expireAt, const std::string& itemId, std::int64_t now)
{
    itemIcon->SetItemThumbnailAsync(::item_enum::recovery, IconSize::S, itemId);
    expireTimeLabel->SetText(Localize("{0} まで", TimeUtility::ToPomletDateTimeString(expireAt)));
    // The comparison is strict: with 23 hours left the warning colour shows, with exactly 24 the
    // normal one, and a time already past warns too.
    expireTimeLabel->SetColor(now + DeadlineNearMilliseconds > expireAt ? expireTimeDeadlineNearColor
                                                                        : expireTimeColor);
    // The popup switches its template off, so a row copied from it has to be switched on here.
    SetActive(true);
}

void HomPowerItemListPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, content, listItem, emptyText);
}

void HomPowerItemListPopupLayer::Setup(const std::vector<Ref<const ::useritem::UserItemExpireInfo>>& items)
{
    listItem->SetActive(false);
    emptyText->GetNode().SetActive(items.empty());
    // One reading of the clock serves all rows, so two units with the same expiry cannot differ in
    // colour.
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    // One row for every unit held.
    for (const auto& item : items)
        for (int unit = 0; unit < item->item_count(); ++unit)
            Instantiate(listItem, content)->Setup(item->exp_dt(), item->item_id(), now);
}

Task<> HomPowerItemListPopupLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    co_await ScalePopupLayer::OnOpen();
}

} // namespace Verant::Pomlet
