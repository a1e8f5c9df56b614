/*
 * Dresses a test avatar through DressupHom and checks that the outfit data and the rig follow the
 * same rules. Tests start from a coordinate, pick items one by one with Select, and then read
 * wearing() for the outfit and IsEquip for what is on the avatar. The two may differ: default
 * clothes count as equipped but are absent from the outfit, while items without art stay in the
 * outfit. An update answers with a text, empty on success and otherwise the reason for the
 * refusal.
 */
#include "app/dressup/DressupHom.h"
#include "app/model/outfit/UserFashionModel.h"
#include "app/rigs/AvatarFixture.h"
#include "app/rigs/item/AvatarItem.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

using ::item_type_enum::ItemType;

::master::ClientItemMst Row(const std::string& id, ItemType type)
{
    ::master::ClientItemMst row;
    row.set_id(id);
    row.set_type(type);
    return row;
}

std::string Default(ItemType type)
{
    return UserFashionModel::DefaultFashionItem(type);
}

} // namespace

class DressupHomTest : public AvatarFixture {
protected:
    /// The basic outfit with the strawberry shirt and the denim skirt.
    static ::fashion::Coordinate Dressed()
    {
        ::fashion::Coordinate coordinate = BasicOutfit();
        Wear(coordinate, "tops", "1001-1-023-F");
        Wear(coordinate, "bottoms", "1001-1-024-F");
        return coordinate;
    }

    // The rig is built from the same coordinate that DressupHom receives, so both sides agree
    // before the first change.
    Ref<DressupHom> Dress(const ::fashion::Coordinate& coordinate)
    {
        return Make<DressupHom>(Build(coordinate), coordinate);
    }

    std::string Select(DressupHom& hom, const std::string& id, ItemType type)
    {
        // UpdateItem takes a pointer, so the row is a local that outlives the awaited call.
        const ::master::ClientItemMst row = Row(id, type);
        return Await(hom.UpdateItem(&row));
    }
};

TEST_F(DressupHomTest, AWornFacePartIsRefusedAndNothingChanges)
{
    const Ref<DressupHom> hom = Dress(Dressed());
    // This eye is already worn. Clothes picked a second time come off, but a face part may not be
    // left empty, so the pick is refused.
    EXPECT_EQ(Select(*hom, "0-1-002-F", ::item_type_enum::EYE), "アイメイクは外せません");
    EXPECT_EQ(hom->wearing().eye().id(), "0-1-002-F");
    EXPECT_TRUE(hom->IsEquip("0-1-002-F"));
}

// The default clothes cover the body on the rig and never enter the outfit.
TEST_F(DressupHomTest, DefaultClothesFollowTheOnePieceAndEmptySlots)
{
    const Ref<DressupHom> hom = Dress(Dressed());
    // Picking the worn shirt takes it off: the slot in the outfit becomes empty and the rig shows
    // the default top instead.
    EXPECT_EQ(Select(*hom, "1001-1-023-F", ::item_type_enum::TOPS), "");
    EXPECT_TRUE(hom->wearing().tops().id().empty());
    EXPECT_TRUE(hom->IsEquip(Default(::item_type_enum::TOPS)));

    // A one-piece fills both places, so the skirt leaves the outfit and neither default is needed.
    EXPECT_EQ(Select(*hom, "1001-1-020-F", ::item_type_enum::ONEPIECE), "");
    EXPECT_TRUE(hom->wearing().bottoms().id().empty());
    EXPECT_FALSE(hom->IsEquip("1001-1-024-F"));
    EXPECT_FALSE(hom->IsEquip(Default(::item_type_enum::TOPS)));
    EXPECT_FALSE(hom->IsEquip(Default(::item_type_enum::BOTTOMS)));

    // A top drives the one-piece out. The earlier skirt does not come back, so the default bottoms
    // cover the lower body.
    EXPECT_EQ(Select(*hom, "1002-1-023-F", ::item_type_enum::TOPS), "");
    EXPECT_TRUE(hom->wearing().onepiece().id().empty());
    EXPECT_FALSE(hom->IsEquip("1001-1-020-F"));
    EXPECT_TRUE(hom->IsEquip("1002-1-023-F"));
    EXPECT_TRUE(hom->IsEquip(Default(::item_type_enum::BOTTOMS)));
    EXPECT_FALSE(hom->EmptyFashionNotice().Value());
}

