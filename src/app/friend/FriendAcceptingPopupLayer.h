#pragma once

#include "app/core/layer/ScalePopupLayer.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class TranslationButton;

/// Answers a friend request that reached the player: the question, the sender's words as sent or translated, and yes,
/// no and close.
class FriendAcceptingPopupLayer final : public ScalePopupLayer {
public:
    /// Whether the player answered (close and the back key do not) and whether the answer is yes.
    using OnSelect = Callback<void(bool, bool)>;

    void SetUp(const std::string& body, const std::string& applicationText, OnSelect onSelect,
               Callback<void(const std::string&)> onTranslation);
    /// Shows the translation, or with `isTranslation` false the words as they were sent.
    void SetTranslationText(bool isTranslation, const std::string& text);

    void Describe(Fields& fields) override;

protected:
    void OnBack(BackReason reason) override;

private:
    void Wire();
    void Select(bool select, bool accept);

    Ref<Text> body;
    Ref<Text> applicationText;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> yesButton;
    Ref<Q7Button> noButton;
    Ref<TranslationButton> translationButton;
    OnSelect onSelect;
    std::string defaultApplicationText;
    Callback<void(const std::string&)> onTranslation;
    bool answered = false;
    bool wired = false;
};

} // namespace Verant::Pomlet
