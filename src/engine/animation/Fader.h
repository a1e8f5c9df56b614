#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Ref.h"

namespace Engine {

class CanvasGroup;
class Node;

/// Shows and hides a control with a fade of a canvas group, and owns whether it shows. A fade-out hides the control at
/// its end; a fade-in, and showing or hiding at once, first stop every fade of the group on its way, so that the end of
/// a fade-out never hides a control that was shown again since.
class Fader {
public:
    Fader() = default;
    /// Fades `group` and hides `control`, by default the group's own node.
    explicit Fader(const Ref<CanvasGroup>& group, const Ref<Node>& control = nullptr);
    /// Fades the node through its own group, which is added if it has none.
    static Fader Of(Node& node);

    /// Shows the control and fades the group in from where it stands.
    Tween FadeIn(float seconds, Ease ease = DefaultEase);
    /// Fades the group out and then hides the control. The tween completes only if the fade got there.
    Tween FadeOut(float seconds, Ease ease = DefaultEase);
    /// Shows the control at once, its group wholly opaque.
    void Show();
    /// Hides the control at once.
    void Hide();
    /// Whether the control shows or fades in: neither hidden nor on its way out.
    bool IsShown() const { return shown; }

private:
    void Stop();

    Weak<CanvasGroup> group;
    Weak<Node> control;
    Tween fade;
    bool shown = false;
};

} // namespace Engine
