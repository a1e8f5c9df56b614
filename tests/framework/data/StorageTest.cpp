/*
 * Exercises the storage helpers on real bytes: serialized values, preferences kept for each user
 * under a password, values handed over once, a seekable cipher stream and ini text. The preference
 * and cipher tests write through one object and read through another, so they check what was
 * stored and not what an object still holds in memory.
 */
#include "support/EngineTest.h"

#include "engine/core/Files.h"
#include "engine/core/Global.h"
#include "framework/data/IniFile.h"
#include "framework/data/SeekableAesStream.h"
#include "framework/data/TemporaryData.h"
#include "framework/data/UserPrefs.h"

#include <sstream>

using namespace Trellis;
using testing::ElementsAre;

namespace {

enum class SettingKey { Volume, Nickname };

struct Bookmark {
    // Hands each field with its name to the visitor as a modifiable reference, so the same list of
    // fields can serve for writing and for filling in.
    void Members(auto&& member)
    {
        member("note", note);
        member("key", key);
        member("scroll", scroll);
    }
    bool operator==(const Bookmark&) const = default;

    std::optional<std::string> note;
    SettingKey key = SettingKey::Volume;
    float scroll = 0;
};

using Bookmarks = OrderedMap<std::string, std::vector<Bookmark>>;

template<typename T>
T RoundTrip(const T& value)
{
    return DataSerializer::DeserializeForString<T>(DataSerializer::SerializeToString(value));
}

using Storage = EngineTest;

} // namespace

TEST_F(Storage, AValueReadsBackOnlyAsItsOwnType)
{
    EXPECT_EQ(DataSerializer::SerializeToString("ja"), "AAEAAAD/////AQAAAAAAAAAGAQAAAAJqYQs=");
    EXPECT_EQ(RoundTrip(INT32_MIN), INT32_MIN);
    EXPECT_EQ(RoundTrip(UINT64_MAX), UINT64_MAX);
    // Negative zero equals zero under ==, so only the sign bit shows that it survived.
    EXPECT_TRUE(std::signbit(RoundTrip(-0.0f)));
    // A length of 300 is more than one byte can count.
    EXPECT_EQ(RoundTrip(std::string(300, 'x')).size(), 300u);
    // 5 is stored as an int. It would fit in 64 bits, but a read does not widen it.
    EXPECT_THROW(DataSerializer::Deserialize<std::int64_t>(DataSerializer::Serialize(5)), InvalidCastError);
    // The stored list is empty, so no element can give the mismatch away; the element type itself
    // has to be checked.
    EXPECT_THROW(DataSerializer::Deserialize<std::vector<int>>(DataSerializer::Serialize(std::vector<std::string>())),
                 InvalidCastError);
}

TEST_F(Storage, CutOrDamagedBytesAreAnErrorNeverACrash)
{
    // Puts a filled and an empty note, a key other than the default and a list without elements
    // into one value.
    const Bookmarks bookmarks{{"b", {{"hi", SettingKey::Nickname, 0.5f}, {}}}, {"a", {}}};
    const std::string bytes = DataSerializer::Serialize(bookmarks);
    EXPECT_EQ(DataSerializer::Deserialize<Bookmarks>(bytes), bookmarks);
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        // Cuts at each length from nothing to one byte short of the whole.
        EXPECT_THROW(DataSerializer::Deserialize<Bookmarks>(bytes.substr(0, index)), SerializationError);
        std::string damaged = bytes;
        damaged[index] = '\xFF';
        try {
            // A changed byte can still leave a well-formed value, for instance inside a note's
            // text, so no throw is demanded. An exception that is not an Error escapes the handler
            // and fails the test.
            DataSerializer::Deserialize<Bookmarks>(damaged);
        } catch (const Error&) {
            SUCCEED() << "refusing the damaged bytes is as safe as reading them";
        }
    }
}

TEST_F(Storage, PreferencesSurviveARestartForEachUserAndNeverFailARead)
{
    {
        UserPrefs<SettingKey> prefs("secret");
        prefs.SetInt(SettingKey::Volume, 5);
        prefs.ChangeUser("guest");
        EXPECT_FALSE(prefs.HasKey(SettingKey::Volume));
        prefs.SetString(SettingKey::Nickname, "ポム");
    }
    // Stands for the restart. The first prefs has already gone out of scope, so the values below
    // have to come from storage.
    ResetGlobals();
    // Keys derived ahead on a worker read as those derived on the spot, and each goes to its own password.
    UserPrefs<SettingKey>::Prepare("wrong");
    UserPrefs<SettingKey>::Prepare("secret");

    UserPrefs<SettingKey> prefs("secret");
    // No ChangeUser is needed here: the new object starts with guest, the user last changed to.
    EXPECT_EQ(prefs.GetString(SettingKey::Nickname), "ポム");
    prefs.DeleteUser("guest");
    EXPECT_FALSE(prefs.HasKey(SettingKey::Nickname));
    prefs.ChangeUser("default");
    EXPECT_EQ(prefs.GetInt(SettingKey::Volume), 5);
    // Volume was stored as an int, so asking for a long gives the default 7 and not 5.
    EXPECT_EQ(prefs.GetLong(SettingKey::Volume, 7), 7);
    EXPECT_EQ(UserPrefs<SettingKey>("wrong").GetInt(SettingKey::Volume, 9), 9);
    ExpectError("default:Volume cannot be read");
}

