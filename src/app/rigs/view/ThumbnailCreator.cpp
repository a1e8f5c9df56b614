/*
 * Control runs in three layers: the upload methods ask a texture method for a bitmap, the texture
 * method places one character and aims the camera at it, and the camera hold keeps drawing on
 * until the pixels are read. The character under way is kept in a member so that Dispose can
 * destroy it while a coroutine is suspended. After a wait, the disposed flag is therefore looked
 * at again before the camera or texture is used. A picture that can't be made travels up as an
 * empty optional and ends as an empty address.
 */
#include "app/rigs/view/ThumbnailCreator.h"

#include "app/model/account/PomletProperty.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/rigs/view/RigRawRenderer.h"
#include "app/rigs/view/ThumbnailRectHolder.h"
#include "common/common_pomlet.pb.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "enum/image_upload_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

namespace {

// Head framing: 3 units each way around a centre 8 units up, so the picture spans heights 5 to 11
// above the avatar's position.
constexpr float ProfileHeight = 8;
constexpr float ProfileHalfHeight = 3;
constexpr float OutfitHalfHeight = 6;
// The centre that the upload path uses for torso pictures; with a half-height of 6 they span
// heights -1 to 11.
constexpr float OutfitTargetHeight = 5;
// Switching the camera on draws nothing by itself: frames have to pass before the texture holds
// the subject.
constexpr int FramesBeforePicture = 2;

} // namespace

