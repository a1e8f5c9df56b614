/*
 * Runs a bar of toggles as tabs, with an indicator that slides under the chosen one. SetupCore
 * must come first: it maps each active toggle to a key parsed from its node name and selects the
 * default. A toggle switched on leads through OnChangeTabInternal, which drops a key that is
 * already current, to ChangeTab, which moves the indicator and reports the key only after the
 * move. The last toggle is remembered apart from the current key, so a view without a tab can be
 * entered and left again.
 */
#include "app/redecoration/TabSelectLayer.h"

#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

namespace {

/// How far below its own height the bar goes when it slides away.
constexpr float HideMargin = 10;

RectTransform* RectOf(const Ref<Node>& node)
{
    return node ? node->Get<RectTransform>().Get() : nullptr;
}

} // namespace

void TabSelectCore::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(selectTab, hideArea, tabParent);
}

void TabSelectCore::SetupCore(Key defaultTab, Callback<void(Key)> onChange, std::function<bool(Key)> newTest,
                              bool showNewBadge, KeyNames keyNames)
{
    SafeAreaExpansionBottom(*hideArea->Get<RectTransform>());
    onChangeTab = std::move(onChange);
    isNew = std::move(newTest);
    names = std::move(keyNames);
    toggles.clear();
    keyValuePairs.clear();
    for (const Ref<Node>& child : tabParent->Children())
        if (const Ref<Q7Toggle> toggle = child->Get<Q7Toggle>(); toggle && child->IsActiveSelf())
            toggles.push_back(toggle);
    for (const Ref<Q7Toggle>& toggle : toggles) {
        // Cleared without notice, so that resetting the bar doesn't report a tab.
        toggle->SetIsOnWithoutNotify(false);
        const Key key = names.parse(toggle->GetNode().Name());
        keyValuePairs[toggle.Get()] = key;
        // Switching tabs also turns the old toggle off, so only the "on" change is acted on. The
        // weak reference keeps the toggle's own handler from holding the toggle alive.
        toggle->OnValueChanged(this, [this, weak = Weak(toggle)](bool on) {
            if (const Ref<Q7Toggle> live = weak.Lock(); live && on)
                OnChangeTabInternal(live, SlideSeconds);
        });
        UpdateNewBadge(toggle, key, showNewBadge);
    }
    const std::string defaultName = names.nameOf(defaultTab);
    for (const Ref<Q7Toggle>& toggle : toggles)
        if (toggle->GetNode().Name() == defaultName) {
            // Switched on without notice, because the handler would start a timed slide; the
            // direct call with 0 seconds places the indicator at once. If no toggle bears the
            // default's name, nothing is selected or reported.
            toggle->SetIsOnWithoutNotify(true);
            OnChangeTabInternal(toggle, 0);
            return;
        }
}

void TabSelectCore::UpdateNewBadge(const Ref<Q7Toggle>& toggle, Key key, bool showNewBadge)
{
    if (const Ref<Node> badge = toggle->GetNode().FindDescendant("newBadge"))
        badge->SetActive(showNewBadge && isNew && isNew(key));
}

void TabSelectCore::UpdateSelectKey(Key key)
{
    const std::string name = names.nameOf ? names.nameOf(key) : std::string();
    for (const Ref<Q7Toggle>& toggle : toggles)
        if (toggle->GetNode().Name() == name) {
            // Switching the toggle on must come before currentTab is set: its handler compares the
            // key with currentTab, and would otherwise see no change and skip both the slide and
            // the report.
            toggle->SetIsOn(true);
            currentTab = key;
            return;
        }
}

// Enters a key without moving the indicator or touching lastToggle. As currentTab then differs
// from that toggle's key, ReturnCategory gets past the duplicate check and reports the old tab
// again.
void TabSelectCore::ChangeCategoryToCoordKey(Key key)
{
    currentTab = key;
    if (onChangeTab)
        onChangeTab(key);
}

void TabSelectCore::ReturnCategory()
{
    if (const Ref<Q7Toggle> toggle = lastToggle.Lock())
        OnChangeTabInternal(toggle, SlideSeconds);
}

void TabSelectCore::OnChangeTabInternal(const Ref<Q7Toggle>& toggle, float slideSeconds)
{
    lastToggle = toggle;
    const auto found = keyValuePairs.find(toggle.Get());
    const Key key = found == keyValuePairs.end() ? 0 : found->second;
    if (key == currentTab)
        return;
    currentTab = key;
    ChangeTab(toggle, slideSeconds, key).Forget();
}

Task<> TabSelectCore::ChangeTab(Ref<Q7Toggle> toggle, float slideSeconds, Key key)
{
    // A slide under way stops where it is, untold, and the new one starts from there.
    Tweens::Kill(*selectTab);
    RectTransform* indicator = RectOf(selectTab);
    RectTransform* target = RectOf(Ref<Node>(&toggle->GetNode()));
    if (!indicator || !target)
        co_return;
    // The indicator's middle comes under the toggle's middle once it has the toggle's width; both are measured in
    // the indicator's parent, whatever their pivots.
    const auto aim = [&] {
        const Node& parent = *selectTab->Parent();
        const float toggleMiddle =
            parent.WorldToLocal(toggle->GetNode().WorldPosition()).x + (0.5f - target->Pivot().x) * target->Width();
        const float indicatorPivot = parent.WorldToLocal(selectTab->WorldPosition()).x;
        const float middleAfter = indicatorPivot + (0.5f - indicator->Pivot().x) * target->Width();
        // For example, a toggle 100 wide with pivot 0 at x 200 has its middle at 250. An indicator
        // with pivot 0.5 at x 90 would have its middle at 90, so an anchored x of 10 becomes 10 +
        // 250 - 90 = 170.
        return indicator->AnchoredPosition().x + toggleMiddle - middleAfter;
    };
    if (slideSeconds <= 0) {
        co_await DelayFrames(1, Lifetime());
        // The toggle or the indicator may have gone during the frame waited.
        if (!toggle || !selectTab)
            co_return;
        // The bar may not have been laid out yet on a screen that has just opened.
        if (RectTransform* bar = RectOf(tabParent))
            bar->UpdateLayout();
        indicator->SetAnchoredX(aim());
        indicator->SetWidth(target->Width());
        co_await DelayFrames(1, Lifetime());
        if (onChangeTab)
            onChangeTab(key);
        co_return;
    }
    Tweens::SlideX(*selectTab, aim(), slideSeconds, Ease::OutQuart);
    // Both tweens last equally long, and only this one carries the report, so the key is told
    // once.
    Tweens::ResizeWidth(*selectTab, target->Width(), slideSeconds, Ease::OutQuart).OnComplete(this, [this, key] {
        if (onChangeTab)
            onChangeTab(key);
    });
}

void TabSelectCore::ShowHideUI(bool show)
{
    RectTransform* area = RectOf(hideArea);
    // A repeated call stops here; otherwise a second hide would store the lowered position as the
    // one to return to.
    if (!area || show == !isHidden)
        return;
    isHidden = !show;
    Tweens::Kill(*hideArea);
    if (!show) {
        defaultAnchorPos = area->AnchoredPosition();
        // An area 200 high at y 0 slides to 0 - 200 - 10 = -210.
        Tweens::Slide(*hideArea, {defaultAnchorPos.x, defaultAnchorPos.y - area->Height() - HideMargin},
                      InTransitionDuration(), Ease::OutSine);
    } else {
        Tweens::Slide(*hideArea, defaultAnchorPos, InTransitionDuration(), Ease::OutSine);
    }
}

} // namespace Verant::Pomlet
