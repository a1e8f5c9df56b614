#pragma once

namespace Trellis {

enum class CloseMode {
    Normal, ///< With the screen's out-transition.
    Force,  ///< Without it.
};

} // namespace Trellis
