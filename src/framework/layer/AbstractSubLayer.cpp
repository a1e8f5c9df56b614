#include "framework/layer/AbstractSubLayer.h"

#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Panel.h"
#include "engine/ui/controls/Button.h"
#include "framework/layer/LayerHandler.h"
#include "framework/ui/RectTransformExtension.h"

namespace Trellis {

namespace {

/// Whether the node paints its whole rectangle in a colour that nothing behind it shows through.
bool PaintsOpaque(const Node& node)
{
    const Ref<Panel> panel = node.IsActiveSelf() ? node.Get<Panel>() : nullptr;
    return panel && panel->IsEnabled() && panel->GetColor().a >= 1 && panel->Fill().a >= 1 &&
           (!panel->Gradient() || panel->Gradient()->a >= 1);
}

/// Whether a child's rectangle reaches every edge of its parent's, or beyond.
bool SpansItsParent(RectTransform& child)
{
    const Vec2 zero(0);
    const Insets& margin = child.Margin();
    return child.AnchorMin() == zero && child.AnchorMax() == Vec2(1) && margin.top <= 0 && margin.right <= 0 &&
           margin.bottom <= 0 && margin.left <= 0 && glm::all(glm::lessThanEqual(child.OffsetMin(), zero)) &&
           glm::all(glm::greaterThanEqual(child.OffsetMax(), zero));
}

/// Whether the node, or a child that spans it, paints it opaque, so that nothing behind it shows.
bool HidesWhatIsBehind(const Node& node)
{
    if (PaintsOpaque(node))
        return true;
    return std::ranges::any_of(node.Children(), [](const Ref<Node>& child) {
        const Ref<RectTransform> area = child->Get<RectTransform>();
        return area && PaintsOpaque(*child) && SpansItsParent(*area);
    });
}

/// Takes the touches on the blank parts of its screen while the screen's backdrop hides what lies behind it, which
/// may change while the screen is open: a try-on fades the backdrop out to show the preview behind, and a tap there
/// is then the preview's.
class BackdropTouchArea : public TouchArea {
public:
    void Update() override { SetRaycastTarget(HidesWhatIsBehind(GetNode())); }
};

/// The curtain's button. A press that lands on the curtain while its screen still opens has passed through the screen,
/// which takes no touches until then: it is the second half of the tap that opened the screen, and no tap on the
/// curtain even when it is let go after the screen has opened.
class CurtainButton final : public Button {
public:
    explicit CurtainButton(SubLayerCore& screen) : screen(&screen) {}

