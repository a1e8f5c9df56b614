#include "sandbox/frame/Texts.h"

#include <functional>
#include <vector>

namespace Sandbox {

namespace {

using google::protobuf::FieldDescriptor;
using Rewrite = std::function<std::string(std::string)>;

constexpr std::string_view Opening = "{{";
constexpr std::string_view Closing = "}}";

void RewriteStrings(Message& message, const Rewrite& rewrite);

void RewriteRepeated(Message& message, const FieldDescriptor* field, const Rewrite& rewrite)
{
    const auto& access = *message.GetReflection();
    for (int i = 0; i < access.FieldSize(message, field); ++i) {
        if (field->type() == FieldDescriptor::TYPE_STRING)
            access.SetRepeatedString(&message, field, i, rewrite(access.GetRepeatedString(message, field, i)));
        else if (field->type() == FieldDescriptor::TYPE_MESSAGE)
            RewriteStrings(*access.MutableRepeatedMessage(&message, field, i), rewrite);
    }
}

void RewriteStrings(Message& message, const Rewrite& rewrite)
{
    const auto& access = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    access.ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (field->is_repeated())
            RewriteRepeated(message, field, rewrite);
        else if (field->type() == FieldDescriptor::TYPE_STRING)
            access.SetString(&message, field, rewrite(access.GetString(message, field)));
        else if (field->type() == FieldDescriptor::TYPE_MESSAGE)
            RewriteStrings(*access.MutableMessage(&message, field), rewrite);
    }
}

std::string ReplacePrefix(std::string text, std::string_view prefix, std::string_view replacement)
{
    if (text.starts_with(prefix))
        text.replace(0, prefix.size(), replacement);
    return text;
}

} // namespace

std::string InLanguage(std::string_view text, std::string_view language)
{
    if (!text.starts_with(Opening) || !text.ends_with(Closing))
        return std::string(text);
    const std::string_view all = text.substr(Opening.size(), text.size() - Opening.size() - Closing.size());
    const std::size_t first = all.find('|');
    const std::size_t last = all.rfind('|');
    if (first == last)
        return std::string(text);

    if (language == "ja")
        return std::string(all.substr(0, first));
    if (language == "zh-TW")
        return std::string(all.substr(last + 1));
    return std::string(all.substr(first + 1, last - first - 1));
}

void PrepareOutgoing(Message& reply, std::string_view language, std::string_view webUrl)
{
    RewriteStrings(reply, [&](const std::string& text) {
        return ReplacePrefix(InLanguage(text, language), WebPlaceholder, webUrl);
    });
}

void PrepareIncoming(Message& request, std::string_view webUrl)
{
    RewriteStrings(request, [&](std::string text) { return ReplacePrefix(std::move(text), webUrl, WebPlaceholder); });
}

} // namespace Sandbox
