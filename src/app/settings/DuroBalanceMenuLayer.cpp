/*
 * Shows the wallet's total, paid and free balances as grouped numbers. Setup starts ShowBalance
 * and returns without waiting for it, so the figures may appear only after a reload; OnOpen just
 * binds the close button.
 */
#include "app/settings/DuroBalanceMenuLayer.h"

#include "app/localization/components/TranslateText.h"

#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DuroBalanceMenuLayer);

void DuroBalanceMenuLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, balanceTotal, balancePaid, balanceFree);
}

void DuroBalanceMenuLayer::Setup(IUserModel& userModel)
{
    ShowBalance(&userModel).Forget();
}

// The model is held weakly because it may go away during the reload, which is why it is tested
// again after the await. If it is gone, the labels keep what they had.
Task<> DuroBalanceMenuLayer::ShowBalance(Weak<IUserModel> userModel)
{
    if (userModel && userModel->Wallet().CurrencyDirty())
        co_await userModel->Operator().LoadBalanceTask();
    // A failed reload has been told by the network; the wallet's figures stand.
    if (!userModel)
        co_return;
    const IUserWalletModel& wallet = userModel->Wallet();
    balanceTotal->SetText(FormatGrouped(wallet.TotalZevozuz().Value()));
    balancePaid->SetText(FormatGrouped(wallet.PaidZevozuz().Value()));
    balanceFree->SetText(FormatGrouped(wallet.FreeZevozuz().Value()));
}

Task<> DuroBalanceMenuLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
