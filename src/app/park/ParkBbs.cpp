/*
 * Answers a tap on a board by opening the thread for the current language, after a notice first
 * where the board carries one.
 */
#include "app/park/ParkBbs.h"
#include "app/park/virtual/ParkSceneDecorations.h"

#include "app/localization/LocalizeManager.h"
#include "app/park/ParkInterfaces.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkBbs);

void ParkBbs::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(threadIdJP, threadIdEN, threadIdZH);
}

void ParkBbs::OnClick()
{
    // A board with a notice of spoilers asks first, and opens the thread once the player agrees.
    if (const Ref<ParkBbsAttention> attention = GetNode().Get<ParkBbsAttention>(); attention && handlers) {
        // The board hands itself over, so the notice has the board whose thread is to open.
        attention->Setup(*handlers, *this);
        attention->OpenAttentionPopup();
        return;
    }
    OpenThread();
}

void ParkBbs::OpenThread()
{
    // Without an opener the tap does nothing.
    if (openBbs)
        openBbs->OpenThread(GetThreadId());
}

std::string ParkBbs::GetThreadId() const
{
    return GetThreadId(LocalizeManager::Instance().CurrentLang(), threadIdJP, threadIdEN, threadIdZH);
}

// The language must match exactly: "fr" or "zh-CN" gets the Japanese id, and so does "zh-TW" when
// the Chinese id is empty.
std::string ParkBbs::GetThreadId(std::string_view language, const std::string& japanese, const std::string& english,
                                 const std::string& chinese)
{
    const std::string* chosen = &japanese;
    if (language == "en")
        chosen = &english;
    else if (language == "zh-TW")
        chosen = &chinese;
    return chosen->empty() ? japanese : *chosen;
}

} // namespace Verant::Pomlet::Park
