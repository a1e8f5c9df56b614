/*
 * Runs the shower list through its stock labels, its taps and an update with fewer items. SetUp
 * receives the creature's data, the items and a callback that records the ids given; the cells are
 * then tapped and read by position.
 */
#include "support/game/ScreenTest.h"

#include "app/care/BioRecordPomletData.h"
#include "app/care/ShowerListMenuLayer.h"
#include "engine/core/Shared.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

using ShowerListMenuLayerTest = ScreenTest;

// Builds one entry per id and stock, then an entry \"0\" without an item, which becomes the empty
// cell: three items make four cells.
ShowerList Items(const std::vector<std::pair<std::string, int>>& items)
{
    ShowerList list;
    for (const auto& [id, stock] : items) {
        ::master::ClientItemMst master;
        master.set_id(id);
        list.emplace_back(id, ClientShowerData{Share(std::move(master)), stock});
    }
    list.emplace_back("0", std::nullopt);
    return list;
}

} // namespace

TEST_F(ShowerListMenuLayerTest, ReportsItemsInStockAndTheEmptyCellButNeverOneThatIsOut)
{
    const auto list = Open(layers->AddLayerAsync<ShowerListMenuLayer>(LayerType::Middle, SubLayerType::ShowerListMenu));
    std::vector<std::string> given;
    BioRecordPomletData data;
    data.SetSmell(70);
    list->SetUp(data, Items({{"7000-1-001-SH", 2}, {"7000-1-002-SH", 0}, {"7000-1-003-SH", 100}}),
                {.onShower = {this, [&given](const std::string& id) { given.push_back(id); }}}, nullptr);
    Advance(0.5);
    Screenshot("items");
    EXPECT_EQ(TextOf("showerItem[1]/foodStock"), "0");
    EXPECT_EQ(TextOf("showerItem[2]/foodStock"), "99+");
    EXPECT_TRUE(IsShown("showerItem[1]/disabledObject"));
    EXPECT_EQ(TextOf("smellGauge"), "70%");

    Tap("showerItem[0]/feedButton");
    Tap("showerItem[1]/feedButton"); // Out: the balloon instead.
    EXPECT_TRUE(IsShown("balloon"));
    Tap("showerItem[3]/feedButton");
    // The item with stock 0 is missing, and the empty cell reports an empty id.
    EXPECT_EQ(given, (std::vector<std::string>{"7000-1-001-SH", ""}));

    list->SetShowerButtonInteractable(false);
    EXPECT_TRUE(IsShown("showerItem[0]/disabledObject"));
    // Switching showers off leaves the empty cell lit.
    EXPECT_FALSE(IsShown("showerItem[3]/disabledObject"));

    list->UpdateShowerList(Items({{"7000-1-001-SH", 1}}));
    // Two entries remain, but the four cells are kept; those beyond the new end are hidden, as the
    // next check shows for cell 2.
    EXPECT_EQ(list->ShowerItems().size(), 4u);
    EXPECT_FALSE(IsShown("showerItem[2]"));
}

} // namespace Verant::Pomlet
