#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ToastType.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// A short message that slides in at the top, stays a few seconds and fades out; a tap closes it early. Features ask
/// the layer handler for toasts, which queues them and opens this screen; quest and park toasts build on it.
class ToastLayer : public AbstractSubLayer {
public:
    static constexpr float kDisplayTime = DefaultToastSeconds;
    /// How much taller a toast grows to leave room for the header above it: the header's height, less the toast's
    /// own top margin, and a small gap.
    static constexpr float HeaderRoom = 132;

    /// Shows the message and closes after `displayTime` seconds or at a tap, whichever comes first.
    void Setup(const std::string& text, float displayTime, ToastTag tag = ToastTag::None);
    /// Shows the message and nothing else: it stays until somebody closes it.
    void SetupNotClose(const std::string& text);
    /// Replaces what runs when it closes by itself.
    void SetDelegate(Callback<void(ToastLayer&)> onCloseCallback) { onClose = std::move(onCloseCallback); }
    /// Grows by `HeaderRoom` when `showHeader` is set; the size it had at the first call is the base.
    void ExpandForHeaderSize(bool showHeader);
    /// Whether the last `ExpandForHeaderSize` asked for room for the header.
    bool LeavesHeaderRoom() const { return leavesHeaderRoom; }
    /// Where its box is, in world space.
    Rect BoxBounds() const;
    /// The same in the screen's pixels.
    Rect BoxScreenBounds() const;
    /// Removes the tap, runs the close callback and fades out.
    void Finish();
    /// Closes without fading and without the close callback, this many milliseconds from now.
    void CloseWithDelay(int milliseconds);

    /// Only the newest toast takes taps, also when an older one is still sliding in.
    void SetTakesTaps(bool takes);

    ToastTag Tag() const { return tag; }
    void SetTag(ToastTag value) { tag = value; }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    bool InteractableAfterOpen() const override { return takesTaps; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::RIGHT_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }
    float InTransitionDuration() const override { return 0.5f; }
    float OutTransitionDuration() const override { return 0.5f; }

    Ref<Text> message;
    Ref<Q7Button> button;

private:
    /// Makes the box, and the toast with it, as much taller as its message's lines need, where they are more than the
    /// box was made for; it grows downwards, its top staying where it was.
    void FitMessage();

    Callback<void(ToastLayer&)> onClose;
    Vec2 rectSize{};
    ToastTag tag = ToastTag::None;
    bool takesTaps = true;
    bool opened = false;
    bool leavesHeaderRoom = false;
    ScopedSubscription displayTimer;
};

} // namespace Verant::Pomlet
