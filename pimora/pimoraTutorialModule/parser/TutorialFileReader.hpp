#pragma once
// Reads a tutorial file into its records: every child element of every root child named
// `Lessons` is a lesson, every child element of a lesson a section, whatever their element
// names, all in document order; the root's first `Exit` child is the exit popup. Only
// attributes are read; an absent one reads as "" (0 for numbers).
#include <vector>

#include "pimora/pimoraTutorialModule/descriptors/TutorialDesc.hpp"
#include "pimora/pimoraTutorialModule/descriptors/TutorialExitDescriptor.hpp"
#include "pimora/pimoraTutorialModule/descriptors/TutorialSectionDescriptor.hpp"
#include "platform/core/XmlElement.hpp"

namespace pimora {

class TutorialFileReader {
public:
    TutorialFileReader() = delete;
    struct Contents {
        std::vector<TutorialDescPtr> lessons;
        TutorialExitDescriptorPtr exit;  // never null
    };
    static Contents read(const platform::XmlElement& root);
};

}  // namespace pimora
