/*
 * Runs the dressup scene's model against the sandbox server: item lists, free counts, tab order,
 * the outfit book and applying an outfit. The fixture loads the master data and then the user's
 * data before a test body starts, and the lists and counts are drawn from them. Worn() gives the
 * avatar in its current outfit without a rig, as the tests here need the outfit data alone.
 * Saving, deleting and applying go over the network, so those tests await the call and then read
 * the model's state or the request that the sandbox received.
 */
#include "support/game/SignedInTest.h"

#include "app/core/UserPrefs.h"
#include "app/dressup/DressupHom.h"
#include "app/dressup/DressupSceneModel.h"
#include "app/master/MasterHandler.h"
#include "app/model/ModelOperator.h"
#include "app/model/UserModel.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "fashion/coordination.client.h"
#include "fashion/coordination.pb.h"
#include "fashion/fashion.client.h"
#include "fashion/fashion.pb.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

namespace {

using Dressup::MainCategory;
using ::item_type_enum::ItemType;

// Reduces cells to their ids in list order, so that a comparison checks the order as well.
std::vector<std::string> Ids(const std::vector<Dressup::DisplayItem>& cells)
{
    std::vector<std::string> ids;
    ids.reserve(cells.size());
    for (const auto& cell : cells)
        ids.push_back(cell.id);
    return ids;
}

} // namespace

class DressupSceneModelTest : public SignedInTest {
protected:
    // The members are already built when this body runs. The masters are loaded before the user's
    // data, and both are awaited, since Worn() reads the first coordinate without checking that
    // there is one.
    DressupSceneModelTest()
    {
        Await(masters->ReloadAllAsync(true));
        Await(model->Operator().InitializeLoadAsync());
    }

    /// The avatar as the player wears it, without a rig: enough for counts, the book and applying.
    Ref<DressupHom> Worn() const { return Make<DressupHom>(nullptr, *model->Fashions().Coordinates().front()); }

    // Members are built in the order they are declared: the user model takes the masters, and the
    // scene takes both, so this order must stay.
    Ref<MasterHandler> masters = Make<MasterHandler>(network);
    Ref<UserModel> model = Make<UserModel>(network, masters, Make<UserPrefs>("secret"));
    Ref<DressupSceneModel> scene = Make<DressupSceneModel>(*model, *masters, *network, false);
};

TEST_F(DressupSceneModelTest, ListsOwnedItemsByTypeAndTheWornOnesWithoutTheFace)
{
    EXPECT_EQ(Ids(scene->GetDisplayItems(MainCategory::CLOTHES, ::item_type_enum::TOPS)),
              (std::vector<std::string>{"0-0-000-F", "1001-1-023-F"}));
    // The prefix drops 0-0-000-F and keeps 1001-1-023-F. The filter stays in the scene between
    // calls until another replaces it.
    scene->UpdateFilterParameter({"1001-1-0"});
    EXPECT_EQ(Ids(scene->GetDisplayItems(MainCategory::CLOTHES, ::item_type_enum::TOPS)),
              (std::vector<std::string>{"1001-1-023-F"}));
    // A blank filter lifts the narrowing, which the longer lists below depend on too.
    scene->UpdateFilterParameter({" "});
    EXPECT_EQ(scene->GetDisplayItems(MainCategory::CLOTHES, ::item_type_enum::TOPS).size(), 2u);

    const auto fringes = scene->GetDisplayItems(MainCategory::HAIR, ::item_type_enum::FRONT_HAIR);
    ASSERT_EQ(Ids(fringes), (std::vector<std::string>{"1001-1-011-F"})) << "the set's front part";
    // The list was asked for FRONT_HAIR and shows the front part's id, but the cell carries the
    // type of the set, HAIR.
    EXPECT_EQ(fringes.front().type, ::item_type_enum::HAIR);
    const auto all = Ids(scene->GetDisplayItems(MainCategory::ALL, ::item_type_enum::ITEM_TYPE_NONE));
    // The set 1001-1-010-F is replaced by its parts: 012 appears once and 010 itself not at all.
    EXPECT_EQ(std::ranges::count(all, "1001-1-012-F"), 1) << "a set is listed by its parts";
    EXPECT_EQ(std::ranges::count(all, "1001-1-010-F"), 0);

    const auto hom = Worn();
    const auto worn = scene->GetWearingDisplayItems(FashionProtoExteinsion::ToIds(hom->wearing()));
    for (const auto& cell : worn) {
        EXPECT_GE(cell.type, 100) << cell.id;
        EXPECT_TRUE(cell.enableFrame);
    }
    // Among the worn items the front part has its own type, unlike in the owned list above.
    EXPECT_EQ(worn.front().type, ::item_type_enum::FRONT_HAIR);
}

