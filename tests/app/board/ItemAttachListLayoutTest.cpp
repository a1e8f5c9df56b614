#include "support/game/ScreenTest.h"

#include "app/board/attach/ItemAttachLayer.h"
#include "bbs/bbs.pb.h"
#include "engine/core/Shared.h"
#include "item/user_item.pb.h"
#include "master/item_master.pb.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

/// The picker's screen with one item attached before it opened, filled by hand with single and bundle rows.
class ItemAttachListLayoutTest : public ScreenTest {
protected:
    static constexpr const char* Attached = "1000-1-002-F";

    Ref<ItemAttachLayer> OpenPicker(std::vector<std::string>& tapped)
    {
        auto attached = MakeShared<std::vector<::bbs::BbsItemInfo>>(1);
        attached->front().set_item_id(Attached);
        const auto picker =
            Open(layers->AddLayerAsync<ItemAttachLayer>(LayerType::Middle, SubLayerType::ItemAttachLayer));
        ItemAttachSetup setup{.list = {.mainTab = ItemAttachMainTab::Have}, .attachItemList = attached};
        setup.list.cellActions.onSelectItem = {
            this, [&tapped](const ItemListEntry& entry) { tapped.push_back(entry.Item->id()); }};
        picker->Setup(std::move(setup));
        return picker;
    }

    static ItemListEntry Entry(const std::string& id)
    {
        ::master::ClientItemMst master;
        master.set_id(id);
        master.set_name("ひまわりのワンピース");
        ::item::UserItem item;
        item.set_id(id);
        item.set_stock(2);
        return {.Master = MakeShared<const ::master::ClientItemMst>(master),
                .Item = MakeShared<const ::item::UserItem>(item),
                .Wished = MakeShared<const ReactiveProperty<bool>>(false),
                .Privated = MakeShared<const ReactiveProperty<bool>>(false),
                .IdForWish = id};
    }

    static ItemListRow Bundle(int count)
    {
        std::vector<ItemListEntry> items;
        for (int index = 1; index <= count; ++index)
            items.push_back(Entry("1000-1-00" + std::to_string(index) + "-F"));
        return {"", "ミミ", std::move(items)};
    }
};

} // namespace

// A bundle row holds a cell for each of its items across the grid, without its heading and without the frame of a
// pick, and answers a tap on any of them; a new fill replaces its cells, and single rows take the grid back.
TEST_F(ItemAttachListLayoutTest, ABundleRowShowsACellForEachItemAndSingleRowsTakeTheGridBack)
{
    std::vector<std::string> tapped;
    const auto picker = OpenPicker(tapped);
    std::vector<ItemListRow> rows;
    rows.push_back(Bundle(3));
    picker->UpdateList(true, false, false, std::move(rows));
    Advance(0.5);
    Screenshot("bundle");
    EXPECT_TRUE(picker->List().IsBundle());
    EXPECT_EQ(FindAll("bundleElement").size(), 1U);
    EXPECT_FALSE(IsShown("bundleElement/name"));
    for (const char* id : {"1000-1-001-F", "1000-1-002-F", "1000-1-003-F"})
        EXPECT_TRUE(IsShown(id)) << id;
    EXPECT_FALSE(IsShown("flameImage"));
    Tap("1000-1-003-F");
    EXPECT_EQ(tapped, std::vector<std::string>{"1000-1-003-F"});

    rows.clear();
    rows.push_back(Bundle(2));
    picker->UpdateList(true, false, false, std::move(rows));
    Advance(0.5);
    EXPECT_TRUE(IsShown("1000-1-002-F"));
    EXPECT_FALSE(IsShown("1000-1-003-F"));

    rows.clear();
    rows.emplace_back(Entry("1000-1-001-F"));
    rows.emplace_back(Entry(Attached));
    picker->UpdateList(false, false, false, std::move(rows));
    Advance(0.5);
    Screenshot("single");
    EXPECT_FALSE(IsShown("bundleElement"));
    EXPECT_EQ(FindAll("element").size(), 2U);
    // The single rows ask what is picked: the item attached before shows its frame.
    EXPECT_EQ(FindAll("flameImage").size(), 1U);
    EXPECT_TRUE(IsShown(std::string(Attached) + "/flameImage"));
}

} // namespace Verant::Pomlet
