// How a tween reaches its target's properties: table entries of every setter kind (number
// setters, converting ones, function pairs) and hosts without a table, written by name.
#include <gtest/gtest.h>

#include <map>

#include "pimora/animationUtils/TweenFactory.hpp"
#include "platform/core/PropertyTableHost.hpp"
#include "tests/sdkcore/SdkFixture.hpp"

namespace sdktest {
namespace {

using pimora::TweenFactory;
using platform::PropertyHost;
using platform::String;
using platform::Value;

// One entry for each way a value can be written: a double setter, two that convert to int32_t and
// bool, and a pair of functions.
class Dial : public platform::PropertyTableHost {
public:
    double turn() const { return m_turn; }
    void setTurn(double v) { m_turn = v; }
    int32_t notch() const { return m_notch; }
    void setNotch(int32_t v) { m_notch = v; }
    bool lit() const { return m_lit; }
    void setLit(bool v) { m_lit = v; }
    double m_turn = 0, m_glow = 0;
    int32_t m_notch = 0;
    // Starts true, so a tween to 0 passes through fractions that still convert to true.
    bool m_lit = true;

protected:
    const platform::PropertyTable& propertyTable() const override {
        // A lambda run once, as the entries are added in several statements while the static stays
        // const.
        static const platform::PropertyTable t = [] {
            platform::PropertyTable p;
            p.add(u"turn", &Dial::turn, &Dial::setTurn).add(u"notch", &Dial::notch, &Dial::setNotch).add(u"lit", &Dial::lit, &Dial::setLit);
            // The function pair gets the general host type and casts it to Dial, which holds
            // because only Dial returns this table. The setter receives a Value and has to convert
            // it itself.
            p.add(
                u"glow", [](const PropertyHost& h) { return Value(static_cast<const Dial&>(h).m_glow); },
                [](PropertyHost& h, const Value& v) { static_cast<Dial&>(h).m_glow = v.toNumber(); });
            return p;
        }();
        return t;
    }
};

// Six number properties, more than a tween keeps beside itself; every write is logged.
class Strip : public platform::PropertyTableHost {
public:
    // The index is a template argument, so each property has its own member functions; a table
    // entry has no place to pass an index.
    template <int I>
    double get() const {
        return values[I];
    }
    template <int I>
    void set(double v) {
        values[I] = v;
        writes.push_back(I);
    }
    double values[6] = {0, 0, 0, 0, 0, 0};
    std::vector<int> writes;

protected:
    const platform::PropertyTable& propertyTable() const override {
        static const platform::PropertyTable t = platform::PropertyTable()
                                                     .add(u"p0", &Strip::get<0>, &Strip::set<0>)
                                                     .add(u"p1", &Strip::get<1>, &Strip::set<1>)
                                                     .add(u"p2", &Strip::get<2>, &Strip::set<2>)
                                                     .add(u"p3", &Strip::get<3>, &Strip::set<3>)
                                                     .add(u"p4", &Strip::get<4>, &Strip::set<4>)
                                                     .add(u"p5", &Strip::get<5>, &Strip::set<5>);
        return t;
    }
};

// Properties in a map, no table: every write arrives by name.
class Bag : public PropertyHost {
public:
    // Decides which option keys are tweened: "c" is not in the map and gets no tween, so
    // setProperty never adds it.
    bool hasProperty(platform::StringView name) const override { return values.count(String(name)) != 0; }
    Value getProperty(platform::StringView name) const override {
        auto it = values.find(String(name));
        return it == values.end() ? Value() : Value(it->second);
    }
    void setProperty(platform::StringView name, const Value& v) override {
        values[String(name)] = v.toNumber();
        writes.push_back(String(name));
    }
    std::map<String, double> values{{u"a", 0}, {u"b", 10}};
    std::vector<String> writes;
};

class TweenWritePathsTest : public SdkFixture {
protected:
    // Does not check the order of times, so callers must keep them ascending.
    void frameAt(double ms) {
        rt().virtualClock()->setNow(ms);
        rt().runFrame();
    }
};

TEST_F(TweenWritePathsTest, TableEntriesOfEverySetterKind) {
    auto dial = std::make_shared<Dial>();
    TweenFactory::tweenTo(dial, 1, Value::object({{u"turn", Value(8)}, {u"notch", Value(10)}, {u"lit", Value(0)}, {u"glow", Value(-4)}}));
    struct Step {
        double ms, turn;
        int32_t notch;  // ToInt32 of the tweened number
        bool lit;       // ToBoolean: true until exactly 0
        double glow;
    };
    // At 390 ms the factor is 0.39: notch 3.9 is cut to 3, not rounded to 4, and lit, going from 1
    // to 0, is at 0.61 and still true. It turns false only in the last step.
    const Step steps[] = {{0, 0, 0, true, 0}, {250, 2, 2, true, -1}, {390, 3.12, 3, true, -1.56}, {1000, 8, 10, false, -4}};
    for (const Step& s : steps) {
        frameAt(s.ms);
        EXPECT_DOUBLE_EQ(dial->m_turn, s.turn) << s.ms;
        EXPECT_EQ(dial->m_notch, s.notch) << s.ms;
        EXPECT_EQ(dial->m_lit, s.lit) << s.ms;
        EXPECT_DOUBLE_EQ(dial->m_glow, s.glow) << s.ms;
    }
    EXPECT_TRUE(TweenFactory::noTweensLeft());
}

TEST_F(TweenWritePathsTest, ManyPropertiesAreWrittenLastToFirst) {
    auto strip = std::make_shared<Strip>();
    // Keys in an order other than the table's: the option object's order counts.
    auto tween = TweenFactory::tweenTo(strip, 1, Value::object({{u"p5", Value(50)}, {u"p0", Value(10)}, {u"p3", Value(-30)},
                                                                {u"p1", Value(20)}, {u"p4", Value(40)}, {u"p2", Value(60)}}));
    frameAt(500);
    // The reverse of the key order p5, p0, p3, p1, p4, p2 given above.
    EXPECT_EQ(strip->writes, (std::vector<int>{2, 4, 1, 3, 0, 5}));
    // Indexed by property number, not by write order: p2 goes to 60 and p3 to -30, hence 30 and
    // -15.
    const double half[] = {5, 10, 30, -15, 20, 25};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(strip->values[i], half[i]) << i;
    strip->writes.clear();
    // Called without a second argument, it writes the end values, and in the same last-to-first
    // order as a frame does.
    TweenFactory::removeTweensOf(strip);
    EXPECT_EQ(strip->writes, (std::vector<int>{2, 4, 1, 3, 0, 5}));
    const double end[] = {10, 20, 60, -30, 40, 50};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(strip->values[i], end[i]) << i;
    // The handle outlives the removal and can still be asked about its state.
    EXPECT_TRUE(tween->destroyed());
}

TEST_F(TweenWritePathsTest, HostsWithoutATableAreWrittenByName) {
    auto bag = std::make_shared<Bag>();
    auto tween = TweenFactory::tweenTo(bag, 1, Value::object({{u"a", Value(4)}, {u"b", Value(0)}, {u"c", Value(1)}}));
    frameAt(500);
    // b runs downwards from its initial 10 to 0, so half way is 5. The comparison of whole maps
    // also proves that no "c" was created.
    EXPECT_EQ(bag->values, (std::map<String, double>{{u"a", 2}, {u"b", 5}}));
    EXPECT_EQ(bag->writes, (std::vector<String>{u"b", u"a"}));
    // Writes the end values directly, with no further frame.
    tween->completeAllMovements();
    EXPECT_EQ(bag->values, (std::map<String, double>{{u"a", 4}, {u"b", 0}}));
}

}  // namespace
}  // namespace sdktest
