#pragma once

namespace Verant::Pomlet {

/// Where a change of an outfit or a layout goes.
enum class SaveMode {
    Server,
    /// It is applied at once, on this device only, until the next load or real save.
    Debug,
};

} // namespace Verant::Pomlet
