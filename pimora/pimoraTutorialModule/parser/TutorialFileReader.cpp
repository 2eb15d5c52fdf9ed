/*
 * Turns the XML tree of a tutorial into linked lesson, section and exit records in one pass.
 * Numbers, lists and window locations go through TutorialValueForms, while other attributes are
 * copied as text. Each section points back at its lesson, and the exit record shares the last
 * lesson. The result holds no reading state, so every call builds fresh records with their
 * finished flags cleared.
 */
#include "pimora/pimoraTutorialModule/parser/TutorialFileReader.hpp"

#include "pimora/pimoraTutorialModule/TutorialEnum.hpp"
#include "pimora/pimoraTutorialModule/parser/TutorialValueForms.hpp"

namespace pimora {

namespace {

using F = TutorialValueForms;

TutorialSectionDescriptorPtr readSection(const platform::XmlElement& e, TutorialDesc& lesson) {
    auto s = std::make_shared<TutorialSectionDescriptor>();
    // This is a plain pointer, valid only while the lesson lives; whoever keeps a section must
    // keep its lesson too.
    s->tutorial = &lesson;
    s->sectionID = F::toUnsigned(e.attribute(u"id"));
    s->text = e.attribute(u"text");
    s->soundFileID = e.attribute(u"soundFile");
    s->attachedItemID = e.attribute(u"attachedItemID");
    s->action = e.attribute(u"action");
    s->preSection = e.attribute(u"preSection");
    s->postSection = e.attribute(u"postSection");
    s->visualAction = F::toList(e.attribute(u"visual"));
    s->delay = F::toUnsigned(e.attribute(u"delay"));
    s->pause = F::toUnsigned(e.attribute(u"pause"));
    s->tutorialWindowLocation = F::toLocation(e.attribute(u"windowLocation"));
    s->okAnnotation = e.attribute(u"okAnnotation");
    s->exception = F::toList(e.attribute(u"exceptions"));
    s->xDisplacement = F::toInteger(e.attribute(u"xDisplacement"));
    s->yDisplacement = F::toInteger(e.attribute(u"yDisplacement"));
    s->isFinished = false;
    // An absent action reads as "" and not as "null", so OK does not end such a section.
    s->onGreatClickNext = s->action == TutorialEnum::null_action || s->action == TutorialEnum::WindowEvent;
    return s;
}

}  // namespace

TutorialFileReader::Contents TutorialFileReader::read(const platform::XmlElement& root) {
    Contents c;
    for (const platform::XmlElement& block : root.children(u"Lessons")) {
        for (const platform::XmlElement& l : block.children()) {
            // The lesson is allocated before its sections are read because they store its address,
            // which stays the same when the shared pointer is copied into the list.
            auto lesson = std::make_shared<TutorialDesc>();
            for (const platform::XmlElement& section : l.children()) lesson->sections.push_back(readSection(section, *lesson));
            lesson->id = F::toUnsigned(l.attribute(u"id"));
            lesson->lessonID = l.attribute(u"name");
            lesson->isFinished = false;
            c.lessons.push_back(lesson);
        }
    }
    c.exit = std::make_shared<TutorialExitDescriptor>();
    const platform::XmlElement e = root.child(u"Exit");
    TutorialExitDescriptor& x = *c.exit;
    x.ID = F::toUnsigned(e.attribute(u"id"));
    x.text = e.attribute(u"text");
    x.tutorialWindowLocation = F::toLocation(e.attribute(u"windowLocation"));
    x.okAnnotation = e.attribute(u"okAnnotation");
    x.cancelAnnotation = e.attribute(u"cancelAnnotation");
    x.pauseFunction = e.attribute(u"pauseFunction");
    x.okFunction = e.attribute(u"okFunction");
    x.continueFunction = e.attribute(u"continueFunction");
    x.cancelFunction = e.attribute(u"cancelFunction");
    // With no lessons the pointer stays null, and back() must not be called on the empty list.
    if (!c.lessons.empty()) x.tutorial = c.lessons.back();
    return c;
}

}  // namespace pimora
