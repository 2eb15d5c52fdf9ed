#pragma once

namespace platform {

enum class PointerButton { Left, Right, Middle };

}  // namespace platform
