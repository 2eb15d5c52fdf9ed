/*
 * Tests a static registry that maps names to files on disk and hands them out as pictures, text,
 * XML or font paths. Before each test, process state is reset and a small folder of sample files
 * is written. Most tests register that folder with loadFrom() and then look names up, while one
 * adds a single file by hand. The registry is shared by the whole process, so the state is reset
 * after each test as well.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Error.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/resources/EmbeddedResources.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using namespace platform;

class EmbeddedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::reset();
        std::filesystem::create_directories(dir.path() / "splash");
        BitmapData logo(2, 2, true, 0xFF112233);
        // A fatal failure in SetUp() skips the test body, so no test runs without its picture.
        ASSERT_TRUE(logo.writePNG((dir.path() / "splash" / "logo.png").string()));
        // The file opens with a UTF-8 byte order mark and spells its accented letter in two bytes,
        // which the XML test expects to be dropped and decoded. The temporary stream closes at the
        // end of the statement, so the content is on disk before anything reads it.
        std::ofstream(dir.path() / "main.xml") << "\xEF\xBB\xBF<atlas><sub name=\"caf\xC3\xA9\"/></atlas>";
        std::ofstream(dir.path() / "notes.txt") << "hello";
        // The upper-case extension checks that case does not matter when the kind is chosen. The
        // content is never parsed as a font here, since only its path is asked for.
        std::ofstream(dir.path() / "Font.TTF") << "not really a font";
        std::ofstream(dir.path() / "broken.png") << "garbage";
    }
    void TearDown() override { platform::ProcessState::reset(); }
    testsupport::TempDir dir;
};

TEST_F(EmbeddedResourcesTest, RegistersEveryFileByItsRelativePath) {
    // All five files count, the one in the subfolder and the undecodable picture included, so
    // registering does not decode anything.
    EXPECT_EQ(EmbeddedResources::loadFrom(dir.path()), 5u);
    // Names sort by character code, which puts the capital F ahead of the lower-case names.
    EXPECT_EQ(EmbeddedResources::names(),
              (std::vector<String>{u"Font.TTF", u"broken.png", u"main.xml", u"notes.txt", u"splash/logo.png"}));
    // A folder that does not exist registers nothing and raises nothing.
    EXPECT_EQ(EmbeddedResources::loadFrom(dir.path() / "missing"), 0u);
}

struct KindCase {
    const char16_t* name;
    EmbeddedResources::Kind kind;
};

TEST_F(EmbeddedResourcesTest, TellsTheKindByTheExtension) {
    EmbeddedResources::loadFrom(dir.path());
    for (const KindCase& c : {KindCase{u"splash/logo.png", EmbeddedResources::Kind::Picture},
                              KindCase{u"main.xml", EmbeddedResources::Kind::Xml},
                              KindCase{u"Font.TTF", EmbeddedResources::Kind::Font},
                              KindCase{u"notes.txt", EmbeddedResources::Kind::Text}})
        EXPECT_EQ(EmbeddedResources::kind(c.name), c.kind) << toUtf8(c.name);
}

TEST_F(EmbeddedResourcesTest, ReadsPicturesAsFreshCopies) {
    EmbeddedResources::loadFrom(dir.path());
    auto a = EmbeddedResources::bitmapData(u"splash/logo.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 2);
    EXPECT_EQ(a->getPixel32(1, 1), 0xFF112233u);
    // The first copy is altered and then disposed. The second must still have the original pixel,
    // so the two share no data.
    a->setPixel32(0, 0, 0xFFFFFFFF);
    a->dispose();
    auto b = EmbeddedResources::bitmapData(u"splash/logo.png");
    EXPECT_NE(a, b);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF112233u);
}

TEST_F(EmbeddedResourcesTest, ReadsTextsXmlAndFontPaths) {
    EmbeddedResources::loadFrom(dir.path());
    EXPECT_EQ(EmbeddedResources::xmlText(u"main.xml"), u"<atlas><sub name=\"caf\u00e9\"/></atlas>");
    EXPECT_EQ(EmbeddedResources::text(u"notes.txt"), u"hello");
    EXPECT_EQ(EmbeddedResources::fontPath(u"Font.TTF"), dir.path() / "Font.TTF");
}

TEST_F(EmbeddedResourcesTest, AnExportNameCanPointAtAFile) {
    // The registered name need not resemble the path: this one has no extension, yet the picture
    // behind it can be read.
    EmbeddedResources::add(u"_mainbg", dir.path() / "splash" / "logo.png");
    EXPECT_TRUE(EmbeddedResources::has(u"_mainbg"));
    EXPECT_EQ(EmbeddedResources::bitmapData(u"_mainbg")->height(), 2);
    EXPECT_THROW(EmbeddedResources::add(u"", dir.path() / "notes.txt"), ArgumentError);
}

TEST_F(EmbeddedResourcesTest, WrongLookupsThrow) {
    EmbeddedResources::loadFrom(dir.path());
    EXPECT_FALSE(EmbeddedResources::has(u"nothing"));
    EXPECT_THROW(EmbeddedResources::bitmapData(u"nothing"), ArgumentError);
    // A text file asked for as a picture and a .png that cannot be decoded raise the same error
    // type as an unknown name.
    EXPECT_THROW(EmbeddedResources::bitmapData(u"notes.txt"), ArgumentError);
    EXPECT_THROW(EmbeddedResources::bitmapData(u"broken.png"), ArgumentError);
    EXPECT_THROW(EmbeddedResources::xmlText(u"notes.txt"), ArgumentError);
    EXPECT_THROW(EmbeddedResources::text(u"splash/logo.png"), ArgumentError);
    EXPECT_THROW(EmbeddedResources::fontPath(u"main.xml"), ArgumentError);
    // The name stays registered after its file is gone, so the lookup gets as far as reading and
    // fails with IOError, not ArgumentError.
    std::filesystem::remove(dir.path() / "notes.txt");
    EXPECT_THROW(EmbeddedResources::text(u"notes.txt"), IOError);
}

}  // namespace
