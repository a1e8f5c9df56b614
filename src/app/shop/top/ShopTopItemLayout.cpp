/*
 * Fills the entries of the shop's top page from a list of releases. A layout picks entries out of
 * that list by kind of sale: ShopTopItemLayout makes one copy of its template for each, while
 * ShopEventLayout hands them to a single banner. Each item keeps its own copy of the entry and of
 * the callback, and a tap passes that copy back to the page.
 */
#include "app/shop/top/ShopTopItemLayout.h"

#include "app/core/TimeUtility.h"
#include "app/shop/top/ShopTitles.h"
#include "app/shopmodel/ShopDates.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "enum/shop_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopTopItem);
REGISTER_COMPONENT(ShopTopItemLayout);
REGISTER_COMPONENT(ShopEventItem);
REGISTER_COMPONENT(ShopEventLayout);

namespace {

/// Each kind of sale shows no more than its first two entries.
constexpr int EntriesShown = 2;
/// A catalogue's banner spans the row; the others leave room for their words.
constexpr float WideThumbnail = 620;
constexpr float NarrowThumbnail = 280;
const Color DateColour = Color::FromBytes(104, 75, 9);

} // namespace

void ShopTopItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, rawImage, thumbnail, title, text, endDate, newTag, revivalTag, lastDayTag, sampleIcon, frameBase,
           operationRevivalIcon);
}

void ShopTopItem::Setup(const PomletShopReleaseData& entry, ShopReleaseSelect select)
{
    data = entry;
    onSelectItem = std::move(select);
    // The handler reads the members when the tap comes, so it reports the entry of the latest
    // Setup.
    button->OnClick(this, [this] {
        if (onSelectItem && data)
            onSelectItem(*data);
    });
    rawImage->SetTextureAsync(entry.ImageUrl, false, {}, false);
    title->SetText(ShopEntryTitle(entry.Title));
    text->SetText(entry.Text);
    sampleIcon->SetActive(entry.isSample);

    // A set revival end date takes the place of the entry's own period and also keeps the new tag
    // hidden.
    const bool revival = IsShopDateSet(entry.RevivalEndDate);
    // Cleared first, so that a branch which finds its dates unset leaves an empty label and not
    // the text from before.
    endDate->SetText("");
    if (revival) {
        endDate->SetText("～" + TimeUtility::ToPomletDateTimeShortString(entry.RevivalEndDate));
    } else if (entry.PopImageUrl.empty()) {
        // Without a pop image only the end is shown; with one, the label needs both dates and
        // gives the whole period.
        if (IsShopDateSet(entry.EndDate))
            endDate->SetText("～" + TimeUtility::ToPomletDateTimeShortString(entry.EndDate));
    } else if (IsShopDateSet(entry.StartDate) && IsShopDateSet(entry.EndDate)) {
        endDate->SetText(TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(entry.StartDate) + "~" +
                         TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(entry.EndDate));
    }
    newTag->SetActive(entry.isNew && !revival);
    lastDayTag->SetActive(entry.isLastDay);
    revivalTag->SetActive(IsShopDateSet(entry.OperationRevivalEndDate));
    operationRevivalIcon->SetActive(IsShopDateSet(entry.TicketRevivalEndDate));

    const bool catalogue = entry.saleType == ::shop_enum::BOURSE;
    frameBase->SetActive(!catalogue);
    thumbnail->SetWidth(catalogue ? WideThumbnail : NarrowThumbnail);
    title->SetActive(!catalogue);
    text->SetActive(!catalogue);
    endDate->SetColor(catalogue ? Color::White() : DateColour);
    // This has to follow the tag settings above, because it overrides them: a catalogue shows none
    // of these three tags, whatever its entry says.
    if (catalogue) {
        lastDayTag->SetActive(false);
        revivalTag->SetActive(false);
        newTag->SetActive(false);
    }
}

void ShopTopItemLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemTemplate, parent);
}

void ShopTopItemLayout::Setup(const std::vector<PomletShopReleaseData>& list, const ShopReleaseSelect& onSelect,
                              ::shop_enum::ShopSaleType saleType)
{
    // Copies from an earlier Setup go first, or they would stay beside the new ones. The template
    // may itself be a child of the parent and must survive to be copied again.
    for (const Ref<Node>& child : parent->Children()) {
        if (child.Get() != &itemTemplate->GetNode())
            child->Destroy();
    }
    int shown = 0;
    for (const PomletShopReleaseData& entry : list) {
        if (entry.saleType != saleType)
            continue;
        const Ref<ShopTopItem> copy = Instantiate(itemTemplate, parent);
        copy->Setup(entry, onSelect);
        // After the first Setup the template is inactive, so the copy is switched on explicitly.
        copy->SetActive(true);
        // Only matching entries count: in a list of kinds A, B, A, A, a request for A copies the
        // first and third and stops there.
        if (++shown == EntriesShown)
            break;
    }
    itemTemplate->SetActive(false);
}

void ShopEventItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, rawImage);
}

void ShopEventItem::OnCreate()
{
    UiComponent::OnCreate();
    // Registered once here, since Initialize may run several times for one banner and only
    // replaces the data that the handler reads.
    button->OnClick(this, [this] {
        if (onSelectItem && currentData)
            onSelectItem(*currentData);
    });
}

void ShopEventItem::Initialize(const PomletShopReleaseData& entry, ShopReleaseSelect select)
{
    onSelectItem = std::move(select);
    currentData = entry;
    rawImage->SetTextureAsync(entry.ImageUrl, false, {}, false);
}

void ShopEventLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(item);
}

void ShopEventLayout::Setup(const std::vector<PomletShopReleaseData>& source, const ShopReleaseSelect& onSelect)
{
    item->SetActive(true);
    // The banner ends up with the last such entry of the list.
    for (const PomletShopReleaseData& entry : source) {
        if (entry.saleType == ::shop_enum::BOURSE || entry.saleType == ::shop_enum::REVIVAL_LIST)
            item->Initialize(entry, onSelect);
    }
}

} // namespace Verant::Pomlet
