#pragma once

#include "app/Prelude.h"
#include "engine/animation/Tween.h"
#include "engine/ui/UiComponent.h"

#include <string>

namespace Engine {
class CanvasGroup;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

/// A speech balloon of a scripted chat (the guarantee call, its picker, the connect-card pickers, the help chat bot):
/// first the animated "..." while the speaker types, then the line, which pops in. The line is shown as given:
/// callers pass other players' words through the function for others' text first.
class GachaChatBalloon : public UiComponent {
public:
    /// Shows the typing dots.
    void Ready();
    /// Stops the dots and pops the line in over 0.2 s.
    void Setup(const std::string& message);
    /// Shows the line in another size, as the help chat does for its short words.
    void SetFontSize(float size);

    void Describe(Fields& fields) override;

private:
    Ref<Text> messageText;
    Ref<RectTransform> frame;
    Ref<CanvasGroup> canvasGroup;
    /// Cycles the dots while the speaker types.
    Tween typing;
};

} // namespace Verant::Pomlet
