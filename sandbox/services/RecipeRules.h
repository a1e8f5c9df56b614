#pragma once

// Rules of the recipe book that the recipe and creature services share.

#include "common/common_pomlet.pb.h"
#include "master/recipe_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/frame/Context.h"

#include <cstdint>
#include <string>

namespace Sandbox::RecipeRules {

/// The recipe that makes the medicine, or null. A recipe's id is its medicine's item id.
inline const ::master::ClientRecipeMaster* RecipeRow(Context& context, const std::string& recipeId)
{
    return FindRow(context.World<::master::ClientRecipeMasterData>("masters/recipes").recipe_list(),
                   &::master::ClientRecipeMaster::recipe_id, recipeId);
}

/// The colours that a medicine gives a creature. They follow from the creature and the medicine alone, so that the
/// preview and the transformation agree, and a second dose of the same medicine keeps them.
inline ::common::PomletColor MedicineColors(const std::string& pomletUid, const std::string& medicineId)
{
    // Soft colours that every species wears well: body, belly and cheeks.
    struct Triple {
        int base[3], sub1[3], sub2[3];
    };
    static constexpr Triple Palette[] = {
        {{255, 214, 224}, {255, 245, 248}, {232, 130, 160}}, {{206, 236, 214}, {245, 255, 247}, {120, 186, 140}},
        {{210, 226, 255}, {244, 248, 255}, {120, 150, 220}}, {{255, 236, 190}, {255, 250, 236}, {226, 170, 90}},
        {{230, 214, 255}, {248, 244, 255}, {160, 130, 220}}, {{255, 222, 200}, {255, 246, 238}, {222, 140, 110}},
    };
    std::uint64_t hash = 1469598103934665603ULL;
    std::string key = pomletUid;
    key.append("/").append(medicineId);
    for (const char letter : key)
        hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ULL;
    const Triple& chosen = Palette[hash % std::size(Palette)];
    ::common::PomletColor color;
    const auto fill = [](::common::ProtoColor& target, const int(&rgb)[3]) {
        target.set_red(rgb[0]);
        target.set_green(rgb[1]);
        target.set_blue(rgb[2]);
        target.set_alpha(255);
    };
    fill(*color.mutable_base_color(), chosen.base);
    fill(*color.mutable_sub_color_1(), chosen.sub1);
    fill(*color.mutable_sub_color_2(), chosen.sub2);
    return color;
}

} // namespace Sandbox::RecipeRules
