/*
 * Keeps the canvases by key, and the overlay ones also by sorting order, and runs the life of the
 * screens on them. A screen is copied from its prefab, bound to this handler, put in its canvas's
 * list and opened; a close takes it out of that list first and then runs its close step. After an
 * add, a move or a close through `Close` or `Remove`, the stacks are put in order and the curtain
 * is placed again. The back key follows the same order of canvases, from the front.
 */
#include "framework/layer/LayerHandler.h"

#include "engine/async/Wait.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/layer/Layer.h"
#include "framework/text/NativeTextService.h"

#include <algorithm>
#include <cstdint>

namespace Trellis {

namespace {

/// The canvases need a few frames to take their size.
constexpr int NativeTextStartFrames = 3;
constexpr int NativeTextUpdateFrames = 2;

} // namespace

LayerHandlerCore::LayerHandlerCore(Vec2 resolution, KeyNamer nameOfLayer, KeyNamer nameOfSubLayer,
                                   const std::optional<Rect>& safeArea)
    : defaultResolution(resolution),
      layerName(nameOfLayer),
      subLayerName(nameOfSubLayer),
      safeAreaHandler(resolution, Screen::Size(), safeArea.value_or(Screen::SafeArea()))
{}

void LayerHandlerCore::AddLayer(int layerKey, int sortingOrder, Node& canvasRoot, SafeArea safeArea)
{
    // Checked before the canvas is made, so that a refused one leaves nothing behind. With order
    // 10 taken, a new key throws here, while a key that exists already goes on to `CreateLayer`,
    // which throws for the key instead.
    if (layerOrder.contains(sortingOrder) && !layers.Contains(layerKey))
        throw Error("[LayerHandler] same sorting order already exists. key => {0}", layerName(layerKey));

    const Layer& layer = CreateLayer(layerKey, sortingOrder, canvasRoot, defaultResolution);
    layerOrder[sortingOrder] = layerKey;
    if (safeArea == SafeArea::Fit) {
        // Remembered because `SafeAreaExpansion` stretches rectangles only on canvases that were
        // reduced here.
        safeAreaLayers.insert(layerKey);
        safeAreaHandler.Reduction(*layer.Parent());
    }
}

void LayerHandlerCore::AddLayer(int layerKey, int sortingOrder, Node& canvasRoot, const CameraCanvas& view)
{
    // The key is not entered in `layerOrder`, and that alone keeps this canvas out of the back key
    // and the curtain.
    Canvas& canvas = CreateLayer(layerKey, sortingOrder, canvasRoot, view.resolution).GetCanvas();
    canvas.SetRenderMode(view.renderMode);
    if (view.renderMode != RenderMode::Overlay) {
        canvas.SetCamera(view.camera);
        canvas.SetPlaneDistance(static_cast<float>(view.planeDistance));
    }
}

Layer& LayerHandlerCore::CreateLayer(int layerKey, int sortingOrder, Node& canvasRoot, Vec2 resolution)
{
    if (layers.Contains(layerKey))
        throw Error("[LayerHandler] same key already exists. key => {0}", layerName(layerKey));
    return *layers.Set(layerKey, Make<Layer>(layerName(layerKey), sortingOrder, canvasRoot, resolution));
}

Task<> LayerHandlerCore::RemoveLayer(int layerKey)
{
    if (!layers.Contains(layerKey))
        co_return;

    const Ref<Layer> layer = GetLayer(layerKey);
    co_await RemoveAll(layerKey, CloseMode::Force);
    layer->Dispose();
    layers.Remove(layerKey);
    safeAreaLayers.erase(layerKey);
    // Must go along with the entry in `layers`, with no wait in between: `LayersFromTheFront`
    // looks up every key in `layerOrder` and would throw for one that has no canvas.
    std::erase_if(layerOrder, [layerKey](const auto& entry) { return entry.second == layerKey; });
}

Layer& LayerHandlerCore::GetLayer(int layerKey) const
{
    if (const auto* layer = layers.Find(layerKey))
        return **layer;
    throw Error("[LayerHandler] not found {0} layer canvas.", layerName(layerKey));
}

std::vector<Ref<Layer>> LayerHandlerCore::LayersFromTheFront() const
{
    // Sorting orders 10, 30 and 20 come out as 30, 20, 10. The result is a list of its own, so a
    // back step that adds or removes a canvas does not disturb the walk over it.
    std::vector<Ref<Layer>> ordered;
    ordered.reserve(layerOrder.size());
    for (const auto& [sortingOrder, layerKey] : layerOrder)
        ordered.emplace_back(GetLayer(layerKey));
    return ordered;
}

void LayerHandlerCore::SetActiveLayer(bool active, int layerKey)
{
    GetLayer(layerKey).SetActiveCanvas(active);
}

bool LayerHandlerCore::IsActiveLayer(int layerKey) const
{
    return GetLayer(layerKey).ActiveCanvas();
}

Ref<RectTransform> LayerHandlerCore::GetLayerCanvasTransform(int layerKey) const
{
    return layers.Contains(layerKey) ? GetLayer(layerKey).Parent() : nullptr;
}

Ref<SubLayerCore> LayerHandlerCore::GetFirst(int layerKey, int key) const
{
    return GetLayer(layerKey).List().FirstOrDefault(key);
}

Ref<SubLayerCore> LayerHandlerCore::GetFirst(int layerKey, FunctionRef<bool(const SubLayerCore&)> test) const
{
    return GetLayer(layerKey).List().FirstOrDefault(test);
}

Ref<SubLayerCore> LayerHandlerCore::Add(int layerKey, int key, const Ref<SubLayerCore>& prefab, Overlap overlap)
{
    Layer& layer = GetLayer(layerKey);
    // With `Overlap::No` an open screen is reused before the prefab is looked at, so the prefab
    // may then be empty.
    if (const auto open = layer.List().FirstOrDefault(key); open && overlap == Overlap::No) {
        MoveFront(layerKey, *open);
        return open;
    }
    if (!prefab)
        throw Error("[LayerHandler] prefab is null. key => {0}", subLayerName(key));

    const auto subLayer = Instantiate(prefab, &layer.Parent()->GetNode());
    // Comes before the open step, as the screen reaches its handler, keys and safe area only
    // through what is set here. The opening is not waited for: the caller may get a screen whose
    // `HasOpened` is still false.
    subLayer->SetConstParameter(*this, layerKey, key);
    layer.List().Add(*subLayer);
    subLayer->OnOpenInternal().Forget();
    ResetSiblingIndex();
    return subLayer;
}

void LayerHandlerCore::MoveFront(int layerKey, SubLayerCore& subLayer)
{
    SubLayerList& list = GetLayer(layerKey).List();
    // Covers both a screen that is not in the list, below 0, and one that is at the front already,
    // 0.
    if (list.FindIndex(subLayer) <= 0)
        return;
    list.Remove(subLayer);
    list.Add(subLayer);
    ResetSiblingIndex();
}

void LayerHandlerCore::MoveFrontOfTargetLayer(int layerKey, const SubLayerCore& target, SubLayerCore& moving)
{
    SubLayerList& list = GetLayer(layerKey).List();
    // The target is looked up before `moving` is taken out. The other way round, a missing target
    // would leave `moving` on the canvas but in no list.
    if (&target == &moving || list.FindIndex(target) < 0 || !list.Remove(moving))
        return;
    list.InsertInFrontOf(target, moving);
    ResetSiblingIndex();
}

Task<> LayerHandlerCore::Close(const Ref<SubLayerCore>& subLayer, CloseMode mode)
{
    // A second close gets an empty task, so the close action and the out-transition run once.
    if (!subLayer || subLayer->HasBegunClosing())
        return {};
    return ResetSiblingIndexAfter(TakeOutAndClose(subLayer, mode));
}

Task<> LayerHandlerCore::TakeOutAndClose(const Ref<SubLayerCore>& subLayer, CloseMode mode)
{
    const auto* layer = layers.Find(subLayer->layerKey);
    if (!subLayer || !layer || !(*layer)->List().Remove(*subLayer))
        return {};
    // The screen is out of the list by now, so lookups and the back key pass it over while it is
    // still closing.
    return subLayer->OnCloseInternal(mode);
}

Task<> LayerHandlerCore::Remove(CloseMode mode, int layerKey, std::vector<int> keys)
{
    const Ref<Layer> layer = GetLayer(layerKey);
    std::vector<Task<>> closings;
    for (const int key : keys) {
        for (const auto& subLayer : layer->List().Finds(key))
            closings.push_back(TakeOutAndClose(subLayer, mode));
    }
    // A forced removal hands over an empty task, so the order is reset without waiting for the
    // screens; otherwise it is reset once they have all closed.
    co_await ResetSiblingIndexAfter(mode == CloseMode::Force ? Task<>() : WhenAll(std::move(closings)));
}

Task<> LayerHandlerCore::RemoveAll(int layerKey, CloseMode mode)
{
    auto open = GetLayer(layerKey).List().SubLayers();
    for (; !open.empty(); open.pop_back())
        co_await TakeOutAndClose(open.back(), mode);
}

Task<> LayerHandlerCore::ResetSiblingIndexAfter(Task<> closing)
{
    // The closing screen has left its list even when its close step throws, so those that remain
    // need their order and curtain either way. The error then goes on to whoever waits.
    try {
        co_await closing;
    } catch (...) {
        ResetSiblingIndex();
        throw;
    }
    ResetSiblingIndex();
}

void LayerHandlerCore::ResetSiblingIndex()
{
    const auto ordered = LayersFromTheFront();
    // All stacks are ordered before the curtain is placed, because a screen puts its curtain at
    // its own sibling index and moves up by one: from 2, the curtain takes 2 and the screen 3. The
    // walk for the curtain ends at the first canvas that takes it.
    for (const auto& layer : ordered)
        layer->List().ResetSiblingIndex();
    for (const auto& layer : ordered) {
        if (layer->List().SetCurtain())
            return;
    }
}

bool LayerHandlerCore::OnBack()
{
    return std::ranges::any_of(LayersFromTheFront(), [](const Ref<Layer>& layer) { return layer->OnBack(); });
}

void LayerHandlerCore::SafeAreaExpansion(int layerKey, const Component& component, ExpansionDirection direction) const
{
    const auto rectangle = component.Get<RectTransform>();
    if (rectangle && safeAreaLayers.contains(layerKey))
        safeAreaHandler.Expansion(*rectangle, direction);
}

void LayerHandlerCore::InitializeNativeText(Node& parent)
{
    if (!NativeTextService::Initialized())
        RunNativeText(parent.Lifetime()).Forget();
}

Task<> LayerHandlerCore::RunNativeText(CancellationToken token)
{
    co_await DelayFrames(NativeTextStartFrames, token);
    NativeTextService::Init(layers.empty() ? defaultResolution
                                           : layers.begin()->second->GetCanvas().Rectangle().Size());
    while (true) {
        // Waited for here rather than in a task of its own, which would be made and freed every few frames.
        const std::int64_t due = Time::FrameCount() + NativeTextUpdateFrames;
        do {
            co_await Yield(token);
        } while (Time::FrameCount() < due);
        Guarded([] { NativeTextService::Update(); });
    }
}

void LayerHandlerCore::ClearNativeText()
{
    NativeTextService::Clear();
}

} // namespace Trellis
