#pragma once

#include "app/core/layer/ScalePopupLayer.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}
namespace master {
class FriendSetting_InviteMessage;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class Q7InputField;
class Q7RawImage;
class Q7Toggle;

/// Asks whether to send another player a friend request, with the words to send: one of the ready-made messages, or,
/// with the last choice, the player's own. The yes button stays unavailable while the own words are blank.
class FriendRequestPopupLayer : public ScalePopupLayer {
public:
    using InviteMessage = ::master::FriendSetting_InviteMessage;
    /// The preset's id and the player's own words, empty unless the last choice was taken.
    using OnSelect = Callback<void(const std::string&, const std::string&)>;

    static constexpr int CommentMaxChar = 200;

    /// `onCancel` runs when the player closes it without sending; `onError` when yes is pressed with blank words.
    void SetUp(const std::string& message, OnSelect onSelect, Callback<> onCancel,
               Callback<void(const std::string&)> onError, const std::vector<InviteMessage>& messages);

    void Describe(Fields& fields) override;

protected:
    void OnBack(BackReason reason) override;
    /// The same with the choices as pairs of id and text.
    void SetUpChoices(const std::string& message, OnSelect onSelect, Callback<> onCancel,
                      Callback<void(const std::string&)> onError,
                      std::vector<std::pair<std::string, std::string>> presets);

private:
    /// What the popup does once, before its first set-up.
    void Wire();
    void OnSelectMessage(const std::string& messageId, const std::string& message);
    void OnInputSelect(bool enable);
    void OnInputChanged(const std::string& text);
    void EnableYesButton();
    void OnYes();
    void Cancel();
    bool IsLastChoiceOn() const;

    Ref<Text> body;
    Ref<Q7InputField> freeInput;
    Ref<Q7Button> yesButton;
    Ref<Q7Button> noButton;
    Ref<Q7Image> yesDisable;
    Ref<Node> toggleRoot;
    Ref<Q7Toggle> toggle;
    int toggleIndex = 0;
    std::string validatedDescription;
    OnSelect onSelect;
    Callback<> onCancel;
    Callback<void(const std::string&)> onError;
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<Ref<Q7Toggle>> toggles;
    /// Set once the popup has answered, so that a second tap while it closes reports nothing.
    bool answered = false;
    bool wired = false;
};

/// The same question with the other player's avatar and first creature, for a request that begins with their code
/// read from a picture.
class FriendRequestImagePopupLayer final : public FriendRequestPopupLayer {
public:
    void SetUp(const std::string& message, const std::string& homImageUrl, const std::string& pomletImageUrl,
               OnSelect onSelect, Callback<> onCancel, Callback<void(const std::string&)> onError,
               const std::vector<InviteMessage>& messages);

    void Describe(Fields& fields) override;

private:
    Ref<Q7RawImage> homImage;
    Ref<Q7RawImage> pomletImage;
};

} // namespace Verant::Pomlet
