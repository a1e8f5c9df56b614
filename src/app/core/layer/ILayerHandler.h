#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ILoadingLayerHandler.h"
#include "app/core/layer/ScreenClass.h"
#include "app/core/layer/ToastType.h"
#include "framework/layer/Overlap.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
enum class Ease;
} // namespace Engine

namespace tutorial_enum {
enum TutorialFlag : int;
}

namespace Verant::Pomlet {

class GlobalHeader;
class GlobalTelopBar;
class PopupLayer;
class ToastLayer;

using Trellis::Overlap;

/// How features open and close screens, and reach the pieces of interface that they share:
///
///     menu = co_await LayerHandler().AddLayerAsync<FoodListMenu>(LayerType::Middle, SubLayerType::FoodListMenu);
///
/// The canvases own the open screens, and a handle to one tests false once it has closed. Naming a canvas that does not
/// exist, a screen without a template, or the wrong class fails.
class ILayerHandler : public ILoadingLayerHandler {
public:
    // Canvases

    virtual Vec2 CanvasResolution() const = 0;
    virtual Trellis::SafeAreaSize SafeAreaSize() const = 0;
    /// Whether `Back`, `Middle` and `Front` are hidden. Their screens stay open and still get the back key.
    virtual bool Hidden() const = 0;
    virtual void SetHidden(bool hide) = 0;
    /// The parent of the canvas's screens; empty when there is no such canvas.
    virtual Ref<RectTransform> GetLayerCanvasTransform(LayerType layer) const = 0;
    /// Makes the `Scene` canvas, which the next scene switch removes.
    virtual void AddSceneLayer(Node& parent, const Ref<Camera>& camera, int planeDistance) = 0;
    /// Slides whatever hangs at the top or the bottom of these canvases off the screen.
    virtual void ScaleOutLayer(float delay, float duration, Ease ease, const std::vector<LayerType>& layers) = 0;
    /// Slides it back in.
    virtual void ScaleInLayer(float delay, float duration, Ease ease, const std::vector<LayerType>& layers) = 0;

    // Screens

    /// Gives the screen as soon as it is on the canvas, while its in-transition runs.
    template<typename T = AbstractSubLayer>
    Task<Ref<T>> AddLayerAsync(LayerType layer, SubLayerType type, Overlap overlap = Overlap::No)
    {
        return ScreenClass::Narrow<T>(OpenScreen(layer, type, ScreenClass::Of<T>(), overlap));
    }

    template<typename T = AbstractSubLayer>
    Task<Ref<T>> AddLayerOverlappingAsync(LayerType layer, SubLayerType type)
    {
        return AddLayerAsync<T>(layer, type, Overlap::Yes);
    }

    template<typename T = AbstractSubLayer>
    Task<Ref<T>> AddSceneLayerAsync(SubLayerType type)
    {
        return AddLayerAsync<T>(LayerType::Scene, type);
    }

    /// A new, empty popup on top of those that are open.
    virtual Task<Ref<PopupLayer>> AddPopupLayer(LayerType layer = LayerType::System) = 0;

    /// A screen that is closing does not count.
    virtual bool Exists(LayerType layer, SubLayerType type) const = 0;

    /// The front-most open screen of the type, or none.
    template<typename T = AbstractSubLayer>
    Ref<T> GetLayer(LayerType layer, SubLayerType type) const
    {
        return ScreenClass::Narrow<T>(FindScreen(layer, type));
    }

    /// Closes every screen of these types on the canvas. A normal close ends when all have gone, a forced one at once.
    virtual Task<> RemoveLayerAsync(CloseMode mode, LayerType layer, std::vector<SubLayerType> types) = 0;
    Task<> RemoveLayerAsync(LayerType layer, std::vector<SubLayerType> types)
    {
        return RemoveLayerAsync(CloseMode::Normal, layer, std::move(types));
    }
    Task<> ForceRemoveLayerAsync(LayerType layer, std::vector<SubLayerType> types)
    {
        return RemoveLayerAsync(CloseMode::Force, layer, std::move(types));
    }
    /// Closes all the screens of the canvas by force, from the front.
    virtual Task<> ClearLayerAsync(LayerType layer) = 0;

    // Toasts. They open one after another, and one asked for while the connecting indicator is held is dropped.

    virtual void AddToast(ToastType type, std::string message, WithHeader header = WithHeader::No,
                          float displaySeconds = DefaultToastSeconds) = 0;
    void AddToast(std::string message, WithHeader header = WithHeader::No)
    {
        AddToast(ToastType::None, std::move(message), header);
    }

