#pragma once
// Tells whether the process's runtime is still the one seen last. Tests replace the runtime
// (Runtime::resetForTests) while objects made under the old one may still exist; those must
// never call into a runtime that is gone, nor hand their timer ids to the new one. The watch
// leaves a marker listener on the runtime's uncaught-error dispatcher, which dies with it.
#include <memory>

namespace platform {

class Runtime;

class RuntimeWatch {
public:
    // Marks the current runtime as the one watched. Returns true when it differs from the one
    // watched before (or none was).
    bool renew();
    // The watched runtime is still the process's runtime.
    bool current() const;

private:
    std::weak_ptr<void> m_marker;
    const Runtime* m_runtime = nullptr;
};

}  // namespace platform
