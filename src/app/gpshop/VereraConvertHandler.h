#pragma once

#include "app/core/AbstractHandler.h"

#include <string>

namespace billing {
class ChargeSecondCoinRes;
class ProductInfo;
class ProductListReply;
} // namespace billing

namespace Verant::Pomlet {

class GlobalHeader;
class VereraConvertLayer;

/// The exchange of GP that the player owns into dd: a panel over the current screen lists what the server offers,
/// and a tapped row, once confirmed, takes a charge number and charges it. The wallet is then read again from the
/// server, and the header follows it. Each owner makes its own:
///
///     exchange = Make<VereraConvertHandler>(AppHandlers(), Callback<>{this, [this] { Refresh(); }});
///     exchange->OpenVereraConvert({this, [this] { OnExchangeClosed(); }});
class VereraConvertHandler final : public AbstractHandler {
public:
    explicit VereraConvertHandler(IAppHandlers& handlers, Callback<> onConvert = {});

    /// Opens the panel and fills it; `onClose` runs once when it closes, also when the list did not load.
    void OpenVereraConvert(Callback<> onClose = {});
    /// Removes the panel at once.
    Task<> Unload();

    /// The server's exchange products; null when the call failed, which the pipeline has shown.
    Task<Ref<const ::billing::ProductListReply>> LoadProductsForAp();
    /// The checks of a tapped row, then the question.
    void AskAndConvert(const ::billing::ProductInfo& productInfo);
    /// Takes the number, charges it, and reads the wallet again.
    Task<> Convert(::billing::ProductInfo productInfo);
    /// The number for one exchange, or empty after a notice.
    Task<std::string> FetchChargeNumberTask(std::string shopId, std::string productId, std::string currencyCode);
    /// The charge's answer, or null after a notice.
    Task<Ref<const ::billing::ChargeSecondCoinRes>> ConvertTask(::billing::ProductInfo productInfo,
                                                                std::string chargeNo);
    /// A one-button notice; a text from the server is shown as it comes.
    void ShowErrorMessage(std::string message);

private:
    Task<> Open(Callback<> onClose);
    Task<> Ask(::billing::ProductInfo product);
    Task<> ShowErrorMessageAsync(std::string message);
    void OnPanelClosed(bool hadContentsHeader, const Callback<>& onClose);

    Weak<VereraConvertLayer> vereraConvertLayer;
    Weak<GlobalHeader> contentsHeader;
    Callback<> onConvert;
};

} // namespace Verant::Pomlet
