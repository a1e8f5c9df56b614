/*
 * Tries the rules for worn items on a real body dressed in made-up items: how flags become a type,
 * a priority and a depth, what an item takes off, hides or recolours, and what pushing it aside,
 * facing left or holding a creature changes. The fixture loads the body and supplies no clips.
 * Item() writes art and a template from a few strings and wraps the instance; a test then hands it
 * to the rig and reads the outcome back from nodes, meshes and counts. Within one test the items
 * share the rig, so what was put on earlier still counts in later checks.
 */
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/FacialAnimController.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/FolderSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

#include <limits>

namespace Verant::Pomlet {

using AvatarDef::ItemPriority;
using AvatarDef::ItemType;
using enum ExternalFashionFlag;

namespace {

// Completes with a null clip for whatever name is asked, so the body has to manage without
// animation and no clip shifts the bone positions that the tests measure.
Task<Ref<AnimationClip>> NoClips(std::string)
{
    co_return nullptr;
}

} // namespace

/// The avatar's body without clips, and items written in place.
class WornItemRulesTest : public EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so no outfit, hide count or face setting on
    // the rig carries over into the next one.
    WornItemRulesTest()
    {
        rig = Resources::Load<Template>("Avatar/Hom")->Instantiate()->Add<Diz>();
        // The clip loader goes in before Init, so that a clip asked for through it from then on
        // resolves to null.
        rig->SetupComponent(&NoClips);
        rig->Init();
        rig->SetScale(1);
    }

    /// An item whose parts hang on the bones named, with a little square of art on each.
    Ref<AvatarItem> Item(const std::string& id, const std::string& flags, const std::vector<std::string>& parts,
                         const std::string& extra = {})
    {
        // The art is stored under the item's id because the sprite references written below have
        // the form id#a, such as 1-1-1-F#a.
        TestFiles().Add(id + ".svg", R"(<svg viewBox="-50 -50 100 100"><symbol id="a"><rect width="10" height="10"
            fill="#E6E6E6"/></symbol></svg>)");
        std::string nodes;
        std::string meshes;
        // Mesh names hold no bone's name, or they would be taken for parts.
        for (std::size_t index = 0; index < parts.size(); ++index) {
            // A part is an empty node directly under the item's root, and the mesh of the same
            // index is bound to it by id. The parts b_LLSole_x and b_LL_x give the meshes m_part0
            // and m_part1.
            nodes += Format(R"(<Node id="{0}"/>)", parts[index]);
            meshes += Format(R"(<SpriteMesh name="m_part{0}" sprite="{1}#a" bones="#{2}"/>)", index, id, parts[index]);
        }
        // Without flags the component is left out altogether, which is not the same as a flag list
        // that is empty: FashionFlagList() is then null.
        const std::string flagLine = flags.empty() ? "" : Format(R"(<With.FashionFlag flagList="{0}"/>)", flags);
        const Ref<Template> item = LoadTemplate(Format(R"(<Node name="{0}">{1}{2}{3}<Node name="mesh">
            <Node name="right_down">{4}</Node></Node></Node>)",
                                                       id, flagLine, extra, nodes, meshes));
        return Make<AvatarItem>(item->Instantiate(), id);
    }

    // A part index that is not in the list throws from at() and fails the test instead of reading
    // past the end. The result is narrowed to float to match the float values it is compared with.
    float DepthOf(const AvatarItem& item, std::size_t part = 0) const
    {
        return static_cast<float>(item.AttachList().at(part)->PreciseLocalPosition().z);
    }

    Ref<Diz> rig;
};

