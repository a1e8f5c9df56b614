/*
 * Checks the stage on which a shop's avatar stands and tries clothes on. The controller is built
 * from a small template whose cells and places give the expected numbers, and a hand-written item
 * master supplies the clothes. Create loads the asset manifest and builds the avatar, which has to
 * happen before a test moves it, draws it or dresses it. Try and Worn then go through ShopTrying,
 * which acts on that same avatar.
 */
#include "app/rigs/AvatarFixture.h"

#include "app/core/TimeUtility.h"
#include "app/dressup/DressupHom.h"
#include "app/field/Cell.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopTrying.h"
#include "engine/core/Shared.h"
#include "engine/core/Time.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/gacha_enum.pb.h"
#include "master/item_master.pb.h"

#include <google/protobuf/text_format.h>

#include <stdexcept>

namespace Verant::Pomlet {

namespace {

using Direction = AvatarDef::Direction;
using enum ::gacha_enum::GachaType;

// The first id is a whole hairstyle, the next two are its front and back parts, and the hat stands
// alone.
constexpr const char* Bob = "1001-1-010-F";
constexpr const char* BobFront = "1001-1-011-F";
constexpr const char* BobBack = "1001-1-012-F";
constexpr const char* Hat = "1001-1-030-F";

// Expected positions come from these values: a cell is turned into a point by CellPoint, while the
// pair and select places are used as they are written.
constexpr const char* StageXml = R"(<ShopHomController potSelectCell="32 30" potSingleCell="30 30"
    potDoubleCell="30 30, 34 30" potTripleCell="30 30, 32 32, 34 30" potQuadrupleCell="30 30, 32 32, 34 30, 36 28">
  <pairPosition position="-1 -4 0" scale="0.9" time="0.4" direction="RIGHT_DOWN"/>
  <pairPosition position="1 -4 0" scale="0.9" time="0.4" direction="LEFT_DOWN"/>
  <leftSelectPosition position="-2 -3 0" zoomPosition="-1 -2 0" scale="1" time="0.3" direction="RIGHT_DOWN"/>
</ShopHomController>)";

class ShopHomControllerTest : public AvatarFixture {
protected:
    ShopHomControllerTest()
    {
        TimeUtility::UpdateServerTime(Engine::Time::UnixMilliseconds());
        SortingLayer::Define({"Default", "Pot"});
        preview = LoadTemplate(StageXml)->Instantiate<ShopHomController>();
        // The text passes through Format, so the message's own braces are doubled and the numbered
        // ones take the ids. The first row names the two hair parts as its set; the currency row
        // is there as something that cannot be worn.
        const auto rows = MakeShared<::master::ClientItemMstReply>();
        google::protobuf::TextFormat::ParseFromString(Format(R"(checksum: "1"
            item_list {{ id: "{0}" category: fashion type: HAIR set_item_ids: "{1}" set_item_ids: "{2}" }}
            item_list {{ id: "{1}" category: fashion type: FRONT_HAIR }}
            item_list {{ id: "{2}" category: fashion type: BACK_HAIR }}
            item_list {{ id: "{3}" category: fashion type: ACCESSORY_HEAD }}
            item_list {{ id: "8000-1-001-FO" category: currency }})",
                                                             Bob, BobFront, BobBack, Hat),
                                                      rows.Get());
        master->Item().UpdateMaster(rows);
        preview->SetHandler(*master);
        // Only the avatar's preview is handed over; the two null arguments leave the other
        // previews out.
        trying = Make<ShopTrying>(preview, nullptr, nullptr, *master);
    }

    static Vec3 CellPoint(int x, int y) { return Cell::ToScreenSpace(x, y, 0); }

    // The manifest is loaded once, before the avatar is built from its assets. The function
    // returns void because ASSERT_TRUE requires it.
    void Create(::gacha_enum::GachaType type, ::fashion::Coordinate coordinate = BasicOutfit())
    {
        if (!assets->IsValid())
            ASSERT_TRUE(Await(assets->LoadManifestAsync()));
        Await(preview->CreateAsync(type, std::move(coordinate), {}));
        ASSERT_TRUE(preview->GetHom());
    }

