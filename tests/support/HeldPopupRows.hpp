#pragma once
// The cases that the tests of both screen managers run for a popup asked for while a full-screen
// change is under way: A shown, B asked for with a transition (announced at about 700 ms), the
// popup P asked for some time later.
namespace testsupport {

// When P is asked for, in ms after B: before B's build, while B waits for its motion, during the
// motion, and after B was announced.
inline constexpr double kPopupAskedAt[] = {0, 210, 399, 450, 650, 800};

// P asked for 100 ms after B, then one more request 100 ms later, while P is held.
struct HeldPopupRow {
    const char* name;
    enum Then { ChangeToC, PopupQ, ClearPopup } then;
    const char16_t* shown;  // the screen under the popup, current again once it closes
    const char16_t* popup;  // the popup shown at the end, none for none
};
inline constexpr HeldPopupRow kHeldPopupRows[] = {
    {"a second change", HeldPopupRow::ChangeToC, u"C", u"P"},
    {"a second popup", HeldPopupRow::PopupQ, u"B", u"Q"},
    {"clearPopup", HeldPopupRow::ClearPopup, u"B", nullptr},
};

}  // namespace testsupport
