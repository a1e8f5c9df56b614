#pragma once

#include "app/park/hotel/ParkVoxHotelItemData.h"
#include "app/park/hotel/ParkVoxHotelPopups.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Verant::Pomlet {
class Q7Image;
class Q7RawImage;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// What the hotel's item detail shows of one room, food or track.
struct ParkVoxHotelItemDetailData {
    enum class ParkHotelItemType { ROOM = 0, FOOD = 1, BGM = 2 };

    std::string ItemId;
    std::string Thumbnail;
    std::string ItemName;
    std::string ItemDescription;
    /// The end of a limited choice; empty when there is none.
    std::string EndDate;
    ParkHotelItemType HotelItemType = ParkHotelItemType::ROOM;
    /// The hotel's own, as against a track the player owns.
    bool IsOriginal = true;

    static ParkVoxHotelItemDetailData Of(const ParkVoxHotelRoomItemData& room);
    static ParkVoxHotelItemDetailData Of(const ParkVoxHotelFoodItemData& food);
    static ParkVoxHotelItemDetailData Of(const ParkVoxHotelBgmItemData& bgm);
};

/// One hotel choice large: its picture, what it is, and until when it is offered and what replaces it then. Its name
/// can be copied.
class ParkVoxHotelItemDetailLayer final : public ParkVoxHotelPopupLayer {
public:
    static Task<Ref<ParkVoxHotelItemDetailLayer>> Open(Ref<ParkVoxHotelServiceHandler> handlers,
                                                       ParkVoxHotelItemDetailData itemData);
    void Describe(Fields& fields) override;

protected:
    bool IgnoreCurtainBack() const override { return false; }
    void OnBack(BackReason) override { Close(); }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void Refresh();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> copyButton;
    Ref<Q7Image> thumbnailImage;
    Ref<Q7RawImage> thumbnailRawImage;
    Ref<Text> categoryText;
    Ref<Image> categoryIcon;
    Ref<Sprite> originalCategoryIcon;
    Ref<Sprite> islandCategoryIcon;
    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Node> periodObject;
    Ref<Text> periodText;
    Ref<Text> periodDescriptionText;
    ParkVoxHotelItemDetailData itemData;
};

} // namespace Verant::Pomlet::Park
