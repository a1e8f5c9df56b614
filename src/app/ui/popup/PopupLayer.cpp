/*
 * Drives one popup template in several modes. A Setup method stores its callback, fills the texts,
 * sets `type`, lets UpdateButton show the parts for that mode and connects the buttons. A tap ends
 * in OnSelect or OnChoose; both first ask BeginReport, which admits one answer, then run the
 * callback and close. The colour methods repaint an already built popup, and SetSelectButtonColor
 * has to follow a Setup because it depends on `type`.
 */
#include "app/ui/popup/PopupLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

constexpr std::string_view DefaultBodyColor = "#684B09";
constexpr std::string_view DefaultTitleColor = "#C8A65E";
constexpr Color GreenWhiteYesCaption = Color::FromBytes(123, 87, 196);

// Text that cannot be read as a colour gives white instead of an error.
Color ColorOrWhite(std::string_view html)
{
    return Color::Parse(html).value_or(Color::White());
}

/// A button painted in another colour keeps the shading of its style: a face that ran down to a deeper tone runs
/// down from the new colour to a deeper one of it.
void SetBackground(const Ref<Q7Button>& button, const Color& color)
{
    const auto background = button->Get<Panel>();
    if (!background)
        return;
    background->SetFill(color);
    // The deeper tone has 80% of each colour channel and the same alpha: a channel of 0.5 runs
    // down to 0.4.
    if (background->Gradient())
        background->SetGradient(Color{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a});
}

} // namespace

REGISTER_COMPONENT(PopupLayer);

void PopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(title, body, headerObject, line, notifyContent, okButton, closeButton, footer, selectContent, yesButton,
           noButton, yesLabel, noLabel, buttonBackRed, buttonBackGreen, buttonBackWhite);
}

// OK answers true and the close button false, both through `onSelect`. An empty title hides the
// header, and an empty confirm text keeps the template's caption; the shorter overloads pass empty
// strings to get just that.
void PopupLayer::SetupNotify(const std::string& titleText, const std::string& bodyText, const std::string& confirmText,
                             OnSelectCallback onSelectCallback)
{
    onSelect = std::move(onSelectCallback);
    SetTexts(titleText, bodyText);
    SetConfirmText(confirmText);
    type = Type::Notify;
    UpdateButton();
    Wire(*okButton, true);
    Wire(*closeButton, false);
}

void PopupLayer::SetupNotify(const std::string& titleText, const std::string& bodyText,
                             OnSelectCallback onSelectCallback)
{
    SetupNotify(titleText, bodyText, {}, std::move(onSelectCallback));
}

void PopupLayer::SetupNotify(const std::string& bodyText, OnSelectCallback onSelectCallback)
{
    SetupNotify({}, bodyText, {}, std::move(onSelectCallback));
}

// The callback takes no result, and OnSelect calls it for either answer, so leaving by the back
// key runs it just as OK does. UpdateButton hides the close button in this mode.
void PopupLayer::SetupNotifyOnly(const std::string& titleText, const std::string& bodyText,
                                 const std::string& confirmText, Callback<> onConfirmCallback, bool isRichText)
{
    onConfirm = std::move(onConfirmCallback);
    SetRichText(isRichText);
    SetTexts(titleText, bodyText);
    SetConfirmText(confirmText);
    type = Type::NotifyOnly;
    UpdateButton();
    Wire(*okButton, true);
    Wire(*closeButton, false);
}

void PopupLayer::SetupNotifyOnly(const std::string& titleText, const std::string& bodyText,
                                 Callback<> onConfirmCallback, bool isRichText)
{
    SetupNotifyOnly(titleText, bodyText, {}, std::move(onConfirmCallback), isRichText);
}

void PopupLayer::SetupNotifyOnly(const std::string& bodyText, Callback<> onConfirmCallback, bool isRichText)
{
    SetupNotifyOnly({}, bodyText, {}, std::move(onConfirmCallback), isRichText);
}

