#pragma once

#include "app/Prelude.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"
#include "luckyjumbo/luckyjumbo.pb.h"

#include <functional>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

/// One ticket of the list: its number, and once the prizes were received, the prize it won.
class LuckyJumboMyTicketsListLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetElement = std::function<const ::luckyjumbo::TicketInfo*(int)>;

    void Initialize(GetElement getElement, bool isReceivedPrize);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

private:
    Ref<Text> numberText;
    Ref<Node> winBg;
    Ref<Text> winNumText;
    Ref<Text> winOrdinalText;
    Ref<Node> winTextParent;
    GetElement getElement;
    bool isReceivedPrize = false;
};

/// The recycling list of a player's tickets, in the order the view calls for.
class LuckyJumboMyTicketsListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    /// Orders the tickets and rebuilds the list: with `isResult` only the winners, best prize first; with
    /// `isReceived` the winners and then the rest; else all, newest first.
    void Setup(std::vector<::luckyjumbo::TicketInfo> tickets, bool isReceived, bool isResult);
    /// Adds tickets after those shown, as they come.
    void AddList(const std::vector<::luckyjumbo::TicketInfo>& tickets);

    /// The order that `Setup` shows.
    static std::vector<::luckyjumbo::TicketInfo> Ordered(std::vector<::luckyjumbo::TicketInfo> tickets, bool isReceived,
                                                         bool isResult);
    const std::vector<::luckyjumbo::TicketInfo>& Source() const { return source; }

    void Describe(Fields& fields) override;

private:
    void Rebuild();

    Ref<LuckyJumboMyTicketsListLayoutItem> rowTemplate;
    std::vector<::luckyjumbo::TicketInfo> source;
    bool isReceived = false;
};

} // namespace Verant::Pomlet
