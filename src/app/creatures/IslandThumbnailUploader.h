#pragma once

#include "app/rigs/view/ThumbnailCreator.h"
#include "engine/core/Color.h"

#include <filesystem>
#include <string>

namespace Engine {
class Camera;
class RenderTexture;
} // namespace Engine

namespace Verant::Pomlet {

/// Takes one picture of the island from a camera of its own, looking down on the whole field into a texture: as a
/// PNG for an upload, as a file, or as a picture kept for a preview. The background is the island camera's colour,
/// always opaque.
///
///     const auto uploader = Make<IslandThumbnailUploader>(Vec2Int{330, 330}, islandCamera->BackgroundColor());
///     const std::string url = co_await uploader->UploadThumbnail(kind, upload);
class IslandThumbnailUploader final : public Object {
public:
    static constexpr float DefaultOrthographicSize = 11;
    static constexpr float DefaultCameraHeight = 3;
    /// The size that takes in the whole island with its sky, for a picture saved to a file.
    static constexpr float FileOrthographicSize = 24.36f;
    static constexpr int RenderFrames = 2;

    IslandThumbnailUploader(Vec2Int size, Color backgroundColor, float orthographicSize = DefaultOrthographicSize,
                            float cameraHeight = DefaultCameraHeight);
    ~IslandThumbnailUploader() override;

    /// The picture in colour without transparency, handed to `uploadPngAsync`; its answer, empty for none. The
    /// camera goes with the picture.
    Task<std::string> UploadThumbnail(ThumbnailCreator::UploadKind uploadKind,
                                      ThumbnailCreator::AvatarUpload uploadPngAsync);
    /// The whole island in colour without transparency, written to the file. The camera goes with the picture.
    Task<> SaveThumbnailPng(std::filesystem::path filePath);
    /// The picture in colour without transparency; the camera stays for more, until the uploader goes.
    Task<Bitmap> MakeIslandThumbnail();

    const Ref<Camera>& TextureCamera() const { return textureCamera; }

private:
    /// The picture, opaque, with the camera and its texture released.
    std::string TakeOpaquePng();

    Ref<RenderTexture> renderTexture;
    Ref<Camera> textureCamera;
};

} // namespace Verant::Pomlet
