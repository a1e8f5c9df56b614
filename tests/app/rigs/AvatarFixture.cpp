/*
 * Sets up a scene with one camera that draws avatars into an off-screen picture, and offers
 * helpers to dress, build, photograph and sample them. A test usually makes a coordinate with
 * BasicOutfit, adds items with Wear, hands it to Build, then reads colours from Picture with At.
 * The asset handler is registered with the static avatar builder for the length of a test, so
 * TearDown has to take it out again. The handler's manifest is loaded only by the first Build.
 */
#include "AvatarFixture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/net/Url.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace Verant::Pomlet {

namespace {

// With a half height of 5.8 the picture shows y from -0.2 to 11.4 and, at 360 by 600 pixels, x
// from -3.48 to 3.48.
constexpr Vec3 CameraPlace{0, 5.6f, -5};

} // namespace

AvatarFixture::AvatarFixture()
{
    assets = Make<AssetHandler>(FileUrl((Resources::BuildFolder() / "remote").string()), std::vector<std::string>{});
    ZizIviriza::SetManager(*assets);
    const Ref<Node> eye = Node::Create("camera");
    eye->SetWorldPosition(CameraPlace);
    camera = eye->Add<Camera>();
    camera->SetSize(HalfHeight);
    camera->SetPlanes(-1, 20);
    camera->SetBackgroundColor(Color::FromRgb(0xFFF8EC));
    target = Make<RenderTexture>(PictureWidth, PictureHeight);
    camera->SetTarget(target);
}

// The builder lets go of the handler before it is disposed, and the engine is torn down last, once
// nothing here needs it.
void AvatarFixture::TearDown()
{
    ZizIviriza::Clear();
    assets->Dispose();
    EngineTest::TearDown();
}

::fashion::Coordinate AvatarFixture::BasicOutfit()
{
    ::fashion::Coordinate coordinate;
    auto& wearing = *coordinate.mutable_wearing();
    wearing.mutable_shape()->set_id("0-1-001-F");
    wearing.mutable_eye()->set_id("0-1-002-F");
    wearing.mutable_eyebrow()->set_id("0-1-003-F");
    wearing.mutable_nose()->set_id("0-1-004-F");
    wearing.mutable_mouth()->set_id("0-1-005-F");
    wearing.mutable_cheek()->set_id("0-1-006-F");
    wearing.mutable_shoes()->set_id("0-0-004-F");
    // The basic items get orders 1 to 7. Wear starts at 20, so whatever it adds comes after them.
    int order = 1;
    for (auto* slot :
         {wearing.mutable_shape(), wearing.mutable_eye(), wearing.mutable_eyebrow(), wearing.mutable_nose(),
          wearing.mutable_mouth(), wearing.mutable_cheek(), wearing.mutable_shoes()})
        slot->set_order(order++);
    auto& colors = *coordinate.mutable_color();
    colors.set_body_index(0);
    colors.set_eye_index(24);
    colors.set_eye_brow_index(4);
    colors.set_mouth_index(0);
    colors.set_cheek_index(4);
    return coordinate;
}

// The slot must be the name of a WearingItem field, because the message found through reflection
// is cast without a check. A repeated field gains an item, and a single one is overwritten.
void AvatarFixture::Wear(::fashion::Coordinate& coordinate, const std::string& slot, const std::string& id)
{
    auto& wearing = *coordinate.mutable_wearing();
    const auto* field = wearing.GetDescriptor()->FindFieldByName(slot);
    // Only accessories and outers already worn raise the order: a first accessory gets 20 and the
    // next 21, while two single slots filled in a row both get 20.
    const int order = 20 + wearing.accessories_size() + wearing.outers_size();
    if (field->is_repeated()) {
        auto* item = static_cast<::fashion::WearingItem*>(wearing.GetReflection()->AddMessage(&wearing, field));
        item->set_id(id);
        item->set_order(order);
        return;
    }
    auto* item = static_cast<::fashion::WearingItem*>(wearing.GetReflection()->MutableMessage(&wearing, field));
    item->set_id(id);
    item->set_order(order);
}

Ref<Diz> AvatarFixture::Build(const ::fashion::Coordinate& coordinate, std::vector<Color> pomletColors)
{
    if (!assets->IsValid())
        EXPECT_TRUE(Await(assets->LoadManifestAsync()));
    return Await(ZizIviriza::CreateAsync(coordinate, std::move(pomletColors), nullptr));
}

Bitmap AvatarFixture::Picture()
{
    // The frame lets changes made since the last picture reach the render target before it is
    // read.
    Step();
    Bitmap picture = target->Read();
    picture.MakeOpaque();
    return picture;
}

Rgba8 AvatarFixture::At(const Bitmap& picture, float x, float y) const
{
    // One pixel is 11.6 / 600, about 0.0193 units. The point (-1.38, 3.9) falls on column 108 and
    // row 387; rows count downwards, so y is subtracted. Points outside the picture are clamped to
    // its border.
    const float unitsPerPixel = 2 * HalfHeight / PictureHeight;
    const int column = FloorToInt(PictureWidth / 2.0f + (x - CameraPlace.x) / unitsPerPixel);
    const int row = FloorToInt(PictureHeight / 2.0f - (y - CameraPlace.y) / unitsPerPixel);
    return picture.At(std::clamp(column, 0, PictureWidth - 1), std::clamp(row, 0, PictureHeight - 1));
}

void AvatarFixture::Save(const Bitmap& picture, const std::string& name) const
{
    // The folder is named after the running test's suite, so this can be called only while a test
    // runs.
    const auto& test = *::testing::UnitTest::GetInstance()->current_test_info();
    Files::Write(Resources::BuildFolder().parent_path() / "screenshots" / test.test_suite_name() / (name + ".png"),
                 picture.EncodePng());
}

} // namespace Verant::Pomlet
