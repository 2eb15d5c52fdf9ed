/*
 * Checks a process-wide store that holds one object per type, made on first request and destroyed
 * newest first by a reset. The small types above the tests write to a journal from their
 * destructors, and the tests compare that journal with the expected order. Since the store is
 * shared by the whole process, the fixture resets it before and after a test.
 */
#include "platform/core/ProcessState.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ProcessState;

std::vector<std::string>& journal() {
    static std::vector<std::string> j;  // the test's own record, outside the state under test
    return j;
}

struct Oldest {
    ~Oldest() { journal().push_back("~Oldest"); }
    int uses = 0;
};
// Makes Oldest while it is being made, so Oldest is older and must outlive it.
struct Middle {
    // Requesting another slot from inside a constructor must work. The counter later shows that
    // this constructor ran once, however often Middle is requested.
    Middle() { ProcessState::get<Oldest>().uses++; }
    ~Middle() {
        journal().push_back("~Middle");
        // Still there: it was made first, so it goes last.
        EXPECT_NE(ProcessState::find<Oldest>(), nullptr);
    }
};
struct Newest {
    ~Newest() {
        journal().push_back("~Newest");
        EXPECT_EQ(ProcessState::find<Newest>(), nullptr) << "a dying slot is no longer found";
    }
};
struct Remade {
    ~Remade() { journal().push_back("~Remade"); }
};
struct MakesDuringTeardown {
    // Requests a slot while the reset that is destroying this object is still running.
    ~MakesDuringTeardown() { ProcessState::get<Remade>(); }
};
struct Shy {
    int value = 7;

private:
    // Only ProcessState itself may call the private constructor, so it has to create the object in
    // its own code; std::make_unique would not compile for this type.
    friend class platform::ProcessState;
    Shy() = default;
};
struct Fields {
    int count = 3;
    std::string name = "initial";
};
platform::ProcessFields<Fields> g_fields;

class ProcessStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::reset();
        // Must follow the reset, since destructors run by the reset write to the journal.
        journal().clear();
    }
    void TearDown() override { ProcessState::reset(); }
};

TEST_F(ProcessStateTest, SlotsAreMadeOnceAndDestroyedNewestFirst) {
    // Makes two slots: the constructor asks for Oldest, which is finished before Middle is. With
    // Newest that makes the three counted below.
    ProcessState::get<Middle>();
    ProcessState::get<Newest>();
    EXPECT_EQ(&ProcessState::get<Middle>(), ProcessState::find<Middle>());
    EXPECT_EQ(ProcessState::get<Oldest>().uses, 1);
    EXPECT_EQ(ProcessState::slotCount(), 3u);
    ProcessState::reset();
    EXPECT_EQ(journal(), (std::vector<std::string>{"~Newest", "~Middle", "~Oldest"}));
    EXPECT_EQ(ProcessState::slotCount(), 0u);
    EXPECT_EQ(ProcessState::find<Oldest>(), nullptr);
    EXPECT_EQ(ProcessState::madeDuringTeardown(), 0u);
}

TEST_F(ProcessStateTest, ASlotMadeDuringTeardownIsDestroyedByItAndCounted) {
    ProcessState::get<MakesDuringTeardown>();
    ProcessState::reset();
    EXPECT_EQ(journal(), (std::vector<std::string>{"~Remade"}));
    EXPECT_EQ(ProcessState::slotCount(), 0u);
    // The slot made by the dying object does not survive the reset, but it leaves a trace in this
    // counter.
    EXPECT_EQ(ProcessState::madeDuringTeardown(), 1u);
}

TEST_F(ProcessStateTest, SharedInstallDropAndPrivateConstructors) {
    auto& a = ProcessState::shared<int>([] { return std::make_shared<int>(5); });
    EXPECT_EQ(*a, 5);
    // A value is already there, so the one from the second factory is not taken and the pointer
    // stays the same.
    EXPECT_EQ(ProcessState::shared<int>([] { return std::make_shared<int>(9); }).get(), a.get());
    EXPECT_EQ(*ProcessState::findShared<int>(), 5);
    ProcessState::dropShared<int>();
    EXPECT_EQ(ProcessState::findShared<int>(), nullptr);

    EXPECT_EQ(ProcessState::get<Shy>().value, 7);
    auto replacement = std::make_unique<Oldest>();
    replacement->uses = 42;
    // Puts an object in place for install to replace. The journal then shows one destruction, that
    // of the old object; the replacement lives on in the slot with its 42.
    ProcessState::get<Oldest>();
    ProcessState::install(std::move(replacement));
    EXPECT_EQ(journal(), (std::vector<std::string>{"~Oldest"}));
    EXPECT_EQ(ProcessState::get<Oldest>().uses, 42);
    ProcessState::drop<Oldest>();
    EXPECT_EQ(ProcessState::find<Oldest>(), nullptr);
}

TEST_F(ProcessStateTest, FieldsAreResetInPlace) {
    // Held across the reset below: the members go back to their initial values at the same
    // address.
    int& count = g_fields->count;
    count = 10;
    g_fields->name = "changed";
    ProcessState::reset();
    EXPECT_EQ(&count, &g_fields->count) << "references taken before a reset stay valid";
    EXPECT_EQ(count, 3);
    EXPECT_EQ(g_fields->name, "initial");
}

}  // namespace
