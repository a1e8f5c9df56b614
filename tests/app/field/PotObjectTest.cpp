/*
 * Sets a pot object up on a small node tree and checks what reaches the renderers, meshes and
 * sprites below it: sorting orders, creature colours, stone and tint fades. Setup is called once
 * the parts exist and gives the object its type, id, layer and order, which later calls build on.
 * Action items are checked on the same node for when they are free to use. Time moves by Advance
 * alone, so a fade can be read halfway.
 */
#include "support/EngineTest.h"

#include "app/field/IslandActionItem.h"
#include "app/field/OrderExtension.h"
#include "app/field/PotObject.h"
#include "app/field/PotObjectOverlapColorFader.h"
#include "app/rigs/color/ColorTranslateSprite.h"
#include "app/rigs/pomlet/PomletBodyColor.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"

#include "enum/item_type.pb.h"

using namespace Verant::Pomlet;
using enum item_type_enum::ItemType;

namespace {

class PotObjectTest : public Engine::EngineTest {
protected:
    PotObjectTest() { SortingLayer::Define({"Default", "Pot", "PotUI"}); }

    Ref<SpriteRenderer> AddRenderer(Node& parent, OrderType type = OrderType::OrderNone, int value = 0)
    {
        const auto node = Node::Create("part", Ref<Node>(parent));
        const auto renderer = node->Add<SpriteRenderer>();
        // Without a type the part gets no extension at all. Otherwise the one value fills both
        // fields, and the order type decides which of them counts.
        if (type != OrderType::OrderNone) {
            const auto extension = node->Add<OrderExtension>();
            extension->SetOrderType(type);
            extension->SetImmediateValue(value);
            extension->SetOffsetValue(value);
        }
        return renderer;
    }

    Ref<Node> root = Node::Create("item");
    Ref<PotObject> object = root->Add<PotObject>();
};

} // namespace

TEST_F(PotObjectTest, OrderExtensionsLeaveTheObjectsOrder)
{
    const auto plain = AddRenderer(*root);
    const auto immediate = AddRenderer(*root, OrderType::OrderImmediate, 500);
    const auto offset = AddRenderer(*root, OrderType::OrderOffset, 3);
    const auto sky = AddRenderer(*root, OrderType::OrderSky);
    const auto bed = AddRenderer(*root, OrderType::OrderBed);
    const auto mesh = Node::Create("mesh", root)->Add<SpriteMesh>();
    const auto canvas = Node::Create("canvas", root)->Add<Canvas>();
    // Listing the mesh as an under-order object puts it below the object's own order.
    object->AddUnderOrderObject(mesh);

    // With order 620 the plain part gets 620, the offset part 620 + 3 = 623, the mesh 620 - 4 =
    // 616 and the canvas 620 + 1 = 621. The immediate part keeps its own 500, and the sky part
    // goes to -20100, however high the object lies.
    object->Setup(ORNAMENT, "3001-1-001-P", "Pot", 620);
    EXPECT_EQ(plain->SortingOrder(), 620);
    EXPECT_EQ(plain->GetSortingLayer().Name(), "Pot");
    EXPECT_EQ(immediate->SortingOrder(), 500);
    EXPECT_EQ(offset->SortingOrder(), 623);
    EXPECT_EQ(sky->SortingOrder(), -20100);
    EXPECT_EQ(bed->SortingOrder(), 0);
    EXPECT_EQ(mesh->SortingOrder(), 616);
    EXPECT_EQ(canvas->SortingOrder(), 621);

    // Objects that are no items ignore the extensions.
    object->SetItemType(ITEM_TYPE_NONE);
    // The new order differs from 620, so it is applied without forcing, and it overrides even the
    // immediate 500.
    object->SetOrder(100);
    EXPECT_EQ(immediate->SortingOrder(), 100);
    EXPECT_EQ(sky->SortingOrder(), 100);
}

TEST_F(PotObjectTest, TheSameOrderLeavesNewRenderersAlone)
{
    object->Setup(RUG, "3001-1-010-P", "Pot", 40);
    // Added after Setup, so it still has a renderer's initial order of 0.
    const auto late = AddRenderer(*root);
    // An order equal to the current one returns early and does not look for new renderers; the
    // second argument forces the pass over all parts.
    object->SetOrder(40);
    EXPECT_EQ(late->SortingOrder(), 0);
    object->SetOrder(40, true);
    EXPECT_EQ(late->SortingOrder(), 40);
}

