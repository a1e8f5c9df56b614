/*
 * Turns the look of a Diz or a creature into "[Name]" and "key=value" text, and reads such text
 * back into the authored look. Writing goes from the protobuf messages through one section per
 * part to a stream that joins the sections, and then, if asked, to the clipboard. Reading goes the
 * other way: the stream cuts the text into sections, each is parsed into keys and values, and a
 * reader per section fills its target. The readers do not check a section's name, so the caller
 * must pick the right one. Errors travel back as text, with an empty ReadError meaning success.
 */
#include "app/park/virtual/ParkVirtualCharacterText.h"

#include "common/common_pomlet.pb.h"
#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/device/Clipboard.h"
#include "fashion/fashion.pb.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace Verant::Pomlet::Park {
namespace {

// The id comes first, then the order. DeserializeWearingItem splits at the first colon, so an id
// that holds a colon would not read back.
constexpr std::string_view ItemFormat = "{0}:{1}";

namespace Names {
// Section names must be made of ASCII letters alone, since Deserialize takes the first run of
// letters in a header as the name: a name such as "Color2" would come back as "Color".
constexpr std::string_view BaseColor = "BaseColor";
constexpr std::string_view ExpandColor = "ExpandColor";
constexpr std::string_view FaceAdjustInfo = "FaceAdjustInfo";
constexpr std::string_view PomletColor = "PomletColor";
constexpr std::string_view Items = "Items";
constexpr std::string_view PomletId = "PomletId";
} // namespace Names

// These keys are matched by index with the arrays in SerializeColorInfo and DeserializeColorInfo.
// A change of order here without the same change there would still compile, but would swap values
// between keys.
constexpr std::array ColorKeys{"body", "eye", "eyeBrow", "mouth", "cheek"};
constexpr std::array PomletColorKeys{"color1", "color2", "color3"};
// The same twelve slots, in this order, are listed in SerializeHomItems and DeserializeHomItems;
// the three lists must stay in step.
constexpr std::array SingleItemKeys{"shape",     "eye",      "eyeBrow", "nose",    "mouth",    "cheek",
                                    "frontHair", "backHair", "tops",    "bottoms", "onepiece", "shoes"};
// Used by the reader alone. SerializeHomItems spells these keys out as literals, so a renamed key
// has to change in both places.
constexpr std::array ListItemKeys{"inners", "outers", "accessories", "skins", "hairAccessories"};

// Accepts a decimal number that fills the whole text: "12" and "+12" read, while "12x", " 12" and
// an empty text are errors.
ReadError ParseInt(std::string_view text, int& value)
{
    // std::from_chars takes a leading minus but no leading plus, so the plus is dropped first. The
    // untouched text is kept for the error message.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end has to be checked as well as the error code, because from_chars succeeds on a
    // numeric prefix: "12x" yields 12 and stops at the "x". In that case value has already been
    // set, so a caller must not use it after an error.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return Format("\"{0}\" is not a whole number", text);
    return std::nullopt;
}

// Follows the same steps as ParseInt. std::from_chars ignores the locale, so the decimal sign is a
// point on any player's device, and exponents such as "1e+07" are read too.
ReadError ParseFloat(std::string_view text, float& value)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return Format("\"{0}\" is not a number", text);
    return std::nullopt;
}

// Reads "x,y". Pieces after the second are ignored, and x is already stored when y fails to parse.
ReadError DeserializePosition(std::string_view text, Vec2& position)
{
    const auto parts = ParkVirtualCharacterSerializeInfo::SplitParameters(text);
    if (parts.size() < 2)
        return Format("\"{0}\" is no position", text);
    if (auto error = ParseFloat(parts[0], position.x))
        return error;
    return ParseFloat(parts[1], position.y);
}

// Writes x before y, the order that DeserializePosition expects: 0.5 and -1 become "0.5,-1".
std::string SerializePosition(const ::fashion::FaceAdjustItem& item)
{
    const std::array parts{ParkVirtualCharacterSerializeInfo::FormatFloat(item.position_x()),
                           ParkVirtualCharacterSerializeInfo::FormatFloat(item.position_y())};
    return ParkVirtualCharacterSerializeInfo::JoinParameters(parts);
}

std::string SingleItem(const ::fashion::WearingItem& item)
{
    // The returned error can be dropped here, as SerializeWearingItem has no failing path; an
    // empty id becomes the word for no item.
    std::string text;
    ParkVirtualCharacterTextFormat::SerializeWearingItem(item.id(), item.order(), text);
    return text;
}

