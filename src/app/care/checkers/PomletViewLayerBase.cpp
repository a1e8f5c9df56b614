/*
 * Drives the part of a checker sheet that shows one creature rendered into a texture. A derived
 * screen has to run `CreateCreature` before `ShowCreature`, because showing reads the texture from
 * the renderer made there. `WireViewControls` passes taps, drags and pinches on to the virtual
 * handlers that the derived screen supplies. Closing hides the image and cuts the gestures, while
 * the renderer lives on until the layer is destroyed.
 */
#include "app/care/checkers/PomletViewLayerBase.h"

#include "app/care/checkers/PomletColorGesture.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/view/PomletRawRenderer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

namespace {

constexpr float TapLockSeconds = 0.3f;

} // namespace

void PomletViewLayerBase::DescribeView(Fields& fields, std::string_view gestureName)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(pomletImage, openWebViewButton, closeButton);
    fields.Add(gestureName, pomletGesture);
}

Task<> PomletViewLayerBase::OnOpen()
{
    // A template without a `bg` node, or one whose node has no RectTransform, is passed over and
    // the layer still opens.
    if (const Ref<Node> bg = GetNode().FindDescendant("bg"))
        if (const auto rect = bg->Get<RectTransform>())
            SafeAreaExpansion(*rect);
    co_await AbstractSubLayer::OnOpen();
}

void PomletViewLayerBase::WireViewControls()
{
    openWebViewButton->SetOnClick(this, [this] { onOpenWebViewPopup(); });
    closeButton->SetOnClick(this, [this] { Close(); });
    gestures.Add(pomletGesture->OnTapped.Connect(this, [this](Vec2 point) { OnScreenTapped(point); }));
    gestures.Add(pomletGesture->OnTransform.Connect(this, [this](Vec3 delta) { OnScroll(delta); }));
    gestures.Add(pomletGesture->OnPinch.Connect(this, [this](float delta) { OnZoom(delta); }));
}

Task<> PomletViewLayerBase::CreateCreature(std::string pomletId, std::vector<std::string> wearingItems,
                                           AvatarDef::Direction facing, float orthographicSize)
{
    pomletImage->GetNode().SetActive(false);
    const Vec2 size = pomletImage->Rectangle().Size();
    // A second call replaces the creature, so the old renderer is disposed of before its reference
    // is overwritten.
    if (pomletRenderer)
        pomletRenderer->Dispose();
    pomletRenderer =
        Make<PomletRawRenderer>(orthographicSize, Vec2Int(static_cast<int>(size.x), static_cast<int>(size.y)));
    direction = facing;
    // A creature that cannot be made leaves the view empty, and its screen works on without it.
    co_await pomletRenderer->TryCreatePomletAsync(std::move(pomletId), std::move(wearingItems), facing, {0, 0});
}

void PomletViewLayerBase::ShowCreature()
{
    pomletImage->SetTexture(pomletRenderer->Texture());
    pomletImage->GetNode().SetActive(true);
}

bool PomletViewLayerBase::TurnAround()
{
    if (Q7Button::AnyProcess())
        return false;
    Q7Button::AnyButtonAsync(TapLockSeconds);
    // LEFT_DOWN becomes RIGHT_DOWN and whatever else becomes LEFT_DOWN. The field flips even when
    // there is no creature to turn, and the call still returns true.
    direction = direction == AvatarDef::Direction::LEFT_DOWN ? AvatarDef::Direction::RIGHT_DOWN
                                                             : AvatarDef::Direction::LEFT_DOWN;
    if (pomletRenderer && pomletRenderer->GetPomlet())
        pomletRenderer->GetPomlet()->SetDirection(direction);
    return true;
}

Task<> PomletViewLayerBase::OnClose(CloseMode mode)
{
    // Both steps come before the await, so no drag or pinch reaches the screen's handlers while
    // the close is still running.
    pomletImage->GetNode().SetActive(false);
    gestures.Clear();
    co_await AbstractSubLayer::OnClose(mode);
}

void PomletViewLayerBase::OnDestroy()
{
    if (pomletRenderer)
        pomletRenderer->Dispose();
    AbstractSubLayer::OnDestroy();
}

} // namespace Verant::Pomlet
