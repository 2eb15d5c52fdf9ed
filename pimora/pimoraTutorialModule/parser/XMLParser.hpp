#pragma once
// The reader of the `tutorialSettings` section: each child element, whatever its element name,
// is read by its `name` and `value` attributes into TutorialSettings and the window's statics,
// with one log line per key read. Names it does not know are skipped without a word.
#include <functional>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/XmlElement.hpp"

namespace pimora {

class XMLParser {
public:
    static const platform::ClassInfo& staticClassInfo();
    XMLParser() = delete;
    // Reads the section (nothing to read when it is null), then calls onComplete.
    static void ParseXML(const platform::XmlElement& settings, const std::function<void()>& onComplete);
};

}  // namespace pimora
