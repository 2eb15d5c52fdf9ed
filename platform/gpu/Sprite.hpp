#pragma once
// The GPU scene graph's container. Its objects are display objects of the one software renderer
// (x and y stay virtual, so an element can keep design units), drawn in the GPU layer beneath the
// display tree. addChild re-parents; the removals take a dispose flag that lets go of the removed
// subtree's textures (see disposeTree).
#include "platform/display/DisplayObjectContainer.hpp"

namespace platform::gpu {

class Sprite : public DisplayObjectContainer {
public:
    using DisplayObjectContainer::addChild;
    using DisplayObjectContainer::addChildAt;
    using DisplayObjectContainer::DisplayObjectContainer;

    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) override { return removeChild(child, false); }
    DisplayObjectPtr removeChildAt(int index) override { return removeChildAt(index, false); }
    void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff) override {
        removeChildren(beginIndex, endIndex, false);
    }
    virtual DisplayObjectPtr removeChild(const DisplayObjectPtr& child, bool dispose);
    virtual DisplayObjectPtr removeChildAt(int index, bool dispose);
    // An end past the last child means the last child; removed one by one through removeChildAt.
    virtual void removeChildren(int beginIndex, int endIndex, bool dispose);

    // Lets go of every texture in the subtree (images draw nothing afterwards).
    static void disposeTree(DisplayObject& object);
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform::gpu
