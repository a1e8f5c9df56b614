/*
 * Turns template text into typed field values and keeps the registry of component types. A Fields
 * list pairs names with the addresses of values in an object, and the ParseField overloads fill
 * such values or throw an Error that quotes the text. The registry is filled through Add and
 * RegisterSharedField and read by the lookups. The table behind FindImplicit is built from it
 * once, on first use, so types registered after that are not found there.
 */
#include "engine/scene/Fields.h"

#include "engine/assets/AssetSource.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace Engine {

namespace {

// Unwraps the result of a parser or throws. The kind completes the sentence, as in "abc" is not a
// number.
template<typename T>
T Expect(std::optional<T> value, std::string_view text, std::string_view kind)
{
    if (!value)
        throw Error("\"{0}\" is not {1}", text, kind);
    return *value;
}

std::vector<float> ParseNumbers(std::string_view text, std::initializer_list<std::size_t> allowedCounts)
{
    std::vector<float> numbers;
    for (const std::string& word : SplitWords(text))
        numbers.push_back(Expect(ParseFloat(word), word, "a number"));
    // The message names only the largest count: "1 2 3" for a Vec4 "should be 4 numbers". No
    // caller here allows a count of 0, so they can use front() and back() without a test.
    if (std::ranges::find(allowedCounts, numbers.size()) == allowedCounts.end())
        throw Error("\"{0}\" should be {1} numbers", text, std::max(allowedCounts));
    return numbers;
}

struct ComponentRegistry {
    // The keys are views, so the registered tags and field names must outlive the registry, as
    // string literals do. byType points into this map, which works because a std::map never moves
    // its entries as it grows.
    std::map<std::string_view, ComponentType> byTag;
    std::unordered_map<std::type_index, const ComponentType*> byType;
    std::set<std::string_view, std::less<>> sharedFields;
};

ComponentRegistry& Registry()
{
    // Made on the first call, so that registrations made by static initialisers in other source
    // files work in whatever order those run.
    static ComponentRegistry registry;
    return registry;
}

} // namespace

Fields::Fields() = default;
Fields::Fields(Fields&& other) noexcept = default;
Fields& Fields::operator=(Fields&& other) noexcept = default;
Fields::~Fields() = default;

// The pointer leads into the vector and holds only until the next Append, which may move the
// entries.
const Field* Fields::Find(std::string_view name) const
{
    const auto found = std::ranges::find(fields, name, &Field::name);
    return found == fields.end() ? nullptr : &*found;
}

void Fields::ShareAcrossElement(std::string_view name)
{
    const auto found = std::ranges::find(fields, name, &Field::name);
    if (found == fields.end())
        throw Error("There is no field \"{0}\" to share.", name);
    // IsSharedField answers from the name alone, without an object to describe. A name that was
    // shared here but not registered would make the two disagree.
    if (!Registry().sharedFields.contains(name))
        throw Error("The field \"{0}\" is shared across its element without REGISTER_SHARED_FIELD.", name);
    found->isShared = true;
}

void Fields::GiveWay(std::string_view name)
{
    const auto found = std::ranges::find(fields, name, &Field::name);
    if (found == fields.end())
        throw Error("There is no field \"{0}\" to give way.", name);
    found->givesWay = true;
}

void Fields::CopyFrom(const Fields& original, const CopyMap& copies) const
{
    // Fields are matched by position, not by name, so both lists must describe the same fields in
    // the same order. at() throws if the original has fewer.
    for (std::size_t index = 0; index < fields.size(); ++index)
        fields[index].type->Copy(fields[index].address, original.fields.at(index).address, copies);
}

// Takes one name off the front of a comma-separated list that successive calls share. From "width,
// height" the first call takes "width" and leaves " height"; the second trims that and leaves
// nothing.
void Fields::Append(Need need, std::string_view& names, void* address, const FieldType& type)
{
    const auto comma = names.find(',');
    fields.push_back({Trim(names.substr(0, comma)), address, &type, need == Need::Required});
    names.remove_prefix(comma == names.npos ? names.size() : comma + 1);
}

void ParseField(std::string_view text, bool& value)
{
    value = Expect(ParseBool(text), text, "true or false");
}

void ParseField(std::string_view text, int& value)
{
    value = Expect(ParseInt(text), text, "a whole number");
}

void ParseField(std::string_view text, std::int64_t& value)
{
    value = Expect(ParseInt64(text), text, "a whole number");
}

void ParseField(std::string_view text, std::uint32_t& value)
{
    value = static_cast<std::uint32_t>(Expect(ParseUInt64(text), text, "a whole number without a sign"));
}

void ParseField(std::string_view text, float& value)
{
    value = Expect(ParseFloat(text), text, "a number");
}

void ParseField(std::string_view text, double& value)
{
    value = Expect(ParseDouble(text), text, "a number");
}

void ParseField(std::string_view text, std::string& value)
{
    // Template text spells a line break as a backslash and an n, which become one real newline
    // here.
    value = ReplaceAll(text, "\\n", "\n");
}

void ParseField(std::string_view text, Vec2& value)
{
    const auto numbers = ParseNumbers(text, {1, 2});
    // With a single number, front and back are the same element, so "3" gives (3, 3).
    value = {numbers.front(), numbers.back()};
}

