/*
 * Shows one friend request and reports a single answer through onSelect. SetUp wires the buttons,
 * stores the callbacks and the original message, then draws it. The translate button hands the
 * original message to onTranslation, and the translated words come back in through
 * SetTranslationText. The buttons and the back key share `answered`, so the first of them to act
 * decides.
 */
#include "app/friend/FriendAcceptingPopupLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/TranslationButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendAcceptingPopupLayer);

void FriendAcceptingPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(body, applicationText, closeButton, yesButton, noButton, translationButton);
}

void FriendAcceptingPopupLayer::Wire()
{
    // A repeated SetUp registers no second set of handlers; the existing ones read the members
    // when clicked, so they use the newest callbacks.
    if (std::exchange(wired, true))
        return;
    translationButton->Setup({this,
                              [this] {
                                  if (onTranslation)
                                      onTranslation(defaultApplicationText);
                              }},
                             {this, [this] { SetTranslationText(false, {}); }});
    closeButton->SetOnClick(this, [this] { Select(false, false); });
    yesButton->SetOnClick(this, [this] { Select(true, true); });
    noButton->SetOnClick(this, [this] { Select(true, false); });
}

void FriendAcceptingPopupLayer::SetUp(const std::string& question, const std::string& message, OnSelect select,
                                      Callback<void(const std::string&)> translation)
{
    Wire();
    translationButton->GetNode().SetActive(LocalizeManager::Instance().CheckTextTranslation(message));
    onSelect = std::move(select);
    onTranslation = std::move(translation);
    body->SetText(question);
    defaultApplicationText = message;
    // Comes after defaultApplicationText is stored, because this call reads it for both the text
    // and the box.
    SetTranslationText(false, {});
}

void FriendAcceptingPopupLayer::SetTranslationText(bool isTranslation, const std::string& text)
{
    // The sender's words, and the translation of them, are shown as they were typed.
    applicationText->SetText(OthersText(isTranslation ? text : defaultApplicationText));
    // A request without words shows no box for them.
    if (const Ref<Node> box = applicationText->GetNode().Parent())
        box->SetActive(!defaultApplicationText.empty());
    translationButton->SetTranslationState(isTranslation);
}

void FriendAcceptingPopupLayer::Select(bool select, bool accept)
{
    // Set before the callback runs, so a second tap, or a callback that leads back here, reports
    // nothing more.
    if (std::exchange(answered, true))
        return;
    if (onSelect)
        onSelect(select, accept);
    Close();
}

void FriendAcceptingPopupLayer::OnBack(BackReason reason)
{
    // A back key pressed during the transition is dropped without using up the answer.
    if (!IsTransitionFinished() || answered)
        return;
    answered = true;
    if (onSelect)
        onSelect(false, false);
    ScalePopupLayer::OnBack(reason);
}

} // namespace Verant::Pomlet
