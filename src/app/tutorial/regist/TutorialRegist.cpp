/*
 * Runs the registration form: it fills in the creature's details, checks three name fields as they
 * are edited, and passes the trimmed names to the caller's callback. OnCreate wires each field to
 * the same two handlers, one for every change and one for the end of editing. The change handler
 * relies on a per-field copy of the last accepted text. The submit button leads to CheckField,
 * which reports either all problems together or the names.
 */
#include "app/tutorial/regist/TutorialRegist.h"

#include "app/assets/IconType.h"
#include "app/core/TimeUtility.h"
#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/async/Wait.h"
#include "engine/core/Unicode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "master/pomlet_master.pb.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialRegist);

namespace {

constexpr double BackDelaySeconds = 1.0;
/// "yyyy.MM.dd" of the birthday, without its weekday.
constexpr std::size_t DateLength = 10;

} // namespace

void TutorialRegist::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, header, footer, pomletImage, kindName, scientificName, period, birthday, homNameInput, homNameInputImage,
           pomletNameInput, pomletNameInputImage, islandNameInput, islandNameInputImage, agreeToggle, submitButton,
           backButton, inputBaseSprite, inputActiveSprite);
}

void TutorialRegist::OnCreate()
{
    AbstractSubLayer::OnCreate();
    submitButton->OnClick(this, [this] { CheckField(); });
    backButton->OnClick(this, [this] {
        // The caller hears of it before the form starts to close; the callback may be empty.
        if (onBack)
            onBack();
        Close();
    });
    // The handlers keep references to this form's widgets and strings, not to locals of OnCreate,
    // so they stay valid after it returns.
    const auto wire = [this](Q7InputField& field, Q7Image& background, std::string& validated) {
        field.onValueChanged.Connect(
            this, [this, &field, &validated](const std::string& text) { FilterEmoji(field, validated, text); });
        field.onEndEdit.Connect(this, [this, &field, &background](const std::string& text) {
            ValidateWhiteSpace(text, field, background);
        });
    };
    wire(*homNameInput, *homNameInputImage, validatedHomName);
    wire(*pomletNameInput, *pomletNameInputImage, validatedPomletName);
    wire(*islandNameInput, *islandNameInputImage, validatedIslandName);
}

Task<> TutorialRegist::OnOpen()
{
    SafeAreaExpansion(*bg);
    SafeAreaExpansionTop(*header);
    SafeAreaExpansionBottom(*footer);
    // Switched off before the first wait, so the button cannot be used while the form opens.
    SetSwitchedOn(*backButton, false);
    // Not awaited: the second counts from here and does not hold up the opening.
    EnableBackLater().Forget();
    co_await AbstractSubLayer::OnOpen();
}

Task<> TutorialRegist::EnableBackLater()
{
    // The wait is tied to the form's lifetime, since the next line touches its button.
    co_await Delay(BackDelaySeconds, Lifetime());
    SetSwitchedOn(*backButton, true);
}

void TutorialRegist::OnBack(BackReason reason)
{
    // The key follows the button's state, so it has no effect during the first second either.
    // Other reasons, such as the curtain, are dropped.
    if (reason != BackReason::BackKey || !backButton->IsInteractable())
        return;
    if (onBack)
        onBack();
    AbstractSubLayer::OnBack(reason);
}

void TutorialRegist::Setup(Submit submit, Callback<> back, Callback<void(std::string)> error, const TutorialData& data,
                           Ref<const ::master::ClientPomletMaster> master)
{
    onSubmit = std::move(submit);
    onBack = std::move(back);
    OnError = std::move(error);
    // Without master data the picture and both names stay as they were; period and birthday are
    // still filled in.
    if (master) {
        pomletImage->SetPomletThumbnailAsync(master->pomlet_id(), false, IconSize::S);
        kindName->SetText(master->name());
        scientificName->SetText(master->scientific_name());
    }
    // A period of 3 reads 第3期.
    period->SetText(Localize("第{0}期", data.period));
    const std::string date =
        TimeUtility::ToPomletDateString(TimeUtility::ServerTimeToUtcDateTime(data.birthTime).ToLocal());
    // The date part is 4 + 1 + 2 + 1 + 2 = 10 ASCII bytes, so the cut cannot split a multi-byte
    // character of the weekday behind it.
    birthday->SetText(date.substr(0, std::min(date.size(), DateLength)));
}

void TutorialRegist::SetInteractableSubmitButton(bool value)
{
    submitButton->SetInteractable(value);
}

void TutorialRegist::FilterEmoji(Q7InputField& field, std::string& validated, const std::string& text)
{
    // With "Tom" accepted, typing an emoji after it puts "Tom" back. The change this raises passes
    // the check, because validated only holds text that has passed before or is empty, so the
    // recursion ends after one round.
    if (TextValidator::ContainsEmoji(text)) {
        // Setting the text raises the change once more, with the accepted text.
        field.SetText(validated);
        return;
    }
    validated = text;
}

// Uses the same trimming as Trimmed, so a name that is not blank here cannot come out empty there.
bool TutorialRegist::IsBlank(const std::string& text)
{
    return TrimWhiteSpace(text).empty();
}

std::string TutorialRegist::Trimmed(const std::string& text)
{
    return TrimWhiteSpace(text);
}

void TutorialRegist::ValidateWhiteSpace(const std::string& text, Q7InputField& inputField, Q7Image& inputBg)
{
    if (IsBlank(text)) {
        // A blank name turns into an empty one, which is what Problems tests for.
        inputField.SetText("");
        inputBg.SetSprite(inputBaseSprite);
        return;
    }
    // The text itself is left as typed; spaces at its ends go only on submission.
    inputBg.SetSprite(inputActiveSprite);
}

std::string TutorialRegist::Problems(const std::string& homName, const std::string& pomletName,
                                     const std::string& islandName, bool agreed)
{
    // Problems are collected, not returned at the first: an empty owner name without agreement
    // gives two lines, the name first.
    std::string message;
    if (homName.empty())
        message += Localize("飼い主名を入力してください\n");
    if (pomletName.empty())
        message += Localize("ポムレット名を入力してください\n");
    if (islandName.empty())
        message += Localize("アイランド名を入力してください\n");
    if (!agreed)
        message += Localize("飼い主規約に同意してください\n");
    return message;
}

void TutorialRegist::CheckField()
{
    const std::string& homName = homNameInput->GetText();
    const std::string& pomletName = pomletNameInput->GetText();
    const std::string& islandName = islandNameInput->GetText();
    // Any problem stops the submission, and the error callback gets all of them in one string.
    const std::string problems = Problems(homName, pomletName, islandName, agreeToggle->IsOn());
    if (!problems.empty()) {
        if (OnError)
            OnError(problems);
        return;
    }
    // "  Mii " is handed over as "Mii" while the field keeps its spaces. CheckField does not close
    // the form; what follows is up to the callback.
    if (onSubmit)
        onSubmit(Trimmed(homName), Trimmed(pomletName), Trimmed(islandName));
}

} // namespace Verant::Pomlet::Tutorial
