/*
 * Runs a choice among placed objects by moving them to a render layer of their own, which a second
 * camera draws over a dimmed background. `Setup` has to finish first, because `StartSelect` does
 * nothing without the selection camera. During a choice a gesture screen sends taps to
 * `OnScreenTapped` and hands panning and pinching to the callbacks from `Setup`. The shared
 * candidate list decides whether a choice is running: `Clear`, `Dispose` and the watch for
 * vanished candidates all shrink it through `RemoveFromTarget`, which calls `End` once it is
 * empty.
 */
#include "app/field/PotObjectSelectionHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/field/PotObject.h"
#include "app/ui/system/GestureLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

namespace {

constexpr float DimAlpha = 0.5f;
constexpr float DimSeconds = 0.3f;
constexpr float TapLockSeconds = 0.3f;

} // namespace

PotObjectSelectionHandler::PotObjectSelectionHandler(IAppHandlers& appHandlers)
    : AbstractHandler(appHandlers), potObjectSelectionLayer(RenderLayer(LayerName))
{}

Task<> PotObjectSelectionHandler::Setup(Ref<Engine::Camera> camera, Callback<void(Vec2)> started,
                                        Callback<void(Vec3)> transform, Callback<void(Vec2)> completed,
                                        Callback<void(float)> pinch)
{
    mainCamera = std::move(camera);
    onTransformStarted = std::move(started);
    onTransform = std::move(transform);
    onTransformCompleted = std::move(completed);
    onPinch = std::move(pinch);
    // The main camera leaves the candidates to the selection camera, which draws them over the dimmed island.
    LayerMask mask = mainCamera->CullingMask();
    // If the layer were number 8, this would clear the bit worth 256 and leave the other layers
    // visible.
    mask.bits &= ~(1u << potObjectSelectionLayer);
    mainCamera->SetCullingMask(mask);

    co_await Yield();
    const auto original = Resources::Load<Template>(CameraPath);
    // Placed under the main camera's node, so it moves along with it; the view size is not
    // inherited and is copied in `Start`.
    selectionCamera = original->Instantiate<Engine::Camera>(Ref<Node>(&mainCamera->GetNode()));
    selectionCamera->GetNode().SetActive(false);
    background = selectionCamera->GetNode().FindDescendant("Background")->Get<SpriteRenderer>();
}

void PotObjectSelectionHandler::StartSelect(Candidates objects, Callback<void(const Ref<PotObject>&)> select,
                                            Callback<> cancel)
{
    // A refused call invokes neither callback and leaves a running choice as it is.
    if (!objects || objects->empty() || !selectionCamera)
        return;
    onSelect = std::move(select);
    onCancel = std::move(cancel);
    Start(std::move(objects)).Forget();
}

Task<> PotObjectSelectionHandler::Start(Candidates objects)
{
    selectionCamera->SetSize(mainCamera->Size());
    // Drops the watches of an earlier choice, which would otherwise run beside the new ones.
    disposable.Clear();
    // Zooming goes on during a choice, so the selection camera has to follow the main camera's
    // size, and the background has to be fitted again to keep covering the view.
    disposable.Add(Streams::Watch([camera = Weak(mainCamera)] {
                       return camera ? camera->Size() : 0.0f;
                   }).Subscribe(this, [this](float size) {
        if (!selectionCamera)
            return;
        selectionCamera->SetSize(size);
        FitBackground();
    }));
    selectionCamera->GetNode().SetActive(true);
    originalLayerDictionary.clear();
    FitBackground();
    // A fade left from an earlier choice would fight with the new one, so it is stopped before the
    // alpha starts again from 0.
    Tweens::Kill(background);
    background->SetColor(Color::Black().WithAlpha(0));
    Tweens::Fade(background, DimAlpha, DimSeconds);

    forcusedObjects = std::move(objects);
    for (const auto& candidate : *forcusedObjects) {
        // The layer is read before the move, or the selection layer itself would be remembered.
        // Only the root's layer is kept, and the whole subtree gets it back on leaving.
        originalLayerDictionary[candidate.Get()] = candidate->GetNode().Layer();
        candidate->GetNode().SetLayerRecursively(potObjectSelectionLayer);
    }
    // A candidate that goes leaves the choice by itself.
    disposable.Add(Streams::EveryFrame().Subscribe(this, [this](Unit) {
        if (!forcusedObjects)
            return;
        // Collected first, because `RemoveFromTarget` erases from the very list this loop walks.
        std::vector<Ref<PotObject>> gone;
        for (const auto& candidate : *forcusedObjects) {
            if (!candidate)
                gone.push_back(candidate);
        }
        for (const auto& candidate : gone)
            RemoveFromTarget(candidate);
    }));

    if (gestureLayer)
        gestureLayer->Close();
    gestureLayer = co_await LayerHandler().AddLayerAsync<GestureLayer>(LayerType::Front, SubLayerType::Gesture);
    // The choice may have ended while the gesture screen opened: then it must not stay and swallow taps.
    if (!IsSelecting()) {
        gestureLayer->Close();
        gestureLayer = nullptr;
        co_return;
    }
    gestureLayer->onScreenTapped.Connect(this, [this](Vec2 point) { OnScreenTapped(point); });
    gestureLayer->onTransformStarted.Connect(this, [this](Vec2 point) {
        if (onTransformStarted)
            onTransformStarted(point);
    });
    gestureLayer->onTransform.Connect(this, [this](Vec3 delta) {
        if (onTransform)
            onTransform(delta);
    });
    gestureLayer->onTransformCompleted.Connect(this, [this](Vec2 point) {
        if (onTransformCompleted)
            onTransformCompleted(point);
    });
    gestureLayer->onPinch.Connect(this, [this](float factor) {
        if (onPinch)
            onPinch(factor);
    });
}

