#pragma once

#include "app/core/items/AvatarColorType.h"

#include <string>
#include <string_view>
#include <vector>

namespace fashion {
class ColorInfo;
class FaceAdjustInfo;
class FaceAdjustItem;
class Wearing;
class WearingItem;
} // namespace fashion

namespace item_type_enum {
enum ItemType : int;
} // namespace item_type_enum

/// The rules of an outfit, which every feature that dresses an avatar goes through.
namespace Verant::Pomlet::FashionProtoExteinsion {

using ItemType = ::item_type_enum::ItemType;

/// The ids in the six slots of the face.
std::vector<std::string> ToFaceItemIds(const ::fashion::Wearing& wearing);
/// The ids of the clothes, then those of the layered lists.
std::vector<std::string> ToFashionItemIdsWithoutHair(const ::fashion::Wearing& wearing);
/// The ids of everything but the face, in stacking order.
std::vector<std::string> ToFashionIds(const ::fashion::Wearing& wearing);
/// The ids of everything, in stacking order.
std::vector<std::string> ToIds(const ::fashion::Wearing& wearing);

/// The entry that holds the id, or null.
const ::fashion::WearingItem* GetEquipped(const ::fashion::Wearing& wearing, std::string_view id);
bool IsEquipped(const ::fashion::Wearing& wearing, std::string_view id);
/// The type of the slot that holds the id. None for the common accessories, whose list holds several types.
ItemType GetType(const ::fashion::Wearing& wearing, std::string_view id);
/// The id in the single slot of that type; empty for a type without a slot. Throws for a layered type.
std::string ToId(const ::fashion::Wearing& wearing, ItemType type);

/// Fills the type's slot, if the message has it, or adds to its list; then renumbers. Nothing else is taken off.
void PutOn(::fashion::Wearing& wearing, ItemType type, const std::string& id);
/// Empties the type's slot, whatever the id, or removes the id from its list; then renumbers.
void TakeOff(::fashion::Wearing& wearing, ItemType type, std::string_view id);
/// Removes the id once from the list of a layered type, and tells whether it was there.
bool TakeOffLayering(::fashion::Wearing& wearing, ItemType type, std::string_view id);
/// Takes the item off once, wherever it is worn.
void TakeFashionOff(::fashion::Wearing& wearing, std::string_view id);
/// Renumbers the stacking order from 1.
void SrotOrder(::fashion::Wearing& wearing);

/// The placement of the eyes, eyebrows, nose, mouth or cheeks; null for any other type.
const ::fashion::FaceAdjustItem* GetItem(const ::fashion::FaceAdjustInfo& faceAdjust, ItemType type);
/// Does nothing for a type without a placement.
void SetItemValue(::fashion::FaceAdjustInfo& faceAdjust, ItemType type, float x, float y, float scale);

/// -1 for a colour type without a palette.
int GetColorIndex(const ::fashion::ColorInfo& colorInfo, AvatarDef::ColorType colorType);
/// Tells whether the colour type has a palette.
bool SetColorIndex(::fashion::ColorInfo& colorInfo, AvatarDef::ColorType colorType, int colorIndex);

} // namespace Verant::Pomlet::FashionProtoExteinsion