// Entries without an id are passed along too; SerializeWearingItems leaves them out.
std::string ItemList(const google::protobuf::RepeatedPtrField<::fashion::WearingItem>& items)
{
    std::vector<std::pair<std::string, int>> pairs;
    for (const auto& item : items)
        pairs.emplace_back(item.id(), item.order());
    return ParkVirtualCharacterTextFormat::SerializeWearingItems(pairs);
}

} // namespace

// The one place where a value is stored; the number overloads turn theirs into text and end here.
void ParkVirtualCharacterSerializeInfo::Add(const std::string& key, std::string value)
{
    parameters.Set(key, std::move(value));
}

void ParkVirtualCharacterSerializeInfo::Add(const std::string& key, int value)
{
    Add(key, std::to_string(value));
}

void ParkVirtualCharacterSerializeInfo::Add(const std::string& key, float value)
{
    Add(key, FormatFloat(value));
}

std::string ParkVirtualCharacterSerializeInfo::FormatFloat(float value)
{
    // The "g" form drops trailing zeros and turns to an exponent for large values: 12345678 is
    // written as "1.234568e+07", which ParseFloat reads back as the rounded number.
    return Format("{0}", fmt::format("{:.7g}", value));
}

// No values give an empty string. Nothing is quoted, so a value with a comma of its own would be
// split into two by SplitParameters.
std::string ParkVirtualCharacterSerializeInfo::JoinParameters(std::span<const std::string> values)
{
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i)
        joined += (i == 0 ? "" : ",") + values[i];
    return joined;
}

// The result has at least one piece: an empty text gives one empty piece, and "1,,2" gives "1", ""
// and "2". Callers therefore check for too few pieces, and leave empty ones to fail in the number
// parsers.
std::vector<std::string> ParkVirtualCharacterSerializeInfo::SplitParameters(std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        pieces.emplace_back(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (comma == std::string_view::npos)
            return pieces;
        start = comma + 1;
    }
}

std::string ParkVirtualCharacterSerializeInfo::SerializeColor(const Color& color)
{
    // Clamping comes before scaling, so 1.2 gives 255 and not 306. A colour of 1, 0.5, 0 gives
    // 255, 127.5 and 0, written as "255,128,0"; read back, the green is 128/255, about 0.502.
    const auto channel = [](float value) {
        return std::to_string(RoundToInt(static_cast<double>(std::clamp(value, 0.0f, 1.0f) * 255.0f)));
    };
    const std::array parts{channel(color.r), channel(color.g), channel(color.b)};
    return JoinParameters(parts);
}

// Needs three whole numbers, so "0.5,0,0" is an error. Pieces after the third are ignored.
ReadError ParkVirtualCharacterSerializeInfo::DeserializeColor(std::string_view text, Color& color)
{
    const auto parts = SplitParameters(text);
    if (parts.size() < 3)
        return Format("\"{0}\" is no colour", text);
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i)
        if (auto error = ParseInt(parts[i], channels[i]))
            return error;
    // The low eight bits of each: 300 reads as 44, -1 as 255.
    const auto byte = [](int value) { return static_cast<float>(static_cast<std::uint32_t>(value) & 0xFF) / 255.0f; };
    // The colour is assigned once the three channels have parsed, so an error leaves the caller's
    // colour as it was. The text carries no alpha, hence the fixed 1.
    color = {byte(channels[0]), byte(channels[1]), byte(channels[2]), 1};
    return std::nullopt;
}

// An empty result has two meanings: with error set the lines were malformed, without it the
// section had no lines or no name. The caller has to look at error to tell them apart, and must
// pass it in empty, since it is not cleared here.
std::optional<ParkVirtualCharacterSerializeInfo>
ParkVirtualCharacterSerializeInfo::Deserialize(std::span<const std::string> lines, ReadError& error)
{
    if (lines.empty())
        return std::nullopt;
    const std::string& header = lines.front();
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // The name is the first unbroken run of letters, whatever stands around it: "[BaseColor]"
    // gives "BaseColor", and "[12]" gives no name.
    const auto first = std::ranges::find_if(header, letter);
    if (first == header.end())
        return std::nullopt;
    const auto last = std::find_if_not(first, header.end(), letter);
    ParkVirtualCharacterSerializeInfo section{std::string(first, last)};
    for (const std::string& line : lines.subspan(1)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            error = Format("the line \"{0}\" of [{1}] has no \"=\"", line, section.name);
            return std::nullopt;
        }
        const std::string key = line.substr(0, equals);
        const std::size_t next = line.find('=', equals + 1);
        // The value ends at a second "=", if there is one: "a=b=c" stores "b" under "a", and the
        // rest is dropped. Spaces are not trimmed from the key or the value.
        std::string value = line.substr(equals + 1, next == std::string::npos ? std::string::npos : next - equals - 1);
        // Checked before Set, which would otherwise replace the first value without a word.
        if (section.parameters.Contains(key)) {
            error = Format("[{0}] has the key \"{1}\" twice", section.name, key);
            return std::nullopt;
        }
        section.parameters.Set(key, std::move(value));
    }
    return section;
}

