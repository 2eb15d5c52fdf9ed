#pragma once
// How a sound is loaded from a URL. A load is a download followed by one decode, so playback
// starts once the whole file is there; bufferTime (ms) is kept for whoever reads it.
namespace platform {

class SoundLoaderContext {
public:
    explicit SoundLoaderContext(double bufferTime = 1000, bool checkPolicyFile = false)
        : bufferTime(bufferTime), checkPolicyFile(checkPolicyFile) {}

    double bufferTime;
    bool checkPolicyFile;
};

}  // namespace platform
