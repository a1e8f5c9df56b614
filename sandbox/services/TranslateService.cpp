#include "sandbox/Service.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/state/phrasebook.pb.h"
#include "translate/translate.client.h"

#include <array>

namespace Sandbox {

namespace {

constexpr std::array<std::string_view, 3> Languages{"ja", "en", "zh-TW"};

std::string_view LanguageOf(::translate_enum::Language language)
{
    switch (language) {
    case ::translate_enum::ENGLISH:
        return "en";
    case ::translate_enum::CHINESE_TRADITIONAL:
        return "zh-TW";
    default:
        return "ja";
    }
}

} // namespace

// A text that the phrasebook knows in any language comes back in the one asked for; any other comes back unchanged.
SANDBOX_CALL(::translate::Translate::Translate)
{
    Require(!request.text().empty());
    reply.set_translated_text(request.text());
    for (const std::string& phrase : call.World<stored::Phrasebook>("translations").phrases()) {
        const bool isKnown = std::ranges::any_of(
            Languages, [&](std::string_view language) { return InLanguage(phrase, language) == request.text(); });
        if (isKnown) {
            reply.set_translated_text(InLanguage(phrase, LanguageOf(request.language())));
            return;
        }
    }
}

} // namespace Sandbox
