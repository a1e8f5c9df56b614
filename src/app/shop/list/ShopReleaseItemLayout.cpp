/*
 * Turns gacha themes into the rows of a scrolling list. The layout owns the themes in source and
 * binds rows to indices; a row looks its theme up by index, copies it into a ShopReleaseItemModel,
 * which works out marks, sizes and texts, and writes these to its widgets. A tap goes the other
 * way, from the row's button through the layout to the observer. A change of source must be
 * followed by telling the list the new count.
 */
#include "app/shop/list/ShopReleaseItemLayout.h"

#include "app/core/TimeUtility.h"
#include "app/shop/top/ShopTitles.h"
#include "app/shopmodel/ShopDates.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"

#include "enum/shop_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopReleaseItem);
REGISTER_COMPONENT(ShopReleaseItemLayout);

using ShopGachaListSetting::GachaListType;

namespace {

constexpr float WideThumbnail = 620;
constexpr float NarrowThumbnail = 280;
const Color DateColour = Color::FromBytes(104, 75, 9);

} // namespace

// A set RevivalEndDate leaves IsNew and IsRatioChange false and makes IsLastDay and IsRevival
// exclude each other: with isLastDay true only IsLastDay is set, otherwise only IsRevival.
ShopReleaseItemModel::ShopReleaseItemModel(PomletShopReleaseData entry) : data(std::move(entry))
{
    IsSample = data.isSample;
    IsOperationRevival = IsShopDateSet(data.OperationRevivalEndDate);
    IsTicketRevival = IsShopDateSet(data.TicketRevivalEndDate);
    if (IsShopDateSet(data.RevivalEndDate)) {
        IsLastDay = data.isLastDay;
        IsRevival = !data.isLastDay;
    } else {
        IsNew = data.isNew;
        IsLastDay = data.isLastDay;
        IsRatioChange = data.isRatioChange;
    }
    // Must come after the marks are set, since it clears four of them; the sample, operation
    // revival and ticket revival marks stay. The frame, title and text flags keep their default of
    // false here, so the row shows the 620 wide thumbnail without them.
    if (data.saleType == ::shop_enum::BOURSE) {
        IsNew = IsLastDay = IsRatioChange = IsRevival = false;
        ThumbnailSizeX = WideThumbnail;
        EndDateColor = Color::White();
    } else {
        IsViewFrameBase = IsViewTitle = IsViewText = true;
        ThumbnailSizeX = NarrowThumbnail;
        EndDateColor = DateColour;
    }
}

std::string ShopReleaseItemModel::GetFixedTitle() const
{
    return ShortenText(data.Title, titleLengthLimit, titleLengthLimit);
}

std::string ShopReleaseItemModel::GetSaleDate() const
{
    using TimeUtility::ToPomletDateString;
    // Without a pop picture each origin date is optional: both give start～end, an end alone gives
    // ～end, and none gives an empty text. With a picture the current dates count instead, and both
    // must be set.
    if (data.PopImageUrl.empty()) {
        std::string period;
        if (IsShopDateSet(data.OriginStartDate))
            period += ToPomletDateString(data.OriginStartDate);
        if (IsShopDateSet(data.OriginEndDate))
            period += "～" + ToPomletDateString(data.OriginEndDate);
        return period;
    }
    if (IsShopDateSet(data.StartDate) && IsShopDateSet(data.EndDate))
        return ToPomletDateString(data.StartDate) + "~" + ToPomletDateString(data.EndDate);
    return {};
}

std::string ShopReleaseItemModel::GetEndDate() const
{
    using namespace TimeUtility;
    // The first match wins, so a revival end hides the other dates. A theme with a pop picture but
    // no start date falls through to the plain end date below.
    if (IsShopDateSet(data.RevivalEndDate))
        return "～" + ToPomletDateTimeShortString(data.RevivalEndDate);
    if (!data.PopImageUrl.empty() && IsShopDateSet(data.StartDate) && IsShopDateSet(data.EndDate))
        return ToPomletDateTimeHideDayOfTheWeekString(data.StartDate) + "~" +
               ToPomletDateTimeHideDayOfTheWeekString(data.EndDate);
    if (!IsShopDateSet(data.EndDate))
        return {};
    return "～" + ToPomletDateTimeShortString(data.EndDate);
}

void ShopReleaseItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, rawImage, thumbnail, title, text, endDate, isOperationRevivalIcon, isNewIcon, isNotSaleIcon,
           isLastDayIcon, isSampleIcon, isTicketRevivalIcon, frameBase, disable);
}

