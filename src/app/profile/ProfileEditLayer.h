#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class InputField;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// The rules that the profile editors share: typing stops two past each field's limit and refuses emoji, a message
/// under a field tells what is wrong with it when its editing ends, and OK stays covered while anything is.
class ProfileEditLayer : public AbstractSubLayer {
public:
    /// Names count UTF-16 units; comments count what is not white space and may take five lines.
    static constexpr int MaxNameLength = 12;
    static constexpr int MaxCommentLength = 60;
    static constexpr int MaxCommentLines = 5;

    static constexpr std::string_view MAXLENGTHERROR_TEXT = "最大{0}文字までです";
    static constexpr std::string_view MINLENGTHERROR_TEXT = "文字が入力されていません";
    static constexpr std::string_view LINE_COUNT_ERROR_TEXT = "最大{0}行までです";

    /// How a field's length is counted.
    enum class Counting { Utf16Units, NonWhiteSpace };
    static int CountLength(std::string_view text, Counting counting);

    /// Whether every field may be saved as it is.
    virtual bool CheckTextLength() const = 0;

    void Describe(Fields& fields) override;

protected:
    /// One field's typing guard.
    struct InputDataSet {
        Ref<InputField> input;
        /// The last text let through; none before the first.
        std::optional<std::string> validText;
        int maxLength = 0;
        bool ignoreWhiteSpace = false;
    };

    /// One field as the editor checks it.
    struct FieldRule {
        Ref<InputField> input;
        Ref<Text> errorText;
        int limit = 0;
        int lineLimit = 1;
        Counting counting = Counting::Utf16Units;
    };

    /// The editor's fields, in order.
    virtual std::vector<FieldRule> Rules() const = 0;

    Task<> OnOpen() override;
    /// The back key closes through the caller, never by itself; the curtain does nothing.
    void OnBack(BackReason reason) override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

    /// Whether a field is empty or white space only.
    static bool IsBlankField(const FieldRule& rule);
    static bool IsExceededField(const FieldRule& rule);
    bool AllFieldsAcceptable() const;
    void CheckField(const FieldRule& rule);
    /// Covers OK exactly while the input may not be saved.
    void CheckSubmit();

    Callback<> onCloseRequest;
    Callback<> onSaveRequest;

private:
    void Guard(const FieldRule& rule);

    Ref<Q7Button> okButton;
    Ref<Q7Button> backButton;
    Ref<Node> disableOkButtonObject;
    std::vector<std::shared_ptr<InputDataSet>> inputDataSets;
};

} // namespace Verant::Pomlet