    /// A toast that replaces those with the same tag.
    virtual void AddExclusiveToast(ToastType type, std::string message, ToastTag tag,
                                   WithHeader header = WithHeader::No) = 0;
    void AddExclusiveToast(std::string message, ToastTag tag, WithHeader header = WithHeader::No)
    {
        AddExclusiveToast(ToastType::None, std::move(message), tag, header);
    }

    /// Queues a toast of a feature's own class, such as a quest's progress, which holds the next one back for three
    /// seconds. At its turn `open` opens it on `Front` and sets it up, or gives none.
    virtual void AddFeatureToast(Callback<Task<Ref<ToastLayer>>()> open) = 0;

    /// For news that is told only once, such as what moved while the player was away, which a toast dropped under the
    /// connecting indicator would lose: `ask` asks for its toasts as ever once nobody holds the indicator, at once when
    /// nobody does, in the order asked.
    virtual void AddNewsToasts(Callback<> ask) = 0;
    /// One toast of such news.
    virtual void AddNewsToast(ToastType type, std::string message) = 0;
    void AddNewsToast(std::string message) { AddNewsToast(ToastType::None, std::move(message)); }
    /// Keeps news toasts waiting for as long as the result is kept, as while a screen that takes a picture of the
    /// island with no toast over it is open: news asked for meanwhile, and news that `RemoveAllToasts` takes out of the
    /// queue before it showed, is told once the last hold is let go.
    virtual Hold HoldBackNews() = 0;
    virtual void RemoveAllToasts() = 0;
    /// Adds where each toast on `Front` comes to rest, in the screen's pixels, up to the end of its fade, for what
    /// floats over the world and keeps out from under it.
    virtual void AddToastScreenBounds(std::vector<Rect>& bounds) const = 0;

    // Prompts

    /// No flag has a guide of its own, so this only calls back.
    virtual void OpenTutorial(::tutorial_enum::TutorialFlag flag, Callback<> onClose) = 0;
    /// Asks for a store review, once for each account.
    virtual void OpenReviewPopup() = 0;

    // Headers and ticker bars. Each is set up by the call that opens it; later calls bring it to the front.

    bool HasGlobalHeader() const { return Exists(LayerType::Back, SubLayerType::GlobalHeader); }
    bool HasContentsHeader() const { return Exists(LayerType::Middle, SubLayerType::GlobalHeader); }
    virtual Task<Ref<GlobalHeader>> GetGlobalHeaderAsync(LayerType layer = LayerType::Back) = 0;
    /// The header of feature screens, on `Middle`. The global header shows no trails while it is open.
    virtual Task<Ref<GlobalHeader>> GetContentsHeaderAsync() = 0;
    /// Closes the global header, then the contents header.
    virtual void CloseGlobalHeader(CloseMode mode = CloseMode::Normal) = 0;

    bool HasGlobalTelopBar() const { return Exists(LayerType::Back, SubLayerType::GlobalTelopBar); }
    bool HasContentsTelopBar() const { return Exists(LayerType::Middle, SubLayerType::GlobalTelopBar); }
    virtual Task<Ref<GlobalTelopBar>> GetGlobalTelopBarAsync(LayerType layer = LayerType::Back,
                                                             SubLayerType type = SubLayerType::GlobalTelopBar) = 0;
    Task<Ref<GlobalTelopBar>> GetContentsTelopBarAsync(SubLayerType type = SubLayerType::GlobalTelopBar)
    {
        return GetGlobalTelopBarAsync(LayerType::Middle, type);
    }

    void CloseGlobalTelopBar(CloseMode mode = CloseMode::Normal) { CloseTelopBarOn(LayerType::Back, mode); }
    void CloseContentsTelopBar(CloseMode mode = CloseMode::Normal) { CloseTelopBarOn(LayerType::Middle, mode); }
    void CloseTelopBarAtFront(CloseMode mode = CloseMode::Normal) { CloseTelopBarOn(LayerType::Front, mode); }
    void CloseTelopBar(CloseMode mode = CloseMode::Normal)
    {
        CloseGlobalTelopBar(mode);
        CloseContentsTelopBar(mode);
    }

protected:
    virtual Task<Ref<AbstractSubLayer>> OpenScreen(LayerType layer, SubLayerType type, ScreenClass screenClass,
                                                   Overlap overlap) = 0;
    virtual Ref<AbstractSubLayer> FindScreen(LayerType layer, SubLayerType type) const = 0;

private:
    void CloseTelopBarOn(LayerType layer, CloseMode mode)
    {
        RemoveLayerAsync(mode, layer, {SubLayerType::GlobalTelopBar}).Forget();
    }
};

} // namespace Verant::Pomlet
