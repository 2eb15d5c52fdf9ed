/*
 * Fixes the wording of event texts so that callers do not retype them. They are UTF-16 character
 * arrays, not enumerators, so they are compared by content and cannot be used in a switch. A
 * changed value changes the text that callers put into their events.
 */
#pragma once
// The shared words that callers put into analytics events: click kinds, event types, social
// network types, tutorial and Facebook event words.
namespace pimora {

class AnalyticsEnum {
public:
    AnalyticsEnum() = delete;

    static constexpr char16_t FACEBOOK[] = u"facebook";
    static constexpr char16_t TWITTER[] = u"twitter";
    static constexpr char16_t CLICK[] = u"Click";
    static constexpr char16_t DOUBLE_CLICK[] = u"DoubleClick";
    static constexpr char16_t ON[] = u"On";
    static constexpr char16_t OFF[] = u"Off";
    static constexpr char16_t APP_PING[] = u"AppPing";
    // Analytics::reportApplicationUsage passes the same text as its own literal, so changing the
    // value here does not change that event.
    static constexpr char16_t APP_CLOSE[] = u"AppClose";
    static constexpr char16_t APP_START[] = u"AppStart";
    static constexpr char16_t TUT_START[] = u"TutorialStart";
    static constexpr char16_t TUT_QUIT[] = u"TutorialQuit";
    static constexpr char16_t TUT_LESSON_COMPLETE[] = u"LessonComplete";
    static constexpr char16_t TUT_COMPLETE[] = u"TutorialComplete";
    static constexpr char16_t TUT_STEP_COMPLETE[] = u"StepComplete";
    // The Facebook values from here on do not name the network, so an event using "Login" has to
    // carry that elsewhere if it matters.
    static constexpr char16_t FB_COMPLETE_LOGIN[] = u"Login";
    static constexpr char16_t FB_FAILED_LOGIN[] = u"FailedLogin";
    static constexpr char16_t FB_LOGOUT[] = u"Logout";
    static constexpr char16_t FB_INVITE_NON_USERS[] = u"Invite";
    static constexpr char16_t FB_POST_ON_WALL[] = u"PostOnWall";
    static constexpr char16_t FB_POST_ON_PAGE_WALL[] = u"PostOnPageWall";
    static constexpr char16_t FB_POST_VIDEO[] = u"PostVideo";
    static constexpr char16_t FB_POST_IMAGE[] = u"PostImage";
    static constexpr char16_t FB_FQL_QUERY[] = u"FQL_QUERY";
    static constexpr char16_t FB_GET_APP_USERS[] = u"GET_APP_USERS";
    static constexpr char16_t FB_FRIEND_LIST[] = u"FRIEND_LIST";
    static constexpr char16_t FB_API_CALL[] = u"API_CALL";
};

}  // namespace pimora
