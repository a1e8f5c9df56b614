#pragma once

#include <cstdint>

namespace Verant::Pomlet {

/// How a creature is joined to an avatar: sitting on the head, hugged in one of four poses, ridden, or standing by.
enum class ExternalPomletAttachType : std::int32_t {
    None = 0,
    HomHug1 = 1,
    HomHug2 = 2,
    HomHug3 = 3,
    HomHug4 = 4,
    HomHead = 10,
    Pomlet = 20,
    RidePomlet = 21,
    RidePomlet2 = 22,
    Pomlet2 = 23,
};

} // namespace Verant::Pomlet
