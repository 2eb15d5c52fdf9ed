#pragma once
// The exit popup of a tutorial file: its question, its two labels and the host callbacks run
// around it. ID and tutorialWindowLocation are read and kept; the displacements stay 0.
#include <cstdint>
#include <memory>

#include "pimora/pimoraTutorialModule/descriptors/TutorialDesc.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class TutorialExitDescriptor {
public:
    uint32_t ID = 0;
    platform::String text;
    uint32_t tutorialWindowLocation = 6;
    platform::String okAnnotation;
    platform::String continueFunction;
    platform::String pauseFunction;
    platform::String cancelAnnotation;
    int32_t xDisplacement = 0;
    int32_t yDisplacement = 0;
    platform::String okFunction;
    platform::String cancelFunction;
    TutorialDescPtr tutorial;  // the last lesson read, or null
};

using TutorialExitDescriptorPtr = std::shared_ptr<TutorialExitDescriptor>;

}  // namespace pimora
