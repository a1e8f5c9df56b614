#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

/// How the lottery's main screen opens the lottery's other screens, through its scene.
class ILuckyJumboOpenLayer {
public:
    virtual ~ILuckyJumboOpenLayer() = default;

    virtual void OpenHelp() = 0;
    /// `onClose` runs when the sample screen closes.
    virtual void OpenPrizeSample(Callback<> onClose) = 0;
    virtual void OpenBuyTickets() = 0;
    virtual void OpenViewMyTickets() = 0;
    virtual void OpenResult() = 0;
};

} // namespace Verant::Pomlet
