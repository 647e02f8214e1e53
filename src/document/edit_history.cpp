// The edit history: steps kept as the values their elements do not hold now,
// closed by comparing the document with its start state (edit_history.h).
#include "document/edit_history.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <vector>

#include "document/documents.h"
#include "document/system_file.h"

namespace bf {
namespace {

constexpr const char* kEditKindNames[] = {
    "EDIT", "UNDO", "STAMP", "PASTE", "ERASE", "ATTR", "PALETTE", "EXT ATTR", "PAINT", "ERASE",
    "HEIGHT/MOVE", "MAP AREA", "REPLACE", "SHIFT", "CELL CHANGE", "FIELD", "MOVE", "DELETE",
};
static_assert(std::size(kEditKindNames) == static_cast<std::size_t>(EditKind::Count));

// The map's fields besides the grid that a step keeps: the out-range block,
// the markers and the area. The pending area edits are the panel's, not the map's.
struct MapHeader {
    std::uint16_t outRangeCells[kOutRangeSize][kOutRangeSize];
    MapMarker markers[kMarkerCount];
    std::uint16_t area[4];
};

MapHeader headerOf(const MapData& map) {
    MapHeader h;
    std::memcpy(h.outRangeCells, map.outRangeCells, sizeof h.outRangeCells);
    std::memcpy(h.markers, map.markers, sizeof h.markers);
    h.area[0] = map.areaX;
    h.area[1] = map.areaY;
    h.area[2] = map.areaWidth;
    h.area[3] = map.areaHeight;
    return h;
}

void putHeader(MapData& map, const MapHeader& h) {
    std::memcpy(map.outRangeCells, h.outRangeCells, sizeof h.outRangeCells);
    std::memcpy(map.markers, h.markers, sizeof h.markers);
    map.areaX = h.area[0];
    map.areaY = h.area[1];
    map.areaWidth = h.area[2];
    map.areaHeight = h.area[3];
}

bool sameHeader(const MapHeader& a, const MapHeader& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A row's changed squares: one run from the first to the last that differs.
struct GridRun {
    std::uint16_t row, first, count;
};

// Step data layouts (all packed one after the other, copied with memcpy):
//   cells:  count x { u16 number; Cell }
//   events: count x { u16 table * 256 + record; SxyRecord }
//   map:    [MapHeader when header] then runs x { GridRun; count x MapSquare }
struct Step {
    std::uint32_t seq = 0;       // global age: the oldest step of all goes first
    std::uint32_t link = 0;      // shared with the other document's step of the same link
    EditKind kind = EditKind::Edit;
    std::uint8_t banks = 0;      // cells: bit 0 full bank, bit 1 part bank
    bool header = false;
    std::uint32_t changed = 0;
    std::uint32_t runs = 0;
    std::vector<std::uint8_t> data;
};

constexpr std::size_t kStepOverhead = sizeof(Step) + 16;   // the record and the data's heap header

struct DocHistory {
    std::deque<Step> steps;
    long first = 0;        // absolute number of steps[0]
    long position = 0;     // absolute: steps applied
    long saved[2] = {0, 0};   // absolute saved position (cells: per bank), -1 when unreachable
    EditKind openKind = EditKind::Edit;
    bool opened = false;   // map: a snapshot opened the step, so the grid may have changed
    bool openLinked = false;
};

struct HistoryState {
    DocHistory docs[kHistoryDocCount];
    CellSet cellBase;
    SxyData sxyBase;
    MapHeader mapHeaderBase;
    std::uint32_t nextSeq = 1;
    std::uint32_t nextLink = 1;
    std::uint32_t swapLink = 0;   // while a linked swap is recorded
    std::uint32_t version = 1;    // changes with every change of any history
    std::size_t bytes = 0;
    std::size_t bound = kDefaultHistoryBound;
    GridRun runs[kMapSize];       // scratch of a map close
};

HistoryState* gHistory = nullptr;

HistoryState& state() {
    if (gHistory == nullptr) gHistory = new HistoryState;
    return *gHistory;
}

DocHistory& hist(HistoryDoc doc) { return state().docs[static_cast<int>(doc)]; }
// A history changed: the window draws its list again.
void changed() { ++state().version; }
const DocHistory& readHist(HistoryDoc doc) { return state().docs[static_cast<int>(doc)]; }

std::size_t stepBytes(const Step& s) { return s.data.size() + kStepOverhead; }

// ---- closing: what the document changed since the step began -----------------

template <typename T>
void put(std::uint8_t*& at, const T& value) {
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
}

// Cells differ in content when a file would keep them differently; the
// scratch marks are the cell screen's.
std::uint8_t bankBits(int number) { return number < systemConfig().fullCellSize ? 1 : 2; }

void closeCells(Step& step) {
    HistoryState& h = state();
    Documents& docs = documents();
    static std::uint16_t changed[kCellCount];
    int n = 0;
    for (int c = 0; c < kCellCount; ++c)
        if (!sameCellContent(docs.cellSet.cells[c], h.cellBase.cells[c])) changed[n++] = static_cast<std::uint16_t>(c);
    if (n == 0) return;
    step.data.resize(static_cast<std::size_t>(n) * (2 + sizeof(Cell)));
    std::uint8_t* at = step.data.data();
    for (int i = 0; i < n; ++i) {
        const int c = changed[i];
        put(at, changed[i]);
        put(at, h.cellBase.cells[c]);
        h.cellBase.cells[c] = docs.cellSet.cells[c];
        step.banks |= bankBits(c);
    }
    step.changed = static_cast<std::uint32_t>(n);
}

void closeEvents(Step& step) {
    HistoryState& h = state();
    const SxyData& live = documents().sxyData;
    static std::uint16_t changed[kSxyKindCount * kSxyRecordCount];
    int n = 0;
    for (int t = 0; t < kSxyKindCount; ++t)
        for (int r = 0; r < kSxyRecordCount; ++r)
            if (std::memcmp(&live.tables[t].records[r], &h.sxyBase.tables[t].records[r], sizeof(SxyRecord)) != 0)
                changed[n++] = static_cast<std::uint16_t>(t * kSxyRecordCount + r);
    if (n == 0) return;
    step.data.resize(static_cast<std::size_t>(n) * (2 + sizeof(SxyRecord)));
    std::uint8_t* at = step.data.data();
    for (int i = 0; i < n; ++i) {
        const int t = changed[i] / kSxyRecordCount, r = changed[i] % kSxyRecordCount;
        put(at, changed[i]);
        put(at, h.sxyBase.tables[t].records[r]);
        h.sxyBase.tables[t].records[r] = live.tables[t].records[r];
    }
    step.changed = static_cast<std::uint32_t>(n);
}

// The rows of `live` that differ from `start`, each as one run.
int findGridRuns(const MapData& live, const MapData& start, GridRun* runs) {
    int n = 0;
    for (int r = 0; r < kMapSize; ++r) {
        const MapSquare* a = live.squares[r];
        const MapSquare* b = start.squares[r];
        if (std::memcmp(a, b, sizeof live.squares[r]) == 0) continue;
        int first = 0, last = kMapSize - 1;
        while (std::memcmp(&a[first], &b[first], sizeof(MapSquare)) == 0) ++first;
        while (std::memcmp(&a[last], &b[last], sizeof(MapSquare)) == 0) --last;
        runs[n++] = GridRun{static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(first),
                            static_cast<std::uint16_t>(last - first + 1)};
    }
    return n;
}

// The map step: the grid runs against `start` (null: the grid did not change)
// keep start's squares; with `syncStart` the runs of `start` are brought up
// to the map as well (the snapshot's copy, done by the comparison).
void closeMap(Step& step, MapData* start, bool syncStart) {
    HistoryState& h = state();
    MapData& live = documents().mapData;
    const int runCount = start ? findGridRuns(live, *start, h.runs) : 0;
    const MapHeader header = headerOf(live);
    const bool headerChanged = !sameHeader(header, h.mapHeaderBase);
    std::size_t size = headerChanged ? sizeof(MapHeader) : 0;
    std::uint32_t squares = 0;
    for (int i = 0; i < runCount; ++i) {
        size += sizeof(GridRun) + h.runs[i].count * sizeof(MapSquare);
        squares += h.runs[i].count;
    }
    if (size == 0) return;
    step.data.resize(size);
    std::uint8_t* at = step.data.data();
    if (headerChanged) {
        put(at, h.mapHeaderBase);
        h.mapHeaderBase = header;
    }
    for (int i = 0; i < runCount; ++i) {
        const GridRun run = h.runs[i];
        put(at, run);
        const std::size_t bytes = run.count * sizeof(MapSquare);
        std::memcpy(at, &start->squares[run.row][run.first], bytes);
        at += bytes;
        if (syncStart) std::memcpy(&start->squares[run.row][run.first], &live.squares[run.row][run.first], bytes);
    }
    step.header = headerChanged;
    step.runs = static_cast<std::uint32_t>(runCount);
    step.changed = squares;
}

// ---- keeping steps -------------------------------------------------------------

HistoryDoc partnerOf(HistoryDoc doc) { return doc == HistoryDoc::Map ? HistoryDoc::Events : HistoryDoc::Map; }
bool linkable(HistoryDoc doc) { return doc != HistoryDoc::Cells; }

long indexOfLink(DocHistory& d, std::uint32_t link) {
    for (std::size_t i = 0; i < d.steps.size(); ++i)
        if (d.steps[i].link == link) return d.first + static_cast<long>(i);
    return -1;
}

// Drops the steps from absolute number `from` on (they were undone).
void dropFrom(HistoryDoc doc, long from) {
    DocHistory& d = hist(doc);
    HistoryState& h = state();
    while (d.first + static_cast<long>(d.steps.size()) > from && !d.steps.empty()) {
        Step& last = d.steps.back();
        const std::uint32_t link = last.link;
        h.bytes -= stepBytes(last);
        d.steps.pop_back();
        changed();
        if (link != 0) {
            const long at = indexOfLink(hist(partnerOf(doc)), link);
            if (at >= 0) dropFrom(partnerOf(doc), at);
        }
    }
    for (long& saved : d.saved)
        if (saved > from) saved = -1;
}

void dropOldest() {
    HistoryState& h = state();
    int oldest = -1;
    for (int i = 0; i < kHistoryDocCount; ++i) {
        const DocHistory& d = h.docs[i];
        if (d.steps.empty()) continue;
        if (oldest < 0 || d.steps.front().seq < h.docs[oldest].steps.front().seq) oldest = i;
    }
    if (oldest < 0) return;
    changed();
    DocHistory& d = h.docs[oldest];
    if (d.position == d.first) {   // the oldest is ahead: the whole way forward goes
        dropFrom(static_cast<HistoryDoc>(oldest), d.first);
        return;
    }
    const std::uint32_t link = d.steps.front().link;
    h.bytes -= stepBytes(d.steps.front());
    d.steps.pop_front();
    ++d.first;
    for (long& saved : d.saved)
        if (saved >= 0 && saved < d.first) saved = -1;
    if (link != 0) {
        DocHistory& p = hist(partnerOf(static_cast<HistoryDoc>(oldest)));
        if (!p.steps.empty() && p.steps.front().link == link) {
            if (p.position == p.first) {
                dropFrom(partnerOf(static_cast<HistoryDoc>(oldest)), p.first);
            } else {
                h.bytes -= stepBytes(p.steps.front());
                p.steps.pop_front();
                ++p.first;
                for (long& saved : p.saved)
                    if (saved >= 0 && saved < p.first) saved = -1;
            }
        }
    }
}

std::size_t totalSteps() {
    std::size_t n = 0;
    for (const DocHistory& d : state().docs) n += d.steps.size();
    return n;
}

void enforceBound() {
    HistoryState& h = state();
    while (h.bytes > h.bound && totalSteps() > 1) dropOldest();
}

// Keeps a closed step (one that changed something): the way forward is
// dropped, as in every editor.
void keep(HistoryDoc doc, Step&& step) {
    DocHistory& d = hist(doc);
    dropFrom(doc, d.position);
    changed();
    step.seq = state().nextSeq++;
    state().bytes += stepBytes(step);
    d.steps.push_back(std::move(step));
    ++d.position;
}

Step closeInto(HistoryDoc doc, EditKind kind, bool syncUndo) {
    Step step;
    step.kind = kind;
    DocHistory& d = hist(doc);
    switch (doc) {
        case HistoryDoc::Cells: closeCells(step); break;
        case HistoryDoc::Events: closeEvents(step); break;
        case HistoryDoc::Map: closeMap(step, d.opened ? &mapUndo() : nullptr, syncUndo); break;
    }
    d.opened = false;
    return step;
}

// Closes the open step of `doc` (and, when the map and the events were
// snapshotted together, of the other as one linked step).
void closeOpen(HistoryDoc doc, bool syncUndo = false) {
    DocHistory& d = hist(doc);
    const bool together = d.openLinked && linkable(doc);
    Step step = closeInto(doc, d.openKind, syncUndo);
    d.openKind = EditKind::Edit;
    d.openLinked = false;
    Step other;
    if (together) {
        DocHistory& p = hist(partnerOf(doc));
        other = closeInto(partnerOf(doc), p.openKind, false);
        p.openKind = EditKind::Edit;
        p.openLinked = false;
        if (step.changed + step.header != 0 && other.changed + other.header != 0)
            step.link = other.link = state().nextLink++;
    }
    const bool kept = step.changed + step.header != 0;
    if (kept) keep(doc, std::move(step));
    if (together && other.changed + other.header != 0) {
        keep(partnerOf(doc), std::move(other));
        if (kept && hist(doc).steps.back().link != 0)   // one age for both halves
            hist(partnerOf(doc)).steps.back().seq = hist(doc).steps.back().seq;
    }
    enforceBound();
}

// ---- moving ------------------------------------------------------------------------

template <typename T>
void take(const std::uint8_t*& at, T& value) {
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
}

// Exchanges the step's values with the document's and brings the base along.
void applyCells(Step& step) {
    HistoryState& h = state();
    Documents& docs = documents();
    std::uint8_t* at = step.data.data();
    for (std::uint32_t i = 0; i < step.changed; ++i) {
        std::uint16_t c = 0;
        const std::uint8_t* read = at;
        take(read, c);
        Cell kept;
        std::memcpy(&kept, read, sizeof kept);
        Cell& live = docs.cellSet.cells[c];
        std::memcpy(at + 2, &live, sizeof live);
        for (int e = 0; e < kCellEntryCount; ++e) kept.entries[e].mark = live.entries[e].mark;
        live = kept;
        h.cellBase.cells[c] = live;
        at += 2 + sizeof(Cell);
    }
}

void applyEvents(Step& step) {
    HistoryState& h = state();
    SxyData& live = documents().sxyData;
    std::uint8_t* at = step.data.data();
    for (std::uint32_t i = 0; i < step.changed; ++i) {
        std::uint16_t index = 0;
        const std::uint8_t* read = at;
        take(read, index);
        SxyRecord& record = live.tables[index / kSxyRecordCount].records[index % kSxyRecordCount];
        SxyRecord kept;
        std::memcpy(&kept, read, sizeof kept);
        std::memcpy(at + 2, &record, sizeof record);
        record = kept;
        h.sxyBase.tables[index / kSxyRecordCount].records[index % kSxyRecordCount] = record;
        at += 2 + sizeof(SxyRecord);
    }
}

// Square by square as 32-bit words, which the compiler turns into wide loads
// and stores: each side is read once and written once.
void exchangeSquares(MapSquare* live, std::uint8_t* kept, std::uint16_t count) {
    static_assert(sizeof(MapSquare) == sizeof(std::uint32_t));
    auto* mine = reinterpret_cast<std::uint8_t*>(live);
    for (std::size_t i = 0; i < count * sizeof(MapSquare); i += sizeof(MapSquare)) {
        std::uint32_t a, b;
        std::memcpy(&a, mine + i, sizeof a);
        std::memcpy(&b, kept + i, sizeof b);
        std::memcpy(mine + i, &b, sizeof b);
        std::memcpy(kept + i, &a, sizeof a);
    }
}

void applyMap(Step& step) {
    HistoryState& h = state();
    MapData& live = documents().mapData;
    std::uint8_t* at = step.data.data();
    if (step.header) {
        MapHeader kept;
        std::memcpy(&kept, at, sizeof kept);
        const MapHeader now = headerOf(live);
        std::memcpy(at, &now, sizeof now);
        putHeader(live, kept);
        h.mapHeaderBase = kept;
        at += sizeof(MapHeader);
    }
    for (std::uint32_t i = 0; i < step.runs; ++i) {
        GridRun run;
        const std::uint8_t* read = at;
        take(read, run);
        at += sizeof(GridRun);
        exchangeSquares(&live.squares[run.row][run.first], at, run.count);
        at += run.count * sizeof(MapSquare);
    }
}

void apply(HistoryDoc doc, Step& step) {
    switch (doc) {
        case HistoryDoc::Cells: applyCells(step); break;
        case HistoryDoc::Map: applyMap(step); break;
        case HistoryDoc::Events: applyEvents(step); break;
    }
}

Step& stepAt(DocHistory& d, long absolute) { return d.steps[static_cast<std::size_t>(absolute - d.first)]; }

bool backOne(HistoryDoc doc) {
    DocHistory& d = hist(doc);
    if (d.position <= d.first) return false;
    apply(doc, stepAt(d, d.position - 1));
    --d.position;
    changed();
    return true;
}

bool forwardOne(HistoryDoc doc) {
    DocHistory& d = hist(doc);
    if (d.position >= d.first + static_cast<long>(d.steps.size())) return false;
    apply(doc, stepAt(d, d.position));
    ++d.position;
    changed();
    return true;
}

bool stepsBetweenTouch(const DocHistory& d, long a, long b, std::uint8_t banks) {
    for (long i = std::min(a, b); i < std::max(a, b); ++i)
        if (d.steps[static_cast<std::size_t>(i - d.first)].banks & banks) return true;
    return false;
}

// The modified flags follow the history after a move.
void followFlags(HistoryDoc doc) {
    Documents& docs = documents();
    const DocHistory& d = hist(doc);
    switch (doc) {
        case HistoryDoc::Cells:
            docs.fullCellsModified = d.saved[0] < 0 || stepsBetweenTouch(d, d.saved[0], d.position, 1);
            docs.partCellsModified = d.saved[1] < 0 || stepsBetweenTouch(d, d.saved[1], d.position, 2);
            break;
        case HistoryDoc::Map: docs.mapModified = d.saved[0] != d.position; break;
        case HistoryDoc::Events: docs.sxyModified = d.saved[0] != d.position; break;
    }
}

// Before a move the open steps close; the map's undo copy then no longer
// holds the start of the next step, the map itself does.
void beforeMove(HistoryDoc doc) {
    closeOpen(doc);
    if (linkable(doc)) closeOpen(partnerOf(doc));
}

bool moveBack(HistoryDoc doc) {
    DocHistory& d = hist(doc);
    if (d.position <= d.first) return false;
    const std::uint32_t link = stepAt(d, d.position - 1).link;
    if (link != 0) {
        const HistoryDoc other = partnerOf(doc);
        const long at = indexOfLink(hist(other), link);
        while (at >= 0 && hist(other).position > at && backOne(other)) {}
        followFlags(other);
    }
    return backOne(doc);
}

bool moveForward(HistoryDoc doc) {
    DocHistory& d = hist(doc);
    if (d.position >= d.first + static_cast<long>(d.steps.size())) return false;
    const std::uint32_t link = stepAt(d, d.position).link;
    if (link != 0) {
        const HistoryDoc other = partnerOf(doc);
        const long at = indexOfLink(hist(other), link);
        while (at >= 0 && hist(other).position <= at && forwardOne(other)) {}
        followFlags(other);
    }
    return forwardOne(doc);
}

void takeBases() {
    HistoryState& h = state();
    const Documents& docs = documents();
    h.cellBase = docs.cellSet;
    h.sxyBase = docs.sxyData;
    h.mapHeaderBase = headerOf(docs.mapData);
}

}  // namespace

const char* editKindName(EditKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < std::size(kEditKindNames) ? kEditKindNames[i] : "";
}

bool historySnapshot(HistoryDoc doc, EditKind kind) {
    DocHistory& d = hist(doc);
    // The map's undo copy is brought up to the map by the comparison itself
    // when it holds the start of the step being closed.
    const bool sync = doc == HistoryDoc::Map && d.opened;
    closeOpen(doc, sync);
    if (linkable(doc) && hist(partnerOf(doc)).openLinked) closeOpen(partnerOf(doc));
    d.openKind = kind;
    d.opened = true;
    return sync;
}

void historyLinkOpenSteps() {
    hist(HistoryDoc::Map).openLinked = true;
    hist(HistoryDoc::Events).openLinked = true;
}

void historyBeforeSwap(HistoryDoc doc) {
    closeOpen(doc);
    if (linkable(doc)) closeOpen(partnerOf(doc));
}

void historyAfterSwap(HistoryDoc doc) {
    HistoryState& h = state();
    Step step;
    step.kind = EditKind::Undo;
    if (doc == HistoryDoc::Map) {
        // The swap exchanged exactly the squares that differ from the undo
        // copy, which now holds the map's values from before it.
        closeMap(step, &mapUndo(), false);
        hist(doc).opened = false;
    } else {
        step = closeInto(doc, EditKind::Undo, false);
    }
    if (step.changed + step.header == 0) return;
    step.link = h.swapLink;
    keep(doc, std::move(step));
    const DocHistory& other = hist(partnerOf(doc));
    if (h.swapLink != 0 && !other.steps.empty() && other.steps.back().link == h.swapLink)
        hist(doc).steps.back().seq = other.steps.back().seq;   // both halves of a linked swap have one age
    enforceBound();
}

void historyBeginLinkedSwap() { state().swapLink = state().nextLink++; }

void historyEndLinkedSwap() {
    HistoryState& h = state();
    // A half that changed nothing was not kept: the other stands alone.
    DocHistory& m = hist(HistoryDoc::Map);
    DocHistory& e = hist(HistoryDoc::Events);
    const bool inMap = !m.steps.empty() && m.steps.back().link == h.swapLink;
    const bool inEvents = !e.steps.empty() && e.steps.back().link == h.swapLink;
    if (inMap != inEvents) (inMap ? m : e).steps.back().link = 0;
    h.swapLink = 0;
}

void historyStartAfresh(HistoryDoc doc, std::uint8_t bank) {
    HistoryState& h = state();
    DocHistory& d = hist(doc);
    if (linkable(doc)) {
        // Steps shared with the other document lose their other half: they
        // stay there as steps of their own.
        for (Step& s : hist(partnerOf(doc)).steps) s.link = 0;
    }
    for (const Step& s : d.steps) h.bytes -= stepBytes(s);
    const Documents& docs = documents();
    const bool otherBankSaved = bank == kFullBank ? !docs.partCellsModified : !docs.fullCellsModified;
    d = DocHistory{};
    changed();
    if (doc == HistoryDoc::Cells && !otherBankSaved) d.saved[bank == kFullBank ? 1 : 0] = -1;
    switch (doc) {
        case HistoryDoc::Cells: h.cellBase = docs.cellSet; break;
        case HistoryDoc::Map: h.mapHeaderBase = headerOf(docs.mapData); break;
        case HistoryDoc::Events: h.sxyBase = docs.sxyData; break;
    }
}

void historySaved(HistoryDoc doc, std::uint8_t bank) {
    closeOpen(doc);
    if (linkable(doc)) closeOpen(partnerOf(doc));
    DocHistory& d = hist(doc);
    d.saved[doc == HistoryDoc::Cells ? (bank == kFullBank ? 0 : 1) : 0] = d.position;
    changed();
}

bool historyBack(HistoryDoc doc) {
    beforeMove(doc);
    const bool moved = moveBack(doc);
    followFlags(doc);
    return moved;
}

bool historyForward(HistoryDoc doc) {
    beforeMove(doc);
    const bool moved = moveForward(doc);
    followFlags(doc);
    return moved;
}

void historyJump(HistoryDoc doc, int position) {
    beforeMove(doc);
    DocHistory& d = hist(doc);
    const long target = d.first + position;
    while (d.position > target && moveBack(doc)) {}
    while (d.position < target && moveForward(doc)) {}
    followFlags(doc);
}

void historyCloseOpenSteps(HistoryDoc doc) { beforeMove(doc); }

int historyStepCount(HistoryDoc doc) {
    return static_cast<int>(readHist(doc).steps.size());
}

HistoryStepInfo historyStep(HistoryDoc doc, int index) {
    const Step& s = readHist(doc).steps[static_cast<std::size_t>(index)];
    return HistoryStepInfo{s.kind, s.changed, s.header, s.link != 0};
}

int historyPosition(HistoryDoc doc) {
    const DocHistory& d = readHist(doc);
    return static_cast<int>(d.position - d.first);
}

int historySavedPosition(HistoryDoc doc, std::uint8_t bank) {
    const DocHistory& d = readHist(doc);
    const long saved = d.saved[doc == HistoryDoc::Cells && bank != kFullBank ? 1 : 0];
    return saved < 0 ? -1 : static_cast<int>(saved - d.first);
}

std::size_t historyBytes() { return state().bytes; }
std::uint32_t historyVersion() { return state().version; }
std::size_t historyBound() { return state().bound; }
void setHistoryBound(std::size_t bytes) {
    state().bound = bytes;
    enforceBound();
}

void resetEditHistory() {
    HistoryState& h = state();
    for (DocHistory& d : h.docs) d = DocHistory{};
    h.nextSeq = h.nextLink = 1;
    h.swapLink = 0;
    h.bytes = 0;
    h.bound = kDefaultHistoryBound;
    changed();
    takeBases();
}

}  // namespace bf
