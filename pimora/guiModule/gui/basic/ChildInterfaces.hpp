#pragma once
// A screen's child interfaces (both layers' screens keep one): interfaces registered by a type
// test and two operations (clear and reset, either may be empty), and the children tracked under
// them as they are added (never retroactively), held weakly. A child matching several interfaces
// is listed under each, and its descriptor is the last that matched: untracking takes it out of
// that one's list only (one entry).
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/display/DisplayObject.hpp"

namespace platform {
class DisplayObjectContainer;
}

namespace pimora {

class ChildInterfaces {
public:
    using Operation = std::function<void(platform::DisplayObject&)>;
    using TypeTest = std::function<bool(platform::DisplayObject&)>;

    // The second registration of a key raises the plain error "cant submit interface more than
    // once".
    void submit(std::type_index key, TypeTest implementedBy, Operation clearOperation, Operation resetOperation);
    // The interface I, its operations given as member functions (null: none).
    template <class I>
    void submit(void (I::*clearOperation)(), void (I::*resetOperation)()) {
        auto call = [](void (I::*op)()) -> Operation {
            if (!op) return {};
            return [op](platform::DisplayObject& child) {
                if (auto* typed = dynamic_cast<I*>(&child)) (typed->*op)();
            };
        };
        submit(std::type_index(typeid(I)),
               [](platform::DisplayObject& child) { return dynamic_cast<I*>(&child) != nullptr; },
               call(clearOperation), call(resetOperation));
    }
    // How many entries the interface's list holds (a child added twice counts twice).
    size_t trackedCount(std::type_index key) const;

    // A null child is ignored.
    void track(const platform::DisplayObjectPtr& child);
    // An untracked child is ignored.
    void untrack(const platform::DisplayObject* child);
    // Untracks every tracked child that is gone or no longer a child of owner.
    void untrackDetached(const platform::DisplayObjectContainer* owner);

    // Each interface's clear (reset) operation on its tracked children, interfaces in
    // registration order, children in the order they were tracked; the lists are taken as they
    // are when the call starts, since an operation may add or remove children.
    void runClear() { run(&Interface::clearOperation); }
    void runReset() { run(&Interface::resetOperation); }

    // Forgets every interface and every tracked child.
    void clear();

private:
    struct Interface {
        std::type_index key;
        TypeTest implementedBy;
        Operation clearOperation;
        Operation resetOperation;
    };
    struct Record {
        std::weak_ptr<platform::DisplayObject> child;
        std::type_index key;
    };
    void run(Operation Interface::*which) const;

    std::vector<Interface> m_interfaces;
    std::map<std::type_index, std::vector<std::weak_ptr<platform::DisplayObject>>> m_children;
    std::map<const platform::DisplayObject*, Record> m_records;
};

}  // namespace pimora
