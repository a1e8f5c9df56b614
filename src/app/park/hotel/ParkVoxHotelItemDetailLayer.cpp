/*
 * Shows one hotel choice in a popup, whichever of the three kinds it is. The Of overloads first
 * bring a room, food or track into one common record, and Open then creates the layer, stores that
 * record, wires the buttons and calls Refresh to fill the widgets. Refresh never sees the source
 * record: an empty ItemId, an empty EndDate and IsOriginal are the signals that choose the
 * picture, the period block and the category.
 */
#include "app/park/hotel/ParkVoxHotelItemDetailLayer.h"
#include "app/core/items/InventoryDefine.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

#include "app/assets/IconType.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/ToastType.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/EnumNames.h"
#include "engine/device/Clipboard.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkVoxHotelItemDetailLayer);

using HotelItemType = ParkVoxHotelItemDetailData::ParkHotelItemType;

// ItemId stays empty because a room is no item; Refresh relies on that to load Thumbnail as a
// texture and to skip the item master. IsOriginal keeps its default of true, as it does for food.
ParkVoxHotelItemDetailData ParkVoxHotelItemDetailData::Of(const ParkVoxHotelRoomItemData& room)
{
    return {.Thumbnail = room.Thumbnail,
            .ItemName = room.RoomName,
            .ItemDescription = room.RoomDiscription,
            .EndDate = room.IsLimit ? room.EndDate : std::string(),
            .HotelItemType = HotelItemType::ROOM};
}

ParkVoxHotelItemDetailData ParkVoxHotelItemDetailData::Of(const ParkVoxHotelFoodItemData& food)
{
    return {.ItemId = food.ItemId,
            .ItemName = food.FoodName,
            .ItemDescription = food.FoodDiscription,
            .EndDate = food.IsLimit ? food.EndDate : std::string(),
            .HotelItemType = HotelItemType::FOOD};
}

// Only music can belong to the player, so IsOriginal is worked out here: a track without a hotel
// id counts as the player's own.
ParkVoxHotelItemDetailData ParkVoxHotelItemDetailData::Of(const ParkVoxHotelBgmItemData& bgm)
{
    return {.ItemId = bgm.ItemId,
            .ItemName = bgm.BgmName,
            .ItemDescription = bgm.BgmDiscription,
            .EndDate = bgm.IsLimit ? bgm.EndDate : std::string(),
            .HotelItemType = HotelItemType::BGM,
            .IsOriginal = !bgm.BgmId.empty()};
}

Task<Ref<ParkVoxHotelItemDetailLayer>> ParkVoxHotelItemDetailLayer::Open(Ref<ParkVoxHotelServiceHandler> handlers,
                                                                         ParkVoxHotelItemDetailData itemData)
{
    const auto popup =
        co_await OpenWith<ParkVoxHotelItemDetailLayer>(handlers, SubLayerType::ParkVoxHotelItemDetailLayer);
    // The layer may fail to open, so callers have to expect a null result.
    if (!popup)
        co_return nullptr;
    // The record has to be in place before Refresh runs below, since Refresh reads nothing else
    // about the choice.
    popup->itemData = std::move(itemData);
    // The handlers capture a raw pointer, which adds no reference that would keep the popup alive
    // through its own buttons.
    popup->closeButton->SetOnClick(popup.Get(), [popup = popup.Get()] { popup->Close(); });
    popup->copyButton->SetOnClick(popup.Get(), [popup = popup.Get()] {
        Clipboard::Get().SetText(popup->nameText->GetText());
        popup->Handlers().LayerHandler().AddToast(ToastType::Check, Localize("コピーしました"));
    });
    popup->Refresh();
    co_return popup;
}

void ParkVoxHotelItemDetailLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, copyButton, thumbnailImage, thumbnailRawImage, categoryText, categoryIcon, originalCategoryIcon,
           islandCategoryIcon, nameText, descriptionText, periodObject, periodText, periodDescriptionText);
}

void ParkVoxHotelItemDetailLayer::Refresh()
{
    // The hotel's own choices carry the hotel's mark; a track the player owns tells its kind, with the island's mark
    // when it is one of the island's goods.
    const auto row = itemData.ItemId.empty() ? nullptr : Handlers().Master().Item().GetOrDefault(itemData.ItemId);
    // The row can be null even for a filled ItemId, so both the mark and the category text allow
    // for it.
    const bool island = row && row->category() == ::item_enum::island;
    // IsOriginal is tested first, so a hotel track whose item is also in the island category still
    // gets the hotel's mark.
    const Ref<Sprite> mark = itemData.IsOriginal ? originalCategoryIcon : island ? islandCategoryIcon : nullptr;
    categoryIcon->SetSprite(mark);
    // Without a mark the whole node is hidden, so no blank image is left beside the text.
    categoryIcon->GetNode().SetActive(static_cast<bool>(mark));
    categoryText->SetText(itemData.IsOriginal ? Localize("DARED IVEV UZIV専用")
                          : row ? InventoryDefine::GetItemTypeName(static_cast<::item_type_enum::ItemType>(row->type()))
                                : std::string());
    nameText->SetText(itemData.ItemName);
    descriptionText->SetText(itemData.ItemDescription);
    // Of has already emptied EndDate for choices without a limit, so the text alone decides here.
    const bool limited = !itemData.EndDate.empty();
    periodObject->SetActive(limited);
    if (limited) {
        periodText->SetText(Localize("〜{0}", itemData.EndDate));
        // The enumerator's own name goes into the sentence, for example FOOD before "No1.", so
        // renaming an enumerator changes what the player reads.
        periodDescriptionText->SetText(
            Localize("期間終了後は{0} No1.に切り替わります", EnumName(itemData.HotelItemType)));
    }
    const bool picture = itemData.ItemId.empty();
    thumbnailRawImage->GetNode().SetActive(picture);
    // The item picture is switched through its parent node, so whatever else sits under that
    // parent goes with it. The room picture is switched directly.
    if (const Ref<Node> parent = thumbnailImage->GetNode().Parent())
        parent->SetActive(!picture);
    if (picture)
        thumbnailRawImage->SetTextureAsync(itemData.Thumbnail);
    else
        thumbnailImage->SetItemThumbnailAsync(Q7Image::IdToType(itemData.ItemId), IconSize::L, itemData.ItemId);
}

} // namespace Verant::Pomlet::Park
