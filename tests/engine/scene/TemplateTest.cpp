/*
 * Loads small XML templates and checks that attributes, styles, frames and ids end up in the right
 * fields of the right components. The components declare their fields in `Describe`, and
 * registration makes their names usable as tags. The fixture puts a theme and a frame in place
 * first, since most templates here draw on them. Templates given as text are known as "Test",
 * which is the name that error messages carry and that a template uses to refer to itself.
 */
#include "support/EngineTest.h"

#include "engine/assets/FolderSource.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "engine/scene/Theme.h"

using namespace Engine;
using testing::HasSubstr;

namespace {

// Templates may write a value as it stands here or in lower case with hyphens, "very-happy"; error
// messages list the names as declared.
enum class Mood { Calm, VeryHappy };

struct Lamp : Component {
    void Describe(Fields& fields) override { FIELDS(tint, caption, mood); }

    Color tint;
    std::string caption;
    Mood mood = Mood::Calm;
};

struct Shelf {
    // A shelf is plain data and no component. It is filled from an element named after the field
    // that holds it, `<shelves>`, each such element adding one entry.
    void Describe(Fields& fields) { FIELDS(height, lamp); }

    int height = 0;
    Ref<Lamp> lamp;
};

struct Room : Component {
    void Describe(Fields& fields) override
    {
        // A room whose `mainLamp` is not filled fails to load, while `door` may stay empty.
        FIELDS(mainLamp, spares, shelves);
        OPTIONAL_FIELDS(door);
    }

    Ref<Lamp> mainLamp;
    std::vector<Ref<Lamp>> spares;
    std::vector<Shelf> shelves;
    Ref<Node> door;
};

struct Weight : Component {
    void Describe(Fields& fields) override
    {
        FIELDS(kilograms, caption);
        // Another component on the element that also has a caption gets the attribute. Only
        // without one does it come here, as on a bare `<Node caption='lit'/>`.
        fields.GiveWay("caption");
    }

    float kilograms = 0;
    std::string caption;
};

struct Glow : Component {
    // Has the same field name as `Lamp` and does not give way, so an element with both makes
    // "tint" ambiguous.
    void Describe(Fields& fields) override { FIELDS(tint); }

    Color tint;
};

/// Counts the components of its kind that are made.
struct Census : Component {
    Census() { ++made; }

    // Counts for the whole run and is never set back, so the test that expects 0 holds only while
    // no template here names this component.
    static inline int made = 0;
};

/// Shares a field across its element under a name that no registration makes known.
struct Beacon : Component {
    void Describe(Fields& fields) override
    {
        FIELDS(tint);
        fields.ShareAcrossElement("tint");
    }

    Color tint;
};

REGISTER_COMPONENT(Lamp);
REGISTER_COMPONENT(Room);
REGISTER_COMPONENT(Glow);
REGISTER_COMPONENT(Census);
// An implicit component needs no tag: `kilograms` on any element is enough to add it. `Beacon` is
// left out of the registrations on purpose, as its test needs a name that they do not know.
REGISTER_IMPLICIT_COMPONENT(Weight);

class Templates : public EngineTest {
public:
    Templates()
    {
        // The error cases quote `Look.xml:3`, so the style has to stay on the third line of this
        // text. "@ember/0.5" is the constant's red with an alpha of one half.
        TestFiles().Add("Look.xml", R"(<Theme>
            <Constant name="ember" value="#FF0000"/>
            <Style name="cosy" for="Lamp" tint="@ember/0.5" mood="very-happy"/>
        </Theme>)");
        Theme::Get().Add(TestFiles().Load<TemplateDocument>("Look"));
        // The node "sign" is there only if its parameter is given. Children of the element that
        // uses the frame go to the slot without a name, and the chimney is what the named slot
        // holds when nobody fills it.
        TestFiles().Add("UI/Frames/Hut.xml", R"(<Node params="title, sign" scale="2">
            <Lamp id="mainLamp" caption="$title"/>
            <Node id="sign" if="$sign"/>
            <Node id="floor"><Slot/></Node>
            <Node id="roof"><Slot name="roof"><Node id="chimney"/></Slot></Node>
        </Node>)");
    }
};

} // namespace

