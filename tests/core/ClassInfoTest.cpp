/*
 * Checks class descriptions and the registry that looks them up by name. Small classes defined
 * through the macros give a base with a subclass, two classes sharing a short name, one without a
 * factory and one without a package. The ClassInfo tests read the descriptions directly and need
 * no registration; the ClassRegistryTest ones must register first and run in a fixture that resets
 * process state around them.
 */
#include "platform/core/ClassRegistry.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/HasClassInfo.hpp"

#include <gtest/gtest.h>

#include "platform/core/Error.hpp"

using namespace platform;

namespace {

class Element : public HasClassInfo {
public:
    PLATFORM_CLASS_INFO
};
// The arguments are the class, its qualified name, its base description (null for a root) and a
// factory.
PLATFORM_DEFINE_CLASS_INFO(Element, u"guiModule.gui.basic::GuiElement", nullptr,
                           [] { return std::make_shared<Element>(); })

class Button : public Element {
public:
    PLATFORM_CLASS_INFO
    int clicks = 0;
};
// The base is given by address, and the subclass tests below rely on that link to Element.
PLATFORM_DEFINE_CLASS_INFO(Button, u"guiModule.gui.buttons::GuiGeneralButton", &Element::staticClassInfo(),
                           [] { return std::make_shared<Button>(); })

// The GPU twin: the same short name in another package.
class GpuButton : public HasClassInfo {
public:
    PLATFORM_CLASS_INFO
};
// Without a factory the class can still be named, compared and registered, but create() throws.
PLATFORM_DEFINE_CLASS_INFO(GpuButton, u"strGuiModule.gui.buttons::GuiGeneralButton", nullptr)

class Plain : public HasClassInfo {
public:
    PLATFORM_CLASS_INFO
};
PLATFORM_DEFINE_CLASS_INFO(Plain, u"Plain", nullptr, [] { return std::make_shared<Plain>(); })

class ClassRegistryTest : public ::testing::Test {
protected:
    // Registrations outlive a test otherwise: a leftover GpuButton would make the short name in
    // the lookup test ambiguous from the start.
    void SetUp() override { platform::ProcessState::reset(); }
    void TearDown() override { platform::ProcessState::reset(); }
};

}  // namespace

TEST(ClassInfo, NamesAndIdentity) {
    const ClassInfo& c = Button::staticClassInfo();
    EXPECT_EQ(c.qualifiedName(), u"guiModule.gui.buttons::GuiGeneralButton");
    // The name splits at "::": what follows is the short name, what precedes it the package. Plain
    // has no separator, so its package is empty.
    EXPECT_EQ(c.shortName(), u"GuiGeneralButton");
    EXPECT_EQ(c.packageName(), u"guiModule.gui.buttons");
    EXPECT_EQ(c.base(), &Element::staticClassInfo());
    EXPECT_EQ(c.toString(), u"[class GuiGeneralButton]");
    EXPECT_EQ(Plain::staticClassInfo().shortName(), u"Plain");
    EXPECT_EQ(Plain::staticClassInfo().packageName(), u"");
    // The most derived class answers through the base.
    Button b;
    const HasClassInfo& asBase = b;
    EXPECT_EQ(asBase.className(), u"GuiGeneralButton");
    EXPECT_EQ(asBase.qualifiedClassName(), u"guiModule.gui.buttons::GuiGeneralButton");
    // Compares addresses, since identity and not an equal name is what marks two descriptions as
    // the same class.
    EXPECT_EQ(&asBase.classInfo(), &Button::staticClassInfo());
}

TEST(ClassInfo, SubclassTests) {
    const ClassInfo& element = Element::staticClassInfo();
    const ClassInfo& button = Button::staticClassInfo();
    EXPECT_TRUE(button.isSubclassOf(element));
    // A class counts as its own subclass.
    EXPECT_TRUE(button.isSubclassOf(button));
    EXPECT_FALSE(element.isSubclassOf(button));
    EXPECT_FALSE(GpuButton::staticClassInfo().isSubclassOf(button));  // same short name, other class
    Button b;
    EXPECT_TRUE(b.isInstanceOf(element));
    EXPECT_FALSE(Element().isInstanceOf(button));
}

