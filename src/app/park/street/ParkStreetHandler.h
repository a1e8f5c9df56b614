#pragma once

#include "app/park/ParkHandlerBase.h"

namespace Verant::Pomlet::Park {

/// The room handler of the park's gates and of the areas of its streets.
class ParkStreetHandler : public ParkHandlerBase {
public:
    using ParkHandlerBase::ParkHandlerBase;

protected:
    /// The park's help page.
    void OpenHelpPopup() override;
    Task<> OpenParkHelpPage();
};

} // namespace Verant::Pomlet::Park
