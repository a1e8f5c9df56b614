/*
 * Builds, writes and reads the JSON texts that carry a trick cast, and a reaction to one, between
 * clients. A factory fills the parameters, ToJson writes them under short fixed keys, and
 * CreateFromJson rebuilds them on the other side, taking the caster from the sender its caller
 * names. Values that only some tricks need sit in a bag, a JSON object that travels as a string
 * inside the message. Casts known from a chat state entry are rebuilt from that entry instead,
 * with the time left worked out and the command removed. Input that does not fit is refused,
 * skipped or read as empty.
 */
#include "app/park/zodovodi/ZodOvodiActionParameters.h"

#include "app/park/ParkUtils.h"
#include "chatgen1/chatarea/chatarea.pb.h"
#include "chatgen1/chatspot/chatspot.pb.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Parse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Verant::Pomlet::Park {

namespace {

using Json = nlohmann::ordered_json;

// Writing and reading both go through these names, so they are the format clients share. After a
// rename, texts written under the old name are refused where the key is required and otherwise
// read as if that part were absent. Activations and reactions share the id key and the bag key.
constexpr std::string_view IdKey = "htid";
constexpr std::string_view ActivatorPomletsKey = "sll";
constexpr std::string_view TargetPlayersKey = "tu1mycl";
constexpr std::string_view TargetPomletsKey = "tl1l";
constexpr std::string_view TtlKey = "ttlsec";
constexpr std::string_view TextKey = "txt";
constexpr std::string_view NoLogKey = "nlog";
constexpr std::string_view BagKey = "adt";
constexpr std::string_view PomletMycodeKey = "myc";
constexpr std::string_view PomletUidKey = "uid";
constexpr std::string_view ReactionActivatorKey = "imyc";
constexpr std::string_view ReactionTypeKey = "at";

// The output is compact, on one line. Bytes that are not valid UTF-8 come out as the replacement
// character, where the library's default handler would throw in the middle of a send.
std::string Dump(const Json& json)
{
    // Escaping every character outside printable ASCII keeps the text alike on every client, whatever it holds.
    return json.dump(-1, ' ', true, Json::error_handler_t::replace);
}

// Returns a null value for anything but an object, so callers can tell failure from an empty
// object: "{}" gives an empty object, while "[1]", "{" and an empty text give null.
Json ParseObject(std::string_view text)
{
    // The last argument turns parse exceptions off: broken text yields a discarded value, which
    // fails the object test below like any other wrong kind.
    Json json = Json::parse(text, nullptr, false);
    return json.is_object() ? std::move(json) : Json();
}

/// A 32-bit integer by the rules every reader of trick values shares; none for what does not fit them.
std::optional<int> ReadInt32(const Json& value)
{
    if (value.is_null())
        return 0;
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer()) {
        // The parser stores whole numbers without a minus sign as unsigned and the others as
        // signed, and is_number_integer holds for both. The unsigned ones are compared as 64-bit
        // unsigned first: 2147483647 passes and 2147483648 gives none, and a number above the
        // signed 64-bit range cannot wrap to a negative one and slip through.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? std::optional<int>(static_cast<int>(number))
                       : std::nullopt;
        }
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        // Halves go to the even neighbour, so 2.5 reads as 2 and 3.5 as 4. The range is tested
        // after rounding because rounding can leave it: 2147483647.5 becomes 2147483648 and gives
        // none. Casting a double outside the range of int is undefined, so the test has to come
        // before the cast.
        const double rounded = RoundHalfToEven(value.get<double>());
        if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
            rounded > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(rounded);
    }
    if (value.is_string())
        return ParseInt(value.get_ref<const std::string&>());
    return std::nullopt;
}

