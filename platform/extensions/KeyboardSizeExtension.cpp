/*
 * Answers one named query from the soft keyboard of a weakly held stage, read afresh at each call;
 * other names, or a stage that has gone, give an empty value.
 */
#include "platform/extensions/KeyboardSizeExtension.hpp"

#include "platform/display/Stage.hpp"
#include "platform/input/StageInput.hpp"

namespace platform {

ExtensionValue KeyboardSizeExtension::call(const String& functionName, const std::vector<ExtensionValue>&) {
    if (functionName != GET_KEYBOARD_Y) return {};
    auto stage = m_stage.lock();
    if (!stage) return {};
    StageInput* input = StageInput::of(stage.get());
    // A stage without input handling is treated like a disabled keyboard.
    if (!input || !input->softKeyboard().enabled()) return ExtensionValue(static_cast<double>(stage->stageHeight()));
    return ExtensionValue(input->softKeyboard().openRect().y);
}

}  // namespace platform
