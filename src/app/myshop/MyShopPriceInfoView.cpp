/*
 * Carries a price from the typed text to the accepted figure on show. Setup binds the callbacks
 * and the tap that opens the input, OpenTextInput puts the bounds and messages in place, and
 * SendInputPrice judges each submitted text: it reopens the input with a reason, drops the text,
 * or hands the price to the completion callback. That callback answers through a second one, and a
 * refusal reopens the input. An accepted answer alone does not make the price count as entered;
 * that takes a call to CompleteInput.
 */
#include "app/myshop/MyShopPriceInfoView.h"

#include "app/localization/LocalizeManager.h"
#include "app/myshop/MyShopTextInput.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/core/Parse.h"
#include "engine/core/Unicode.h"
#include "engine/device/Application.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyShopPriceInfoView);

namespace {

/// The longest price the entry takes, in characters: more than any price the server allows.
constexpr int MaxPriceCharacters = 99;

bool IsSpace(char32_t character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' || character == 0x3000;
}

/// The text without the white space at its end, the ideographic space included.
std::string TrimEnd(const std::string& text)
{
    // Marks the byte just past the last character that is not a space, so inner spaces stay and a
    // text of spaces alone becomes empty. It steps by code point because the ideographic space
    // takes several bytes.
    std::size_t end = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        if (!IsSpace(NextCodePoint(text, offset)))
            end = offset;
    }
    return text.substr(0, end);
}

int CharacterCount(const std::string& text)
{
    // Counts code points, not bytes, so a full-width digit counts as one character when compared
    // with a number of digits.
    int count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count)
        NextCodePoint(text, offset);
    return count;
}

int DigitCount(int number)
{
    // Starts at one, so 0 gives 1, while 99999 is divided four times and gives 5.
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

void MyShopPriceInfoView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(priceText, profitText, confirmChangePriceButton, confirmSellButton, inputParent, showPriceParent,
           inputPriceParent);
    // These two may be absent from the layout, which is why Setup and the pause handler test for
    // them.
    OPTIONAL_FIELDS(priceInputHideButton, myShopTextInput);
}

void MyShopPriceInfoView::OnCreate()
{
    // A phone that goes to the background takes its keyboard away: the entry ends unsaved.
    Application::OnPause().Connect(this, [this](bool paused) {
        if (!paused || !myShopTextInput || !myShopTextInput->IsOpen())
            return;
        if (onEnteringPrice)
            onEnteringPrice(false);
        myShopTextInput->Close();
    });
}

void MyShopPriceInfoView::Setup(OnPrice completed, Callback<void(bool)> entering, int minPrice, int maxPrice,
                                const std::string& overMessage, const std::string& underMessage)
{
    // Stored before the early return, so the callbacks are kept even where the layout has no input
    // to bind.
    onTextInputCompleted = std::move(completed);
    onEnteringPrice = std::move(entering);
    if (!myShopTextInput || !priceInputHideButton)
        return;
    myShopTextInput->onSubmit = {this, [this](const std::string& text) { SendInputPrice(text); }};
    myShopTextInput->onCancel = {this, [this] {
                                     if (onEnteringPrice)
                                         onEnteringPrice(false);
                                 }};
    priceInputHideButton->SetOnClick(this, [this, minPrice, maxPrice, overMessage, underMessage] {
        inputParent->SetActive(true);
        // The completion callback is read at the tap and passed by value, so OpenTextInput can
        // move the copy back into the same member.
        OpenTextInput(MaxPriceCharacters, minPrice, maxPrice, ContentType::IntegerNumber, LineType::SingleLine, true,
                      onTextInputCompleted, overMessage, underMessage);
    });
}

void MyShopPriceInfoView::OpenTextInput(int maxCharCount, int minNumber, int maxNumber, ContentType contentType,
                                        LineType lineType, bool writingCallback, OnPrice completed,
                                        std::string overMessage, std::string underMessage)
{
    inputParent->SetActive(true);
    enableWritingCallback = writingCallback;
    overPriceErrorMessage = std::move(overMessage);
    underPriceErrorMessage = std::move(underMessage);
    myShopTextInput->SetKeybord(maxCharCount, minNumber, maxNumber, contentType, lineType);
    myShopTextInput->Open({});
    onTextInputCompleted = std::move(completed);
    if (enableWritingCallback && onEnteringPrice)
        onEnteringPrice(true);
}

void MyShopPriceInfoView::Reopen(const std::string& message)
{
    // Bounds, error messages and the completion callback stay as OpenTextInput last set them; only
    // the message shown changes.
    inputParent->SetActive(true);
    myShopTextInput->Open(message);
    if (enableWritingCallback && onEnteringPrice)
        onEnteringPrice(true);
}

void MyShopPriceInfoView::SendInputPrice(const std::string& message)
{
    const std::string text = TrimEnd(message);
    if (text.empty() || std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; })) {
        Reopen(Localize("出品金額を入力してください"));
        return;
    }
    // A negative minimum means no lower bound, and a maximum below 1 means no upper bound.
    const int minimum = myShopTextInput->MinNumber();
    const int maximum = myShopTextInput->MaxNumber();
    // A text longer than the largest price has digits is too much, whatever it reads as.
    if (maximum >= 1 && CharacterCount(text) > DigitCount(maximum)) {
        Reopen(overPriceErrorMessage);
        return;
    }
    const auto price = ParseInt(text);
    if ((minimum < 0 && maximum < 1) || !price)
        return;
    if (minimum >= 0 && *price < minimum) {
        // An empty message means the price is dropped without reopening the input.
        if (!underPriceErrorMessage.empty())
            Reopen(underPriceErrorMessage);
        return;
    }
    if (maximum >= 1 && *price > maximum) {
        if (!overPriceErrorMessage.empty())
            Reopen(overPriceErrorMessage);
        return;
    }
    // Must come before the completion callback: a refusal answered at once reopens the input and
    // reports true, which a later false would contradict.
    if (onEnteringPrice)
        onEnteringPrice(false);
    if (onTextInputCompleted)
        onTextInputCompleted(*price, {this, [this](bool accepted) {
                                          if (accepted) {
                                              myShopTextInput->ResetText();
                                              return;
                                          }
                                          Reopen(Localize("不適切なことばが含まれています"));
                                      }});
}

void MyShopPriceInfoView::CompleteInput(int price, int profit, MyShopDefines::ItemDetailViewType viewType)
{
    // Both buttons are set on each call, so at most one is on, and a view type other than Edit or
    // Sell turns both off.
    SetSwitchedOn(*confirmChangePriceButton, viewType == MyShopDefines::ItemDetailViewType::Edit);
    SetSwitchedOn(*confirmSellButton, viewType == MyShopDefines::ItemDetailViewType::Sell);
    inputPriceParent->SetActive(false);
    showPriceParent->SetActive(true);
    inputParent->SetActive(false);
    // Nothing in this class clears this again, so reopening the input later still leaves a price
    // counted as entered.
    isPriceEntered = true;
    UpdatePrice(price, profit);
}

void MyShopPriceInfoView::UpdatePrice(int price, int profit)
{
    priceText->SetText(FormatGrouped(price) + "GP");
    profitText->SetText(FormatGrouped(profit) + "GP");
}

} // namespace Verant::Pomlet
