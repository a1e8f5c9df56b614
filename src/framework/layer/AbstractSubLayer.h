#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"
#include "framework/Prelude.h"
#include "framework/layer/CloseMode.h"
#include "framework/layer/ISubLayer.h"
#include "framework/layer/SafeAreaSize.h"

namespace Engine {
class CanvasGroup;
}

namespace Trellis {

class LayerHandlerCore;

/// A screen or popup on a canvas's stack, whatever the enumerations that name it. Its controls take no touches while it
/// opens, though it still holds them back from what lies behind; it lets them through while it closes. It may ask for
/// the curtain behind it, and is destroyed at the end of its close.
class SubLayerCore : public UiComponent, public ISubLayer {
public:
    enum class BackReason { BackKey, Curtain };

    static constexpr Color DefaultCurtainColor{0, 0, 0, 0.5f};

    int GetId() const override { return GetNode().InstanceId(); }

    /// While false, touches pass through the whole screen. It also reads false while the screen opens, when its
    /// controls take nothing.
    bool Interactable() const;
    void SetInteractable(bool interactable);
    float Alpha() const;
    void SetAlpha(float alpha);

    void MoveFront();
    /// Puts it directly in front of another screen of its canvas.
    void MoveFrontOfTargetLayer(SubLayerCore& target);

    void Close(CloseMode mode = CloseMode::Normal) { CloseWait(mode).Forget(); }
    /// Ends when the screen is destroyed, or at once when it is no longer open.
    Task<> CloseWait(CloseMode mode = CloseMode::Normal);
    /// Whether its open step has ended, and not because it closed first.
    bool HasOpened() const { return hasOpened; }
    /// Whether its close has begun.
    bool HasBegunClosing() const { return hasBegunClosing; }
    /// Sets the one action that runs when its close begins.
    void OnCloseAction(Callback<> action) { closeAction = std::move(action); }

    /// Stretches the component's rectangle out to the screen's edges, if the canvas keeps to the safe area.
    void SafeAreaExpansion(const Component& component, ExpansionDirection direction = ExpansionDirection::All);

protected:
    /// Whether the back key passes over it, to the screens behind.
    virtual bool IgnoreBack() const { return false; }
    virtual bool IgnoreCurtainBack() const { return false; }
    /// Whether its backdrop covers the whole of it, opaque, so that nothing behind it shows; such a screen takes every
    /// touch within it.
    bool HidesWhatIsBehind() const;
    /// Whether it wants what is behind it dimmed and out of reach.
    virtual bool UseCurtain() const { return false; }
    virtual Color CurtainColor() const { return DefaultCurtainColor; }

    /// The screen takes touches once this has ended.
    virtual Task<> OnOpen();
    /// The screen is destroyed once this has ended.
    virtual Task<> OnClose(CloseMode mode);
    /// Closes it by default.
    virtual void OnBack(BackReason reason);
    /// A tap on its curtain; by default the back step for the curtain.
    virtual void OnCurtainTapped() { OnBack(BackReason::Curtain); }
    /// Whether it takes touches once its open step has ended.
    virtual bool InteractableAfterOpen() const { return true; }
    /// Told whenever the stacks are put in order; 0 is the front of its canvas.
    virtual void OnChangeSiblingIndex(int /*distanceFromFront*/) {}

    /// The opacity and touch blocking of everything in it.
    CanvasGroup& GetCanvasGroup() const;
    const SafeAreaSize& GetSafeAreaSize() const { return safeAreaSize; }
    int RawKey() const { return key; }

private:
    friend class Layer;
    friend class LayerHandlerCore;
    friend class SubLayerList;

    void SetConstParameter(LayerHandlerCore& owner, int canvas, int subLayerKey);
    Task<> OnOpenInternal();
    Task<> OnCloseInternal(CloseMode mode);
    Ref<Node> GetOrCreateCurtain();
    void SetCurtain();
    void CloseCurtain();

    Weak<LayerHandlerCore> handler;
    int layerKey = 0;
    int key = 0;
    SafeAreaSize safeAreaSize;
    mutable Ref<CanvasGroup> canvasGroup;
    Weak<Node> curtain;
    Callback<> closeAction;
    bool hasOpened = false;
    bool hasBegunClosing = false;
};

/// The base of the screens of an application that names its canvases by `TLayerKey` and its screens by `TSubKey`.
template<typename TLayerKey, typename TSubKey>
class AbstractSubLayer : public SubLayerCore {
public:
    /// The key that it was opened with.
    TSubKey Key() const { return static_cast<TSubKey>(RawKey()); }
};

} // namespace Trellis
