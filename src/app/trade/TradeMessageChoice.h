#pragma once

#include "app/core/items/TradeDefine.h"
#include "app/ui/items/ItemInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Fields;
class Node;
class RectTransform;
class Text;
} // namespace Engine

namespace Trellis {
class SubLayerCore;
}

namespace Verant::Pomlet {

class CommissionDataModel;
class Q7InputField;
class Q7RawImage;
class Q7Toggle;

/// The words that go with an offer: one of the fixed messages, or the player's own in the field with the last
/// choice. The first choice is taken at the start; the field takes words only with the last one, and no emoji.
class TradeMessageChoice {
public:
    struct Parts {
        const Object* owner = nullptr;
        Ref<Node> toggleRoot;
        /// A template with a child text named "text".
        Ref<Q7Toggle> toggle;
        Ref<Q7InputField> msgInputField;
        /// The most UTF-16 units of the player's own words.
        int characterLimit = 0;
    };

    void Setup(Parts parts, std::vector<TradeDefine::SendMessage> messages);

    /// The chosen fixed message's id, empty for the player's own words.
    std::string GetMessageId() const;
    /// The chosen choice's id, also when it is the one of the player's own words.
    std::string ChosenMessageId() const;
    /// The chosen fixed message, or what the field holds.
    std::string GetMessage() const;
    /// Whether the player's own words are chosen, and then what they are.
    bool IsFreeInput(std::string& freeMsg) const;
    /// The player's own words are chosen and the field is empty.
    bool IsMessageError() const;
    int SelectedIndex() const { return selectedIndex; }

private:
    bool IsLastChosen() const;
    void OnChosen(int index);
    void OnInputChanged(const std::string& text);

    Parts parts;
    std::vector<TradeDefine::SendMessage> messages;
    std::vector<Ref<Q7Toggle>> toggles;
    int selectedIndex = 0;
    std::string currentMsg;
};

/// The fee of an offer in one currency: the total, or the list total struck beside the lower one, or free.
struct TradeFeeView {
    Ref<Node> normalContent;
    Ref<Text> totalText;
    Ref<Node> freeLine;
    Ref<Node> discountContent;
    Ref<Text> originalText;
    Ref<Text> discountText;

    /// `sale` shows the list total beside the total; a list total under 1 shows the free line.
    void Show(std::int64_t total, std::int64_t list, bool sale) const;
    /// Only which of the two shows, before there is a total.
    void ShowSale(bool sale) const;
};

/// How a screen tells that a total is on sale: the unit fee is under its list fee, or the total under the list total.
enum class FeeSale { ByUnitFee, ByTotal };

/// The fee lines of an offer, GP and verera, with the campaign marks over them, as the request, answer and present
/// screens share them.
struct TradeFeeLines {
    TradeFeeView gp;
    TradeFeeView verera;
    Ref<Node> bonusContent;
    Ref<Node> discountGPPObject;
    Ref<Node> discountLimitedObject;

    /// Names the lines as the screens' templates do.
    void Describe(Fields& fields);
    /// Which line of each currency shows, and the campaign marks, by the fee rules.
    void ShowCampaign(const CommissionDataModel& fees) const;
    /// The GP total of `items` at the fees of `model`, beside its list total when `sale` says it is lower.
    void UpdateTotalGpCommission(const CommissionDataModel& model, const ItemInfoList& items, FeeSale sale) const;
    /// The same for verera.
    void UpdateTotalVereraCommission(const CommissionDataModel& model, const ItemInfoList& items, FeeSale sale) const;
};

/// The friend an offer goes to, or the prompt to choose one.
struct TradeFriendView {
    Ref<Node> friendObject;
    Ref<Q7RawImage> friendThumb;
    Ref<Text> selectFriendText;
    Ref<Node> noFriendObject;

    void Describe(Fields& fields);
    /// `name` is the friend's own words; no code shows the prompt.
    void Show(const std::string& mycode, const std::string& name, const std::string& thumbUrl) const;
};

/// The paper of a whole trade screen and the footer's paper under its buttons. Both go on out behind a phone's bars,
/// the footer's at the foot only, while the buttons stand above the bar where a thumb reaches them.
struct TradeScreenPaper {
    Ref<RectTransform> bg;
    Ref<RectTransform> footer;

    void Describe(Fields& fields);
    /// Stretches both out of the safe area of `screen`, as it opens.
    void Stretch(Trellis::SubLayerCore& screen) const;
};

/// A fee already paid, or the line that says none was.
void ShowPaidFee(Text& amount, Node& noneLine, std::int64_t total);

} // namespace Verant::Pomlet
