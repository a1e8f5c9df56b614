#pragma once

#include "enum/streetstore_enum.pb.h"

namespace Verant::Pomlet {

/// The creator's balloon speaks for the shop's situation, as a purchase or the talk leaves it.
class ICreatorShopBalloonUpdateSituation {
public:
    virtual void OnUpdateSituation(::streetstore_enum::BalloonDisplaySituation situation) = 0;

protected:
    ~ICreatorShopBalloonUpdateSituation() = default;
};

} // namespace Verant::Pomlet
