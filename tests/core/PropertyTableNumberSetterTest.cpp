/*
 * Checks the direct number path of property table entries, which hands a double to a setter
 * without wrapping it in a Value. Gauge has one property for each setter argument type, and the
 * main test writes the same number by both paths into two fresh objects and compares what they
 * read back. The other tests check that the path reaches overrides and that it comes and goes with
 * the kind of entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/PropertyTableHost.hpp"

using namespace platform;

namespace {

class Gauge : public PropertyTableHost {
public:
    double level() const { return m_level; }
    virtual void setLevel(double v) {
        m_level = v;
        ++writes;
    }
    float gain() const { return m_gain; }
    void setGain(float v) { m_gain = v; }
    int32_t steps() const { return m_steps; }
    void setSteps(int32_t v) { m_steps = v; }
    uint32_t mask() const { return m_mask; }
    void setMask(uint32_t v) { m_mask = v; }
    bool on() const { return m_on; }
    void setOn(bool v) { m_on = v; }
    String label() const { return m_label; }
    void setLabel(const String& v) { m_label = v; }
    double peak() const { return 7; }
    int writes = 0;

    // Public and static, so the tests can fetch entries without having an object; propertyTable
    // hands out this same table.
    static const PropertyTable& table() {
        static const PropertyTable t = PropertyTable()
                                           .add(u"level", &Gauge::level, &Gauge::setLevel)
                                           .add(u"gain", &Gauge::gain, &Gauge::setGain)
                                           .add(u"steps", &Gauge::steps, &Gauge::setSteps)
                                           .add(u"mask", &Gauge::mask, &Gauge::setMask)
                                           .add(u"on", &Gauge::on, &Gauge::setOn)
                                           .add(u"label", &Gauge::label, &Gauge::setLabel)
                                           .add(u"peak", &Gauge::peak);
        return t;
    }

protected:
    const PropertyTable& propertyTable() const override { return table(); }

private:
    double m_level = 0;
    float m_gain = 0;
    int32_t m_steps = 0;
    uint32_t m_mask = 0;
    bool m_on = false;
    String m_label;
};

class HalvingGauge : public Gauge {
public:
    // The halving makes it visible which setter ran: 9 becomes 4.5 here and would stay 9 in the
    // base.
    void setLevel(double v) override { Gauge::setLevel(v / 2); }
};

}  // namespace

// The number path ends where setProperty with the same number as a Value ends, for every kind
// of setter argument and the awkward numbers.
TEST(PropertyTableNumberSetter, MatchesTheBoxedSetter) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 4294967301 is 2^32 + 5 and -2147483649 is one below the int32 range, so both must wrap for
    // the integer setters. 1e-300 is too small for a float and becomes 0 there, yet as a boolean
    // it is still true.
    const double numbers[] = {0, -0.0, 2.5, -1.5, 1e-300, 4294967301.0, -2147483649.0, 1e20, nan, inf, -inf};
    for (const char16_t* prop : {u"level", u"gain", u"steps", u"mask", u"on", u"label"}) {
        const PropertyTable::Entry* e = Gauge::table().find(prop);
        // Asserts rather than expects, because the entry is dereferenced right after.
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(static_cast<bool>(e->setNumber)) << toUtf8(prop);
        for (double v : numbers) {
            // Two new objects per number, so a value left by an earlier write cannot hide a write
            // that did nothing.
            Gauge viaNumber, viaValue;
            e->setNumber(viaNumber, v);
            viaValue.setProperty(prop, Value(v));
            const Value got = viaNumber.getProperty(prop), want = viaValue.getProperty(prop);
            // Strict equality in the script sense holds NaN unequal to NaN, so two NaN results are
            // recognised separately. Only the level and gain properties can give them back as
            // numbers.
            const bool bothNaN = got.isNumber() && want.isNumber() && std::isnan(got.asNumber()) && std::isnan(want.asNumber());
            EXPECT_TRUE(bothNaN || got.strictEquals(want)) << toUtf8(prop) << " " << v << ": " << toUtf8(got.toString())
                                                           << " != " << toUtf8(want.toString());
        }
    }
    Gauge g;
    Gauge::table().find(u"steps")->setNumber(g, 4294967301.0);
    // 4294967301 - 4294967296 = 5.
    EXPECT_EQ(g.steps(), 5);
    Gauge::table().find(u"mask")->setNumber(g, -1);
    EXPECT_EQ(g.mask(), 4294967295u);
    Gauge::table().find(u"label")->setNumber(g, 1.5);
    EXPECT_EQ(g.label(), u"1.5");
}

TEST(PropertyTableNumberSetter, ReachesTheOverrideOfTheObjectsClass) {
    HalvingGauge h;
    // The entry comes from Gauge's table and names Gauge::setLevel, but the object is a
    // HalvingGauge. A call through a pointer to a virtual member picks the object's own override.
    Gauge::table().find(u"level")->setNumber(h, 9);
    EXPECT_EQ(h.level(), 4.5);
    EXPECT_EQ(h.writes, 1);
}

// Only member-function setters have the path; an entry replaced by a function pair must not
// keep the old member's path, and the other way round.
TEST(PropertyTableNumberSetter, AbsentForReadOnlyAndFunctionEntries) {
    EXPECT_FALSE(static_cast<bool>(Gauge::table().find(u"peak")->setNumber));

    double store = 0;
    // One name is added four times in turn: member pair, function pair, getter only, member pair
    // again. After a replacement the number path must match the newest entry, or numbers would go
    // to a setter that is no longer registered.
    PropertyTable t;
    t.add(u"level", &Gauge::level, &Gauge::setLevel);
    t.add(u"level", [&](const PropertyHost&) { return Value(store); }, [&](PropertyHost&, const Value& v) { store = v.toNumber(); });
    EXPECT_FALSE(static_cast<bool>(t.find(u"level")->setNumber));
    t.add(u"level", &Gauge::level);
    EXPECT_FALSE(static_cast<bool>(t.find(u"level")->setNumber));
    t.add(u"level", &Gauge::level, &Gauge::setLevel);
    ASSERT_TRUE(static_cast<bool>(t.find(u"level")->setNumber));
    Gauge g;
    t.find(u"level")->setNumber(g, 3);
    EXPECT_EQ(g.level(), 3);
    // The write went to the member; the function pair registered earlier was not called.
    EXPECT_EQ(store, 0);
}
