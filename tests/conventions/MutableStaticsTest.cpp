// Process-wide state lives in platform::ProcessState; this check finds what bypasses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/conventions/Planted.hpp"
#include "tests/conventions/StaticScanner.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using conventions::Planted;
using conventions::scanSource;
using conventions::scanTree;

// The fixture carries no state. Each row below runs as a separate test, so one wrong count hides
// no other.
class PlantedStatic : public ::testing::TestWithParam<Planted> {};

TEST_P(PlantedStatic, IsFoundOrLeftAlone) {
    const Planted& p = GetParam();
    // The scanner is handed the text alone, with no path, so a row's result can't depend on where
    // a file lies.
    auto found = scanSource(p.source);
    // Only the number of findings is compared; the list is printed to show which declaration was
    // taken wrongly.
    EXPECT_EQ(found.size(), p.findings) << conventions::listed(found);
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, PlantedStatic,
    ::testing::Values(
        Planted{"FunctionLocal", "Foo& foo() { static Foo f; return f; }", 1},
        Planted{"FunctionLocalInitialised", "int next() { static int n = 0; return ++n; }", 1},
        Planted{"FunctionLocalParenInit", "void f() { if (x) { static Foo f(1, 2); } }", 1},
        Planted{"FunctionLocalLambdaInit", "Table& t() { static Table* t = [] { return new Table; }(); return *t; }", 1},
        Planted{"LocalInsideLambdaArgument", "void f() { run([] { static int calls; ++calls; }); }", 1},
        Planted{"ClassStatic", "class A { public: static int count; void f(); };", 1},
        Planted{"ClassStaticInline", "struct A { static inline std::vector<int> all; };", 1},
        Planted{"ClassStaticAfterMacro", "class A { PLATFORM_CLASS_INFO(A) static inline bool seen = false; };", 1},
        Planted{"OutOfClassDefinition", "namespace p { int A::count = 0; }", 1},
        Planted{"NamespaceGlobal", "namespace p { std::map<int, int> cache; }", 1},
        Planted{"AnonymousNamespace", "namespace { bool g_ready = false; int helper() { return 1; } }", 1},
        Planted{"NamespaceStatic", "static std::function<void()> g_hook;", 1},
        Planted{"BraceInitialisedGlobal", "namespace { Registry g_registry{}; }", 1},
        Planted{"ThreadLocal", "void f() { thread_local int depth = 0; }", 1},
        Planted{"ConstPointerToMutable", "Registry& r() { static Registry* const r = new Registry(); return *r; }", 1},
        Planted{"ReferenceToLeakedRecord", "Registry& r() { static Registry& r = *new Registry(); return r; }", 1},
        Planted{"AfterFunctionBody", "void f() {}\nstatic int counter = 0;\n", 1},
        Planted{"Constants",
                "namespace { constexpr int kMax = 3; const char* const kNames[] = {\"a\"}; const std::string kText = \"x\"; }"
                "struct A { static constexpr int N = 2; static inline const String NAME = u\"n\"; static const int M; };"
                "void f() { static const std::vector<int> t = {1, 2}; static constexpr double k = 1; }",
                0},
        Planted{"Functions",
                "static int helper(int);\nnamespace { void g() { int local = 0; } }\n"
                "struct A { static A& instance(); static std::function<void()> make(); A& operator=(const A&); };",
                0},
        Planted{"Types", "namespace { struct S { int a = 0; }; enum class E { A, B }; using T = int; }\nstatic_assert(true);", 0},
        Planted{"FieldsRecord",
                "struct G { static inline platform::ProcessFields<F> s_fields; static inline uint32_t& W = s_fields->W; };", 0},
        Planted{"InCommentsAndStrings", "// static int x;\n/* static int y; */ const char* const s = \"static int z;\";\n", 0},
        Planted{"Exempted", "// static-exempt: a scratch buffer, holds nothing between calls\nvoid f() { static thread_local char buf[64]; }", 0},
        Planted{"ExemptedAboveALongerComment",
                "// static-exempt: ids unique for the process's life\n// (a second line of why)\nuint64_t g_lastId = 0;", 0},
        Planted{"MarkerAboveAnotherDeclaration", "int a = 0;  // static-exempt: this one only\nint b = 0;\n", 1},
        Planted{"MarkerNeedsAReason", "void f() {\n// static-exempt:\nstatic int n; }", 1}),
    [](const auto& info) { return conventions::plantedName(info); });

TEST(MutableStatics, NoneBypassTheOwner) {
    // No list of allowed declarations is passed here, so an exemption has to be written in the
    // source, beside the declaration it excuses.
    auto found = scanTree(conventions::checkoutRoot(), {"platform", "pimora", "lexiquill"});
    EXPECT_TRUE(found.empty()) << found.size()
                               << " mutable statics outside platform::ProcessState (make them slots or ProcessFields, "
                                  "or mark a justified one `// static-exempt: <why>`):\n"
                               << conventions::listed(found);
}

// Both planted files hold a function-local static, which the table above counts as 1 finding, so
// the text alone would give 2. The single finding expected shows that the second file is passed
// over for where it lies or what it is called.
TEST(MutableStatics, APlantedFileInTheTreeIsFound) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "lib" / "core");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the scan starts.
    std::ofstream(dir.path() / "lib" / "Counter.cpp") << "int next() { static int n = 0; return ++n; }\n";
    // The owner's own files are its storage, not a bypass.
    std::ofstream(dir.path() / "lib" / "core" / "ProcessState.cpp") << "Store& store() { static Store s; return s; }\n";
    auto found = scanTree(dir.path(), {"lib"});
    ASSERT_EQ(found.size(), 1u);
    // The path is expected relative to the scanned root, so the temporary directory's own name
    // doesn't matter.
    EXPECT_EQ(found[0].file, "lib/Counter.cpp");
    EXPECT_EQ(found[0].line, 1);
}

}  // namespace