// Follows ReadInt32 for null and booleans, but takes any JSON number as it is, with no rounding
// and no range test.
std::optional<double> ReadDouble(const Json& value)
{
    if (value.is_null())
        return 0.0;
    if (value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return ParseDouble(value.get_ref<const std::string&>());
    return std::nullopt;
}

/// A string, null reading as empty.
std::optional<std::string> ReadString(const Json& value)
{
    if (value.is_null())
        return std::string();
    if (value.is_string())
        return value.get<std::string>();
    return std::nullopt;
}

/// A member named by a string, or a decimal string taken as that number. A string that is neither reads as
/// absent; a value that is no string fails.
template<typename Enum>
std::optional<Enum> ReadEnum(const Json& value, bool& failed)
{
    // The flag is only ever raised here, never cleared, so the caller must start it at false. It
    // lets the caller log a value of the wrong kind while an unknown name passes silently as
    // absent.
    if (!value.is_string()) {
        failed = true;
        return std::nullopt;
    }
    const auto& text = value.get_ref<const std::string&>();
    if (const auto named = ParseEnum<Enum>(text))
        return named;
    // The number is cast as it stands, without a look at which members exist, so code that
    // switches on the result must cope with a value that has no name.
    if (const auto number = ParseInt(text))
        return static_cast<Enum>(*number);
    return std::nullopt;
}

// All three keys must be there, but each value follows the ReadInt32 rules:
// {"x":1,"y":null,"z":2.5} reads as the cell 1, 0, 2, while {"x":1,"y":2} gives none. Other keys
// are ignored.
std::optional<CellPosition> ReadCell(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    int coordinates[3] = {};
    int index = 0;
    for (const std::string_view key : {"x", "y", "z"}) {
        const auto found = value.find(key);
        if (found == value.end())
            return std::nullopt;
        const auto coordinate = ReadInt32(*found);
        if (!coordinate)
            return std::nullopt;
        coordinates[index++] = *coordinate;
    }
    return CellPosition(coordinates[0], coordinates[1], coordinates[2]);
}

// The keys must match those that ReadCell looks for, since a cell that lacks one of them does not
// read.
Json WriteCell(CellPosition cell)
{
    Json json = Json::object();
    json["x"] = cell.x;
    json["y"] = cell.y;
    json["z"] = cell.z;
    return json;
}

// Gives an array of objects with both keys present, which is what ReadPomlets demands of each
// element, even if a value is empty.
Json WritePomlets(const std::vector<ZodOvodiActionParameters::PomletInfo>& pomlets)
{
    Json list = Json::array();
    for (const auto& pomlet : pomlets) {
        Json element = Json::object();
        element[PomletMycodeKey] = pomlet.mycode;
        element[PomletUidKey] = pomlet.uid;
        list.push_back(std::move(element));
    }
    return list;
}

/// The creatures of a list as written, empty values kept; none when an element is no object with both keys.
std::optional<std::vector<ZodOvodiActionParameters::PomletInfo>> ReadPomlets(const Json& list)
{
    // Fills the vector directly and not through the Add methods, which would drop entries with an
    // empty part. A value that is no string becomes an empty string here; only a missing key or an
    // element that is no object fails the list.
    std::vector<ZodOvodiActionParameters::PomletInfo> pomlets;
    for (const Json& element : list) {
        if (!element.is_object() || !element.contains(PomletMycodeKey) || !element.contains(PomletUidKey))
            return std::nullopt;
        // Indexing a const JSON object with a key it lacks is undefined, so the contains tests
        // above must stay ahead of these two lines.
        const Json& mycode = element[PomletMycodeKey];
        const Json& uid = element[PomletUidKey];
        pomlets.push_back({mycode.is_string() ? mycode.get<std::string>() : std::string(),
                           uid.is_string() ? uid.get<std::string>() : std::string()});
    }
    return pomlets;
}

} // namespace

// The bag

ZodOvodiActionAdditionalParameters::ZodOvodiActionAdditionalParameters()
    : parameters(std::make_unique<Json>(Json::object()))
{}

// Copies the whole JSON tree, so a change to one bag never shows in its copy. The other methods
// use the pointer without a test, so each constructor has to fill it, and with an object rather
// than a null value.
ZodOvodiActionAdditionalParameters::ZodOvodiActionAdditionalParameters(const ZodOvodiActionAdditionalParameters& other)
    : parameters(std::make_unique<Json>(*other.parameters))
{}

ZodOvodiActionAdditionalParameters&
ZodOvodiActionAdditionalParameters::operator=(const ZodOvodiActionAdditionalParameters& other)
{
    // The tree is replaced inside the object already held, so no new holder is allocated and the
    // pointer stays filled. On self-assignment there is nothing to copy.
    if (this != &other)
        *parameters = *other.parameters;
    return *this;
}

// Defined here because deleting the tree needs the complete JSON type.
ZodOvodiActionAdditionalParameters::~ZodOvodiActionAdditionalParameters() = default;

std::string ZodOvodiActionAdditionalParameters::ToJson() const
{
    return Dump(*parameters);
}

// Replaces the whole bag and merges nothing, so values set earlier are gone afterwards. Anything
// to be added or removed on top of the parsed text has to come after this call.
void ZodOvodiActionAdditionalParameters::FromJson(std::string_view json)
{
    Json parsed = ParseObject(json);
    // ParseObject reports failure as null. The bag must not keep that null, since the getters and
    // setters work on an object; an empty one takes its place. Empty text takes the same path
    // without a warning, because the message readers pass it when the bag is no string.
    if (parsed.is_null()) {
        // Other players' values, or the chat server's, that hold no object: the bag stays usable, and empty.
        if (!json.empty())
            Log::Warning("tricks: trick values that are no object were dropped");
        parsed = Json::object();
    }
    *parameters = std::move(parsed);
}

