/*
 * Drives one text through two states: `Ready` loops the dots in it, and `Setup` ends that loop and
 * puts the line in their place with a scale and a fade. Both share `typing`, the handle of the
 * running loop.
 */
#include "app/ui/widgets/GachaChatBalloon.h"

#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GachaChatBalloon);

namespace {

constexpr float DotSeconds = 0.3f;
constexpr float PopSeconds = 0.2f;

} // namespace

void GachaChatBalloon::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(messageText, frame, canvasGroup);
}

void GachaChatBalloon::Ready()
{
    messageText->SetText("...");
    // Calling this again replaces the loop, so two never write the text at once.
    typing.Kill();
    // One round takes 0.9 s, three steps of 0.3 s.
    typing = Tweens::NewSequence()
                 .Call(this, [this] { messageText->SetText("."); })
                 .Wait(DotSeconds)
                 .Call(this, [this] { messageText->SetText(".."); })
                 .Wait(DotSeconds)
                 .Call(this, [this] { messageText->SetText("..."); })
                 .Wait(DotSeconds)
                 .Repeat()
                 .BoundTo(this);
}

void GachaChatBalloon::Setup(const std::string& message)
{
    // A loop left running would overwrite the message at its next step.
    typing.Kill();
    messageText->SetText(message);
    frame->GetNode().SetLocalScale(0);
    canvasGroup->SetAlpha(0);
    Tweens::Scale(*frame, 1, PopSeconds).BoundTo(this);
    Tweens::FadeGroup(canvasGroup->GetNode(), 1, PopSeconds).BoundTo(this);
}

void GachaChatBalloon::SetFontSize(float size)
{
    messageText->SetFontSize(size);
}

} // namespace Verant::Pomlet
