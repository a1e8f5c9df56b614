#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/OrderedMap.h"
#include "framework/layer/AbstractSubLayer.h"
#include "framework/layer/Overlap.h"
#include "framework/layer/SafeAreaHandler.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Engine {
class Camera;
enum class RenderMode;
} // namespace Engine

namespace Trellis {

class Layer;

/// Whether a canvas keeps its screens inside the safe area.
enum class SafeArea { Ignore, Fit };

/// How a canvas is seen through a camera.
struct CameraCanvas {
    Vec2 resolution;
    RenderMode renderMode;
    Ref<Camera> camera;
    int planeDistance;
};

/// The screen system, with its keys as plain numbers: ordered canvases, each with a stack of screens, one curtain
/// between them all, and the routing of the back key. `LayerHandler` gives it its types and tells the contracts.
class LayerHandlerCore : public Object {
public:
    Vec2 DefaultResolution() const { return defaultResolution; }
    const SafeAreaSize& GetSafeAreaSize() const { return safeAreaHandler.GetSafeAreaSize(); }

    /// Gives the back key to the front-most screen that does not ignore it, and tells whether there was one.
    bool OnBack();

    /// Starts the native text service a few frames from now, and updates it for as long as `parent` lives.
    void InitializeNativeText(Node& parent);
    void ClearNativeText();

protected:
    /// For the messages of errors, and the names of the canvases.
    using KeyNamer = std::string (*)(int);

    /// `safeArea` is the part of the logical screen that nothing covers; unset, the whole screen, as in a window.
    LayerHandlerCore(Vec2 resolution, KeyNamer nameOfLayer, KeyNamer nameOfSubLayer,
                     const std::optional<Rect>& safeArea = std::nullopt);

    void AddLayer(int layerKey, int sortingOrder, Node& canvasRoot, SafeArea safeArea);
    void AddLayer(int layerKey, int sortingOrder, Node& canvasRoot, const CameraCanvas& view);
    Task<> RemoveLayer(int layerKey);
    void SetActiveLayer(bool active, int layerKey);
    bool IsActiveLayer(int layerKey) const;
    Ref<RectTransform> GetLayerCanvasTransform(int layerKey) const;

    Ref<SubLayerCore> GetFirst(int layerKey, int key) const;
    Ref<SubLayerCore> GetFirst(int layerKey, FunctionRef<bool(const SubLayerCore&)> test) const;
    Ref<SubLayerCore> Add(int layerKey, int key, const Ref<SubLayerCore>& prefab, Overlap overlap);
    Task<> Remove(CloseMode mode, int layerKey, std::vector<int> keys);
    Task<> RemoveAll(int layerKey, CloseMode mode);

private:
    friend class SubLayerCore;

    Layer& CreateLayer(int layerKey, int sortingOrder, Node& canvasRoot, Vec2 resolution);
    Layer& GetLayer(int layerKey) const;
    std::vector<Ref<Layer>> LayersFromTheFront() const;

    void MoveFront(int layerKey, SubLayerCore& subLayer);
    void MoveFrontOfTargetLayer(int layerKey, const SubLayerCore& target, SubLayerCore& moving);
    Task<> Close(const Ref<SubLayerCore>& subLayer, CloseMode mode);
    Task<> TakeOutAndClose(const Ref<SubLayerCore>& subLayer, CloseMode mode);
    Task<> ResetSiblingIndexAfter(Task<> closing);
    void ResetSiblingIndex();
    void SafeAreaExpansion(int layerKey, const Component& component, ExpansionDirection direction) const;
    Task<> RunNativeText(CancellationToken token);

    Vec2 defaultResolution;
    KeyNamer layerName;
    KeyNamer subLayerName;
    SafeAreaHandler safeAreaHandler;
    OrderedMap<int, Ref<Layer>> layers;
    /// The keys of the overlay canvases by sorting order, the front-most first.
    std::map<int, int, std::greater<>> layerOrder;
    std::set<int> safeAreaLayers;
};

/// The screen system of an application that names its canvases by `TLayerKey` and its screens by `TSubKey`.
/// Naming a canvas that does not exist throws, unless told otherwise.
template<typename TLayerKey, typename TSubKey>
class LayerHandler final : public LayerHandlerCore {
public:
    using SubLayer = AbstractSubLayer<TLayerKey, TSubKey>;