bool ZodOvodiActionAdditionalParameters::Empty() const
{
    return parameters->empty();
}

bool ZodOvodiActionAdditionalParameters::Contains(std::string_view key) const
{
    return parameters->contains(key);
}

// Erasing a key that is not there does nothing, so callers need not test for it first.
void ZodOvodiActionAdditionalParameters::RemoveKey(std::string_view key)
{
    parameters->erase(std::string(key));
}

// Adds the key or overwrites its value. The object keeps insertion order, so the order of the Set
// calls is the order of the keys in the text; a key set a second time stays in its first place.
void ZodOvodiActionAdditionalParameters::SetValue(std::string_view key, const Json& value)
{
    (*parameters)[std::string(key)] = value;
}

// An absent key gives none silently, and a value of the wrong kind gives none with a warning, so
// the caller cannot tell the two apart from the result. A null is present and reads as an empty
// string.
std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetString(std::string_view key) const
{
    const auto found = parameters->find(key);
    if (found == parameters->end())
        return std::nullopt;
    auto value = ReadString(*found);
    if (!value)
        Log::Warning("tricks: the trick value {0} is no text", key);
    return value;
}

// Takes what ReadInt32 takes, so true reads as 1 and null as 0. A number that does not fit, such
// as 3000000000, is logged and gives none rather than being cut to 32 bits.
std::optional<int> ZodOvodiActionAdditionalParameters::TryGetInt32(std::string_view key) const
{
    const auto found = parameters->find(key);
    if (found == parameters->end())
        return std::nullopt;
    const auto value = ReadInt32(*found);
    if (!value)
        Log::Warning("tricks: the trick value {0} is no 32-bit number", key);
    return value;
}

// The member's name goes into the text, not its number, so renaming a member changes what other
// clients receive, while reordering members does not.
void ZodOvodiActionAdditionalParameters::SetAttachType(ExternalPomletAttachType type)
{
    SetValue("attachType", EnumName(type));
}

void ZodOvodiActionAdditionalParameters::SetScaleStatusType(ScaleStatusType status)
{
    SetValue("creatureScale", EnumName(status));
}

void ZodOvodiActionAdditionalParameters::SetRandomSeed(std::int64_t seed)
{
    SetValue("randomSeed", seed);
}

void ZodOvodiActionAdditionalParameters::SetPosition(CellPosition cell)
{
    SetValue("position", WriteCell(cell));
}

// The order of the cells is kept and may carry meaning, as in CreateForFlower. This list and the
// single cell of SetPosition have separate keys, and setting one leaves the other alone.
void ZodOvodiActionAdditionalParameters::SetPositions(const std::vector<CellPosition>& cells)
{
    Json list = Json::array();
    for (const CellPosition cell : cells)
        list.push_back(WriteCell(cell));
    SetValue("positions", list);
}

void ZodOvodiActionAdditionalParameters::SetMusicalScale(const std::string& note)
{
    SetValue("musicalScale", note);
}

void ZodOvodiActionAdditionalParameters::SetTime(int seconds)
{
    SetValue("time", seconds);
}

void ZodOvodiActionAdditionalParameters::SetPomletLevel(int level)
{
    SetValue("pomletLevel", level);
}

// An empty command leaves the bag untouched: no key is written, and a command set before stays.
// This lets the factories pass their command on without testing it.
void ZodOvodiActionAdditionalParameters::SetCommand(const std::string& command)
{
    if (!command.empty())
        SetValue("command", command);
}

void ZodOvodiActionAdditionalParameters::SetState(const std::string& state)
{
    SetValue("state", state);
}

void ZodOvodiActionAdditionalParameters::SetQuantity(int quantity)
{
    SetValue("qty", quantity);
}

void ZodOvodiActionAdditionalParameters::SetEntryId(const std::string& entryId)
{
    SetValue("entry_id", entryId);
}

void ZodOvodiActionAdditionalParameters::SetNickName(const std::string& nickname)
{
    SetValue("ncknm", nickname);
}

// Stored as a floating-point number, so fractions of a second survive, unlike the whole seconds of
// SetTime.
void ZodOvodiActionAdditionalParameters::SetDelay(double seconds)
{
    SetValue("delay", seconds);
}

void ZodOvodiActionAdditionalParameters::SetAreaId(const std::string& areaId)
{
    SetValue("ar_id", areaId);
}

void ZodOvodiActionAdditionalParameters::SetAbt(const std::string& abt)
{
    SetValue("abt", abt);
}

void ZodOvodiActionAdditionalParameters::SetRoomId(const std::string& roomId)
{
    SetValue("cr_id", roomId);
}

