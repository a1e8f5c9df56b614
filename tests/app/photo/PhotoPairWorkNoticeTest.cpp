#include "app/photo/PhotoHandler.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

// Every photo on another owner's island is an island photo; in pair-work mode only the first is the souvenir photo.
// A photo whose other owner has no code tells nothing: at home, or on a souvenir trip whose partner came without one.
TEST(PhotoPairWorkNoticeTest, APhotoTellsThePairWorkOnlyWithTheOtherOwnersCode)
{
    using Notice = PhotoHandler::PairWorkNotice;
    const struct {
        bool pairworkMode;
        bool shotBefore;
        std::string otherCode;
        Notice notice;
    } cases[] = {
        {false, false, "SORA0002", Notice::IslandPhoto},
        {false, true, "SORA0002", Notice::IslandPhoto},
        {false, false, "", Notice::None},
        {true, false, "MIMI0001", Notice::SouvenirPhoto},
        {true, true, "MIMI0001", Notice::None},
        {true, false, "", Notice::None},
    };
    for (const auto& each : cases)
        EXPECT_EQ(PhotoHandler::NoticeOfPhoto(each.pairworkMode, each.shotBefore, each.otherCode), each.notice)
            << each.pairworkMode << each.shotBefore << each.otherCode;
}

} // namespace Verant::Pomlet