// On a missing key value keeps what it held. GetInt and GetFloat rely on this lookup and then add
// their own parse errors.
ReadError ParkVirtualCharacterSerializeInfo::Get(std::string_view key, std::string& value) const
{
    const std::string* found = parameters.Find(std::string(key));
    if (!found)
        return Format("[{0}] lacks the key \"{1}\"", name, key);
    value = *found;
    return std::nullopt;
}

ReadError ParkVirtualCharacterSerializeInfo::GetInt(std::string_view key, int& value) const
{
    std::string text;
    if (auto error = Get(key, text))
        return error;
    return ParseInt(text, value);
}

ReadError ParkVirtualCharacterSerializeInfo::GetFloat(std::string_view key, float& value) const
{
    std::string text;
    if (auto error = Get(key, text))
        return error;
    return ParseFloat(text, value);
}

// Lays the section out as lines in the shape that Deserialize takes: the header first, then the
// parameters in their stored order.
void ParkVirtualCharacterStringStream::AddStream(const ParkVirtualCharacterSerializeInfo& section)
{
    std::vector<std::string>& lines = sections.emplace_back();
    lines.push_back("[" + section.Name() + "]");
    for (const auto& [key, value] : section.Parameters()) {
        std::string line = key;
        line += '=';
        line += value;
        lines.push_back(std::move(line));
    }
}

std::string ParkVirtualCharacterStringStream::GetSerializeString() const
{
    std::string text;
    for (const auto& lines : sections) {
        for (const std::string& line : lines)
            text += line + "\n";
        text += "\n";
    }
    return text;
}

// Cuts the text into sections but parses no keys; malformed lines come to light later, in
// GetSerializeInfos.
bool ParkVirtualCharacterStringStream::Read(std::string_view text)
{
    if (text.empty())
        return false;
    std::string unified;
    unified.reserve(text.size());
    // Text that went through a Windows clipboard may have "\r\n" line ends. Without this step the
    // "\r" would stay on the end of each value, and numbers would fail to parse. A "\r" that no
    // "\n" follows is kept.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            unified += text[i];
    sections.clear();
    std::size_t start = 0;
    while (start <= unified.size()) {
        // Without a further line feed find returns npos, which min turns into the text's size, so
        // the last line is read even when it is not terminated. Start then moves past the size and
        // ends the loop.
        const std::size_t end = std::min(unified.find('\n', start), unified.size());
        const std::string line = unified.substr(start, end - start);
        start = end + 1;
        // Empty lines are skipped and do not close a section; the next line that starts with "["
        // does.
        if (line.empty())
            continue;
        if (line.front() == '[')
            sections.emplace_back();
        // Lines ahead of the first header belong to no section and are dropped, so a text may
        // begin with other words.
        if (!sections.empty())
            sections.back().push_back(line);
    }
    return !sections.empty();
}

// Entries match the held sections by index, and a nameless one keeps its place as an empty entry.
// Parsing stops at the first error: the failed section is then the last entry, also empty, and
// later sections are absent. The error must be empty on entry, or the loop stops after one
// section.
std::vector<std::optional<ParkVirtualCharacterSerializeInfo>>
ParkVirtualCharacterStringStream::GetSerializeInfos(ReadError& error) const
{
    std::vector<std::optional<ParkVirtualCharacterSerializeInfo>> infos;
    for (const auto& lines : sections) {
        infos.push_back(ParkVirtualCharacterSerializeInfo::Deserialize(lines, error));
        if (error)
            break;
    }
    return infos;
}

