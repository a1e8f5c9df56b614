#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>

namespace Engine {

class Text;

/// Reveals a label's text one character at a time. Tags take no time, and the lines stand still while they fill.
class TypingEffect : public UiComponent {
public:
    /// Starts over with a text, at so many seconds a character or at the template's `printDelay`.
    /// An empty text only clears the label.
    void Type(std::string text, std::optional<float> secondsPerCharacter = {});
    bool IsTyping() const { return isTyping; }
    /// Shows the rest at once, which completes the typing.
    void Skip();

    void Describe(Fields& fields) override;

    Signal<> onCompleted;

private:
    void Update() override;
    Text& Label() const;

    /// By default the text on its own node.
    Ref<Text> typedLabel;
    float printDelay = 0.04f;

    bool isTyping = false;
    float delay = 0;
    float elapsed = 0;
    int characterCount = 0;
};

} // namespace Engine
