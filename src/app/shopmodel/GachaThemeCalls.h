#pragma once

#include "app/core/AbstractHandler.h"
#include "app/network/GrpcClientException.h"

namespace billing_enum {
enum CurrencyType : int;
}
namespace gacha {
class DetailInfo;
class ThemeDetailReply;
class TurnCoinReply;
class TurnCoinRequest;
} // namespace gacha
namespace gacha_enum {
enum TurnType : int;
}

namespace Verant::Pomlet {

/// The calls of a gacha theme that every shop model makes alike: reading its detail and drawing it with coins. Each
/// gives null after a failed call, which the pipeline has shown and the owner's check hears.
class GachaThemeCalls final : public AbstractHandler {
public:
    using MaintenanceCheck = Callback<void(const GrpcClientException&)>;

    GachaThemeCalls(IAppHandlers& appHandlers, bool isTutorial, MaintenanceCheck checkMaintenance);
    ~GachaThemeCalls() override;

    /// A draw with coins at the price the theme shows for that many turns.
    static ::gacha::TurnCoinRequest CoinRequest(int themeId, const ::gacha::DetailInfo& detail,
                                                ::gacha_enum::TurnType turn);

    /// A theme's detail, the tutorial's own reading of it when `tutorialDetail`.
    Task<Ref<const ::gacha::ThemeDetailReply>> ThemeDetail(int themeId, bool isRevival, bool tutorialDetail);
    /// Draws with coins: GP by the tutorial's free draw in the tutorial, after which the tutorial's state is read
    /// again; dd always by an ordinary draw, the first of which completes its lesson.
    Task<Ref<const ::gacha::TurnCoinReply>> TurnCoin(int themeId, ::gacha::DetailInfo detail,
                                                     ::billing_enum::CurrencyType currency,
                                                     ::gacha_enum::TurnType turn);

private:
    void Report(const GrpcClientException& error) const;

    bool isTutorial;
    MaintenanceCheck checkMaintenance;
};

} // namespace Verant::Pomlet
