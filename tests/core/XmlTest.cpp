/*
 * Checks an XML reader that is lenient about comments and strict about structure. Text is parsed
 * into a document, the root element is taken from it, and every further step goes through light
 * element handles that look up children by local name, read attributes and text, or write
 * themselves back. A missing element is a null handle that answers with empty results, so lookups
 * can be chained without checks. Malformed text throws an error whose message carries the position
 * of the fault in the text as it was given.
 */
#include "platform/core/Xml.hpp"

#include <gtest/gtest.h>

#include "platform/core/Error.hpp"

using namespace platform;

namespace {

// Keeps document order and repeats, and drops prefixes, so cfg:tutorialSettings is listed as
// tutorialSettings.
std::vector<String> localNames(const std::vector<XmlElement>& elements) {
    std::vector<String> out;
    for (const auto& e : elements) out.push_back(e.localName());
    return out;
}

// A settings file as the app ships it: separator comments made of runs of hyphens, a
// comment holding a second "<!--", a prefixed section, and a commented-out setting.
constexpr std::string_view kSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<!------------------------------------------------------------>
<SorbeluneSettings xmlns:cfg="urn:cfg">
  <!-- GUI -- the look <!-- of the app -->
  <guiSettings>
    <property name="defaultFont" value="Scada"/>
    <!-- <property name="disabled" value="x"/> -->
    <property name="bgColor" value="0xFFFFFF"/>
    <property name="spriteSheets" def_x_padding="2" def_y_padding="3"/>
    <property name="noValue"/>
  </guiSettings>
  <!----------------------------------------------->
  <cfg:tutorialSettings>
    <property name="TUTORIALS_XML_URL" value="tutorials.xml"/>
  </cfg:tutorialSettings>
  <guiSettings><property name="later" value="1"/></guiSettings>
</SorbeluneSettings>
<!-- trailing -- comment -->
)";

}  // namespace

TEST(Xml, SettingsFileWithLenientComments) {
    XmlElement root = XmlDocument::parse(kSettings).root();
    EXPECT_EQ(root.name(), u"SorbeluneSettings");
    // Only elements count as children: the declaration, the comments and the white space between
    // tags leave nothing in this list.
    EXPECT_EQ(localNames(root.children()), (std::vector<String>{u"guiSettings", u"tutorialSettings", u"guiSettings"}));
    XmlElement gui = root.child(u"guiSettings");
    std::vector<XmlElement> props = gui.children();
    ASSERT_EQ(props.size(), 4u);  // the commented-out setting is gone
    EXPECT_EQ(props[0].attribute(u"value"), u"Scada");
    EXPECT_EQ(props[1].attribute(u"name"), u"bgColor");
    EXPECT_EQ(props[2].attribute(u"def_y_padding"), u"3");
    // A missing attribute reads as empty text, just as an empty one would; hasAttribute is what
    // tells them apart.
    EXPECT_EQ(props[3].attribute(u"value"), u"");
    EXPECT_FALSE(props[3].hasAttribute(u"value"));
    EXPECT_TRUE(props[3].hasAttribute(u"name"));
    EXPECT_EQ(props[2].attributes(),
              (std::vector<std::pair<String, String>>{{u"name", u"spriteSheets"}, {u"def_x_padding", u"2"}, {u"def_y_padding", u"3"}}));
    // Lookup goes by local name, so the prefixed section is found without its prefix, which name()
    // still returns.
    XmlElement tut = root.child(u"tutorialSettings");
    EXPECT_EQ(tut.name(), u"cfg:tutorialSettings");
    EXPECT_EQ(tut.localName(), u"tutorialSettings");
    EXPECT_EQ(tut.child(u"property").attribute(u"value"), u"tutorials.xml");
    // Both sections of that name are returned in document order, although another section stands
    // between them. child() gave the first.
    EXPECT_EQ(root.children(u"guiSettings").size(), 2u);
    EXPECT_EQ(root.children(u"guiSettings")[1].child(u"property").attribute(u"name"), u"later");
    EXPECT_TRUE(root.child(u"missing").isNull());
    EXPECT_TRUE(root.children(u"missing").empty());
}

TEST(Xml, NavigationAndText) {
    XmlElement root = XmlDocument::parse(
                          u"<r><a:item id='1'>one &amp; <![CDATA[<two>]]><!-- gone --> three<b/>tail</a:item>"
                          u"<item id='\u00E9&#x1F600;'/></r>")
                          .root();
    std::vector<XmlElement> items = root.children(u"item");
    ASSERT_EQ(items.size(), 2u);
    // The text joins all pieces in order: "one & ", the CDATA content "<two>", " three" from after
    // the dropped comment, nothing from the empty b, then "tail".
    EXPECT_EQ(items[0].text(), u"one & <two> threetail");
    // The numeric reference lies beyond 16 bits and so becomes a surrogate pair, the same two code
    // units as the literal.
    EXPECT_EQ(items[1].attribute(u"id"), u"\u00E9\U0001F600");
    // Elements come back as handles by value, so sameElement is needed to ask whether two of them
    // stand for one node.
    EXPECT_TRUE(items[0].parent().sameElement(root));
    // The root has no parent element; the document itself is not handed out as one.
    EXPECT_TRUE(root.parent().isNull());
    EXPECT_TRUE(items[0].child(u"b").root().sameElement(root));
    EXPECT_TRUE(items[0].child(u"b").parent().sameElement(items[0]));
    // The element's own prefix does not carry over to its attributes, so only plain "id" would
    // match.
    EXPECT_EQ(items[0].attribute(u"a:id"), u"");
    // Attribute values read white space characters as spaces.
    EXPECT_EQ(XmlDocument::parse(std::string_view("<r v='a\tb\nc\r\nd'/>")).root().attribute(u"v"), u"a b c d");
    // A comment inside CDATA is data.
    EXPECT_EQ(XmlDocument::parse(std::string_view("<r><![CDATA[x<!--y-->z]]></r>")).root().text(), u"x<!--y-->z");
}

