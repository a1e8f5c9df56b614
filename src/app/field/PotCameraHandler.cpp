/*
 * Sets the size and position of an orthographic camera so that its view stays within a fixed
 * picture. The constructor derives the view and play sizes from the screen's shape, and most moves
 * pass through WithinViewport, which limits the centre for a given size. Eased moves run as two
 * tweens, one on the camera and one on its node, and gestures are ignored while either runs.
 * Following is a separate subscription that steps every frame. A watch on the camera's size feeds
 * the play-mode flag and the scale stream, whichever method changed the size.
 */
#include "app/field/PotCameraHandler.h"

#include "engine/animation/Tweens.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

namespace {

constexpr float CameraZ = -5;
constexpr float NearPlane = -1;
constexpr float FarPlane = 11;
constexpr float PlayModeThreshold = 0.4f;
constexpr float HalfPictureHeight = PotCameraHandler::SkyHeight / 200;
constexpr float PictureRatio = PotCameraHandler::SkyHeight / PotCameraHandler::SkyWidth;
constexpr float FollowShare = 0.2f;
constexpr float FollowSizeOffset = 1.5f;
constexpr float FocusSizeOffset = 0.5f;

float ClampAxis(float value, float min, float max)
{
    // A view wider or taller than the allowed range leaves min above max, which std::clamp does
    // not accept; 0 centres the view, as the picture is centred on the origin.
    if (min > max)
        return 0;
    return std::clamp(value, min, max);
}

} // namespace

Ref<Engine::Camera> PotCameraHandler::CreateIslandCamera(const Ref<Engine::Node>& island)
{
    const Ref<Node> node = Node::Create("PotCamera", island);
    node->SetLocalPosition({0, 0, -5});
    const Ref<Engine::Camera> camera = node->Add<Engine::Camera>();
    camera->SetMain(true);
    camera->SetPlanes(-1, 11);
    camera->SetBackgroundColor(Color::White());
    return camera;
}

PotCameraHandler::PotCameraHandler(Ref<Engine::Camera> camera, Mode mode, Ref<Engine::Camera> subCamera,
                                   float maxZoomScale)
    : PotCameraHandler(std::move(camera), std::move(subCamera), static_cast<float>(Engine::Screen::Width),
                       static_cast<float>(Engine::Screen::Height), mode, maxZoomScale)
{}

PotCameraHandler::PotCameraHandler(Ref<Engine::Camera> camera, Ref<Engine::Camera> subCamera, float screenWidth,
                                   float screenHeight, Mode mode, float maxZoomScale)
    : camera(std::move(camera)), maxZoomScale(maxZoomScale)
{
    Node& node = CameraNode();
    const Vec3 position = node.LocalPosition();
    node.SetLocalPosition({position.x, position.y, CameraZ});
    // The parameter of the same name has already been moved into the field, so the field has to be
    // named through this.
    this->camera->SetPlanes(NearPlane, FarPlane);
    if (subCamera)
        subCamera->SetPlanes(NearPlane, FarPlane);

    aspectRatio = screenWidth / screenHeight;
    // The size at which the view is as wide as the picture, but never taller than it. On a 1080 by
    // 1920 screen this is 20, whose half width is 20 * 0.5625 = 11.25, half of the picture's 22.5.
    // Screens narrower than the picture's own shape get the cap of 24.36.
    viewModeOrthographicSize =
        std::min(screenHeight / screenWidth / PictureRatio * HalfPictureHeight, HalfPictureHeight);
    // Fixes the half width and lets the height follow: at an aspect of 0.5625 Home gives 6 /
    // 0.5625, about 10.67, and Visit about 6.54.
    playModeOrthographicSize = (mode == Mode::Visit ? VisitModeWidthHalf : PlayModeWidthHalf) / aspectRatio;
    // Starts at the closest zoom that OnZoom allows.
    this->camera->SetSize(viewModeOrthographicSize / maxZoomScale);

    // The watcher holds the camera weakly, so that it does not keep the camera alive, and reads 0
    // once it is gone.
    sizeDisposable = Streams::Watch([weak = Weak(this->camera)] {
                         return weak ? weak->Size() : 0.0f;
                     }).Subscribe(this, [this](float) { UpdateCameraSize(); });
}

PotCameraHandler::~PotCameraHandler() = default;

Node& PotCameraHandler::CameraNode() const
{
    return camera->GetNode();
}

float PotCameraHandler::CurrentOrthographicSize() const
{
    return camera->Size();
}

void PotCameraHandler::SetCurrentOrthographicSize(float size)
{
    camera->SetSize(size);
}

