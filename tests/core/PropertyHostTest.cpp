/*
 * Checks access to an object's members by name through a table of getters and setters. Box fills
 * such a table from member-function pointers, ClampedBox chains its own table to it, and the tests
 * go mostly through the PropertyHost interface to see values converted, setters reached and errors
 * raised. The last test works on bare tables to show what happens when an entry is replaced.
 */
#include "platform/core/PropertyTableHost.hpp"

#include <gtest/gtest.h>

#include "platform/core/Error.hpp"

using namespace platform;

namespace {

class Box : public PropertyTableHost {
public:
    virtual double y() const { return m_y; }
    // Virtual, so a call through the pointer &Box::setY stored in the table still runs the
    // override of the object's own class. The counter shows how often a write got here.
    virtual void setY(double v) {
        m_y = v;
        ++writes;
    }
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    int32_t count() const { return m_count; }
    void setCount(int32_t c) { m_count = c; }
    uint32_t color() const { return m_color; }
    void setColor(uint32_t c) { m_color = c; }
    String label() const { return m_label; }
    void setLabel(const String& s) { m_label = s; }
    // Registered without a setter, which makes the property read-only by name.
    double area() const { return 42; }
    int writes = 0;

protected:
    const PropertyTable& propertyTable() const override {
        // Built on the first call and kept for the rest of the process, so a subclass table can
        // safely point to it as its parent.
        static const PropertyTable t = PropertyTable()
                                           .add(u"y", &Box::y, &Box::setY)
                                           .add(u"visible", &Box::visible, &Box::setVisible)
                                           .add(u"count", &Box::count, &Box::setCount)
                                           .add(u"color", &Box::color, &Box::setColor)
                                           .add(u"label", &Box::label, &Box::setLabel)
                                           .add(u"area", &Box::area);
        return t;
    }

private:
    double m_y = 0;
    bool m_visible = true;
    int32_t m_count = 0;
    uint32_t m_color = 0;
    String m_label;
};

// Overrides the setter and adds a property of its own; reached by name, the override runs.
class ClampedBox : public Box {
public:
    // Goes through Box::setY because m_y is private to Box, and so the write is still counted.
    void setY(double v) override { Box::setY(v < 0 ? 0 : v); }
    double depth() const { return m_depth; }
    void setDepth(double d) { m_depth = d; }

protected:
    const PropertyTable& propertyTable() const override {
        // The qualified call skips virtual dispatch. An unqualified one would enter this same
        // function again while its static is still being initialised.
        static const PropertyTable t = PropertyTable(&Box::propertyTable()).add(u"depth", &ClampedBox::depth, &ClampedBox::setDepth);
        return t;
    }

private:
    double m_depth = 0;
};

}  // namespace

TEST(PropertyHost, ReadsAndWritesThroughTheTable) {
    Box b;
    PropertyHost& h = b;
    EXPECT_TRUE(h.hasProperty(u"y"));
    EXPECT_FALSE(h.hasProperty(u"z"));
    h.setProperty(u"y", 12.5);
    EXPECT_EQ(b.y(), 12.5);
    EXPECT_EQ(h.getNumber(u"y"), 12.5);
    h.setNumber(u"y", -3);
    EXPECT_EQ(h.getProperty(u"y").asNumber(), -3);
    // One write came from setProperty and one from setNumber; both end in the same setter.
    EXPECT_EQ(b.writes, 2);
    // Values convert with the runtime's rules on the way in.
    h.setProperty(u"visible", Value(u"false"));  // a non-empty text is true
    EXPECT_TRUE(b.visible());
    h.setProperty(u"visible", Value(0));
    EXPECT_FALSE(b.visible());
    EXPECT_TRUE(h.getProperty(u"visible").isBoolean());
    h.setProperty(u"count", Value(u"-30"));
    EXPECT_EQ(b.count(), -30);
    // -1 wraps modulo 2^32 to 4294967295 on its way into an unsigned setter.
    h.setProperty(u"color", Value(-1));
    EXPECT_EQ(b.color(), 4294967295u);
    h.setProperty(u"label", Value(1.5));
    EXPECT_EQ(b.label(), u"1.5");
    EXPECT_EQ(h.getProperty(u"label").asString(), u"1.5");
    // Absent reads as undefined; writes to absent or read-only properties fail.
    EXPECT_TRUE(h.getProperty(u"z").isUndefined());
    EXPECT_THROW(h.setProperty(u"z", 1.0), ReferenceError);
    EXPECT_EQ(h.getNumber(u"area"), 42);
    EXPECT_THROW(h.setProperty(u"area", 1.0), ReferenceError);
}

TEST(PropertyHost, SubclassTablesExtendAndRouteToOverrides) {
    ClampedBox c;
    PropertyHost& h = c;
    h.setProperty(u"y", -10.0);
    EXPECT_EQ(c.y(), 0);  // the override clamped it
    h.setProperty(u"y", 7.0);
    EXPECT_EQ(h.getNumber(u"y"), 7);
    h.setProperty(u"depth", 3.0);
    EXPECT_EQ(c.depth(), 3);
    EXPECT_TRUE(h.hasProperty(u"depth"));
    // Adding depth to the subclass table must not change the parent table that plain Box objects
    // use.
    EXPECT_FALSE(Box().hasProperty(u"depth"));
    // The parent's names come first, in the order they were added, followed by the subclass's own.
    EXPECT_EQ(c.propertyNames(), (std::vector<String>{u"y", u"visible", u"count", u"color", u"label", u"area", u"depth"}));
}

TEST(PropertyHost, TableEntriesCanBeReplaced) {
    PropertyTable base;
    double store = 0;
    // Both functions hold store by reference, so it has to outlive the table; here they share a
    // scope.
    base.add(u"v", [&](const PropertyHost&) { return Value(store); }, [&](PropertyHost&, const Value& v) { store = v.toNumber(); });
    PropertyTable derived(&base);
    // Hides the parent's entry as a whole: the setter is not inherited, so v is read-only through
    // derived, while base keeps its own. The name is still listed once.
    derived.add(u"v", [](const PropertyHost&) { return Value(99); });
    // Getters take a host even if, like this one, they ignore it.
    Box dummy;
    ASSERT_NE(derived.find(u"v"), nullptr);
    EXPECT_EQ(derived.find(u"v")->get(dummy).asNumber(), 99);
    EXPECT_FALSE(static_cast<bool>(derived.find(u"v")->set));
    EXPECT_TRUE(static_cast<bool>(base.find(u"v")->set));
    EXPECT_EQ(derived.names(), std::vector<String>{u"v"});
    EXPECT_EQ(derived.find(u"w"), nullptr);
}