// A priority flag overrides the priority that the type would give by itself: k_ACC alone yields
// PRI_ACCESSORY, but with k_PRI_OUTER beside it the priority is PRI_OUTER. The first case also
// shows that k_ACC decides the type when k_TOP is present too.
TEST_F(WornItemRulesTest, FlagsGiveTheTypeAndThePriority)
{
    const struct {
        std::string flags;
        ItemType type;
        ItemPriority priority;
    } cases[] = {
        {"k_PRI_OUTER k_ACC k_TOP", ItemType::ACCESSORY, ItemPriority::PRI_OUTER},
        {"k_INNER", ItemType::INNER, ItemPriority::PRI_INNER},
        {"k_SHOE k_PRI_NORMAL", ItemType::SHOES, ItemPriority::PRI_NORMAL},
        {"k_SK", ItemType::NORMAL, ItemPriority::PRI_NORMAL},
        {"k_ACC", ItemType::ACCESSORY, ItemPriority::PRI_ACCESSORY},
    };
    for (const auto& [flags, type, priority] : cases) {
        const Ref<AvatarItem> item = Item("1-1-1-F", flags, {"b_B_x"});
        EXPECT_EQ(item->ItemType(), type) << flags;
        EXPECT_EQ(item->ItemPriority(), priority) << flags;
        item->DestroyItem();
    }
    // An item without stash rules falls back on defaults, which land it for a shower and say
    // nothing about eating.
    const Ref<AvatarItem> plain = Item("1-1-2-F", "", {"b_B_x"});
    EXPECT_FALSE(plain->FashionFlagList());
    EXPECT_EQ(plain->GetStashCondition(ItemStashSituation::Shower), ItemStashCondition::Land);
    EXPECT_EQ(plain->GetStashCondition(ItemStashSituation::Eat), ItemStashCondition::Undefined);
    EXPECT_TRUE(plain->IsHomItem());

    // An item's own stash rules replace the defaults as a whole and are not merged with them: with
    // a rule for Eat alone, Shower becomes Undefined instead of staying Land.
    const Ref<AvatarItem> rules = Item("1-1-3-PF", "", {"b_B_x"}, R"(<With.PomletItemStash>
        <stashSituations situation="Eat" condition="Hide"/></With.PomletItemStash>)");
    EXPECT_EQ(rules->GetStashCondition(ItemStashSituation::Shower), ItemStashCondition::Undefined);
    EXPECT_EQ(rules->GetStashCondition(ItemStashSituation::Eat), ItemStashCondition::Hide);
    EXPECT_FALSE(rules->IsHomItem());
}

// Push and Pop keep a count, and Pop returns true when the item comes back into view. Two pushes
// need two pops: the first leaves the count at 1 and the item hidden, the second brings it to 0
// and shows it.
TEST_F(WornItemRulesTest, PushesNestAndAFreshPopHides)
{
    const Ref<AvatarItem> item = Item("1-1-1-F", "k_TOP", {"b_B_x"});
    EXPECT_TRUE(item->Push());
    item->Push();
    EXPECT_FALSE(item->Pop());
    EXPECT_FALSE(item->IsActive());
    EXPECT_TRUE(item->Pop());
    EXPECT_TRUE(item->IsActive());

    // A pop without a push before it is not ignored. The count drops to -1, and since that is not
    // zero the item is hidden, so callers have to keep pushes and pops paired.
    const Ref<AvatarItem> fresh = Item("1-1-2-F", "k_TOP", {"b_B_x"});
    EXPECT_FALSE(fresh->Pop());
    EXPECT_EQ(fresh->PushCount(), -1);
    EXPECT_FALSE(fresh->IsActive());
}

