/*
 * Runs the desktop versions of the device services and checks what they let through: addresses for
 * the browser, names for the photo folder, locales for the language and the moment for a
 * notification. Calls that would reach the system are recorded by the fixture's device, while
 * files are written and read back through the engine's folders. Locale and clock are set by the
 * tests themselves.
 */
#include "engine/core/Files.h"
#include "engine/core/Global.h"
#include "engine/core/Time.h"
#include "engine/core/TimeZone.h"
#include "support/EngineTest.h"
#include "support/RecordingDevice.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace Engine {
namespace {

using namespace testing;
using DeviceServicesTest = EngineTest;

TEST_F(DeviceServicesTest, TheBrowserIsGivenOnlyWebAddresses)
{
    // The last address holds shell characters and must arrive unchanged, as text and not as a
    // command.
    for (const char* url : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://example.org/a?b=$(c)"})
        Browser::Get().Open(url);
    EXPECT_THAT(device.browser.opened, ElementsAre("https://example.org/a?b=$(c)"));
}

TEST_F(DeviceServicesTest, TheDesktopKeepsItsIdAndNeverOverwritesAPicture)
{
    const std::string id = DeviceInfo::Desktop().UniqueId();
    const auto pictures = Files::FolderPath(Files::Folder::Pictures);
    EXPECT_TRUE(PhotoLibrary::Desktop().Save("photo.png", "first"));
    // Called by hand in the middle, as between two runs: the id and the first picture have to come
    // through it. The test framework calls it again at the end, so it must bear being run twice.
    TearDown();

    EXPECT_EQ(DeviceInfo::Desktop().UniqueId(), id);
    EXPECT_TRUE(PhotoLibrary::Desktop().Save("photo.png", "second"));
    EXPECT_FALSE(PhotoLibrary::Desktop().Save("../photo.png", "outside"));
    EXPECT_EQ(Files::Read(pictures / "photo.png"), "first");
    EXPECT_EQ(Files::Read(pictures / "photo-2.png"), "second");
    EXPECT_TRUE(Reachability::Desktop().IsOnline());
}

// The photos list their pictures and read only those: no other file and no name that leaves the folder.
TEST_F(DeviceServicesTest, TheDesktopPhotosReadOnlyTheirOwnPictures)
{
    PhotoLibrary& photos = PhotoLibrary::Desktop();
    EXPECT_TRUE(photos.Save("card.png", "picture"));
    Files::Write(Files::FolderPath(Files::Folder::Pictures) / "notes.txt", "words");
    // This one has a picture's ending, so only its folder keeps it from being loaded; the notes
    // are in the right folder but are no picture.
    Files::Write(Files::FolderPath(Files::Folder::Data) / "secret.png", "kept");
    EXPECT_THAT(photos.List(), ElementsAre("card.png"));
    EXPECT_EQ(photos.Load("card.png"), "picture");
    for (const char* name : {"notes.txt", "../data/secret.png", "/etc/passwd", "", "missing.png"})
        EXPECT_FALSE(photos.Load(name)) << name;
}

TEST_F(DeviceServicesTest, TheLanguageComesFromTheLocale)
{
    // The encoding and the modifier are dropped. Chinese is told apart by region: Hong Kong gives
    // the traditional form and Singapore the simplified one.
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "ja"}, {"zh_HK", "zh-TW"}, {"zh_SG.UTF-8", "zh-CN"}, {"de@euro", "de"}, {"C.UTF-8", "en"}};
    // The tests after this one in its process see the locale that the run was started with.
    const char* started = std::getenv("LC_ALL");
    // Copied at once, because the pointer from getenv may no longer hold after setenv.
    const std::optional<std::string> startedLocale = started ? std::optional<std::string>(started) : std::nullopt;
    for (const auto& [locale, language] : cases) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(DeviceInfo::Desktop().Language(), language);
    }
    if (startedLocale)
        setenv("LC_ALL", startedLocale->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(DeviceServicesTest, ANotificationShowsOnceAtItsLocalTimeAndOnlyInTheBackground)
{
    TimeZone::SetLocal(TimeZone::Named("Asia/Tokyo"));
    auto& notifications = LocalNotifications::Get();
    // The hour is given in UTC while deliveries are in local time, nine hours ahead: 1 means 10:00
    // in Tokyo.
    const auto updateAt = [&](int utcHour) {
        Time::OverrideUnixMilliseconds(DateTime(2024, 5, 1, utcHour).UnixMilliseconds());
        notifications.Update();
    };
    notifications.Schedule({.title = "in front", .deliveryTime = DateTime(2024, 5, 1, 10)});
    notifications.Schedule({.title = "away", .deliveryTime = DateTime(2024, 5, 1, 11)});
    notifications.Cancel(notifications.Schedule({.title = "cancelled", .deliveryTime = DateTime(2024, 5, 1, 11)}));
    // This and the next are due at 20:00, which the clock does not reach; after the focus returns,
    // only the one with `reschedule` is still pending.
    notifications.Schedule({.title = "dropped", .deliveryTime = DateTime(2024, 5, 1, 20)});
    notifications.Schedule({.title = "kept", .deliveryTime = DateTime(2024, 5, 1, 20), .reschedule = true});

    // "in front" falls due while the app has the focus, so it is not shown, then or later.
    updateAt(1);
    notifications.SetFocus(false);
    updateAt(2);
    // "away" was shown by the update before; this one would show it a second time if it were not
    // taken off the list.
    updateAt(3);
    notifications.SetFocus(true);

    EXPECT_THAT(device.notifications.shown, ElementsAre(testing::Field(&LocalNotification::title, "away")));
    EXPECT_THAT(notifications.Pending(), ElementsAre(testing::Field(&LocalNotification::title, "kept")));
}

} // namespace
} // namespace Engine