TEST_F(Storage, AHandedOverValueIsTakenOnce)
{
    TemporaryData<SettingKey> store;
    store.Add(SettingKey::Nickname, "Pom");
    // The failed Get leaves the value in the store, where the first Pop still finds it.
    EXPECT_THROW(store.Get<int>(SettingKey::Nickname), InvalidCastError);
    EXPECT_EQ(store.Pop(SettingKey::Nickname, "none"), "Pom");
    EXPECT_EQ(store.Pop(SettingKey::Nickname, "none"), "none");
}

TEST_F(Storage, TheCipherCountsBlocksFromOneAndReadsAlikeFromAnyPosition)
{
    std::string secondBlock(16, '\0');
    secondBlock[0] = 2;
    // Enciphering the bare counter gives the key stream of bytes 16 to 31. The block's number, 2,
    // stands in the first byte.
    Crypto::BlockCipher(Crypto::Pbkdf1("password", "salt", 100, 16)).Encrypt(secondBlock);
    const std::string zeroes(10'000, '\0');
    std::stringbuf base;
    std::string written = zeroes;
    // Enciphered zeroes are the key stream itself, so the buffer can be compared with the counter
    // block directly.
    SeekableAesStream(base, "password", "salt").Write(written);
    EXPECT_EQ(base.str().substr(16, 16), secondBlock);

    SeekableAesStream stream(base, "password", "salt");
    // 17 is one byte into the second block and 4095 the last byte of a block; 9,990 leaves 10
    // bytes to read and 10,000 none.
    for (const int start : {17, 0, 4095, 9'990, 10'000}) {
        std::string buffer(5'000, 'x');
        stream.Seek(start);
        buffer.resize(stream.Read(buffer));
        EXPECT_EQ(buffer, zeroes.substr(static_cast<std::size_t>(start), 5'000));
    }
}

TEST_F(Storage, ReadingAndWritingInTurnShareOnePosition)
{
    std::string plain = "0123456789abcdefghijklmnopqrstuv";
    std::stringbuf base;
    SeekableAesStream(base, "password", "salt").Write(plain);

    // Bytes are written where the last read ended, and read where the last write ended, enciphered for that place.
    SeekableAesStream stream(base, "password", "salt");
    std::string read(10, ' ');
    stream.Read(read);
    std::string written = "ABCDEF";
    stream.Write(written);
    // The read took bytes 0 to 9 and the write 10 to 15, so this one starts at 16, the letter g.
    stream.Read(read);
    EXPECT_EQ(read, "ghijklmnop");

    std::string whole(32, ' ');
    SeekableAesStream again(base, "password", "salt");
    again.Seek(0);
    again.Read(whole);
    EXPECT_EQ(whole, "0123456789ABCDEFghijklmnopqrstuv");
}

TEST_F(Storage, AnIniFileMergesSectionsAndCutsOnlySpacedComments)
{
    const IniFile file(
        std::vector<std::string>{"top=1", "[a]", "x = y ; note", "[b]", "[a]", "z=v;w", "n=12abc", ";c=1"});
    // A key before the first header belongs to the section with the empty name, and the second [a]
    // adds to the first one.
    EXPECT_THAT(file.GetSections(), ElementsAre("", "a", "b"));
    EXPECT_THAT(file.GetContents("a").Values(), ElementsAre("y", "v;w", "12abc"));
    EXPECT_EQ(file.GetInt("", "top"), 1);
    // Text that is a number only in its first part gives 0, not 12.
    EXPECT_EQ(file.GetInt("a", "n"), 0);

    // A file as a text editor saves it, with a byte-order mark and carriage returns.
    const auto path = TemporaryFolder() / "settings.ini";
    Files::Write(path, "\xEF\xBB\xBF[server]\r\nname = sandbox ; local\r\nsecure=True\r\n");
    const IniFile saved(path);
    // The nameless section is listed even though no key stands before the first header.
    EXPECT_THAT(saved.GetSections(), ElementsAre("", "server"));
    EXPECT_EQ(saved.GetValue("server", "name"), "sandbox");
    EXPECT_TRUE(saved.GetBoolean("server", "secure"));
    EXPECT_THROW(IniFile(TemporaryFolder() / "missing.ini"), Error);
}
