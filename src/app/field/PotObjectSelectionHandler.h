#pragma once

#include "app/core/AbstractHandler.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class SpriteRenderer;
} // namespace Engine

namespace Verant::Pomlet {

class GestureLayer;
class PotObject;

/// Lets the player pick one of a set of placed objects: the rest of the scene dims, the candidates are drawn over it
/// by a camera of their own, a tap on one reports it and a tap beside them all ends the choice. Panning and pinching
/// go on through the owner's own handlers.
class PotObjectSelectionHandler : public AbstractHandler {
public:
    static constexpr std::string_view LayerName = "PotObjectSelection";
    static constexpr std::string_view CameraPath = "PotObjectSelection/PotObjectSelectionCamera";

    using Candidates = std::shared_ptr<std::vector<Ref<PotObject>>>;

    explicit PotObjectSelectionHandler(IAppHandlers& appHandlers);

    Task<> Setup(Ref<Engine::Camera> mainCamera, Callback<void(Vec2)> onTransformStarted,
                 Callback<void(Vec3)> onTransform, Callback<void(Vec2)> onTransformCompleted,
                 Callback<void(float)> onPinch);
    /// The caller's list stays shared: what leaves the choice leaves it.
    void StartSelect(Candidates objects, Callback<void(const Ref<PotObject>&)> onSelect, Callback<> onCancel);
    void OnScreenTapped(Vec2 point);
    virtual Ref<PotObject> GetHitObject(Vec2 point) const;
    void RemoveFromTarget(const Ref<PotObject>& object);
    void Clear();
    void Dispose();
    bool IsSelecting() const { return forcusedObjects && !forcusedObjects->empty(); }

protected:
    /// The candidates now, in their order; empty outside a choice.
    std::vector<Ref<PotObject>> CurrentCandidates() const;
    /// The first of the objects that the point hits, seen through the selection camera.
    Ref<PotObject> FirstHit(const std::vector<Ref<PotObject>>& objects, Vec2 point) const;

private:
    Task<> Start(Candidates objects);
    void FitBackground();
    void End();

    Ref<Engine::Camera> mainCamera;
    Ref<Engine::Camera> selectionCamera;
    Candidates forcusedObjects;
    int potObjectSelectionLayer = 0;
    Ref<Engine::SpriteRenderer> background;
    Ref<GestureLayer> gestureLayer;
    Callback<void(const Ref<PotObject>&)> onSelect;
    std::map<PotObject*, int> originalLayerDictionary;
    SubscriptionGroup disposable;
    Callback<> onCancel;
    Callback<void(Vec2)> onTransformStarted;
    Callback<void(Vec3)> onTransform;
    Callback<void(Vec2)> onTransformCompleted;
    Callback<void(float)> onPinch;
};

} // namespace Verant::Pomlet