// The exact depths are pinned because they decide which art covers which. A change to the weights
// of bones, sub-bones or priorities shows here as a different number.
TEST_F(WornItemRulesTest, DepthsFollowTheBoneTheSubBoneThePriorityAndTheOrder)
{
    // This part name holds both a bone, b_ALT, and a sub-bone, s_ALT_B.
    const Ref<AvatarItem> sleeve = Item("1-1-1-F", "k_TOP", {"b_ALT_s_ALT_B"});
    rig->AttachItem(sleeve);
    EXPECT_FLOAT_EQ(DepthOf(*sleeve), 0.03949998f);

    const Ref<AvatarItem> fringe = Item("1-1-2-F", "k_HR k_PRI_ACC", {"b_H_fringe"});
    rig->AttachItem(fringe);
    EXPECT_FLOAT_EQ(DepthOf(*fringe), -0.100000009f);
    const Ref<AvatarItem> back = Item("1-1-3-F", "k_uHR", {"b_H_back"});
    rig->AttachItem(back);
    EXPECT_FLOAT_EQ(DepthOf(*back), 1.2f);

    // Names that contain another bone's name go on the longer one.
    const Ref<AvatarItem> boots = Item("1-1-4-F", "k_SHOE", {"b_LLSole_x", "b_LL_x"});
    // The name b_LLSole_x also contains b_LL, so taking the first bone name found inside it could
    // hang the sole on the lower leg's bone.
    rig->AttachItem(boots);
    EXPECT_EQ(boots->AttachList()[0]->Parent()->Name(), "b_LLSole");
    EXPECT_EQ(boots->AttachList()[1]->Parent()->Name(), "b_LL");

    // A later item is nearer by a step; taking off the one before moves it back.
    const Ref<AvatarItem> first = Item("1-1-5-F", "k_ACC", {"b_B_a"});
    const Ref<AvatarItem> second = Item("1-1-6-F", "k_ACC", {"b_B_b"});
    rig->AttachItem(first);
    rig->AttachItem(second);
    EXPECT_NEAR(DepthOf(*second) - DepthOf(*first), Diz::ITEM_Z_WEIGHT, 1e-6);
    const float before = DepthOf(*first);
    // Depth comes from the place in the order of worn items, not from a value fixed when the item
    // was put on. Once the first is gone, the second takes over exactly the depth that the first
    // had.
    rig->DetachItem(first);
    EXPECT_FLOAT_EQ(DepthOf(*second), before);

    // An item without a part on any bone is not worn.
    const Ref<AvatarItem> nowhere = Item("1-1-7-F", "k_ACC", {"x_nothing"});
    // Refusing the item also destroys its objects, so its root is null afterwards and the caller
    // must not go on using it.
    rig->AttachItem(nowhere);
    EXPECT_EQ(std::ranges::count(rig->AttachItemList(), nowhere), 0);
    EXPECT_FALSE(nowhere->RootObject());
}

// Putting on an item removes worn items of the types it replaces, but a pushed one is passed over,
// so it is still there to be popped later.
TEST_F(WornItemRulesTest, TypesTakeOffWhatTheyReplaceButNotWhatIsPushed)
{
    const Ref<AvatarItem> tops = Item("1-1-1-F", "k_TOP", {"b_B_x"});
    rig->AttachItem(tops);
    rig->PushItem(tops);
    const Ref<AvatarItem> otherTops = Item("1-1-2-F", "k_TOP", {"b_B_y"});
    rig->AttachItem(otherTops);
    // Both tops remain: the first is pushed and therefore not taken off by the second.
    EXPECT_EQ(rig->AttachItemList().size(), 2u);
    const Ref<AvatarItem> dress = Item("1-1-3-F", "k_OP", {"b_B_z"});
    rig->AttachItem(dress);
    // The dress takes off the second top, which is not pushed. The pushed top and the dress are
    // left, two items.
    EXPECT_EQ(std::ranges::count(rig->AttachItemList(), otherTops), 0);
    const Ref<AvatarItem> hat = Item("1-1-4-F", "k_ACC", {"b_H_a"});
    const Ref<AvatarItem> glasses = Item("1-1-5-F", "k_ACC", {"b_H_b"});
    rig->AttachItem(hat);
    rig->AttachItem(glasses);
    // Accessories do not replace one another, so the hat and the glasses add to the pushed top and
    // the dress, making four.
    EXPECT_EQ(rig->AttachItemList().size(), 4u);
}

