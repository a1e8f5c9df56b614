/*
 * Drives the text fields of an editor layer, with the derived class supplying the fields through
 * Rules(). Opening the layer hooks up each field twice: while the player types, Guard's handler
 * either puts back the last accepted text or stores the new one and refreshes OK, and when editing
 * ends, CheckField writes the message under that field. Whether OK is open is decided by
 * CheckTextLength, which the derived class answers. Saving and closing are left to onSaveRequest
 * and onCloseRequest.
 */
#include "app/profile/ProfileEditLayer.h"

#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"

namespace Verant::Pomlet {

namespace {

/// Typing may run two past the limit, so that the message under the field can say why it is too long.
constexpr int TypingAllowance = 2;

} // namespace

int ProfileEditLayer::CountLength(std::string_view text, Counting counting)
{
    if (counting == Counting::Utf16Units)
        return Utf16Length(text);
    int count = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        // NextCodePoint moves offset past the character it returns, which is what ends the loop.
        const char32_t character = NextCodePoint(text, offset);
        // A character above U+FFFF counts as two, as it takes a surrogate pair in UTF-16, so both
        // ways of counting agree on text without white space. "a b" counts 2 here and 3 in UTF-16
        // units.
        if (!IsWhiteSpace(character))
            count += character > 0xFFFF ? 2 : 1;
    }
    return count;
}

void ProfileEditLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(okButton, backButton, disableOkButtonObject);
}

Task<> ProfileEditLayer::OnOpen()
{
    inputDataSets.clear();
    for (const FieldRule& rule : Rules()) {
        Guard(rule);
        rule.errorText->SetText("");
        // The rule is captured by copy, because the vector that Rules() returns ends with the loop
        // while the handler lives on.
        rule.input->onEndEdit.Connect(this, [this, rule](const std::string&) {
            CheckField(rule);
            CheckSubmit();
        });
    }
    okButton->SetOnClick(this, [this] {
        if (onSaveRequest)
            onSaveRequest();
    });
    backButton->SetOnClick(this, [this] {
        if (onCloseRequest)
            onCloseRequest();
    });
    if (const Ref<Node> background = GetNode().Find("bg"))
        SafeAreaExpansionBottom(*background->Get<RectTransform>());
    co_await AbstractSubLayer::OnOpen();
}

void ProfileEditLayer::OnBack(BackReason reason)
{
    // Once closing has begun, a further press of the key is ignored, so the caller is not asked
    // again.
    if (reason == BackReason::BackKey && onCloseRequest && !HasBegunClosing())
        onCloseRequest();
}

void ProfileEditLayer::Guard(const FieldRule& rule)
{
    // The list and the handler share this set. For a limit of 12 the guard lets 14 through; 13 and
    // 14 stay in the field for CheckField to report.
    const auto data =
        std::make_shared<InputDataSet>(InputDataSet{.input = rule.input,
                                                    .maxLength = rule.limit + TypingAllowance,
                                                    .ignoreWhiteSpace = rule.counting == Counting::NonWhiteSpace});
    inputDataSets.push_back(data);
    rule.input->onValueChanged.Connect(this, [this, data](const std::string& text) {
        const int count = CountLength(text, data->ignoreWhiteSpace ? Counting::NonWhiteSpace : Counting::Utf16Units);
        if (count > data->maxLength || TextValidator::ContainsEmoji(text)) {
            // The whole change is undone, not cut to length: a paste that is too long over "abc"
            // leaves "abc". With nothing accepted yet, the field becomes empty.
            data->input->SetText(data->validText.value_or(""));
            return;
        }
        data->validText = text;
        // OK follows the input as it is typed; the messages wait until a field is left.
        CheckSubmit();
    });
}

bool ProfileEditLayer::IsBlankField(const FieldRule& rule)
{
    return IsBlank(rule.input->GetText());
}

bool ProfileEditLayer::IsExceededField(const FieldRule& rule)
{
    // A text exactly at the limit still passes.
    return CountLength(rule.input->GetText(), rule.counting) > rule.limit || rule.input->LineCount() > rule.lineLimit;
}

bool ProfileEditLayer::AllFieldsAcceptable() const
{
    for (const FieldRule& rule : Rules())
        if (IsBlankField(rule) || IsExceededField(rule))
            return false;
    return true;
}

void ProfileEditLayer::CheckField(const FieldRule& rule)
{
    const int length = CountLength(rule.input->GetText(), rule.counting);
    // Lines are tested first, so a text with too many lines and too many characters shows only the
    // line message.
    if (rule.input->LineCount() > rule.lineLimit)
        rule.errorText->SetText(Localize(LINE_COUNT_ERROR_TEXT, rule.lineLimit));
    else if (length > rule.limit)
        rule.errorText->SetText(Localize(MAXLENGTHERROR_TEXT, rule.limit));
    else if (length == 0)
        rule.errorText->SetText(Localize(MINLENGTHERROR_TEXT));
    else
        rule.errorText->SetText("");
}

void ProfileEditLayer::CheckSubmit()
{
    const bool acceptable = CheckTextLength();
    SetSwitchedOn(*okButton, acceptable, OffTap::Refused, disableOkButtonObject.Get());
}

} // namespace Verant::Pomlet
