#include "platform/text/FormattedText.hpp"

#include <algorithm>

namespace platform {

FormattedText::FormattedText(StringView text, const TextFormat& format) { replace(0, 0, text, format); }

String FormattedText::normaliseBreaks(StringView text) { return unifyLineBreaks(text, PARAGRAPH_BREAK); }

size_t FormattedText::runIndexAt(size_t index) const {
    auto it = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                               [](size_t i, const Run& r) { return i < r.end; });
    return static_cast<size_t>(it - m_runs.begin());
}

size_t FormattedText::splitAt(size_t pos) {
    if (pos >= m_text.size()) return m_runs.size();
    size_t i = runIndexAt(pos);
    Run& r = m_runs[i];
    if (r.start == pos) return i;
    Run tail{pos, r.end, r.format};
    r.end = pos;
    m_runs.insert(m_runs.begin() + static_cast<long>(i) + 1, std::move(tail));
    return i + 1;
}

void FormattedText::coalesce(size_t fromRun, size_t toRun) {
    if (m_runs.empty()) return;
    size_t a = fromRun > 0 ? fromRun - 1 : 0;
    size_t b = std::min(toRun + 1, m_runs.size() - 1);
    // Merge within [a, b] only: edits touch few runs, and a run list stays coalesced.
    size_t w = a;
    for (size_t r = a + 1; r <= b; ++r) {
        if (m_runs[w].format == m_runs[r].format) {
            m_runs[w].end = m_runs[r].end;
        } else {
            ++w;
            if (w != r) m_runs[w] = std::move(m_runs[r]);
        }
    }
    if (w < b) m_runs.erase(m_runs.begin() + static_cast<long>(w) + 1, m_runs.begin() + static_cast<long>(b) + 1);
}

void FormattedText::replace(size_t begin, size_t end, StringView text, const TextFormat& format) {
    begin = std::min(begin, m_text.size());
    end = std::min(std::max(end, begin), m_text.size());
    String inserted = normaliseBreaks(text);
    const long delta = static_cast<long>(inserted.size()) - static_cast<long>(end - begin);

    // Remove the replaced runs' share.
    size_t first = splitAt(begin);
    size_t last = splitAt(end);  // first run at or after end
    m_runs.erase(m_runs.begin() + static_cast<long>(first), m_runs.begin() + static_cast<long>(last));
    for (size_t i = first; i < m_runs.size(); ++i) {
        m_runs[i].start = static_cast<size_t>(static_cast<long>(m_runs[i].start) + delta);
        m_runs[i].end = static_cast<size_t>(static_cast<long>(m_runs[i].end) + delta);
    }
    m_text.replace(begin, end - begin, inserted);
    if (!inserted.empty()) {
        m_runs.insert(m_runs.begin() + static_cast<long>(first),
                      Run{begin, begin + inserted.size(), format.resolved()});
    }
    coalesce(first, first);
}

void FormattedText::clear() {
    m_text.clear();
    m_runs.clear();
}

void FormattedText::applyParagraphFormat(size_t begin, size_t end, const TextFormat& format) {
    begin = std::min(begin, m_text.size());
    end = std::min(std::max(end, begin), m_text.size());
    if (begin == end) return;
    size_t first = splitAt(begin);
    size_t last = splitAt(end);
    for (size_t i = first; i < last; ++i) m_runs[i].format.mergeParagraphFrom(format);
    coalesce(first, last > 0 ? last - 1 : 0);
}

void FormattedText::unifyParagraphs() {
    if (m_runs.empty()) return;
    std::vector<Run> out;
    out.reserve(m_runs.size() + 16);
    size_t r = 0;
    for (size_t start = 0; start < m_text.size();) {
        const size_t brk = m_text.find(PARAGRAPH_BREAK, start);
        const size_t end = brk == String::npos ? m_text.size() : brk + 1;  // the break belongs to it
        while (m_runs[r].end <= start) ++r;
        const TextFormat first = m_runs[r].format;
        for (size_t k = r; k < m_runs.size() && m_runs[k].start < end; ++k) {
            Run piece{std::max(m_runs[k].start, start), std::min(m_runs[k].end, end), m_runs[k].format};
            piece.format.mergeParagraphFrom(first);
            if (!out.empty() && out.back().format == piece.format)
                out.back().end = piece.end;
            else
                out.push_back(std::move(piece));
        }
        start = end;
    }
    m_runs = std::move(out);
}

void FormattedText::applyFormat(size_t begin, size_t end, const TextFormat& format) {
    begin = std::min(begin, m_text.size());
    end = std::min(std::max(end, begin), m_text.size());
    TextFormat chars = format;
    chars.align.reset();
    chars.leftMargin.reset();
    chars.rightMargin.reset();
    chars.indent.reset();
    chars.leading.reset();
    if (begin < end) {
        size_t first = splitAt(begin);
        size_t last = splitAt(end);
        for (size_t i = first; i < last; ++i) m_runs[i].format.mergeCharacterFrom(chars);
        coalesce(first, last > 0 ? last - 1 : 0);
    }
    if (format.hasParagraphMembers() && !m_text.empty()) {
        Paragraph p0 = paragraphAt(begin);
        Paragraph p1 = paragraphAt(end > begin ? end - 1 : begin);
        size_t pe = p1.hasBreak ? p1.end + 1 : p1.end;
        applyParagraphFormat(p0.start, pe, format);
    }
}

TextFormat FormattedText::formatAt(size_t index, const TextFormat& fallback) const {
    if (m_runs.empty()) return fallback.resolved();
    size_t i = runIndexAt(std::min(index, m_text.size() - 1));
    return m_runs[std::min(i, m_runs.size() - 1)].format;
}

TextFormat FormattedText::formatOfRange(size_t begin, size_t end, const TextFormat& fallback) const {
    if (m_runs.empty()) return fallback.resolved();
    begin = std::min(begin, m_text.size());
    end = std::min(std::max(end, begin), m_text.size());
    if (begin == end) return formatAt(begin, fallback);
    size_t first = runIndexAt(begin);
    TextFormat out = m_runs[first].format;
    for (size_t i = first + 1; i < m_runs.size() && m_runs[i].start < end; ++i) out.intersectWith(m_runs[i].format);
    return out;
}

std::vector<FormattedText::Paragraph> FormattedText::paragraphs() const {
    std::vector<Paragraph> out;
    size_t start = 0;
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == PARAGRAPH_BREAK) {
            out.push_back({start, i, true});
            start = i + 1;
        }
    }
    out.push_back({start, m_text.size(), false});
    return out;
}

FormattedText::Paragraph FormattedText::paragraphAt(size_t index) const {
    index = std::min(index, m_text.size());
    size_t start = index;
    while (start > 0 && m_text[start - 1] != PARAGRAPH_BREAK) --start;
    size_t end = index;
    while (end < m_text.size() && m_text[end] != PARAGRAPH_BREAK) ++end;
    return {start, end, end < m_text.size()};
}

bool FormattedText::operator==(const FormattedText& o) const {
    if (m_text != o.m_text || m_runs.size() != o.m_runs.size()) return false;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        const Run& a = m_runs[i];
        const Run& b = o.m_runs[i];
        if (a.start != b.start || a.end != b.end || !(a.format == b.format)) return false;
    }
    return true;
}

}  // namespace platform
