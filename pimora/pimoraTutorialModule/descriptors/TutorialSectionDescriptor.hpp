#pragma once
// One section (step) of a lesson, as read from the tutorial file. soundFileID, exception,
// xDisplacement and yDisplacement are read and kept for the host; onTutorialStart and
// onTutorialComplete are never filled.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/String.hpp"

namespace pimora {

class TutorialDesc;

class TutorialSectionDescriptor {
public:
    uint32_t sectionID = 0;
    platform::String text;
    platform::String soundFileID;
    platform::String attachedItemID;  // "null" or "" for no element
    platform::String onTutorialStart;
    platform::String onTutorialComplete;
    platform::String action;
    platform::String preSection;
    platform::String postSection;
    std::vector<platform::String> visualAction;
    uint32_t delay = 0;  // seconds
    bool isFinished = false;
    uint32_t tutorialWindowLocation = 6;
    platform::String okAnnotation;
    bool onGreatClickNext = false;  // OK ends the section ("null" and "WindowEvent")
    std::vector<platform::String> exception;
    int32_t xDisplacement = 0;
    int32_t yDisplacement = 0;
    TutorialDesc* tutorial = nullptr;  // the lesson that owns the section
    uint32_t pause = 0;  // milliseconds
};

using TutorialSectionDescriptorPtr = std::shared_ptr<TutorialSectionDescriptor>;

}  // namespace pimora
