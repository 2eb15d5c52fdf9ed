#pragma once
// Facebook tests start from a fresh runtime on a virtual clock, the SDK's statics reset and no
// Facebook extension registered. Every line the SDK traces, logs or prints (the connections'
// printout hook included) is kept in `lines`; at the end of each test none of them may carry a
// token, a secret, a query string or anything of the user's (name, e-mail, gender, birthday, id).
//
// FacebookPeerTest also starts the local Graph peer and points every outside address of the
// Facebook classes at it (Graph, OAuth and dialogs, redirect addresses, mobile site, pictures)
// before any Facebook object exists, with a short transfer time-out; a request to any other host
// fails the test.
#include <memory>
#include <vector>

#include "platform/core/String.hpp"
#include "tests/peers/GraphPeer.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace facebooktest {

class FacebookTest : public testsupport::RuntimeFixture {
protected:
    void configure() override;
    void TearDown() override;

    // Lines (traced, printed or logged) that contain the text.
    size_t lineCount(platform::StringView text) const;
    // A printout hook that keeps its lines with the others.
    std::function<void(const platform::String&)> printout();
    // Runs the loop (real I/O included) until cond holds; false when it never did.
    bool waitFor(const std::function<bool()>& cond, double maxMs = 20000);

    std::vector<platform::String> lines;
};

class FacebookPeerTest : public FacebookTest {
protected:
    void SetUp() override;
    void TearDown() override;
    platform::String base() const;

    std::unique_ptr<peers::GraphPeer> peer;
};

}  // namespace facebooktest
