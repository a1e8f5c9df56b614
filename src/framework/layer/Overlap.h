#pragma once

namespace Trellis {

/// Whether a screen opens on top of one with its own key, instead of bringing that one to the front.
enum class Overlap { No, Yes };

} // namespace Trellis
