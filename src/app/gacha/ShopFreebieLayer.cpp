/*
 * Turns a server message about free items into layout data, then shows it on one of two sheets: an
 * offer with texts and a picture, or a confirmation with a message. Item ids are resolved against
 * the item master while the layout data is built, so the sheets work only with known items. Both
 * sheets copy one row pattern for each item into their content parent, wait for the opening
 * transition, and then set their own height from the measured parts. Tasks returned by the `Setup`
 * methods therefore end after the sheet has opened.
 */
#include "app/gacha/ShopFreebieLayer.h"

#include "app/core/items/InventoryDefine.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_type.pb.h"
#include "gacha/gacha.pb.h"
#include "giftcampaign/giftcampaign.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopFreebieItem);
REGISTER_COMPONENT(ShopFreebieLayer);
REGISTER_COMPONENT(ShopFreebieResultLayer);

namespace {

// Works for any list whose entries have `item_id()` and `qty()`, which lets both constructors
// share it. The order of the list is kept and equal ids are not merged: two entries of one item
// give two rows.
template<typename Gained>
std::vector<FreebieItemInfo> KnownItems(const Gained& gained, const ItemMasterRepository& items)
{
    std::vector<FreebieItemInfo> known;
    for (const auto& item : gained)
        if (Ref<const ::master::ClientItemMst> master = items.GetOrDefault(item.item_id()))
            known.push_back({std::move(master), item.qty()});
    return known;
}

// The height the rows ask for: the list's own rectangle fills at least its scroll's window, so its laid-out height is
// the sheet's, not its content's.
float ContentHeight(RectTransform& content)
{
    return content.PreferredHeight(content.Width());
}

// Only appends: rows already under `parent` stay, so a second call on the same sheet would add to
// them.
void AddRows(const std::vector<FreebieItemInfo>& items, const Ref<ShopFreebieItem>& pattern,
             const Ref<RectTransform>& parent)
{
    for (const FreebieItemInfo& item : items) {
        const Ref<ShopFreebieItem> row = Instantiate(pattern, Ref<Node>(&parent->GetNode()));
        // Both `Setup` methods switch the pattern off before they call this, so each copy is
        // switched on here.
        row->SetActive(true);
        row->Setup(item);
    }
}

} // namespace

ShopFreebieLayoutData::ShopFreebieLayoutData(const ::gacha::FreebiePopup& popup, const ItemMasterRepository& items)
    : Title(popup.title()),
      PrimaryText(popup.primary_text()),
      DetailText(popup.detail_text()),
      ImageUrl(popup.image_url()),
      Items(KnownItems(popup.gained_item_list(), items))
{}

// The texts and the picture's address stay empty; the result sheet gets its message as a separate
// argument.
ShopFreebieLayoutData::ShopFreebieLayoutData(const ::giftcampaign::ReceiveDeedRewardReply& reply,
                                             const ItemMasterRepository& items)
    : Items(KnownItems(reply.gained_item_list(), items))
{}

// With the default limits of 780 and 1064, a content height of 600 gives 780, 900 stays 900 and
// 1300 gives 1064.
float FitFreebieSheetHeight(float contentHeight, float minHeight, float maxHeight)
{
    if (contentHeight > maxHeight)
        return maxHeight;
    return std::max(contentHeight, minHeight);
}

void ShopFreebieItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemCell, categoryIcon, categoryName, itemName, itemQty, categoryIcons);
}

// `clientItemMst` must not be null, as it is dereferenced unchecked; `KnownItems` adds an entry
// only when the master was found.
void ShopFreebieItem::Setup(const FreebieItemInfo& itemInfo)
{
    const ::master::ClientItemMst& master = *itemInfo.clientItemMst;
    itemCell->Setup(master.id(), master.type(), master.category(), ::item_enum::ITEM_RARITY_NONE, master.attribute(),
                    {}, {.thumbnailSize = IconSize::M});
    categoryIcon->SetSprite(categoryIcons->Get(master.category()));
    categoryName->SetText(InventoryDefine::GetItemTypeName(static_cast<::item_type_enum::ItemType>(master.type())));
    itemName->SetText(master.name());
    // A quantity of 1 is written out too, as "×1".
    itemQty->SetText("×" + std::to_string(itemInfo.qty));
}

void ShopFreebieLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(receiveButton, rectTransform, headerParent, footerParent, contentParent, titleText, primaryText, detailText,
           mainImage, mainImageRectTransform, shopFreebieItem);
    OPTIONAL_FIELDS(minHeight, maxHeight);
}

Task<> ShopFreebieLayer::OnOpen()
{
    // The callback runs before the sheet starts to close. `Setup` must have stored it by the time
    // the button can be tapped.
    receiveButton->OnClick(this, [this] {
        onReceive();
        Close();
    });
    co_await AbstractSubLayer::OnOpen();
}

// Fills everything first and measures last: the height is the sum of header, footer and rows, so
// the texts and rows must be in place before it is taken.
Task<> ShopFreebieLayer::Setup(ShopFreebieLayoutData data, Callback<> receive)
{
    onReceive = std::move(receive);
    shopFreebieItem->SetActive(false);
    titleText->SetActive(!data.Title.empty());
    titleText->SetText(data.Title);
    // The text's parent is switched rather than the text, so whatever else sits under that parent
    // disappears with an empty text. The picture below is handled the same way.
    if (const Ref<Node> parent = primaryText->GetNode().Parent())
        parent->SetActive(!data.PrimaryText.empty());
    primaryText->SetText(data.PrimaryText);
    detailText->SetActive(!data.DetailText.empty());
    detailText->SetText(data.DetailText);
    if (const Ref<Node> parent = mainImage->GetNode().Parent())
        parent->SetActive(!data.ImageUrl.empty());
    if (!data.ImageUrl.empty())
        ShowPicture(data.ImageUrl);
    AddRows(data.Items, shopFreebieItem, contentParent);
    co_await WaitTransition();
    rectTransform->SetHeight(FitFreebieSheetHeight(
        headerParent->Height() + footerParent->Height() + ContentHeight(*contentParent), minHeight, maxHeight));
}

void ShopFreebieLayer::ShowPicture(const std::string& url)
{
    mainImage->SetTextureAsync(url, false,
                               {this,
                                [this] {
                                    const Ref<Texture> texture = mainImage->GetTexture();
                                    // Without a texture, or with one of height zero, the area
                                    // keeps its height; the division below needs a height above
                                    // zero.
                                    if (!texture || texture->Height() == 0)
                                        return;
                                    // The picture keeps its shape at the width of its area.
                                    const float aspect =
                                        static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
                                    // A texture of 800 by 400 has an aspect of 2, so an area 600
                                    // wide becomes 300 high.
                                    mainImageRectTransform->SetHeight(mainImageRectTransform->Width() / aspect);
                                }},
                               false);
}

void ShopFreebieResultLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(okButton, rectTransform, footerParent, contentParent, messageText, shopFreebieItem);
    OPTIONAL_FIELDS(minHeight, maxHeight);
}

Task<> ShopFreebieResultLayer::OnOpen()
{
    okButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

// Follows the offer sheet's order of fill, wait and measure. This sheet has no header part, so
// only the footer and the content count towards the height.
Task<> ShopFreebieResultLayer::Setup(std::string message, ShopFreebieLayoutData data)
{
    shopFreebieItem->SetActive(false);
    messageText->SetText(message);
    AddRows(data.Items, shopFreebieItem, contentParent);
    co_await WaitTransition();
    rectTransform->SetHeight(
        FitFreebieSheetHeight(footerParent->Height() + ContentHeight(*contentParent), minHeight, maxHeight));
}

} // namespace Verant::Pomlet