    // Toggles an item: one that is off goes on, and one that is on comes off. The result is the
    // text that the try reports.
    std::string Try(const std::string& id)
    {
        return Await(trying->ItemEquipAsync(0, master->Item().GetOrDefault(id), false));
    }

    bool Worn(const std::string& id) const { return trying->IsItemEquipped(0, master->Item().GetOrDefault(id).Get()); }

    // Declared first and so destroyed last, after the preview and the ShopTrying that were given a
    // reference to it.
    Ref<MasterHandler> master = Make<MasterHandler>(Weak<INetworkHandler>());
    Ref<ShopHomController> preview;
    Ref<ShopTrying> trying;
};

} // namespace

TEST_F(ShopHomControllerTest, EveryKindOfGachaHasItsPlaces)
{
    // Compares places by x alone, which is enough to show their order and how far they are spread.
    const auto x = [](const std::vector<ShopHomController::Position>& places) {
        std::vector<float> xs;
        xs.reserve(places.size());
        for (const auto& place : places)
            xs.push_back(place.position.x);
        return xs;
    };
    const float select = CellPoint(32, 30).x;
    // The select cell is the second place for FASHION_B and the first for FASHION. The other
    // places come from the double or triple cells, moved three units outwards: 30 30 goes left,
    // and 34 30 goes right.
    EXPECT_EQ(x(preview->GetPositions(FASHION_B, 2)), (std::vector<float>{CellPoint(30, 30).x - 3, select}));
    EXPECT_EQ(x(preview->GetPositions(FASHION, 3)),
              (std::vector<float>{select, CellPoint(32, 32).x - 3, CellPoint(34, 30).x + 3}));
    EXPECT_EQ(x(preview->GetPositions(FASHION_PAIR, 4)), (std::vector<float>{-1, 1, -7, 7}));
    EXPECT_EQ(preview->GetPositions(ISLAND_AND_FASHION, 2)[1].direction, Direction::LEFT_DOWN);
    // Either half of a creature pair stands as a creature gacha does, and an unknown kind as an island one.
    for (const auto type : {POMLET_FASHION, POMLET_FASHION_A, POMLET_FASHION_B, GACHA_TYPE_UNKNOWN})
        EXPECT_EQ(preview->GetPositions(type, 1)[0].position, CellPoint(30, 30)) << type;
    // The template has cells for one to four places, so both five and zero are refused.
    EXPECT_THROW(preview->GetPositions(ISLAND, 5), std::domain_error);
    EXPECT_THROW(preview->GetPositions(FASHION, 0), std::domain_error);
}

TEST_F(ShopHomControllerTest, TheAvatarGlidesFacingTheWayItGoesAndTurnsOnlyWhenStill)
{
    Create(FASHION);
    DressupHom& hom = *preview->GetHom();
    EXPECT_EQ(hom.GetPosition(), CellPoint(32, 30));
    EXPECT_EQ(hom.GetDirection(), Direction::RIGHT_DOWN);

    // The island place is cell 30 30, to the left of the select cell, so the avatar faces left on
    // the way and takes up the place's own direction on arrival. A turn asked for during the glide
    // is ignored.
    preview->UpdatePosition(ISLAND, false);
    Step();
    EXPECT_TRUE(preview->AnimationPlaying());
    EXPECT_EQ(hom.GetDirection(), Direction::LEFT_DOWN); // On its way to the left.
    preview->Turn();
    EXPECT_EQ(hom.GetDirection(), Direction::LEFT_DOWN);
    Advance(1);
    EXPECT_FALSE(preview->AnimationPlaying());
    EXPECT_EQ(hom.GetPosition(), CellPoint(30, 30));
    EXPECT_EQ(hom.GetDirection(), Direction::RIGHT_DOWN);

    preview->Turn();
    EXPECT_EQ(hom.GetDirection(), Direction::LEFT_DOWN);
    // Takes effect at once, with no glide. Height goes halfway from the template's -3 to its
    // zoomed -2, x stays at -2, and the scale of 1 becomes 1.2.
    preview->UpdatePositionForShop(0.5f, 0.2f, 0);
    EXPECT_EQ(hom.GetPosition(), Vec3(-2, -2.5f, 0));
    EXPECT_FLOAT_EQ(hom.GetScale(), 1.2f);
}

