#pragma once
// Short videos made by the tests: FLV with the FLV codec, each frame one solid colour.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace screenstest {

// Writes `colors.size()` frames of width x height at fps; false (and the reason) on failure.
bool writeSolidVideo(const std::filesystem::path& path, const std::vector<uint32_t>& colors, int fps = 10,
                     int width = 64, int height = 48, std::string* error = nullptr);

}  // namespace screenstest
