#pragma once

namespace Verant::Pomlet::PresentDefine {

/// The most kinds of items that one present or one trade may hold.
inline constexpr int MAX_ITEMNUM = 8;

} // namespace Verant::Pomlet::PresentDefine
