/*
 * Runs a sheet with three name fields that are checked at three moments. Each change of text
 * passes an emoji guard that can put back the last accepted text. The end of an edit writes the
 * length problem to a label and switches the submit button. Submitting repeats both checks before
 * the caller's callback receives the names. OnOpen connects all of these handlers, while Setup
 * fills the fields and stores the callback.
 */
#include "app/ui/popup/EditNameLayer.h"

#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"

namespace Verant::Pomlet {

namespace {

/// Two more than the limit can be typed, so that the player sees why a name is refused.
constexpr int FieldLimit = EditNameLayer::maxNameLength + 2;

// An empty result means that the name is fine, which both field checks rely on. Length is counted
// in UTF-16 units, so a character outside the basic plane counts twice: eleven kana and one such
// character make 13 and are refused.
std::string NameProblem(const std::string& text)
{
    if (text.empty())
        return Localize("名前が入力されていません");
    if (Utf16Length(text) > EditNameLayer::maxNameLength)
        return Localize("最大{0}文字までです", EditNameLayer::maxNameLength);
    return {};
}

} // namespace

REGISTER_COMPONENT(EditNameLayer);

void EditNameLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, submitButton, inputNickname, inputViziriv1, inputViziriv2, errorNickname, errorViziriv);
}

Task<> EditNameLayer::OnOpen()
{
    if (const Ref<Node> background = GetNode().Find("bg"))
        SafeAreaExpansionBottom(*background->Get<RectTransform>());
    closeButton->OnClick(this, &EditNameLayer::CancelProfile);
    submitButton->OnClick(this, &EditNameLayer::UpdateProfile);
    inputNickname->onEndEdit.Connect(this, [this](const std::string& text) {
        CheckNameField(text, *errorNickname);
        UpdateSummitButton();
    });
    inputViziriv1->onEndEdit.Connect(this, [this](const std::string& text) {
        // The last two fields share one label. The field just left is checked first and its
        // neighbour second, so that a good entry does not wipe out a message the neighbour still
        // needs.
        CheckNameMultiField(text, inputViziriv2->GetText(), *errorViziriv);
        UpdateSummitButton();
    });
    inputViziriv2->onEndEdit.Connect(this, [this](const std::string& text) {
        CheckNameMultiField(text, inputViziriv1->GetText(), *errorViziriv);
        UpdateSummitButton();
    });
    // Guard appends one record per field, so the list has to start empty each time the sheet
    // opens.
    inputDataSets.clear();
    for (const auto& input : {inputNickname, inputViziriv1, inputViziriv2})
        Guard(input);
    errorNickname->SetText("");
    errorViziriv->SetText("");
    co_await AbstractSubLayer::OnOpen();
}

// The handler shares ownership of the record, which holds the last text without emoji. After
// "Ann", typing an emoji brings "Ann" back; if no clean text has been seen yet, the field becomes
// empty. The restored text is itself free of emoji, so a change event it raises would only be
// stored again.
void EditNameLayer::Guard(const Ref<InputField>& input)
{
    const auto data = std::make_shared<InputDataSet>(InputDataSet{input, std::nullopt});
    inputDataSets.push_back(data);
    input->SetCharacterLimit(FieldLimit);
    input->onValueChanged.Connect(this, [data](const std::string& text) {
        if (TextValidator::ContainsEmoji(text))
            data->input->SetText(data->validText.value_or(""));
        else
            data->validText = text;
    });
}

void EditNameLayer::Setup(const std::string& userName, const std::string& durizodaName1,
                          const std::string& durizodaName2, OnUpdate onUpdate)
{
    inputNickname->SetText(userName);
    inputViziriv1->SetText(durizodaName1);
    inputViziriv2->SetText(durizodaName2);
    onUpdateNames = std::move(onUpdate);
    // Comes last because it reads back the three texts set above.
    UpdateSummitButton();
}

// Accepts the same range as NameProblem, 1 to 12 units, but writes no message. Lengths of 3, 12
// and 13 switch the button off because of the last one.
void EditNameLayer::UpdateSummitButton()
{
    const auto fits = [](const Ref<InputField>& input) {
        const int length = Utf16Length(input->GetText());
        return length >= 1 && length <= maxNameLength;
    };
    SetSwitchedOn(*submitButton, fits(inputNickname) && fits(inputViziriv1) && fits(inputViziriv2));
}

bool EditNameLayer::CheckNameField(const std::string& text, Text& label)
{
    const std::string problem = NameProblem(text);
    label.SetText(problem);
    return problem.empty();
}

// The problem of `main` wins: with `main` empty and `other` 13 units long, the label speaks of the
// missing name.
bool EditNameLayer::CheckNameMultiField(const std::string& main, const std::string& other, Text& label)
{
    std::string problem = NameProblem(main);
    if (problem.empty())
        problem = NameProblem(other);
    label.SetText(problem);
    return problem.empty();
}

void EditNameLayer::UpdateProfile()
{
    // Both checks run before their results are combined, so that both labels are refreshed even
    // when the nickname already fails. The callback stays stored, so a second valid submit calls
    // it again.
    const bool nickname = CheckNameField(inputNickname->GetText(), *errorNickname);
    const bool durizoda = CheckNameMultiField(inputViziriv1->GetText(), inputViziriv2->GetText(), *errorViziriv);
    if (nickname && durizoda)
        onUpdateNames(inputNickname->GetText(), inputViziriv1->GetText(), inputViziriv2->GetText());
}

} // namespace Verant::Pomlet
