/*
 * Checks the avatar rig by building it from a coordinate, then looking both at its nodes and at
 * the colours in its rendered picture. The pixel checks use fixed world points on the body, so
 * they depend on the pose and on the fixture's camera; smaller z is nearer to that camera. Later
 * tests follow the animator through its states, and others cover items, clips and bodies that
 * cannot be loaded. A second fixture adds creatures and saves pictures meant to be looked at.
 * Builders are reached through static managers, which each fixture sets up and clears around a
 * test.
 */
#include "AvatarFixture.h"
#include "app/model/outfit/UserFashionModel.h"
#include "app/rigs/avatar/FacialAnimController.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/animation/Animator.h"
#include "enum/item_type.pb.h"
#include "support/Pixels.h"

namespace Verant::Pomlet {

using testing::ElementsAre;
using Type = Diz::AnimationTypeExtend;

namespace {

// Gives the ids in the order of the rig's item list, including defaults that the coordinate did
// not name.
std::vector<std::string> WornIds(const Diz& rig)
{
    std::vector<std::string> ids;
    for (const Ref<AvatarItem>& item : rig.AttachItemList())
        ids.push_back(item->ItemId());
    return ids;
}

Ref<Animator> AnimatorOf(const Diz& rig)
{
    return rig.GetNode().Find("bone")->Get<Animator>();
}

// Places on the avatar, in world units from its feet: where the near and the far arm cross the shirt's edge.
constexpr Vec2 NearArmOverShirt{-1.03f, 4.5f};
// The mirror point of the one above. Here the shirt's colour shows where the other side shows
// skin, which is how the tests tell the near arm from the far one.
constexpr Vec2 FarArmUnderShirt{1.03f, 4.5f};
constexpr Vec2 NearForearm{-1.38f, 3.9f};
constexpr Vec2 Fringe{1.5f, 9.6f};
constexpr Vec2 LeftPupil{0.95f, 7.72f};

} // namespace

class AvatarRigTest : public AvatarFixture {};

TEST_F(AvatarRigTest, DefaultsFillEmptyHairAndClothesBeforeWhatIsWorn)
{
    using ::item_type_enum::ItemType;
    const auto defaultOf = [](ItemType type) { return UserFashionModel::DefaultFashionItem(type); };
    ::fashion::Coordinate empty;
    // Even with an empty coordinate a body is built, with its bone node 0.2 above the avatar's
    // root.
    EXPECT_EQ(Build(empty)->GetNode().Find("bone")->LocalPosition(), Vec3(0, 0.2f, 0));
    EXPECT_THAT(ZizIviriza::GetEquipItemIds(empty),
                ElementsAre(defaultOf(ItemType::FRONT_HAIR), defaultOf(ItemType::BACK_HAIR), defaultOf(ItemType::TOPS),
                            defaultOf(ItemType::BOTTOMS)));

    ::fashion::Coordinate dressed;
    // A dress stands in for both tops and bottoms, so neither default is added, and the chosen
    // front hair replaces its own default. Only the back hair is filled in, ahead of the worn
    // items. Both worn items have order 20, and the hair is listed first although the dress was
    // put on first.
    Wear(dressed, "onepiece", "1001-1-020-F");
    Wear(dressed, "front_hair", "1001-1-011-F");
    EXPECT_THAT(ZizIviriza::GetEquipItemIds(dressed),
                ElementsAre(defaultOf(ItemType::BACK_HAIR), "1001-1-011-F", "1001-1-020-F"));
}

TEST_F(AvatarRigTest, KeyColoursTakeTheChosenSkinHairAndEyes)
{
    const Ref<Diz> rig = Build(BasicOutfit());
    Bitmap picture = Picture();
    // The two forearms are sampled at mirrored points: the near one has the lighter skin shade and
    // the far one the darker.
    EXPECT_THAT(At(picture, NearForearm.x, NearForearm.y), IsColor("#FFE2C6"));
    EXPECT_THAT(At(picture, -NearForearm.x, NearForearm.y), IsColor("#FFC599"));
    EXPECT_THAT(At(picture, 2.46f, 7.66f), IsColor("#FEBE90"));
    EXPECT_THAT(At(picture, Fringe.x, Fringe.y), IsColor("#9A6A4A"));
    EXPECT_THAT(At(picture, LeftPupil.x, LeftPupil.y), IsColor("#935F54"));

    rig->SetColorIndex(AvatarDef::ColorType::BODY, 5);
    rig->SetColorIndex(AvatarDef::ColorType::EYE, 3);
    // An index beyond the palette is ignored, so the forearm below still has the shade of index 5.
    rig->SetColorIndex(AvatarDef::ColorType::BODY, 200);
    picture = Picture();
    EXPECT_THAT(At(picture, NearForearm.x, NearForearm.y), IsColor("#FAC68F"));
    EXPECT_THAT(At(picture, LeftPupil.x, LeftPupil.y), IsColor("#2E356C"));
    // The mouth keeps the body's second shade as its third colour, now the new one.
    EXPECT_EQ((*rig->CurrentColors(AvatarDef::ColorType::MOUTH))[2], Color::FromRgb(0xF4AD6F));
}

TEST_F(AvatarRigTest, ABeanieTakesTheMainCreaturesColours)
{
    ::fashion::Coordinate outfit = BasicOutfit();
    // Wearing this item is what makes the rig report that it absorbs the main creature's colours.
    Wear(outfit, "accessories", "1003-1-030-F");
    const Ref<Diz> rig = Build(outfit, {Color::FromRgb(0xFF8000), Color::FromRgb(0xFFF0C0), Color::FromRgb(0x804000)});
    EXPECT_TRUE(rig->IsAbsorbMainPomletColor());
    Bitmap picture = Picture();
    // The upper point shows the first of the three colours and the lower point the second.
    EXPECT_THAT(At(picture, -1.2f, 10.3f), IsColor("#FF8000"));
    EXPECT_THAT(At(picture, -1.2f, 9.0f), IsColor("#FFF0C0"));
    // New colours reach an avatar that is already built, with no need to build it again.
    rig->SetColor(AvatarDef::ColorType::MAINPOMLET, {Color::FromRgb(0x66CCFF), Color::White(), Color::Black()});
    picture = Picture();
    EXPECT_THAT(At(picture, -1.2f, 10.3f), IsColor("#66CCFF"));
    // Two colours are not a creature's: the beanie keeps what it had.
    rig->SetColor(AvatarDef::ColorType::MAINPOMLET, {Color::White(), Color::White()});
    picture = Picture();
    EXPECT_THAT(At(picture, -1.2f, 10.3f), IsColor("#66CCFF"));
    Save(picture, "beanie");
}

TEST_F(AvatarRigTest, TheNearArmIsInFrontOfTheShirtAndTurningLeftMirrorsIt)
{
    const Ref<Diz> rig = Build(BasicOutfit());
    Bitmap picture = Picture();
    EXPECT_THAT(At(picture, NearArmOverShirt.x, NearArmOverShirt.y), IsColor("#FFE2C6"));
    EXPECT_THAT(At(picture, FarArmUnderShirt.x, FarArmUnderShirt.y), IsColor("#FFF6E6"));

    rig->SetScale(1.0f);
    // Turning left is a half turn about y, which reverses x and z together. The z scale becomes
    // negative to undo the second, so near parts stay near. A scale of 1.0 is 0.02 in the vector,
    // hence -0.02 here.
    rig->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    EXPECT_NEAR(rig->GetNode().LocalEuler().y, 180, 1.8e-4);
    EXPECT_FLOAT_EQ(rig->GetScaleVec().z, -0.02f);
    picture = Picture();
    EXPECT_TRUE(rig->IsFlippedX());
    // The same points with x negated must show the same colours: shirt over the far arm, and the
    // near arm over the shirt.
    EXPECT_THAT(At(picture, -FarArmUnderShirt.x, FarArmUnderShirt.y), IsColor("#FFF6E6"));
    EXPECT_THAT(At(picture, -NearArmOverShirt.x, NearArmOverShirt.y), IsColor("#FFE2C6"));
    Save(picture, "left");

    rig->SetDirection(AvatarDef::Direction::RIGHT_DOWN);
    Step();
    EXPECT_FALSE(rig->IsFlippedX());
    EXPECT_FLOAT_EQ(rig->GetScaleVec().z, 0.02f);
}

TEST_F(AvatarRigTest, ADressTakesTheShirtAndTrousersOffAndPutsTheNearLegBehind)
{
    ::fashion::Coordinate outfit = BasicOutfit();
    Wear(outfit, "onepiece", "1001-1-020-F");
    Wear(outfit, "outers", "1001-1-021-F");
    const Ref<Diz> rig = Build(outfit);
    const std::vector<std::string> worn = WornIds(*rig);
    // The basic outfit names no clothes but shoes, so without the dress the defaults would have
    // been put on.
    EXPECT_EQ(std::ranges::count(worn, "0-0-000-F") + std::ranges::count(worn, "0-0-001-F"), 0);
    EXPECT_EQ(rig->SkirtCount(), 1);
    const Ref<Node> body = rig->FindChildNodeInBody("b_B");
    const Ref<Node> leg = rig->FindChildNodeInBody("b_LR");
    Step();
    // A larger z is farther away: with a skirt on, the near leg lies 0.1 behind the body, so the
    // skirt can cover it.
    EXPECT_NEAR(leg->LocalPosition().z - body->LocalPosition().z, 0.1, 1e-6);

    const Bitmap picture = Picture();
    EXPECT_THAT(At(picture, 0.4f, 2.2f), IsColor("#F7A8BE"));
    // The cardigan is outerwear, so it covers the dress.
    EXPECT_THAT(At(picture, -0.75f, 4.6f), IsColor("#A8D8B9"));

    // Taking the dress off lowers the skirt count, and after the next frame the leg is back just
    // in front of the body, by 0.0002.
    rig->DetachItem("1001-1-020-F");
    Step();
    EXPECT_EQ(rig->SkirtCount(), 0);
    EXPECT_NEAR(leg->LocalPosition().z - body->LocalPosition().z, -0.0002, 1e-6);
}

TEST_F(AvatarRigTest, LaterItemsStackNearerAndTheRestMoveBackWhenOneGoes)
{
    ::fashion::Coordinate outfit = BasicOutfit();
    // The glasses get order 20 and the hat 21, so the hat is stacked one step after them.
    Wear(outfit, "accessories", "1001-1-032-F");
    Wear(outfit, "accessories", "1001-1-030-F");
    const Ref<Diz> rig = Build(outfit);
    // Reads the depth of the item's first attached node. An item that is not worn gives 0.
    const auto depthOf = [&](std::string_view id) {
        for (const Ref<AvatarItem>& item : rig->AttachItemList())
            if (item->ItemId() == id)
                return item->AttachList().front()->LocalPosition().z;
        return 0.0f;
    };
    const float glasses = depthOf("1001-1-032-F");
    const float hat = depthOf("1001-1-030-F");
    EXPECT_NEAR(hat - glasses, Diz::ITEM_Z_WEIGHT, 1e-6);
    // The depths are dealt out afresh when an item goes: the hat takes the place the glasses had,
    // and no gap is left.
    rig->DetachItem("1001-1-032-F");
    EXPECT_NEAR(depthOf("1001-1-030-F"), glasses, 1e-6);
    // Front hair sits just in front of the head whatever came before it.
    EXPECT_NEAR(depthOf("0-0-002-F"), -0.100000009f, 1e-7);
}

TEST_F(AvatarRigTest, ACreatureOnTheHeadHidesTheHatUntilItGetsDown)
{
    ::fashion::Coordinate outfit = BasicOutfit();
    Wear(outfit, "accessories", "1001-1-030-F");
    const Ref<Diz> rig = Build(outfit);
    // The iterator points into the rig's own list, so no item may be added or removed while it is
    // in use. Attaching a creature does not do so.
    const auto hat = std::ranges::find_if(rig->AttachItemList(),
                                          [](const Ref<AvatarItem>& item) { return item->ItemId() == "1001-1-030-F"; });
    ASSERT_NE(hat, rig->AttachItemList().end());
    EXPECT_TRUE(rig->GetHeadAttachRideTransform());

    const Ref<Node> creature = Node::Create("pomlet");
    rig->Attach(creature, {0, 0, 0}, ExternalPomletAttachType::HomHead);
    // The hat is only pushed aside and made inactive. It stays in the list of worn items, which is
    // why Detach can bring it back.
    EXPECT_TRUE((*hat)->Pushed());
    EXPECT_FALSE((*hat)->IsActive());
    EXPECT_EQ(creature->Parent()->Name(), "l_1");
    rig->Detach();
    EXPECT_FALSE((*hat)->Pushed());
    EXPECT_TRUE((*hat)->IsActive());
    EXPECT_EQ(rig->AttachType(), ExternalPomletAttachType::None);
}

TEST_F(AvatarRigTest, IdleLoopsAcrossBothStatesAndBlinks)
{
    const Ref<Diz> rig = Build(BasicOutfit());
    const Ref<Animator> animator = AnimatorOf(*rig);
    rig->Animation()->Play(Type::Idle1, 0, true);
    // A looping animation alternates between two animator states. Arriving at VariableAction2
    // shows that the first clip runs, and coming to VariableAction1 after it shows that the loop
    // went on.
    RunUntil([&] { return animator->CurrentState().name == "VariableAction2"; }, "the first clip");
    RunUntil([&] { return animator->CurrentState().name == "VariableAction1"; }, "the loop", 4);
    const Ref<FacialAnimController> face = rig->FacialController();
    // Eye numbers count from 1 and meshes from 0, so eye number 3 is mesh 2. The step below lets
    // the meshes follow the number.
    RunUntil([&] { return face->eyeNoL == 3; }, "a blink", 4);
    Step();
    EXPECT_TRUE(face->EyeMesh(true, 2)->IsActiveSelf());
    EXPECT_FALSE(face->EyeMesh(true, 0)->IsActiveSelf());
    // The eye item brings four frames a side; the others show the first.
    EXPECT_TRUE(face->EyeMesh(true, 5));
}

TEST_F(AvatarRigTest, AMissingClipOrItemStillLetsWaitersOn)
{
    ::fashion::Coordinate outfit = BasicOutfit();
    Wear(outfit, "accessories", "9999-9-999-F");
    // The failed load is expected, so its messages are allowed before the build causes them.
    AllowError("AssetLoadError");
    AllowError("9999");
    const Ref<Diz> rig = Build(outfit);
    EXPECT_EQ(std::ranges::count(WornIds(*rig), "9999-9-999-F"), 0);

    bool finished = false;
    // The callback must come even though there is no such clip; otherwise code that waits for an
    // animation to end would wait for good.
    rig->Animation()->Play("NO_SUCH_clip", 0, false, {this, [&] { finished = true; }});
    RunUntil([&] { return finished; }, "the finish of a clip that is missing", 2);

    AllowError("nohom");
    // An item can be left out, but without a body there is nothing to build on, so this throws.
    EXPECT_THROW(Await(ZizIviriza::CreateBodyAsync("nohom", nullptr)), Error);
}

// A torso of named items is built of all of them or fails; one from an outfit leaves a missing item out.
TEST_F(AvatarRigTest, ATorsoOfNamedItemsFailsOnAMissingOneWhereAnOutfitsTorsoLeavesItOut)
{
    ::fashion::Coordinate outfit = BasicOutfit();
    Wear(outfit, "accessories", "9999-9-999-F");
    AllowError("AssetLoadError");
    AllowError("9999");
    // Torsos are made by the builder directly and not through Build, which would have loaded the
    // manifest on its first call.
    ASSERT_TRUE(Await(assets->LoadManifestAsync()));
    const Ref<Diz> torso = Await(ZizIviriza::CreateTorsoAsync(outfit, nullptr));
    EXPECT_EQ(std::ranges::count(WornIds(*torso), "9999-9-999-F"), 0);
    EXPECT_FALSE(WornIds(*torso).empty());

    const std::string shoes = outfit.wearing().shoes().id();
    ASSERT_FALSE(shoes.empty());
    // A list of ids is taken as it stands: the torso wears the shoes alone, with no default hair
    // or clothes added.
    const Ref<Diz> named = Await(ZizIviriza::CreateTorsoAsync(std::string(ZizIviriza::TorsoPath), {shoes}, nullptr));
    EXPECT_THAT(WornIds(*named), ElementsAre(shoes));
    EXPECT_THROW(
        Await(ZizIviriza::CreateTorsoAsync(std::string(ZizIviriza::TorsoPath), {shoes, "9999-9-999-F"}, nullptr)),
        Error);
}

TEST_F(AvatarRigTest, AFrozenPoseStaysPut)
{
    const Ref<Diz> rig = Build(BasicOutfit());
    const Ref<Animator> animator = AnimatorOf(*rig);
    rig->Animation()->Play(Type::Idle3, 0, true);
    // The clip is taken from the animator, so the test waits until the wave is really the current
    // one.
    RunUntil([&] { return animator->CurrentClip() && animator->CurrentClip()->Name() == "COMM_3_wait3"; }, "the wave");
    const Ref<AnimationClip> wave = animator->CurrentClip();
    Await(rig->Animation()->PlayPause(wave, 0.3f));
    const Rotation arm = rig->FindChildNodeInBody("b_ART")->LocalRotation();
    Advance(1);
    // The rotations are compared exactly: after a second of frames the arm must not have moved at
    // all.
    EXPECT_EQ(rig->FindChildNodeInBody("b_ART")->LocalRotation(), arm);
    EXPECT_EQ(animator->Speed(), 0);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

namespace {

/// Halves a picture, averaging each square of four pixels.
Bitmap Halved(const Bitmap& picture)
{
    // The size is rounded down, so a last odd row or column is left out.
    Bitmap half(picture.Width() / 2, picture.Height() / 2);
    for (int y = 0; y < half.Height(); ++y)
        for (int x = 0; x < half.Width(); ++x) {
            // Four channel values add up to as much as 1020, too much for a byte, so they are
            // summed as int. The division rounds down: 1019 becomes 254.
            int sum[4] = {};
            for (const auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                const Rgba8 pixel = picture.At(2 * x + dx, 2 * y + dy);
                sum[0] += pixel.r;
                sum[1] += pixel.g;
                sum[2] += pixel.b;
                sum[3] += pixel.a;
            }
            half.At(x, y) = {static_cast<std::uint8_t>(sum[0] / 4), static_cast<std::uint8_t>(sum[1] / 4),
                             static_cast<std::uint8_t>(sum[2] / 4), static_cast<std::uint8_t>(sum[3] / 4)};
        }
    return half;
}

// Copies pixel for pixel without clipping, so the whole picture must fit on the sheet at that
// place.
void Paste(Bitmap& sheet, const Bitmap& picture, int left, int top)
{
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            sheet.At(left + x, top + y) = picture.At(x, y);
}

// One column of the contact sheet. A clip name, when given, is played instead of the type, and the
// seconds count from when the clip is seen running.
struct Pose {
    Type type;
    double seconds;
    bool mirrored = false;
    std::string clip = {};
};

} // namespace

class AvatarContactSheet : public AvatarFixture {
protected:
    // Creatures have a static manager of their own beside the avatar's. It is set after the base
    // fixture is ready and cleared before the base is torn down.
    AvatarContactSheet() { PomletCreator::SetManager(Make<BuiltBundleAssets>(), nullptr); }
    void TearDown() override
    {
        PomletCreator::SetManager(nullptr, nullptr);
        AvatarFixture::TearDown();
    }

    // The creature comes back already playing its idle loop, so it is in a living pose when
    // photographed.
    Ref<Pomlet> Creature(const std::string& species)
    {
        const Ref<Pomlet> pomlet = Await(PomletCreator::CreateAsync(species, std::vector<std::string>{}, nullptr));
        pomlet->Animation()->Play(PomletAnimationType::Idle, 0, true);
        return pomlet;
    }
};

// Carrying and riding, with the creature under the avatar's hug point or the avatar on the creature's back.
TEST_F(AvatarContactSheet, CarriesAndRides)
{
    const Ref<Diz> carrier = Build(BasicOutfit());
    const Ref<Node> body = carrier->FindChildNodeInBody("b_B");
    const Ref<Node> hand = carrier->FindChildNodeInBody("b_ARB");
    const Ref<Pomlet> hugged = Creature("001-m-000");
    // Attaching makes the creature a child of the avatar's node l_2, so it follows the pose that
    // is played next.
    carrier->Attach(hugged->GetNode(), {0, 0, 0}, ExternalPomletAttachType::HomHug1);
    carrier->Animation()->Play(Type::Pom1, 0, true);
    Advance(0.5);
    EXPECT_EQ(hugged->GetNode().Parent()->Name(), "l_2");
    // In front of the body and behind the near hand.
    const double depth = hugged->GetNode().PreciseWorldPosition().z;
    // Depth grows away from the camera, so the creature's z must lie between the hand's and the
    // body's.
    EXPECT_LT(depth, body->PreciseWorldPosition().z);
    EXPECT_GT(depth, hand->PreciseWorldPosition().z);
    const Bitmap carry = Picture();
    Save(carry, "carry");
    // The first pair is removed, and a frame passes, so that it does not show in the picture of
    // the ride.
    carrier->GetNode().Destroy();
    Step();

    const Ref<Pomlet> mount = Creature("004-m-000");
    // The sizes are set before the two are joined: the mount is enlarged to 2.2 and the rider
    // reduced to 0.6, with its shadow hidden.
    mount->SetScale(2.2f);
    const Ref<Diz> rider = Build(BasicOutfit());
    rider->SetScale(0.6f);
    rider->SetShadowVisible(false);
    mount->Attach(rider->GetNode(), {0, -1.05f}, ExternalPomletAttachType::RidePomlet, false);
    rider->Animation()->Play(Type::Pom5, 0, true);
    Advance(0.5);
    Save(Picture(), "ride");
}

// Four outfits in six poses and facing left, for the eye: build/screenshots/AvatarContactSheet/sheet.png.
TEST_F(AvatarContactSheet, OutfitsColoursAndPoses)
{
    // Each row starts as a copy of the basic outfit, and the first stays that way for comparison.
    // Later rows change only what they name, so the face items and any colours not set stay the
    // same.
    std::vector<::fashion::Coordinate> outfits(6, BasicOutfit());
    Wear(outfits[1], "front_hair", "1001-1-011-F");
    Wear(outfits[1], "back_hair", "1001-1-012-F");
    Wear(outfits[1], "tops", "1001-1-023-F");
    Wear(outfits[1], "bottoms", "1001-1-024-F");
    Wear(outfits[1], "shoes", "1001-1-025-F");
    Wear(outfits[1], "accessories", "1001-1-030-F");
    outfits[1].mutable_color()->set_body_index(3);
    outfits[1].mutable_color()->set_eye_index(12);
    outfits[1].mutable_color()->set_mouth_index(20);
    Wear(outfits[2], "onepiece", "1001-1-020-F");
    Wear(outfits[2], "outers", "1001-1-021-F");
    Wear(outfits[2], "accessories", "1001-1-032-F");
    outfits[2].mutable_color()->set_body_index(8);
    outfits[2].mutable_color()->set_eye_index(1);
    outfits[2].mutable_color()->set_cheek_index(5);
    Wear(outfits[3], "tops", "1002-1-023-F");
    // Tops do not raise the order, so this accessory gets 20 and the beanie below gets 21.
    Wear(outfits[3], "accessories", "1001-1-034-F");
    outfits[3].mutable_color()->set_body_index(6);
    outfits[3].mutable_color()->set_eye_index(18);
    outfits[3].mutable_color()->set_eye_brow_index(11);
    Wear(outfits[3], "accessories", "1003-1-030-F");
    Wear(outfits[4], "tops", "1002-1-023-F");
    Wear(outfits[4], "bottoms", "1002-1-024-F");
    Wear(outfits[4], "shoes", "1002-1-025-F");
    Wear(outfits[4], "accessories", "1002-1-030-F");
    Wear(outfits[4], "accessories", "1001-1-033-F");
    outfits[4].mutable_color()->set_body_index(1);
    outfits[4].mutable_color()->set_eye_index(20);
    // Orders in this row: hair, inners and the outer all get 20, since none of them finds an outer
    // or accessory before it. The two accessories get 21 and 22, and the last two items both get
    // 23.
    Wear(outfits[5], "front_hair", "1001-1-011-F");
    Wear(outfits[5], "back_hair", "1001-1-012-F");
    Wear(outfits[5], "inners", "1001-1-022-F");
    Wear(outfits[5], "outers", "1001-1-021-F");
    Wear(outfits[5], "accessories", "1001-1-036-F");
    Wear(outfits[5], "accessories", "1001-1-035-F");
    Wear(outfits[5], "hair_accessories", "1001-1-031-F");
    Wear(outfits[5], "skins", "1001-1-037-F");
    outfits[5].mutable_color()->set_body_index(28);
    outfits[5].mutable_color()->set_eye_index(4);
    outfits[5].mutable_color()->set_mouth_index(7);

    // Type::None is only a filler where the clip is named. The last pose is the one that faces
    // left.
    const std::vector<Pose> poses{
        {Type::Idle1, 0.4}, {Type::Idle3, 0.5}, {Type::Pick1, 0.55},      {Type::None, 0.45, false, "walk"},
        {Type::Pom1, 0.5},  {Type::Idle2, 1.0}, {Type::Idle1, 2.45, true}};
    // Cells are half the picture's size, 180 by 300, which is just what Halved returns. Seven
    // poses by six outfits make a sheet of 1260 by 1800.
    const int cellWidth = PictureWidth / 2;
    const int cellHeight = PictureHeight / 2;
    Bitmap sheet(cellWidth * static_cast<int>(poses.size()), cellHeight * static_cast<int>(outfits.size()));
    for (std::size_t row = 0; row < outfits.size(); ++row)
        for (std::size_t column = 0; column < poses.size(); ++column) {
            // The main creature is a peach one: the beanie takes its colours.
            const Ref<Diz> rig =
                Build(outfits[row], {Color::FromRgb(0xFFCFB0), Color::FromRgb(0xFFF3E6), Color::FromRgb(0xD9826A)});
            const Pose& pose = poses[column];
            // The rig is new for each cell, so it faces the usual way unless turned here.
            if (pose.mirrored)
                rig->SetDirection(AvatarDef::Direction::LEFT_DOWN);
            if (pose.clip.empty())
                rig->Animation()->Play(pose.type, 0, true);
            else
                rig->Animation()->Play(pose.clip, 0, true);
            const Ref<Animator> animator = AnimatorOf(*rig);
            // A clip may start some frames after Play, so the pose's seconds are counted only once
            // its state has been reached. That makes each cell show the same moment of the clip.
            RunUntil([&] { return animator->CurrentClip() && animator->CurrentState().name == "VariableAction2"; },
                     "the pose's clip");
            Advance(pose.seconds);
            // The cell's place follows from its indices: row 2 and column 3 start at pixel (540,
            // 600).
            Paste(sheet, Halved(Picture()), cellWidth * static_cast<int>(column), cellHeight * static_cast<int>(row));
            // The avatar is destroyed and a frame stepped before the next one is built, or both
            // would stand in the same picture.
            rig->GetNode().Destroy();
            Step();
        }
    Save(sheet, "sheet");
}

} // namespace Verant::Pomlet
