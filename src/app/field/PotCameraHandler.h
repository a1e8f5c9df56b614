#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

#include <optional>
#include <vector>

namespace Engine {
class Camera;
class Node;
enum class Ease;
} // namespace Engine

namespace Verant::Pomlet {

/// Drives the orthographic camera that looks at an island: two standard zoom levels from the screen's shape, panning
/// and pinching from gestures within the island's picture, eased moves to a place and back, and following one or two
/// moving objects. The scene that owns the camera makes it while it loads and disposes it when it unloads.
class PotCameraHandler final : public Object {
public:
    static constexpr float PlayModeWidthHalf = 6.0f;
    static constexpr float VisitModeWidthHalf = 3.68f;
    static constexpr float MovementTolerance = 0.02f;
    static constexpr float SkyWidth = 2250;
    static constexpr float SkyHeight = 4872;
    /// The island's picture, centred on the origin.
    static constexpr Rect ContentRect{-SkyWidth / 200, -SkyHeight / 200, SkyWidth / 100, SkyHeight / 100};

    enum class Mode { Home, Visit };

    /// An island scene's main camera, under `island`: it looks at the island in the island's own frame, where its
    /// sky fills the content area.
    static Ref<Engine::Camera> CreateIslandCamera(const Ref<Engine::Node>& island);

    /// For the device's screen.
    PotCameraHandler(Ref<Engine::Camera> camera, Mode mode = Mode::Home, Ref<Engine::Camera> subCamera = nullptr,
                     float maxZoomScale = 2);
    PotCameraHandler(Ref<Engine::Camera> camera, Ref<Engine::Camera> subCamera, float screenWidth, float screenHeight,
                     Mode mode, float maxZoomScale);
    ~PotCameraHandler() override;

    const Ref<Engine::Camera>& TargetCamera() const { return camera; }
    float ViewModeOrthographicSize() const { return viewModeOrthographicSize; }
    float PlayModeOrthographicSize() const { return playModeOrthographicSize; }
    float MaxZoomScale() const { return maxZoomScale; }
    float AspectRatio() const { return aspectRatio; }
    float CurrentOrthographicSize() const;
    void SetCurrentOrthographicSize(float size);
    float ZoomScale() const;
    const ReactiveProperty<bool>& IsPlayMode() const { return isPlayMode; }
    Observable<float> ScaleObservable() const { return scaleSubject; }
    /// -1 when nothing is followed; 2 while both targets exist; else 0 or 1 for the one that does.
    int FollowingStatus() const;

    void SetViewMode(float y);
    void SetPlayMode();
    void TransitionToViewMode(float y, Vec2 topRightMargin, Vec2 bottomLeftMargin, Callback<> onComplete = {});
    void MoveCameraWithMargin(Vec3 position, Vec2 topRightMargin, Vec2 bottomLeftMargin, Engine::Ease ease,
                              Callback<> onCompleted = {});
    /// Goes to a point at a little more than the play size, the farther the longer.
    void FocusCameraTo(Vec3 position);
    void FocusCameraTo(Vec3 position, float orthographicSize, float duration, Callback<> onComplete,
                       bool withinViewport);
    void SetCameraPositionWithMargin(Vec3 position, Vec2 topRightMargin, Vec2 bottomLeftMargin, bool withinViewport);
    /// Pans by a drag's step, in world units.
    void OnScroll(Vec2 deltaPosition, std::optional<Vec2> marginTopRight = {},
                  std::optional<Vec2> marginBottomLeft = {});
    void OnZoom(float deltaScale, bool withinViewport = true);
    void OnZoomWithMargin(float deltaScale, Vec2 topRightMargin, Vec2 bottomLeftMargin, bool withinViewport);
    void SetScale(float scale);
    void Following(Weak<Node> first, Weak<Node> second, Vec2 offset);
    void ForceFollowing(Vec2 offset, float sizeOffset, const std::vector<Ref<Node>>& targets);
    void FollowingDispose();
    /// Ends the camera's moves where they are.
    void Stop();
    void Dispose();

    /// The camera centre nearest to `position` that keeps the picture's edges outside the view.
    Vec3 WithinViewport(Vec3 position, float orthographicSize, Vec2 topRightMargin = {},
                        Vec2 bottomLeftMargin = {}) const;

private:
    void MoveCamera(Vec3 position, float size, float duration, Engine::Ease ease, Callback<> onComplete,
                    bool withinViewport);
    bool IsMoving() const;
    void KillMoves() const;
    void StartMove(Vec3 position, float size, float duration, Engine::Ease ease, Callback<> onComplete);
    void UpdateCameraSize();
    void FollowStep(Vec2 offset);
    float CalcOrthographicSize(float offset, const std::vector<Vec3>& positions) const;
    Node& CameraNode() const;

    Ref<Engine::Camera> camera;
    float viewModeOrthographicSize = 0;
    float playModeOrthographicSize = 0;
    float maxZoomScale = 2;
    float aspectRatio = 1;
    ReactiveProperty<bool> isPlayMode{false};
    Subject<float> scaleSubject;
    float followingStartCameraSize = 0;
    std::optional<std::pair<Weak<Node>, Weak<Node>>> followingTargets;
    Subscription sizeDisposable;
    Subscription followingDisposable;
};

} // namespace Verant::Pomlet
