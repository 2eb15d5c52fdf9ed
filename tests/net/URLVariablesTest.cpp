/*
 * Pins down how query text is decoded, encoded, cut off and appended, and how a URLRequest turns
 * into the TransportRequest that goes on the wire. Where many inputs matter, a table of inputs and
 * expected results is run in a loop that names the failing row. The request tests fill in public
 * fields first and then call toTransportRequest, which places the data in the URL or the body,
 * applies defaults and refuses bad input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Error.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/net/URLVariables.hpp"

namespace {

using namespace platform;

TEST(URLVariables, DecodesPairsInOrder) {
    struct Case {
        const char* source;
        std::vector<std::pair<const char*, const char*>> pairs;
    };
    const Case cases[] = {
        {"a=1&b=x%20y", {{"a", "1"}, {"b", "x y"}}},
        {"q=a+b%2Bc", {{"q", "a b+c"}}},                          // form encoding: "+" is a space
        {"name=%C3%A9t%C3%A9&e=", {{"name", "\xC3\xA9t\xC3\xA9"}, {"e", ""}}},
        {"a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},                   // empty segments skipped
        {"bad=%zz%4&pct=100%", {{"bad", "%zz%4"}, {"pct", "100%"}}},  // broken escapes kept
        {"k=v=w", {{"k", "v=w"}}},                                 // only the first "=" splits
        {"a=1&b=2&a=3", {{"a", "3"}, {"b", "2"}}},                 // last wins, first place kept
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        URLVariables vars(fromUtf8(c.source));
        // Stops the test on a wrong count, since the loop below indexes pairs() by the expected
        // size.
        ASSERT_EQ(vars.size(), c.pairs.size());
        for (size_t i = 0; i < c.pairs.size(); ++i) {
            EXPECT_EQ(toUtf8(vars.pairs()[i].first), c.pairs[i].first);
            EXPECT_EQ(toUtf8(vars.pairs()[i].second), c.pairs[i].second);
        }
    }
}

// One segment without '=' spoils the whole text, even after good pairs. In "&x" the empty first
// segment is skipped and "x" is what fails.
TEST(URLVariables, SegmentWithoutEqualsThrows) {
    for (const char* source : {"abc", "a=1&junk", "&x"}) {
        SCOPED_TRACE(source);
        try {
            URLVariables vars(fromUtf8(source));
            // Reached only if the constructor returns normally.
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.name, u"Error");
            EXPECT_NE(e.message.find(u"has no '='"), String::npos) << toUtf8(e.message);
        }
    }
}

TEST(URLVariables, EncodesAsUriComponentsJoinedByAmpersand) {
    URLVariables vars;
    // A space is encoded as %20 and not as '+', though decoding takes both. The accented letter
    // goes out as its two UTF-8 bytes, %C3%A9.
    vars.set(u"q", u"a b&c=d/\u00e9");
    vars.set(u"emoji", u"\U0001F600");
    vars.set(u"safe", u"A-z_0.9!~*'()");
    vars.set(u"lone", String(1, char16_t(0xD800)));  // a broken text still encodes
    // The lone surrogate has no UTF-8 form and is written as U+FFFD, which is EF BF BD. It cannot
    // survive the round trip, so the checks below leave it out.
    EXPECT_EQ(toUtf8(vars.toString()),
              "q=a%20b%26c%3Dd%2F%C3%A9&emoji=%F0%9F%98%80&safe=A-z_0.9!~*'()&lone=%EF%BF%BD");
    // Round trip through decode.
    URLVariables back(vars.toString());
    EXPECT_EQ(back.valueOf(u"q"), u"a b&c=d/\u00e9");
    EXPECT_EQ(back.valueOf(u"emoji"), u"\U0001F600");
}

TEST(URLVariables, SetGetRemove) {
    URLVariables vars(u"a=1&b=2");
    // Setting an existing name replaces its value in place, so a still comes before b.
    vars.set(u"a", u"9");
    EXPECT_EQ(toUtf8(vars.toString()), "a=9&b=2");
    EXPECT_TRUE(vars.remove(u"a"));
    // The second call finds nothing to remove and returns false.
    EXPECT_FALSE(vars.remove(u"a"));
    EXPECT_FALSE(vars.get(u"a").has_value());
    EXPECT_TRUE(vars.has(u"b"));
    EXPECT_EQ(toUtf8(vars.toString()), "b=2");
}

TEST(URLUtil, UrlWithoutQueryDropsQueryFragmentAndCredentials) {
    // The cut falls at the first '?' or '#', so "p#frag?x" loses everything from the '#' on.
    // User-info is looked for only before the path.
    const std::pair<const char*, const char*> cases[] = {
        {"http://h:8080/API/x?Token=SECRET&Data=1", "http://h:8080/API/x"},
        {"https://h/p#frag?x", "https://h/p"},
        {"https://user:pw@h/p?x", "https://h/p"},
        {"https://user@h", "https://h"},
        {"http://h/a@b?c", "http://h/a@b"},  // "@" in the path is no user-info
        {"settings.xml?v=2", "settings.xml"},
        {"plain/path", "plain/path"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(urlWithoutQuery(std::string_view(in)), out) << in;
    // The UTF-16 overload has to make the same cut and leave non-ASCII characters as they are.
    EXPECT_EQ(urlWithoutQuery(StringView(u"http://h/\u00e9?t=1")), u"http://h/\u00e9");
}

TEST(URLUtil, SchemeAndQueryAppend) {
    // A scheme comes back in lower case. It is empty when there is no ':', when a character before
    // the ':' is not allowed, like the space in "a b:c", or when the first character is a digit.
    EXPECT_EQ(urlScheme("HTTPS://x"), "https");
    EXPECT_EQ(urlScheme("file:///a"), "file");
    EXPECT_EQ(urlScheme("dir/file.txt"), "");
    EXPECT_EQ(urlScheme("a b:c"), "");
    EXPECT_EQ(urlScheme("1http://x"), "");
    // The separator depends on the URL: '?' when it has no query, '&' after an existing one,
    // nothing after a bare '?'. The query goes in before a fragment, and an empty query adds
    // nothing.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"http://h/p", "a=1", "http://h/p?a=1"},
        {"http://h/p?x=2", "a=1", "http://h/p?x=2&a=1"},
        {"http://h/p?", "a=1", "http://h/p?a=1"},
        {"http://h/p#top", "a=1", "http://h/p?a=1#top"},
        {"http://h/p", "", "http://h/p"},
    };
    for (const auto& [url, query, out] : cases) EXPECT_EQ(appendQuery(url, query), out) << url;
}

TEST(URLRequest, GetPutsDataIntoQuery) {
    URLRequest req(u"http://h/search?x=1");
    URLVariables vars;
    vars.set(u"q", u"a b");
    req.data = vars;
    TransportRequest wire = req.toTransportRequest();
    EXPECT_EQ(wire.method, "GET");
    EXPECT_EQ(wire.url, "http://h/search?x=1&q=a%20b");
    EXPECT_TRUE(wire.body.empty());
    // With no time-outs given, the defaults apply: 60 seconds overall and 15 seconds to connect.
    EXPECT_EQ(wire.effectiveTimeoutMs(), 60000);
    EXPECT_EQ(wire.effectiveConnectTimeoutMs(), 15000);

    URLRequest text(u"http://h/p#top");
    text.data = String(u"a=1&b=%20");  // a text is taken as already encoded
    EXPECT_EQ(text.toTransportRequest().url, "http://h/p?a=1&b=%20#top");
}

TEST(URLRequest, PostSendsBodyWithContentType) {
    URLRequest form(u"http://h/api");
    form.method = URLRequestMethod::POST;
    URLVariables vars;
    vars.set(u"user", u"\u00e9 x");
    form.data = vars;
    form.timeoutMs = 300;
    TransportRequest wire = form.toTransportRequest();
    EXPECT_EQ(wire.url, "http://h/api");
    EXPECT_EQ(wire.body, "user=%C3%A9%20x");
    // The content type was not set above, so this is the request's default.
    EXPECT_EQ(wire.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(wire.effectiveTimeoutMs(), 300);

    URLRequest json(u"http://h/json");
    // A lower-case method is accepted and sent in upper case.
    json.method = u"post";
    json.contentType = u"application/json";
    // A text body is sent as its UTF-8 bytes, so the accented letter becomes C3 A9.
    json.data = String(u"{\"text\":\"\u00e9\"}");
    wire = json.toTransportRequest();
    EXPECT_EQ(wire.method, "POST");
    EXPECT_EQ(wire.body, "{\"text\":\"\xC3\xA9\"}");
    EXPECT_EQ(wire.contentType, "application/json");
}

TEST(URLRequest, TimeOutsAreTheDefaultOrBounded) {
    // Zero, negative and NaN values count as not given; infinity and 1e300 are held to
    // kMaxTimeoutMs.
    const struct {
        double given, effective;
    } cases[] = {
        {0, 60000}, {-5, 60000}, {NAN, 60000}, {300, 300},
        {INFINITY, TransportRequest::kMaxTimeoutMs}, {1e300, TransportRequest::kMaxTimeoutMs},
    };
    for (const auto& c : cases) {
        URLRequest req(u"http://h/");
        req.timeoutMs = c.given;
        TransportRequest wire = req.toTransportRequest();
        EXPECT_EQ(wire.effectiveTimeoutMs(), c.effective) << c.given;
        wire.connectTimeoutMs = c.given;
        // NaN > 0 is false, so NaN falls to the 15000 default here together with 0 and -5.
        EXPECT_EQ(wire.effectiveConnectTimeoutMs(), c.given > 0 ? c.effective : 15000) << c.given;
    }
}

TEST(URLRequest, RefusesWhatCannotBeSentSafely) {
    URLRequest empty;
    // A request with no URL is a TypeError, unlike the malformed parts below, which are
    // ArgumentErrors.
    EXPECT_THROW(empty.toTransportRequest(), TypeError);

    // A line break in a name or value would end the header line and begin another, and a ':'
    // inside a name would move the point where the value starts.
    const std::pair<String, String> badHeaders[] = {
        {u"X-A", u"v\r\nX-Injected: 1"}, {u"X-A\n", u"v"}, {u"", u"v"}, {u"X:A", u"v"}};
    for (const auto& [name, value] : badHeaders) {
        URLRequest req(u"http://h/");
        req.requestHeaders.emplace_back(name, value);
        EXPECT_THROW(req.toTransportRequest(), ArgumentError) << toUtf8(name);
    }
    URLRequest method(u"http://h/");
    // The same rule covers the method, since a line break here would end the request line early.
    method.method = u"GET /x HTTP/1.1\r\n";
    EXPECT_THROW(method.toTransportRequest(), ArgumentError);

    // A plain header still passes, which shows that the checks do not refuse everything.
    URLRequest fine(u"http://h/");
    fine.requestHeaders.emplace_back(u"X-Trace", u"abc");
    EXPECT_EQ(fine.toTransportRequest().headers, (HeaderList{{"X-Trace", "abc"}}));
}

}  // namespace