// Hiding is counted on the body, so an item must add its flags once when it comes into view and
// give them back once when it leaves, whatever its own push count is.
TEST_F(WornItemRulesTest, HideFlagsCountOnceHoweverOftenTheItemIsPushed)
{
    const Ref<Node> ear = rig->FindChildNodeInBody("m_EAL");
    const Ref<AvatarItem> hood = Item("1-1-1-F", "k_ACC k_HIDE_H", {"b_H_hood"});
    rig->AttachItem(hood);
    EXPECT_FALSE(ear->IsActiveSelf());
    rig->PushItem(hood);
    EXPECT_TRUE(ear->IsActiveSelf());
    rig->PushItem(hood);
    // One of two pushes is undone here, so the hood is still away and the ear must stay visible.
    rig->PopItem(hood);
    EXPECT_TRUE(ear->IsActiveSelf());
    rig->PopItem(hood);
    EXPECT_FALSE(ear->IsActiveSelf());
    // A pushed item has given back its flags; taking it off does not give them back twice.
    rig->PushItem(hood);
    rig->DetachItem(hood);
    const Ref<AvatarItem> cap = Item("1-1-2-F", "k_ACC k_HIDE_H", {"b_H_cap"});
    // This is where a double return would show. The hood's push brings the count back to 0; if
    // taking it off subtracted again, the count would be -1, the cap would raise it to 0 and the
    // ear would stay visible.
    rig->AttachItem(cap);
    EXPECT_FALSE(ear->IsActiveSelf());
    rig->DetachItem(cap);
    EXPECT_TRUE(ear->IsActiveSelf());

    const Ref<AvatarItem> skirt = Item("1-1-3-F", "k_BTM k_SK", {"b_B_skirt"});
    rig->AttachItem(skirt);
    rig->PushItem(skirt);
    rig->PopItem(skirt);
    // The skirt is counted once when put on, and a push followed by a pop must leave that at 1,
    // not 2.
    EXPECT_EQ(rig->SkirtCount(), 1);
}

// Settings run from -1 to 1 and are mapped to a range of their own for each part, so the same
// setting can move the two eyes by different amounts.
TEST_F(WornItemRulesTest, FaceSettingsMoveAndScaleThePartsWithinTheirRanges)
{
    const Ref<Node> eyeL = rig->FindChildNodeInBody("b_EYE_L");
    const Ref<Node> eyeR = rig->FindChildNodeInBody("b_EYE_R");
    const Vec3 restL = eyeL->LocalPosition();
    const Vec3 restR = eyeR->LocalPosition();
    rig->SetCustomEyePositionX(1);
    // The X setting moves the eyes along the bones' local y, and in opposite directions: at 1 the
    // left goes by -0.05 and the right by 0.03.
    EXPECT_NEAR(eyeL->LocalPosition().y - restL.y, -0.05f, 1e-6);
    EXPECT_NEAR(eyeR->LocalPosition().y - restR.y, 0.03f, 1e-6);
    // Both eyes go back to rest first, or the shift from the position setting would be added to
    // the one that scaling causes.
    rig->ResetCustomParts(AvatarDef::CustomPartsType::EYE_L);
    rig->ResetCustomParts(AvatarDef::CustomPartsType::EYE_R);
    rig->SetCustomEyeScale(1);
    EXPECT_FLOAT_EQ(eyeL->LocalScale().x, 1.2f);
    // Scaling also moves the bone, so that the eye grows about a fixed point. At 1.2 the shift is
    // (1 - 1.2) times that point: about -0.126 in x and 0.060 in y.
    EXPECT_NEAR(eyeL->LocalPosition().x - restL.x, -0.2f * 0.62851119f, 1e-6);
    EXPECT_NEAR(eyeL->LocalPosition().y - restL.y, -0.2f * -0.301757306f, 1e-6);
    // A setting of -5 is held at -1, which gives the smallest scale, 0.8.
    rig->SetCustomEyeScale(-5);
    EXPECT_FLOAT_EQ(eyeR->LocalScale().x, 0.8f);

    // Another player's outfit may carry settings that are no number: the part stays where it was designed.
    const float noNumber = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so an ordinary clamp would let it through. The result is the
    // neutral scale of 1, not the 0.8 set just before.
    rig->SetCustomEyeScale(noNumber);
    rig->SetCustomEyePositionX(noNumber);
    rig->SetCustomEyePositionY(noNumber);
    EXPECT_EQ(eyeL->LocalPosition(), restL);
    EXPECT_EQ(eyeL->LocalScale(), Vec3(1));
    // Infinity, unlike NaN, can be ordered, so it is held at the top of the range: 0.1 for the
    // right eye.
    rig->SetCustomEyePositionY(std::numeric_limits<float>::infinity());
    EXPECT_NEAR(eyeR->LocalPosition().x - restR.x, 0.1f, 1e-6);
}