// The footer is hidden, which leaves the close button. It answers false, yet the callback still
// runs, because `onConfirm` is called whatever the result.
void PopupLayer::SetupClose(const std::string& titleText, const std::string& bodyText, const std::string& confirmText,
                            Callback<> onClose, bool isRichText)
{
    onConfirm = std::move(onClose);
    SetRichText(isRichText);
    SetTexts(titleText, bodyText);
    SetConfirmText(confirmText);
    type = Type::NotifyClose;
    UpdateButton();
    Wire(*closeButton, false);
}

void PopupLayer::SetupClose(const std::string& titleText, const std::string& bodyText, Callback<> onClose,
                            bool isRichText)
{
    SetupClose(titleText, bodyText, {}, std::move(onClose), isRichText);
}

void PopupLayer::SetupClose(const std::string& bodyText, Callback<> onClose, bool isRichText)
{
    SetupClose({}, bodyText, {}, std::move(onClose), isRichText);
}

// The no button and the back key both give the callback false, so it cannot tell a refusal from
// leaving. SetupAllButtons is the variant that names the button.
void PopupLayer::SetupSelect(const std::string& titleText, const std::string& bodyText, const std::string& yesText,
                             const std::string& noText, OnSelectCallback onSelectCallback, bool isRichText)
{
    onSelect = std::move(onSelectCallback);
    SetRichText(isRichText);
    SetTexts(titleText, bodyText);
    SetCaption(yesLabel, yesText);
    SetCaption(noLabel, noText);
    type = Type::Select;
    UpdateButton();
    Wire(*yesButton, true);
    Wire(*noButton, false);
}

void PopupLayer::SetupSelect(const std::string& titleText, const std::string& bodyText,
                             OnSelectCallback onSelectCallback, bool isRichText)
{
    SetupSelect(titleText, bodyText, {}, {}, std::move(onSelectCallback), isRichText);
}

void PopupLayer::SetupSelect(const std::string& bodyText, OnSelectCallback onSelectCallback, bool isRichText)
{
    SetupSelect({}, bodyText, {}, {}, std::move(onSelectCallback), isRichText);
}

void PopupLayer::SetupAllButtons(const std::string& titleText, const std::string& bodyText, const std::string& yesText,
                                 const std::string& noText, OnChooseCallback onChooseCallback, bool isRichText)
{
    onChoose = std::move(onChooseCallback);
    SetRichText(isRichText);
    SetTexts(titleText, bodyText);
    SetCaption(yesLabel, yesText);
    SetCaption(noLabel, noText);
    type = Type::Choose;
    UpdateButton();
    // Three buttons do not fit the yes or no that Wire reports, so they are connected here with
    // the button itself as the answer.
    yesButton->OnClick(this, [this] { OnChoose(ButtonType::Yes); });
    noButton->OnClick(this, [this] { OnChoose(ButtonType::No); });
    closeButton->OnClick(this, [this] { OnChoose(ButtonType::Close); });
}

void PopupLayer::SetupAllButtons(const std::string& bodyText, OnChooseCallback onChooseCallback, bool isRichText)
{
    SetupAllButtons({}, bodyText, {}, {}, std::move(onChooseCallback), isRichText);
}

void PopupLayer::SetTexts(const std::string& titleText, const std::string& bodyText)
{
    title->SetText(titleText);
    headerObject->SetActive(!titleText.empty());
    body->SetText(bodyText);
}

void PopupLayer::SetRichText(bool isRichText)
{
    title->SetRichText(isRichText);
    body->SetRichText(isRichText);
}

// An empty caption leaves the label's present text, which the overloads without captions rely on.
void PopupLayer::SetCaption(const Ref<Text>& label, const std::string& caption)
{
    if (!caption.empty())
        label->SetText(caption);
}

void PopupLayer::SetConfirmText(const std::string& confirmText)
{
    if (confirmText.empty())
        return;
    // The OK button's label is not among the described fields, so it is looked up as the node
    // "text" under the button. If the node or its text component is missing, the caption stays as
    // it was.
    if (const Ref<Node> caption = okButton->GetNode().Find("text"))
        if (const auto text = caption->Get<Text>())
            text->SetText(confirmText);
}

