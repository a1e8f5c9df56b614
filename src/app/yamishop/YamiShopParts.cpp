/*
 * Holds the building blocks that the hidden shop's screens share: sounding buttons and toggles,
 * category colours, the count chooser, tags, news lines and the switch between open and empty
 * page. The widgets are filled through their Setup methods and can be filled again, so they reset
 * what an earlier filling left behind. The counter reports back through signals, and news lines
 * through a callback with a product id. The free functions at the end keep no state and work on
 * the nodes they are given.
 */
#include "app/yamishop/YamiShopParts.h"

#include "app/core/text/StringExtentions.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/ToggledGraphic.h"
#include "app/yamishop/YamiShopDefines.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "enum/store_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(YamiShopButton);
REGISTER_COMPONENT(YamiShopToggle);
REGISTER_COMPONENT(YamiShopCategorySettings);
REGISTER_COMPONENT(YamiShopPurchaseCounter);
REGISTER_COMPONENT(YamiShopItemTag);
REGISTER_COMPONENT(YamiShopItemTags);
REGISTER_COMPONENT(YamiShopNewsListItem);

namespace {

/// Room beside a category's name on its ribbon.
constexpr float CategoryPadding = 21;

} // namespace

// Replaces the base button's sound: the name goes through YamiShopSeHandler, which may swap it,
// and a button set to None stays silent.
void YamiShopButton::PlaySe()
{
    if (ButtonSound() != UISeType::None)
        PlayPlainSe(YamiShopSeHandler::OverrideSeIfNeeded(ToName(ButtonSound())));
}

void YamiShopToggle::Describe(Fields& fields)
{
    Q7Toggle::Describe(fields);
    OPTIONAL_FIELDS(toggledGraphic);
}

void YamiShopToggle::PlaySe(const std::string& key)
{
    Q7Toggle::PlaySe(YamiShopSeHandler::OverrideSeIfNeeded(key));
}

// The graphic is an optional field, so a toggle without one just follows the base.
void YamiShopToggle::UpdateToggle()
{
    Q7Toggle::UpdateToggle();
    if (toggledGraphic)
        toggledGraphic->SetFlag(IsOn());
}

void YamiShopCategorySettings::Describe(Fields& fields)
{
    Component::Describe(fields);
    using Need = Fields::Need;
    // The names in the string pair with the arguments after it in the same order, so change both
    // together. A look left out has the defaults in Item to fall back on.
    fields.Add(Need::Optional, "islandFrame, islandPopupFrame, islandPrice, islandStock", island.frame,
               island.popupFrame, island.priceText, island.stockText);
    fields.Add(Need::Optional, "fashionFrame, fashionPopupFrame, fashionPrice, fashionStock", fashion.frame,
               fashion.popupFrame, fashion.priceText, fashion.stockText);
    fields.Add(Need::Optional, "pomletFashionFrame, pomletFashionPopupFrame, pomletFashionPrice, pomletFashionStock",
               pomletFashion.frame, pomletFashion.popupFrame, pomletFashion.priceText, pomletFashion.stockText);
}

// Categories other than the two named here, unknown ones included, get the island look.
YamiShopCategorySettings::Item YamiShopCategorySettings::Get(int category) const
{
    switch (category) {
    case ::item_enum::fashion:
        return fashion;
    case ::item_enum::pomlet_fashion:
        return pomletFashion;
    default:
        return island;
    }
}

void YamiShopPurchaseCounter::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(minusButton, plusButton, countText, minusButtonSymbolText);
    OPTIONAL_FIELDS(disableObjects);
}

void YamiShopPurchaseCounter::OnCreate()
{
    UiComponent::OnCreate();
    minusButton->SetOnClick(this, [this] { Decrement(); });
    plusButton->SetOnClick(this, [this] { Increment(); });
}

// The limits are set before UpdateCount, which clamps against them. UpdateCount also emits, so
// listeners hear of the count during set-up and must be ready for it.
void YamiShopPurchaseCounter::Setup(int value, int most, int least, bool isBuggy, bool disabled)
{
    maxValue = most;
    minValue = least;
    UpdateCount(value);
    minusButtonSymbolText->SetText(isBuggy ? "\uFF0B" : "\u2212");
    for (const Ref<Node>& cover : disableObjects)
        cover->SetActive(disabled);
}

// With a range of 0 to 3, a value of 4 emits OnValueOver and ends as 3, while -1 ends as 0 without
// that signal. OnValueChanged follows in both cases, even when the count stays the same.
void YamiShopPurchaseCounter::UpdateCount(int value)
{
    // Emitted before count changes, so a listener that calls Value() reads the former count.
    if (value > maxValue)
        OnValueOver.Emit();
    count = value < minValue ? minValue : value > maxValue ? maxValue : value;
    countText->SetText(std::to_string(count));
    OnValueChanged.Emit(count);
}

void YamiShopItemTag::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(backgroundImage, label);
}

void YamiShopItemTag::Setup(const YamiShopItemTagData& tag)
{
    YamiShopParts::Paint(*backgroundImage, tag.BackgroundColor);
    label->SetText(tag.Text);
    label->SetColor(tag.TextColor);
}

