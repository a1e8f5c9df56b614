/*
 * Fades a canvas group and switches a node on or off to match. Every change first stops running
 * fades and sets `shown` at once, so that flag tells where the control is heading, not how opaque
 * it is. Group and node are held weakly and locked at each use, as either may be gone.
 */
#include "engine/animation/Fader.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

Fader::Fader(const Ref<CanvasGroup>& faded, const Ref<Node>& hidden)
    : group(faded),
      control(hidden  ? hidden
              : faded ? Ref<Node>(&faded->GetNode())
                      : nullptr)
{
    const Ref<Node> node = control.Lock();
    shown = node && node->IsActiveSelf();
}

Fader Fader::Of(Node& node)
{
    return Fader(CanvasGroup::Of(node));
}

void Fader::Stop()
{
    fade.Kill();
    // A fade that another piece of code started would still write the group's alpha.
    if (const Ref<CanvasGroup> faded = group.Lock())
        Tweens::Kill(faded);
}

Tween Fader::FadeIn(float seconds, Ease ease)
{
    Stop();
    shown = true;
    const Ref<CanvasGroup> faded = group.Lock();
    if (const Ref<Node> node = control.Lock())
        node->SetActive(true);
    // Without a group the control still shows, but there is no tween to hand back.
    if (!faded)
        return {};
    fade = Tweens::Fade(faded, 1, seconds, ease);
    return fade;
}

Tween Fader::FadeOut(float seconds, Ease ease)
{
    Stop();
    shown = false;
    const Ref<CanvasGroup> faded = group.Lock();
    if (!faded) {
        Hide();
        return {};
    }
    // Killed by a later show, the fade never reaches this.
    fade = Tweens::Fade(faded, 0, seconds, ease).OnComplete(faded, [hidden = control] {
        // The callback holds its own weak reference and not the fader, which may be moved or
        // destroyed during the fade.
        if (const Ref<Node> node = hidden.Lock())
            node->SetActive(false);
    });
    return fade;
}

void Fader::Show()
{
    Stop();
    shown = true;
    // The alpha is set before the node is switched on, so it does not come up with what a
    // broken-off fade left.
    if (const Ref<CanvasGroup> faded = group.Lock())
        faded->SetAlpha(1);
    if (const Ref<Node> node = control.Lock())
        node->SetActive(true);
}

void Fader::Hide()
{
    Stop();
    shown = false;
    if (const Ref<Node> node = control.Lock())
        node->SetActive(false);
}

} // namespace Engine
