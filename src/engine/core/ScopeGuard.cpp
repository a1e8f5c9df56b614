/*
 * Runs a hold's callback on destruction or an earlier release; the member is emptied before the
 * call, so the callback runs once.
 */
#include "engine/core/ScopeGuard.h"

namespace Engine {

Hold::Hold(Callback<> onRelease) : release(std::move(onRelease)) {}

Hold::Hold(Hold&& other) noexcept : release(std::exchange(other.release, {})) {}

Hold& Hold::operator=(Hold other) noexcept
{
    std::swap(release, other.release);
    return *this;
}

Hold::~Hold()
{
    Guarded([this] { Release(); });
}

void Hold::Release()
{
    std::exchange(release, {})();
}

} // namespace Engine