// Mesh names carry data here: the side and frame of an eye, and a row of digits that says which
// extra layers are shown.
TEST_F(WornItemRulesTest, MeshNamesSwitchTheExtraLayersAndEyeFramesFillUpWithTheFirst)
{
    rig->SetColorIndex(AvatarDef::ColorType::BODY, 0);
    TestFiles().Add("Face.svg", R"(<svg viewBox="-50 -50 100 100"><symbol id="a"><rect width="10" height="10"
        fill="#999999"/></symbol></svg>)");
    std::string frames;
    for (const char* side : {"L", "R"})
        for (int frame = 1; frame <= 3; ++frame)
            frames += Format(R"(<SpriteMesh name="m_EYE_{0}_{1}" sprite="Face#a" bones="#b_EYE_L_eye"/>)", side, frame);
    const Ref<Template> eyes = LoadTemplate(Format(R"(<Node name="1-1-1-F"><Node id="b_EYE_L_eye"/>
        <Node name="mesh"><Node name="right_down">{0}</Node></Node></Node>)",
                                                   frames));
    rig->AttachItem(Make<AvatarItem>(eyes->Instantiate(), "1-1-1-F"));
    const Ref<FacialAnimController> face = rig->FacialController();
    // Three frames were supplied, so slots 3 to 5 have to be filled from the first one for a later
    // eye number to find a mesh.
    for (int slot = 3; slot < 6; ++slot)
        EXPECT_TRUE(face->EyeMesh(true, slot)) << slot;
    // Eye numbers start at 1 and slots at 0, so 5 selects slot 4. There are six slots, and 7 falls
    // back to 1.
    face->eyeNoL = 5;
    face->eyeNoR = 7;
    face->Refresh();
    EXPECT_TRUE(face->EyeMesh(true, 4)->IsActiveSelf());
    // Slot 4 shows the first frame's art but is a mesh of its own; were it shared with slot 0,
    // these two checks could not both hold.
    EXPECT_FALSE(face->EyeMesh(true, 0)->IsActiveSelf());
    EXPECT_EQ(face->eyeNoR, 1);
    // While the controller is inactive, Refresh leaves the numbers alone, even one that is out of
    // range.
    face->SetActive(false);
    face->mouthNo = 9;
    face->Refresh();
    EXPECT_EQ(face->mouthNo, 9);

    const Ref<AvatarItem> cheek = Item("1-1-2-F", "", {"b_CK_a"}, R"(<With.ColorTransFlag m_IsColorTrans="true"/>)");
    // The mesh is renamed before the item is put on, so that the attached item is read under this
    // name. In 0001 the digits stand for layers 0 to 3, so only the last of those is shown.
    cheek->RootObject()->Find("mesh/right_down/m_part0")->SetName("m_CK@Lyr_0001@x");
    rig->AttachItem(cheek);
    rig->SetColorIndex(AvatarDef::ColorType::CHEEK, 4);
    const Ref<SpriteMesh> blush = cheek->RootObject()->Find("mesh/right_down/m_CK@Lyr_0001@x")->Get<SpriteMesh>();
    EXPECT_TRUE(blush->Recoloring().active);
    EXPECT_FALSE(blush->IsLayerShown(0));
    EXPECT_TRUE(blush->IsLayerShown(3));
    EXPECT_EQ(blush->Recoloring().targets[0], Color::FromRgb(0xFFB3B3));
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// Facing left turns the body by half a turn. The item then swaps its mesh sets, and a part with
// asymmetry settings is mirrored in y and takes their position and rotation.
TEST_F(WornItemRulesTest, FacingLeftShowsTheLeftSetAndMirrorsAsymmetricParts)
{
    TestFiles().Add("Pin.svg", R"(<svg viewBox="-50 -50 100 100"><symbol id="a"><rect width="10" height="10"
        fill="#FFB8C9"/></symbol></svg>)");
    const Ref<Template> pin = LoadTemplate(R"(<Node name="1-1-1-F"><With.FashionFlag flagList="k_ACC"/>
        <Node id="b_H_pin"><With.AsymmetryParam positionX="0.5" positionY="-0.25" rotationZ="30"/></Node>
        <Node name="mesh"><Node name="right_down"><SpriteMesh name="m_pinR" sprite="Pin#a" bones="#b_H_pin"/></Node>
        <Node name="left_down"><SpriteMesh name="m_pinL" sprite="Pin#a" bones="#b_H_pin"/></Node></Node></Node>)");
    const auto item = Make<AvatarItem>(pin->Instantiate(), "1-1-1-F");
    rig->AttachItem(item);
    const Ref<Node> mesh = item->RootObject()->Find("mesh");
    const Ref<Node> part = item->AttachList().front();
    EXPECT_TRUE(mesh->Find("right_down")->IsActiveSelf());
    EXPECT_FALSE(mesh->Find("left_down")->IsActiveSelf());

    rig->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    // The facing is checked after a frame has run, since the item follows the body's state then.
    Step();
    EXPECT_TRUE(rig->IsFlippedX());
    EXPECT_TRUE(mesh->Find("left_down")->IsActiveSelf());
    EXPECT_FALSE(mesh->Find("right_down")->IsActiveSelf());
    EXPECT_LT(part->LocalScale().y, 0);
    EXPECT_NEAR(part->LocalPosition().x, 0.5f, 1e-6);
    EXPECT_NEAR(part->LocalEuler().z, 30, 1e-3);

    // A parent that mirrors by its scale undoes the half turn.
    const Ref<Node> mirror = Node::Create("mirror");
    mirror->SetLocalScale({-1, 1, 1});
    // The flip depends on the whole chain of parents, not on the direction alone: the half turn
    // and the parent's scale of -1 cancel out, so the right set and the part's rest position
    // return.
    rig->GetNode().SetParent(mirror);
    Step();
    EXPECT_FALSE(rig->IsFlippedX());
    EXPECT_TRUE(mesh->Find("right_down")->IsActiveSelf());
    EXPECT_NEAR(part->LocalPosition().x, 0, 1e-6);
}

// On a head without headwear the creature keeps the given offset as it is, 0.5 up from the head
// point, with no extra height added.
TEST_F(WornItemRulesTest, ACreatureOnABareHeadSitsAtTheHeadPointAndAHugFollowsTheChest)
{
    const Ref<Node> head = rig->FindChildNodeInBody("l_1");
    const Ref<Node> creature = Node::Create("pomlet");
    rig->Attach(creature, {0, 0.5f, 0}, ExternalPomletAttachType::HomHead);
    EXPECT_EQ(creature->Parent(), head);
    EXPECT_NEAR(creature->LocalPosition().y, 0.5f, 1e-5);
    EXPECT_NEAR(rig->GetHeadAttachOffsetY(), 0, 1e-5);
    // Detaching resets the type to None before the same creature is attached another way.
    rig->Detach();
    EXPECT_EQ(rig->AttachType(), ExternalPomletAttachType::None);

    rig->Attach(creature, {0.2f, 0, 0}, ExternalPomletAttachType::HomHug2);
    EXPECT_EQ(creature->Parent()->Name(), "l_2");
    EXPECT_EQ(creature->LocalPosition(), Vec3(0.2f, 0, 0));

    // The later holding rules need the open list of flags.
    const Ref<AvatarItem> noRide =
        Item("1-1-1-F", "", {"b_B_x"}, R"(<With.FashionFlagExtensible flagList="k_ACC k_NO_RIDE k_NO_ATTACH_HUG1"/>)");
    rig->AttachItem(noRide);
    EXPECT_FALSE(rig->CanRidePomlet());
    // Forbidding the first kind of hug leaves the second allowed.
    EXPECT_TRUE(rig->CanHugPomlet2());
    const std::vector<AttachConfig> configs{{.type = 21}, {.type = 1}, {.type = 2}, {.type = 22}, {.type = 10}};
    std::vector<int> kept;
    for (const AttachConfig& config : rig->GetValidAttachConfigs(configs))
        kept.push_back(config.type);
    // The filter drops types 21, 1 and 22 under these flags and keeps the rest in the order in
    // which they were given.
    EXPECT_EQ(kept, (std::vector<int>{2, 10}));
}

} // namespace Verant::Pomlet