TEST(Xml, NullElementsAnswerEmpty) {
    XmlElement none;
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(static_cast<bool>(none));
    EXPECT_EQ(none.name(), u"");
    EXPECT_EQ(none.attribute(u"x"), u"");
    EXPECT_FALSE(none.hasAttribute(u"x"));
    EXPECT_TRUE(none.children().empty());
    EXPECT_TRUE(none.child(u"x").isNull());
    EXPECT_TRUE(none.parent().isNull());
    EXPECT_EQ(none.text(), u"");
    EXPECT_EQ(none.toXmlString(), u"");
}

TEST(Xml, ElementsKeepTheDocumentAlive) {
    XmlElement item;
    {
        XmlDocument doc = XmlDocument::parse(std::string_view("<r><item name='kept'>t</item></r>"));
        // The handle must share ownership of the tree, because the document object is gone after
        // this block. The root is still reachable afterwards, so the whole tree stays alive and
        // not just this element.
        item = doc.root().child(u"item");
    }
    EXPECT_EQ(item.attribute(u"name"), u"kept");
    EXPECT_EQ(item.text(), u"t");
    EXPECT_EQ(item.root().name(), u"r");
}

namespace {

// The position the error of a malformed text reports, or -1 when the text was accepted.
long errorPosition(StringView text) {
    try {
        XmlDocument::parse(text);
    } catch (const Error& e) {
        EXPECT_EQ(e.name, u"Error");
        const String prefix = XmlDocument::kMalformedPrefix;
        // Searching backwards from index 0 can match only at the start, which makes this a
        // starts-with test.
        EXPECT_EQ(e.message.rfind(prefix, 0), 0u) << toUtf8(e.message);
        if (e.message.rfind(prefix, 0) != 0) return -2;
        return std::stol(toUtf8(e.message.substr(prefix.size())));
    }
    return -1;
}

}  // namespace

TEST(Xml, MalformedTextThrowsError1090WithPosition) {
    const char16_t* malformed[] = {
        u"", u"   ", u"<a>", u"<a></b>", u"<a><b></a>", u"<a x='1></a>", u"<a/><b/>", u"<a/>text",
        u"text<a/>", u"<!-- never closed <a/>", u"<a <b/>", u"<a/><!-- x",
    };
    // Both failure codes are negative, so one comparison rejects accepted text as well as a wrong
    // message.
    for (const char16_t* text : malformed) EXPECT_GE(errorPosition(text), 0) << toUtf8(text);
    // Positions are those of the text as given: removed comments and non-ASCII text before
    // the fault count as they were written, in code units.
    const long plain = errorPosition(u"<r><a></b></r>");
    ASSERT_GT(plain, 3);
    EXPECT_EQ(errorPosition(u"<!-- c -- <!-- d --><r><a></b></r>"), plain + 20);
    EXPECT_EQ(errorPosition(u"<r><!--x--><!----><a></b></r>") , plain + 15);
    EXPECT_EQ(errorPosition(u"<r>\u00E9\U0001F600<a></b></r>"), plain + 3);
    EXPECT_EQ(errorPosition(u"<a/><b/>"), errorPosition(u"<a/><!-- -- --><b/>") - 11);
}

TEST(Xml, NoDtdAndNoExternalEntities) {
    XmlElement r = XmlDocument::parse(std::string_view(
                                          "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file:///etc/hostname\">]><r a='&xxe;'>&xxe;</r>"))
                       .root();
    // The declaration does not make parsing fail, and r is still the root.
    EXPECT_EQ(r.name(), u"r");
    EXPECT_EQ(r.text(), u"&xxe;");  // left as written, never fetched
    EXPECT_EQ(r.attribute(u"a"), u"&xxe;");
}

TEST(Xml, WritesBackWhatItRead) {
    XmlElement r = XmlDocument::parse(u"<r a=\"1 &amp; 2\"><p:x>\u00E9&lt;</p:x><!-- c --><y/></r>").root();
    String written = r.toXmlString();
    // The comment is lost, but prefix, attribute and the short form of the empty element survive.
    // The ampersand and the less-than sign are escaped again, while the accented letter is written
    // as itself.
    EXPECT_EQ(written, u"<r a=\"1 &amp; 2\"><p:x>\u00E9&lt;</p:x><y/></r>");
    XmlElement again = XmlDocument::parse(written).root();
    EXPECT_EQ(again.child(u"x").text(), u"\u00E9<");
}