void ParseField(std::string_view text, Vec2Int& value)
{
    const auto numbers = ParseNumbers(text, {1, 2});
    value = {RoundToInt(numbers.front()), RoundToInt(numbers.back())};
}

void ParseField(std::string_view text, Vec3& value)
{
    const auto numbers = ParseNumbers(text, {1, 2, 3});
    // One number fills all three axes. Two leave z as it was, so "1 2" turns (0, 0, 5) into (1, 2,
    // 5).
    value = numbers.size() == 1 ? Vec3(numbers[0])
                                : Vec3(numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : value.z);
}

void ParseField(std::string_view text, Vec4& value)
{
    const auto numbers = ParseNumbers(text, {1, 2, 4});
    // The numbers repeat until all four are set: "1 2" gives 1, 2, 1, 2. Three are not accepted,
    // as the fourth would take the first again.
    for (int index = 0; index < 4; ++index)
        value[index] = numbers[static_cast<std::size_t>(index) % numbers.size()];
}

void ParseField(std::string_view text, Rect& value)
{
    const auto numbers = ParseNumbers(text, {4});
    value = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void ParseField(std::string_view text, Color& value)
{
    // In "#ff0000/0.5" the part after the slash replaces the colour's own alpha. Without a slash,
    // find gives npos, so the whole text is the colour and its alpha stays.
    const auto slash = text.find('/');
    value = Expect(Color::Parse(Trim(text.substr(0, slash))), text, "a colour");
    if (slash != text.npos)
        value.a = Expect(ParseFloat(text.substr(slash + 1)), text, "a colour with an opacity");
}

int Detail::ParseEnumField(std::string_view text, const EnumTable& table)
{
    // An exact name wins. After that, hyphens in the text and differences of case are ignored, so
    // "top-left" finds TopLeft, and the first match in table order is taken. The names are
    // gathered on the way for the error message.
    if (const auto exact = table.ValueOf(text))
        return *exact;
    std::vector<std::string> names;
    for (const auto& [value, name] : table.Entries()) {
        if (EqualsIgnoringCase(name, ReplaceAll(text, "-", "")))
            return value;
        names.push_back(name);
    }
    throw Error("\"{0}\" is not one of {1}", text, Join(names, ", "));
}

std::vector<std::string> Detail::SplitListField(std::string_view text)
{
    // A comma anywhere makes commas the only separators, so items may then hold spaces: "a b" is
    // two items, but "a b," is the single item "a b". Blank items are dropped.
    if (!Contains(text, ","))
        return SplitWords(text);
    std::vector<std::string> items;
    for (const std::string& item : Split(text, ",")) {
        if (!Trim(item).empty())
            items.emplace_back(Trim(item));
    }
    return items;
}

Ref<Asset> Detail::LoadFieldAsset(const FieldContext& context, std::type_index type, std::string_view path)
{
    return context.Source().Load(type, path);
}

void Detail::ThrowNotText()
{
    throw Error("it is a record; give it as an element with attributes");
}

void Detail::ThrowWrongNode(const Node& node)
{
    throw Error("\"{0}\" has no component of the field's type", node.Name());
}

// The result stays valid as the registry grows, since map entries do not move and nothing here
// erases them.
const ComponentType* ComponentType::Find(std::string_view tag)
{
    const auto found = Registry().byTag.find(tag);
    return found == Registry().byTag.end() ? nullptr : &found->second;
}

const ComponentType* ComponentType::Find(const Component& component)
{
    // typeid of a reference gives the object's actual class, so a class derived from a registered
    // one is not found unless it is registered itself.
    const auto found = Registry().byType.find(typeid(component));
    return found == Registry().byType.end() ? nullptr : found->second;
}

const ComponentType* ComponentType::FindImplicit(std::string_view fieldName)
{
    static const auto byField = [] {
        std::map<std::string_view, const ComponentType*> types;
        for (const auto& [tag, type] : Registry().byTag) {
            if (!type.isImplicit)
                continue;
            // Field names can only be read from an object, so one of each implicit type is made
            // briefly for that.
            const Ref<Component> sample = type.create();
            // A shared field says how the element's parts behave, so it never adds a part of its own: a bare node that
            // refused touches would gain a white panel.
            for (const Fields fields = Fields::Of(*sample); const Field& field : fields.All()) {
                if (!field.isShared)
                    types.emplace(field.name, &type);
            }
        }
        return types;
    }();
    const auto found = byField.find(fieldName);
    return found == byField.end() ? nullptr : found->second;
}

bool ComponentType::IsSharedField(std::string_view fieldName)
{
    return Registry().sharedFields.contains(fieldName);
}

// Registering a name twice does no harm, as the set keeps one. The constant result lets a call
// serve as the initialiser of a static variable.
bool ComponentType::RegisterSharedField(std::string_view fieldName)
{
    Registry().sharedFields.emplace(fieldName);
    return true;
}

bool ComponentType::Add(const ComponentType& type)
{
    const auto [entry, isNew] = Registry().byTag.emplace(type.tag, type);
    if (!isNew)
        throw Error("Two components are registered as <{0}>.", type.tag);
    // Points at the registry's own copy, not at the argument, which may be a temporary. A class
    // registered under a second tag is still looked up by type as the first.
    Registry().byType.emplace(type.type, &entry->second);
    return true;
}

} // namespace Engine
