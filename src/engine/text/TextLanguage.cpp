/*
 * Keeps the interface's language and translator in one global state, and tells listeners when
 * either is replaced.
 */
#include "engine/text/TextLanguage.h"

#include "engine/core/Global.h"

namespace Engine::TextLanguage {

namespace {

struct LanguageState {
    std::string code = "ja";
    Translator translator;
    Signal<> changed;
    int version = 0;
};

LanguageState& State()
{
    return Global<LanguageState>();
}

void Announce()
{
    // Goes up before the signal fires, so that a listener asking for the version already gets the
    // new one.
    ++State().version;
    State().changed.EmitGuarded();
}

} // namespace

const std::string& Code()
{
    return State().code;
}

HanForms Forms()
{
    // Every code that begins with "zh" gets the traditional forms, and all others, "en" among
    // them, the Japanese.
    return Code().starts_with("zh") ? HanForms::TraditionalChinese : HanForms::Japanese;
}

void Set(std::string code)
{
    State().code = std::move(code);
    Announce();
}

void SetTranslator(Translator translator)
{
    State().translator = std::move(translator);
    Announce();
}

std::string Translate(const std::string& text)
{
    return State().translator && !text.empty() ? State().translator(text) : text;
}

Signal<>& OnChanged()
{
    return State().changed;
}

int Version()
{
    return State().version;
}

} // namespace Engine::TextLanguage
