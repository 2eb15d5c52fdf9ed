// Reading tutorial files into their records: every attribute and its default, bad values,
// lists, locations, several lesson blocks and the exit popup.
#include <gtest/gtest.h>

#include "pimora/pimoraTutorialModule/parser/TutorialFileReader.hpp"
#include "pimora/pimoraTutorialModule/parser/TutorialValueForms.hpp"
#include "platform/core/XmlDocument.hpp"

namespace tutorialtest {
namespace {

using namespace pimora;
using platform::String;
using Strings = std::vector<String>;

// The parsed document is a temporary that dies on return, so the tests look only at the records
// handed back, not at the XML.
TutorialFileReader::Contents read(const String& text) {
    return TutorialFileReader::read(platform::XmlDocument::parse(text).root());
}

TEST(TutorialFileReader, ReadsEveryAttributeOfLessonsSectionsAndExit) {
    // The lesson and section elements are named L, S and Section here and T or Any at the root,
    // yet they are read alike: their place under Lessons counts, not their name. The text inside S
    // must not replace its text attribute.
    const auto c = read(
        u"<Any><Lessons><L id='3' name='intro'>"
        u"<S id='7' text='Hi {user}' soundFile='ding' attachedItemID='btn' action='Click' preSection='pre' "
        u"postSection='post' visual='ArrowTop,OscillatingGlow' delay='4' pause='250' windowLocation='TOP_RIGHT' "
        u"okAnnotation='Next' exceptions='a,b' xDisplacement='-5' yDisplacement='6'>ignored text</S>"
        u"<Section action='WindowEvent'/></L></Lessons>"
        u"<Exit id='9' text='Quit?' okAnnotation='Yes' cancelAnnotation='No' pauseFunction='p' okFunction='o' "
        u"continueFunction='c' cancelFunction='n' windowLocation='BOTTOM_LEFT'/></Any>");
    ASSERT_EQ(c.lessons.size(), 1u);
    const TutorialDesc& lesson = *c.lessons[0];
    EXPECT_EQ(lesson.id, 3u);
    EXPECT_EQ(lesson.lessonID, u"intro");
    EXPECT_FALSE(lesson.isFinished);
    ASSERT_EQ(lesson.sections.size(), 2u);
    const TutorialSectionDescriptor& s = *lesson.sections[0];
    EXPECT_EQ(s.sectionID, 7u);
    EXPECT_EQ(s.text, u"Hi {user}");
    EXPECT_EQ(s.soundFileID, u"ding");
    EXPECT_EQ(s.attachedItemID, u"btn");
    EXPECT_EQ(s.action, u"Click");
    EXPECT_EQ(s.preSection, u"pre");
    EXPECT_EQ(s.postSection, u"post");
    EXPECT_EQ(s.visualAction, (Strings{u"ArrowTop", u"OscillatingGlow"}));
    EXPECT_EQ(s.delay, 4u);
    EXPECT_EQ(s.pause, 250u);
    EXPECT_EQ(s.tutorialWindowLocation, 2u);
    EXPECT_EQ(s.okAnnotation, u"Next");
    EXPECT_EQ(s.exception, (Strings{u"a", u"b"}));
    EXPECT_EQ(s.xDisplacement, -5);
    EXPECT_EQ(s.yDisplacement, 6);
    // The back pointer must be the very record held in the list, not an equal copy, so addresses
    // are compared.
    EXPECT_EQ(s.tutorial, &lesson);
    // Whether a section moves on by itself is derived from its action: Click waits for that event,
    // while WindowEvent in the second section sets the flag.
    EXPECT_FALSE(s.onGreatClickNext);
    EXPECT_TRUE(lesson.sections[1]->onGreatClickNext);
    EXPECT_TRUE(s.onTutorialStart.empty());

    const TutorialExitDescriptor& x = *c.exit;
    EXPECT_EQ(x.ID, 9u);
    EXPECT_EQ(x.text, u"Quit?");
    EXPECT_EQ(x.okAnnotation, u"Yes");
    EXPECT_EQ(x.cancelAnnotation, u"No");
    // Four different letters make a mix-up between the function attributes show at once.
    EXPECT_EQ((Strings{x.pauseFunction, x.okFunction, x.continueFunction, x.cancelFunction}),
              (Strings{u"p", u"o", u"c", u"n"}));
    EXPECT_EQ(x.tutorialWindowLocation, 3u);
    // The exit record is tied to the last lesson read, which here is also the only one.
    EXPECT_EQ(x.tutorial, c.lessons.back());
}

TEST(TutorialFileReader, MissingAndBadValuesReadAsTheFormsSay) {
    const auto c = read(
        u"<T><Lessons><L><S/><S action='null' delay='-1' pause='soon' id='0x10' windowLocation='middle' "
        u"visual='ArrowTop, OscillatingGlow'/></L></Lessons>"
        u"<Lessons><L id='2'/></Lessons><Exit/></T>");
    ASSERT_EQ(c.lessons.size(), 2u);  // both blocks, in order
    EXPECT_EQ(c.lessons[0]->id, 0u);
    EXPECT_EQ(c.lessons[0]->lessonID, u"");
    EXPECT_EQ(c.lessons[1]->id, 2u);
    const TutorialSectionDescriptor& bare = *c.lessons[0]->sections[0];
    EXPECT_EQ(bare.action, u"");
    EXPECT_FALSE(bare.onGreatClickNext);  // waits for an event of the empty type
    // A missing list attribute gives one empty string, not an empty list, so code that walks the
    // list meets one blank entry.
    EXPECT_EQ(bare.visualAction, Strings{u""});
    EXPECT_EQ(bare.exception, Strings{u""});
    EXPECT_EQ(bare.delay, 0u);
    // With no location given, the section gets 6, the value of MIDDLE.
    EXPECT_EQ(bare.tutorialWindowLocation, 6u);
    const TutorialSectionDescriptor& odd = *c.lessons[0]->sections[1];
    // The word null as action sets the flag, unlike a missing action, which is kept as empty text
    // and leaves it off.
    EXPECT_TRUE(odd.onGreatClickNext);
    // A negative number wraps round in 32 bits: -1 becomes 2^32 - 1.
    EXPECT_EQ(odd.delay, 4294967295u);
    EXPECT_EQ(odd.pause, 0u);
    EXPECT_EQ(odd.sectionID, 16u);
    // The lower-case word is not recognised; it ends at 6 because that is the fallback, not
    // because it matches MIDDLE.
    EXPECT_EQ(odd.tutorialWindowLocation, 6u);
    // Only the comma separates entries and nothing is trimmed, so the blank after it stays part of
    // the second name.
    EXPECT_EQ(odd.visualAction, (Strings{u"ArrowTop", u" OscillatingGlow"}));
    EXPECT_EQ(c.exit->text, u"");
    EXPECT_EQ(c.exit->okFunction, u"");
    // With two Lessons blocks the exit goes to the last lesson of the last block.
    EXPECT_EQ(c.exit->tutorial, c.lessons[1]);

    // The first of several Exit elements wins, and without lessons it has no tutorial to point to.
    const auto none = read(u"<T><Exit text='first'/><Exit text='second'/></T>");
    EXPECT_TRUE(none.lessons.empty());
    EXPECT_EQ(none.exit->text, u"first");
    EXPECT_EQ(none.exit->tutorial, nullptr);
}

TEST(TutorialValueForms, NumbersListsAndLocations) {
    EXPECT_EQ(TutorialValueForms::toUnsigned(u" 12 "), 12u);
    // The fraction is cut off, not rounded.
    EXPECT_EQ(TutorialValueForms::toUnsigned(u"1.9"), 1u);
    EXPECT_EQ(TutorialValueForms::toUnsigned(u"0xFF"), 255u);
    // Values past 32 bits keep their low part: 4294967297 is 2^32 + 1, which leaves 1.
    EXPECT_EQ(TutorialValueForms::toUnsigned(u"4294967297"), 1u);
    // The signed form wraps the same way, so 2^32 - 1 reads as -1.
    EXPECT_EQ(TutorialValueForms::toInteger(u"4294967295"), -1);
    EXPECT_EQ(TutorialValueForms::toInteger(u"x"), 0);
    // Four commas make five entries, with the empty ones at both ends and in the middle kept.
    EXPECT_EQ(TutorialValueForms::toList(u",a,,b,"), (Strings{u"", u"a", u"", u"b", u""}));
    // The last two rows are unknown words that fall back to 6.
    const std::vector<std::pair<String, uint32_t>> locations = {
        {u"TOP_LEFT", 0}, {u"TOP_MID", 1},     {u"TOP_RIGHT", 2}, {u"BOTTOM_LEFT", 3},
        {u"BOTTOM_MID", 4}, {u"BOTTOM_RIGHT", 5}, {u"MIDDLE", 6},    {u"top_left", 6}, {u"", 6}};
    for (const auto& [word, value] : locations) EXPECT_EQ(TutorialValueForms::toLocation(word), value);
}

}  // namespace
}  // namespace tutorialtest
