#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Sprite;
class Text;
} // namespace Engine
namespace roadmap {
class VoxMapInfo;
}

namespace Verant::Pomlet {
class PomletToggle;
class Q7Button;
class Q7RawImage;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// The pictures of the club's places on its map, by their icon ids.
class ParkVoxMapRoomIconSpriteHolder final : public Component {
public:
    struct Item {
        std::string key;
        Ref<Sprite> value;
        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;
    /// The picture of the first entry with that key; none for an empty or unknown key.
    Ref<Sprite> Get(const std::string& key) const;

private:
    std::vector<Item> items;
};

/// One place on the club's map: its name and picture, a cover while it has not been visited, and the player's own
/// marker where the player stands.
class ParkVoxMapItem final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Without an entry the slot is an empty, covered place that nothing can be done with.
    void Setup(Ref<const ::roadmap::VoxMapInfo> mapInfo, Ref<Sprite> roomIconSprite, Callback<void(std::string)> onMove,
               bool isGone);
    void SetIcons(const std::string& homThumbUrl, const std::string& pomletThumbUrl);

    const std::string& RoomId() const { return roomId; }
    bool IsCovered() const;
    bool HasMarker() const;

private:
    std::string roomId;
    Ref<Text> nameText;
    Ref<Q7Button> moveButton;
    Ref<Image> roomIconImage;
    Ref<Node> disableObject;
    Ref<Node> iconRootObject;
    Ref<Q7RawImage> homIcon;
    Ref<Q7RawImage> pomletIcon;
};

/// The members' club map: its places, which ones the player has been to and where the player stands, with a second
/// tab for the club's hotel and the player's guest room. It only shows and reports; the move is the caller's.
class ParkVoxMapPopupLayer final : public AbstractSubLayer {
public:
    struct SetupParam {
        Callback<> onHelp;
        Callback<void(std::string)> onMove;
        std::function<Ref<const ::roadmap::VoxMapInfo>(const std::string&)> getMapInfo;
        std::function<bool(const std::string&)> isVisited;
        /// None in the guest room, which is on no map.
        std::optional<std::string> currentAreaId;
        std::string homThumbUrl;
        std::string pomletThumbUrl;
        bool showedHotel = false;
        bool showVox = true;
    };

    void Describe(Fields& fields) override;
    /// Call it once, right after the popup has opened.
    void Setup(SetupParam param);

    const std::vector<Ref<ParkVoxMapItem>>& MapItems() const { return mapItems; }
    const Ref<ParkVoxMapItem>& HotelMapItem() const { return hotelMapItem; }
    bool ShowsVox() const;

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void OnTabChanged(bool showVox);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    std::vector<Ref<ParkVoxMapItem>> mapItems;
    Ref<ParkVoxMapItem> hotelMapItem;
    std::vector<Ref<Text>> hotelRoomNameTexts;
    Ref<ParkVoxMapRoomIconSpriteHolder> roomIconSpriteHolder;
    Ref<PomletToggle> voxToggle;
    Ref<PomletToggle> hotelToggle;
    Ref<Node> voxRootObject;
    Ref<Node> hotelRootObject;
    Callback<> onHelp;
};

} // namespace Verant::Pomlet::Park
