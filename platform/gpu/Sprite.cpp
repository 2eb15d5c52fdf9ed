/*
 * Detaches children through the base container first, then, when asked, disposes the textures of
 * each removed subtree by walking it from the top.
 */
#include "platform/gpu/Sprite.hpp"

#include <algorithm>

#include "platform/gpu/Image.hpp"

namespace platform::gpu {

DisplayObjectPtr Sprite::removeChild(const DisplayObjectPtr& child, bool dispose) {
    DisplayObjectPtr removed = DisplayObjectContainer::removeChild(child);
    if (dispose && removed) disposeTree(*removed);
    return removed;
}

DisplayObjectPtr Sprite::removeChildAt(int index, bool dispose) {
    DisplayObjectPtr removed = DisplayObjectContainer::removeChildAt(index);
    if (dispose && removed) disposeTree(*removed);
    return removed;
}

void Sprite::removeChildren(int beginIndex, int endIndex, bool dispose) {
    if (beginIndex < 0) return DisplayObjectContainer::removeChildren(beginIndex, endIndex);  // its range error
    int last = std::min(endIndex, numChildren() - 1);
    // The count is fixed up front because each removal shifts the next child into beginIndex: with
    // 5 children, begin 1 and end 3, index 1 is removed three times. Without children, last is -1
    // and nothing is removed.
    for (int n = last - beginIndex + 1; n > 0; --n) removeChildAt(beginIndex, dispose);
}

void Sprite::disposeTree(DisplayObject& object) {
    if (auto* image = dynamic_cast<Image*>(&object)) image->dispose();
    if (auto* container = object.asContainer()) {
        for (int i = 0; i < container->numChildren(); ++i) disposeTree(*container->getChildAt(i));
    }
}

}  // namespace platform::gpu
