#include "framework/data/SerialValue.h"

#include "engine/core/Strings.h"

#include <algorithm>

namespace Trellis {

const SerialValue& SerialValue::Expect(Kind wanted, std::string_view className) const
{
    if (kind != wanted || (kind == Kind::Object && text != className))
        throw InvalidCastError("Invalid cast: the value was stored as another type.");
    return *this;
}

const SerialValue& SerialValue::Member(std::string_view memberName) const
{
    const auto found = std::ranges::find(members, memberName, &SerialValue::name);
    if (found == members.end())
        throw InvalidCastError("Invalid cast: the stored {0} has no member \"{1}\".", text, memberName);
    return *found;
}

void SerialValue::AddMember(std::string memberName, SerialValue value)
{
    members.emplace_back(std::move(value)).name = std::move(memberName);
}

std::string Detail::TypeNameIn(std::string_view function)
{
    const std::string_view marker = "[T = ";
    function.remove_prefix(function.find(marker) + marker.size());
    function.remove_suffix(1);
    return ReplaceAll(function, "::", ".");
}

} // namespace Trellis