void ShopReleaseItem::Setup(Lookup find, Callback<void(const PomletShopReleaseData&)> selected, GachaListType listType)
{
    lookup = std::move(find);
    onSelected = std::move(selected);
    type = listType;
    // The model holds the row's own copy, so a tap hands over the theme on show even if the
    // layout's source has since been replaced. Before the first Apply there is no model and the
    // tap is ignored.
    button->SetOnClick(this, [this] {
        if (model && onSelected)
            onSelected(model->ReleaseData());
    });
}

// Returns false and leaves the row as it was when there is no lookup or the index is out of range.
// The pointer leads into the layout's vector, so it is used only within this call.
bool ShopReleaseItem::UpdateData(int index)
{
    const PomletShopReleaseData* data = lookup ? lookup(index) : nullptr;
    if (data)
        Apply(*data, type);
    return data != nullptr;
}

void ShopReleaseItem::Apply(const PomletShopReleaseData& data, GachaListType listType)
{
    type = listType;
    model.emplace(data);
    UpdateView();
}

// Reads the model unchecked, so Apply must fill it first.
void ShopReleaseItem::UpdateView()
{
    const ShopReleaseItemModel& shown = *model;
    // In the ticket list a theme that is off sale gets neither the not-on-sale icon nor the
    // disable node.
    const bool notOnSale = !shown.OnSale() && type != GachaListType::USE_TICKET_LIST;
    isOperationRevivalIcon->SetActive(shown.IsOperationRevival);
    isNewIcon->SetActive(shown.IsNew);
    isNotSaleIcon->SetActive(notOnSale);
    // An operation revival outranks the last day, so these two icons never show together.
    isLastDayIcon->SetActive(shown.IsLastDay && !shown.IsOperationRevival);
    isSampleIcon->SetActive(shown.IsSample);
    isTicketRevivalIcon->SetActive(shown.IsTicketRevival);
    frameBase->SetActive(shown.IsViewFrameBase);
    title->SetActive(shown.IsViewTitle);
    title->SetText(shown.GetFixedTitle());
    text->SetActive(shown.IsViewText);
    text->SetText(shown.ReleaseData().Text);
    disable->SetActive(notOnSale);
    thumbnail->SetWidth(shown.ThumbnailSizeX);
    rawImage->SetTextureAsync(shown.ReleaseData().ImageUrl, false, {}, false);
    endDate->SetText(shown.GetSaleDate());
    endDate->SetColor(shown.EndDateColor);
}

void ShopReleaseItemLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(releaseItem);
}

void ShopReleaseItemLayout::Setup(std::vector<PomletShopReleaseData> entries, IShopReleaseItemSelectObserver& target,
                                  GachaListType listType)
{
    observer = &target;
    type = listType;
    releaseItem->SetActive(false);
    // Bound once for the life of the layout. The callbacks read source, observer and type when
    // they run, so a second Setup only has to replace those.
    if (!bound) {
        bound = true;
        List().Bind(releaseItem, this, [this](ShopReleaseItem& row, int index) {
            row.Setup([this](int at) { return at >= 0 && at < std::ssize(source) ? &source[at] : nullptr; },
                      {this,
                       [this](const PomletShopReleaseData& tapped) {
                           if (observer)
                               observer->OnSelect(tapped);
                       }},
                      type);
            row.UpdateData(index);
        });
    }
    // Replaced before Refresh, because rows being bound look into source by index.
    source = std::move(entries);
    Refresh();
}

// With force unset, both the new themes and the request to scroll are dropped.
void ShopReleaseItemLayout::UpdateSource(std::vector<PomletShopReleaseData> entries, bool force, bool goScrollTop)
{
    if (!force)
        return;
    source = std::move(entries);
    Refresh();
    if (goScrollTop)
        SetScrollTop();
}

// Goes straight to the new count, without the step through zero that Refresh takes.
void ShopReleaseItemLayout::UpdateList(std::vector<PomletShopReleaseData> entries)
{
    source = std::move(entries);
    List().ForceUpdate(static_cast<int>(source.size()));
}

void ShopReleaseItemLayout::Refresh()
{
    // Every row goes back to the pool and is bound anew.
    List().ForceUpdate(0);
    List().ForceUpdate(static_cast<int>(source.size()));
}

void ShopReleaseItemLayout::SetScrollTop()
{
    ScrollRect().ScrollToTop();
}

} // namespace Verant::Pomlet
