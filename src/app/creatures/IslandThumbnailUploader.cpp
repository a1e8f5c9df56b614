#include "app/creatures/IslandThumbnailUploader.h"

#include "engine/async/Wait.h"
#include "engine/core/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

namespace {

constexpr float NearPlane = -5;
constexpr float FarPlane = 4;

} // namespace

IslandThumbnailUploader::IslandThumbnailUploader(Vec2Int size, Color backgroundColor, float orthographicSize,
                                                 float cameraHeight)
{
    renderTexture = Make<RenderTexture>(size.x, size.y);
    const Ref<Node> eye = Node::Create("ThumbnailCamera");
    eye->SetWorldPosition({0, cameraHeight, 0});
    textureCamera = eye->Add<Camera>();
    textureCamera->SetClear(CameraClear::SolidColor);
    // A picture for others has no holes: the background is opaque whatever the island's colour says.
    textureCamera->SetBackgroundColor(backgroundColor.WithAlpha(1));
    textureCamera->SetCullingMask(LayerMask{});
    textureCamera->SetSize(orthographicSize);
    textureCamera->SetPlanes(NearPlane, FarPlane);
    textureCamera->SetTarget(renderTexture);
}

IslandThumbnailUploader::~IslandThumbnailUploader()
{
    // A preview that is let go takes its camera along, so that nothing goes on drawing for nobody.
    if (textureCamera)
        textureCamera->GetNode().Destroy();
}

std::string IslandThumbnailUploader::TakeOpaquePng()
{
    Bitmap picture = renderTexture ? renderTexture->Read() : Bitmap();
    renderTexture = nullptr;
    if (textureCamera) {
        textureCamera->SetTarget(nullptr);
        textureCamera->GetNode().Destroy();
    }
    picture.MakeOpaque();
    return picture.IsEmpty() ? std::string() : picture.EncodePng();
}

Task<std::string> IslandThumbnailUploader::UploadThumbnail(ThumbnailCreator::UploadKind uploadKind,
                                                           ThumbnailCreator::AvatarUpload uploadPngAsync)
{
    co_await DelayFrames(RenderFrames);
    std::string png = TakeOpaquePng();
    if (png.empty() || !uploadPngAsync)
        co_return std::string();
    const std::optional<std::string> answer = co_await uploadPngAsync(std::move(png), uploadKind);
    co_return answer.value_or(std::string());
}

Task<> IslandThumbnailUploader::SaveThumbnailPng(std::filesystem::path filePath)
{
    if (textureCamera) {
        textureCamera->SetSize(FileOrthographicSize);
        textureCamera->GetNode().SetWorldPosition(Vec3(0));
    }
    co_await DelayFrames(RenderFrames);
    // No picture leaves a file that was there as it was.
    if (std::string png = TakeOpaquePng(); !png.empty())
        Files::Write(filePath, png);
}

Task<Bitmap> IslandThumbnailUploader::MakeIslandThumbnail()
{
    co_await DelayFrames(RenderFrames);
    // A camera's picture over an opaque background keeps no alpha of its own: shown as it is read, it would be clear.
    Bitmap picture = renderTexture ? renderTexture->Read() : Bitmap();
    picture.MakeOpaque();
    co_return picture;
}

} // namespace Verant::Pomlet
