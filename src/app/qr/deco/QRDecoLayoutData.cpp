/*
 * Converts the card's layout to and from JSON, maps points between screen and card, and keeps
 * moved decorations on the card. Building save data sorts the stamps by order, while Parse keeps
 * them as stored. Parse gives up on the whole text at the first wrong value but lets absent ones
 * keep their defaults. ConvertPositionOnProfileCard and ConvertScreenPosition undo each other, so
 * a change to one needs the same change in the other.
 */
#include "app/qr/deco/QRDecoLayoutData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Verant::Pomlet {

namespace {

using Json = nlohmann::ordered_json;

/// The double whose shortest form is the float's own shortest form, so that "120.3" stays "120.3" in the text.
double Shortest(float value)
{
    // A plain cast would turn the float 120.3 into about 120.30000305, and the JSON would carry
    // all those digits.
    char buffer[32];
    // One byte is held back because to_chars writes no terminator and strtod needs one.
    const auto end = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value).ptr;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

Json ToJson(const QRDecoLayoutItemData& item)
{
    Json json;
    json["position"] = Json{{"x", Shortest(item.x)}, {"y", Shortest(item.y)}};
    json["width"] = Shortest(item.width);
    json["height"] = Shortest(item.height);
    json["id"] = item.id;
    json["decoCategory"] = static_cast<int>(item.decoCategory);
    json["isCollab"] = item.isCollab;
    json["order"] = item.order;
    return json;
}

/// False when a present value is of the wrong kind or not finite; an absent one keeps its default.
bool ReadFloat(const nlohmann::json& object, const char* key, float& value)
{
    const auto found = object.find(key);
    if (found == object.end())
        return true;
    if (!found->is_number())
        return false;
    const double read = found->get<double>();
    // The limit lies just below the largest float, so the cast below cannot go out of range.
    if (!std::isfinite(read) || std::abs(read) > 3.4e38)
        return false;
    value = static_cast<float>(read);
    return true;
}

/// An integer written either way, "2" or "2.0"; false when a present value is no whole number within the range.
bool ReadInteger(const nlohmann::json& object, const char* key, std::int64_t low, std::int64_t high, int& value)
{
    const auto found = object.find(key);
    if (found == object.end())
        return true;
    if (found->is_number_integer()) {
        const std::int64_t read = found->get<std::int64_t>();
        if (read < low || read > high)
            return false;
        value = static_cast<int>(read);
        return true;
    }
    if (!found->is_number_float())
        return false;
    const double read = found->get<double>();
    // 2.0 passes and 2.5 fails the trunc test. The range is checked on the double, before the cast
    // to int.
    if (!std::isfinite(read) || read != std::trunc(read) || read < static_cast<double>(low) ||
        read > static_cast<double>(high))
        return false;
    value = static_cast<int>(read);
    return true;
}

// Fields are stored as they are read, so after a false return the item may be half filled and must
// be dropped, as Parse does.
bool ReadItem(const nlohmann::json& json, QRDecoLayoutItemData& item)
{
    if (!json.is_object())
        return false;
    if (const auto position = json.find("position"); position != json.end()) {
        if (!position->is_object() || !ReadFloat(*position, "x", item.x) || !ReadFloat(*position, "y", item.y))
            return false;
    }
    if (!ReadFloat(json, "width", item.width) || !ReadFloat(json, "height", item.height))
        return false;
    if (const auto id = json.find("id"); id != json.end()) {
        if (!id->is_string())
            return false;
        item.id = id->get<std::string>();
    }
    // Starts from the item's own value so that an absent key changes nothing. The range 0 to 3
    // covers exactly the values of DecoCategory, which makes the cast back valid.
    int category = static_cast<int>(item.decoCategory);
    if (!ReadInteger(json, "decoCategory", 0, 3, category))
        return false;
    item.decoCategory = static_cast<DecoCategory>(category);
    if (const auto collab = json.find("isCollab"); collab != json.end()) {
        if (!collab->is_boolean())
            return false;
        item.isCollab = collab->get<bool>();
    }
    return ReadInteger(json, "order", INT32_MIN, INT32_MAX, item.order);
}

} // namespace