TEST_F(ShopHomControllerTest, ACreatureHalfOfAPairStandsTheAvatarAndAnUnplacedKindBuildsNone)
{
    Create(POMLET_FASHION_A);
    EXPECT_EQ(preview->GetHom()->GetPosition(), CellPoint(30, 30));
    preview->Clear();
    EXPECT_FALSE(preview->GetHom());
    // The stage outlives the theme that asks: an avatar cleared while it is built never stands.
    const Task<> building = preview->CreateAsync(FASHION, BasicOutfit(), {});
    // The build has been started but not awaited, so this clear falls in the middle of it.
    // Awaiting it afterwards lets the rest run, and that rest must not put an avatar on the
    // cleared stage.
    preview->Clear();
    Await(building);
    EXPECT_FALSE(preview->GetHom());
    EXPECT_FALSE(preview->IsCreated());
    // Unlike the unknown type, which is placed as an island one, a value outside the known kinds
    // throws and leaves no avatar behind.
    EXPECT_THROW(Await(preview->CreateAsync(static_cast<::gacha_enum::GachaType>(99), BasicOutfit(), {})),
                 std::domain_error);
    EXPECT_FALSE(preview->GetHom());
}

TEST_F(ShopHomControllerTest, ThePictureFollowsTheZoom)
{
    Create(FASHION);
    const Ref<Camera> eye = Node::Create("eye")->Add<Camera>();
    // The controller follows this value while the picture is in use, so it has to outlive that
    // mode, which is ended below before the test returns.
    ReactiveProperty<float> zoom{0.0f};
    preview->SetupRenderTextureMode(eye, Make<RenderTexture>(180, 320), zoom, nullptr);
    EXPECT_EQ(eye->GetNode().LocalPosition(), Vec3(0, 5, -5));
    EXPECT_FLOAT_EQ(eye->Size(), 10);
    preview->UpdatePositionForShop(0, 0, 0); // A place of scale 1.
    const std::vector<Rect> feet = preview->GetScreenPosition(0);
    EXPECT_FLOAT_EQ(feet[0].width, 180);
    EXPECT_FLOAT_EQ(feet[0].height, 240);

    // Setting the value moves the camera at once, with no frame in between: its height goes from 5
    // to 2 and its size from 10 to 2. The width on screen doubles from 180 to 360.
    zoom.SetValue(1);
    EXPECT_FLOAT_EQ(eye->GetNode().LocalPosition().y, 2);
    EXPECT_FLOAT_EQ(eye->Size(), 2);
    EXPECT_FLOAT_EQ(preview->GetScreenPosition(1)[0].width, 360);
    preview->DisposeRenderTextureMode();
    EXPECT_FALSE(eye->Target());
}

// A hairstyle stands for its front and back parts.
TEST_F(ShopHomControllerTest, AHairstyleGoesOnAndComesOffAsASet)
{
    Create(FASHION);
    DressupHom& hom = *preview->GetHom();
    EXPECT_FALSE(Worn(Bob));

    EXPECT_EQ(Try(BobBack), "");
    EXPECT_TRUE(Worn(Bob)); // One part is enough.
    // The back part alone already counts as wearing the style, yet trying the style now adds the
    // missing front and does not take the back off. Only the next try, with both parts on, removes
    // them together.
    EXPECT_EQ(Try(Bob), "");
    EXPECT_TRUE(hom.IsEquip(BobFront));
    EXPECT_TRUE(hom.IsEquip(BobBack));

    EXPECT_EQ(Try(Bob), "");
    EXPECT_FALSE(hom.IsEquip(BobFront));
    EXPECT_FALSE(hom.IsEquip(BobBack));

    EXPECT_EQ(Try(Hat), "");
    EXPECT_TRUE(Worn(Hat));
    // What the stage cannot show is neither tried nor worn.
    EXPECT_EQ(Try("8000-1-001-FO"), "");
    EXPECT_FALSE(Worn("8000-1-001-FO"));
    // A missing item row counts as not worn, so callers may pass a null pointer.
    EXPECT_FALSE(trying->IsItemEquipped(0, nullptr));
}

} // namespace Verant::Pomlet
