#pragma once

#include "app/core/ServiceAccess.h"

namespace Verant::Pomlet {

/// The base of the feature handlers, each of which owns one feature's flow: it opens the feature's screens, reads the
/// player's state and asks the server for changes. A scene or another handler owns it:
/// `Make<CareHandler>(AppHandlers())`.
class AbstractHandler : public Object, public ServiceAccess {
public:
    explicit AbstractHandler(IAppHandlers& appHandlers) { BindServices(appHandlers); }
};

} // namespace Verant::Pomlet
