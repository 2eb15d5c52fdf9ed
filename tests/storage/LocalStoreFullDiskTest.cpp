// A full disk on a first run: the store database cannot get its schema. Runs in a child
// process with a private mount namespace, on a small tmpfs filled to the last byte, so the
// mount is seen by no one else and goes with the child.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "platform/core/Error.hpp"
#include "platform/storage/LocalStore.hpp"
#include "tests/support/ChildProcess.hpp"
#include "tests/support/TempDir.hpp"

namespace fs = std::filesystem;
using platform::LocalStore;
using platform::Value;
using testsupport::ChildProcess;

namespace {

constexpr char kDirVar[] = "LEXIQUILL_FULL_DISK_DIR";
constexpr char kRowVar[] = "LEXIQUILL_FULL_DISK_ROW";
constexpr char kSkipVar[] = "LEXIQUILL_FULL_DISK_SKIP";
constexpr char kFull[] = "database or disk is full";

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

// A mount namespace of this process's own, where mounts reach no other process. Root takes
// one directly; anyone else through a user namespace that maps their ids (possible only while
// the process has one thread). The reason when neither works.
std::string enterPrivateMounts() {
    if (unshare(CLONE_NEWNS) != 0) {
        const std::string direct = std::strerror(errno);
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return "no private mount namespace (" + direct + "; through a user namespace: " + std::strerror(errno) + ")";
        if (!writeFile("/proc/self/setgroups", "deny") ||
            !writeFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return "cannot map the user's ids in a user namespace";
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make the mounts private: ") + std::strerror(errno);
    return {};
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

long lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// The child's side, on the tmpfs: skipped in an ordinary run.
TEST(LocalStoreFullDiskChild, Act) {
    const std::string dir = env(kDirVar);
    if (dir.empty()) GTEST_SKIP() << "runs only as a child of the full-disk tests";
    const bool emptyFileThere = env(kRowVar) == "empty-file";
    if (std::string why = enterPrivateMounts(); !why.empty()) {
        writeFile(env(kSkipVar), why);
        return;
    }
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
        writeFile(env(kSkipVar), std::string("cannot mount a tmpfs: ") + std::strerror(errno));
        return;
    }
    const fs::path db = fs::path(dir) / "stores.sqlite";
    if (emptyFileThere) std::ofstream(db).close();
    {
        // Every byte taken.
        std::ofstream filler(fs::path(dir) / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        filler.clear();
        filler.write("f", 1);
        filler.flush();
    }
    LocalStore::resetForTests();
    LocalStore::setDirectory(dir);

    std::set<std::string> expected{"filler"};
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        testing::internal::CaptureStderr();
        try {
            LocalStore::getLocal(u"prefs");
            ADD_FAILURE() << "opened on a full disk";
        } catch (const platform::IOError& e) {
            EXPECT_NE(platform::toUtf8(e.message).find(kFull), std::string::npos) << platform::toUtf8(e.message);
        }
        const std::string warnings = testing::internal::GetCapturedStderr();
        // The zero-byte file found at the first open is set aside as ever; what this open
        // created is gone, and no later open finds an empty file to blame.
        const bool setAside = emptyFileThere && attempt == 1;
        EXPECT_EQ(lines(warnings), setAside ? 2 : 1) << warnings;
        EXPECT_EQ(warnings.find("could not be used") != std::string::npos, setAside) << warnings;
        EXPECT_NE(warnings.find("could not be created (" + std::string(kFull) + ")"), std::string::npos) << warnings;
        std::set<std::string> names = namesIn(dir);
        if (setAside) {
            for (const std::string& name : names)
                if (name.rfind("stores.sqlite.damaged-", 0) == 0) {
                    expected.insert(name);
                    EXPECT_EQ(fs::file_size(fs::path(dir) / name), 0u);
                }
        }
        EXPECT_EQ(names, expected);
    }

    // Room again: the store opens without a word and keeps what it is given.
    fs::remove(fs::path(dir) / "filler");
    expected.erase("filler");
    testing::internal::CaptureStderr();
    auto store = LocalStore::getLocal(u"prefs");
    store->set(u"k", Value(1));
    EXPECT_EQ(store->flush(), u"flushed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::set<std::string> names = namesIn(dir);
    for (const std::string& name : expected) EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_EQ(names.count("stores.sqlite"), 1u);
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.rfind("stores.sqlite.damaged-", 0) == 0; }),
              emptyFileThere ? 1 : 0);
    LocalStore::resetForTests();
}

class LocalStoreFullDiskTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LocalStoreFullDiskTest, AStoreThatCannotBeCreatedLeavesNoFileBehind) {
    testsupport::TempDir mountPoint, notes;
    const std::string skip = (notes.path() / "skip").string();
    ChildProcess child(TEST_BINARY_PATH, "LocalStoreFullDiskChild.Act",
                       {{kDirVar, mountPoint.path().string()}, {kRowVar, GetParam()}, {kSkipVar, skip}});
    const int status = child.wait();
    if (fs::exists(skip)) {
        std::ifstream in(skip);
        GTEST_SKIP() << "needs a tmpfs of its own: " << std::string(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(ChildProcess::exitCode(status), 0) << "the child's failures are in its output above";
    EXPECT_TRUE(fs::is_empty(mountPoint.path())) << "the tmpfs stayed in the child's namespace";
}

INSTANTIATE_TEST_SUITE_P(FirstRun, LocalStoreFullDiskTest, ::testing::Values("nothing", "empty-file"),
                         [](const auto& info) { return std::string(info.param) == "nothing" ? "NoFile" : "AnEmptyFile"; });

}  // namespace
