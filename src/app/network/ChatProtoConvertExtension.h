#pragma once

#include "app/Prelude.h"

#include <vector>

namespace chatuser {
class ColorInfo;
class Coordinate;
class FaceAdjustInfo;
class FaceAdjustItem;
class PomletColor;
class ProtoColor;
class Wearing;
class WearingItem;
} // namespace chatuser
namespace roadmap {
class IslandEquipItem;
class IslandItemOffset;
} // namespace roadmap
namespace fashion {
class ColorInfo;
class Coordinate;
class FaceAdjustInfo;
class FaceAdjustItem;
class Wearing;
class WearingItem;
} // namespace fashion
namespace common {
class PomletColor;
class ProtoColor;
} // namespace common
namespace island {
class IslandEquipItem;
class IslandItemOffset;
} // namespace island

/// Turns the chat server's copies of the game's messages into the game's own, which the rigs and the island views
/// take. Each gives a new message; absent parts of the source convert as empty ones.
namespace Verant::Pomlet::ChatProtoConvertExtension {

/// The avatar's name is not carried: read it from the chat message.
::fashion::Coordinate Convert(const ::chatuser::Coordinate& source);
::fashion::ColorInfo Convert(const ::chatuser::ColorInfo& source);
/// Every slot is present in the result, the empty ones with an empty id.
::fashion::Wearing Convert(const ::chatuser::Wearing& source);
::fashion::WearingItem Convert(const ::chatuser::WearingItem& source);
::fashion::FaceAdjustInfo Convert(const ::chatuser::FaceAdjustInfo& source);
::fashion::FaceAdjustItem Convert(const ::chatuser::FaceAdjustItem& source);
::common::PomletColor Convert(const ::chatuser::PomletColor& source);
/// Each channel keeps its 32 bits: -1 becomes 4294967295.
::common::ProtoColor Convert(const ::chatuser::ProtoColor& source);
/// The area door, the footer colour and the day-or-night kind are not carried.
::island::IslandEquipItem Convert(const ::roadmap::IslandEquipItem& source);
::island::IslandItemOffset Convert(const ::roadmap::IslandItemOffset& source);

/// Every item that the avatar wears, without empty slots: the single slots in the order bottoms, cheek, eye, eyebrow,
/// mouth, nose, onepiece, shape, shoes, tops, back hair, front hair; then accessories, inners, outers, skins and hair
/// accessories, each in its own order.
std::vector<::chatuser::WearingItem> ConvertWearingItemList(const ::chatuser::Coordinate& coordinate);

} // namespace Verant::Pomlet::ChatProtoConvertExtension
