/*
 * Checks the text form of a character: sections with a name in brackets and key=value lines below,
 * written for a creature or a whole Diz and read back. Reading takes two steps: the stream splits
 * a text into sections, then one Deserialize function for each kind of section turns its
 * parameters into values. The Serialize and Deserialize functions return an error, so EXPECT_FALSE
 * on them means success. The stream's Read is the other way round and returns true when it takes
 * the text.
 */
#include "app/park/virtual/ParkVirtualCharacterText.h"

#include "common/common_pomlet.pb.h"
#include "fashion/fashion.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {
namespace {

namespace Text = ParkVirtualCharacterTextFormat;

::fashion::Coordinate WholeCoordinate()
{
    ::fashion::Coordinate coordinate;
    coordinate.mutable_color()->set_body_index(2);
    coordinate.mutable_color()->set_cheek_index(5);
    coordinate.mutable_expandcolor()->set_eye_index(1);
    auto& face = *coordinate.mutable_face_adjust();
    for (auto* item : {face.mutable_eye(), face.mutable_eye_brow(), face.mutable_nose(), face.mutable_mouth(),
                       face.mutable_cheek()}) {
        item->set_position_x(0.5f);
        item->set_position_y(-0.25f);
        item->set_scale(0.75f);
    }
    auto& wearing = *coordinate.mutable_wearing();
    // Calling the mutable accessor makes a slot present in the message, even with order 0 and no
    // id. The writer needs that presence: a coordinate with a cleared slot is refused.
    for (auto* item :
         {wearing.mutable_shape(), wearing.mutable_eye(), wearing.mutable_eyebrow(), wearing.mutable_nose(),
          wearing.mutable_mouth(), wearing.mutable_cheek(), wearing.mutable_front_hair(), wearing.mutable_back_hair(),
          wearing.mutable_tops(), wearing.mutable_bottoms(), wearing.mutable_onepiece(), wearing.mutable_shoes()})
        item->set_order(0);
    wearing.mutable_shape()->set_id("0-1-001-F");
    wearing.mutable_shape()->set_order(1);
    wearing.mutable_tops()->set_id("1002-1-023-F");
    wearing.mutable_tops()->set_order(11);
    // An accessory without an id, which the writer has to leave out, so that only the hat reads
    // back.
    wearing.add_accessories()->set_id("");
    auto& hat = *wearing.add_accessories();
    hat.set_id("1005-1-001-F");
    hat.set_order(12);
    return coordinate;
}

TEST(ParkVirtualCharacterText, AColourIsWrittenClampedAndHalfToEvenAndReadByItsLowEightBits)
{
    // 1.5 is clamped to 255 and -0.2 to 0; 0.5 x 255 = 127.5 goes to the even 128. The alpha of
    // 0.3 is not written.
    EXPECT_EQ(ParkVirtualCharacterSerializeInfo::SerializeColor({1.5f, -0.2f, 0.5f, 0.3f}), "255,0,128");
    Color read{};
    // Numbers out of range wrap instead of failing: 256 keeps 0, 300 keeps 300 - 256 = 44, and -1
    // keeps 255, which is 1 as a channel. The fourth number is ignored and alpha becomes 1.
    EXPECT_FALSE(ParkVirtualCharacterSerializeInfo::DeserializeColor("256,300,-1,9", read));
    EXPECT_EQ(read.r, 0);
    EXPECT_FLOAT_EQ(read.g, 44 / 255.0f);
    EXPECT_EQ(read.b, 1);
    EXPECT_EQ(read.a, 1);
    EXPECT_TRUE(ParkVirtualCharacterSerializeInfo::DeserializeColor("1,2", read)) << "three channels are needed";
    EXPECT_TRUE(ParkVirtualCharacterSerializeInfo::DeserializeColor("1,x,2", read));
}

TEST(ParkVirtualCharacterText, ACreaturesTextHasItsElevenLinesAndReadsBack)
{
    std::string text;
    ASSERT_FALSE(Text::SerializePomlet("001-m-000", {Color{1, 0.5f, 0}, Color::White(), Color::White()}, {}, text));
    // A creature without accessories still gets its items line, with NONE as the value, so the
    // section keeps its key for the reader.
    EXPECT_EQ(text, "[PomletId]\nid=001-m-000\n\n[PomletColor]\ncolor1=255,128,0\ncolor2=255,255,255\n"
                    "color3=255,255,255\n\n[Items]\naccessories=NONE\n\n");
    EXPECT_TRUE(Text::SerializePomlet("", {}, {}, text)) << "a creature without a kind is not written";

    ::common::PomletWearingItem ribbon;
    ribbon.set_id("7001-1-004-F");
    ribbon.set_order(3);
    ASSERT_FALSE(Text::SerializePomlet("001-m-901", {Color{0, 0, 1}, Color::White(), Color::White()},
                                       std::span(&ribbon, 1), text));
    ParkVirtualCharacterStringStream stream;
    ASSERT_TRUE(stream.Read(text));
    ReadError error;
    const auto sections = stream.GetSerializeInfos(error);
    ASSERT_FALSE(error) << *error;
    // The sections come back in the order they were written, here kind, colours and items. The
    // indexes below depend on it.
    ASSERT_EQ(sections.size(), 3u);
    std::string kind;
    std::array<Color, 3> colors{};
    ParkVirtualPomletAttachItems items;
    EXPECT_FALSE(Text::DeserializePomletId(*sections[0], kind));
    EXPECT_FALSE(Text::DeserializePomletColor(*sections[1], colors));
    EXPECT_FALSE(Text::DeserializePomletItems(*sections[2], items));
    EXPECT_EQ(kind, "001-m-901");
    EXPECT_EQ(colors[0], (Color{0, 0, 1, 1}));
    ASSERT_EQ(items.accessories.size(), 1u);
    EXPECT_EQ(items.accessories[0].id, "7001-1-004-F");
    EXPECT_EQ(items.accessories[0].order, 3);
    EXPECT_TRUE(Text::DeserializePomletId(*sections[1], kind)) << "a section without the kind's key";
}

TEST(ParkVirtualCharacterText, ADizTextReadsBackIntoTheCharactersValues)
{
    std::string text;
    ASSERT_FALSE(Text::SerializeHom(WholeCoordinate(), {Color{1, 0, 0}, Color{0, 1, 0}, Color{0, 0, 1}}, text));
    ParkVirtualCharacterStringStream stream;
    // Line ends of another system, lines before the first header and empty lines read alike.
    std::string crlf = "note\r\n";
    // Each "\n" becomes "\r\n". A "\r" left at the end of a line would stay in the last value and
    // break comparisons such as the one of the shape's id.
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_TRUE(stream.Read(crlf));
    ReadError error;
    const auto sections = stream.GetSerializeInfos(error);
    ASSERT_FALSE(error) << *error;
    // The "note" line opens no section, so the count is that of the written ones: base colours,
    // expanded colours, face, creature colours and items.
    ASSERT_EQ(sections.size(), 5u);

    SerializableHomColorInfo base;
    SerializableHomColorInfo expand;
    SerializableHomFaceAdjustInfo face;
    std::array<Color, 3> colors{};
    ParkVirtualHomAttachItems items;
    EXPECT_FALSE(Text::DeserializeColorInfo(*sections[0], base));
    EXPECT_FALSE(Text::DeserializeColorInfo(*sections[1], expand));
    EXPECT_FALSE(Text::DeserializeFaceAdjustInfo(*sections[2], face));
    EXPECT_FALSE(Text::DeserializePomletColor(*sections[3], colors));
    EXPECT_FALSE(Text::DeserializeHomItems(*sections[4], items));
    EXPECT_EQ(base.bodyIndex, 2);
    EXPECT_EQ(base.cheekIndex, 5);
    EXPECT_EQ(expand.eyeIndex, 1);
    EXPECT_EQ(face.eyePosition, Vec2(0.5f, -0.25f));
    EXPECT_EQ(face.eyeScale, 0.75f);
    EXPECT_EQ(face.nosePosition, Vec2(0.5f, -0.25f));
    EXPECT_EQ(colors[1], (Color{0, 1, 0, 1}));
    EXPECT_EQ(items.shape.id, "0-1-001-F");
    EXPECT_EQ(items.tops.order, 11);
    EXPECT_EQ(items.eye.id, "");
    EXPECT_EQ(items.eye.order, 0) << "an empty slot reads back empty";
    ASSERT_EQ(items.accessories.size(), 1u) << "an item without id is not written";
    EXPECT_EQ(items.accessories[0].id, "1005-1-001-F");
    EXPECT_TRUE(items.inners.empty());

    // The creature's items section lacks what the Diz's reading needs.
    ParkVirtualCharacterSerializeInfo creatureItems("Items");
    creatureItems.Add("accessories", std::string("NONE"));
    // A Diz's items section needs a key for its slots as well, so one that holds nothing but
    // accessories is an error.
    EXPECT_TRUE(Text::DeserializeHomItems(creatureItems, items));
}

TEST(ParkVirtualCharacterText, AMalformedTextGivesAnErrorAndAnEmptyOneKeepsWhatWasRead)
{
    ParkVirtualCharacterStringStream stream;
    ASSERT_TRUE(stream.Read("[PomletId]\nid=a\n"));
    // The refused empty text leaves the section of the earlier Read in place, which is why one is
    // still found below.
    EXPECT_FALSE(stream.Read(""));
    ReadError error;
    ASSERT_EQ(stream.GetSerializeInfos(error).size(), 1u);

    const struct {
        std::string_view text;
        bool fails;
    } cases[] = {
        {"[Base Color]\nbody=1=2\n", false}, // the first word names it; the first value counts
        {"[BaseColor]\nbody\n", true},
        {"[BaseColor]\nbody=1\nbody=2\n", true},
        {"[123]\n", false},
    };
    // One stream serves all rows. Each Read replaces the text before it, so sections[0] belongs to
    // the row at hand and an earlier row's error does not carry over.
    for (const auto& [text, fails] : cases) {
        ASSERT_TRUE(stream.Read(text));
        ReadError failure;
        const auto sections = stream.GetSerializeInfos(failure);
        EXPECT_EQ(failure.has_value(), fails) << text;
        if (text.starts_with("[Base Color]")) {
            ASSERT_TRUE(sections[0]);
            EXPECT_EQ(sections[0]->Name(), "Base");
            // "body=1=2" is cut at both equals signs, so the value is "1" and not "1=2".
            EXPECT_EQ(*sections[0]->Parameters().Find("body"), "1");
        }
        // The nameless section is kept in the list as a null entry and no error is reported, so a
        // caller has to test an entry before using it.
        if (text.starts_with("[123]"))
            EXPECT_FALSE(sections[0]) << "a header without letters names no section";
    }

    SerializableWearingItem item;
    // The first text has no order at all, the second has one that is not a number. Both are
    // refused.
    EXPECT_TRUE(Text::DeserializeWearingItem("1002-1-023-F", item)) << "an item needs its order";
    EXPECT_TRUE(Text::DeserializeWearingItem("1002-1-023-F:x", item));
    SerializableHomColorInfo colors;
    ParkVirtualCharacterSerializeInfo partial("BaseColor");
    partial.Add("body", 1);
    EXPECT_TRUE(Text::DeserializeColorInfo(partial, colors)) << "every key is needed";
}

TEST(ParkVirtualCharacterText, ACoordinateThatLacksAPartIsNotWritten)
{
    ::fashion::Coordinate coordinate = WholeCoordinate();
    // Clearing removes the part from the message altogether, which differs from a nose whose
    // values are all zero.
    coordinate.mutable_face_adjust()->clear_nose();
    std::string text;
    EXPECT_TRUE(Text::SerializeHom(coordinate, {}, text));
    coordinate = WholeCoordinate();
    coordinate.mutable_wearing()->clear_shoes();
    EXPECT_TRUE(Text::SerializeHom(coordinate, {}, text));
    // Neither failed call leaves a half-written text behind in the output.
    EXPECT_TRUE(text.empty());
}

} // namespace
} // namespace Verant::Pomlet::Park
