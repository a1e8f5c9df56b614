/*
 * Drives the shop's preview of a single creature on an empty stage node and checks its
 * accessories, the undo and reset buttons, and hit tests on the screen. The controller reports
 * through two delegates, which write into undoEnabled and resetEnabled for the tests to read after
 * awaiting a call. CreatePomletAsync has to come first, since try-ons, undo and hit tests act on
 * the creature it makes.
 */
#include "app/localization/LocalizeManager.h"
#include "app/rigs/pomlet/PomletTest.h"

#include "app/dressup/pomlet/DressupPomlet.h"
#include "app/shop/preview/ShopPomletController.h"
#include "engine/core/Shared.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"

#include "common/common_pomlet.pb.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Ribbon = "2001-1-001-PF";
constexpr const char* Crown = "2001-1-002-PF";

Ref<const ::master::ClientItemMst> Accessory(const std::string& id)
{
    auto row = MakeShared<::master::ClientItemMst>();
    row->set_id(id);
    row->set_type(::item_type_enum::POMLET_ACCESSORY);
    return row;
}

IslandPomlet::CreateParameter Creature(std::vector<std::string> wearing)
{
    IslandPomlet::CreateParameter parameter;
    parameter.pomletId = "001-m-000";
    parameter.wearingItems = std::move(wearing);
    parameter.direction = AvatarDef::Direction::LEFT_DOWN;
    parameter.pomletSizeInfo = 100;
    return parameter;
}

class ShopPomletControllerTest : public PomletTest {
protected:
    ShopPomletControllerTest()
    {
        // Members are initialised before this body runs, so the controller already exists here;
        // the layers are still in place before a test makes its first creature.
        SortingLayer::Define({"Default", "Pot"});
        preview->SetDelegate({this, [this](bool enabled) { undoEnabled = enabled; }},
                             {this, [this](bool enabled) { resetEnabled = enabled; }});
    }

    // Gives the refusal's text, or an empty string when the accessory was accepted.
    std::string Try(const std::string& id) { return Await(preview->UpdateItem(Accessory(id))); }

    // Must stay declared before preview, whose initialiser uses it: members are built in the order
    // of declaration.
    Ref<Node> stage = Node::Create("stage");
    Ref<ShopPomletController> preview = Make<ShopPomletController>(stage, 1.0f);
    // Both flags start as the opposite of what the first test expects after a creation, so it
    // fails if the delegates are not called.
    bool undoEnabled = true;
    bool resetEnabled = false;
};

} // namespace

TEST_F(ShopPomletControllerTest, ANewCreatureReplacesTheOldAndSetsTheButtons)
{
    Await(preview->CreatePomletAsync(Creature({Ribbon})));
    DressupPomlet* first = preview->GetPomlet();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetDirection(), AvatarDef::Direction::LEFT_DOWN);
    EXPECT_FLOAT_EQ(first->GetScale(), 1.01f);
    EXPECT_FALSE(undoEnabled);
    // The creature arrived wearing Ribbon, so there is something to reset although nothing has
    // been tried on yet.
    EXPECT_TRUE(resetEnabled);
    EXPECT_EQ(Try(Crown), "");
    EXPECT_TRUE(undoEnabled);

    Await(preview->CreatePomletAsync(Creature({})));
    Step();
    EXPECT_EQ(stage->Children().size(), 1u);
    EXPECT_FALSE(undoEnabled);
    EXPECT_FALSE(resetEnabled);
    EXPECT_FALSE(preview->IsEquipped(Ribbon));
}

TEST_F(ShopPomletControllerTest, ANinthAccessoryIsRefusedAndUndoAndResetMoveThroughTheHistory)
{
    LocalizeManager::Instance().Initialize();
    std::vector<std::string> eight;
    eight.reserve(8);
    // Gives 2001-1-900-PF to 2001-1-907-PF, none of which is Crown, so the refusal below is about
    // the count and not a duplicate.
    for (int index = 0; index < 8; ++index)
        eight.push_back(Format("2001-1-9{0:02}-PF", index));
    Await(preview->CreatePomletAsync(Creature(eight)));
    EXPECT_EQ(Try(Crown), "アクセサリは8個まで装着できます");
    EXPECT_FALSE(undoEnabled);
    EXPECT_FALSE(preview->IsEquipped(Crown));

    Await(preview->ResetCoordinate());
    EXPECT_FALSE(preview->IsEquipAnyItems());
    EXPECT_FALSE(resetEnabled);
    EXPECT_EQ(Try(Crown), "");
    EXPECT_TRUE(preview->IsEquipped(Crown));

    // The reset was itself a step in the history: the first undo takes Crown off and gives the
    // bare creature, the second goes back before the reset to the eight.
    Await(preview->UndoCoordinate());
    EXPECT_FALSE(preview->IsEquipAnyItems());
    Await(preview->UndoCoordinate());
    EXPECT_TRUE(preview->IsEquipped(eight.front()));
    EXPECT_FALSE(undoEnabled);
    Await(preview->UndoCoordinate()); // Nothing left to undo.
    EXPECT_EQ(preview->GetPomlet()->WearingItems().size(), 8u);
}

TEST_F(ShopPomletControllerTest, HiddenItIsNotTouched)
{
    Await(preview->CreatePomletAsync(Creature({})));
    preview->SetPosition({0, 1.1f, 0});
    Step();
    const Vec2 middle = Vec2(camera->WorldToScreen({0, 1.1f, 0}));
    EXPECT_TRUE(preview->TryGetHitPomlet(*camera, middle));
    EXPECT_FALSE(preview->TryGetHitPomlet(*camera, {1, 1}));
    // The argument says whether the creature is shown: false hides it, true brings it back.
    preview->Hide(false);
    EXPECT_FALSE(preview->TryGetHitPomlet(*camera, middle));
    preview->Hide(true);
    EXPECT_TRUE(preview->TryGetHitPomlet(*camera, middle));

    preview->Clear();
    EXPECT_FALSE(preview->GetPomlet());
    EXPECT_FALSE(preview->TryGetHitPomlet(*camera, middle));
}

} // namespace Verant::Pomlet