// There are three ways to none: no such key, a string that is neither a name nor a number, and a
// value that is no string. Only the last one is logged.
std::optional<ExternalPomletAttachType> ZodOvodiActionAdditionalParameters::TryGetAttachType() const
{
    const auto found = parameters->find("attachType");
    if (found == parameters->end())
        return std::nullopt;
    bool failed = false;
    const auto type = ReadEnum<ExternalPomletAttachType>(*found, failed);
    if (failed)
        Log::Warning("tricks: the trick's attach type is no text");
    return type;
}

std::optional<ZodOvodiActionAdditionalParameters::ScaleStatusType>
ZodOvodiActionAdditionalParameters::TryGetScaleStatusType() const
{
    const auto found = parameters->find("creatureScale");
    if (found == parameters->end())
        return std::nullopt;
    bool failed = false;
    const auto status = ReadEnum<ScaleStatusType>(*found, failed);
    if (failed)
        Log::Warning("tricks: the trick's size step is no text");
    return status;
}

// Stricter than TryGetInt32: null, booleans, strings and fractions are refused with a warning, so
// a seed is either the exact number sent or none.
std::optional<std::int64_t> ZodOvodiActionAdditionalParameters::TryGetRandomSeed() const
{
    const auto found = parameters->find("randomSeed");
    if (found == parameters->end())
        return std::nullopt;
    // The same seed can be held in two ways. One put in by SetRandomSeed is a signed number, but
    // once it has gone through text a seed such as 5 comes back from the parser as unsigned, so
    // both branches are needed.
    if (found->is_number_integer() && !found->is_number_unsigned())
        return found->get<std::int64_t>();
    // The comparison is made in unsigned terms before the cast, so a number above the largest
    // signed 64-bit value falls through to the warning and does not turn into a negative seed.
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return static_cast<std::int64_t>(found->get<std::uint64_t>());
    Log::Warning("tricks: the trick's seed is no whole number");
    return std::nullopt;
}

std::optional<CellPosition> ZodOvodiActionAdditionalParameters::TryGetPosition() const
{
    const auto found = parameters->find("position");
    if (found == parameters->end())
        return std::nullopt;
    const auto cell = ReadCell(*found);
    if (!cell)
        Log::Warning("tricks: the trick's position is no cell");
    return cell;
}

// The list is read whole or not at all. An absent key, an empty array and a bad value all give an
// empty vector; only the bad value is logged.
std::vector<CellPosition> ZodOvodiActionAdditionalParameters::TryGetPositions() const
{
    const auto found = parameters->find("positions");
    if (found == parameters->end())
        return {};
    std::vector<CellPosition> cells;
    if (found->is_array()) {
        for (const Json& element : *found) {
            const auto cell = ReadCell(element);
            if (!cell) {
                // One bad element throws away the cells already read. For
                // [{"x":1,"y":2,"z":3},{"x":4}] the first cell is added, the second fails, and the
                // emptied vector leads past the return below to the warning.
                cells.clear();
                break;
            }
            cells.push_back(*cell);
        }
        // An empty vector is a good result only if the array itself was empty; otherwise it means
        // the loop gave up.
        if (!cells.empty() || found->empty())
            return cells;
    }
    Log::Warning("tricks: the trick's positions are no list of cells");
    return {};
}

std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetMusicalScale() const
{
    return TryGetString("musicalScale");
}

std::optional<int> ZodOvodiActionAdditionalParameters::TryGetTime() const
{
    return TryGetInt32("time");
}

std::optional<int> ZodOvodiActionAdditionalParameters::TryGetPomletLevel() const
{
    return TryGetInt32("pomletLevel");
}

std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetCommand() const
{
    return TryGetString("command");
}

std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetState() const
{
    return TryGetString("state");
}

std::optional<int> ZodOvodiActionAdditionalParameters::TryGetQuantity() const
{
    return TryGetInt32("qty");
}

std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetEntryId() const
{
    return TryGetString("entry_id");
}

// Uses ReadDouble, so a whole number such as 2 is taken as well as 2.5, and null reads as 0. The
// value is not checked for sign or size.
std::optional<double> ZodOvodiActionAdditionalParameters::TryGetDelay() const
{
    const auto found = parameters->find("delay");
    if (found == parameters->end())
        return std::nullopt;
    const auto delay = ReadDouble(*found);
    if (!delay)
        Log::Warning("tricks: the trick's delay is no number");
    return delay;
}

std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetAreaId() const
{
    return TryGetString("ar_id");
}

std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetAbt() const
{
    return TryGetString("abt");
}

std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetRoomId() const
{
    return TryGetString("cr_id");
}

std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetNickName() const
{
    return TryGetString("ncknm");
}

