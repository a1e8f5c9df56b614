/*
 * Fills a popup with one reward and tells its opener when the player has closed it. Setup writes
 * the texts and icons and keeps the callback, OnOpen ties the receive button to Close, and OnClose
 * runs the callback once the layer's own closing is over. The opener can therefore show several
 * rewards in turn by waiting for each callback.
 */
#include "app/park/drops/ParkDropItemGetPopup.h"

#include "app/core/items/InventoryDefine.h"
#include "app/core/text/NumberFormatter.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"
#include "street/streetdropitem.pb.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkDropItemGetPopup);

namespace {

/// The currencies, whose rarity means nothing to the player.
constexpr std::string_view VeriduzItemId = "0000-1-1-CH";
constexpr std::string_view VereraItemId = "0000-1-2-CK";

} // namespace

void ParkDropItemGetPopup::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(receiveButton, itemCell, categoryObject, rareIcon, categoryIcon, itemTypeText, itemNameText, itemCountText,
           titleText, messageText, pageCountText, rarityIcons, categoryIcons);
}

bool ParkDropItemGetPopup::ShowsRarity(const std::string& itemId, int rarity)
{
    // Both conditions must hold: an item below RARE shows nothing, and the two currency ids show
    // nothing however high their rarity is.
    return rarity >= ::item_enum::RARE && itemId != VeriduzItemId && itemId != VereraItemId;
}

void ParkDropItemGetPopup::Setup(const ::street::StreetDropItemReward& reward, const ::master::ClientItemMst& item,
                                 int pageCount, int pageMaxCount, Callback<> close)
{
    onClose = std::move(close);
    titleText->SetText(reward.title());
    messageText->SetText(reward.text());
    itemNameText->SetText(item.name());
    NumberFormatter::Order count(reward.reward().quantity());
    count.UseCross = true;
    itemCountText->SetText(NumberFormatter::Generate(count));

    // An item type without a name gives an empty string, which hides the text here and counts as
    // nothing to show for the whole category block below.
    const std::string typeName = InventoryDefine::GetItemTypeName(static_cast<::item_type_enum::ItemType>(item.type()));
    itemTypeText->SetText(typeName);
    itemTypeText->GetNode().SetActive(!typeName.empty());

    // The icon is looked up only from RARE upwards. A currency of that rarity still gets its
    // sprite set, but its node stays hidden because ShowsRarity refuses it.
    const Ref<Sprite> rarity = item.rarity() >= ::item_enum::RARE ? rarityIcons->Get(item.rarity()) : nullptr;
    rareIcon->SetSprite(rarity);
    const bool rarityShown = rarity && ShowsRarity(reward.reward().item_id(), item.rarity());
    rareIcon->GetNode().SetActive(rarityShown);

    const auto category = item.category();
    // Only these three categories have an icon here; for others the old sprite is left in place
    // and its node is hidden.
    const bool categoryShown =
        category == ::item_enum::fashion || category == ::item_enum::island || category == ::item_enum::pomlet_fashion;
    if (categoryShown)
        categoryIcon->SetSprite(categoryIcons->Get(category));
    categoryIcon->GetNode().SetActive(categoryShown);
    // The surrounding block goes away only when type name, rarity and category are all absent, so
    // no empty frame is left.
    categoryObject->SetActive(!typeName.empty() || rarityShown || categoryShown);

    // The cell is told ITEM_RARITY_NONE, which leaves the rarity to this popup's own icon.
    itemCell->Setup(item.id(), item.type(), category, ::item_enum::ITEM_RARITY_NONE, item.attribute(), {},
                    {.thumbnailSize = IconSize::L});

    // A single reward needs no page count, so "1/1" is written but hidden; with two rewards "1/2"
    // shows.
    pageCountText->SetText(Localize("{0}/{1}", pageCount, pageMaxCount));
    pageCountText->GetNode().SetActive(pageMaxCount > 1);
}

Task<> ParkDropItemGetPopup::OnOpen()
{
    receiveButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> ParkDropItemGetPopup::OnClose(CloseMode mode)
{
    // The next reward's popup may open at once: this one is gone from the screens by then.
    const Callback<> closed = mode == CloseMode::Force ? Callback<>() : onClose;
    // The callback was copied to a local before this wait, so calling it afterwards reads no
    // member of the popup. A forced close has put an empty one there, and the opener is not told.
    co_await AbstractSubLayer::OnClose(mode);
    closed();
}

} // namespace Verant::Pomlet::Park
