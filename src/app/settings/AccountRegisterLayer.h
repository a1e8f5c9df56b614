#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/BottomSheetLayer.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7InputField;
class TranslateText;

/// Where the player chooses a transfer ID and a password for moving the account to another device. The pair is
/// sent only once the ID and the two passwords are long enough and the passwords agree.
class AccountRegisterLayer final : public BottomSheetLayer {
public:
    /// The shortest ID and password that are taken.
    static constexpr int lowerLimit = 6;
    static constexpr const char* ErrorLengthMessage = "半角英数字{0}文字以上で入力してください";
    static constexpr const char* ErrorPasswordMismatchMessage =
        "パスワード欄とパスワード確認欄に同じ文字列が入力されていません";
    static constexpr Color NormalColor = Color::FromBytes(200, 166, 94);
    static constexpr Color ErrorColor = Color::FromBytes(246, 27, 43);

    /// Prefills the ID; `onDecision` is given the ID and the password.
    void Setup(const std::string& loginId, Callback<void(std::string, std::string)> onDecision);

    /// Takes only the printable ASCII characters, and no space.
    static char32_t Validate(std::string_view text, int index, char32_t character);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void OnEndEditId();
    void OnEndEditPassword(const Ref<Q7InputField>& input, const Ref<TranslateText>& message);
    void CheckInputs();
    static void ShowMessage(Text& message, const std::string& text, Color color);

    Ref<Q7Button> decisionButton;
    Ref<Q7Button> closeButton;
    Ref<Q7InputField> idInput;
    Ref<TranslateText> idMessage;
    Ref<Q7InputField> password1Input;
    Ref<TranslateText> password1Message;
    Ref<Q7InputField> password2Input;
    Ref<TranslateText> password2Message;
    Callback<void(std::string, std::string)> onDecision;
};

/// Shows the transfer ID that is set, with the way to change it.
class AccountUpdateLayer final : public BottomSheetLayer {
public:
    /// `onUpdate` is given the shown ID.
    void Setup(const std::string& loginId, Callback<void(std::string)> onUpdate);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> updateButton;
    Ref<Q7Button> closeButton;
    Ref<Text> idText;
    Callback<void(std::string)> onUpdate;
};

} // namespace Verant::Pomlet
