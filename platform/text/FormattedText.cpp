#include "platform/text/FormattedText.hpp"

#include <algorithm>

namespace platform {

FormattedText::FormattedText(StringView text, const TextFormat& format) { replace(0, 0, text, format); }

String FormattedText::normaliseBreaks(StringView text) { return unifyLineBreaks(text, PARAGRAPH_BREAK); }

FormattedText::RunView FormattedText::run(size_t index) const {
    if (index < m_head.size()) {
        const Run& r = m_head[index];
        return {r.start, r.end, r.format};
    }
    const TailRun& t = m_tail[m_tail.size() - 1 - (index - m_head.size())];
    return {m_text.size() - t.startFromEnd, m_text.size() - t.endFromEnd, t.format};
}

std::vector<FormattedText::Run> FormattedText::runs() const {
    std::vector<Run> out;
    out.reserve(runCount());
    out = m_head;
    for (size_t j = m_tail.size(); j-- > 0;)
        out.push_back({m_text.size() - m_tail[j].startFromEnd, m_text.size() - m_tail[j].endFromEnd, m_tail[j].format});
    return out;
}

void FormattedText::moveGapTo(size_t index) {
    index = std::min(index, runCount());
    const size_t n = m_text.size();
    while (m_head.size() > index) {
        Run& r = m_head.back();
        m_tail.push_back({n - r.start, n - r.end, std::move(r.format)});
        m_head.pop_back();
    }
    while (m_head.size() < index) {
        TailRun& t = m_tail.back();
        m_head.push_back({n - t.startFromEnd, n - t.endFromEnd, std::move(t.format)});
        m_tail.pop_back();
    }
}

size_t FormattedText::runIndexAt(size_t index) const {
    if (!m_head.empty() && m_head.back().end > index) {
        auto it = std::upper_bound(m_head.begin(), m_head.end(), index,
                                   [](size_t i, const Run& r) { return i < r.end; });
        return static_cast<size_t>(it - m_head.begin());
    }
    if (index >= m_text.size()) return runCount();
    // After the gap: the runs that end after index are those less than length - index from the
    // end, m_tail's first ones; the run holding index is the last of them.
    const size_t fromEnd = m_text.size() - index;
    auto it = std::lower_bound(m_tail.begin(), m_tail.end(), fromEnd,
                               [](const TailRun& t, size_t v) { return t.endFromEnd < v; });
    return runCount() - static_cast<size_t>(it - m_tail.begin());
}

size_t FormattedText::splitAt(size_t pos) {
    if (pos >= m_text.size()) return runCount();
    const size_t i = runIndexAt(pos);
    if (run(i).start == pos) return i;
    moveGapTo(i + 1);
    Run& r = m_head.back();
    Run tail{pos, r.end, r.format};
    r.end = pos;
    m_head.push_back(std::move(tail));
    return i + 1;
}

void FormattedText::coalesce(size_t fromRun, size_t toRun) {
    if (runCount() == 0) return;
    size_t a = fromRun > 0 ? fromRun - 1 : 0;
    size_t b = std::min(toRun + 1, runCount() - 1);
    // Merge within [a, b] only: edits touch few runs, and a run list stays coalesced.
    moveGapTo(b + 1);
    size_t w = a;
    for (size_t r = a + 1; r <= b; ++r) {
        if (m_head[w].format == m_head[r].format) {
            m_head[w].end = m_head[r].end;
        } else {
            ++w;
            if (w != r) m_head[w] = std::move(m_head[r]);
        }
    }
    m_head.erase(m_head.begin() + static_cast<long>(w) + 1, m_head.end());
}

void FormattedText::replace(size_t begin, size_t end, StringView text, const TextFormat& format) {
    begin = std::min(begin, m_text.size());
    end = std::min(std::max(end, begin), m_text.size());
    String inserted = normaliseBreaks(text);

    // Remove the replaced runs' share; the runs after it, in the tail, keep their distances
    // from the end.
    size_t first = splitAt(begin);
    size_t last = splitAt(end);  // first run at or after end
    moveGapTo(last);
    m_head.erase(m_head.begin() + static_cast<long>(first), m_head.end());
    m_text.replace(begin, end - begin, inserted);
    if (!inserted.empty()) m_head.push_back(Run{begin, begin + inserted.size(), format.resolved()});
    coalesce(first, first);
}

void FormattedText::append(StringView text, const TextFormat& format) {
    // replace() at the end, without its splits: the last run grows or a new one follows it.
    String inserted = normaliseBreaks(text);
    if (inserted.empty()) return;
    moveGapTo(runCount());
    const size_t at = m_text.size();
    m_text += inserted;
    TextFormat f = format.resolved();
    if (!m_head.empty() && m_head.back().format == f)
        m_head.back().end = m_text.size();
    else
        m_head.push_back(Run{at, m_text.size(), std::move(f)});
}

void FormattedText::clear() {
    m_text.clear();
    m_head.clear();
    m_tail.clear();
}

void FormattedText::applyParagraphFormat(size_t begin, size_t end, const TextFormat& format) {
    begin = std::min(begin, m_text.size());
    end = std::min(std::max(end, begin), m_text.size());
    if (begin == end) return;
    size_t first = splitAt(begin);
    size_t last = splitAt(end);
    moveGapTo(last);
    for (size_t i = first; i < last; ++i) m_head[i].format.mergeParagraphFrom(format);
    coalesce(first, last > 0 ? last - 1 : 0);
}

void FormattedText::unifyParagraphs() {
    if (runCount() == 0) return;
    moveGapTo(runCount());
    const std::vector<Run>& runs = m_head;
    std::vector<Run> out;
    out.reserve(runs.size() + 16);
    size_t r = 0;
    for (size_t start = 0; start < m_text.size();) {
        const size_t brk = m_text.find(PARAGRAPH_BREAK, start);
        const size_t end = brk == String::npos ? m_text.size() : brk + 1;  // the break belongs to it
        while (runs[r].end <= start) ++r;
        const TextFormat first = runs[r].format;
        for (size_t k = r; k < runs.size() && runs[k].start < end; ++k) {
            Run piece{std::max(runs[k].start, start), std::min(runs[k].end, end), runs[k].format};
            piece.format.mergeParagraphFrom(first);
            if (!out.empty() && out.back().format == piece.format)
                out.back().end = piece.end;
            else
                out.push_back(std::move(piece));
        }
        start = end;
    }
    m_head = std::move(out);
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
        moveGapTo(last);
        for (size_t i = first; i < last; ++i) m_head[i].format.mergeCharacterFrom(chars);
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
    if (runCount() == 0) return fallback.resolved();
    size_t i = runIndexAt(std::min(index, m_text.size() - 1));
    return run(std::min(i, runCount() - 1)).format;
}

TextFormat FormattedText::formatOfRange(size_t begin, size_t end, const TextFormat& fallback) const {
    if (runCount() == 0) return fallback.resolved();
    begin = std::min(begin, m_text.size());
    end = std::min(std::max(end, begin), m_text.size());
    if (begin == end) return formatAt(begin, fallback);
    size_t first = runIndexAt(begin);
    TextFormat out = run(first).format;
    for (size_t i = first + 1; i < runCount() && run(i).start < end; ++i) out.intersectWith(run(i).format);
    return out;
}

std::vector<FormattedText::Paragraph> FormattedText::paragraphs() const { return paragraphs(0, m_text.size()); }

std::vector<FormattedText::Paragraph> FormattedText::paragraphs(size_t from, size_t to) const {
    std::vector<Paragraph> out;
    for (size_t s = from;;) {
        const size_t brk = m_text.find(PARAGRAPH_BREAK, s);
        if (brk == String::npos) {
            out.push_back({s, m_text.size(), false});
            break;
        }
        out.push_back({s, brk, true});
        s = brk + 1;
        if (s >= to && to < m_text.size()) break;
    }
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
    if (m_text != o.m_text || runCount() != o.runCount()) return false;
    for (size_t i = 0; i < runCount(); ++i) {
        const RunView a = run(i);
        const RunView b = o.run(i);
        if (a.start != b.start || a.end != b.end || !(a.format == b.format)) return false;
    }
    return true;
}

}  // namespace platform