TEST_F(DressupSceneModelTest, CountsWhatIsStillFreeToPutOn)
{
    const auto hom = Worn();
    // The first number is what is left to put on, the second what is owned: for the shirt, one
    // owned less one worn leaves 0 of 1.
    EXPECT_EQ(scene->CalcHaveCount("1001-1-023-F", *hom), (Dressup::HaveCount{0, 1})) << "worn once, owned once";
    EXPECT_EQ(scene->CalcHaveCount("1001-1-024-F", *hom), (Dressup::HaveCount{1, 1}));
    EXPECT_EQ(scene->CalcHaveCount("1002-1-025-F", *hom), (Dressup::HaveCount{0, 0})) << "not owned";
    EXPECT_EQ(scene->CalcHaveCount("1001-1-011-F", *hom), (Dressup::HaveCount{1, 1})) << "a part counts as its set";
    // An id that is not known gives zeros like an item that is not owned, so the two cannot be
    // told apart here.
    EXPECT_EQ(scene->CalcHaveCount("no-such-item", *hom), (Dressup::HaveCount{0, 0}));
}

TEST_F(DressupSceneModelTest, StepsThroughTheTabsBothWays)
{
    // One step from a tab and item type in a direction, and the pair expected after it.
    struct Case {
        MainCategory main;
        ItemType type;
        int direction;
        std::pair<MainCategory, ItemType> next;
    };
    // Stands in for the type in tabs that have none, both as a starting point and as a result.
    constexpr ItemType None = ::item_type_enum::ITEM_TYPE_NONE;
    // Four of the borders are crossed both ways: MAKEUP with FACE goes to PERFUME at -1, and
    // PERFUME comes back to MAKEUP with FACE at 1. The step from TOPS to BOTTOMS stays inside one
    // main tab, where only the type changes.
    const Case cases[] = {
        {MainCategory::MAKEUP, ::item_type_enum::FACE, -1, {MainCategory::PERFUME, None}},
        {MainCategory::CLOTHES, ::item_type_enum::ONEPIECE, 1, {MainCategory::WEARING, None}},
        {MainCategory::HAIR,
         ::item_type_enum::ACCESSORY_HAIR,
         -1,
         {MainCategory::ACCESSORY, ::item_type_enum::ACCESSORY_HEAD}},
        {MainCategory::CLOTHES, ::item_type_enum::TOPS, -1, {MainCategory::CLOTHES, ::item_type_enum::BOTTOMS}},
        {MainCategory::ACCESSORY,
         ::item_type_enum::ACCESSORY_HEAD,
         1,
         {MainCategory::HAIR, ::item_type_enum::ACCESSORY_HAIR}},
        {MainCategory::WEARING, None, -1, {MainCategory::CLOTHES, ::item_type_enum::ONEPIECE}},
        {MainCategory::WEARING, None, 1, {MainCategory::COORDBOOK, None}},
        {MainCategory::PERFUME, None, 1, {MainCategory::MAKEUP, ::item_type_enum::FACE}},
        {MainCategory::COORDBOOK, None, -1, {MainCategory::WEARING, None}},
    };
    for (const Case& step : cases)
        EXPECT_EQ(DressupSceneModel::GetNextCategory(step.main, step.type, step.direction), step.next)
            << static_cast<int>(step.main) << " " << step.type << " " << step.direction;
    EXPECT_EQ(DressupSceneModel::DetailCategoryChangeDirection(::item_type_enum::TOPS, ::item_type_enum::INNER), -1);
    EXPECT_EQ(DressupSceneModel::MainCategoryChangeDireciton(MainCategory::HAIR, MainCategory::CLOTHES), 1);
    // A part without colours gives an empty list, so a caller can show it without a special case.
    EXPECT_EQ(scene->GetColorList(::item_type_enum::NOSE).size(), 0u);
    EXPECT_FALSE(scene->GetColorList(::item_type_enum::EYE).empty());
}