TEST(ClassInfo, CreatesFromFactories) {
    auto made = Button::staticClassInfo().create();
    EXPECT_EQ(&made->classInfo(), &Button::staticClassInfo());
    std::shared_ptr<Button> typed = Button::staticClassInfo().createAs<Button>();
    EXPECT_EQ(typed->clicks, 0);
    // Asking for a base type is allowed, and the object made is still a Button underneath.
    std::shared_ptr<Element> asBase = Button::staticClassInfo().createAs<Element>();
    EXPECT_TRUE(asBase->isInstanceOf(Button::staticClassInfo()));
    // The factory works here, but an Element is not a Button, so the failure is a TypeError and
    // not the ArgumentError of a class that cannot be created.
    EXPECT_THROW(Element::staticClassInfo().createAs<Button>(), TypeError);
    EXPECT_FALSE(GpuButton::staticClassInfo().canCreate());
    EXPECT_THROW(GpuButton::staticClassInfo().create(), ArgumentError);
    // A factory that returns null is reported as an error, so callers of create() do not receive
    // an empty pointer.
    ClassInfo empty(u"x::Empty", nullptr, [] { return std::shared_ptr<HasClassInfo>(); });
    EXPECT_THROW(empty.create(), ArgumentError);
}

TEST_F(ClassRegistryTest, FindsByQualifiedOrUniqueShortName) {
    ClassRegistry::registerClass(Element::staticClassInfo());
    ClassRegistry::registerClass(Button::staticClassInfo());
    ClassRegistry::registerClass(Button::staticClassInfo());  // again: no-op
    EXPECT_EQ(ClassRegistry::registered().size(), 2u);
    EXPECT_EQ(ClassRegistry::find(u"guiModule.gui.basic::GuiElement"), &Element::staticClassInfo());
    EXPECT_EQ(ClassRegistry::find(u"GuiElement"), &Element::staticClassInfo());
    EXPECT_EQ(ClassRegistry::find(u"GuiGeneralButton"), &Button::staticClassInfo());
    EXPECT_EQ(ClassRegistry::find(u"Nothing"), nullptr);
    // A partial package does not match: a lookup takes the full qualified name or the bare short
    // name.
    EXPECT_EQ(ClassRegistry::find(u"gui::GuiElement"), nullptr);
    // A second class with the same short name makes the short name ambiguous.
    ClassRegistry::registerClass(GpuButton::staticClassInfo());
    // Ambiguity gives null, the same answer as an unknown name, rather than whichever class came
    // first. Both stay reachable by qualified name.
    EXPECT_EQ(ClassRegistry::find(u"GuiGeneralButton"), nullptr);
    EXPECT_EQ(ClassRegistry::find(u"strGuiModule.gui.buttons::GuiGeneralButton"), &GpuButton::staticClassInfo());
    // Another ClassInfo under a taken qualified name is refused.
    ClassInfo impostor(u"guiModule.gui.basic::GuiElement");
    EXPECT_THROW(ClassRegistry::registerClass(impostor), ArgumentError);
    auto made = ClassRegistry::find(u"GuiElement")->create();
    EXPECT_EQ(made->className(), u"GuiElement");
}

TEST_F(ClassRegistryTest, ResetForgetsRegistrations) {
    ClassRegistry::registerClass(Plain::staticClassInfo());
    // Fatal on failure, because the check after the reset would prove nothing if the class had
    // never been registered.
    ASSERT_NE(ClassRegistry::find(u"Plain"), nullptr);
    platform::ProcessState::reset();
    EXPECT_EQ(ClassRegistry::find(u"Plain"), nullptr);
    EXPECT_TRUE(ClassRegistry::registered().empty());
}