void YamiShopItemTags::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(tagTemplate);
}

void YamiShopItemTags::OnCreate()
{
    UiComponent::OnCreate();
    // The template serves as the source of copies and is not shown itself.
    tagTemplate->GetNode().SetActive(false);
}

// Hides all the tags made so far, then shows as many as are needed. With two made and three
// wanted, index 2 equals the list's size, so one copy is added; a later call with one tag reuses
// the first and leaves two hidden.
void YamiShopItemTags::Setup(const std::vector<YamiShopItemTagData>& tags)
{
    for (const Ref<YamiShopItemTag>& made : tagList)
        made->GetNode().SetActive(false);
    for (std::size_t index = 0; index < tags.size(); ++index) {
        if (index == tagList.size()) {
            const Ref<Node> node = Instantiate(Ref<Node>(tagTemplate->GetNode()), Ref<Node>(&GetNode()));
            tagList.push_back(node->Get<YamiShopItemTag>());
        }
        tagList[index]->GetNode().SetActive(true);
        tagList[index]->Setup(tags[index]);
    }
}

void YamiShopNewsListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(categoryBackground, categoryText, titleText, titleUnderline, descriptionText, button);
}

void YamiShopNewsListItem::Setup(const YamiShopNewsData& news, Callback<void(std::string)> onTapped)
{
    YamiShopParts::Paint(*categoryBackground, news.CategoryBackgroundColor);
    categoryText->SetText(news.CategoryName);
    categoryText->SetColor(news.CategoryTextColor);
    titleText->SetText(news.Title);
    titleText->SetColor(news.TitleTextColor);
    // Measured after SetText, since the width depends on the new name: a preferred width of 60
    // gives a ribbon of at least 81.
    if (const Ref<RectTransform> ribbon = categoryBackground->GetNode().Get<RectTransform>())
        ribbon->SetMinWidth(categoryText->PreferredWidth() + CategoryPadding);
    descriptionText->SetText(StringExtentions::WithLineBreaks(news.Description));
    const bool links = !news.ProductId.empty();
    titleUnderline->SetActive(links);
    SetSwitchedOn(*button, links);
    // A row may be filled again, so news without a product gets a handler that does nothing in
    // place of one that opens an earlier product.
    if (!links) {
        button->SetOnClick(this, [] {});
        return;
    }
    // The id is copied into the handler, because the news passed by reference may be gone by the
    // time of the tap.
    button->SetOnClick(this, [onTapped, productId = news.ProductId] {
        if (onTapped)
            onTapped(productId);
    });
}

namespace YamiShopParts {

void Paint(Graphic& graphic, const Color& color)
{
    if (auto* panel = dynamic_cast<Panel*>(&graphic))
        panel->SetFill(color);
    else
        graphic.SetColor(color);
}

// Sold out is tested first and wins over both texts about the limit.
std::string BalloonText(const YamiShopProductData& data, int value)
{
    if (data.IsSoldOut())
        return YamiShopDefines::PurchaseCountSoldOutText();
    // With a limit of 5 and 2 already bought, a count of 3 makes 5 and gives the limit text, while
    // 4 makes 6 and gives the over text. The sum is taken in 64 bits so that large counts cannot
    // overflow an int.
    if (static_cast<std::int64_t>(data.PurchaseLimit) < static_cast<std::int64_t>(value) + data.PurchasedCount)
        return YamiShopDefines::PurchaseCountOverBalloonText();
    return YamiShopDefines::PurchaseLimitBalloonText(data.PurchaseLimit);
}

// Asks IsSale with one day in milliseconds and turns the answer round.
bool EndsWithinADay(const YamiShopProductData& data)
{
    return !data.IsSale(YamiShopDefines::DayMilliseconds);
}

// Sets all five nodes, the exact reverse of ShowEmptyShop, so a page can go from either state to
// the other.
void ShowOpenShop(const ShopPage& page)
{
    page.news.SetActive(true);
    page.list.SetActive(true);
    page.missingButton.SetActive(false);
    page.notFound.SetActive(false);
    page.otherShop.SetActive(false);
}

void ShowEmptyShop(const ShopPage& page, const std::string& notFound)
{
    page.missingButton.SetActive(true);
    page.notFound.SetActive(true);
    if (!notFound.empty())
        page.notFoundText.SetText(StringExtentions::WithLineBreaks(notFound));
    page.list.SetActive(false);
    page.news.SetActive(false);
    page.otherShop.SetActive(true);
}

// The number of rows is fixed by the screen: with three rows and five news, the first three are
// shown and the rest are dropped.
void FillNews(const std::vector<Ref<YamiShopNewsListItem>>& rows, const std::vector<YamiShopNewsData>& news,
              const Callback<void(std::string)>& onTapped)
{
    for (const Ref<YamiShopNewsListItem>& row : rows)
        row->GetNode().SetActive(false);
    for (std::size_t index = 0; index < rows.size() && index < news.size(); ++index) {
        rows[index]->GetNode().SetActive(true);
        rows[index]->Setup(news[index], onTapped);
    }
}

} // namespace YamiShopParts

} // namespace Verant::Pomlet
