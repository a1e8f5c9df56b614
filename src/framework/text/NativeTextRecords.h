#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the native text plugin is told. Each record is written as one compact JSON object, its fields in this order.
namespace Trellis {

/// The `type` of a record about a text; containers use their `RectType`.
inline constexpr int TextRecordType = 0;

struct RemoveRequest {
    int id = 0;
    int type = TextRecordType;

    std::string ToJson() const;
};

/// Where a text or a container is, in pixels from the screen's top left.
struct AndroidLayoutParam {
    int id = 0;
    int parentId = 0;
    int type = TextRecordType;
    bool fit = false;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    std::string ToJson() const;
};

struct AndroidTextParam {
    int id = 0;
    bool active = false;
    std::string text;
    float fontSize = 0;
    float lineSpacing = 1;
    bool singleLine = false;
    int gravity = 0;
    /// Packed as ARGB.
    std::int32_t color = 0;
    std::int32_t backgroundColor = 0;
    bool truncateHeight = false;

    std::string ToJson() const;
};

/// A batch of records.
class RequestList {
public:
    void Add(std::string record) { list.push_back(std::move(record)); }
    void Clear() { list.clear(); }
    bool Any() const { return !list.empty(); }
    /// A JSON array of strings.
    std::string ToJson() const;

private:
    std::vector<std::string> list;
};

} // namespace Trellis
