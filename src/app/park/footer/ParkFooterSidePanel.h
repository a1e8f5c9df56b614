#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"
#include "framework/layer/SafeAreaSize.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class Graphic;
class FlickGesture;
class RectTransform;
class ScrollView;
class Text;
} // namespace Engine

namespace Verant::Pomlet {
class Q7Button;
}

namespace Verant::Pomlet::Park {

/// Finds an entry of a footer panel again: a spell's id, a phrase's id or an amount.
using ParkFooterSidePanelKey = std::variant<std::string, std::int32_t>;

/// What one entry of a footer panel stands for.
class ParkFooterSidePanelItemData {
public:
    virtual ~ParkFooterSidePanelItemData() = default;
    virtual ParkFooterSidePanelKey Key() const = 0;
    /// The label of the entry's button.
    virtual std::string Text() const = 0;
};

using ParkFooterSidePanelItemDataPtr = std::shared_ptr<const ParkFooterSidePanelItemData>;

/// One entry of a footer panel: a button with a label, which hands its data to the panel when tapped.
class ParkFooterSidePanelItem : public Component {
public:
    using TapCallback = Callback<void(ParkFooterSidePanelItemDataPtr)>;

    void Describe(Fields& fields) override;
    virtual void Setup(ParkFooterSidePanelItemDataPtr data, TapCallback onTap);
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    const ParkFooterSidePanelItemDataPtr& Data() const { return data; }

protected:
    Ref<Q7Button> button;
    Ref<Text> label;

private:
    ParkFooterSidePanelItemDataPtr data;
};

/// How a footer panel comes and goes; each panel reports every one of them.
enum class ParkFooterSidePanelTransitionEvent {
    OpenStart,
    OpenComplete,
    CloseStart,
    CloseComplete,
    SlideInStart,
    SlideInComplete,
    SlideOutStart,
    SlideOutComplete,
};

/// A panel of the park's footer that lists tappable entries: it builds the list from data, with a separator before
/// chosen positions, opens and closes, slides out of view and back, and scrolls when the list is taller than the panel
/// may grow. While a transition runs, further requests are ignored rather than queued.
class ParkFooterSidePanelBase : public Component {
public:
    using Event = ParkFooterSidePanelTransitionEvent;
    /// The two ends of a transition, which the variant runs when its movement starts and when it has ended.
    struct Handlers {
        Callback<> start;
        Callback<> complete;
    };

    static constexpr float SlideSeconds = 0.2f;
    static constexpr float FadeSeconds = 0.1f;
    /// How far above the panel a closed panel's list may show.
    static constexpr float MaskReachAbove = 500;

    void Describe(Fields& fields) override;
    virtual void Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback onTap);
    /// Rebuilds the list; a separator stands before each of `separatePosition`'s positions.
    virtual void UpdateDataList(const std::vector<ParkFooterSidePanelItemDataPtr>& dataList,
                                const std::optional<std::set<int>>& separatePosition);
    void Open(bool instant);
    void Close(bool instant);
    virtual void SlideIn();
    virtual void SlideOut();
    void SetItemInteractable(const ParkFooterSidePanelKey& key, bool interactable);
    /// The first entry with that key, or none.
    Ref<ParkFooterSidePanelItem> GetItem(const ParkFooterSidePanelKey& key) const;

    bool IsOpen() const { return isOpen.Value(); }
    /// The open state, the current one first.
    const ReactiveProperty<bool>& OpenStateObservable() const { return isOpen; }
    const Observable<Event>& TransitionEventObservable() const { return transitionEventSubject; }
    const std::vector<Ref<ParkFooterSidePanelItem>>& Items() const { return itemList; }
    std::size_t SeparatorCount() const { return separatorList.size(); }
    bool IsTransitionRunning() const { return blockAnimation; }

protected:
    void OnCreate() override;
    virtual void OpenInternal(Handlers handlers, bool instant) = 0;
    virtual void CloseInternal(Handlers handlers, bool instant) = 0;
    virtual void OnOpenAnimationStart();
    virtual void OnCloseAnimationComplete();
    virtual void SlideInInternal(Handlers handlers, bool instant);
    virtual void SlideOutInternal(Handlers handlers, bool instant);
    void OnOpenAnimationComplete();
    void OnCloseAnimationStart();
    /// Plays a slide of the whole panel to that height and alpha.
    void PlaySlide(float y, float alpha, Handlers handlers, bool instant);
    void SetMaskEnabled(bool enabled);
    /// The mask reaches `MaskReachAbove` above the panel, or stops at its edge.
    void SetMaskReachAbove(bool reach);
    void SetScrollEnabled(bool enabled);
    bool IsScrollEnabled() const { return scrollEnabled; }
    void ScrollChanged();
    void ClearList();