TEST_F(DressupSceneModelTest, SavesAndDeletesOutfitsInTheBook)
{
    // The book is loaded first, as the limit and the list are read from the scene without a
    // further request.
    Await(scene->LoadCoordListAsync());
    EXPECT_EQ(scene->CoordinateSaveLimit(), 20);
    EXPECT_TRUE(scene->CoordinateList().empty());

    const auto hom = Worn();
    ASSERT_TRUE(Await(scene->SaveCoordinateAsync(hom, "https://images/first.png")));
    // The second save shows that outfits are appended: the reply counts two slots and the first
    // picture stays at the front.
    const auto reply = Await(scene->SaveCoordinateAsync(hom, "https://images/second.png"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->curr_coord_slot_count(), 2);
    ASSERT_EQ(scene->CoordinateList().size(), 2u) << "the book is reloaded before the reply is handed back";
    EXPECT_FALSE(scene->CoordinateList().front().isDeleteMode);
    EXPECT_EQ(scene->CoordinateList().front().coordThumbUrl, "https://images/first.png");
    EXPECT_TRUE(scene->CoordinateList().front().isCoordItem);

    EXPECT_TRUE(Await(scene->DeleteCoordinateAsync(scene->CoordinateList().front().id)));
    ASSERT_EQ(scene->CoordinateList().size(), 1u);
    // The reload after a deletion leaves the remaining cells in delete mode, whereas the one after
    // a save did not.
    EXPECT_TRUE(scene->CoordinateList().front().isDeleteMode);
    EXPECT_EQ(scene->CoordinateList().front().coordThumbUrl, "https://images/second.png");

    // The refused call ends in an empty result, and the book keeps its one outfit: a cell goes
    // only when the server has agreed.
    sandbox.Inject(::fashion::Coordination::DeleteCoordination, Sandbox::Fault::Refuse("Busy", "busy"));
    EXPECT_FALSE(Await(scene->DeleteCoordinateAsync(scene->CoordinateList().front().id)));
    EXPECT_EQ(scene->CoordinateList().size(), 1u);
}

TEST_F(DressupSceneModelTest, AnAppliedOutfitIsNoLongerAChange)
{
    const auto hom = Worn();
    // Worn() starts from the user's own coordinate, so nothing differs until the colour is set.
    EXPECT_FALSE(scene->IsChanged(*hom));
    hom->SetColorIndex(::item_type_enum::EYE, 7);
    EXPECT_TRUE(scene->IsChanged(*hom));

    // The outfit sent becomes the one that IsChanged compares with, so the same hom, still with
    // eye colour 7, no longer counts as changed.
    Await(scene->ApplyFashion(*hom, "https://images/profile.png").FirstAsync());
    EXPECT_FALSE(scene->IsChanged(*hom));
    // Looks at the request itself, since IsChanged alone would not show that the new colour
    // reached the server.
    EXPECT_EQ(sandbox.Requests(::fashion::Fashion::UpdateCoordinate).back().hom_coordinate().color().eye_index(), 7);
}

} // namespace Verant::Pomlet
