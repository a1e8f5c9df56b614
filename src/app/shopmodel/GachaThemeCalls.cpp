/*
 * Keeps one open gacha theme, its id and its detail, and sends the calls that read or draw it.
 * LoadDetail opens a theme by setting both fields after a good reply, and clears both after an
 * error. TurnCoin and TurnTicket put the open theme's id in their requests, so a theme has to be
 * loaded before it is drawn. They hand the reply back untouched: adding the rewards to the user
 * model is the caller's part.
 */
#include "app/shopmodel/GachaThemeCalls.h"

#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/network/INetworkHandler.h"
#include "gacha/gacha.client.h"

#include "enum/billing_enum.pb.h"
#include "enum/tutorial_enum.pb.h"

namespace Verant::Pomlet {

GachaThemeCalls::GachaThemeCalls(IAppHandlers& appHandlers, bool isTutorial, MaintenanceCheck checkMaintenance)
    : AbstractHandler(appHandlers), isTutorial(isTutorial), checkMaintenance(std::move(checkMaintenance))
{}

GachaThemeCalls::~GachaThemeCalls() = default;

void GachaThemeCalls::Report(const GrpcClientException& error) const
{
    // The check is optional, and calling an empty callback would fail, so it is tested first.
    if (checkMaintenance)
        checkMaintenance(error);
}

::gacha::TurnCoinRequest GachaThemeCalls::CoinRequest(int themeId, const ::gacha::DetailInfo& detail,
                                                      ::gacha_enum::TurnType turn)
{
    ::gacha::TurnCoinRequest request;
    request.set_theme_id(themeId);
    request.set_gacha_id(detail.gacha_id());
    request.set_turn_type(turn);
    // SINGLE costs price(); a turn type other than SINGLE takes price_multi(), so a new turn type
    // would be charged as a multi draw unless it gets a case here.
    request.set_price(turn == ::gacha_enum::SINGLE ? detail.price() : detail.price_multi());
    return request;
}

Task<Ref<const ::gacha::ThemeInfoListReply>> GachaThemeCalls::ThemeList()
{
    ::gacha::ThemeInfoListRequest request;
    request.set_need_last_use_at(true);
    request.set_need_has_freebie(true);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).ThemeInfoList(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // This error does not go through Report, and the open theme stays as it was.
    if (result.Error)
        co_return nullptr;
    co_return result.Result;
}

Task<> GachaThemeCalls::LoadDetail(int themeId, bool isRevival, bool tutorialDetail)
{
    // With theme 12 open, 0 becomes 12 and reads it again. With none open it stays 0, and the
    // method returns before any request is made.
    if (themeId == 0)
        themeId = currentThemeId;
    if (themeId == 0)
        co_return;
    ::gacha::ThemeIdRequest request;
    request.set_theme_id(themeId);
    request.set_is_revival_gacha(isRevival);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request, tutorialDetail](CallInvoker& invoker) {
            ::gacha::GachaClient client(invoker);
            return tutorialDetail ? client.TutorialThemeDetail(request) : client.ThemeDetail(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
    if (result.Error) {
        Report(*result.Error);
        // Id and detail are cleared together, even when the failed read was a reload of the open
        // theme, so the two getters agree.
        currentDetail = nullptr;
        currentThemeId = 0;
        co_return;
    }
    // Both are set after the reply, so until then the getters still give the theme that was open
    // before.
    currentDetail = result.Result;
    currentThemeId = themeId;
}

Task<Ref<const ::gacha::TurnCoinReply>> GachaThemeCalls::TurnCoin(::gacha::DetailInfo detail,
                                                                  ::billing_enum::CurrencyType currency,
                                                                  ::gacha_enum::TurnType turn)
{
    const ::gacha::TurnCoinRequest request = CoinRequest(currentThemeId, detail, turn);
    // Both conditions are needed: a secondary_coin draw inside the tutorial goes to the ordinary
    // TurnCoin.
    const bool tutorialDraw = isTutorial && currency == ::billing_enum::primary_coin;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request, tutorialDraw](CallInvoker& invoker) {
            ::gacha::GachaClient client(invoker);
            return tutorialDraw ? client.TutorialTurnCoin(request) : client.TurnCoin(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
    if (result.Error) {
        Report(*result.Error);
        co_return nullptr;
    }
    // This runs before the reply is handed back, so the caller adds the rewards after the tutorial
    // state has been read again.
    if (tutorialDraw)
        co_await UserModel().Operator().LoadTutorialInfoAsync().FirstAsync();
    // The flag is sent while the lesson is still open; once it is completed, later draws skip this
    // extra call.
    if (currency == ::billing_enum::secondary_coin &&
        !UserModel().Tutorial().IsCompleted(::tutorial_enum::FirstDDGacha))
        co_await UserModel().Operator().UpdateTutorialFlagAsync(::tutorial_enum::FirstDDGacha);
    co_return result.Result;
}

Task<Ref<const ::gacha::TurnTicketReply>> GachaThemeCalls::TurnTicket(int gachaId, ::item_enum::ItemRarity rarity)
{
    ::gacha::TurnTicketRequest request;
    // The theme comes from the open one and the gacha id from the caller, so the id must belong to
    // that theme.
    request.set_theme_id(currentThemeId);
    request.set_gacha_id(gachaId);
    request.set_ticket_rarity(rarity);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).TurnTicket(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
    if (result.Error) {
        Report(*result.Error);
        co_return nullptr;
    }
    co_return result.Result;
}

} // namespace Verant::Pomlet
