/*
 * Turns protocol enumerator names into their stored spelling, and finds a value again by spelling
 * each name of the type the same way and comparing.
 */
#include "app/core/StoredEnumName.h"

#include <google/protobuf/descriptor.h>

#include <cctype>

namespace Verant::Pomlet {

std::string StoredEnumName(std::string_view protocolName)
{
    std::string name;
    bool upper = true;
    for (const char letter : protocolName) {
        if (letter == '_') {
            upper = true;
            continue;
        }
        // The cast to unsigned char is needed because toupper and tolower are undefined for
        // negative char values.
        name += static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(letter))
                                        : std::tolower(static_cast<unsigned char>(letter)));
        upper = false;
    }
    return name;
}

int ParseStoredEnum(const google::protobuf::EnumDescriptor& type, std::string_view stored, int fallback)
{
    // The comparison is case-sensitive, and the first match in declaration order wins.
    for (int index = 0; index < type.value_count(); ++index)
        if (StoredEnumName(type.value(index)->name()) == stored)
            return type.value(index)->number();
    return fallback;
}

} // namespace Verant::Pomlet
