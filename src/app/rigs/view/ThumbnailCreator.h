#pragma once

#include "app/Prelude.h"
#include "app/rigs/pomlet/PomletBodyColor.h"
#include "engine/core/ScopeGuard.h"
#include "engine/render/Bitmap.h"

#include <optional>
#include <string>
#include <vector>

namespace fashion {
class Coordinate;
}
namespace pomlet {
class PomletInfo;
}
namespace image_upload_enum {
enum UploadKind : int;
}
namespace Engine {
class Camera;
class RenderTexture;
} // namespace Engine

namespace Verant::Pomlet {

class Diz;
class Pomlet;
class PomletProperty;

/// Makes the small pictures of avatars and creatures that are uploaded to the servers: it builds the character out
/// of sight, freezes it, photographs it with its own camera into a square texture and hands the PNG to an upload
/// function; the result is the new picture's address. A feature makes one for its uploads and disposes it after.
class ThumbnailCreator : public Object {
public:
    using UploadKind = ::image_upload_enum::UploadKind;
    using AvatarUpload = Callback<Task<std::optional<std::string>>(std::string png, UploadKind kind)>;
    using PomletUpload = Callback<Task<std::optional<std::string>>(std::string png, std::string pomletUid)>;
    using RemoveCache = Callback<void(const std::string& fileName)>;

    enum class FitMode { RectHolder = 0, ThumbnailRectHolder = 1 };

    static constexpr int PictureSize = 256;
    /// The half-height that frames a creature without a frame of its own.
    static constexpr float DefaultHalfHeight = 3.8f;

    ThumbnailCreator(AvatarUpload avatarUpload, PomletUpload pomletUpload, RemoveCache removeCache);
    explicit ThumbnailCreator(Vec2Int textureSize);
    ~ThumbnailCreator() override;

    virtual void Dispose();
    /// Disposes of the renderer as the enclosing scope is left, by any path: `const auto done =
    /// creator->DisposeOnExit();`.
    [[nodiscard]] auto DisposeOnExit()
    {
        return ScopeGuard([self = Ref<ThumbnailCreator>(this)] { self->Dispose(); });
    }

    /// The avatar's picture with a transparent background; nothing when disposed meanwhile. With `torso` it frames
    /// 12 units around `targetHeight`, otherwise the head: 6 units around 8 units up.
    virtual Task<std::optional<Bitmap>> CreateHomTextureAsync(fashion::Coordinate coordinate,
                                                              std::vector<Color> pomletColors, bool torso,
                                                              float targetHeight, float scale);
    /// Outfit pictures use the torso framing, profile pictures the head. Empty when nothing was uploaded.
    Task<std::string> CreateAndUploadHomThumbnail(fashion::Coordinate coordinate, std::vector<Color> pomletColors,
                                                  UploadKind kind, bool torso);

    virtual Task<std::optional<Bitmap>> CreatePomletTextureAsync(std::string pomletId, std::vector<Color> colors,
                                                                 std::vector<std::string> itemIds);
    /// Photographs the creature already built; with `keepPomlet` it stays for `DestroyPomletObject`.
    Task<std::optional<Bitmap>> CreatePomletTextureAsync(std::vector<Color> colors, FitMode fit, bool keepPomlet);
    void DestroyPomletObject();
    /// The picture of a creature as the server describes it.
    Task<std::string> CreateAndUploadPomletThumbnail(pomlet::PomletInfo info);
    virtual Task<std::string> CreateAndUploadPomletThumbnail(Ref<PomletProperty> pomlet);
    Task<std::string> CreateAndUploadPomletThumbnail(std::string pomletUid, std::string pomletId,
                                                     std::vector<Color> colors, std::vector<std::string> itemIds,
                                                     Callback<> onUpdated);

    float Scale() const { return scale; }
    const Ref<Camera>& PictureCamera() const { return camera; }
    bool IsDisposed() const { return disposed; }

protected:
    /// The picture in the texture, its alpha turned back into coverage.
    Bitmap ReadPicture() const;
    /// Freezes the avatar far from everything, at `homScale`, facing right, and frames it: with `torso` 12 units
    /// around `targetHeight`, otherwise the head.
    void SetUpHomShot(Diz& subject, bool torso, float targetHeight, float homScale);
    /// Holds the creature in its picture pose, or its idle one.
    static Task<> PosePomletForPicture(Ref<Pomlet> subject);
    /// Lets the camera draw until the enclosing scope is left, by any path, and the last picture under way is read.
    /// Between pictures it is off, since a camera that is on sorts out the whole scene every frame for a picture that
    /// nobody reads.
    Hold CameraOn();

    Ref<Diz> hom;
    Ref<Pomlet> pomlet;

private:
    /// Forgets the cached copy of a new picture's address and tells whether there is one.
    bool Uploaded(const std::optional<std::string>& url) const;

    float scale = 1;
    bool disposed = false;
    int shotsUnderWay = 0;
    Ref<Camera> camera;
    Ref<RenderTexture> renderTexture;
    AvatarUpload thumbnailUploadAsync;
    PomletUpload pomletThumbnailUploadAsync;
    RemoveCache removeThumbnailCacheFunc;
};

/// The file name of a picture's address without its folder, query and extension: the key of its cached copy.
std::string ThumbnailCacheKey(std::string_view url);

} // namespace Verant::Pomlet