namespace ProfileCardViewUtils {

Vec2 GetModifiedPositionInCard(Vec2 position)
{
    // Only the point is held inside; the size is not considered, so a decoration at the edge can
    // hang over it.
    return {std::clamp(position.x, 0.0F, static_cast<float>(ProfileImageWidth)),
            std::clamp(position.y, 0.0F, static_cast<float>(ProfileImageHeight))};
}

Vec2 ConvertPositionOnProfileCard(Vec2 screen, Vec2 screenSize, Vec2 filled)
{
    // The card sits centred in the layer, so half of the surplus is taken off. If the layer is 100
    // wider than the card, screen x 0 becomes -50: points beside the card are not clamped here.
    return {screen.x / screenSize.x * filled.x - (filled.x - ProfileImageWidth) / 2,
            screen.y / screenSize.y * filled.y - (filled.y - ProfileImageHeight) / 2 - ProfileImageCenterOffsetY};
}

Vec2 ConvertDeltaOnProfileCard(Vec2 delta, Vec2 screenSize, Vec2 filled)
{
    // The centring terms cancel out in a difference, so only the scale is left: 30 on a 1000 wide
    // screen with a 2000 wide layer is 60.
    return {delta.x / screenSize.x * filled.x, delta.y / screenSize.y * filled.y};
}

Vec2 ConvertScreenPosition(Vec2 card, Vec2 screenSize, Vec2 filled)
{
    return {(card.x + (filled.x - ProfileImageWidth) / 2) / filled.x * screenSize.x,
            (card.y + (filled.y - ProfileImageHeight) / 2 + ProfileImageCenterOffsetY) / filled.y * screenSize.y};
}

} // namespace ProfileCardViewUtils

QRDecoLayoutItemData QRDecoLayoutItemData::Stamp(const QRDecoData& stamp, int order, Vec2 position, float width,
                                                 float height)
{
    return {.x = position.x,
            .y = position.y,
            .width = width,
            .height = height,
            .id = stamp.Id,
            .decoCategory = stamp.Category,
            .isCollab = stamp.IsCollab,
            .order = order};
}

Vec2 QRDecoLayoutItemData::UpdatePosition(Vec2 delta)
{
    // Movement beyond the edge is lost, not saved up. At x 0 a step of -30 stays at 0, and a
    // following +10 gives 10 at once.
    const Vec2 moved = ProfileCardViewUtils::GetModifiedPositionInCard(Position() + delta);
    x = moved.x;
    y = moved.y;
    return moved;
}

bool QRDecoBlockArea::CanPlace(const QRDecoLayoutItemData& item) const
{
    const QRDecoRect area = item.Area();
    // One overlap is enough to refuse; with no rectangles every place is allowed.
    return std::ranges::none_of(blockRects, [&](const QRDecoRect& blocked) { return blocked.Overlaps(area); });
}

QRDecoLayoutItemData QRDecoLayoutItemData::Frame(const QRDecoData& frame)
{
    // Width and height are not set here and keep their defaults.
    return {.x = ProfileCardViewUtils::ProfileImageCenterX,
            .y = ProfileCardViewUtils::ProfileImageCenterY,
            .id = frame.Id,
            .decoCategory = DecoCategory::FRAME,
            .isCollab = frame.IsCollab,
            .order = FrameOrder};
}

QRDecoLayoutSaveData::QRDecoLayoutSaveData(QRDecoLayoutItemData frameItem, std::vector<QRDecoLayoutItemData> items)
    : frame(std::move(frameItem)), itemList(std::move(items))
{
    // Stable, so stamps with equal order keep the sequence they came in: orders 2, 1, 1 become the
    // two 1s as given, then 2.
    std::ranges::stable_sort(itemList, {}, &QRDecoLayoutItemData::order);
}

std::string QRDecoLayoutSaveData::ConvertToJson() const
{
    // Made an array explicitly, so that a card without stamps writes [] and not null, which Parse
    // would refuse.
    Json list = Json::array();
    for (const QRDecoLayoutItemData& item : itemList)
        list.push_back(ToJson(item));
    Json root;
    root["frame"] = ToJson(frame);
    root["itemList"] = std::move(list);
    return root.dump();
}

std::optional<QRDecoLayoutSaveData> QRDecoLayoutSaveData::Parse(std::string_view text)
{
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    QRDecoLayoutItemData frame;
    // A missing frame is accepted and leaves the default item; one that is present but wrong fails
    // the whole layout.
    if (const auto found = json.find("frame"); found != json.end() && !ReadItem(*found, frame))
        return std::nullopt;
    std::vector<QRDecoLayoutItemData> items;
    if (const auto found = json.find("itemList"); found != json.end()) {
        if (!found->is_array())
            return std::nullopt;
        for (const nlohmann::json& each : *found) {
            QRDecoLayoutItemData item;
            // One bad stamp rejects everything, so a layout is never returned with stamps silently
            // missing.
            if (!ReadItem(each, item))
                return std::nullopt;
            items.push_back(std::move(item));
        }
    }
    // Kept as written: the stored order is the stamps' stacking, gaps and all.
    QRDecoLayoutSaveData data(std::move(frame), {});
    // Set after construction because the constructor would sort the list.
    data.itemList = std::move(items);
    return data;
}

} // namespace Verant::Pomlet
