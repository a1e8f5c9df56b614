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

/// What a text that the phrasebook does not know comes back as: itself, marked in the language asked for as a sample,
/// so that a player sees the translation arrive rather than the same words again.
std::string StandIn(const std::string& text, ::translate_enum::Language language)
{
    switch (language) {
    case ::translate_enum::ENGLISH:
        return "[Sample translation] " + text;
    case ::translate_enum::CHINESE_TRADITIONAL:
        return "【翻譯範例】" + text;
    default:
        return "【翻訳の見本】" + text;
    }
}

} // namespace

// A text that the phrasebook knows in any language comes back in the one asked for; any other comes back marked as a
// sample translation.
SANDBOX_CALL(::translate::Translate::Translate)
{
    Require(!request.text().empty());
    reply.set_translated_text(StandIn(request.text(), request.language()));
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
