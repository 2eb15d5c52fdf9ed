#pragma once
// Finds mutable process-wide state declared outside the process-state owner: static data
// (namespace-scope, class-static, function-local, `static inline` members), `thread_local` and
// namespace-scope variables (anonymous namespaces included) that are not const. References,
// `ProcessFields` records and constants are not state. A declaration that must stay carries
// `// static-exempt: <why>` on its line or in the comment right above it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/conventions/SourceText.hpp"

namespace conventions {

using StaticFinding = Finding;  // text: the declaration, as far as its name

std::vector<StaticFinding> scanSource(std::string_view source, const std::string& file = "<text>");
// Every .hpp/.cpp under the given directories, but the owner's own files.
std::vector<StaticFinding> scanTree(const std::filesystem::path& root, const std::vector<std::string>& dirs);

}  // namespace conventions
