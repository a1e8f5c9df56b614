#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// The gacha shop's small header of draw tickets: how many the player holds and, when the first of them runs out
/// within a day, how long it has left. Its button opens the ticket list. The shop refreshes it; it has no timer.
class LootboxTicketHeaderLayer final : public AbstractSubLayer {
public:
    /// `ticketExpireAt` is the earliest expiry, in server milliseconds.
    void UpdateContent(int ticketCount, std::int64_t ticketExpireAt);
    void SetDelegate(Callback<> onOpenTicketList);
    /// In the tutorial the ticket button does nothing.
    void SetTutorialMode(bool isTutorial);

    /// The balloon's text for the time left, or nothing when no balloon is shown: none is for a time that has
    /// passed or is more than a day away.
    static std::optional<std::string> ExpiryText(std::int64_t left);

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::TOP_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::TOP_OUT; }

private:
    Ref<Text> ticketExpireLabel;
    Ref<Text> ticketCountLabel;
    Ref<Q7Button> ticketButton;
    Ref<Node> ticketBalloon;
    Callback<> onOpenTicketList;
};

} // namespace Verant::Pomlet
