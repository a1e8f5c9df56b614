/*
 * Turns the records into JSON text through one shared writer, on an ordered JSON type that keeps
 * the keys as listed here instead of sorting them.
 */
#include "framework/text/NativeTextRecords.h"

#include <nlohmann/json.hpp>

namespace Trellis {

namespace {

/// Bytes that are not UTF-8 become replacement characters instead of an error.
std::string Write(const nlohmann::ordered_json& value)
{
    // An indent of -1 gives one line, and false leaves characters outside ASCII unescaped.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

std::string RemoveRequest::ToJson() const
{
    return Write({{"id", id}, {"type", type}});
}

std::string AndroidLayoutParam::ToJson() const
{
    return Write(
        {{"id", id}, {"parentId", parentId}, {"type", type}, {"fit", fit}, {"x", x}, {"y", y}, {"w", w}, {"h", h}});
}

std::string AndroidTextParam::ToJson() const
{
    return Write({{"id", id},
                  {"active", active},
                  {"text", text},
                  {"font_size", fontSize},
                  {"line_spacing", lineSpacing},
                  {"single_line", singleLine},
                  {"gravity", gravity},
                  {"color", color},
                  {"backgroundColor", backgroundColor},
                  {"truncate_height", truncateHeight}});
}

std::string RequestList::ToJson() const
{
    // The records are already JSON text, so they are written as strings with escaped quotes, such
    // as ["{\"id\":5,\"type\":0}"], and a reader has to parse twice.
    return Write(list);
}

} // namespace Trellis
