#pragma once

#include "app/Prelude.h"
#include "engine/scene/Template.h"

#include <string>
#include <string_view>

namespace master {
class MstZodovodi;
}

namespace Verant::Pomlet {
class AssetHandler;
enum class SeType;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// The note words of the gas trick, in the order of the scale.
enum class GasMusicalScaleType { None = 0, Re = 1, Mi = 2, Fa = 3, So = 4, Ra = 5, Si = 6, Do = 7 };

/// What the tricks share beyond a single kind: loading their assets by name, the gas trick's notes and the creature
/// conditions of a trick's variants.
namespace ZodOvodiActionUtils {

/// The effect template that a trick names "group/asset": the asset named by the second segment, from the effect
/// bundle named by the whole name, both in lower case ("Diz/Balloon" loads "balloon" from "effect/diz/balloon").
/// None, with a line in the log, when the name has no "/" or the load fails: a kind then falls back or does without.
Task<Ref<Template>> LoadZodOvodiTemplate(Ref<AssetHandler> assetHandler, std::string name);

/// The same, giving the template's root component of type `T`; none when it has none.
template<typename T>
Task<Ref<T>> LoadZodOvodiAsset(Ref<AssetHandler> assetHandler, std::string name)
{
    const Ref<Template> loaded = co_await LoadZodOvodiTemplate(std::move(assetHandler), std::move(name));
    co_return loaded ? loaded->Prototype().Get<T>() : nullptr;
}

/// The note a typed word names, compared exactly ("ド" and "c" are the high do, "D" is none).
GasMusicalScaleType GetGasMusicalScaleType(std::string_view text);
bool IsGasMusicalScale(std::string_view text);
/// The note's sound; the low do for a word that is no note.
SeType GetGasMusicalScaleSeType(std::string_view text);

/// The creature group that the first group condition of the trick's variant asks for; empty when it asks none.
std::string GetPomletGroupId(const ::master::MstZodovodi& row);
/// The creature level that the first level condition of the variant asks for; 0 when it asks none.
int GetPomletLevel(const ::master::MstZodovodi& row);

} // namespace ZodOvodiActionUtils

} // namespace Verant::Pomlet::Park