TEST_F(PotObjectTest, HasNoBoundsOrHitsWithoutTouchRectangles)
{
    EXPECT_FALSE(object->HasAnimation());
    const auto [centre, size] = object->GetRectBounds();
    // Without touch rectangles the bounds are zero at the origin, so callers need no special case
    // to read them.
    EXPECT_EQ(size, Vec3(0));
    EXPECT_EQ(centre, Vec3(0));
    EXPECT_FALSE(object->GetRectHolders());
}

TEST_F(PotObjectTest, ActionItemsAreFreeOnlyWhenNobodyPlays)
{
    const auto item = root->Add<IslandActionItem>();
    EXPECT_TRUE(item->IsReady());
    int events = 0;
    item->SetAnimationEventAction({this, [&events] { ++events; }});
    item->PlayAnimationEventAction();
    item->PlayAnimationEventAction();
    // The action is used up by its first call; the second finds none and does nothing.
    EXPECT_EQ(events, 1);

    item->SetIsPomletPlaying(true);
    EXPECT_FALSE(item->IsReady());
    item->SetAnimationEventAction({this, [&events] { ++events; }});
    // A reset drops the action that was just set as well as the playing flag, so the count stays
    // at 1 and the item is free.
    item->ResetPomlet();
    item->PlayAnimationEventAction();
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(item->IsReady());

    // The item frees itself when the time is up, with no reset.
    item->UseActionItemForSeconds(2);
    EXPECT_FALSE(item->IsReady());
    Advance(2.1);
    EXPECT_TRUE(item->IsReady());
}

TEST_F(PotObjectTest, PartsThatTakeTheMainCreaturesColoursFollowThemAndKeepTheirDerivedOnes)
{
    const std::vector<Color> creature{Color::FromRgb(0xFF8080), Color::FromRgb(0x80FF80), Color::FromRgb(0x8080FF)};
    // In the ruled parts the first colour is red, hue 0, and the second green, hue 120, a distance
    // that the colour rules must keep later.
    const auto item = LoadTemplate(R"(<Node>
      <Node name="plain"><With.ColorTranslateSprite colorTransActive="true" dstColor1="#E6E6E6"/></Node>
      <Node name="ruled"><With.ColorTranslateSprite colorTransActive="true" dstColor1="#FF0000" dstColor2="#00FF00"/>
        <Node name="keyed"><With.ColorTranslateSprite colorTransActive="true" dstColor1="#FF0000"
          dstColor2="#00FF00"/></Node>
      </Node>
    </Node>)")
                          ->Instantiate();
    const auto owner = item->Add<PotObject>();
    owner->Setup(ORNAMENT, "3001-1-001-P", "Pot", 620);
    const auto plain = item->Find("plain")->Get<ColorTranslateSprite>();

    owner->SetMainPomletColor({creature[0], creature[1]});
    // Too short a list is ignored as a whole: the first colour is not applied either.
    EXPECT_EQ(plain->Params().dstColor1, Color::FromRgb(0xE6E6E6)) << "two colours are not enough";

    owner->SetMainPomletColor(creature);
    // No rules exist yet, so the creature's first and third colours go unchanged into the matching
    // slots of the sprites, the nested ones included.
    for (const auto& sprite : owner->ColorTranslateSprites()) {
        EXPECT_EQ(sprite->Params().dstColor1, creature[0]);
        EXPECT_EQ(sprite->Params().dstColor3, creature[2]);
    }

    // With body-colour rules, B keeps its distance in hue from A as the art has it: a third of a turn.
    auto& rules = item->Find("ruled")->Add<PomletBodyColorExtend>()->colorChangeRules;
    // Links colour B to colour A: hue, saturation and brightness of B then follow from A and not
    // from the creature's second colour.
    rules.push_back({.target = PomletBodyColorExtend::ChangeColor::BcB,
                     .linkTo = PomletBodyColorExtend::ChangeColor::BcA,
                     .saturationRule = PomletBodyColorExtend::ChangeRule::Link,
                     .brightnessRule = PomletBodyColorExtend::ChangeRule::Link});
    // The rules have to be in place before this object is set up and given colours.
    const auto ruledOwner = item->Find("ruled")->Add<PotObject>();
    ruledOwner->Setup(ORNAMENT, "3001-1-002-P", "Pot", 620);
    // A becomes blue, hue 240. B lies 120 further on, at 360, which is hue 0 again: red. The green
    // passed as the second colour is not used for B.
    ruledOwner->SetMainPomletColor({Color::FromRgb(0x0000FF), creature[1], creature[2]});
    const auto keyed = item->Find("ruled/keyed")->Get<ColorTranslateSprite>();
    EXPECT_EQ(keyed->Params().dstColor1, Color::FromRgb(0x0000FF));
    EXPECT_NEAR(keyed->Params().dstColor2.r, 1, 0.01f) << "blue turned a third on is red";
    EXPECT_NEAR(keyed->Params().dstColor2.g, 0, 0.01f);
    // The hue distance is measured on these. Were it measured on the colours last shown, it would
    // drift as creatures change.
    EXPECT_EQ(keyed->DefaultColors()[1], Color::FromRgb(0x00FF00)) << "the art's own colours stay known";
}