std::string ThumbnailCacheKey(std::string_view url)
{
    // The query goes first because it may itself contain a slash or a dot. For example
    // "pics/a.b.png?v=1/2" becomes "pics/a.b.png", then "a.b.png", then "a.b": only the last
    // extension is dropped.
    url = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = url.rfind('/');
    std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

ThumbnailCreator::ThumbnailCreator(AvatarUpload avatarUpload, PomletUpload pomletUpload, RemoveCache removeCache)
    : ThumbnailCreator(Vec2Int(PictureSize))
{
    thumbnailUploadAsync = std::move(avatarUpload);
    pomletThumbnailUploadAsync = std::move(pomletUpload);
    removeThumbnailCacheFunc = std::move(removeCache);
}

// Used alone, this constructor leaves the upload callbacks empty: pictures can still be taken, but
// the upload methods then return an empty address.
ThumbnailCreator::ThumbnailCreator(Vec2Int textureSize)
{
    const Ref<Node> eye = Node::Create("ThumbnailCamera");
    camera = eye->Add<Camera>();
    camera->SetClear(CameraClear::SolidColor);
    camera->SetBackgroundColor(Color::White());
    // The camera is later put at the subject's own depth, so the near plane has to lie at -1 for
    // the parts on both sides of that depth to be drawn.
    camera->SetPlanes(-1, 1);
    renderTexture = Make<RenderTexture>(textureSize.x, textureSize.y);
    camera->SetTarget(renderTexture);
    camera->SetEnabled(false);
}

ThumbnailCreator::~ThumbnailCreator()
{
    if (!disposed && camera)
        camera->GetNode().Destroy();
}

// Can be called twice, since each step tolerates what is already null. Coroutines that are still
// waiting see the flag when they resume and stop without a picture.
void ThumbnailCreator::Dispose()
{
    renderTexture = nullptr;
    if (hom)
        hom->GetNode().Destroy();
    hom = nullptr;
    DestroyPomletObject();
    if (camera) {
        camera->SetTarget(nullptr);
        camera->GetNode().Destroy();
    }
    camera = nullptr;
    disposed = true;
}

Bitmap ThumbnailCreator::ReadPicture() const
{
    Bitmap picture = renderTexture->Read();
    // The cleared background reads as full alpha and the inversion makes it transparent, so this
    // must happen exactly once per read.
    picture.InvertAlpha();
    return picture;
}

Task<std::optional<Bitmap>> ThumbnailCreator::CreateHomTextureAsync(fashion::Coordinate coordinate,
                                                                    std::vector<Color> pomletColors, bool torso,
                                                                    float targetHeight, float homScale)
{
    if (hom)
        hom->GetNode().Destroy();
    hom = nullptr;
    const Ref<Diz> made = co_await ZizIviriza::CreateAsync(std::move(coordinate), std::move(pomletColors), nullptr);
    // While the avatar was being built the member was null, so Dispose could not reach the new
    // one; it has to be destroyed here.
    if (disposed) {
        made->GetNode().Destroy();
        co_return std::nullopt;
    }
    // Stored before the next wait, so that a Dispose during the frames below destroys the avatar
    // and the early return has nothing left to clean up.
    hom = made;
    SetUpHomShot(*made, torso, targetHeight, homScale);
    // The hold has to stay a named local: it lives across the wait and the read, and its
    // destruction switches the camera off.
    const auto shooting = CameraOn();
    co_await DelayFrames(FramesBeforePicture);
    if (disposed)
        co_return std::nullopt;
    Bitmap picture = ReadPicture();
    made->GetNode().Destroy();
    hom = nullptr;
    co_return picture;
}

void ThumbnailCreator::SetUpHomShot(Diz& subject, bool torso, float targetHeight, float homScale)
{
    subject.PauseSpringBones();
    subject.Animation()->Pause(true);
    subject.SetPosition(OffScreenPlace());
    subject.SetScale(homScale);
    subject.SetDirection(AvatarDef::Direction::RIGHT_DOWN);
    subject.GetNode().SetActive(true);
    // The position is read back after the move because the place is random. The heights are not
    // multiplied by homScale, so another scale changes how much of the frame the avatar fills.
    camera->GetNode().SetWorldPosition(subject.GetPosition() + Vec3(0, torso ? targetHeight : ProfileHeight, 0));
    camera->SetSize(torso ? OutfitHalfHeight : ProfileHalfHeight);
}

Task<> ThumbnailCreator::PosePomletForPicture(Ref<Pomlet> subject)
{
    // A creature without an animation component is left as it stands.
    if (PomletAnimation* clips = subject->Animation()) {
        const PomletAnimationType pose = clips->ExistsAnimation(PomletAnimationType::Thumbnail)
                                             ? PomletAnimationType::Thumbnail
                                             : PomletAnimationType::Idle;
        co_await clips->PlayPause(pose, 0);
    }
}

Hold ThumbnailCreator::CameraOn()
{
    if (!camera)
        return {};
    // Counts overlapping pictures: with two under way the count is 2, the first to finish lowers
    // it to 1 and the camera stays on, the second reaches 0 and switches it off. The camera is
    // tested again at release because Dispose may have cleared it by then.
    ++shotsUnderWay;
    camera->SetEnabled(true);
    return Hold(Callback<>(this, [this] {
        if (--shotsUnderWay == 0 && camera)
            camera->SetEnabled(false);
    }));
}

bool ThumbnailCreator::Uploaded(const std::optional<std::string>& url) const
{
    if (!url || url->empty())
        return false;
    // The key ignores the query, so a new address with the same file name as an earlier one still
    // drops the earlier copy.
    removeThumbnailCacheFunc(ThumbnailCacheKey(*url));
    return true;
}

Task<std::string> ThumbnailCreator::CreateAndUploadHomThumbnail(fashion::Coordinate coordinate,
                                                                std::vector<Color> pomletColors, UploadKind kind,
                                                                bool torso)
{
    const std::optional<Bitmap> picture =
        co_await CreateHomTextureAsync(std::move(coordinate), std::move(pomletColors), torso, OutfitTargetHeight, 1);
    // The upload callback is looked at only after the picture has been taken, so without one the
    // work is done and the result dropped.
    if (!picture || !thumbnailUploadAsync)
        co_return "";
    const std::optional<std::string> url = co_await thumbnailUploadAsync(picture->EncodePng(), kind);
    co_return Uploaded(url) ? *url : "";
}

Task<std::optional<Bitmap>> ThumbnailCreator::CreatePomletTextureAsync(std::string pomletId, std::vector<Color> colors,
                                                                       std::vector<std::string> itemIds)
{
    DestroyPomletObject();
    const Ref<Pomlet> made = co_await PomletCreator::CreateAsync(std::move(pomletId), std::move(itemIds), nullptr);
    if (disposed || !made) {
        if (made)
            made->GetNode().Destroy();
        co_return std::nullopt;
    }
    // From here on the member owns the creature, so Dispose can destroy it during the pose, and
    // the overload called below finds it there.
    pomlet = made;
    made->SetPosition(OffScreenPlace());
    co_await PosePomletForPicture(made);
    co_return co_await CreatePomletTextureAsync(std::move(colors), FitMode::ThumbnailRectHolder, false);
}

// Needs a creature already built and moved out of sight; without one the result is empty.
Task<std::optional<Bitmap>> ThumbnailCreator::CreatePomletTextureAsync(std::vector<Color> colors, FitMode fit,
                                                                       bool keepPomlet)
{
    const Ref<Pomlet> subject = pomlet;
    if (!subject || disposed)
        co_return std::nullopt;
    subject->PauseSpringBones();
    // Exactly three colours recolour the creature; with any other number it keeps the colours it
    // has.
    if (colors.size() == 3)
        subject->SetColor({colors[0], colors[1], colors[2]});
    Vec3 place = subject->GetPosition();
    // Scale and direction must be set before the frame is read, because its size and offset are
    // worked out from the node's current world scale and turn.
    subject->SetScale(scale);
    subject->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    subject->SetShadowVisible(false);
    float halfHeight = DefaultHalfHeight;
    // Inactive nodes are searched too, since the creature is switched on only after it has been
    // framed.
    const Ref<ThumbnailRectHolder> frame =
        subject->GetNode().GetInChildren<ThumbnailRectHolder>(Search::IncludeInactive);
    if (fit == FitMode::ThumbnailRectHolder) {
        // With size 7, offset (0, 3) and a world scale of 1, the camera centres 3 units above the
        // creature and sees 3.5 units each way. Without a frame it centres on the creature's
        // position at the default half-height.
        if (frame) {
            place += frame->Offset();
            halfHeight = frame->Size().y * 0.5f;
        }
    } else {
        const Ref<RectHolder> touch = subject->GetNode().GetInChildren<RectHolder>(Search::IncludeInactive);
        if (!touch || !frame)
            throw Error("The creature has no touch rectangle and picture frame to be framed by");
        const Vec3 area = touch->Size();
        // The picture frame wins only when it is taller than both sides of the touch rectangle: a
        // frame of 8 against 6 by 5 gives a half-height of 4. Against 9 by 5 the touch rectangle
        // wins, and its longer side gives 4.5 around its own centre.
        if (frame->Size().y > area.x && frame->Size().y > area.y) {
            place += frame->Offset();
            halfHeight = std::max(frame->Size().y * 0.5f, DefaultHalfHeight);
        } else {
            halfHeight = std::max({DefaultHalfHeight, area.x, area.y}) * 0.5f;
            place += touch->Offset();
        }
    }
    camera->GetNode().SetWorldPosition(place);
    camera->SetSize(halfHeight);
    subject->GetNode().SetActive(true);
    const auto shooting = CameraOn();
    co_await DelayFrames(FramesBeforePicture);
    if (disposed)
        co_return std::nullopt;
    Bitmap picture = ReadPicture();
    // A kept creature stays in the member until the next DestroyPomletObject or Dispose.
    if (!keepPomlet)
        DestroyPomletObject();
    co_return picture;
}

void ThumbnailCreator::DestroyPomletObject()
{
    if (pomlet)
        pomlet->GetNode().Destroy();
    pomlet = nullptr;
}

Task<std::string> ThumbnailCreator::CreateAndUploadPomletThumbnail(pomlet::PomletInfo info)
{
    // Goes through the virtual overload, so a derived class's version serves this entry too. The
    // property is made for this call, so the caller learns the address only from the return value.
    co_return co_await CreateAndUploadPomletThumbnail(Make<PomletProperty>(info));
}

Task<std::string> ThumbnailCreator::CreateAndUploadPomletThumbnail(Ref<PomletProperty> property)
{
    std::vector<std::string> itemIds;
    for (const auto& item : property->WearingItems())
        itemIds.push_back(item.id());
    // A creature's first picture gives it its address; the screens that show it hear of each new one.
    const std::string url = co_await CreateAndUploadPomletThumbnail(property->PomletUid(), property->PomletId(),
                                                                    property->Colors(), std::move(itemIds), {});
    if (url.empty())
        co_return url;
    if (property->ImageUrl().empty())
        property->SetImageUrl(url, url);
    // Notified here and not through the callback of the inner call, so that listeners run after a
    // first address has been stored.
    property->NotifyThumbnailUpdate();
    co_return url;
}

Task<std::string> ThumbnailCreator::CreateAndUploadPomletThumbnail(std::string pomletUid, std::string pomletId,
                                                                   std::vector<Color> colors,
                                                                   std::vector<std::string> itemIds,
                                                                   Callback<> onUpdated)
{
    // This call is virtual: a derived class may supply the picture its own way and still share the
    // upload below.
    const std::optional<Bitmap> picture =
        co_await CreatePomletTextureAsync(std::move(pomletId), std::move(colors), std::move(itemIds));
    if (!picture || !pomletThumbnailUploadAsync)
        co_return "";
    const std::optional<std::string> url = co_await pomletThumbnailUploadAsync(picture->EncodePng(), pomletUid);
    if (!Uploaded(url))
        co_return "";
    onUpdated();
    co_return *url;
}

} // namespace Verant::Pomlet
