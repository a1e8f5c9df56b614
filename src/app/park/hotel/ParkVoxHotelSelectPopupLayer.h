#pragma once

#include "app/park/hotel/ParkVoxHotelItemData.h"
#include "app/park/hotel/ParkVoxHotelPopups.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
class Q7Image;
class Q7RawImage;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkVoxHotelRoomServicePopupLayer;

/// What one row of a hotel list shows: a room type, a service food or a track, or a placeholder.
struct ParkVoxHotelSelectRowData {
    std::string id;
    std::string itemId;
    std::string numberText;
    std::string name;
    std::string description;
    std::string thumbnail;
    std::string endDate;
    std::string title;
    bool isLimit = false;
    bool isNew = false;
    bool isPlaceholder = false;
    /// The placeholder says that the player owns no music, rather than that more is to come.
    bool notPossession = false;
    bool isUse = false;
    bool isSelect = false;
    bool showTitle = false;
    bool hideDotLine = false;
};

/// One row of a hotel list.
class ParkVoxHotelSelectRow final : public Component {
public:
    void Describe(Fields& fields) override;
    void Apply(const ParkVoxHotelSelectRowData& data, bool remoteThumbnail, Callback<> onSelect, Callback<> onDetail);

    const std::string& Id() const { return shownId; }

private:
    Ref<Q7RawImage> thumbnailImage;
    Ref<Q7Image> itemImage;
    Ref<Node> newObject;
    Ref<Text> noText;
    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Node> selectBackground;
    Ref<Node> realObject;
    Ref<Node> limitObject;
    Ref<Text> limitEndDateText;
    Ref<Node> useIconObject;
    Ref<Node> placeholderObject;
    Ref<Node> notPossessionObject;
    Ref<Q7Button> selectButton;
    Ref<Node> titleObject;
    Ref<Text> titleText;
    Ref<Node> dotLineObject;
    Ref<Q7Button> itemDetailButton;
    std::string shownId;
};

/// The hotel's lists of guest rooms, service foods and music. During a check-in the room list gathers the choice and
/// leads on to the creatures; during a stay each list changes the stay at once, and the music list plays each track
/// picked until the member applies or leaves.
class ParkVoxHotelSelectPopupLayer final : public ParkVoxHotelPopupLayer {
public:
    enum class Kind { Room, Food, Bgm };
    /// The room and food lists are filled up to this many rows with rooms and foods still to come.
    static constexpr int MinItemCount = 3;

    static Task<Ref<ParkVoxHotelSelectPopupLayer>> Open(Ref<ParkVoxHotelServiceHandler> handlers, Kind kind,
                                                        Weak<ParkVoxHotelRoomServicePopupLayer> roomService = {});
    void Describe(Fields& fields) override;

    /// A row was picked.
    void Select(std::size_t index);
    const std::vector<ParkVoxHotelSelectRowData>& Rows() const { return rows; }
    bool ApplyShown() const;

    static std::vector<ParkVoxHotelRoomItemData> CreateHotelRoomData(ParkVoxHotelServiceHandler& handlers);
    static std::vector<ParkVoxHotelFoodItemData> CreateHotelFoodData(ParkVoxHotelServiceHandler& handlers);
    static std::vector<ParkVoxHotelBgmItemData> CreateHotelBgmData(ParkVoxHotelServiceHandler& handlers);

private:
    void Init();
    void BuildRows();
    void Refresh();
    void UpdateApplyButton();
    bool CheckedIn() const;
    std::string SelectedId() const;
    std::string StayId() const;
    Task<> OnClickApply();
    void OnClickClose();
    void LeaveList();
    void ShowBalloon();
    void OpenDetail(std::size_t index);

    Ref<Q7Button> applyButton;
    Ref<Q7Button> disableApplyButton;
    Ref<Node> balloonMessageObject;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> closeButton;
    Ref<Text> titleText;
    Ref<Text> roomSelectText;
    Ref<Text> roomInfoText;
    Ref<Node> rowParent;
    Ref<ParkVoxHotelSelectRow> rowPrefab;

    Kind kind = Kind::Room;
    Weak<ParkVoxHotelRoomServicePopupLayer> roomService;
    std::vector<ParkVoxHotelRoomItemData> rooms;
    std::vector<ParkVoxHotelFoodItemData> foods;
    std::vector<ParkVoxHotelBgmItemData> bgms;
    std::vector<ParkVoxHotelSelectRowData> rows;
    std::vector<Ref<ParkVoxHotelSelectRow>> rowViews;
    bool applying = false;
    /// The music that played when the list opened.
    std::string roomBgmKey;
};

} // namespace Verant::Pomlet::Park