float PotCameraHandler::ZoomScale() const
{
    // The scale grows as the size shrinks: with maxZoomScale 2, size 24.36 gives 0.5 and size
    // 12.18 gives 1. SetScale uses the same formula the other way round.
    return HalfPictureHeight / CurrentOrthographicSize() / maxZoomScale;
}

void PotCameraHandler::UpdateCameraSize()
{
    if (!camera)
        return;
    const float scale = ZoomScale();
    isPlayMode.SetValue(scale > PlayModeThreshold);
    scaleSubject.OnNext(scale);
}

int PotCameraHandler::FollowingStatus() const
{
    // Having no pair at all and having a pair whose objects are both gone give the same answer.
    if (!followingTargets)
        return -1;
    const bool first = static_cast<bool>(followingTargets->first);
    const bool second = static_cast<bool>(followingTargets->second);
    if (first && second)
        return 2;
    return first ? 0 : second ? 1 : -1;
}

// Limits the centre so that half a view fits on each side. At aspect 0.5625 and size 10, x stays
// within 5.625 of the origin and y within 14.36. The margins are added to the limits, so a
// positive top right margin or a negative bottom left one lets the camera go farther out. The z
// passed in is ignored in favour of the camera's own.
Vec3 PotCameraHandler::WithinViewport(Vec3 position, float size, Vec2 topRightMargin, Vec2 bottomLeftMargin) const
{
    const float halfWidth = aspectRatio * size;
    const float halfHeight = size;
    const Vec2 min(ContentRect.x + halfWidth + bottomLeftMargin.x, ContentRect.y + halfHeight + bottomLeftMargin.y);
    const Vec2 max(ContentRect.x + ContentRect.width - halfWidth + topRightMargin.x,
                   ContentRect.y + ContentRect.height - halfHeight + topRightMargin.y);
    return {ClampAxis(position.x, min.x, max.x), ClampAxis(position.y, min.y, max.y), CameraNode().LocalPosition().z};
}

void PotCameraHandler::SetViewMode(float y)
{
    camera->SetSize(viewModeOrthographicSize);
    // Limited by the size being set, with x at the picture's centre.
    CameraNode().SetLocalPosition(WithinViewport({0, y, 0}, viewModeOrthographicSize));
}

void PotCameraHandler::SetPlayMode()
{
    camera->SetSize(playModeOrthographicSize);
    CameraNode().SetLocalPosition(WithinViewport({0, 0, 0}, playModeOrthographicSize));
}

void PotCameraHandler::TransitionToViewMode(float y, Vec2 topRightMargin, Vec2 bottomLeftMargin, Callback<> onComplete)
{
    MoveCameraWithMargin({0, y, 0}, topRightMargin, bottomLeftMargin, Engine::Ease::OutCubic, std::move(onComplete));
}

bool PotCameraHandler::IsMoving() const
{
    // A move is one tween on the camera for its size and one on the node for its position, so both
    // are asked; KillMoves stops the same pair.
    return Tweens::IsTweening(camera) || Tweens::IsTweening(CameraNode());
}

void PotCameraHandler::KillMoves() const
{
    Tweens::Kill(camera);
    Tweens::Kill(CameraNode());
}

// Runs position and size side by side with one duration and ease, so that they arrive together;
// the callback hangs on the size tween alone. Callers kill earlier moves first, or two tweens
// would drive the same value.
void PotCameraHandler::StartMove(Vec3 position, float size, float duration, Engine::Ease ease, Callback<> onComplete)
{
    Tweens::MoveLocal(CameraNode(), position, duration, ease);
    const Ref<Engine::Camera> target = camera;
    Tweens::Property(
        target, [target] { return target->Size(); }, [target](float value) { target->SetSize(value); }, size, duration,
        ease)
        .OnComplete(this, [onComplete = std::move(onComplete)] {
            if (onComplete)
                onComplete();
        });
}

void PotCameraHandler::MoveCameraWithMargin(Vec3 position, Vec2 topRightMargin, Vec2 bottomLeftMargin,
                                            Engine::Ease ease, Callback<> onCompleted)
{
    const float size = viewModeOrthographicSize;
    const Vec3 target = WithinViewport(position, size, topRightMargin, bottomLeftMargin);
    KillMoves();
    const float distance = glm::distance(CameraNode().LocalPosition(), target);
    // Both the distance and the growth in size lengthen the move: 2 units away and from size 18 to
    // 20 takes 0.4 seconds. The result stays between 0.1 and 0.7.
    const float duration = std::clamp((distance + (size - CurrentOrthographicSize())) * 0.1f, 0.1f, 0.7f);
    StartMove(target, size, duration, ease, std::move(onCompleted));
}

