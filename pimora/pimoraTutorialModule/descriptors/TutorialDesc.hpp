#pragma once
// One lesson of a tutorial file: its number, its name and its sections in file order.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/String.hpp"

namespace pimora {

class TutorialSectionDescriptor;

class TutorialDesc {
public:
    uint32_t id = 0;
    platform::String lessonID;  // the lesson's name
    std::vector<std::shared_ptr<TutorialSectionDescriptor>> sections;
    bool isFinished = false;
};

using TutorialDescPtr = std::shared_ptr<TutorialDesc>;

}  // namespace pimora
