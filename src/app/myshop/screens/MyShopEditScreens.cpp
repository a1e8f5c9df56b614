/*
 * Runs three layers for editing a shop: a menu that passes its choices to callbacks, an editor for
 * the shop's name and two messages, and a question before sold items are removed. In the editor a
 * text goes from the shared entry through SendInput to the owner's callback, and is shown once
 * CompleteInput is called. Save then hands over all three texts. Each layer's Setup must come
 * before its buttons are used.
 */
#include "app/myshop/screens/MyShopEditScreens.h"

#include "app/localization/LocalizeManager.h"
#include "app/myshop/MyShopTextInput.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/MyShopDefines.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyShopEditLayer);
REGISTER_COMPONENT(MyShopEditMessageLayer);
REGISTER_COMPONENT(MyShopEditSoldItemLayer);

void MyShopEditLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, closeButton, editMessageButton, removeItemButton, removeSoldOutButton);
}

// All three callbacks are needed, as the button handlers call them without checking that they are
// set.
void MyShopEditLayer::Setup(Callback<> editMessage, Callback<> removeItem, Callback<> removeSoldOut)
{
    onEditMessage = std::move(editMessage);
    onRemoveItem = std::move(removeItem);
    onRemoveSoldOut = std::move(removeSoldOut);
}

Task<> MyShopEditLayer::OnOpen()
{
    SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    closeButton->SetOnClick(this, [this] { Close(); });
    editMessageButton->SetOnClick(this, [this] { onEditMessage(); });
    removeItemButton->SetOnClick(this, [this] { onRemoveItem(); });
    removeSoldOutButton->SetOnClick(this, [this] { onRemoveSoldOut(); });
    co_await AbstractSubLayer::OnOpen();
}

void MyShopEditMessageLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, backButton, okButton, shopNameEditButton, welcomeMessageEditButton, thanksMessageEditButton,
           warningMessage, shopNameText, welcomeMessageText, thanksMessageText, myShopTextInput, myShopTextInputParent);
}

void MyShopEditMessageLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    SetSwitchedOn(*okButton, true);
}

void MyShopEditMessageLayer::Setup(std::string shopName, std::string shopWelcomeMessage, std::string shopThanksMessage,
                                   OnText completed, Callback<void(bool)> entering, OnSave save, Callback<> warn)
{
    // The `current` texts are the last saved ones and the `shown` texts are those on screen. They
    // start equal, so a layer that has just been set up closes without a warning.
    currentShopName = shownName = std::move(shopName);
    currentWelcomeMessage = shownWelcome = std::move(shopWelcomeMessage);
    currentThanksMessage = shownThanks = std::move(shopThanksMessage);
    shopNameText->SetText(OthersText(shownName));
    welcomeMessageText->SetText(OthersText(shownWelcome));
    thanksMessageText->SetText(OthersText(shownThanks));
    onTextInputCompleted = std::move(completed);
    onEnteringTexts = std::move(entering);
    updateShopMessages = std::move(save);
    showBackWarnPopup = std::move(warn);
    myShopTextInput->onSubmit = {this, [this](const std::string& text) { SendInput(text); }};
    // Cancelling hides the entry and leaves the shown texts untouched.
    myShopTextInput->onCancel = {this, [this] {
                                     myShopTextInputParent->SetActive(false);
                                     if (onEnteringTexts)
                                         onEnteringTexts(false);
                                 }};
}

Task<> MyShopEditMessageLayer::OnOpen()
{
    SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    backButton->SetOnClick(this, [this] { TryClose(); });
    myShopTextInputParent->SetActive(false);
    warningMessage->SetActive(false);
    shopNameEditButton->SetOnClick(this,
                                   [this] { OpenTextInput(MessageType::ShopName, MyShopDefines::MAX_SHOP_NAME); });
    welcomeMessageEditButton->SetOnClick(
        this, [this] { OpenTextInput(MessageType::ShopWelcomeMessage, MyShopDefines::MAX_SHOP_WELCOME_MESSAGE); });
    thanksMessageEditButton->SetOnClick(
        this, [this] { OpenTextInput(MessageType::ShopThanksMessage, MyShopDefines::MAX_SHOP_THANKS_MESSAGE); });
    okButton->SetOnClick(this, [this] { Save(); });
    co_await AbstractSubLayer::OnOpen();
}

// The system's way back takes the same path as the back button, so it cannot skip the warning
// about unsaved texts.
void MyShopEditMessageLayer::OnBack(BackReason)
{
    TryClose();
}

// With unsaved changes the layer stays open and the popup's owner decides what follows. Without a
// popup callback it closes at once.
void MyShopEditMessageLayer::TryClose()
{
    if (TextEditted() && showBackWarnPopup)
        showBackWarnPopup();
    else
        Close();
}

