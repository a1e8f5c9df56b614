/*
 * Dresses a creature model and checks that its list of worn items, the rig on stage and the undo
 * history agree. UpdateItem works as a switch: a worn item comes off, another accessory goes on,
 * and the returned text is empty unless the item was refused. The list and the rig are separate
 * states, and tests compare both because an item can be worn without appearing on the rig. The
 * history holds whole lists, which the caller saves and puts back by itself.
 */
#include "app/dressup/pomlet/DressupPomlet.h"
#include "app/localization/LocalizeManager.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/PomletTest.h"
#include "engine/core/Shared.h"

#include "common/common_pomlet.pb.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Ribbon = "2001-1-001-PF";
constexpr const char* Crown = "2001-1-002-PF";

Ref<const ::master::ClientItemMst> Row(const std::string& id,
                                       ::item_type_enum::ItemType type = ::item_type_enum::POMLET_ACCESSORY)
{
    auto row = MakeShared<::master::ClientItemMst>();
    row->set_id(id);
    row->set_type(type);
    return row;
}

// Orders start at 1 and follow the given sequence, so the first id gets 1 and the second 2.
DressupPomlet::WornList Worn(std::vector<std::string> ids)
{
    DressupPomlet::WornList list;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        auto& entry = list.emplace_back();
        entry.set_id(ids[index]);
        entry.set_order(static_cast<int>(index) + 1);
    }
    return list;
}

class DressupPomletTest : public PomletTest {
protected:
    Ref<DressupPomlet> Dress(std::vector<std::string> ids)
    {
        // The rig is built from ids before the list is, because the next line moves the ids away.
        const Ref<Verant::Pomlet::Pomlet> rig = Await(PomletCreator::CreateAsync("001-m-000", ids, nullptr));
        return Make<DressupPomlet>(rig, Worn(std::move(ids)));
    }

    static std::vector<std::string> Ids(const DressupPomlet& pomlet)
    {
        return PomletFashionExtension::ToIds(pomlet.WearingItems());
    }
};

} // namespace

TEST_F(DressupPomletTest, AnAccessoryGoesOnTheRigAndATappedWornItemComesOff)
{
    const Ref<DressupPomlet> pomlet = Dress({Ribbon});
    EXPECT_EQ(Await(pomlet->UpdateItem(Row(Crown))), "");
    EXPECT_EQ(Ids(*pomlet), (std::vector<std::string>{Ribbon, Crown}));
    EXPECT_EQ(pomlet->Entity()->AttachItemIdList(), (std::vector<std::string>{Ribbon, Crown}));

    EXPECT_EQ(Await(pomlet->UpdateItem(Row(Ribbon))), "");
    EXPECT_EQ(Ids(*pomlet), std::vector<std::string>{Crown});
    EXPECT_EQ(pomlet->Entity()->AttachItemIdList(), std::vector<std::string>{Crown});
    // Crown was second with order 2; taking Ribbon off renumbers the rest, so it is now 1.
    EXPECT_EQ(pomlet->WearingItems()[0].order(), 1);

    // Other kinds neither go on nor are refused, but a worn one of any kind comes off.
    EXPECT_EQ(Await(pomlet->UpdateItem(Row("3000-1-001-P", ::item_type_enum::TOPS))), "");
    EXPECT_EQ(Ids(*pomlet), std::vector<std::string>{Crown});
    EXPECT_EQ(Await(pomlet->UpdateItem(Row(Crown, ::item_type_enum::TOPS))), "");
    EXPECT_TRUE(pomlet->WearingItems().empty());
    EXPECT_TRUE(pomlet->EmptyFashionNotice().Value());
}

TEST_F(DressupPomletTest, ANinthAccessoryIsRefusedAndAMissingPartStaysWornOffTheRig)
{
    // The refusal is a localized text, so the texts have to be loaded before it can be compared.
    LocalizeManager::Instance().Initialize();
    std::vector<std::string> eight;
    eight.reserve(8);
    for (int index = 0; index < 8; ++index)
        eight.push_back(Format("2001-1-9{0:02}-PF", index)); // No such art: worn, but not on the rig.
    const Ref<DressupPomlet> pomlet = Dress(eight);
    EXPECT_TRUE(pomlet->Entity()->AttachItemIdList().empty());
    // The limit counts the worn list and not the rig: the rig carries nothing here, yet a ninth
    // item is refused and the list stays as it was.
    EXPECT_EQ(Await(pomlet->UpdateItem(Row(Crown))), "アクセサリは8個まで装着できます");
    EXPECT_EQ(Ids(*pomlet), eight);
}

TEST_F(DressupPomletTest, TheHistoryKeepsTenListsAndResetCanBeUndone)
{
    const Ref<DressupPomlet> pomlet = Dress({Ribbon});
    EXPECT_FALSE(pomlet->PopHistory());
    EXPECT_EQ(pomlet->UndoCountNotice().Value(), 0);

    // One push more than the history holds. The count stays at its maximum, where an eleventh
    // entry would otherwise have made it grow.
    for (int step = 0; step < 11; ++step)
        pomlet->PushHistory();
    EXPECT_EQ(pomlet->UndoCountNotice().Value(), DressupPomlet::kMaxUndoCount);

    Await(pomlet->UpdateCoordinate({}));
    EXPECT_TRUE(pomlet->Entity()->AttachItemIdList().empty());
    EXPECT_TRUE(pomlet->EmptyFashionNotice().Value());
    // PopHistory only hands the list back; the dress changes when it is passed to
    // UpdateCoordinate. Neither of the two updates adds to the history, so one pop takes the count
    // from 10 to 9.
    const std::optional<DressupPomlet::WornList> previous = pomlet->PopHistory();
    ASSERT_TRUE(previous);
    Await(pomlet->UpdateCoordinate(*previous));
    EXPECT_EQ(pomlet->Entity()->AttachItemIdList(), std::vector<std::string>{Ribbon});
    EXPECT_FALSE(pomlet->EmptyFashionNotice().Value());
    EXPECT_EQ(pomlet->UndoCountNotice().Value(), 9);
}

TEST_F(DressupPomletTest, DisposingDestroysTheRigAndLeavesTheModelHarmless)
{
    const Ref<DressupPomlet> pomlet = Dress({Ribbon});
    // A weak reference, since a strong one would itself keep the rig alive and the check below
    // could not pass.
    const Weak<Verant::Pomlet::Pomlet> rig = pomlet->Entity();
    pomlet->Dispose();
    Step();
    EXPECT_FALSE(rig);
    // With the rig gone the item still enters the worn list, and no refusal is returned.
    EXPECT_EQ(Await(pomlet->UpdateItem(Row(Crown))), "");
    EXPECT_EQ(Ids(*pomlet), (std::vector<std::string>{Ribbon, Crown}));
}

} // namespace Verant::Pomlet