std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetMycode() const
{
    return TryGetString("myc");
}

std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetHomOrPomlet() const
{
    return TryGetString("hol");
}

std::optional<int> ZodOvodiActionAdditionalParameters::TryGetDollId() const
{
    return TryGetInt32("did");
}

std::optional<std::string> ZodOvodiActionAdditionalParameters::TryGetObjectId() const
{
    return TryGetString("oj_id");
}

// The activation

ZodOvodiActionParameters::ZodOvodiActionParameters(std::optional<std::string> zodOvodiId, std::string activatorMycode)
    : zodOvodiId(std::move(zodOvodiId)), activatorMycode(std::move(activatorMycode))
{}

// The uid comes first here but second in the stored struct. Both are strings, so the compiler does
// not notice a swap. An entry with either part empty is left out silently.
void ZodOvodiActionParameters::AddActivatorPomlet(const std::string& uid, const std::string& mycode)
{
    if (!uid.empty() && !mycode.empty())
        activatorPomletList.push_back({mycode, uid});
}

void ZodOvodiActionParameters::AddTargetPomlet(const std::string& uid, const std::string& mycode)
{
    if (!uid.empty() && !mycode.empty())
        targetPomletList.push_back({mycode, uid});
}

void ZodOvodiActionParameters::AddTargetPlayer(const std::string& mycode)
{
    if (!mycode.empty())
        targetPlayerMycodeList.push_back(mycode);
}

// Goes through AddTargetPlayer one by one, so empty codes are dropped, while repeated codes are
// kept and the order stays as given.
void ZodOvodiActionParameters::AddTargetPlayers(const std::vector<std::string>& mycodes)
{
    for (const std::string& mycode : mycodes)
        AddTargetPlayer(mycode);
}

// Each pair holds the uid first and the player code second, the reverse of the order in the stored
// struct.
void ZodOvodiActionParameters::AddTargetPomlets(const std::vector<std::pair<std::string, std::string>>& pomlets)
{
    for (const auto& [uid, mycode] : pomlets)
        AddTargetPomlet(uid, mycode);
}

// The caster's code is not written: CreateFromJson takes it as an argument. Empty lists, an empty
// text and a false log flag are left out, and reading a message without them gives the same state
// back.
std::string ZodOvodiActionParameters::ToJson() const
{
    Json object = Json::object();
    // The id key is written even when there is no id, as null, because CreateFromJson refuses a
    // message that lacks the key. There the null turns back into no id.
    object[IdKey] = zodOvodiId ? Json(*zodOvodiId) : Json(nullptr);
    if (!activatorPomletList.empty())
        object[ActivatorPomletsKey] = WritePomlets(activatorPomletList);
    if (!targetPlayerMycodeList.empty())
        object[TargetPlayersKey] = targetPlayerMycodeList;
    if (!targetPomletList.empty())
        object[TargetPomletsKey] = WritePomlets(targetPomletList);
    // Tests whether a time is set, not whether it is above zero, so a time of 0 is sent and stays
    // distinct from no time at all.
    if (ttlSeconds)
        object[TtlKey] = *ttlSeconds;
    if (!text.empty())
        object[TextKey] = text;
    if (doNotShowChatLog)
        object[NoLogKey] = true;
    // The bag goes in as JSON text within a JSON string, so its quotes are escaped once more: a
    // bag with the time 5 appears as "adt":"{\"time\":5}". An empty bag is written as "{}".
    object[BagKey] = additionalParameters.ToJson();
    return Dump(object);
}

