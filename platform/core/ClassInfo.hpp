#pragma once
// A class as a value: its qualified name ("guiModule.gui.basic::GuiElement": the package
// path, "::", the class name), its base class, and optionally a factory that makes an
// instance, for classes that are created from their name. ClassInfo objects are statics
// (one per class) and are compared by address.
//
// In a class (a HasClassInfo) say, in a public section:
//     PLATFORM_CLASS_INFO
// and in its source file:
//     PLATFORM_DEFINE_CLASS_INFO(GuiElement, u"guiModule.gui.basic::GuiElement", nullptr)
// or, with a base class and a factory:
//     PLATFORM_DEFINE_CLASS_INFO(GuiButton, u"guiModule.gui.buttons::GuiButton",
//                                &GuiElement::staticClassInfo(), [] { return GuiButton::make(); })
#include <functional>
#include <memory>

#include "platform/core/String.hpp"

namespace platform {

class HasClassInfo;

class ClassInfo {
public:
    using Factory = std::function<std::shared_ptr<HasClassInfo>()>;

    explicit ClassInfo(String qualifiedName, const ClassInfo* base = nullptr, Factory factory = {});
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    const String& qualifiedName() const { return m_qualifiedName; }
    const String& shortName() const { return m_shortName; }
    const String& packageName() const { return m_packageName; }  // "" when there is none
    const ClassInfo* base() const { return m_base; }

    // This class or one derived from it: the runtime's "is" test on classes.
    bool isSubclassOf(const ClassInfo& other) const;

    bool canCreate() const { return static_cast<bool>(m_factory); }
    // A new instance; ArgumentError when the class has no factory.
    std::shared_ptr<HasClassInfo> create() const;
    // A new instance as T; TypeError when it is not a T.
    template <class T>
    std::shared_ptr<T> createAs() const;

    // The class's text form: "[class GuiElement]".
    String toString() const;

private:
    [[noreturn]] void wrongInstanceType() const;

    String m_qualifiedName;
    String m_shortName;
    String m_packageName;
    const ClassInfo* m_base;
    Factory m_factory;
};

}  // namespace platform

#include "platform/core/HasClassInfo.hpp"

namespace platform {

template <class T>
std::shared_ptr<T> ClassInfo::createAs() const {
    std::shared_ptr<HasClassInfo> made = create();
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(made);
    if (!typed) wrongInstanceType();
    return typed;
}

}  // namespace platform
