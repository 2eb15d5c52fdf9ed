#pragma once
// Stand-in for the phone's soft-keyboard size extension on this desktop: its one function,
// getKeyboardY, answers the top edge in stage pixels of the simulated soft keyboard of one stage
// (where the keyboard's top lies while it is open; the stage's bottom when the keyboard is off).
// Each host registers one over its stage under EXTENSION_ID while it lives.
#include <memory>

#include "platform/extensions/NativeExtension.hpp"

namespace platform {

class Stage;

class KeyboardSizeExtension : public NativeExtension {
public:
    static constexpr char16_t EXTENSION_ID[] = u"com.lexiquill.KeyboardSize";
    static constexpr char16_t GET_KEYBOARD_Y[] = u"getKeyboardY";

    explicit KeyboardSizeExtension(std::weak_ptr<Stage> stage) : m_stage(std::move(stage)) {}

    ExtensionValue call(const String& functionName, const std::vector<ExtensionValue>& args) override;

private:
    std::weak_ptr<Stage> m_stage;
};

}  // namespace platform
