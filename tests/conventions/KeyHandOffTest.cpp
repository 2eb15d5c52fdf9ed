// A display constructor hands its pass-key only to its base: kept or passed anywhere else, the
// key could make another display object without the post-construction step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/conventions/KeyScanner.hpp"
#include "tests/conventions/Planted.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using conventions::Planted;
using conventions::scanKeys;
using conventions::scanKeyTree;

// The fixture holds no state; it gives each row of the table below a named test of its own.
class PlantedKey : public ::testing::TestWithParam<Planted> {};

TEST_P(PlantedKey, IsFoundOrLeftAlone) {
    const Planted& p = GetParam();
    // Every planted source sees the same small hierarchy.
    const char* hierarchy =
        "class Sprite : public DisplayObjectContainer { public: explicit Sprite(MakeKey makeKey); };\n"
        "class Shape : public DisplayObject { public: explicit Shape(MakeKey makeKey); };\n";
    // The hierarchy goes in as a source of its own. Its constructors only declare the key
    // parameter, which gives no finding, so the count belongs to the planted source alone.
    auto found = scanKeys({{"hierarchy.hpp", hierarchy}, {"planted.cpp", p.source}});
    EXPECT_EQ(found.size(), p.findings) << conventions::listed(found);
}

// The count is of uses, not of constructors. ToALambda gives 2 because the capture and the
// argument inside the lambda each name k, and KeptAsAMember gives 2 for m_key(k) and for the
// MakeKey field itself. In ThroughAHelperToTheBase k stands one bracket deeper than Sprite's own
// arguments, so it counts as 1 although the call is in the base's initialiser.
// ToAClassThatIsNoBase names a class that does exist, yet A derives from Sprite and not from it.
INSTANTIATE_TEST_SUITE_P(
    HandOffs, PlantedKey,
    ::testing::Values(
        Planted{"ToTheBaseInClass", "class A : public Sprite { public: explicit A(MakeKey makeKey) : Sprite(makeKey) {} };", 0},
        Planted{"ToAQualifiedBaseWithMoreArguments",
                "class A final : public pimora::GuiElement, public std::enable_shared_from_this<A> {\n"
                "  A(platform::MakeKey makeKey, const String& id, int n); int m_n; };\n"
                "A::A(platform::MakeKey makeKey, const String& id, int n)\n"
                "    : pimora::GuiElement(makeKey, id), m_n(n) { run(n); }\n",
                0},
        Planted{"InANestedClass",
                "class Outer::Inner : public Shape { Inner(MakeKey k, int* o) : Shape(k), m_o(o) {} int* m_o; };", 0},
        Planted{"ToATemplateBase", "template <class B> class M : public B { M(MakeKey k) : B(k), m{1} {} int m; };", 0},
        Planted{"ToAnotherConstructorOfItsClass",
                "class A : public Sprite { A(MakeKey k); A(MakeKey k, int n); };\n"
                "A::A(MakeKey k) : A(k, 3) {}\nA::A(MakeKey k, int n) : Sprite(k) {}\n",
                0},
        Planted{"UnnamedOrOnlyDeclared", "class A : public Sprite { A(MakeKey); A(const MakeKey& k, int); };\nA::A(MakeKey) {}", 0},
        Planted{"MadeByMake", "template <class T> Ptr<T> make() { auto p = std::make_shared<T>(MakeKey{}); return p; }", 0},
        Planted{"InCommentsAndStrings",
                "// A::A(MakeKey k) : Sprite(k), m(make_shared<Shape>(k)) {}\nconst char* s = \"MakeKey k;\";\n", 0},
        Planted{"ToAMemberInitialiser",
                "class A : public Sprite { A(MakeKey k); std::shared_ptr<Shape> m_child; };\n"
                "A::A(MakeKey k) : Sprite(k), m_child(std::make_shared<Shape>(k)) {}\n",
                1},
        Planted{"ToTheBody",
                "class A : public Sprite { A(MakeKey k) : Sprite(k) {\n  m_child = std::make_shared<Shape>(k);\n} };", 1},
        Planted{"ToALambda",
                "class A : public Sprite { A(MakeKey k); };\n"
                "A::A(MakeKey k) : Sprite(k) { later([k] { std::make_shared<Shape>(k); }); }\n",
                2},
        Planted{"ThroughAHelperToTheBase", "class A : public Sprite { A(MakeKey k) : Sprite(pass(k)) {} };", 1},
        Planted{"ToAClassThatIsNoBase", "class A : public Sprite { A(MakeKey k) : Shape(k) {} };", 1},
        Planted{"KeptAsAMember", "class A : public Sprite { A(MakeKey k) : Sprite(k), m_key(k) {} MakeKey m_key; };", 2},
        Planted{"TakenByAFunction", "class A : public Sprite { void keep(MakeKey k); };\nvoid spare(platform::MakeKey k) {}", 2}),
    [](const auto& info) { return conventions::plantedName(info); });

TEST(KeyHandOff, OnlyBasesGetTheKeyInTheTree) {
    // A missing directory makes the file walk throw, which fails the test, so a wrong root can't
    // pass as an empty result.
    auto found = scanKeyTree(conventions::checkoutRoot(), {"platform", "pimora", "lexiquill"});
    EXPECT_TRUE(found.empty()) << found.size() << " pass-keys handed elsewhere than to a base:\n"
                               << conventions::listed(found);
}

TEST(KeyHandOff, APlantedFileInTheTreeIsFoundWhereItBreaksTheRule) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "lib");
    std::ofstream(dir.path() / "lib" / "Card.hpp") << "class Card : public Sprite {\npublic:\n    Card(MakeKey key);\n"
                                                      "    std::shared_ptr<Shape> m_face;\n};\n";
    std::ofstream(dir.path() / "lib" / "Card.cpp") << "#include \"lib/Card.hpp\"\n\nCard::Card(MakeKey key)\n"
                                                      "    : Sprite(key), m_face(std::make_shared<Shape>(key)) {}\n";
    // Card.cpp sorts before Card.hpp, so this also checks that the bases are gathered from both
    // files before either is checked.
    auto found = scanKeyTree(dir.path(), {"lib"});
    // The test stops here on another count, as found[0] is read next.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, "lib/Card.cpp");
    EXPECT_EQ(found[0].line, 4);
}

}  // namespace