namespace ParkVirtualCharacterTextFormat {

// An id "x" with order 2 gives "x:2". With an empty id the order is not written, and it reads back
// as 0.
ReadError SerializeWearingItem(const std::string& id, int order, std::string& text)
{
    text = id.empty() ? std::string(SerializableWearingItem::NoneAttachItemString) : Format(ItemFormat, id, order);
    return std::nullopt;
}

std::string SerializeWearingItems(std::span<const std::pair<std::string, int>> items)
{
    std::vector<std::string> written;
    for (const auto& [id, order] : items)
        if (!id.empty())
            written.push_back(Format(ItemFormat, id, order));
    return written.empty() ? std::string(SerializableWearingItem::NoneAttachItemString)
                           : ParkVirtualCharacterSerializeInfo::JoinParameters(written);
}

// The item is set after its order has parsed, so an error leaves it unchanged. In "a:1:2" the
// order text is "1:2", which ParseInt refuses.
ReadError DeserializeWearingItem(std::string_view text, SerializableWearingItem& item)
{
    if (text == SerializableWearingItem::NoneAttachItemString) {
        item.SetData({}, 0);
        return std::nullopt;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return Format("the item \"{0}\" has no \":\"", text);
    int order = 0;
    if (auto error = ParseInt(text.substr(colon + 1), order))
        return error;
    item.SetData(std::string(text.substr(0, colon)), order);
    return std::nullopt;
}

// The word for no item is tested first, so it gives an empty list and not a list with one blank
// item. An empty text is an error, since its single empty piece has no colon.
ReadError DeserializeWearingItems(std::string_view text, std::vector<SerializableWearingItem>& items)
{
    items.clear();
    if (text == SerializableWearingItem::NoneAttachItemString)
        return std::nullopt;
    // The new entry is added before its piece is parsed. On an error the list therefore holds the
    // items read so far and a last, unfilled one.
    for (const std::string& piece : ParkVirtualCharacterSerializeInfo::SplitParameters(text))
        if (auto error = DeserializeWearingItem(piece, items.emplace_back()))
            return error;
    return std::nullopt;
}

// The name is a parameter because the base and the expand colours share this layout and differ in
// their header alone.
ParkVirtualCharacterSerializeInfo SerializeColorInfo(const std::string& name, const ::fashion::ColorInfo& info)
{
    ParkVirtualCharacterSerializeInfo section(name);
    const std::array values{info.body_index(), info.eye_index(), info.eye_brow_index(), info.mouth_index(),
                            info.cheek_index()};
    for (std::size_t i = 0; i < ColorKeys.size(); ++i)
        section.Add(ColorKeys[i], values[i]);
    return section;
}

ReadError DeserializeColorInfo(const ParkVirtualCharacterSerializeInfo& section, SerializableHomColorInfo& info)
{
    const std::array targets{&info.bodyIndex, &info.eyeIndex, &info.eyeBrowIndex, &info.mouthIndex, &info.cheekIndex};
    // Values go straight into info, so a missing or bad key leaves the earlier fields changed and
    // the later ones as they were.
    for (std::size_t i = 0; i < ColorKeys.size(); ++i)
        if (auto error = section.GetInt(ColorKeys[i], *targets[i]))
            return error;
    return std::nullopt;
}

ReadError SerializeFaceAdjustInfo(const ::fashion::FaceAdjustInfo& info, ParkVirtualCharacterSerializeInfo& section)
{
    // A protobuf getter gives a default message for an unset part, which would be written as if it
    // were a real position. The check comes before section is replaced, so an error leaves it
    // untouched.
    if (!info.has_eye() || !info.has_eye_brow() || !info.has_nose() || !info.has_mouth() || !info.has_cheek())
        return "the face lacks one of its parts";
    section = ParkVirtualCharacterSerializeInfo(std::string(Names::FaceAdjustInfo));
    section.Add("eye", SerializePosition(info.eye()));
    // Of the five parts, the eye alone has its scale written; the others carry just a position.
    section.Add("eyeScale", info.eye().scale());
    section.Add("eyeBrow", SerializePosition(info.eye_brow()));
    section.Add("nose", SerializePosition(info.nose()));
    section.Add("mouth", SerializePosition(info.mouth()));
    section.Add("cheek", SerializePosition(info.cheek()));
    return std::nullopt;
}

ReadError DeserializeFaceAdjustInfo(const ParkVirtualCharacterSerializeInfo& section,
                                    SerializableHomFaceAdjustInfo& info)
{
    const std::array positions{&info.eyePosition, &info.eyeBrowPosition, &info.nosePosition, &info.mouthPosition,
                               &info.cheekPosition};
    // Paired by index with the positions above. The scale has its own key and is read last, after
    // the five positions are already stored.
    const std::array keys{"eye", "eyeBrow", "nose", "mouth", "cheek"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string text;
        if (auto error = section.Get(keys[i], text))
            return error;
        if (auto error = DeserializePosition(text, *positions[i]))
            return error;
    }
    return section.GetFloat("eyeScale", info.eyeScale);
}

ParkVirtualCharacterSerializeInfo SerializePomletColor(const std::array<Color, 3>& colors)
{
    ParkVirtualCharacterSerializeInfo section{std::string(Names::PomletColor)};
    for (std::size_t i = 0; i < PomletColorKeys.size(); ++i)
        section.Add(PomletColorKeys[i], ParkVirtualCharacterSerializeInfo::SerializeColor(colors[i]));
    return section;
}

ReadError DeserializePomletColor(const ParkVirtualCharacterSerializeInfo& section, std::span<Color> colors)
{
    // The copy at the end writes three colours through the span, so a shorter one has to be
    // refused here. A longer span keeps its colours past the third.
    if (colors.size() < PomletColorKeys.size())
        return "three colours are needed";
    // Colours are gathered here first and copied together, so a bad third colour does not leave
    // the caller with two new ones and an old one.
    std::array<Color, 3> read{};
    for (std::size_t i = 0; i < PomletColorKeys.size(); ++i) {
        std::string text;
        if (auto error = section.Get(PomletColorKeys[i], text))
            return error;
        if (auto error = ParkVirtualCharacterSerializeInfo::DeserializeColor(text, read[i]))
            return error;
    }
    std::ranges::copy(read, colors.begin());
    return std::nullopt;
}

ReadError SerializeHomItems(const ::fashion::Wearing& wearing, ParkVirtualCharacterSerializeInfo& section)
{
    // A slot must be present even when nothing is worn in it: a present slot with an empty id is
    // written as no item, while an unset one is an error.
    const bool whole = wearing.has_shape() && wearing.has_eye() && wearing.has_eyebrow() && wearing.has_nose() &&
                       wearing.has_mouth() && wearing.has_cheek() && wearing.has_front_hair() &&
                       wearing.has_back_hair() && wearing.has_tops() && wearing.has_bottoms() &&
                       wearing.has_onepiece() && wearing.has_shoes();
    if (!whole)
        return "the outfit lacks one of its twelve slots";
    section = ParkVirtualCharacterSerializeInfo(std::string(Names::Items));
    // Same order as SingleItemKeys. The pointers share one type, so the compiler would not notice
    // two slots exchanged.
    const std::array singles{&wearing.shape(), &wearing.eye(),     &wearing.eyebrow(),    &wearing.nose(),
                             &wearing.mouth(), &wearing.cheek(),   &wearing.front_hair(), &wearing.back_hair(),
                             &wearing.tops(),  &wearing.bottoms(), &wearing.onepiece(),   &wearing.shoes()};
    for (std::size_t i = 0; i < SingleItemKeys.size(); ++i)
        section.Add(SingleItemKeys[i], SingleItem(*singles[i]));
    section.Add("inners", ItemList(wearing.inners()));
    section.Add("outers", ItemList(wearing.outers()));
    section.Add("accessories", ItemList(wearing.accessories()));
    section.Add("skins", ItemList(wearing.skins()));
    section.Add("hairAccessories", ItemList(wearing.hair_accessories()));
    return std::nullopt;
}

// All seventeen keys are required, and a list without items has to say so with the word for no
// item. Slots are filled as they are read, so after an error items is partly new.
ReadError DeserializeHomItems(const ParkVirtualCharacterSerializeInfo& section, ParkVirtualHomAttachItems& items)
{
    const std::array singles{&items.shape, &items.eye,     &items.eyeBrow,   &items.nose,
                             &items.mouth, &items.cheek,   &items.frontHair, &items.backHair,
                             &items.tops,  &items.bottoms, &items.onepiece,  &items.shoes};
    for (std::size_t i = 0; i < SingleItemKeys.size(); ++i) {
        std::string text;
        if (auto error = section.Get(SingleItemKeys[i], text))
            return error;
        if (auto error = DeserializeWearingItem(text, *singles[i]))
            return error;
    }
    const std::array lists{&items.inners, &items.outers, &items.accessories, &items.skins, &items.hairAccessories};
    // Each list is cleared by its reader before it is filled, so items held from an earlier look
    // do not mix with the new ones.
    for (std::size_t i = 0; i < ListItemKeys.size(); ++i) {
        std::string text;
        if (auto error = section.Get(ListItemKeys[i], text))
            return error;
        if (auto error = DeserializeWearingItems(text, *lists[i]))
            return error;
    }
    return std::nullopt;
}

ParkVirtualCharacterSerializeInfo SerializePomletId(const std::string& pomletId)
{
    ParkVirtualCharacterSerializeInfo section{std::string(Names::PomletId)};
    section.Add("id", pomletId);
    return section;
}

ReadError DeserializePomletId(const ParkVirtualCharacterSerializeInfo& section, std::string& pomletId)
{
    return section.Get("id", pomletId);
}

// The section has the same name as a Diz's outfit but one key. DeserializePomletItems would thus
// also accept a Diz's section and take its accessories, while DeserializeHomItems fails on this
// one at "shape".
ParkVirtualCharacterSerializeInfo SerializePomletItems(std::span<const ::common::PomletWearingItem> items)
{
    std::vector<std::pair<std::string, int>> pairs;
    for (const auto& item : items)
        pairs.emplace_back(item.id(), item.order());
    ParkVirtualCharacterSerializeInfo section{std::string(Names::Items)};
    section.Add("accessories", SerializeWearingItems(pairs));
    return section;
}

ReadError DeserializePomletItems(const ParkVirtualCharacterSerializeInfo& section, ParkVirtualPomletAttachItems& items)
{
    std::string text;
    if (auto error = section.Get("accessories", text))
        return error;
    return DeserializeWearingItems(text, items.accessories);
}

ReadError SerializeHom(const ::fashion::Coordinate& coordinate, const std::array<Color, 3>& pomletColors,
                       std::string& text)
{
    if (!coordinate.has_color() || !coordinate.has_expandcolor() || !coordinate.has_face_adjust() ||
        !coordinate.has_wearing())
        return "the coordinate lacks its colours, its face or its outfit";
    // The class has no default constructor, so these two sections start with their names and are
    // replaced by the calls that follow. Both are made before the stream, as they are the steps
    // that can fail.
    ParkVirtualCharacterSerializeInfo face{std::string(Names::FaceAdjustInfo)};
    if (auto error = SerializeFaceAdjustInfo(coordinate.face_adjust(), face))
        return error;
    ParkVirtualCharacterSerializeInfo wearing{std::string(Names::Items)};
    if (auto error = SerializeHomItems(coordinate.wearing(), wearing))
        return error;
    // From here nothing returns an error, so text is assigned either whole or not at all.
    ParkVirtualCharacterStringStream stream;
    stream.AddStream(SerializeColorInfo(std::string(Names::BaseColor), coordinate.color()));
    stream.AddStream(SerializeColorInfo(std::string(Names::ExpandColor), coordinate.expandcolor()));
    stream.AddStream(face);
    stream.AddStream(SerializePomletColor(pomletColors));
    stream.AddStream(wearing);
    text = stream.GetSerializeString();
    return std::nullopt;
}

// The empty kind is the one error. No items is a valid look, and the accessories are then written
// as no item.
ReadError SerializePomlet(const std::string& pomletId, const std::array<Color, 3>& colors,
                          std::span<const ::common::PomletWearingItem> items, std::string& text)
{
    if (pomletId.empty())
        return "the creature has no kind";
    ParkVirtualCharacterStringStream stream;
    stream.AddStream(SerializePomletId(pomletId));
    stream.AddStream(SerializePomletColor(colors));
    stream.AddStream(SerializePomletItems(items));
    text = stream.GetSerializeString();
    return std::nullopt;
}

// Takes its errors from SerializeHom, so the coordinate needs its four parts, all five face parts
// and all twelve single slots before anything is copied.
ReadError SerializeAndCopy(const ::fashion::Coordinate& coordinate, const std::array<Color, 3>& pomletColors)
{
    std::string text;
    if (auto error = SerializeHom(coordinate, pomletColors, text))
        return error;
    Clipboard::Get().SetText(text);
    return std::nullopt;
}

// The creature's counterpart, chosen by its first argument; it fails for an empty pomletId alone.
ReadError SerializeAndCopy(const std::string& pomletId, const std::array<Color, 3>& colors,
                           std::span<const ::common::PomletWearingItem> items)
{
    std::string text;
    if (auto error = SerializePomlet(pomletId, colors, items, text))
        return error;
    Clipboard::Get().SetText(text);
    return std::nullopt;
}

} // namespace ParkVirtualCharacterTextFormat

} // namespace Verant::Pomlet::Park