// Strictness differs by part. A missing id key, a malformed creature entry, a time that is no
// 32-bit number or a log flag that is no boolean refuses the message. A creature list that is no
// array, a text that is no string and a player code that is no string are passed over, and the
// rest is kept.
std::optional<ZodOvodiActionParameters> ZodOvodiActionParameters::CreateFromJson(const std::string& senderMycode,
                                                                                 std::string_view json)
{
    const Json object = ParseObject(json);
    if (!object.is_object() || !object.contains(IdKey)) {
        Log::Warning("tricks: {0} sent a trick that does not read", senderMycode);
        return std::nullopt;
    }
    const Json& id = object[IdKey];
    // An id of the wrong kind is treated like null: the parameters are built without an id and
    // reading goes on.
    ZodOvodiActionParameters parameters(id.is_string() ? std::optional(id.get<std::string>()) : std::nullopt,
                                        senderMycode);
    // A part of the wrong shape drops the whole trick: half of it would run differently on each client.
    const auto refuse = [&](std::string_view key) {
        Log::Warning("tricks: {0} sent a trick whose {1} does not read", senderMycode, key);
        return std::nullopt;
    };
    // The loop holds pointers into the local parameters, so each list is replaced in place. Both
    // lists follow the same rules: an array with one bad element refuses the trick, and an empty
    // array leaves an empty list.
    for (const auto& [key, list] : {std::pair(ActivatorPomletsKey, &parameters.activatorPomletList),
                                    std::pair(TargetPomletsKey, &parameters.targetPomletList)}) {
        const auto found = object.find(key);
        if (found == object.end() || !found->is_array())
            continue;
        auto pomlets = ReadPomlets(*found);
        if (!pomlets)
            return refuse(key);
        *list = std::move(*pomlets);
    }
    if (const auto found = object.find(TargetPlayersKey); found != object.end() && found->is_array())
        for (const Json& element : *found)
            if (element.is_string())
                parameters.AddTargetPlayer(element.get<std::string>());
    // A null here is a value, not an absence: ReadInt32 turns it into 0, so the trick gets a time
    // of 0 seconds. Only a missing key leaves the time unset.
    if (const auto found = object.find(TtlKey); found != object.end()) {
        const auto seconds = ReadInt32(*found);
        if (!seconds)
            return refuse(TtlKey);
        parameters.ttlSeconds = seconds;
    }
    if (const auto found = object.find(TextKey); found != object.end() && found->is_string())
        parameters.text = found->get<std::string>();
    if (const auto found = object.find(NoLogKey); found != object.end()) {
        if (!found->is_boolean())
            return refuse(NoLogKey);
        parameters.doNotShowChatLog = found->get<bool>();
    }
    if (const auto found = object.find(BagKey); found != object.end())
        parameters.additionalParameters.FromJson(found->is_string() ? found->get_ref<const std::string&>() : "");
    return parameters;
}

// Adds start and duration, takes off the current time, all in milliseconds, and returns whole
// seconds, cut toward zero. With a start of 10000, a duration of 5500 and a current time of 12000,
// 3500 is left and the result is 3. At 17000 the difference is -1500 and the result is -1, so an
// expired trick can give a negative number, or 0 within its first second past the end.
int ZodOvodiActionParameters::RemainingSeconds(std::int64_t startedAt, std::int64_t effectiveDuration, std::int64_t now)
{
    // Sums and difference in 128 bits cannot overflow; the server's numbers are outside input.
    const __int128 difference = static_cast<__int128>(startedAt) + effectiveDuration - now;
    // The clamp is applied to the milliseconds, before the division, so the largest result is
    // 2147483 seconds, a little under 25 days; a longer remainder is reported as that.
    const __int128 clamped =
        std::clamp<__int128>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(clamped / 1000);
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateFromSpotStateEntry(const ::chatspot::SpotStateEntry& entry,
                                                                            std::int64_t now)
{
    // An entry without the trick part gets an empty id, not an absent one, so ToJson would write
    // it as "" and not as null.
    ZodOvodiActionParameters parameters(
        entry.has_zodovodi_entry() ? entry.zodovodi_entry().zodovodi_id() : std::string(), entry.initiator_myc());
    parameters.SetTtlSeconds(RemainingSeconds(entry.started_at(), entry.effective_dur(), now));
    // The bag is parsed before the command is taken out, since FromJson replaces everything and
    // would bring the command back if it came second.
    parameters.additionalParameters.FromJson(entry.additinal_json());
    // A command is honoured only in a live cast.
    parameters.additionalParameters.RemoveCommand();
    return parameters;
}

// Differs from the spot version only in the id, which the caller supplies and may leave out; time,
// bag and the removal of the command are handled alike.
ZodOvodiActionParameters ZodOvodiActionParameters::CreateFromAreaStateEntry(std::optional<std::string> zodOvodiId,
                                                                            const ::chatarea::AreaStateEntry& entry,
                                                                            std::int64_t now)
{
    ZodOvodiActionParameters parameters(std::move(zodOvodiId), entry.initiator_myc());
    parameters.SetTtlSeconds(RemainingSeconds(entry.started_at(), entry.effective_dur(), now));
    parameters.additionalParameters.FromJson(entry.additinal_json());
    parameters.additionalParameters.RemoveCommand();
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForMyPomletTarget(const std::string& id,
                                                                           const std::string& mycode,
                                                                           const std::string& command,
                                                                           const std::string& uid)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.AddActivatorPomlet(uid, mycode);
    parameters.additionalParameters.SetCommand(command);
    return parameters;
}

// Names only the caster's own creature, plus how the two are to be attached; a partner is not
// among the parameters and nothing is added to the target lists.
ZodOvodiActionParameters ZodOvodiActionParameters::CreateForPair(const std::string& id, const std::string& mycode,
                                                                 const std::string& command, const std::string& uid,
                                                                 ExternalPomletAttachType attachType)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.AddActivatorPomlet(uid, mycode);
    parameters.additionalParameters.SetAttachType(attachType);
    parameters.additionalParameters.SetCommand(command);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForFlower(const std::string& id, const std::string& mycode,
                                                                   const std::string& command, CellPosition homCell,
                                                                   CellPosition pomletCell, int pomletLevel,
                                                                   std::int64_t seed)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.additionalParameters.SetRandomSeed(seed);
    // Readers can tell the two cells apart only by their place in the list: homCell is first and
    // pomletCell second, so this order must not change.
    parameters.additionalParameters.SetPositions({homCell, pomletCell});
    parameters.additionalParameters.SetPomletLevel(pomletLevel);
    parameters.additionalParameters.SetCommand(command);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForGas(const std::string& id, const std::string& mycode,
                                                                const std::string& command, const std::string& uid,
                                                                const std::string& musicalScale)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.AddActivatorPomlet(uid, mycode);
    parameters.additionalParameters.SetMusicalScale(musicalScale);
    parameters.additionalParameters.SetCommand(command);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForSpotEffect(const std::string& id, const std::string& mycode,
                                                                       const std::string& command)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.additionalParameters.SetCommand(command);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForGift(const std::string& id, const std::string& mycode,
                                                                 const std::string& command, const std::string& uid,
                                                                 std::int32_t seed)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.AddActivatorPomlet(uid, mycode);
    parameters.additionalParameters.SetCommand(command);
    // The 32-bit seed is widened to 64 bits and keeps its sign, so it reads back through
    // TryGetRandomSeed as the same number.
    parameters.additionalParameters.SetRandomSeed(seed);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForFire(const std::string& id, const std::string& mycode,
                                                                 const std::string& command, const std::string& uid,
                                                                 std::int32_t seed)
{
    // The two kinds carry the same data and differ in the id alone, so a change to what
    // CreateForGift fills in changes this kind as well.
    return CreateForGift(id, mycode, command, uid, seed);
}

ZodOvodiActionParameters
ZodOvodiActionParameters::CreateForSleep(const std::string& id, const std::string& mycode, const std::string& command,
                                         const std::vector<std::pair<std::string, std::string>>& pomlets)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.AddTargetPomlets(pomlets);
    parameters.additionalParameters.SetCommand(command);
    return parameters;
}