// Texts are compared by value, so a name changed from "A" to "B" and back to "A" counts as
// unedited.
bool MyShopEditMessageLayer::TextEditted() const
{
    return shownName != currentShopName || shownWelcome != currentWelcomeMessage || shownThanks != currentThanksMessage;
}

void MyShopEditMessageLayer::OpenTextInput(MessageType type, int maxCharCount)
{
    // One entry serves all three texts, and a submit carries only the words, so the kind is
    // remembered here for SendInput.
    currentType = type;
    myShopTextInputParent->SetActive(true);
    myShopTextInput->SetKeybord(maxCharCount, -1, -1, ContentType::Standard, LineType::SingleLine);
    myShopTextInput->ResetText();
    myShopTextInput->Open({});
    if (onEnteringTexts)
        onEnteringTexts(true);
}

// Used after a refusal. The kind and the limit stay as OpenTextInput set them, so the next submit
// is for the same text.
void MyShopEditMessageLayer::Reopen(const std::string& message)
{
    myShopTextInputParent->SetActive(true);
    myShopTextInput->Open(message);
    if (onEnteringTexts)
        onEnteringTexts(true);
}

// Only the shop name is refused when empty; the two messages may be cleared. A refused text never
// reaches the owner's callback.
void MyShopEditMessageLayer::SendInput(const std::string& message)
{
    if (currentType == MessageType::ShopName && message.empty()) {
        Reopen(Localize("店名を入れてください"));
        return;
    }
    const int limit = myShopTextInput->MaxCharCount();
    // The length is in UTF-16 units, so a character outside the basic plane counts as two. With a
    // limit of 10, nine letters and one emoji of that kind make 11 and are refused, while exactly
    // 10 units pass. A limit of 0 or less turns the check off.
    if (limit > 0 && Utf16Length(message) > limit) {
        Reopen(Localize("{0}文字を超えています", limit));
        return;
    }
    if (onEnteringTexts)
        onEnteringTexts(false);
    // Nothing on screen changes here: the owner answers through the result callback, and the new
    // text appears only through CompleteInput. A refusal reopens the entry, which also reports
    // entering as true again after the false above.
    if (onTextInputCompleted)
        onTextInputCompleted(message,
                             {this,
                              [this](bool accepted) {
                                  if (accepted) {
                                      myShopTextInput->ResetText();
                                      return;
                                  }
                                  Reopen(Localize("不適切なことばが含まれています"));
                              }},
                             currentType);
}

// Changes only the shown text, so the layer counts as edited until Save, unless the text equals
// the saved one.
void MyShopEditMessageLayer::CompleteInput(const std::string& inputText, Callback<void(bool)> result, MessageType type)
{
    switch (type) {
    case MessageType::ShopName:
        shownName = inputText;
        shopNameText->SetText(OthersText(inputText));
        break;
    case MessageType::ShopWelcomeMessage:
        shownWelcome = inputText;
        welcomeMessageText->SetText(OthersText(inputText));
        break;
    case MessageType::ShopThanksMessage:
        shownThanks = inputText;
        thanksMessageText->SetText(OthersText(inputText));
        break;
    // No text changes for this kind, yet the entry is still closed and the result still reported
    // as accepted.
    case MessageType::None:
        break;
    }
    myShopTextInputParent->SetActive(false);
    // A newly taken text makes saving possible again, even after EnableOkButton(false).
    SetSwitchedOn(*okButton, true);
    // The text is taken: the entry lets it go.
    if (result)
        result(true);
}

void MyShopEditMessageLayer::EnableOkButton(bool isOn)
{
    SetSwitchedOn(*okButton, isOn);
}

// A blank name shows the warning and hands nothing over, the messages included. The messages
// themselves may be blank. The warning stays until a later save gets past this check.
void MyShopEditMessageLayer::Save()
{
    // White space of any script, the ideographic space included, is no name.
    if (IsBlank(shownName)) {
        warningMessage->SetActive(true);
        return;
    }
    warningMessage->SetActive(false);
    updateShopMessages(shownName, shownWelcome, shownThanks);
    // From here the shown texts count as saved, so going back no longer warns. This happens as
    // soon as the callback returns, without waiting for an answer from it.
    currentShopName = shownName;
    currentWelcomeMessage = shownWelcome;
    currentThanksMessage = shownThanks;
}

void MyShopEditSoldItemLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, backButton, yesButton, noButton);
}

void MyShopEditSoldItemLayer::Setup(Callback<> remove)
{
    removeSoldOut = std::move(remove);
}

Task<> MyShopEditSoldItemLayer::OnOpen()
{
    SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    backButton->SetOnClick(this, [this] { Close(); });
    noButton->SetOnClick(this, [this] { Close(); });
    // Accepting does not close the layer; that is left to the callback's owner. The other two
    // buttons close it and remove nothing.
    yesButton->SetOnClick(this, [this] {
        if (removeSoldOut)
            removeSoldOut();
    });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
