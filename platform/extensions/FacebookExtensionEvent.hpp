#pragma once
// An answer of the Facebook native extension, with the fields its kind carries: the login
// failures carry errorMessage, shouldNotifyUser and userErrorMessage; a request failure its
// errorMessage; a raw response the graph path and its list of result records; the
// advertising-id answer the id.
#include "platform/core/Value.hpp"
#include "platform/events/Event.hpp"

namespace platform {

class FacebookExtensionEvent : public Event {
public:
    static constexpr char16_t LOGGED_IN[] = u"FacebookExtensionEvent.LOGGED_IN";
    static constexpr char16_t LOGGED_OUT[] = u"FacebookExtensionEvent.LOGGED_OUT";
    static constexpr char16_t LOGIN_CANCELLED[] = u"FacebookExtensionEvent.LOGIN_CANCELLED";
    static constexpr char16_t LOGIN_FAILED[] = u"FacebookExtensionEvent.LOGIN_FAILED";
    static constexpr char16_t PUBLISH_PERMISSION_UPDATED[] = u"FacebookExtensionEvent.PUBLISH_PERMISSION_UPDATED";
    static constexpr char16_t PUBLISH_PERMISSION_FAILED[] = u"FacebookExtensionEvent.PUBLISH_PERMISSION_FAILED";
    static constexpr char16_t RAW_RESPONSE[] = u"FacebookExtensionEvent.RAW_RESPONSE";
    static constexpr char16_t REQUEST_FAILED[] = u"FacebookExtensionEvent.REQUEST_FAILED";
    static constexpr char16_t DIALOG_CANCELLED[] = u"FacebookExtensionEvent.DIALOG_CANCELLED";
    static constexpr char16_t DIALOG_FAILED[] = u"FacebookExtensionEvent.DIALOG_FAILED";
    static constexpr char16_t DIALOG_FINISHED[] = u"FacebookExtensionEvent.DIALOG_FINISHED";
    static constexpr char16_t AD_ID_ANSWER[] = u"FacebookExtensionEvent.AD_ID_ANSWER";

    explicit FacebookExtensionEvent(String type) : Event(std::move(type)) {}

    String errorMessage;
    bool shouldNotifyUser = false;
    String userErrorMessage;
    String graphPath;
    Value data;  // the raw response's list of records
    String advertisingId;

    EventPtr clone() const override;
};

}  // namespace platform
