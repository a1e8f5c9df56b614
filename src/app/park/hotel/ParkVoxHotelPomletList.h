#pragma once

#include "app/park/hotel/ParkVoxHotelDetail.h"
#include "app/storage/StorageDefine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}
namespace pomlet {
class PomletListData;
}

namespace Trellis {
class LayoutGroup;
}

namespace Verant::Pomlet {
class PomletScrollRefresh;
class Q7Button;
class Q7Image;
class Q7RawImage;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkVoxHotelServiceHandler;

/// One creature's picture, short name and birthday mark, as the hotel's strip and list draw it; the species' icon
/// stands in while the picture comes, and stays when it does not.
class ParkVoxHotelPomletCell final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Shows the creature, or an empty slot; a record of the creature already shown changes only the frame.
    void UpdateData(Ref<ParkVoxHotelPomletItemData> data);
    void SetOnSelect(Callback<> onSelect);
    const Ref<ParkVoxHotelPomletItemData>& Data() const { return itemData; }

private:
    void RefreshItemUI();
    void RefreshNoItemUI();

    Ref<Q7RawImage> thumbnailImage;
    Ref<Q7Image> defaultThumbnailImage;
    Ref<Node> birthDayObject;
    Ref<Node> yamiBirthDayObject;
    Ref<Text> pomletNameText;
    Ref<Q7Button> pomletSelectButton;
    Ref<Node> selectFrameObject;
    Ref<Node> backgroundObject;
    Ref<Node> backgroundYamiObject;
    Ref<ParkVoxHotelPomletItemData> itemData;
};

/// The row of the creatures chosen for a stay, with the count against the room's capacity. In the creature choice a
/// tap on a slot takes the creature out of the choice.
class ParkVoxHotelPomletListController final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Builds the slots: as many as the room takes with `showBackground`, else one a creature.
    void Init(const PomletItemDataList& items, Callback<void(Ref<ParkVoxHotelPomletItemData>)> observer, int limitCount,
              bool showBackground, bool isCheckIn);
    void PomletSelectChanged(const PomletItemDataList& itemDatas);

    const std::vector<Ref<ParkVoxHotelPomletCell>>& Cells() const { return cells; }

private:
    Ref<ParkVoxHotelPomletCell> cellPrefab;
    Ref<Node> parentTransform;
    Ref<Text> pomletCountText;
    Ref<Node> useIconObject;
    std::vector<Ref<ParkVoxHotelPomletCell>> cells;
    int limitCount = 0;
    bool isCheckIn = false;
};

/// The member's creatures in storage, a page at first and the next each time the list is scrolled to its end, from
/// which a stay's creatures are chosen up to the room's capacity. The choice starts as the creatures staying now.
class ParkVoxHotelPomletSelectListController final : public Component {
public:
    static constexpr int PageSize = 60;

    void Describe(Fields& fields) override;
    void Init(Ref<ParkVoxHotelServiceHandler> handlers, Callback<void(PomletItemDataList)> onChanged);
    /// Adds the creature to the choice or takes it out; a full choice takes no more and says so.
    void PomletSelectChanged(const Ref<ParkVoxHotelPomletItemData>& selectData);

    const std::vector<std::string>& SelectItemIds() const { return selectItemIds; }
    const PomletItemDataList& ListItems() const { return listItems; }
    /// The records that a storage page gives: creatures in storage and at home only, the chosen ones marked.
    static PomletItemDataList RecordsOf(const ::pomlet::PomletListData& page, const std::vector<std::string>& chosen,
                                        ParkVoxHotelServiceHandler& handlers);

    const StorageDefine::Define::StorageFilterSetting& FilterSetting() const { return storageFilterSetting; }
    /// Lists the storage anew in this order and with this filter; the choice stays.
    void OnSelectSortSetting(StorageDefine::Define::StorageFilterSetting setting);
    /// The list was scrolled to its end: the next page, when the server has one.
    void OnMore();

private:
    /// One page from `offset`; the first replaces the list, a later one adds to it. A page of an older order or
    /// filter is dropped.
    Task<> UpdateList(int offset, int generation);
    void StorageListUpdate();
    Task<> OpenSortLayer();
    void SetSortName();
    void Refresh();
    PomletItemDataList GetSelectItemDatas() const;
    void ShowBalloonMessage(int capacity);

    Ref<ParkVoxHotelPomletCell> cellPrefab;
    Ref<Trellis::LayoutGroup> list;
    Ref<PomletScrollRefresh> pomletScrollRefresh;
    Ref<Node> balloonMessageObject;
    Ref<Text> balloonMessageText;
    Ref<Q7Button> filterButton;
    Ref<Text> filterText;
    Ref<Node> filterAscIcon;
    Ref<Node> filterDescIcon;
    Ref<Node> filterOnIcon;
    Ref<ParkVoxHotelServiceHandler> handlers;
    StorageDefine::Define::StorageFilterSetting storageFilterSetting;
    /// Counts the listings begun, so that a late page of an older order or filter is dropped.
    int listing = 0;
    /// Where the server's next page starts; none is left when it is not above 0.
    int nextOffset = 0;
    Callback<void(PomletItemDataList)> onChanged;
    PomletItemDataList items;
    PomletItemDataList listItems;
    std::vector<std::string> selectItemIds;
};

} // namespace Verant::Pomlet::Park
