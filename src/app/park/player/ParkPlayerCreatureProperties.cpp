/*
 * Writes the state of a user's avatar and creature as compact JSON and reads it back from text
 * sent by another player. Writing copies the fields into one object in a fixed order. Reading
 * parses without exceptions, then passes the value under each key through a small helper that
 * falls back on its own, so one bad value does not spoil its neighbours. Running tricks take a
 * longer way, as each is JSON text inside the JSON and is unpacked, stripped and packed again. The
 * sender's code serves only the warnings.
 */
#include "app/park/player/ParkPlayerCreatureProperties.h"

#include "app/park/ParkUtils.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace Verant::Pomlet::Park {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using ScaleStatusType = ParkPlayerCreatureProperties::ScaleStatusType;

/// The key under which a trick's text keeps its own values, and the value that names the typed command.
constexpr std::string_view TrickIdKey = "htid";
constexpr std::string_view TrickValuesKey = "adt";
constexpr std::string_view TrickCommandKey = "command";

/// The cell under the key, (0, 0, 0) when it is absent or not a cell of three 32-bit numbers.
CellPosition GetPositionParameter(const Json& object, std::string_view key, std::string_view mycode)
{
    // A missing key gives the default silently; only a value that is present but unfit is logged.
    const auto found = object.find(key);
    if (found == object.end())
        return CellPosition{0};
    if (const auto cell = ParkUtils::ConvertDictionaryToVector3Int(*found))
        return *cell;
    Log::Warning("park: {0} sent a {1} that is no cell", mycode, key);
    return CellPosition{0};
}

/// The member that the string under the key names, or whose number it holds; the default for anything else.
template<typename Enum>
Enum GetEnumParameter(const Json& object, std::string_view key, Enum fallback, std::string_view mycode)
{
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    // Only strings are taken, so a number must come in quotes: "2" is tried as a number, while a
    // bare 2 or a null goes to the warning.
    if (found->is_string()) {
        const auto& text = found->get_ref<const std::string&>();
        if (const auto named = ParseEnum<Enum>(text))
            return *named;
        // The name was tried first. A number counts only if the enumeration declares it, so no
        // undeclared value gets into the record.
        if (const auto number = ParseInt(text); number && IsDeclared(static_cast<Enum>(*number)))
            return static_cast<Enum>(*number);
    }
    Log::Warning("park: {0} sent a {1} that names nothing", mycode, key);
    return fallback;
}

// Adds to GetEnumParameter one more value to refuse, which is replaced without a warning.
AvatarDef::Direction GetDirectionParameter(const Json& object, std::string_view key, std::string_view mycode)
{
    const auto direction = GetEnumParameter(object, key, AvatarDef::Direction::RIGHT_DOWN, mycode);
    // The end marker of the enumeration is no facing.
    return direction == AvatarDef::Direction::MAX ? AvatarDef::Direction::RIGHT_DOWN : direction;
}

/// A running trick's text as another player may replay it: none when it is no trick, and without the command typed
/// to cast it.
std::optional<std::string> ReadTrick(const Json& element)
{
    // The type must be checked first, because get_ref throws on a value that is not a string.
    if (!element.is_string())
        return std::nullopt;
    // With exceptions off, broken text gives a discarded value, which is no object either, so the
    // one test covers both cases.
    Json trick = Json::parse(element.get_ref<const std::string&>(), nullptr, false);
    if (!trick.is_object() || !trick.contains(TrickIdKey))
        return std::nullopt;
    // The values are optional, but if present they must be a string holding an object, or the
    // whole trick is dropped. For example, values of {"command":"x","n":1} go back as the text
    // {"n":1}.
    if (const auto values = trick.find(TrickValuesKey); values != trick.end()) {
        if (!values->is_string())
            return std::nullopt;
        Json bag = Json::parse(values->get_ref<const std::string&>(), nullptr, false);
        if (!bag.is_object())
            return std::nullopt;
        // Erasing a key that is absent does nothing, so a trick without a command passes through
        // as well.
        bag.erase(std::string(TrickCommandKey));
        *values = bag.dump(-1, ' ', true, Json::error_handler_t::replace);
    }
    return trick.dump(-1, ' ', true, Json::error_handler_t::replace);
}

} // namespace

std::string ParkPlayerCreatureProperties::ToJson() const
{
    // Each trick goes in as a string, not as a nested object, which is the form ReadTrick accepts.
    OrderedJson tricks = OrderedJson::array();
    for (const auto& trick : ZodOvodiActionParametersList)
        tricks.push_back(trick);
    // The ordered type keeps the order of insertion; plain Json would sort the keys by name.
    OrderedJson object = OrderedJson::object();
    object[HomPositionKey] = ParkUtils::ConvertVector3IntToDictionary(HomPosition);
    object[HomDirectionKey] = EnumName(HomDirection);
    object[HomScaleKey] = EnumName(HomScale);
    object[PomletPositionKey] = ParkUtils::ConvertVector3IntToDictionary(PomletPosition);
    object[PomletDirectionKey] = EnumName(PomletDirection);
    object[PomletScaleKey] = EnumName(PomletScale);
    object[AttachTypeKey] = EnumName(AttachType);
    object[ZodOvodiKey] = std::move(tricks);
    // The replace handler puts a substitute character for invalid UTF-8, where the default handler
    // would throw.
    return object.dump(-1, ' ', true, OrderedJson::error_handler_t::replace);
}

ParkPlayerCreatureProperties ParkPlayerCreatureProperties::CreateFromJson(std::string_view mycode,
                                                                          std::string_view json)
{
    const Json object = Json::parse(json, nullptr, false);
    if (!object.is_object()) {
        Log::Warning("park: {0} sent creature properties that do not read", mycode);
        return {};
    }
    ParkPlayerCreatureProperties properties;
    properties.HomPosition = GetPositionParameter(object, HomPositionKey, mycode);
    properties.HomDirection = GetDirectionParameter(object, HomDirectionKey, mycode);
    properties.HomScale = GetEnumParameter(object, HomScaleKey, ScaleStatusType::Default, mycode);
    properties.PomletPosition = GetPositionParameter(object, PomletPositionKey, mycode);
    properties.PomletDirection = GetDirectionParameter(object, PomletDirectionKey, mycode);
    properties.PomletScale = GetEnumParameter(object, PomletScaleKey, ScaleStatusType::Default, mycode);
    properties.AttachType = GetEnumParameter(object, AttachTypeKey, ExternalPomletAttachType::None, mycode);
    // A missing list is normal and leaves the tricks empty; a value of another type is logged, and
    // the fields read above are kept.
    const auto tricks = object.find(ZodOvodiKey);
    if (tricks == object.end())
        return properties;
    if (!tricks->is_array()) {
        Log::Warning("park: {0} sent running tricks that are no list", mycode);
        return properties;
    }
    // A trick that fails is skipped alone, and the others keep their order.
    for (const auto& element : *tricks) {
        if (auto trick = ReadTrick(element))
            properties.ZodOvodiActionParametersList.push_back(std::move(*trick));
        else
            Log::Warning("park: {0} sent a running trick that does not read", mycode);
    }
    return properties;
}

} // namespace Verant::Pomlet::Park