TEST_F(PotObjectTest, AStoneFadeEndsAlsoWhenTheObjectGoes)
{
    const auto mesh = Node::Create("mesh", root)->Add<SpriteMesh>();
    object->Setup(ITEM_TYPE_NONE, "", "Pot", 0);
    const Task<> fade = object->FadeStoneEffect(1, 1, 0);
    // Half a second in, the fade is under way and the stone value lies strictly between its ends.
    Advance(0.5);
    EXPECT_GT(mesh->Recoloring().stone, 0.0f);
    EXPECT_LT(mesh->Recoloring().stone, 1.0f);
    EXPECT_FALSE(fade.IsDone());

    // A park trick waits on the fade: it must not wait for ever when the figure leaves.
    root->Destroy();
    // Just 0.6 seconds have passed, too few for the fade to have run out, so it is the destroyed
    // object that ends the task.
    Advance(0.1);
    EXPECT_TRUE(fade.IsDone());
}

TEST_F(PotObjectTest, OverlappingColourFadesLayTheLaterOverTheEarlierAndEndInTheArtsOwnLook)
{
    const auto mesh = Node::Create("mesh", root)->Add<SpriteMesh>();
    object->Setup(ITEM_TYPE_NONE, "", "Pot", 0);
    object->SetupOverlapColorFader();
    PotObjectOverlapColorFader& fader = *object->OverlapColorFader();
    const Color red{1, 0, 0, 1};
    const Color halfBlue{0, 0, 1, 0.5f};
    int finished = 0;
    // Start and target are the same red, so the tint stays constant and the blend below does not
    // depend on the moment it is read. This fade lasts 2 seconds, the next 1.
    fader.DoFadeSequence(red, {red}, {2}, {Ease::Linear}, {this, [&finished] { ++finished; }});
    fader.DoFadeSequence(halfBlue, {halfBlue}, {1}, {Ease::Linear}, {this, [&finished] { ++finished; }});
    Advance(0.1);
    EXPECT_EQ(mesh->Recoloring().tintMode, TintMode::Overlay);
    // Blue at alpha 0.5 over opaque red gives 0.5 red and 0.5 blue, with alpha 0.5 + 1 * 0.5 = 1.
    EXPECT_NEAR(mesh->Recoloring().tint.r, 0.5f, 1e-4);
    EXPECT_NEAR(mesh->Recoloring().tint.b, 0.5f, 1e-4);
    EXPECT_NEAR(mesh->Recoloring().tint.a, 1.0f, 1e-4);

    // Now at 1.3 seconds: the blue fade is over and has called back, the red one still runs.
    Advance(1.2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(mesh->Recoloring().tint, red) << "the earlier fade alone once the later has ended";
    Advance(1);
    EXPECT_EQ(finished, 2);
    // White in multiply mode leaves the mesh's own colours as they are, so no trace of the fades
    // remains.
    EXPECT_EQ(mesh->Recoloring().tintMode, TintMode::Multiply);
    EXPECT_EQ(mesh->Recoloring().tint, Color::White());
}
