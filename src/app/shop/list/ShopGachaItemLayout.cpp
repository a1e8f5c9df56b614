/*
 * Shows gacha themes as a scrolling list and reports the one that is tapped. The layout owns the
 * themes and gives its rows a lookup by index rather than the data itself. A row given an index
 * copies its theme into a model, which works out the title, period and marks that the row then
 * displays. A tap travels back from the row's model through the callbacks to the receiver given to
 * Setup.
 */
#include "app/shop/list/ShopGachaItemLayout.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/shop/top/ShopTitles.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/list/LayoutGroup.h"

#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopListItem);
REGISTER_COMPONENT(ShopGachaItemLayout);

namespace {

constexpr int TitleLimit = 43;

/// A server's milliseconds as an instant; 0 or less is the earliest date.
DateTime Instant(std::int64_t milliseconds)
{
    return milliseconds <= 0 ? DateTime::Earliest() : TimeUtility::ServerTimeToUtcDateTime(milliseconds);
}

} // namespace

// The theme is copied, so a model stays valid after the list's own themes are replaced.
ShopListItemModel::ShopListItemModel(const ::gacha::ThemeInfo& info)
    : theme(std::make_shared<const ::gacha::ThemeInfo>(info)),
      start(Instant(info.start_at())),
      end(Instant(info.end_at()))
{}

std::string ShopListItemModel::Title() const
{
    return ShortenText(theme->theme_name(), TitleLimit, TitleLimit);
}

const std::string& ShopListItemModel::Text() const
{
    return theme->theme_text();
}

const std::string& ShopListItemModel::ImageUrl() const
{
    return theme->img_url();
}

std::string ShopListItemModel::Period() const
{
    return TimeUtility::ToPomletDateString(start.ToLocal()) + "～" + TimeUtility::ToPomletDateString(end.ToLocal());
}

bool ShopListItemModel::IsEnded() const
{
    // The end must lie strictly before now. An end of 0 has become the earliest date, so such a
    // theme counts as ended unless it is a revival.
    return end < TimeUtility::CurrentUtc() && !theme->is_revival();
}

bool ShopListItemModel::IsNew() const
{
    return theme->status().is_new();
}

bool ShopListItemModel::IsLastDay() const
{
    return theme->status().is_last_day();
}

bool ShopListItemModel::IsRevival() const
{
    return theme->is_revival();
}

bool ShopListItemModel::HasFreebie() const
{
    return theme->has_freebie();
}

void ShopListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, rawImage, title, text, endDate, salesPeriod, newTag, revivalTag, lastDayTag, endedTag, gray,
           sampleIcon);
}

void ShopListItem::OnCreate()
{
    UiComponent::OnCreate();
    salesPeriod->SetText(Localize("販売期間 : "));
    button->OnClick(this, [this] {
        // A tap before the row has been initialized and filled does nothing.
        if (model && onSelectItem)
            onSelectItem(model->Theme());
    });
}

void ShopListItem::Initialize(Lookup find, Callback<void(const ::gacha::ThemeInfo&)> select)
{
    lookup = std::move(find);
    onSelectItem = std::move(select);
}

bool ShopListItem::UpdateData(int index)
{
    // Without a lookup, or with an index it has no theme for, the row stays as it was and the
    // result is false.
    const ::gacha::ThemeInfo* theme = lookup ? lookup(index) : nullptr;
    if (!theme)
        return false;
    model = std::make_unique<ShopListItemModel>(*theme);
    rawImage->SetTextureAsync(model->ImageUrl(), false, {}, false);
    title->SetText(model->Title());
    text->SetText(model->Text());
    endDate->SetText(model->Period());
    gray->SetActive(model->IsEnded());
    newTag->SetActive(model->IsNew());
    lastDayTag->SetActive(model->IsLastDay());
    revivalTag->SetActive(model->IsRevival());
    endedTag->SetActive(model->IsEnded());
    sampleIcon->SetActive(model->HasFreebie());
    button->SetInteractable(true);
    return true;
}

void ShopGachaItemLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(rowTemplate, noGachaIcon, noGachaText);
}

void ShopGachaItemLayout::Setup(std::vector<::gacha::ThemeInfo> themes,
                                Callback<void(const ::gacha::ThemeInfo&)> select)
{
    source = std::move(themes);
    onSelect = std::move(select);
    rowTemplate->SetActive(false);
    noGachaIcon->SetActive(source.empty());
    noGachaText->SetText(Localize("条件を満たすテーマがありません"));
    // Rows are bound on the first call only. The callbacks read source and onSelect when they run,
    // so a later Setup changes the themes and the receiver without binding again.
    if (!bound) {
        bound = true;
        List().Bind(rowTemplate, this, [this](ShopListItem& row, int index) {
            // With three themes, indices 0 to 2 give a pointer into source, while -1 and 3 give
            // null.
            row.Initialize([this](int at) { return at >= 0 && at < std::ssize(source) ? &source[at] : nullptr; },
                           {this, [this](const ::gacha::ThemeInfo& theme) {
                                if (onSelect)
                                    onSelect(theme);
                            }});
            row.UpdateData(index);
        });
    }
    // Needed on every Setup, because replacing source does not by itself tell the list its new
    // count.
    List().ForceUpdate(static_cast<int>(source.size()));
}

} // namespace Verant::Pomlet