void PotCameraHandler::FocusCameraTo(Vec3 position)
{
    const Vec2 way = Vec2(position) - Vec2(CameraNode().LocalPosition());
    const float distance = glm::length(way);
    // The time grows with the square of the distance: 2 units take 0.4 seconds and 4 take 1.6, up
    // to 3. The distance is measured to the point asked for, before the viewport limits it.
    const float duration = std::clamp(distance * distance * 0.1f, 0.1f, 3.0f);
    MoveCamera({position.x, position.y, CameraNode().LocalPosition().z}, playModeOrthographicSize + FocusSizeOffset,
               duration, Engine::Ease::OutCubic, {}, true);
}

void PotCameraHandler::FocusCameraTo(Vec3 position, float orthographicSize, float duration, Callback<> onComplete,
                                     bool withinViewport)
{
    MoveCamera(position, orthographicSize, duration, Engine::Ease::OutCubic, std::move(onComplete), withinViewport);
}

// Moves to a place and size, and reports completion on each path: from the tween, at once after a
// direct set, or at once when there is nothing to change.
void PotCameraHandler::MoveCamera(Vec3 position, float size, float duration, Engine::Ease ease, Callback<> onComplete,
                                  bool withinViewport)
{
    KillMoves();
    // Limited by the size to be reached, not the present one. Without this step position.z is used
    // as given, so the caller has to pass the camera's own z to keep its depth.
    if (withinViewport)
        position = WithinViewport(position, size);
    const Vec3 current = CameraNode().LocalPosition();
    const Vec3 way = position - current;
    // The squared length is compared, so a way shorter than 0.00001 units counts as none.
    if (glm::dot(way, way) >= 1e-10f || size != CurrentOrthographicSize()) {
        if (duration != 0) {
            StartMove(position, size, duration, ease, std::move(onComplete));
            return;
        }
        CameraNode().SetLocalPosition(position);
        camera->SetSize(size);
    }
    if (onComplete)
        onComplete();
}

void PotCameraHandler::SetCameraPositionWithMargin(Vec3 position, Vec2 topRightMargin, Vec2 bottomLeftMargin,
                                                   bool withinViewport)
{
    // An eased move has priority; the request is dropped, not queued.
    if (IsMoving())
        return;
    if (withinViewport)
        position = WithinViewport(position, CurrentOrthographicSize(), topRightMargin, bottomLeftMargin);
    CameraNode().SetLocalPosition({position.x, position.y, CameraNode().LocalPosition().z});
}

void PotCameraHandler::OnScroll(Vec2 deltaPosition, std::optional<Vec2> marginTopRight,
                                std::optional<Vec2> marginBottomLeft)
{
    if (IsMoving() || glm::dot(deltaPosition, deltaPosition) < 1e-10f)
        return;
    const Vec3 current = CameraNode().LocalPosition();
    // The camera goes against the drag, so that the picture goes along with it.
    const Vec3 moved = current - Vec3(deltaPosition, 0);
    Vec3 clamped = WithinViewport(moved, CurrentOrthographicSize(), marginTopRight.value_or(Vec2(0)),
                                  marginBottomLeft.value_or(Vec2(0)));
    // Each axis is judged alone: a step of (0.5, 0.01) moves the camera sideways only. This also
    // covers an axis that the limits have stopped.
    if (std::abs(current.x - clamped.x) < MovementTolerance)
        clamped.x = current.x;
    if (std::abs(current.y - clamped.y) < MovementTolerance)
        clamped.y = current.y;
    CameraNode().SetLocalPosition(clamped);
}

void PotCameraHandler::OnZoom(float deltaScale, bool withinViewport)
{
    OnZoomWithMargin(deltaScale, {}, {}, withinViewport);
}

void PotCameraHandler::OnZoomWithMargin(float deltaScale, Vec2 topRightMargin, Vec2 bottomLeftMargin,
                                        bool withinViewport)
{
    // The size is divided by deltaScale, so zero and negative values are turned away.
    if (IsMoving() || deltaScale <= 0)
        return;
    // A deltaScale above 1 zooms in. With a view size of 20 and maxZoomScale 2, size 15 and a
    // delta of 1.5 give 10, and a delta of 3 gives 5, which is raised to 10.
    const float size = std::clamp(CurrentOrthographicSize() / deltaScale, viewModeOrthographicSize / maxZoomScale,
                                  viewModeOrthographicSize);
    if (size == CurrentOrthographicSize())
        return;
    camera->SetSize(size);
    // Zooming out near an edge would show what lies beyond the picture, so the centre is limited
    // again for the new size.
    if (withinViewport)
        CameraNode().SetLocalPosition(
            WithinViewport(CameraNode().LocalPosition(), size, topRightMargin, bottomLeftMargin));
}

