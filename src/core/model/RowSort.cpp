#include "model/RowSort.h"

#include "model/Columns.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace {

// One row's value under one step of a column's rule, with the row's index
// before the sort. A number step keeps the number. A text step keeps the
// text and, as its key, eight of its units from some offset on as QString's
// case-insensitive order compares them (case-folded): where two keys differ,
// their order is the texts' order.
struct Entry {
    enum Rest : std::uint8_t {
        none,         // the key holds the rest of the value
        more,         // the text goes on past the key's units
        compareText,  // a unit the key cannot order on its own: CompareText decides
    };
    std::uint64_t high = 0;  // a number with its sign bit flipped, or folded units 0 to 3
    std::uint64_t low = 0;   // folded units 4 to 7
    QStringView text;
    std::uint32_t position = 0;
    Rest rest = none;
};

constexpr qsizetype kKeyUnits = 8;
constexpr char16_t kSurrogateKey = 0xd800;

// The unit a case-insensitive comparison puts in place of `unit`: Qt's own
// folding, which keeps every unit outside the surrogate range.
char16_t FoldedUnit(char16_t unit) { return QChar(unit).toCaseFolded().unicode(); }

std::uint64_t Pack(const std::uint64_t* units) { return units[0] << 48 | units[1] << 32 | units[2] << 16 | units[3]; }

// Keys the text's units from `offset` on; the units before it are equal in
// every entry this key is compared with.
void SetTextKey(Entry& e, qsizetype offset)
{
    std::uint64_t units[kKeyUnits] = {};
    const qsizetype n = std::clamp<qsizetype>(e.text.size() - offset, 0, kKeyUnits);
    e.rest = e.text.size() > offset + kKeyUnits ? Entry::more : Entry::none;
    bool plain = true;  // ASCII without NUL, the common case, folded here
    for (qsizetype i = 0; i < n; ++i) {
        units[i] = e.text[offset + i].unicode();
        plain &= units[i] - 1 < 0x7f;
    }
    if (plain) {
        for (qsizetype i = 0; i < n; ++i)
            units[i] += units[i] - u'A' < 26 ? u'a' - u'A' : 0;
    } else {
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t unit = static_cast<char16_t>(units[i]);
            if (QChar::isSurrogate(unit)) {
                // A surrogate folds with its pair. Every folding of a
                // surrogate is a surrogate and no other unit folds into
                // their range, so the lowest surrogate orders it rightly
                // against the others; a tie of two goes to CompareText.
                units[i] = kSurrogateKey;
                std::fill(units + i + 1, units + kKeyUnits, 0);
                e.rest = Entry::compareText;
                break;
            }
            // A NUL unit keys as 0 like the end of the text: the key cannot
            // tell "a" from "a\0".
            if (unit == 0)
                e.rest = Entry::compareText;
            units[i] = FoldedUnit(unit);
        }
    }
    e.high = Pack(units);
    e.low = Pack(units + 4);
}

void SetNumber(Entry& e, long long value)
{
    e.high = static_cast<std::uint64_t>(value) ^ (std::uint64_t {1} << 63);
    e.low = 0;
    e.rest = Entry::none;
}

// Function objects rather than functions, so that the sort inlines them.
constexpr auto SameKey = [](const Entry& a, const Entry& b) { return a.high == b.high && a.low == b.low; };

constexpr auto ByKey = [](const Entry& a, const Entry& b) {
    if (a.high != b.high)
        return a.high < b.high ? -1 : 1;
    if (a.low != b.low)
        return a.low < b.low ? -1 : 1;
    return 0;
};

// Sorts [begin, end) by `compare`, reversed when descending; ties keep their
// order before the sort.
template <typename Compare>
void SortEntries(Entry* begin, Entry* end, bool ascending, Compare compare)
{
    std::sort(begin, end, [ascending, compare](const Entry& a, const Entry& b) {
        const int c = compare(a, b);
        if (c != 0)
            return ascending ? c < 0 : c > 0;
        return a.position < b.position;
    });
}

// Calls `tied` for each run of two or more neighbours that `same` ties.
template <typename Same, typename Tied>
void ForEachTie(Entry* begin, Entry* end, Same same, Tied tied)
{
    for (Entry* run = begin; run != end;) {
        Entry* next = run + 1;
        while (next != end && same(*run, *next))
            ++next;
        if (next - run > 1)
            tied(run, next);
        run = next;
    }
}

// Ranges of one entry array, in the array's order, each sorted on its own.
using Runs = std::vector<std::pair<Entry*, Entry*>>;

