#pragma once

#include "app/core/layer/BottomSheetLayer.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class MyShopTextInput;
class Q7Button;

/// The owner's edit menu: the shop's texts, withdrawing products, clearing away the sold ones.
class MyShopEditLayer final : public BottomSheetLayer {
public:
    void Setup(Callback<> onEditMessage, Callback<> onRemoveItem, Callback<> onRemoveSoldOut);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Node> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> editMessageButton;
    Ref<Q7Button> removeItemButton;
    Ref<Q7Button> removeSoldOutButton;
    Callback<> onEditMessage;
    Callback<> onRemoveItem;
    Callback<> onRemoveSoldOut;
};

/// The shop's name, welcome message and thank-you message. Each opens the entry with its own limit; the texts count as
/// saved once the player saves, and leaving with unsaved changes asks first.
class MyShopEditMessageLayer final : public BottomSheetLayer {
public:
    enum class MessageType { None = 0, ShopName = 1, ShopWelcomeMessage = 2, ShopThanksMessage = 3 };
    using OnText = Callback<void(const std::string& text, Callback<void(bool)> result, MessageType type)>;
    using OnSave = Callback<void(const std::string& name, const std::string& welcome, const std::string& thanks)>;

    void Setup(std::string shopName, std::string shopWelcomeMessage, std::string shopThanksMessage,
               OnText onTextInputCompleted, Callback<void(bool)> onEnteringTexts, OnSave updateShopMessages,
               Callback<> showBackWarnPopup);
    /// Shows an accepted text in its place, and settles the entry that gave it through `result`.
    void CompleteInput(const std::string& inputText, Callback<void(bool)> result, MessageType type);
    void EnableOkButton(bool isOn);
    /// Whether any text differs from the one last saved.
    bool TextEditted() const;
    /// Judges a submitted text: a shop needs a name, and no text may pass its limit.
    void SendInput(const std::string& message);
    void TryClose();

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void OpenTextInput(MessageType type, int maxCharCount);
    void Reopen(const std::string& message);
    void Save();

    Ref<Node> bg;
    Ref<Q7Button> backButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> shopNameEditButton;
    Ref<Q7Button> welcomeMessageEditButton;
    Ref<Q7Button> thanksMessageEditButton;
    Ref<Node> warningMessage;
    Ref<Text> shopNameText;
    Ref<Text> welcomeMessageText;
    Ref<Text> thanksMessageText;
    Ref<MyShopTextInput> myShopTextInput;
    Ref<Node> myShopTextInputParent;

    OnText onTextInputCompleted;
    Callback<void(bool)> onEnteringTexts;
    OnSave updateShopMessages;
    Callback<> showBackWarnPopup;
    MessageType currentType = MessageType::None;
    /// The texts as the labels show them (as typed, while the labels show them safely), and as last saved.
    std::string shownName, shownWelcome, shownThanks;
    std::string currentShopName, currentWelcomeMessage, currentThanksMessage;
};

/// Asks before the sold products are cleared away. Yes stays open while the handler clears them.
class MyShopEditSoldItemLayer final : public BottomSheetLayer {
public:
    void Setup(Callback<> removeSoldOut);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Node> bg;
    Ref<Q7Button> backButton;
    Ref<Q7Button> yesButton;
    Ref<Q7Button> noButton;
    Callback<> removeSoldOut;
};

} // namespace Verant::Pomlet
