/*
 * Runs the message choice of an offer and fills in its fee lines, friend and background. The
 * message choice keeps state: a tap on a toggle sets `selectedIndex`, which decides whether the
 * input field is open and which text or id the getters return. The fee and friend views hold only
 * references to their nodes, and their Show methods set the display from the arguments at each
 * call. TradeFeeLines takes the totals from the commission model and hands them to one
 * TradeFeeView per currency.
 */
#include "app/trade/TradeMessageChoice.h"

#include "app/core/text/TextValidator.h"
#include "app/trade/CommissionDataModel.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/layer/AbstractSubLayer.h"
#include "master/setting_master.pb.h"

namespace Verant::Pomlet {

void TradeMessageChoice::Setup(Parts given, std::vector<TradeDefine::SendMessage> offered)
{
    parts = std::move(given);
    messages = std::move(offered);
    // A repeated Setup starts from no choices, so the toggles of the last one go first.
    for (const Ref<Q7Toggle>& made : toggles)
        if (made)
            made->GetNode().Destroy();
    toggles.clear();
    parts.toggle->SetActive(false);
    // A limit of 0 or less leaves the field's own limit as it is.
    if (parts.characterLimit > 0)
        parts.msgInputField->SetCharacterLimit(parts.characterLimit);
    for (int index = 0; index < static_cast<int>(messages.size()); ++index) {
        const Ref<Q7Toggle> choice = Instantiate(parts.toggle, parts.toggleRoot);
        // Only the toggle going on counts. The one going off is ignored, since `selectedIndex`
        // moves with the newly chosen one.
        choice->OnValueChanged(parts.owner, [this, index](bool on) {
            if (on)
                OnChosen(index);
        });
        if (const Ref<Node> label = choice->GetNode().Find("text"))
            if (const Ref<Text> text = label->Get<Text>())
                text->SetText(messages[index].message);
        choice->SetActive(true);
        toggles.push_back(choice);
    }
    parts.msgInputField->onValueChanged.Connect(parts.owner, [this](const std::string& text) { OnInputChanged(text); });
    // This waits until all toggles are made, because IsLastChosen compares the index with their
    // full number.
    if (!toggles.empty()) {
        toggles.front()->IsSeOneOff = true;
        toggles.front()->SetIsOn(true);
    }
    // The same once more, in case the template had it on already and no change was heard.
    if (!messages.empty())
        OnChosen(0);
}

bool TradeMessageChoice::IsLastChosen() const
{
    // The last choice stands for the player's own words. With three toggles that is index 2, as 2
    // + 1 == 3; with a single toggle the first choice is already the free one. Without toggles
    // nothing counts as chosen.
    return !toggles.empty() && selectedIndex + 1 == static_cast<int>(toggles.size());
}

void TradeMessageChoice::OnChosen(int index)
{
    selectedIndex = index;
    const bool free = IsLastChosen();
    parts.msgInputField->SetInteractable(free);
    // The field is activated only after it has been made interactable, and only for the free
    // choice.
    if (free)
        parts.msgInputField->Activate();
}

void TradeMessageChoice::OnInputChanged(const std::string& text)
{
    // One emoji refuses the whole edit, pasted text included: the field goes back to the last
    // accepted text. Setting it without notifying keeps this handler from being called again by
    // its own change.
    if (TextValidator::ContainsEmoji(text)) {
        parts.msgInputField->SetTextWithoutNotify(currentMsg);
        return;
    }
    currentMsg = text;
}

std::string TradeMessageChoice::GetMessageId() const
{
    // An empty id thus means either the player's own words or that there are no messages at all;
    // ChosenMessageId tells the first case apart.
    if (IsLastChosen() || messages.empty())
        return {};
    return messages[selectedIndex].apMessageId;
}

std::string TradeMessageChoice::ChosenMessageId() const
{
    return messages.empty() ? std::string() : messages[selectedIndex].apMessageId;
}

std::string TradeMessageChoice::GetMessage() const
{
    // For the free choice the message stored with the last entry is only its label, so the words
    // come from the field.
    if (IsLastChosen())
        return parts.msgInputField->GetText();
    return messages.empty() ? std::string() : messages[selectedIndex].message;
}

bool TradeMessageChoice::IsFreeInput(std::string& freeMsg) const
{
    // Cleared first, so the caller's string holds no old text when the answer is false.
    freeMsg.clear();
    if (!IsLastChosen())
        return false;
    freeMsg = parts.msgInputField->GetText();
    return true;
}

bool TradeMessageChoice::IsMessageError() const
{
    // Only a field with no characters at all is an error; a single space passes.
    return IsLastChosen() && parts.msgInputField->GetText().empty();
}

void TradeFeeView::ShowSale(bool sale) const
{
    normalContent->SetActive(!sale);
    discountContent->SetActive(sale);
}

void TradeFeeView::Show(std::int64_t total, std::int64_t list, bool sale) const
{
    // Switched off at the start, so that a free line from an earlier call does not stay beside a
    // new total.
    freeLine->SetActive(false);
    ShowSale(sale);
    // The list total decides what is free, not the total: list 0 shows the free line whatever
    // `sale` says, while list 100 with total 0 on sale shows 100 and 0.
    if (list < 1) {
        ShowSale(false);
        totalText->SetText(" ");
        freeLine->SetActive(true);
    } else if (sale) {
        originalText->SetText(std::to_string(list));
        discountText->SetText(std::to_string(total));
    } else {
        totalText->SetText(std::to_string(total));
    }
}

void TradeFeeLines::Describe(Fields& fields)
{
    // Both currencies use the same struct, so each field is given its own name by hand. These
    // strings have to match the templates.
    fields.Add("normalGpCommissionContent", gp.normalContent);
    fields.Add("totalGpCommissionText", gp.totalText);
    fields.Add("freeGpLine", gp.freeLine);
    fields.Add("discountGpCommissionContent", gp.discountContent);
    fields.Add("totalGpOriginalCommissionText", gp.originalText);
    fields.Add("discountGpCommissionText", gp.discountText);
    fields.Add("normalVereraCommissionContent", verera.normalContent);
    fields.Add("totalVereraCommissionText", verera.totalText);
    fields.Add("freeVereraLine", verera.freeLine);
    fields.Add("discountVereraCommissionContent", verera.discountContent);
    fields.Add("totalVereraOriginalCommissionText", verera.originalText);
    fields.Add("discountVereraCommissionText", verera.discountText);
    FIELDS(bonusContent, discountGPPObject, discountLimitedObject);
}

void TradeFeeLines::ShowCampaign(const CommissionDataModel& fees) const
{
    gp.ShowSale(fees.IsGpSale());
    verera.ShowSale(fees.IsVereraSale());
    // Shown when at least one mark below it is; both marks can be on together.
    bonusContent->SetActive(fees.IsGppBonus() || fees.IsDiscountCampaign());
    discountGPPObject->SetActive(fees.IsGppBonus());
    discountLimitedObject->SetActive(fees.IsDiscountCampaign());
}

void TradeFeeLines::UpdateTotalGpCommission(const CommissionDataModel& model, const ItemInfoList& items,
                                            FeeSale sale) const
{
    const std::int64_t total = model.CalcTotalGpCommission(items);
    const std::int64_t list = model.CalcTotalOriginalGpCommission(items);
    // By total, 80 against a list total of 100 is a sale and 100 against 100 is not. By unit fee
    // the model's answer is taken as it is, so both numbers show even when they are equal.
    gp.Show(total, list, sale == FeeSale::ByTotal ? total < list : model.IsGpSale());
}

void TradeFeeLines::UpdateTotalVereraCommission(const CommissionDataModel& model, const ItemInfoList& items,
                                                FeeSale sale) const
{
    const std::int64_t total = model.CalcTotalVereraCommission(items);
    const std::int64_t list = model.CalcTotalOriginalVereraCommission(items);
    // The same choice as for GP, but with the verera sale flag, so one currency can be on sale
    // without the other.
    verera.Show(total, list, sale == FeeSale::ByTotal ? total < list : model.IsVereraSale());
}

void TradeFriendView::Describe(Fields& fields)
{
    FIELDS(friendObject, friendThumb, selectFriendText, noFriendObject);
}

void TradeFriendView::Show(const std::string& mycode, const std::string& name, const std::string& thumbUrl) const
{
    // The code alone decides: with an empty one, the name and the picture address are ignored.
    const bool chosen = !mycode.empty();
    friendObject->SetActive(chosen);
    noFriendObject->SetActive(!chosen);
    selectFriendText->SetText(chosen ? OthersText(name) : std::string());
    if (chosen && !thumbUrl.empty()) {
        friendThumb->SetTextureAsync(thumbUrl, false, {}, false);
        return;
    }
    // A friend without a picture of their own shows the default face, neither the last friend's picture nor one of
    // theirs still on its way.
    friendThumb->SetTextureAsync(std::string(), false, {}, false);
    friendThumb->SetTexture(nullptr);
    friendThumb->SetActive(false);
}

void TradeScreenPaper::Describe(Fields& fields)
{
    FIELDS(bg, footer);
}

void TradeScreenPaper::Stretch(Trellis::SubLayerCore& screen) const
{
    screen.SafeAreaExpansion(*bg);
    screen.SafeAreaExpansion(*footer, Trellis::ExpansionDirection::Bottom);
}

void ShowPaidFee(Text& amount, Node& noneLine, std::int64_t total)
{
    // The text is emptied together with showing the line, so a 0 is not printed: 0 gives the line
    // alone, 5 gives "5" without it.
    amount.SetText(total < 1 ? std::string() : std::to_string(total));
    noneLine.SetActive(total < 1);
}

} // namespace Verant::Pomlet
