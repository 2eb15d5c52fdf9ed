/*
 * Makes a uniquely named directory on construction and deletes it on destruction.
 */
#include "tests/support/TempDir.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testsupport {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lexiquill-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, hence the writable string.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing from the destructor.
    std::filesystem::remove_all(m_path, ec);
}

}  // namespace testsupport
