/*
 * Pairs each opened level of the indicator with a Hold that closes it.
 */
#include "app/core/layer/ILoadingIndicator.h"

namespace Verant::Pomlet {

namespace {

// The Ref is taken by value, so the coroutine's frame has its own across the wait.
Task<Hold> OpenLevel(Ref<ILoadingIndicator> indicator, LoadingType type)
{
    co_await indicator->OpenLoadingAsync(type);
    co_return Hold({indicator.Get(), &ILoadingIndicator::CloseLoading});
}

} // namespace

Task<Hold> ILoadingIndicator::HoldLoading(LoadingType type)
{
    return OpenLevel(this, type);
}

} // namespace Verant::Pomlet