// Makes the creature a target, not an activator, under the caster's own code, and sets no command.
ZodOvodiActionParameters
ZodOvodiActionParameters::CreateForSleepEffect(const std::string& id, const std::string& mycode, const std::string& uid)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.AddTargetPomlet(uid, mycode);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForKey(const std::string& id, const std::string& mycode,
                                                                const std::string& command, const std::string& uid,
                                                                CellPosition cell, const std::string& areaId,
                                                                const std::string& nickname)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.additionalParameters.SetCommand(command);
    parameters.AddActivatorPomlet(uid, mycode);
    parameters.additionalParameters.SetAreaId(areaId);
    parameters.additionalParameters.SetPosition(cell);
    // The fixed word passed to SetAbt differs between this factory and CreateForVerEra; it is part
    // of the text other clients get.
    parameters.additionalParameters.SetAbt("key");
    parameters.additionalParameters.SetNickName(nickname);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForGhost(const std::string& id, const std::string& mycode,
                                                                  const std::string& command, std::int64_t seed)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.additionalParameters.SetCommand(command);
    parameters.additionalParameters.SetRandomSeed(seed);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForScale(const std::string& id, const std::string& mycode,
                                                                  const std::string& command, ScaleStatusType status,
                                                                  bool doNotShowChatLog)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.SetDoNotShowChatLog(doNotShowChatLog);
    parameters.additionalParameters.SetScaleStatusType(status);
    parameters.additionalParameters.SetCommand(command);
    return parameters;
}

// Builds on the overload without a creature and then adds it. With an empty uid nothing is added,
// and the result equals that of the other overload. The type of the fourth argument, string or
// status, picks between them.
ZodOvodiActionParameters ZodOvodiActionParameters::CreateForScale(const std::string& id, const std::string& mycode,
                                                                  const std::string& command, const std::string& uid,
                                                                  ScaleStatusType status, bool doNotShowChatLog)
{
    ZodOvodiActionParameters parameters = CreateForScale(id, mycode, command, status, doNotShowChatLog);
    parameters.AddActivatorPomlet(uid, mycode);
    return parameters;
}