// The records and texts are read ahead of their use: the rows point all
// over memory, and waiting for each in turn is most of a sort's time. So
// every step handles all its runs in one pass, and asks (`readAhead`) for
// what the entry a few places on will need while it handles the current
// one (`handle`); `last` ends the array.
constexpr ptrdiff_t kReadAhead = 8;

template <typename ReadAhead, typename Handle>
void ForEachEntry(const Runs& runs, const Entry* last, ReadAhead readAhead, Handle handle)
{
    for (const auto& [begin, end] : runs) {
        for (Entry* e = begin; e != end; ++e) {
            if (last - e > kReadAhead)
                readAhead(e[kReadAhead]);
            handle(*e);
        }
    }
}

// Sorts the text entries of each run: by the keys of their first eight
// units, then each run of equal keys by the next eight, until the texts
// differ or end.
void SortTexts(Runs runs, const Entry* last, bool ascending)
{
    for (qsizetype offset = 0; !runs.empty(); offset += kKeyUnits) {
        ForEachEntry(
            runs, last,
            [offset](const Entry& ahead) {
                __builtin_prefetch(ahead.text.data() + std::min(offset, ahead.text.size()));
            },
            [offset](Entry& e) { SetTextKey(e, offset); });
        Runs tied;
        for (const auto& [begin, end] : runs) {
            SortEntries(begin, end, ascending, ByKey);
            ForEachTie(begin, end, SameKey, [&](Entry* run, Entry* next) {
                if (std::any_of(run, next, [](const Entry& e) { return e.rest == Entry::compareText; }))
                    SortEntries(run, next, ascending,
                                [](const Entry& a, const Entry& b) { return CompareText(a.text, b.text); });
                else if (std::any_of(run, next, [](const Entry& e) { return e.rest == Entry::more; }))
                    tied.emplace_back(run, next);
            });
        }
        runs = std::move(tied);
    }
}

// Sorts the entries [begin, end) by the steps of `keys`: by the first step,
// then each run it leaves tied by the next, and so on.
template <typename Record>
void SortBySteps(const std::vector<Record*>& rows, Entry* begin, Entry* end, std::span<const SortKey> keys,
                 bool ascending)
{
    Runs runs {{begin, end}};
    for (; !keys.empty() && !runs.empty(); keys = keys.subspan(1)) {
        const SortKey key = keys.front();
        // Composed "Status" texts, which the entries refer to in this step.
        std::vector<QString> statuses;
        QString unused;
        if (key.kind == SortKey::statusText)
            statuses.reserve(end - begin);
        ForEachEntry(
            runs, end, [&rows](const Entry& ahead) { __builtin_prefetch(rows[ahead.position]); },
            [&](Entry& e) {
                const Record& record = *rows[e.position];
                if (!key.IsText())
                    SetNumber(e, SortNumber(record, key));
                else
                    e.text = SortText(record, key, key.kind == SortKey::statusText ? statuses.emplace_back() : unused);
            });
        if (key.IsText()) {
            SortTexts(runs, end, ascending);
        } else {
            for (const auto& [runBegin, runEnd] : runs)
                SortEntries(runBegin, runEnd, ascending, ByKey);
        }
        if (keys.size() == 1)
            break;
        Runs tied;
        auto addTie = [&tied](Entry* run, Entry* next) { tied.emplace_back(run, next); };
        for (const auto& [runBegin, runEnd] : runs) {
            if (key.IsText())
                ForEachTie(runBegin, runEnd, [](const Entry& a, const Entry& b) { return CompareText(a.text, b.text) == 0; },
                           addTie);
            else
                ForEachTie(runBegin, runEnd, SameKey, addTie);
        }
        runs = std::move(tied);
    }
}

template <typename Record>
void SortRecords(std::vector<Record*>& rows, TagList list, int column, bool ascending)
{
    const std::span<const SortKey> keys = SortKeys(list, column);
    if (rows.size() < 2 || keys.empty())
        return;
    std::vector<Entry> entries(rows.size());
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].position = static_cast<std::uint32_t>(i);
    SortBySteps(rows, entries.data(), entries.data() + entries.size(), keys, ascending);
    std::vector<Record*> sorted(rows.size());
    for (size_t i = 0; i < entries.size(); ++i)
        sorted[i] = rows[entries[i].position];
    rows.swap(sorted);
}

}  // namespace

void SortRowArray(std::vector<structID3v11*>& rows, int column, bool ascending)
{
    SortRecords(rows, TagList::V1, column, ascending);
}

void SortRowArray(std::vector<structID3v2x*>& rows, int column, bool ascending)
{
    SortRecords(rows, TagList::V2, column, ascending);
}
