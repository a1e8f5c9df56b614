#pragma once

#include "app/core/AbstractHandler.h"

#include <string>
#include <vector>

namespace care {
class FeedResultData;
class ShowerResultData;
class ToiletResultData;
} // namespace care

namespace Verant::Pomlet {

/// Whether a care action is for one of the player's own creatures or for the runaway staying on their island.
enum class CareTarget { Runaway, Self };

/// Performs the three care actions on one creature through the server and writes each reply into the user model.
/// Every action yields the reply whole, or null when the call failed (the pipeline has shown the error then). A reply
/// that says the creature is missing is returned as it came, and nothing is applied.
class CareHandler final : public AbstractHandler {
public:
    explicit CareHandler(IAppHandlers& appHandlers) : AbstractHandler(appHandlers) {}

    /// Collects the dropping; its dd is credited to the local wallet at once.
    Task<Ref<const ::care::ToiletResultData>> CarePotty(std::string pomletUid, CareTarget target);
    /// Gives the foods in this order. The server's remaining counts replace the local ones.
    Task<Ref<const ::care::FeedResultData>> CareFeed(std::string pomletUid, std::vector<std::string> feedItemIdList,
                                                     CareTarget target);
    Task<Ref<const ::care::ShowerResultData>> CareShower(std::string pomletUid, CareTarget target);

private:
    void ApplyFeed(const std::string& pomletUid, const ::care::FeedResultData& reply, CareTarget target);
};

} // namespace Verant::Pomlet