// Ids without art still count: the outfit keeps them while the rig leaves them off.
TEST_F(DressupHomTest, LayeredListsKeepTheirLimits)
{
    ::fashion::Coordinate coordinate = Dressed();
    // Fills the lists to their limits beforehand, with ids 9-9-100-F to 9-9-102-F for outers and
    // 9-9-200-F to 9-9-207-F for accessories, so that the next pick is the one too many.
    for (int index = 0; index < 3; ++index)
        Wear(coordinate, "outers", Format("9-9-10{0}-F", index));
    for (int index = 0; index < 8; ++index)
        Wear(coordinate, "accessories", Format("9-9-20{0}-F", index));
    const Ref<DressupHom> hom = Dress(coordinate);

    EXPECT_EQ(Select(*hom, "1001-1-021-F", ::item_type_enum::OUTER), "アウターは3個まで装着できます");
    // Head, face and back accessories share one list of eight, so a full list refuses all three
    // types.
    for (ItemType type :
         {::item_type_enum::ACCESSORY_HEAD, ::item_type_enum::ACCESSORY_FACE, ::item_type_enum::ACCESSORY_BACK})
        EXPECT_EQ(Select(*hom, "1001-1-030-F", type), "アクセサリは8個まで装着できます");
    EXPECT_EQ(hom->wearing().accessories_size(), 8);

    // Hair accessories are counted apart: three still go on while the other list is full, and the
    // fourth is refused.
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(Select(*hom, Format("9-9-30{0}-F", index), ::item_type_enum::ACCESSORY_HAIR), "");
    EXPECT_EQ(Select(*hom, "1001-1-031-F", ::item_type_enum::ACCESSORY_HAIR), "エクステは3個まで装着できます");

    // This outer is already worn, so the pick removes it even at the limit, and three become two.
    EXPECT_EQ(Select(*hom, "9-9-100-F", ::item_type_enum::OUTER), "");
    EXPECT_EQ(hom->wearing().outers_size(), 2);
}

TEST_F(DressupHomTest, UndoBringsTheClothesBackAndTheHistoryKeepsTen)
{
    const Ref<DressupHom> hom = Dress(Dressed());
    // The history is pushed before the change, so that it holds the outfit to return to.
    hom->PushHistory();
    EXPECT_EQ(Select(*hom, "1001-1-020-F", ::item_type_enum::ONEPIECE), "");
    EXPECT_EQ(hom->UndoCountNotice().Value(), 1);

    std::optional<::fashion::Coordinate> before = hom->PopHistory();
    ASSERT_TRUE(before);
    // PopHistory hands the outfit over and lowers the count; this call puts it on. Once the
    // history is empty, PopHistory gives no value.
    EXPECT_EQ(Await(hom->UpdateFullCoordinate(*before, nullptr)), "");
    EXPECT_EQ(hom->wearing().tops().id(), "1001-1-023-F");
    EXPECT_TRUE(hom->IsEquip("1001-1-024-F"));
    EXPECT_FALSE(hom->IsEquip("1001-1-020-F"));
    EXPECT_EQ(hom->UndoCountNotice().Value(), 0);
    EXPECT_FALSE(hom->PopHistory());

    // Wearing what is worn loads nothing.
    const std::size_t worn = hom->GetHom()->AttachItemList().size();
    EXPECT_EQ(Await(hom->UpdateFullCoordinate(hom->Coordinate(), nullptr)), "");
    EXPECT_EQ(hom->GetHom()->AttachItemList().size(), worn);

    // The history is empty again here, so eleven pushes go one past the limit and the count must
    // stop there.
    for (int push = 0; push < 11; ++push)
        hom->PushHistory();
    EXPECT_EQ(hom->UndoCountNotice().Value(), DressupHom::kMaxUndoCount);
}

TEST_F(DressupHomTest, FaceOffsetsAreClampedAndOnlyColouredPartsHaveAColour)
{
    const Ref<DressupHom> hom = Dress(Dressed());
    // X goes from 1.5 to 1 and y from -2 to -1, while the scale of 0.3 is within its range and
    // stays.
    hom->SetPartsPosition(::item_type_enum::EYE, 1.5f, -2, 0.3f);
    const auto* eye = hom->GetFaceInfo(::item_type_enum::EYE);
    ASSERT_NE(eye, nullptr);
    EXPECT_FLOAT_EQ(eye->position_x(), 1);
    EXPECT_FLOAT_EQ(eye->position_y(), -1);
    EXPECT_FLOAT_EQ(eye->scale(), 0.3f);
    // A type without an offset gives null, so callers must check before reading.
    EXPECT_EQ(hom->GetFaceInfo(::item_type_enum::FACE), nullptr);

    // Here -1 stands for a part that has no colour, not for a colour index.
    EXPECT_EQ(hom->GetColorIndex(::item_type_enum::NOSE), -1);
    EXPECT_EQ(hom->GetColorIndex(::item_type_enum::EYE), 24);
    hom->SetColorIndex(::item_type_enum::EYE, 3);
    EXPECT_EQ(hom->Coordinate().color().eye_index(), 3);
}

TEST_F(DressupHomTest, DisposeDestroysTheRig)
{
    const Ref<DressupHom> hom = Dress(Dressed());
    hom->Dispose();
    Step();
    EXPECT_FALSE(hom->GetHom());
    // After Dispose an update still completes and answers with an error text, so the caller has to
    // read the result.
    EXPECT_EQ(Await(hom->UpdateFullCoordinate(BasicOutfit(), nullptr)), "not created entity");
}

} // namespace Verant::Pomlet