// The keyword travels as the message text, not in the bag. Empty target codes are dropped, and if
// none is left the message has no target key at all.
ZodOvodiActionParameters ZodOvodiActionParameters::CreateForWordsBomb(const std::string& id, const std::string& mycode,
                                                                      const std::string& command,
                                                                      const std::string& keyword,
                                                                      const std::vector<std::string>& targets)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.AddTargetPlayers(targets);
    parameters.SetText(keyword);
    parameters.additionalParameters.SetCommand(command);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForTeach(const std::string& id, const std::string& mycode,
                                                                  const std::string& command, const std::string& text)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.SetText(text);
    parameters.additionalParameters.SetCommand(command);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForTime(const std::string& id, const std::string& mycode,
                                                                 const std::string& command, int seconds)
{
    ZodOvodiActionParameters parameters(id, mycode);
    // The same number goes to two places: into the bag, for TryGetTime, and into the trick's time
    // to live. They have to be set together to agree.
    parameters.additionalParameters.SetTime(seconds);
    parameters.SetTtlSeconds(seconds);
    parameters.additionalParameters.SetCommand(command);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForCupidArrow(const std::string& id, const std::string& mycode,
                                                                       const std::string& command,
                                                                       const std::string& targetMycode,
                                                                       const std::string& targetUid, int pomletLevel)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.additionalParameters.SetCommand(command);
    // The player is named even when no creature is known, so the two target lists may differ in
    // length: with an empty targetUid there is one player and no creature.
    parameters.AddTargetPlayer(targetMycode);
    if (!targetUid.empty())
        parameters.AddTargetPomlet(targetUid, targetMycode);
    parameters.additionalParameters.SetPomletLevel(pomletLevel);
    return parameters;
}

ZodOvodiActionParameters ZodOvodiActionParameters::CreateForVerEra(const std::string& id, const std::string& mycode,
                                                                   const std::string& command, int amount,
                                                                   CellPosition cell, float delaySeconds,
                                                                   const std::string& uid)
{
    ZodOvodiActionParameters parameters(id, mycode);
    parameters.additionalParameters.SetCommand(command);
    parameters.additionalParameters.SetQuantity(amount);
    parameters.additionalParameters.SetPosition(cell);
    // Widening keeps the exact value of the float, so its rounding shows in the text: 0.1f is
    // written as 0.10000000149011612. A reader should not compare the delay with a decimal
    // constant for equality.
    parameters.additionalParameters.SetDelay(static_cast<double>(delaySeconds));
    parameters.additionalParameters.SetAbt("verera");
    parameters.AddActivatorPomlet(uid, mycode);
    return parameters;
}

// The reaction

ZodOvodiReactionParameters ZodOvodiReactionParameters::Create(std::string mycode, std::string zodOvodiId,
                                                              std::string zodOvodiActivatorMycode,
                                                              std::string actionType)
{
    ZodOvodiReactionParameters reaction;
    reaction.mycode = std::move(mycode);
    reaction.zodOvodiId = std::move(zodOvodiId);
    reaction.zodOvodiActivatorMycode = std::move(zodOvodiActivatorMycode);
    reaction.actionType = std::move(actionType);
    return reaction;
}

// As with an activation, the sender is not in the text: mycode is left out and CreateFromJson gets
// it from its caller. The id, the activator and the type are written even when empty, because
// reading requires their keys.
std::string ZodOvodiReactionParameters::ToJson() const
{
    Json object = Json::object();
    object[IdKey] = zodOvodiId;
    object[ReactionActivatorKey] = zodOvodiActivatorMycode;
    object[ReactionTypeKey] = actionType;
    object[BagKey] = additionalParameters.ToJson();
    return Dump(object);
}

std::optional<ZodOvodiReactionParameters> ZodOvodiReactionParameters::CreateFromJson(const std::string& senderMycode,
                                                                                     std::string_view json)
{
    const Json object = ParseObject(json);
    if (!object.is_object() || !object.contains(IdKey) || !object.contains(ReactionActivatorKey) ||
        !object.contains(ReactionTypeKey)) {
        Log::Warning("tricks: {0} sent a reaction that does not read", senderMycode);
        return std::nullopt;
    }
    // Indexes a const object, so it may only be called for keys whose presence was tested above; a
    // further required key has to join that test. A value that is no string reads as empty and
    // does not refuse the reaction.
    const auto text = [&](std::string_view key) {
        const Json& value = object[key];
        return value.is_string() ? value.get<std::string>() : std::string();
    };
    ZodOvodiReactionParameters reaction =
        Create(senderMycode, text(IdKey), text(ReactionActivatorKey), text(ReactionTypeKey));
    // Without a bag key the reaction keeps the empty bag it was made with. A value that is no
    // string is read as empty text, which empties the bag without a warning.
    if (const auto found = object.find(BagKey); found != object.end())
        reaction.additionalParameters.FromJson(found->is_string() ? found->get_ref<const std::string&>() : "");
    return reaction;
}

} // namespace Verant::Pomlet::Park