    void OnPointerDown(PointerEvent& event) override
    {
        if (!screen || !screen->HasOpened())
            event.CancelClick();
        Button::OnPointerDown(event);
    }

private:
    Weak<SubLayerCore> screen;
};

} // namespace

bool SubLayerCore::Interactable() const
{
    const CanvasGroup& group = GetCanvasGroup();
    return group.BlocksRaycasts() && group.IsInteractable();
}

void SubLayerCore::SetInteractable(bool interactable)
{
    GetCanvasGroup().SetBlocksRaycasts(interactable);
}

float SubLayerCore::Alpha() const
{
    return GetCanvasGroup().Alpha();
}

void SubLayerCore::SetAlpha(float alpha)
{
    GetCanvasGroup().SetAlpha(alpha);
}

CanvasGroup& SubLayerCore::GetCanvasGroup() const
{
    if (!canvasGroup.Get())
        canvasGroup = CanvasGroup::Of(GetNode());
    return *canvasGroup;
}

void SubLayerCore::MoveFront()
{
    if (handler && !hasBegunClosing)
        handler->MoveFront(layerKey, *this);
}

void SubLayerCore::MoveFrontOfTargetLayer(SubLayerCore& target)
{
    if (handler && !hasBegunClosing)
        handler->MoveFrontOfTargetLayer(layerKey, target, *this);
}

Task<> SubLayerCore::CloseWait(CloseMode mode)
{
    return handler ? handler->Close(this, mode) : Task<>();
}

void SubLayerCore::SafeAreaExpansion(const Component& component, ExpansionDirection direction)
{
    if (handler)
        handler->SafeAreaExpansion(layerKey, component, direction);
}

Task<> SubLayerCore::OnOpen()
{
    return Yield();
}

Task<> SubLayerCore::OnClose(CloseMode)
{
    return Yield();
}

void SubLayerCore::OnBack(BackReason)
{
    Close();
}

void SubLayerCore::SetConstParameter(LayerHandlerCore& owner, int canvas, int subLayerKey)
{
    handler = &owner;
    layerKey = canvas;
    key = subLayerKey;
    safeAreaSize = owner.GetSafeAreaSize();
}

bool SubLayerCore::HidesWhatIsBehind() const
{
    return Trellis::HidesWhatIsBehind(GetNode());
}

Task<> SubLayerCore::OnOpenInternal()
{
    // A screen that hides what lies behind it takes every touch within it, also on the parts of its backdrop that no
    // control of its own covers: a tap there must not reach the island or the screen that the player no longer sees.
    // Whether it hides them is asked again each frame, as its backdrop may fade while it is open.
    if (!GetNode().Get<BackdropTouchArea>())
        GetNode().Add<BackdropTouchArea>()->SetRaycastTarget(HidesWhatIsBehind());
    // While it opens its controls take nothing, yet a touch on it goes no further either: it would reach the header or
    // the island behind, and open a second screen over this one. A screen that lets touches through once open, as a
    // toast that takes no taps, lets them through from the start.
    GetCanvasGroup().SetInteractable(false);
    SetInteractable(InteractableAfterOpen());
    // Also after a failure: a screen whose open step threw would take no touch, nor its curtain a tap, for good.
    const ScopeGuard opened([this] {
        if (hasBegunClosing || IsDestroyed())
            return;
        hasOpened = true;
        GetCanvasGroup().SetInteractable(true);
        SetInteractable(InteractableAfterOpen());
    });
    co_await OnOpen();
}

Task<> SubLayerCore::OnCloseInternal(CloseMode mode)
{
    // Also after a failure: a curtain that was left behind would block touches for good.
    const ScopeGuard destroy([this] {
        CloseCurtain();
        GetNode().Destroy();
    });
    hasBegunClosing = true;
    SetInteractable(false);
    // The curtain stays in sight while the screen goes, but takes no more taps, neither on its shade nor through its
    // button: they are meant for what lies under it, and a tap on it would ask the closing screen to go back.
    if (curtain) {
        if (const Ref<Panel> shade = curtain->Get<Panel>())
            shade->SetRaycastTarget(false);
        if (const Ref<Button> button = curtain->Get<Button>())
            button->SetEnabled(false);
    }
    std::exchange(closeAction, {})();
    co_await OnClose(mode);
}

Ref<Node> SubLayerCore::GetOrCreateCurtain()
{
    if (curtain)
        return curtain;

    const auto area = RectTransform::Create("curtain", GetNode().Parent());
    RectTransformExtension::Stretch(*area);
    SafeAreaExpansion(*area);

    Node& node = area->GetNode();
    node.Add<Panel>()->SetFill(CurtainColor());
    const auto button = node.Add<CurtainButton>(*this);
    button->SetPressedColor(Color::White());
    if (!IgnoreCurtainBack())
        button->OnClick(this, [this] { OnCurtainTapped(); });
    node.SetActive(IsActiveSelf());
    curtain = &node;
    return &node;
}

void SubLayerCore::SetCurtain()
{
    const int position = GetNode().SiblingIndex();
    GetOrCreateCurtain()->SetSiblingIndex(position);
    GetNode().SetSiblingIndex(position + 1);
}

void SubLayerCore::CloseCurtain()
{
    if (const Ref<Node> node = std::exchange(curtain, nullptr))
        node->Destroy();
}

} // namespace Trellis
