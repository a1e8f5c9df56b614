/*
 * Checks the functions that edit and query an outfit message, and the model that holds saved and
 * debug outfits. The outfit tests start from Dressed(), change the message in place and read it
 * back as id lists, whose sequence follows the order number of the worn items. Face placement and
 * colours use two separate messages but follow the same idea: a type picks a part, and a type
 * without one is reported instead of stored.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/UserFashionModel.h"
#include "engine/core/Shared.h"
#include "enum/item_type.pb.h"
#include "fashion/fashion.pb.h"

using namespace Verant::Pomlet;
namespace Fashion = Verant::Pomlet::FashionProtoExteinsion;

namespace {

using ::item_type_enum::ItemType;

/// An avatar in a shirt, trousers and a hat, with an empty one-piece slot and no shoes slot at all.
::fashion::Wearing Dressed()
{
    ::fashion::Wearing wearing;
    wearing.mutable_shape()->set_id("face");
    wearing.mutable_tops()->set_id("shirt");
    wearing.mutable_bottoms()->set_id("trousers");
    // Calling the mutable accessor is enough to make a submessage present, even with an empty id.
    // Shoes are never touched, so that slot stays absent, and PutOn treats the two cases
    // differently.
    wearing.mutable_onepiece();
    auto* hat = wearing.add_accessories();
    hat->set_id("hat");
    wearing.mutable_shape()->set_order(1);
    wearing.mutable_tops()->set_order(2);
    wearing.mutable_bottoms()->set_order(3);
    hat->set_order(4);
    return wearing;
}

TEST(FashionRulesTest, PuttingOnMovesTheItemToTheTopOfTheStack)
{
    struct Case {
        const char* what;
        ItemType type;
        const char* id;
        std::vector<std::string> stack;
    };
    const std::vector<Case> cases{
        {"a new shirt replaces the old one", ::item_type_enum::TOPS, "stripes", {"face", "trousers", "hat", "stripes"}},
        {"a second hat of the same kind",
         ::item_type_enum::ACCESSORY_HEAD,
         "hat",
         {"face", "shirt", "trousers", "hat", "hat"}},
        {"a dress goes into its empty slot",
         ::item_type_enum::ONEPIECE,
         "dress",
         {"face", "shirt", "trousers", "hat", "dress"}},
        {"shoes without a slot are not worn", ::item_type_enum::SHOES, "boots", {"face", "shirt", "trousers", "hat"}},
        {"an island item is no clothing", ::item_type_enum::TREE, "tree", {"face", "shirt", "trousers", "hat"}},
    };
    for (const Case& test : cases) {
        ::fashion::Wearing wearing = Dressed();
        // PutOn edits the outfit in place, so each case needs its own fresh copy from Dressed().
        Fashion::PutOn(wearing, test.type, test.id);
        EXPECT_EQ(Fashion::ToIds(wearing), test.stack) << test.what;
        std::vector<int> orders;
        for (const auto* item : {&wearing.shape(), &wearing.tops(), &wearing.bottoms(), &wearing.onepiece()}) {
            // A present but empty slot holds no place in the stack, so its order number must not
            // be counted.
            if (!item->id().empty())
                orders.push_back(item->order());
        }
        for (const auto& item : wearing.accessories())
            orders.push_back(item.order());
        // Sorted, the orders must be exactly 1 to n without gaps. Replacing the shirt, which had
        // order 2, moves the trousers to 2 and the hat to 3, and the stripes get 4.
        std::sort(orders.begin(), orders.end());
        for (std::size_t index = 0; index < orders.size(); ++index)
            EXPECT_EQ(orders[index], static_cast<int>(index) + 1) << test.what << ": the stack is numbered from 1";
    }
}

TEST(FashionRulesTest, TakingOffEmptiesASlotOrRemovesOneEntry)
{
    ::fashion::Wearing wearing = Dressed();
    Fashion::PutOn(wearing, ::item_type_enum::ACCESSORY_HEAD, "hat");
    // A slot for a single item is emptied by its type alone; the id does not have to match what is
    // worn.
    Fashion::TakeOff(wearing, ::item_type_enum::TOPS, "whatever");
    // Two hats are worn now, and the shared list gives up one matching entry per call, so one hat
    // is left.
    Fashion::TakeOff(wearing, ::item_type_enum::ACCESSORY_HEAD, "hat");
    EXPECT_EQ(Fashion::ToIds(wearing), (std::vector<std::string>{"face", "trousers", "hat"}));
    EXPECT_EQ(Fashion::ToFashionIds(wearing), (std::vector<std::string>{"trousers", "hat"}));
    EXPECT_EQ(Fashion::ToFaceItemIds(wearing), std::vector<std::string>{"face"});

    // An id that is worn nowhere must pass without an error.
    Fashion::TakeFashionOff(wearing, "nowhere");
    Fashion::TakeFashionOff(wearing, "hat");
    EXPECT_FALSE(Fashion::IsEquipped(wearing, "hat"));
}

TEST(FashionRulesTest, TheSlotOfAnIdTellsItsType)
{
    ::fashion::Wearing wearing = Dressed();
    // Skins have a list of their own, so the list alone gives the type, which the shared
    // accessories list cannot do.
    wearing.add_skins()->set_id("sticker");
    EXPECT_EQ(Fashion::GetType(wearing, "shirt"), ::item_type_enum::TOPS);
    EXPECT_EQ(Fashion::GetType(wearing, "sticker"), ::item_type_enum::ACCESSORY_SKIN);
    EXPECT_EQ(Fashion::GetType(wearing, "hat"), ::item_type_enum::ITEM_TYPE_NONE) << "the common list has many types";
    EXPECT_TRUE(Fashion::IsEquipped(wearing, "hat"));
    EXPECT_EQ(Fashion::ToId(wearing, ::item_type_enum::BOTTOMS), "trousers");
    // A type that is no clothing gives an empty id, while OUTER throws here, so callers cannot
    // treat the two alike.
    EXPECT_EQ(Fashion::ToId(wearing, ::item_type_enum::TREE), "");
    EXPECT_THROW(Fashion::ToId(wearing, ::item_type_enum::OUTER), std::exception);
}

TEST(FashionRulesTest, FacePlacementAndColoursKnowTheirParts)
{
    ::fashion::FaceAdjustInfo face;
    face.mutable_eye();
    Fashion::SetItemValue(face, ::item_type_enum::EYE, 0.5F, -0.25F, 1.5F);
    // The values for FACE have no part to land in, so they are dropped and GetItem returns null.
    Fashion::SetItemValue(face, ::item_type_enum::FACE, 1, 1, 1);
    EXPECT_EQ(Fashion::GetItem(face, ::item_type_enum::EYE)->scale(), 1.5F);
    EXPECT_EQ(Fashion::GetItem(face, ::item_type_enum::FACE), nullptr);

    ::fashion::ColorInfo colors;
    EXPECT_TRUE(Fashion::SetColorIndex(colors, AvatarDef::ColorType::CHEEK, 3));
    // A colour type without an index in the message is refused with false on writing and reads as
    // -1.
    EXPECT_FALSE(Fashion::SetColorIndex(colors, AvatarDef::ColorType::MAINPOMLET, 3));
    EXPECT_EQ(Fashion::GetColorIndex(colors, AvatarDef::ColorType::CHEEK), 3);
    EXPECT_EQ(Fashion::GetColorIndex(colors, AvatarDef::ColorType::MAINPOMLET), -1);
}

TEST(FashionRulesTest, ADebugOutfitHidesTheSavedOneUntilTheNextSave)
{
    const auto model = Engine::Make<UserFashionModel>();
    const auto saved = Engine::Share(::fashion::Coordinate());
    const auto tried = Engine::Share(::fashion::Coordinate());
    // Both messages are empty, so only the identity of the objects tells the saved outfit from the
    // tried one.
    model->Update(SaveMode::Server, {saved, saved});
    model->Update(SaveMode::Debug, {tried, tried});
    EXPECT_EQ(model->Coordinates().front(), tried);
    EXPECT_EQ(model->OriginCoordinates().front(), saved);
    model->Update(SaveMode::Server, {saved, saved});
    EXPECT_EQ(model->Coordinates().front(), saved);
    EXPECT_EQ(UserFashionModel::DefaultFashionItem(::item_type_enum::FRONT_HAIR), "0-0-002-F");
}

} // namespace