TEST_F(Templates, FramesStylesAndIdsFillTheFieldsOfEveryCopy)
{
    // The room's scale of 3 wins over the frame's 2, and the second lamp's own mood over its
    // style. Two elements with the id "spares" fill one list in their order. The shelf refers to
    // "#reading" before that node appears, so ids can only be resolved once the whole template is
    // read.
    const auto hut = LoadTemplate(R"(<Room use="Hut" title="a\nb" scale="3">
        <shelves height="2" lamp="#reading"/>
        <Lamp id="spares" style="cosy" kilograms="1.5"/>
        <Lamp id="spares" style="cosy" mood="Calm" active="false"/>
        <Node id="reading"><With.Lamp caption="book"/></Node>
    </Room>)");
    const auto other = hut->Instantiate<Room>();
    // Copies an instance and not the template, so references inside it have to be turned to the
    // copy's own nodes. A reference that still led to the original would show in the last check.
    const auto room = Instantiate(other);
    const Node& root = room->GetNode();

    EXPECT_EQ(root.LocalScale(), Vec3(3));
    EXPECT_EQ(room->mainLamp->caption, "a\nb");
    // No "sign" was passed, so the node must be missing altogether, not merely hidden.
    EXPECT_FALSE(root.Find("sign"));
    EXPECT_TRUE(root.Find("roof/chimney"));
    ASSERT_EQ(room->spares.size(), 2u);
    EXPECT_EQ(room->spares[0]->tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(room->spares[0]->mood, Mood::VeryHappy);
    EXPECT_EQ(room->spares[0]->Get<Weight>()->kilograms, 1.5f);
    EXPECT_EQ(room->spares[1]->mood, Mood::Calm);
    EXPECT_FALSE(room->spares[1]->IsActiveAndEnabled());
    EXPECT_EQ(room->shelves.at(0).lamp, root.Find("floor/reading")->Get<Lamp>());
    EXPECT_NE(room->mainLamp, other->mainLamp);
}

// An attribute reaches the one component of its element that has it, whichever attribute, layer or <With.Tag> added
// that component; a field that gives way is left to another component's. Null stands for no such component.
TEST_F(Templates, AnAttributeReachesTheOneComponentOfItsElementThatHasIt)
{
    // An empty text means that the component is there with no caption, unlike null. In the fourth
    // case the lamp is added after the attribute is written and still gets it, so no weight is
    // made at all. In the last one the attribute stands on the weight's own tag, and giving way
    // does not apply.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"<Lamp caption='lit' kilograms='2'/>", "lit", ""},
        {"<Lamp kilograms='2' caption='lit'/>", "lit", ""},
        {"<Node caption='lit'/>", nullptr, "lit"},
        {"<Node caption='lit'><With.Lamp/></Node>", "lit", nullptr},
        {"<Node kilograms='2'><With.Lamp caption='lit'/></Node>", "lit", ""},
        {"<Lamp><With.Weight caption='lit'/></Lamp>", "", "lit"},
    };
    for (const auto& [xml, lampCaption, weightCaption] : cases) {
        SCOPED_TRACE(xml);
        const Node& node = LoadTemplate(xml)->Prototype();
        const Ref<Lamp> lamp = node.Get<Lamp>();
        const Ref<Weight> weight = node.Get<Weight>();
        // Stops here if a component is wrongly there or missing, since the captions below are
        // compared only where one exists.
        ASSERT_EQ(static_cast<bool>(lamp), lampCaption != nullptr);
        ASSERT_EQ(static_cast<bool>(weight), weightCaption != nullptr);
        if (lamp)
            EXPECT_EQ(lamp->caption, lampCaption);
        if (weight)
            EXPECT_EQ(weight->caption, weightCaption);
    }
}

// An attribute that the drawing parts share across their element is no mistake on an element with none, and telling
// so makes no component of a kind that the template does not name: a sample of every kind would bring most of the
// game's code into memory.
TEST_F(Templates, ASharedAttributeOnABareElementMakesNoOtherComponent)
{
    // Has to load without an error although nothing on the element takes the attribute.
    LoadTemplate("<Node raycastTarget='false'/>");
    EXPECT_EQ(Census::made, 0);
    // Describing the component is enough to raise the error; no template has to be loaded for it.
    EXPECT_THAT([] { Fields::Of(*Make<Beacon>()); },
                testing::ThrowsMessage<Error>(HasSubstr("\"tint\" is shared across its element without")));
}

TEST_F(Templates, AMistakeNamesItsFileLineAndField)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<Node>\n<Lantern/></Node>", "Test.xml:2: there is no component <Lantern>"},
        {"<Node>\n\n<Lamp glow='1'/></Node>", "Test.xml:3: \"Lamp\" has no attribute \"glow\""},
        {"<Lamp style='grand'/>", "Test.xml:1: there is no style \"grand\" for <Lamp>"},
        {"<Lamp mood='sad'/>", "Test.xml:1: \"mood\": \"sad\" is not one of Calm, VeryHappy"},
        {"<Lamp tint='@nothing'/>", "\"tint\": \"@nothing\" is not a colour"},
        {"<Room/>", "Test.xml:1: the field \"mainLamp\" of \"Test\" is not filled"},
        {"<Room>\n<Node id='mainLamp'/></Room>", "Test.xml:2: the field \"mainLamp\" of \"Test\" wants another type"},
        {"<Room use='Hut' door='#gate'/>", "\"door\": there is no node \"#gate\""},
        {"<Room use='Hut'>\n<shelves height='1'/></Room>", "Test.xml:2: the member \"lamp\" of <shelves> is not"},
        {"<Room use='Hut'>\n<Node slot='cellar'/></Room>", "Test.xml:2: UI/Frames/Hut.xml has no slot \"cellar\""},
        {"<Node use='Tent'/>", "there is no template \"UI/Frames/Tent\""},
        {"<Node template='Test'/>", "in a circle"},
        {"<Node><Node template='Test'/></Node>", "contains itself"},
        {"<Room use='Hut' door='Test'/>", "in a circle"},
        {"<Node>\n<Lamp tint='red'><With.Glow/></Lamp></Node>",
         "Test.xml:2: the attribute \"tint\" of <Lamp> is a field of both Lamp and Glow"},
        {"<Node>\n<Lamp style='cosy'><With.Glow/></Lamp></Node>",
         "Test.xml:2: the attribute \"tint\" of <Lamp> is a field of both Lamp and Glow (given at Look.xml:3)"},
        {"<Node>\n<Lamp><tint>red</tint><With.Glow/></Lamp></Node>", "Test.xml:2: the attribute \"tint\" of <Lamp>"},
        {"<Node>\n<Lamp></Node>", "Test.xml:2:"},
        {"", "Test.xml:1:"},
    };
    // Loading itself must fail, before any instance is made, and with the error type for assets.
    // The template's text is printed with a failure, since many cases share this check.
    for (const auto& [xml, message] : cases)
        EXPECT_THAT([&] { LoadTemplate(xml); }, testing::ThrowsMessage<AssetError>(HasSubstr(message))) << xml;
}
