/*
 * Turns scheme links into actions on the island. OnScheme splits a link: a jump to a known scene
 * loads that scene or, when it is already the current one, runs the rest of the link as an action,
 * while a link that is no full jump goes whole to SchemeAction. SchemeAction matches its words in
 * order and either presses a main menu button or reports the feature as not available. An unknown
 * scene or word ends without any message.
 */
#include "app/home/PotScene.h"

#include "app/core/NotAvailable.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "engine/core/EnumNames.h"

namespace Verant::Pomlet {

void PotScene::OnScheme(const std::string& link)
{
    const std::vector<std::string> segments = SchemeLink::Segments(link);
    if (link.empty())
        return;
    // TODO(news): close the news screens, with their transitions, before anything opens.
    if (segments[0] != "jump" || segments.size() < 2) {
        SchemeAction(link);
        return;
    }
    const auto scene = SchemeLink::TryParseSceneType(segments[1]);
    if (!scene)
        return;
    // Take a link with the segments jump, S, visit, x. If S is the current scene,
    // SchemeAction("visit/x") runs in place. Otherwise visit alone becomes the scheme parameter
    // and S is loaded. A jump of only two segments goes on to the load, even when S is current.
    if (segments.size() >= 3 && SceneHandler().CurrentScene() == *scene) {
        SchemeAction(segments.size() >= 4 ? segments[2] + "/" + segments[3] : segments[2]);
        return;
    }
    if (segments.size() >= 3)
        SetSchemeParameter(segments[2]);
    LoadPlayerScene(*scene, EnumName(*scene));
}

void PotScene::SchemeAction(const std::string& action)
{
    const std::vector<std::string> segments = SchemeLink::Segments(action);
    const std::string& word = segments[0];
    const std::string pair = segments.size() >= 2 ? segments[1] : std::string();
    const bool hasMycode = SchemeLink::PairValue(pair, "mycode").has_value();
    const bool hasEventId = SchemeLink::PairValue(pair, "eventId").has_value();
    if (word == "gpshop")
        OnMenuButton(Pot::MainMenuType::Duro);
    else if (word == "giftbox")
        OnMenuButton(Pot::MainMenuType::Giftbox);
    else if (word == "gppack")
        NotAvailable("shop");
    else if (word == "recipe")
        NotAvailable("recipes");
    else if (word == "quest")
        OnMenuButton(Pot::MainMenuType::Quest);
    else if (word == "visit") {
        if (hasMycode)
            NotAvailable("visit");
    } else if (word == "park")
        NotAvailable("park");
    else if (word == "pairwork") {
        if (hasEventId)
            NotAvailable("pairwork");
    } else if (word == "eventportal") {
        if (hasEventId)
            NotAvailable("events");
    } else if (word == "bbs") {
        if (hasMycode || SchemeLink::PairValue(pair, "threadId"))
            NotAvailable("board");
    } else if (action.find("announcement") != std::string::npos) {
        // This branch and the bourse one search the whole action, not just its first segment. They
        // stay below the exact words before them, as they would otherwise catch a link such as
        // quest/announcement.
        if (SchemeLink::PairNumber(pair, "id"))
            NotAvailable("news");
    } else if (word == "storage")
        NotAvailable("storage");
    else if (action.find("bourse") != std::string::npos) {
        if (SchemeLink::PairValue(pair, "id"))
            NotAvailable("gift-catalog");
    } else if (word == "snsPortal")
        NotAvailable("sns");
    else if (word == "myShop")
        NotAvailable("my-shop");
    else if (word == "qr")
        OnMenuButton(Pot::MainMenuType::MyProfileCard);
    // Anything else is no link of ours.
}

} // namespace Verant::Pomlet
