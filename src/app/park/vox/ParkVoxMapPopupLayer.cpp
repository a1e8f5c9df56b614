/*
 * Shows the club's map as a popup with two tabs and reports what the player picks on it. OnOpen
 * wires the buttons and toggles, and Setup then fills the slots through the callbacks it is given.
 * A slot's room id leads to a map entry, the entry's icon id to a sprite in the holder, and its
 * area id to the visited check and the move callback. Which tab is on show, and which slots are
 * covered or marked, is not stored apart but read back from the nodes' active state.
 */
#include "app/park/vox/ParkVoxMapPopupLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkVoxMapRoomIconSpriteHolder);
REGISTER_COMPONENT(ParkVoxMapItem);
REGISTER_COMPONENT(ParkVoxMapPopupLayer);

void ParkVoxMapRoomIconSpriteHolder::Item::Describe(Fields& fields)
{
    FIELDS(key, value);
}

void ParkVoxMapRoomIconSpriteHolder::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(items);
}

Ref<Sprite> ParkVoxMapRoomIconSpriteHolder::Get(const std::string& key) const
{
    if (key.empty())
        return nullptr;
    const auto found = std::ranges::find(items, key, &Item::key);
    return found == items.end() ? nullptr : found->value;
}

void ParkVoxMapItem::Describe(Fields& fields)
{
    FIELDS(roomId, nameText, moveButton, disableObject, iconRootObject, homIcon, pomletIcon);
    OPTIONAL_FIELDS(roomIconImage);
}

void ParkVoxMapItem::Setup(Ref<const ::roadmap::VoxMapInfo> mapInfo, Ref<Sprite> roomIconSprite,
                           Callback<void(std::string)> onMove, bool isGone)
{
    // An earlier tap handler goes before anything else, so that an empty slot, which returns early
    // below, is left with none.
    moveButton->onClick.Clear();
    // The marker is off after every Setup, so SetIcons has to be called after it, not before.
    iconRootObject->SetActive(false);
    if (!mapInfo) {
        nameText->SetText({});
        if (roomIconImage) {
            roomIconImage->SetSprite(nullptr);
            roomIconImage->GetNode().SetActive(false);
        }
        disableObject->SetActive(true);
        return;
    }
    // The area id is copied into the handler, which therefore does not need the map entry when the
    // tap comes.
    if (onMove)
        moveButton->OnClick(this, [onMove, areaId = mapInfo->ar_id()] { onMove(areaId); });
    nameText->SetText(mapInfo->name());
    if (roomIconImage) {
        roomIconImage->SetSprite(roomIconSprite);
        roomIconImage->GetNode().SetActive(static_cast<bool>(roomIconSprite));
    }
    // The cover shows while isGone is false; the popup passes the visited check here. It is set
    // apart from the tap handler, which an unvisited place gets as well.
    disableObject->SetActive(!isGone);
}

void ParkVoxMapItem::SetIcons(const std::string& homThumbUrl, const std::string& pomletThumbUrl)
{
    homIcon->SetTextureAsync(homThumbUrl);
    pomletIcon->SetTextureAsync(pomletThumbUrl);
    iconRootObject->SetActive(true);
}

bool ParkVoxMapItem::IsCovered() const
{
    return disableObject->IsActiveSelf();
}

bool ParkVoxMapItem::HasMarker() const
{
    return iconRootObject->IsActiveSelf();
}

void ParkVoxMapPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, helpButton, mapItems, hotelMapItem, hotelRoomNameTexts, roomIconSpriteHolder, voxToggle,
           hotelToggle, voxRootObject, hotelRootObject);
}

Task<> ParkVoxMapPopupLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    helpButton->SetOnClick(this, [this] {
        if (onHelp)
            onHelp();
    });
    // Changing tabs switches one toggle off and the other on. Only the one going on acts, so a
    // change is handled once.
    voxToggle->onValueChanged.Connect(this, [this](bool on) {
        if (on)
            OnTabChanged(true);
    });
    hotelToggle->onValueChanged.Connect(this, [this](bool on) {
        if (on)
            OnTabChanged(false);
    });
    co_await AbstractSubLayer::OnOpen();
}

void ParkVoxMapPopupLayer::Setup(SetupParam param)
{
    onHelp = std::move(param.onHelp);
    voxToggle->SetIsOn(param.showVox);
    hotelToggle->SetIsOn(!param.showVox);
    // The toggles tell only of a change: the tab is shown as they now stand.
    OnTabChanged(param.showVox);
    const std::string current = param.currentAreaId.value_or(std::string());
    for (const Ref<ParkVoxMapItem>& item : mapItems) {
        const Ref<const ::roadmap::VoxMapInfo> info = param.getMapInfo ? param.getMapInfo(item->RoomId()) : nullptr;
        if (!info) {
            item->Setup(nullptr, nullptr, {}, false);
            continue;
        }
        item->Setup(info, roomIconSpriteHolder->Get(info->icon_id()), param.onMove,
                    param.isVisited && param.isVisited(info->ar_id()));
        // A place also counts as the player's when the player is in one of its inner rooms: with
        // area "a" listing "a1" and "a2", standing in "a2" puts the marker on the slot of "a". An
        // empty current id marks no slot here.
        const bool here =
            !current.empty() &&
            (current == info->ar_id() || std::ranges::find(info->ar_id_list(), current) != info->ar_id_list().end());
        if (here)
            item->SetIcons(param.homThumbUrl, param.pomletThumbUrl);
    }
    // The guest room is on no map: the hotel's place only ever shows the marker.
    if (current.empty())
        hotelMapItem->SetIcons(param.homThumbUrl, param.pomletThumbUrl);
    // Until the caller says the hotel has been shown, its room name stays hidden behind question
    // marks.
    const std::string label = param.showedHotel ? Localize("ゲストルーム") : Localize("???");
    for (const Ref<Text>& text : hotelRoomNameTexts)
        text->SetText(label);
}

bool ParkVoxMapPopupLayer::ShowsVox() const
{
    return voxRootObject->IsActiveSelf();
}

void ParkVoxMapPopupLayer::OnTabChanged(bool showVox)
{
    voxRootObject->SetActive(showVox);
    hotelRootObject->SetActive(!showVox);
}

} // namespace Verant::Pomlet::Park
