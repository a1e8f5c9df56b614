/*
 * Turns trick data into what the kinds work with: an effect name into a loaded template, a typed
 * word into a note and its sound, a master row into the creature group or level it asks for. The
 * note queries share one lookup in a constant table, and the creature queries share one scan of
 * the row's two condition slots. Nothing is kept between calls, and input that matches nothing
 * gives a neutral result.
 */
#include "app/park/zodovodi/ZodOvodiActionUtils.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/sound/SoundTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "master/trick_master.pb.h"

#include <array>
#include <utility>

namespace Verant::Pomlet::Park::ZodOvodiActionUtils {

namespace {

// The note words are what a player types after the gas trick's command, in every language alike. Not translated.
struct Note {
    GasMusicalScaleType type;
    std::string_view syllable;
    std::string_view letter;
};

constexpr std::array Notes{
    Note{GasMusicalScaleType::Re, "レ", "d"},   Note{GasMusicalScaleType::Mi, "ミ", "e"},
    Note{GasMusicalScaleType::Fa, "ファ", "f"}, Note{GasMusicalScaleType::So, "ソ", "g"},
    Note{GasMusicalScaleType::Ra, "ラ", "a"},   Note{GasMusicalScaleType::Si, "シ", "b"},
    Note{GasMusicalScaleType::Do, "ド", "c"},
};

/// The value of the row's first condition of that type; none when it has none.
const std::string* ConditionValue(const ::master::MstZodovodi& row, ::trick_enum::ZodovodiVariantConditionType type)
{
    // The first slot wins when both hold the same type. The pointer refers into the row, so it
    // must not be used after the row is gone.
    if (row.varcond1_type() == type)
        return &row.varcond1_value();
    if (row.varcond2_type() == type)
        return &row.varcond2_value();
    return nullptr;
}

} // namespace

// The parameters are taken by value because the coroutine can suspend at the load and outlive the
// caller's arguments.
Task<Ref<Template>> LoadZodOvodiTemplate(Ref<AssetHandler> assetHandler, std::string name)
{
    const auto slash = name.find('/');
    if (slash == std::string::npos || !assetHandler) {
        Log::Warning("tricks: no effect can be named {0}", name);
        co_return nullptr;
    }
    const std::string bundle = ToLower(name);
    // With two segments the second find gives npos, and substr clamps the huge count to the end.
    // With three, "a/b/c" has its slashes at 1 and 3, so the count is 3 - 1 - 1 = 1 and the asset
    // is "b".
    const std::string asset = bundle.substr(slash + 1, bundle.find('/', slash + 1) - slash - 1);
    Ref<Template> loaded = co_await assetHandler->Effect().LoadAsync(bundle, asset).FirstAsync();
    if (!loaded)
        Log::Warning("tricks: the effect {0} did not load", name);
    co_return loaded;
}

GasMusicalScaleType GetGasMusicalScaleType(std::string_view text)
{
    for (const Note& note : Notes)
        if (text == note.syllable || text == note.letter)
            return note.type;
    return GasMusicalScaleType::None;
}

bool IsGasMusicalScale(std::string_view text)
{
    return GetGasMusicalScaleType(text) != GasMusicalScaleType::None;
}

SeType GetGasMusicalScaleSeType(std::string_view text)
{
    switch (GetGasMusicalScaleType(text)) {
    case GasMusicalScaleType::Re:
        return SeType::ZodOvodiGasRe;
    case GasMusicalScaleType::Mi:
        return SeType::ZodOvodiGasMi;
    case GasMusicalScaleType::Fa:
        return SeType::ZodOvodiGasFa;
    case GasMusicalScaleType::So:
        return SeType::ZodOvodiGasSo;
    case GasMusicalScaleType::Ra:
        return SeType::ZodOvodiGasRa;
    case GasMusicalScaleType::Si:
        return SeType::ZodOvodiGasSi;
    case GasMusicalScaleType::Do:
        return SeType::ZodOvodiGasDo2;
    // Only a word outside the table gets here: "c" gives ZodOvodiGasDo2, while "D" falls through
    // to ZodOvodiGasDo.
    case GasMusicalScaleType::None:
        break;
    }
    return SeType::ZodOvodiGasDo;
}

std::string GetPomletGroupId(const ::master::MstZodovodi& row)
{
    const std::string* group = ConditionValue(row, ::trick_enum::POMLET_RACE);
    return group ? *group : std::string();
}

int GetPomletLevel(const ::master::MstZodovodi& row)
{
    const std::string* level = ConditionValue(row, ::trick_enum::POMLET_LEVEL);
    // A value that does not parse gives 0, just like a missing condition.
    return level ? ParseInt(*level).value_or(0) : 0;
}

} // namespace Verant::Pomlet::Park::ZodOvodiActionUtils