    Ref<RectTransform> itemContainer;
    Ref<RectTransform> gridContainer;
    Ref<ParkFooterSidePanelItem> originalItem;
    Ref<Node> separator;
    Ref<ScrollView> scrollRect;
    Ref<RectTransform> rectMask;
    Ref<CanvasGroup> canvasGroup;

    ReactiveProperty<bool> isOpen{false};
    Subject<Event> transitionEventSubject;
    Trellis::SafeAreaSize safeAreaSize;
    Ref<RectTransform> rootRectTransform;
    std::vector<Ref<ParkFooterSidePanelItem>> itemList;
    std::vector<Ref<Node>> separatorList;
    ParkFooterSidePanelItem::TapCallback onTap;
    bool blockAnimation = false;
    bool scrollEnabled = false;
    ScopedSubscription scrollWatch;
};

/// The street footer's panel: collapsed to a strip, it grows to show the whole list when its arrow is tapped or it
/// is flicked upwards, and scrolls when the list is taller than it may grow.
class ParkFooterSidePanel : public ParkFooterSidePanelBase {
public:
    /// A panel with fewer entries shows them all collapsed, and never opens.
    static constexpr std::size_t FewestToOpen = 5;
    static constexpr float ResizeSeconds = 0.1f;

    void Describe(Fields& fields) override;
    void Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback onTap) override;

protected:
    void OnCreate() override;
    void OpenInternal(Handlers handlers, bool instant) override;
    void CloseInternal(Handlers handlers, bool instant) override;
    void Flicked(Vec2 screenVector);

    Ref<Button> switchButton;
    Ref<FlickGesture> openFlickGesture;
    Ref<FlickGesture> closeFlickGesture;
    float defaultPanelHeight = 120;
    float maxPanelHeight = 520;
    float spaceHeight = 40;
};

/// The club area's panel: shown and hidden by its animation, opened by its button or by a flick sideways, and tinted
/// with the colour of the club's area.
class ParkFooterVoxSidePanel : public ParkFooterSidePanelBase {
public:
    static constexpr std::string_view ShowState = "footer_vox_show";
    static constexpr std::string_view HideState = "footer_vox_hide";

    void Describe(Fields& fields) override;
    void Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback onTap) override;
    /// Tints the panel and its open button; a code that does not parse leaves them as they are.
    void SetColor(const std::string& colorCode);
    void SetOpenButtonScale(Vec3 scale);

protected:
    void OnCreate() override;
    void OpenInternal(Handlers handlers, bool instant) override;
    void CloseInternal(Handlers handlers, bool instant) override;
    void SlideInInternal(Handlers handlers, bool instant) override;
    void SlideOutInternal(Handlers handlers, bool instant) override;
    /// Whether a flick that way opens the panel.
    virtual bool IsOpenFlick(Vec2 flickVector) const = 0;

private:
    void Flicked(Vec2 screenVector);
    Task<> ShowOpenAnimation(bool isOpenPanel, Callback<> complete, bool instant);
    void SetScrollFor();

    Ref<Button> openButton;
    Ref<Button> closeButton;
    Ref<FlickGesture> openFlickGesture;
    Ref<FlickGesture> closeFlickGesture;
    Ref<Animator> openAnimator;
    Ref<Graphic> bgImage;
    Ref<Graphic> openButtonImage;
    float maxPanelHeight = 520;
    float spaceHeight = 40;
};

/// The mass field's panel: it slides up from below the screen over the main bar, and closes by its button.
class ParkFooterMassFieldSubPanel : public ParkFooterSidePanelBase {
public:
    void Describe(Fields& fields) override;
    void Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback onTap) override;

protected:
    void OnCreate() override;
    /// Always animated: `instant` has no effect here.
    void OpenInternal(Handlers handlers, bool instant) override;
    void CloseInternal(Handlers handlers, bool instant) override;

private:
    Ref<Button> closeButton;
};

} // namespace Verant::Pomlet::Park
