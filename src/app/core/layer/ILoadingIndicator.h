#pragma once

#include "app/core/LoadingDefine.h"
#include "engine/core/ScopeGuard.h"

namespace Verant::Pomlet {

/// The connecting indicator, which counts its users and stays for as long as it has one.
/// Whatever implements it is an `Object`.
class ILoadingIndicator {
public:
    virtual ~ILoadingIndicator() = default;

    /// Adds one level, and ends once the indicator is shown.
    virtual Task<> OpenLoadingAsync(LoadingType type) = 0;
    /// Takes one level off.
    virtual void CloseLoading() = 0;

    /// Adds one level for as long as the result is kept: `const auto connecting = co_await HoldLoading();`.
    Task<Hold> HoldLoading(LoadingType type = LoadingType::Normal);
};

} // namespace Verant::Pomlet
