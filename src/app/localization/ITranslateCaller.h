#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>

// glm's projection helpers call `translate` unqualified: with glm's own declared first they find it, and not the
// protocol's namespace of that name below, whichever of the two a source includes first.
#include <glm/ext/matrix_transform.hpp>

namespace translate {
class TranslateRequest;
}

namespace Verant::Pomlet {

/// Makes the server's translation call for the localizer, which sits below the game's network handler: every handler
/// of the game API is one.
class ITranslateCaller {
public:
    virtual ~ITranslateCaller() = default;

    /// The translated text, behind the connecting indicator. None when the call failed, after the player has been
    /// shown why, or when the server gave no reply.
    virtual Task<std::optional<std::string>> TranslateAsync(::translate::TranslateRequest request) = 0;
};

} // namespace Verant::Pomlet
