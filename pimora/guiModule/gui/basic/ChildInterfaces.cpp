/*
 * Tracks children by the interfaces they implement and runs a clear or reset operation over them.
 * submit fills the interface list, track tests a child against it, and both track and untrack
 * update m_children (lists by interface) and m_records (one record by child address). Interfaces
 * must be submitted before the children they should catch.
 */
#include "pimora/guiModule/gui/basic/ChildInterfaces.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/Error.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

namespace pimora {

void ChildInterfaces::submit(std::type_index key, TypeTest implementedBy, Operation clearOperation,
                             Operation resetOperation) {
    for (const Interface& iface : m_interfaces)
        if (iface.key == key) throw platform::Error(u"cant submit interface more than once");
    m_interfaces.push_back(
        Interface{key, std::move(implementedBy), std::move(clearOperation), std::move(resetOperation)});
}

size_t ChildInterfaces::trackedCount(std::type_index key) const {
    auto it = m_children.find(key);
    return it == m_children.end() ? 0 : it->second.size();
}

void ChildInterfaces::run(Operation Interface::*which) const {
    // Operations and lists are copied first, since an operation may change this object while it
    // runs. The weak entries are locked one by one, so a child that died in the meantime is
    // skipped.
    std::vector<std::pair<Operation, std::vector<std::weak_ptr<platform::DisplayObject>>>> calls;
    for (const Interface& iface : m_interfaces) {
        const Operation& op = iface.*which;
        if (!op) continue;
        auto it = m_children.find(iface.key);
        if (it == m_children.end() || it->second.empty()) continue;
        calls.emplace_back(op, it->second);
    }
    for (const auto& [op, children] : calls)
        for (const auto& weak : children)
            if (auto child = weak.lock()) op(*child);
}

void ChildInterfaces::track(const platform::DisplayObjectPtr& child) {
    if (!child) return;
    for (const Interface& iface : m_interfaces) {
        if (!iface.implementedBy || !iface.implementedBy(*child)) continue;
        m_children[iface.key].push_back(child);
        // Overwrites because the map is keyed by address: a new child may reuse the address of a
        // dead one, whose expired weak pointer must not stay.
        m_records.insert_or_assign(child.get(), Record{child, iface.key});
    }
}

void ChildInterfaces::untrack(const platform::DisplayObject* child) {
    auto rec = m_records.find(child);
    if (rec == m_records.end()) return;
    // Copied, since erasing the record destroys the key it holds.
    const std::type_index key = rec->second.key;
    m_records.erase(rec);
    auto list = m_children.find(key);
    if (list == m_children.end()) return;
    auto& entries = list->second;
    auto first = std::find_if(entries.begin(), entries.end(),
                              [child](const auto& weak) { return weak.lock().get() == child; });
    if (first != entries.end()) entries.erase(first);
}

void ChildInterfaces::untrackDetached(const platform::DisplayObjectContainer* owner) {
    // Collected first, because untrack erases from m_records and would invalidate the loop's
    // iterator.
    std::vector<const platform::DisplayObject*> gone;
    for (const auto& [key, record] : m_records) {
        auto child = record.child.lock();
        if (!child || child->parent() != owner) gone.push_back(key);
    }
    for (const auto* child : gone) untrack(child);
}

void ChildInterfaces::clear() {
    m_interfaces.clear();
    m_children.clear();
    m_records.clear();
}

}  // namespace pimora