void PotCameraHandler::SetScale(float scale)
{
    // The closest size here is the play size, not the limit that OnZoom uses.
    camera->SetSize(
        std::clamp(HalfPictureHeight / scale / maxZoomScale, playModeOrthographicSize, viewModeOrthographicSize));
    const Vec3 position = CameraNode().LocalPosition();
    // Keeps x but returns y to the picture's middle.
    CameraNode().SetLocalPosition({position.x, 0, position.z});
}

void PotCameraHandler::Following(Weak<Node> first, Weak<Node> second, Vec2 offset)
{
    // Ends an earlier following first, so that one subscription at a time moves the camera.
    FollowingDispose();
    // The size at this moment becomes a floor for FollowStep: with two targets the camera may draw
    // back from it but comes no closer.
    followingStartCameraSize = CurrentOrthographicSize();
    followingTargets.emplace(std::move(first), std::move(second));
    followingDisposable = Streams::EveryFrame().Subscribe(this, [this, offset](Unit) { FollowStep(offset); });
}

void PotCameraHandler::FollowStep(Vec2 offset)
{
    if (!followingTargets || !camera)
        return;
    const auto& [first, second] = *followingTargets;
    Vec2 aim;
    if (first && second) {
        const Vec3 a = first->WorldPosition();
        const Vec3 b = second->WorldPosition();
        aim = (Vec2(a) + Vec2(b)) * 0.5f + offset;
        const float size = std::max(std::clamp(CalcOrthographicSize(FollowSizeOffset, {a, b}), playModeOrthographicSize,
                                               viewModeOrthographicSize),
                                    followingStartCameraSize);
        // Only a pair sets the size; with a single target it stays as it is.
        camera->SetSize(size);
    } else if (first || second) {
        aim = Vec2((first ? first : second)->WorldPosition()) + offset;
    } else {
        // Nobody is left to follow.
        FollowingDispose();
        // The names first and second refer into the optional just emptied, so nothing below may
        // run.
        return;
    }
    const Vec3 current = CameraNode().LocalPosition();
    // Covers a fifth of the remaining way each frame, so the camera slows as it nears: from 10
    // units away it goes 2, then 1.6.
    const Vec2 moved = Vec2(current) + (aim - Vec2(current)) * FollowShare;
    CameraNode().SetLocalPosition(WithinViewport({moved, current.z}, CurrentOrthographicSize()));
}

void PotCameraHandler::ForceFollowing(Vec2 offset, float sizeOffset, const std::vector<Ref<Node>>& targets)
{
    FollowingDispose();
    std::vector<Vec3> positions;
    for (const auto& target : targets) {
        if (target)
            positions.push_back(target->WorldPosition());
    }
    // With no target left the aim is the origin and the offset is not used.
    Vec2 aim(0);
    if (!positions.empty()) {
        for (const Vec3& position : positions)
            aim += Vec2(position);
        aim = aim / static_cast<float>(positions.size()) + offset;
    }
    CameraNode().SetLocalPosition(WithinViewport({aim, 0}, CurrentOrthographicSize()));
    camera->SetSize(std::min(CalcOrthographicSize(sizeOffset, positions), viewModeOrthographicSize - 1));
}

float PotCameraHandler::CalcOrthographicSize(float offset, const std::vector<Vec3>& positions) const
{
    // Measures from the middle of the positions; an empty list gives the offset alone.
    Vec2 centre(0);
    for (const Vec3& position : positions)
        centre += Vec2(position);
    if (!positions.empty())
        centre /= static_cast<float>(positions.size());
    Vec3 best(0);
    for (const Vec3& position : positions) {
        const Vec3 way(centre.x - position.x, centre.y - position.y, -position.z);
        if (glm::length(way) > glm::length(best))
            best = Vec3(std::abs(way.x), std::abs(way.y), 0);
    }
    // A group stacked straight up is taller than any screen is wide: it is framed by its height.
    const bool byHeight = best.x == 0 || aspectRatio < best.y / best.x;
    // Orthographic size is a vertical measure, so a horizontal distance is divided by the aspect.
    // The zero check above sends a purely vertical group to the height branch before best.x can
    // divide.
    const float result = byHeight ? best.y : best.x / camera->Aspect();
    return result * 0.5f + offset;
}

void PotCameraHandler::FollowingDispose()
{
    followingDisposable.Dispose();
    followingDisposable = {};
    // Without the pair FollowingStatus returns to -1. The camera stays at the place and size it
    // had reached.
    followingTargets.reset();
}

void PotCameraHandler::Stop()
{
    // Only the tweens end; a following goes on until FollowingDispose.
    if (camera)
        KillMoves();
}

void PotCameraHandler::Dispose()
{
    // Ends the size watch and the following, but not a running tween, which is left to Stop.
    sizeDisposable.Dispose();
    followingDisposable.Dispose();
}

} // namespace Verant::Pomlet
