// Links come from the server's news and tickers, from web pages and from scanned codes, so any text may arrive.

#include "app/core/DynamicLinksInfo.h"
#include "app/core/scene/SchemeLink.h"
#include "app/ui/layer/LayerHandler.h"
#include "fuzz/Fuzz.h"

using namespace Verant::Pomlet;

FUZZ_INPUT(data, size)
{
    const std::string link(Fuzz::Text(data, size));
    Fuzz::Rejecting([&] {
        const std::vector<std::string> segments = SchemeLink::Segments(link);
        Fuzz::Expect(!segments.empty(), "a link has a first segment");
        for (const std::string& segment : segments) {
            SchemeLink::TryParseSceneType(segment);
            SchemeLink::PairValue(segment, "id");
            SchemeLink::PairNumber(segment, "id");
        }
        LayerHandler::ParseTelopLink(link);
        if (const auto info = DynamicLinksInfo::Parse(link)) {
            info->TryGetParameter("id");
            InviteCampaignUtils::GetType(info->TryGetParameter(InviteCampaignUtils::CampaignParameter));
        }
    });
    return 0;
}
