#pragma once
// The host app's text variables and no-argument callbacks, by name, for the tutorial engine.
//
// A variable token in a text is "{name}" standing at the start of the text or after a white
// space character, and ending at the first "}" that is followed by white space or the end of
// the text, all on one line (white space as the script runtime's \s). Each match takes in the
// white space on both sides, and the next one is sought after it, so in "{a} {b}" only the
// first is a token. Only a plain space is trimmed off a match (and then the brace beside it):
// any other white space stays in the name and in the replaced part.
#include <functional>
#include <map>
#include <optional>

#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class TutorialExternalizer : public IDestroyable {
public:
    static const platform::ClassInfo& staticClassInfo();

    // A key holds one entry; filing it again replaces it. A value of none counts as not defined.
    void submitVariable(const platform::String& key, const std::optional<platform::String>& value);
    // An empty function counts as not defined.
    void submitFunction(const platform::String& key, std::function<void()> function);
    // Every token replaced by its value (values are not scanned again); TutorialVarMismatch
    // for the first name without a value.
    platform::String replaceText(const platform::String& text) const;
    // TutorialFunctionMismatch when nothing is filed under the key, or when the callback throws.
    void invokeFunction(const platform::String& key) const;
    void destroy() override;

private:
    std::map<platform::String, std::optional<platform::String>> m_variables;
    std::map<platform::String, std::function<void()>> m_functions;
};

}  // namespace pimora
