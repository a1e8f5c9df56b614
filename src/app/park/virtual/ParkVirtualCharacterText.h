#pragma once

#include "app/park/virtual/ParkVirtualLook.h"
#include "engine/core/Color.h"
#include "engine/core/OrderedMap.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The text in which the look of a Diz or a creature is copied out of the game and pasted into an authored character:
// sections of "[Name]" and "key=value" lines.
//
//     [PomletId]
//     id=001-m-000
//
//     [PomletColor]
//     color1=255,128,0
//     ...

namespace Verant::Pomlet::Park {

/// What went wrong in reading a text: none when it read.
using ReadError = std::optional<std::string>;

/// One section: its name and its keys with their values, in the order they were first added.
class ParkVirtualCharacterSerializeInfo {
public:
    explicit ParkVirtualCharacterSerializeInfo(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    const OrderedMap<std::string, std::string>& Parameters() const { return parameters; }
    /// A key that is there already keeps its place and takes the new value.
    void Add(const std::string& key, std::string value);
    void Add(const std::string& key, int value);
    void Add(const std::string& key, float value);

    static std::string JoinParameters(std::span<const std::string> values);
    /// Empty pieces are kept.
    static std::vector<std::string> SplitParameters(std::string_view text);
    /// Red, green and blue, each clamped to 0..1 and written as 0..255, halves to even; alpha is not written.
    static std::string SerializeColor(const Color& color);
    static ReadError DeserializeColor(std::string_view text, Color& color);
    /// The float as written: at most seven significant digits, "1" for one and "0.5" for a half.
    static std::string FormatFloat(float value);

    /// The section of these lines, the first its header; none when the header holds no name. A key line without
    /// "=", or a key twice, is an error.
    static std::optional<ParkVirtualCharacterSerializeInfo> Deserialize(std::span<const std::string> lines,
                                                                        ReadError& error);

    /// The value of a key that the reading needs; an error when it is not there.
    ReadError Get(std::string_view key, std::string& value) const;
    ReadError GetInt(std::string_view key, int& value) const;
    ReadError GetFloat(std::string_view key, float& value) const;

private:
    std::string name;
    OrderedMap<std::string, std::string> parameters;
};

/// A whole text: its sections, each held as its lines.
class ParkVirtualCharacterStringStream {
public:
    void AddStream(const ParkVirtualCharacterSerializeInfo& section);
    /// Every line of every section with a line feed, and an empty line after each section.
    std::string GetSerializeString() const;
    /// Replaces the sections with those of the text; false, keeping them, for an empty text or one without a section.
    bool Read(std::string_view text);
    /// The sections parsed, in order; an entry is empty where a header held no name.
    std::vector<std::optional<ParkVirtualCharacterSerializeInfo>> GetSerializeInfos(ReadError& error) const;

private:
    std::vector<std::vector<std::string>> sections;
};

/// The writers and readers of each section of a look.
namespace ParkVirtualCharacterTextFormat {

ReadError SerializeWearingItem(const std::string& id, int order, std::string& text);
/// "NONE" when no item has an id; otherwise the items with ids, each "id:order", joined with ",".
std::string SerializeWearingItems(std::span<const std::pair<std::string, int>> items);
ReadError DeserializeWearingItem(std::string_view text, SerializableWearingItem& item);
ReadError DeserializeWearingItems(std::string_view text, std::vector<SerializableWearingItem>& items);

ParkVirtualCharacterSerializeInfo SerializeColorInfo(const std::string& name, const ::fashion::ColorInfo& info);
ReadError DeserializeColorInfo(const ParkVirtualCharacterSerializeInfo& section, SerializableHomColorInfo& info);
/// An error when one of the five parts is missing.
ReadError SerializeFaceAdjustInfo(const ::fashion::FaceAdjustInfo& info, ParkVirtualCharacterSerializeInfo& section);
ReadError DeserializeFaceAdjustInfo(const ParkVirtualCharacterSerializeInfo& section,
                                    SerializableHomFaceAdjustInfo& info);
ParkVirtualCharacterSerializeInfo SerializePomletColor(const std::array<Color, 3>& colors);
ReadError DeserializePomletColor(const ParkVirtualCharacterSerializeInfo& section, std::span<Color> colors);
/// An error when one of the twelve single slots is missing.
ReadError SerializeHomItems(const ::fashion::Wearing& wearing, ParkVirtualCharacterSerializeInfo& section);
ReadError DeserializeHomItems(const ParkVirtualCharacterSerializeInfo& section, ParkVirtualHomAttachItems& items);
ParkVirtualCharacterSerializeInfo SerializePomletId(const std::string& pomletId);
ReadError DeserializePomletId(const ParkVirtualCharacterSerializeInfo& section, std::string& pomletId);
ParkVirtualCharacterSerializeInfo SerializePomletItems(std::span<const ::common::PomletWearingItem> items);
ReadError DeserializePomletItems(const ParkVirtualCharacterSerializeInfo& section, ParkVirtualPomletAttachItems& items);

/// The Diz's text: its colours, face, the creature colours it is coloured with and its items. An error, and no text,
/// when the coordinate lacks a part.
ReadError SerializeHom(const ::fashion::Coordinate& coordinate, const std::array<Color, 3>& pomletColors,
                       std::string& text);
/// The creature's text: its kind, colours and accessories.
ReadError SerializePomlet(const std::string& pomletId, const std::array<Color, 3>& colors,
                          std::span<const ::common::PomletWearingItem> items, std::string& text);
/// Writes the text and puts it on the clipboard; nothing is put there on an error.
ReadError SerializeAndCopy(const ::fashion::Coordinate& coordinate, const std::array<Color, 3>& pomletColors);
ReadError SerializeAndCopy(const std::string& pomletId, const std::array<Color, 3>& colors,
                           std::span<const ::common::PomletWearingItem> items);

} // namespace ParkVirtualCharacterTextFormat

} // namespace Verant::Pomlet::Park
