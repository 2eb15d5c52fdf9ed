#pragma once
// A section of an animation sheet being played: from one step position to another.
#include <cstdint>

namespace pimora {

class PlaySection {
public:
    PlaySection(int32_t start, int32_t end) : m_start(start), m_end(end) {}

    int32_t start() const { return m_start; }
    void setStart(int32_t v) { m_start = v; }
    int32_t end() const { return m_end; }
    void setEnd(int32_t v) { m_end = v; }

private:
    int32_t m_start;
    int32_t m_end;
};

}  // namespace pimora