void PotObjectSelectionHandler::FitBackground()
{
    const auto sprite = background ? background->GetSprite() : nullptr;
    if (!sprite)
        return;
    const float size = selectionCamera->Size();
    const Rect bounds = sprite->Bounds();
    // The camera's size is half the visible height, and the extra unit is a margin. Size 5 on a
    // 1920 by 1080 screen gives a height of 11 and a width of about 20.6; a sprite 2 units square
    // is then scaled by about 10.3 and 5.5.
    const float height = 2 * size + 1;
    const float width = height / static_cast<float>(Screen::Height) * static_cast<float>(Screen::Width) + 1;
    background->GetNode().SetLocalScale({width / bounds.width, height / bounds.height, 0});
}

void PotObjectSelectionHandler::OnScreenTapped(Vec2 point)
{
    if (Q7Button::AnyProcess())
        return;
    // The lock is taken before the point is looked at, so a tap that hits nothing also holds off
    // further taps for 0.3 s.
    Q7Button::AnyButtonAsync(TapLockSeconds);
    if (std::isnan(point.x) || std::isnan(point.y))
        return;
    // A hit only reports the object, and the choice stays open until the owner ends it; a miss
    // ends it here.
    if (const auto hit = GetHitObject(point)) {
        if (onSelect)
            onSelect(hit);
    } else {
        Clear();
    }
}

Ref<PotObject> PotObjectSelectionHandler::GetHitObject(Vec2 point) const
{
    // Sorting works on a copy, so the shared list keeps its order. The highest order is tried
    // first and ties keep their list order: with orders 3, 7 and 7, the first 7 is tested, then
    // the second, then the 3.
    std::vector<Ref<PotObject>> sorted = CurrentCandidates();
    std::ranges::stable_sort(sorted, std::ranges::greater(),
                             [](const Ref<PotObject>& object) { return object ? object->SortOrder() : 0; });
    return FirstHit(sorted, point);
}

std::vector<Ref<PotObject>> PotObjectSelectionHandler::CurrentCandidates() const
{
    return forcusedObjects ? *forcusedObjects : std::vector<Ref<PotObject>>();
}

Ref<PotObject> PotObjectSelectionHandler::FirstHit(const std::vector<Ref<PotObject>>& objects, Vec2 point) const
{
    if (!selectionCamera)
        return nullptr;
    for (const auto& candidate : objects) {
        if (candidate && candidate->IsHit(*selectionCamera, point))
            return candidate;
    }
    return nullptr;
}

void PotObjectSelectionHandler::RemoveFromTarget(const Ref<PotObject>& object)
{
    if (!forcusedObjects)
        return;
    const auto found = std::ranges::find_if(
        *forcusedObjects, [&object](const Ref<PotObject>& candidate) { return candidate.Get() == object.Get(); });
    if (found != forcusedObjects->end()) {
        // `object` may refer to the list element itself, as it does when `Clear` passes the front
        // one. After the erase it would name another element or none, so the rest works with this
        // copy.
        Ref<PotObject> leaving = *found;
        forcusedObjects->erase(found);
        if (const auto layer = originalLayerDictionary.find(leaving.Get()); layer != originalLayerDictionary.end()) {
            if (leaving)
                leaving->GetNode().SetLayerRecursively(layer->second);
            originalLayerDictionary.erase(layer);
        }
    }
    if (forcusedObjects->empty())
        End();
}

void PotObjectSelectionHandler::End()
{
    disposable.Clear();
    if (selectionCamera)
        selectionCamera->GetNode().SetActive(false);
    if (gestureLayer) {
        gestureLayer->Close();
        gestureLayer = nullptr;
    }
    // The callback is emptied before it is called, so it runs at most once per choice and may set
    // a new one. It runs at every end of a choice, also after an object was selected.
    if (auto cancel = std::exchange(onCancel, {}))
        cancel();
}

void PotObjectSelectionHandler::Clear()
{
    // Each pass takes out the front candidate, and the pass that removes the last one runs `End`.
    // With no choice running nothing happens.
    while (forcusedObjects && !forcusedObjects->empty())
        RemoveFromTarget(forcusedObjects->front());
}

void PotObjectSelectionHandler::Dispose()
{
    if (!selectionCamera)
        return;
    // Comes before the camera's node is destroyed, since `End` still switches that node off and
    // the candidates need their layers back.
    Clear();
    selectionCamera->GetNode().Destroy();
}

} // namespace Verant::Pomlet
