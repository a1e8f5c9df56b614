#pragma once

#include "app/core/layer/BottomSheetLayer.h"

namespace Verant::Pomlet {

class IUserModel;
class Q7Button;
class TranslateText;

/// The player's GP: the total, the part paid for and the part received free. It only shows.
class DuroBalanceMenuLayer final : public BottomSheetLayer {
public:
    /// Fills the figures, fetching them first when the wallet's are stale.
    void Setup(IUserModel& userModel);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Task<> ShowBalance(Weak<IUserModel> userModel);

    Ref<Q7Button> closeButton;
    Ref<TranslateText> balanceTotal;
    Ref<TranslateText> balancePaid;
    Ref<TranslateText> balanceFree;
};

} // namespace Verant::Pomlet
