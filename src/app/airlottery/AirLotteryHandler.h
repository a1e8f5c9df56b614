#pragma once

#include "app/core/AbstractHandler.h"

#include <string>

namespace street {
class DrawResponse;
class StreetAirLotteryInfo;
} // namespace street

namespace Verant::Pomlet {

class ISoundHandler;

/// The air lotteries that stand in the park's streets: the draw screen of a tapped lottery and its odds, the can-draw
/// check, the draw, the prize and the help page. It keeps nothing of its own: each flow works on the lottery entry it
/// is handed, the user model's own, which the draw's answer updates. Each room of the park makes one as it loads.
class AirLotteryHandler final : public AbstractHandler {
public:
    AirLotteryHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler);

    /// Reads the lotteries again when one runs in this area and gate now; a failed call fails it, keeping the list.
    Task<> ReloadAirLotteryModel(std::string areaId, std::string gateId);
    /// Opens the draw screen of a lottery that was tapped, with the notes on what a draw takes.
    void CheckAirLotteryState(Ref<const ::street::StreetAirLotteryInfo> lottery);

    /// The notes of the draw screen: once a day, or what a draw uses up.
    std::string DrawNotes(const ::street::StreetAirLotteryInfo& lottery) const;
    /// Whether drawing is allowed now: in the window (its ends included), today's draw left and enough of the item.
    static bool CanDrawNow(const ::street::StreetAirLotteryInfo& lottery, std::int64_t now);

private:
    Task<> OpenAirLotteryLayer(Ref<const ::street::StreetAirLotteryInfo> lottery, std::string lotteryMessage);
    Task<> OpenAirLotteryRatio(Ref<const ::street::StreetAirLotteryInfo> lottery);
    Task<> DrawAirLottery(Ref<const ::street::StreetAirLotteryInfo> lottery);
    /// Refuses with a popup a draw that is over for today or lacks the item.
    bool CheckCanDraw(const ::street::StreetAirLotteryInfo& lottery);
    Task<> OpenAlertAirPopup(std::string title, std::string message);
    Task<> OpenHelp();
    Task<> OnToggleItemWish(std::string itemId, bool wished);
    /// None when the call failed; the player has been told.
    Task<Ref<const ::street::DrawResponse>> Draw(std::string eventId);
    bool IsCurrency(const std::string& itemId) const;
    /// The model's entry of the same event once a draw has written into it, which a reload may have replaced; a copy
    /// of `held` with the draw's answer when the list no longer has it.
    Ref<const ::street::StreetAirLotteryInfo> Latest(const ::street::StreetAirLotteryInfo& held,
                                                     const ::street::DrawResponse& reply) const;

    ISoundHandler& soundHandler;
};

} // namespace Verant::Pomlet