    explicit LayerHandler(Vec2 resolution, const std::optional<Rect>& safeArea = std::nullopt)
        : LayerHandlerCore(resolution, &NameOf<TLayerKey>, &NameOf<TSubKey>, safeArea)
    {}

    /// Adds an overlay canvas. Its key and its sorting order must be new.
    void AddLayer(TLayerKey layerKey, int sortingOrder, Node& canvasRoot, SafeArea safeArea)
    {
        LayerHandlerCore::AddLayer(Raw(layerKey), sortingOrder, canvasRoot, safeArea);
    }

    /// Adds a canvas that takes no part in the back key, the curtain or the safe area.
    void AddLayer(TLayerKey layerKey, int sortingOrder, Node& canvasRoot, const CameraCanvas& view)
    {
        LayerHandlerCore::AddLayer(Raw(layerKey), sortingOrder, canvasRoot, view);
    }

    /// Closes the canvas's screens by force and destroys it; nothing when there is none.
    Task<> RemoveLayer(TLayerKey layerKey) { return LayerHandlerCore::RemoveLayer(Raw(layerKey)); }
    void SetActiveLayer(bool active, TLayerKey layerKey) { LayerHandlerCore::SetActiveLayer(active, Raw(layerKey)); }
    bool IsActiveLayer(TLayerKey layerKey) const { return LayerHandlerCore::IsActiveLayer(Raw(layerKey)); }

    /// The parent of the canvas's screens; empty when there is no such canvas.
    Ref<RectTransform> GetLayerCanvasTransform(TLayerKey layerKey) const
    {
        return LayerHandlerCore::GetLayerCanvasTransform(Raw(layerKey));
    }

    bool Exists(TLayerKey layerKey, TSubKey key) const { return static_cast<bool>(GetFirst(layerKey, key)); }

    /// The front-most open screen with the key, or none.
    Ref<SubLayer> GetFirst(TLayerKey layerKey, TSubKey key) const
    {
        return LayerHandlerCore::GetFirst(Raw(layerKey), Raw(key)).template As<SubLayer>();
    }

    /// The front-most open screen of the canvas that passes the test, or none.
    Ref<SubLayer> GetFirst(TLayerKey layerKey, FunctionRef<bool(const SubLayerCore&)> test) const
    {
        return LayerHandlerCore::GetFirst(Raw(layerKey), test).template As<SubLayer>();
    }

    /// Opens a copy of `prefab` at the front of the canvas, or brings the open screen with that key there.
    Ref<SubLayer> Add(TLayerKey layerKey, TSubKey key, const Ref<SubLayer>& prefab, Overlap overlap)
    {
        return LayerHandlerCore::Add(Raw(layerKey), Raw(key), prefab, overlap).template As<SubLayer>();
    }

    /// Closes all the screens with these keys together. A forced close is not waited for.
    Task<> Remove(CloseMode mode, TLayerKey layerKey, const std::vector<TSubKey>& keys)
    {
        std::vector<int> rawKeys;
        rawKeys.reserve(keys.size());
        for (const TSubKey key : keys)
            rawKeys.push_back(Raw(key));
        return LayerHandlerCore::Remove(mode, Raw(layerKey), std::move(rawKeys));
    }

    /// Closes the screens that are open now, one after the other from the front.
    Task<> RemoveAll(TLayerKey layerKey, CloseMode mode) { return LayerHandlerCore::RemoveAll(Raw(layerKey), mode); }

private:
    static int Raw(auto key) { return static_cast<int>(key); }

    template<typename Key>
    static std::string NameOf(int value)
    {
        return EnumName(static_cast<Key>(value));
    }
};

} // namespace Trellis
