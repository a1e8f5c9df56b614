#pragma once

#include "app/core/AbstractHandler.h"
#include "app/network/GrpcClientException.h"

namespace billing_enum {
enum CurrencyType : int;
}
namespace gacha {
class DetailInfo;
class ThemeDetailReply;
class ThemeInfoListReply;
class TurnCoinReply;
class TurnCoinRequest;
class TurnTicketReply;
} // namespace gacha
namespace gacha_enum {
enum TurnType : int;
}
namespace item_enum {
enum ItemRarity : int;
}

namespace Verant::Pomlet {

/// The gacha theme a shop model has open, and the calls that every shop model makes of it alike: reading its detail
/// and drawing it with coins or a ticket. Each call gives null after a failure, which the pipeline has shown and the
/// owner's check hears.
class GachaThemeCalls final : public AbstractHandler {
public:
    using MaintenanceCheck = Callback<void(const GrpcClientException&)>;

    GachaThemeCalls(IAppHandlers& appHandlers, bool isTutorial, MaintenanceCheck checkMaintenance);
    ~GachaThemeCalls() override;

    /// A draw with coins at the price the theme shows for that many turns.
    static ::gacha::TurnCoinRequest CoinRequest(int themeId, const ::gacha::DetailInfo& detail,
                                                ::gacha_enum::TurnType turn);

    /// The open theme, 0 for none.
    int CurrentThemeId() const { return currentThemeId; }
    /// The open theme's detail, empty for none.
    const Ref<const ::gacha::ThemeDetailReply>& CurrentDetail() const { return currentDetail; }

    /// Every theme, ended ones too, in the server's order, each with when it was last drawn and whether it has a
    /// freebie; null after a failed call, which the pipeline has shown (the maintenance check hears nothing of it).
    Task<Ref<const ::gacha::ThemeInfoListReply>> ThemeList();
    /// Reads a theme's detail, the tutorial's own reading of it when `tutorialDetail`, and opens that theme; theme 0
    /// reads the open one again, and with none open does nothing. After a failed read no theme is open.
    Task<> LoadDetail(int themeId, bool isRevival, bool tutorialDetail);
    /// Draws the open theme with coins: GP by the tutorial's free draw in the tutorial, after which the tutorial's
    /// state is read again; dd always by an ordinary draw, the first of which completes its lesson.
    Task<Ref<const ::gacha::TurnCoinReply>> TurnCoin(::gacha::DetailInfo detail, ::billing_enum::CurrencyType currency,
                                                     ::gacha_enum::TurnType turn);
    /// Draws the open theme's gacha with a ticket of that rarity.
    Task<Ref<const ::gacha::TurnTicketReply>> TurnTicket(int gachaId, ::item_enum::ItemRarity rarity);

private:
    void Report(const GrpcClientException& error) const;

    bool isTutorial;
    MaintenanceCheck checkMaintenance;
    int currentThemeId = 0;
    Ref<const ::gacha::ThemeDetailReply> currentDetail;
};

} // namespace Verant::Pomlet
