#include "app/core/ExternalUrl.h"
#include "engine/core/EnumNames.h"
#include "sandbox/frame/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace Verant::Pomlet {

// Every page that the game names is served by the sample world in each of its languages, so that no help button,
// notice, legal text or the store's page, which a desktop without a browser shows in the game, leads a player to an
// error page. Only the pages that the game never opens, and what stands for no page at all, are left out.
TEST(WebPages, TheSampleWorldServesEveryPageInEveryLanguage)
{
    const std::set<ExternalUrlPage> elsewhere = {ExternalUrlPage::Unknown, ExternalUrlPage::iOSStore,
                                                 ExternalUrlPage::Facebook, ExternalUrlPage::Twitter};
    const std::filesystem::path pages = Sandbox::DefaultWorldFolder() / "pages";
    for (const ExternalUrlPage page : Engine::EnumValues<ExternalUrlPage>()) {
        if (elsewhere.contains(page))
            continue;
        for (const char* language : {"ja", "en", "zh-TW"})
            EXPECT_TRUE(std::filesystem::exists(pages / language / (std::string(Engine::EnumName(page)) + ".html")))
                << language << "/" << Engine::EnumName(page);
    }
}

} // namespace Verant::Pomlet
