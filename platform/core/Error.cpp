/*
 * Builds the text of runtime errors and reduces any caught exception to one readable String. The
 * constructor stores a UTF-8 copy of toString() because what() must return a pointer that stays
 * valid as long as the error does.
 */
#include "platform/core/Error.hpp"

namespace platform {

// m_what is declared after name and message, so both are set when toString() reads them. Changing
// those fields later does not change what().
Error::Error(String name_, String message_, int errorID_)
    : name(std::move(name_)), message(std::move(message_)), errorID(errorID_), m_what(toUtf8(toString())) {}

String Error::toString() const {
    if (message.empty()) return name;
    String out = name;
    out.append(u": ");
    out.append(message);
    return out;
}

String describeException(std::exception_ptr e) {
    if (!e) return u"unknown error";
    try {
        std::rethrow_exception(e);
    } catch (const Error& err) {
        return err.toString();
    } catch (const String& s) {
        return s;
    } catch (const std::string& s) {
        return fromUtf8(s);
    } catch (const char16_t* s) {
        // A null pointer can be thrown as C text, and building a String from it would be
        // undefined.
        return s ? String(s) : String(u"unknown error");
    } catch (const char* s) {
        return s ? fromUtf8(s) : String(u"unknown error");
    } catch (const std::exception& ex) {
        return fromUtf8(ex.what());
    } catch (...) {
        return u"unknown error";
    }
}

}  // namespace platform