// Reads `type`, so a Setup method must set that first. Choose, for example, shows the select
// content, the footer and the close button; Select shows the same without the close button;
// NotifyOnly shows the notify content and the footer.
void PopupLayer::UpdateButton()
{
    const bool notify = type == Type::Notify || type == Type::NotifyOnly;
    const bool select = type == Type::Select || type == Type::Choose;
    notifyContent->SetActive(notify);
    selectContent->SetActive(select);
    footer->SetActive(type != Type::NotifyClose);
    closeButton->SetActive(type == Type::Notify || type == Type::NotifyClose || type == Type::Choose);
}

void PopupLayer::Wire(Q7Button& button, bool result)
{
    button.OnClick(this, [this, result] { OnSelect(result); });
}

bool PopupLayer::BeginReport()
{
    // A closing popup lets touches through to its curtain, so a quick second tap must not report again.
    if (reported)
        return false;
    // Set before the callbacks run, so that one which leads back to a report is refused as well.
    // No Setup method clears it, so a popup gives one answer even if it is set up again.
    reported = true;
    return true;
}

void PopupLayer::OnSelect(bool result)
{
    if (!BeginReport())
        return;
    // Both callbacks are held in locals, so that one which changes the members, say by calling a
    // Setup method, does not destroy itself while it runs. A mode fills only one of the two, and
    // the other call relies on an empty callback doing nothing. Close comes last, after the caller
    // has heard the answer.
    const Callback<> confirm = onConfirm;
    const OnSelectCallback select = std::exchange(onSelect, {});
    confirm();
    select(result);
    Close();
}

void PopupLayer::OnChoose(ButtonType button)
{
    if (!BeginReport())
        return;
    const OnChooseCallback choose = onChoose;
    choose(button);
    Close();
}

void PopupLayer::OnBack(BackReason reason)
{
    // The answer is no at once, even while the popup still grows; only the closing waits for it to have opened. In a
    // `Choose` popup this reports to nobody: `onChoose` hears only of its buttons.
    OnSelect(false);
    AbstractSubLayer::OnBack(reason);
}

void PopupLayer::ChangeButtonColor(std::string_view buttonColor, std::string_view bodyColor,
                                   std::string_view titleColor)
{
    const Color background = ColorOrWhite(buttonColor);
    // The no button keeps its light face and takes the colour in its caption, so that its word stays readable.
    for (const auto& button : {okButton, closeButton, yesButton})
        SetBackground(button, background);
    noLabel->SetColor(background);
    body->SetColor(ColorOrWhite(bodyColor));
    title->SetColor(ColorOrWhite(titleColor));
}

void PopupLayer::ChangeButtonColor(std::string_view buttonColor, std::string_view textColor)
{
    ChangeButtonColor(buttonColor, textColor, textColor);
}

// Also puts the body and the title back to their default colours, replacing those of an earlier
// call.
void PopupLayer::ChangeButtonColor(std::string_view buttonColor)
{
    ChangeButtonColor(buttonColor, DefaultBodyColor, DefaultTitleColor);
}

// Applies to Select alone; a Choose popup keeps its colours although it shows the same two
// buttons. RedGreen paints no red and yes green, both with white captions. The other choice paints
// no green and yes white, where a white caption would vanish, so the yes caption gets a colour of
// its own.
void PopupLayer::SetSelectButtonColor(SelectButtonType selectType)
{
    if (type != Type::Select)
        return;
    const bool redGreen = selectType == SelectButtonType::RedGreen;
    SetBackground(noButton, redGreen ? buttonBackRed : buttonBackGreen);
    SetBackground(yesButton, redGreen ? buttonBackGreen : buttonBackWhite);
    noLabel->SetColor(Color::White());
    yesLabel->SetColor(redGreen ? Color::White() : GreenWhiteYesCaption);
}

void PopupLayer::SetActiveLine()
{
    line->SetActive(true);
}

} // namespace Verant::Pomlet
