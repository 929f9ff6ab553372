// The frame surface's kept draws. Draws aimed at the frame are kept as a list of commands (every
// argument copied, each source with its write version) and carried out at the present, or as
// soon as anything reads or writes the frame's pixels in another way.
//
// Why the pixels come out the same. A frame's pixels are what the real order of draws would make
// of the previous frame's pixels. For every pixel, fills, plain copies and keyed copies either set
// it to a value fixed by their arguments and sources or leave it: drawing such a run twice gives
// what drawing it once gives. Only text blends with what lies beneath; a list is "settled" when
// every text lies on pixels that an earlier fill or plain copy of the same list set. Drawing a
// settled list again over its own result changes nothing. So when the previous frame's list was
// settled and its pixels are exactly its result, the pixels outside the draws that differ between
// the two lists (by argument or by a source written since) cannot change: only the area of those
// draws is drawn again, every draw clipped to it. Where two lists of the same length differ draw
// by draw, a pair of stretches of one source with the same columns sets alike every row where both
// read the same source row, or rows equal byte for byte: only the other rows are drawn again. A draw that a later opaque draw
// covers whole is not drawn at all.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/common/draw_observer.h"
#include "platform/common/draw_raw.h"
#include "platform/common/frame_defer.h"

Plat_Surface* g_DeferFrame = nullptr;

namespace {

enum CmdKind : uint8_t { CMD_FILL, CMD_BLIT, CMD_STRETCH, CMD_TEXT };

struct Cmd {
    uint8_t kind;
    uint8_t useKey;
    uint8_t srcWhole;   // blit: no source rectangle given
    uint8_t opaque;     // sets every pixel of its area whatever lies beneath
    uint8_t areaKnown;  // text: the ink box has been worked out
    uint16_t colour;
    int32_t x, y;       // blit, text
    Span d;             // fill: the area; stretch: the destination rectangle
    Span s;             // stretch: the source rectangle
    Plat_Rect srcRect;  // blit
    const Plat_Surface* src;
    uint64_t srcVersion;
    Plat_Font* font;
    uint64_t fontSerial;
    uint32_t textAt, textLen;
    Span area;          // the pixels it may change (inside the frame)

    // A draw is made for every call aimed at the frame: only what every kind relies on starts
    // out zero (a whole zeroed record cost more than the draw's own bookkeeping), and each kind
    // sets every other field it reads.
    Cmd() : kind(0), useKey(0), srcWhole(0), opaque(0), areaKnown(0), colour(0), area{} {}
};

struct CmdList {
    std::vector<Cmd> cmds;
    std::vector<char> text;
    void Clear() {
        cmds.clear();
        text.clear();
    }
};

// Per row, up to four disjoint covered runs: a conservative record of the pixels set by opaque
// draws (a run that does not fit is left out, so "covered" is never claimed wrongly).
struct RowRuns {
    uint8_t n;
    int32_t l[4], r[4];
};

// Rows top..bottom of draw `cmd` that are to be drawn.
struct RowRun {
    size_t cmd;
    int64_t top, bottom;
};

struct DeferState {
    CmdList cur;         // this frame's draws
    CmdList prev;        // the last frame's, when prevValid
    size_t executed = 0; // draws of cur already carried out
    size_t matched = 0;  // cur's first draws that equal prev's first ones, one for one
    bool prevValid = false;  // the pixels are prev's result and prev is settled
    bool midFlushed = false; // part of cur was carried out before the present
    bool broken = false;     // the frame was written outside the list this frame
    bool changed = true;     // pixels changed since the last present
    bool changedWhole = true;        // ... anywhere, or only in changedRects
    std::vector<Span> changedRects;
    std::vector<Span> lastChanged;   // what the last present reported
    uint32_t epoch = 1;      // the read mark of sources that pending draws read
    std::vector<RowRuns> rows;
    std::vector<RowRun> runs;
    std::vector<Span> clips;
    std::vector<int64_t> reach;
    std::vector<int32_t> spanL, spanR;
};

DeferState g_St;
uint64_t g_VersionClock = 0;
Plat_DeferStats g_Stats{};

// The self-check: the frame as the last present left it, and the failures seen.
bool g_Check = false;
std::vector<uint16_t> g_CheckBefore;
uint64_t g_CheckFailures = 0;

bool Cmd_Same(const Cmd& a, const CmdList& la, const Cmd& b, const CmdList& lb) {
    if (a.kind != b.kind || a.useKey != b.useKey || a.colour != b.colour) return false;
    switch (a.kind) {
    case CMD_FILL:
        return a.d.left == b.d.left && a.d.top == b.d.top && a.d.right == b.d.right &&
               a.d.bottom == b.d.bottom;
    case CMD_BLIT:
        if (a.src != b.src || a.srcVersion != b.srcVersion || a.srcVersion == 0) return false;
        if (a.x != b.x || a.y != b.y || a.srcWhole != b.srcWhole) return false;
        return a.srcWhole || (a.srcRect.left == b.srcRect.left && a.srcRect.top == b.srcRect.top &&
                              a.srcRect.right == b.srcRect.right &&
                              a.srcRect.bottom == b.srcRect.bottom);
    case CMD_STRETCH:
        if (a.src != b.src || a.srcVersion != b.srcVersion || a.srcVersion == 0) return false;
        return std::memcmp(&a.d, &b.d, sizeof(Span)) == 0 &&
               std::memcmp(&a.s, &b.s, sizeof(Span)) == 0;
    default:
        return a.fontSerial == b.fontSerial && a.x == b.x && a.y == b.y &&
               a.textLen == b.textLen &&
               std::memcmp(la.text.data() + a.textAt, lb.text.data() + b.textAt, a.textLen) == 0;
    }
}

const Span& Cmd_Area(Cmd& c, CmdList& l) {
    if (c.kind == CMD_TEXT && !c.areaKnown) {
        Span ink;
        Raw_Text(nullptr, c.font, c.x, c.y, l.text.data() + c.textAt,
                 static_cast<int32_t>(c.textLen), c.colour, Span{}, &ink);
        c.area = Span_Meet(ink, Span_Of(g_DeferFrame));
        c.areaKnown = 1;
    }
    return c.area;
}

void Cmd_Run(const Cmd& c, const CmdList& l, const Span& clip) {
    Plat_Surface* f = g_DeferFrame;
    switch (c.kind) {
    case CMD_FILL: Raw_Fill(f, c.d, c.colour, clip); break;
    case CMD_BLIT:
        Raw_Blit(f, c.x, c.y, c.src, c.srcWhole ? nullptr : &c.srcRect, c.useKey, clip);
        break;
    case CMD_STRETCH: Raw_Stretch(f, c.d, c.src, c.s, c.useKey, clip); break;
    default:
        Raw_Text(f, c.font, c.x, c.y, l.text.data() + c.textAt, static_cast<int32_t>(c.textLen),
                 c.colour, clip, nullptr);
        break;
    }
}

// ---- covered runs per row ----------------------------------------------------------------------

void Rows_Reset() {
    const size_t h = static_cast<size_t>(g_DeferFrame->height);
    g_St.rows.assign(h, RowRuns{});
    g_St.spanL.assign(h, 0);
    g_St.spanR.assign(h, 0);
}

void Row_Add(RowRuns& row, int32_t l, int32_t r) {
    // Merge every run that overlaps or touches [l, r).
    uint8_t k = 0;
    for (uint8_t i = 0; i < row.n; ++i) {
        if (row.r[i] < l || row.l[i] > r) {
            row.l[k] = row.l[i];
            row.r[k] = row.r[i];
            ++k;
        } else {
            if (row.l[i] < l) l = row.l[i];
            if (row.r[i] > r) r = row.r[i];
        }
    }
    row.n = k;
    if (row.n < 4) {
        row.l[row.n] = l;
        row.r[row.n] = r;
        ++row.n;
        return;
    }
    // Full: keep the widest four.
    uint8_t smallest = 0;
    for (uint8_t i = 1; i < 4; ++i) {
        if (row.r[i] - row.l[i] < row.r[smallest] - row.l[smallest]) smallest = i;
    }
    if (row.r[smallest] - row.l[smallest] < r - l) {
        row.l[smallest] = l;
        row.r[smallest] = r;
    }
}

bool Row_Covers(const RowRuns& row, int64_t l, int64_t r) {
    for (uint8_t i = 0; i < row.n; ++i) {
        if (row.l[i] <= l && row.r[i] >= r) return true;
    }
    return false;
}

// 1 when the area is covered whole by the opaque draws before draw i (latest first). The area
// is cut into the parts not yet covered; past 32 parts the answer is no.
bool Covered_Before(const CmdList& l, size_t i, const Span& a) {
    constexpr size_t kMax = 32;
    Span parts[kMax];
    Span next[kMax];
    size_t n = 1;
    parts[0] = a;
    for (size_t j = i; j-- > 0 && n > 0;) {
        const Cmd& c = l.cmds[j];
        if (!c.opaque || Span_Empty(c.area)) continue;
        const Span& o = c.area;
        size_t k = 0;
        for (size_t p = 0; p < n; ++p) {
            const Span& r = parts[p];
            const Span m = Span_Meet(r, o);
            if (Span_Empty(m)) {
                if (k == kMax) return false;
                next[k++] = r;
                continue;
            }
            // What of r lies outside m: above, below, left and right of it.
            const Span cut[4] = {Span{r.left, r.top, r.right, m.top},
                                 Span{r.left, m.bottom, r.right, r.bottom},
                                 Span{r.left, m.top, m.left, m.bottom},
                                 Span{m.right, m.top, r.right, m.bottom}};
            for (const Span& piece : cut) {
                if (Span_Empty(piece)) continue;
                if (k == kMax) return false;
                next[k++] = piece;
            }
        }
        n = k;
        for (size_t p = 0; p < n; ++p) parts[p] = next[p];
    }
    return n == 0;
}

// 1 when every text of the list lies on pixels set by earlier opaque draws of the list.
bool List_Settled(CmdList& l) {
    for (size_t i = 0; i < l.cmds.size(); ++i) {
        Cmd& c = l.cmds[i];
        if (c.kind != CMD_TEXT) continue;
        const Span& a = Cmd_Area(c, l);
        if (!Span_Empty(a) && !Covered_Before(l, i, a)) return false;
    }
    return true;
}

// Carries out cmds[from..] clipped to each of the disjoint rectangles. With `hide`, each draw
// is left out on the rows where later opaque draws cover its whole width (and wholly when they
// cover all its rows). 1 when anything was drawn.
bool List_Run(CmdList& l, size_t from, const std::vector<Span>& clips, bool hide) {
    const size_t n = l.cmds.size();
    if (from >= n || clips.empty()) return false;
    std::vector<RowRun>& runs = g_St.runs;
    runs.clear();
    // The clips are disjoint, so each pixel sees the draws in the list's order whichever clip is
    // taken first. Sorted by their top rows; `reach[k]` is the greatest bottom among clips 0..k,
    // so the clips a run of rows meets start at the first whose reach passes its top.
    std::vector<Span>& sorted = g_St.clips;
    sorted.assign(clips.begin(), clips.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const Span& a, const Span& b) { return a.top < b.top; });
    std::vector<int64_t>& reach = g_St.reach;
    reach.resize(sorted.size());
    for (size_t k = 0; k < sorted.size(); ++k) {
        reach[k] = k == 0 || sorted[k].bottom > reach[k - 1] ? sorted[k].bottom : reach[k - 1];
    }
    if (hide) {
        Rows_Reset();
        // Per row, the columns any clip spans there: rows of a draw outside them are not drawn
        // and need no search.
        for (const Span& c : sorted) {
            for (int64_t y = c.top; y < c.bottom; ++y) {
                int32_t& lo = g_St.spanL[static_cast<size_t>(y)];
                int32_t& hi = g_St.spanR[static_cast<size_t>(y)];
                if (lo >= hi) {
                    lo = static_cast<int32_t>(c.left);
                    hi = static_cast<int32_t>(c.right);
                } else {
                    if (c.left < lo) lo = static_cast<int32_t>(c.left);
                    if (c.right > hi) hi = static_cast<int32_t>(c.right);
                }
            }
        }
    }
    // Latest first: the runs of rows each draw still shows.
    for (size_t i = n; i-- > from;) {
        Cmd& c = l.cmds[i];
        const Span& a = Cmd_Area(c, l);
        if (Span_Empty(a)) continue;
        if (!hide) {
            runs.push_back(RowRun{i, a.top, a.bottom});
            continue;
        }
        const size_t before = runs.size();
        int64_t start = -1;
        for (int64_t y = a.top; y < a.bottom; ++y) {
            const size_t row = static_cast<size_t>(y);
            const bool outside = g_St.spanL[row] >= a.right || g_St.spanR[row] <= a.left;
            const bool covered = outside || Row_Covers(g_St.rows[row], a.left, a.right);
            if (!covered && start < 0) start = y;
            if (covered && start >= 0) {
                runs.push_back(RowRun{i, start, y});
                start = -1;
            }
            if (c.opaque && !outside) {
                Row_Add(g_St.rows[row], static_cast<int32_t>(a.left), static_cast<int32_t>(a.right));
            }
        }
        if (start >= 0) runs.push_back(RowRun{i, start, a.bottom});
        if (runs.size() == before) ++g_Stats.drawsHidden;
    }
    bool drawn = false;
    for (size_t k = runs.size(); k-- > 0;) {
        const RowRun& r = runs[k];
        const Cmd& c = l.cmds[r.cmd];
        const Span rows{c.area.left, r.top, c.area.right, r.bottom};
        const size_t first = static_cast<size_t>(
            std::upper_bound(reach.begin(), reach.end(), rows.top) - reach.begin());
        for (size_t j = first; j < sorted.size(); ++j) {
            const Span& clip = sorted[j];
            if (clip.top >= rows.bottom) break;
            const Span part = Span_Meet(rows, clip);
            if (Span_Empty(part)) continue;
            Cmd_Run(c, l, part);
            ++g_Stats.drawsRun;
            drawn = true;
        }
    }
    return drawn;
}

// The whole frame as the one area to draw in (kept, not made anew at every present).
const std::vector<Span>& Whole_Frame() {
    static std::vector<Span> whole(1);
    whole[0] = Span_Of(g_DeferFrame);
    return whole;
}

bool Pending() { return g_DeferFrame != nullptr && g_St.cur.cmds.size() > g_St.executed; }

// Carries out the pending draws now (a read or a write of the frame, or of a source, follows).
void Flush() {
    if (!Pending()) return;
    if (List_Run(g_St.cur, g_St.executed, Whole_Frame(), true)) {
        g_St.changed = true;
        g_St.changedWhole = true;
    }
    g_St.executed = g_St.cur.cmds.size();
    g_St.midFlushed = true;
    ++g_Stats.flushes;
    ++g_St.epoch;
}

void State_Reset() {
    g_CheckBefore.clear();
    g_St.cur.Clear();
    g_St.prev.Clear();
    g_St.executed = 0;
    g_St.matched = 0;
    g_St.prevValid = false;
    g_St.midFlushed = false;
    g_St.broken = false;
    g_St.changed = true;
    g_St.changedWhole = true;
    ++g_St.epoch;
}

// A frame drawn for long without a present is carried out in parts, so that the list stays
// small.
constexpr size_t kPendingMax = 8192;

Cmd& Cmd_New(uint8_t kind) {
    if (g_St.cur.cmds.size() >= kPendingMax) {
        Flush();
        // The list no longer holds the whole frame: this frame is not compared with the next.
        g_St.cur.Clear();
        g_St.executed = 0;
        g_St.matched = 0;
        g_St.broken = true;
    }
    Cmd& c = g_St.cur.cmds.emplace_back();
    c.kind = kind;
    return c;
}

void Source_Note(Cmd& c, const Plat_Surface* src) {
    c.src = src;
    c.srcVersion = src->version;
    src->readMark = g_St.epoch;
}

// The last frame's draw at the place of c, the newest draw of this frame, when every draw of
// this frame so far equals the last frame's draw at its place and c does too (null otherwise).
// Equal draws cover the same area: the caller takes it from there rather than working it out,
// and the present need not compare the matched draws again.
const Cmd* Prev_Match(const Cmd& c) {
    DeferState& st = g_St;
    const size_t i = st.cur.cmds.size() - 1;
    if (i != st.matched || i >= st.prev.cmds.size()) return nullptr;
    const Cmd& was = st.prev.cmds[i];
    if (!Cmd_Same(c, st.cur, was, st.prev)) return nullptr;
    ++st.matched;
    return &was;
}

// Areas of the draws that differ between prev and cur, merged into disjoint rectangles.
constexpr size_t kDamageMax = 64;

void Damage_Add(std::vector<Span>& rects, Span a) {
    if (Span_Empty(a)) return;
    for (;;) {
        bool merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            const Span& r = rects[i];
            if (r.left < a.right && a.left < r.right && r.top < a.bottom && a.top < r.bottom) {
                a = Span_Join(r, a);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
        if (!merged) break;
    }
    rects.push_back(a);
    // Many rectangles (a wipe's bands) are kept apart; past that the draws clipped to each cost
    // more than drawing their bounding box once.
    if (rects.size() > kDamageMax) {
        Span all = rects[0];
        for (const Span& r : rects) all = Span_Join(all, r);
        rects.assign(1, all);
    }
}

// Rows of a source that repeat the row above them (a strip of one pattern down its height): a
// stretch reading either sets the same pixels. Kept for a few sources, each with its version.
struct RowClasses {
    const Plat_Surface* src = nullptr;
    uint64_t version = 0;
    std::vector<int32_t> first;  // per row, the first row of its run of equal rows
};
RowClasses g_Classes[4];
size_t g_ClassesNext = 0;

const std::vector<int32_t>* Rows_Classes(const Plat_Surface* src, uint64_t version) {
    if (src == nullptr || version == 0 || src->version != version || src->pixels == nullptr ||
        src->width <= 0 || src->height <= 0 || src->pitch < src->width) {
        return nullptr;
    }
    for (const RowClasses& k : g_Classes) {
        if (k.src == src && k.version == version) return &k.first;
    }
    RowClasses& k = g_Classes[g_ClassesNext];
    g_ClassesNext = (g_ClassesNext + 1) % 4;
    k.src = src;
    k.version = version;
    k.first.resize(static_cast<size_t>(src->height));
    const size_t bytes = static_cast<size_t>(src->width) * sizeof(uint16_t);
    for (int32_t y = 0; y < src->height; ++y) {
        const uint16_t* row = src->pixels + static_cast<size_t>(y) * static_cast<size_t>(src->pitch);
        k.first[static_cast<size_t>(y)] =
            y > 0 && std::memcmp(row - src->pitch, row, bytes) == 0 ? k.first[static_cast<size_t>(y) - 1] : y;
    }
    return &k.first;
}

// Two stretches from the same source, with the same columns, set row y alike when both reach
// it and read the same source row there. 1 when `a` (this frame's) and `b` (the last frame's)
// are such a pair; the rows from the first to the last one where they differ are added. Source
// rows equal byte for byte count as the same row.
bool Stretch_Pair_Damage(std::vector<Span>& rects, const Cmd& a, const Cmd& b) {
    if (a.kind != CMD_STRETCH || b.kind != CMD_STRETCH) return false;
    if (a.src != b.src || a.srcVersion != b.srcVersion || a.srcVersion == 0 ||
        a.src == g_DeferFrame || a.useKey != b.useKey) {
        return false;
    }
    if (a.d.left != b.d.left || a.d.right != b.d.right || a.s.left != b.s.left ||
        a.s.right != b.s.right || !Raw_Stretch_Drawn(a.d, a.s) || !Raw_Stretch_Drawn(b.d, b.s)) {
        return false;
    }
    const Span& ra = a.area;
    const Span& rb = b.area;
    const bool emptyA = Span_Empty(ra), emptyB = Span_Empty(rb);
    if (emptyA && emptyB) return true;
    if (emptyA || emptyB) return false;
    const int64_t top = ra.top < rb.top ? ra.top : rb.top;
    const int64_t bottom = ra.bottom > rb.bottom ? ra.bottom : rb.bottom;
    const int64_t ha = a.d.bottom - a.d.top, hb = b.d.bottom - b.d.top;
    const int64_t sha = a.s.bottom - a.s.top, shb = b.s.bottom - b.s.top;
    const std::vector<int32_t>* classes = Rows_Classes(a.src, a.srcVersion);
    int64_t first = -1, last = -1;
    for (int64_t y = top; y < bottom; ++y) {
        const bool inA = y >= ra.top && y < ra.bottom;
        const bool inB = y >= rb.top && y < rb.bottom;
        if (!inA || !inB) {
            if (first < 0) first = y;
            last = y;
            continue;
        }
        const int64_t sa = a.s.top + ((y - a.d.top) * sha) / ha;
        const int64_t sb = b.s.top + ((y - b.d.top) * shb) / hb;
        const int64_t h = a.src->height;
        const bool same = sa == sb || (classes != nullptr && sa >= 0 && sa < h && sb >= 0 &&
                                       sb < h &&
                                       (*classes)[static_cast<size_t>(sa)] ==
                                           (*classes)[static_cast<size_t>(sb)]);
        if (same) continue;
        if (first < 0) first = y;
        last = y;
    }
    if (first >= 0) Damage_Add(rects, Span{ra.left, first, ra.right, last + 1});
    return true;
}

// The self-check's expected frame: the whole list drawn at once over the frame as the last
// present left it. Null when there is nothing to check (checks off, or the list is not whole).
Plat_Surface* Check_Make() {
    Plat_Surface* f = g_DeferFrame;
    const size_t pixels = static_cast<size_t>(f->width) * static_cast<size_t>(f->height);
    if (!g_Check || g_St.midFlushed || g_St.broken || g_CheckBefore.size() != pixels) return nullptr;
    Plat_Surface* want = Plat_Surface_Create(f->width, f->height);
    if (want == nullptr) return nullptr;
    std::memcpy(want->pixels, g_CheckBefore.data(), pixels * sizeof(uint16_t));
    // Drawn into `want` as if it were the frame.
    g_DeferFrame = want;
    for (const Cmd& c : g_St.cur.cmds) Cmd_Run(c, g_St.cur, Span_Of(want));
    g_DeferFrame = f;
    return want;
}

void Check_End(Plat_Surface* want) {
    Plat_Surface* f = g_DeferFrame;
    if (want != nullptr) {
        bool same = true;
        for (int32_t y = 0; y < f->height && same; ++y) {
            same = std::memcmp(want->pixels + static_cast<size_t>(y) * want->pitch,
                               f->pixels + static_cast<size_t>(y) * f->pitch,
                               static_cast<size_t>(f->width) * sizeof(uint16_t)) == 0;
        }
        if (!same) ++g_CheckFailures;
        // Freed without the frame's bookkeeping: it was never anyone's source.
        std::free(want->pixels);
        std::free(want);
    }
    if (!g_Check) return;
    g_CheckBefore.resize(static_cast<size_t>(f->width) * static_cast<size_t>(f->height));
    for (int32_t y = 0; y < f->height; ++y) {
        std::memcpy(g_CheckBefore.data() + static_cast<size_t>(y) * f->width,
                    f->pixels + static_cast<size_t>(y) * f->pitch,
                    static_cast<size_t>(f->width) * sizeof(uint16_t));
    }
}

}  // namespace

void Plat_DeferStats_Get(Plat_DeferStats* out) {
    if (out != nullptr) *out = g_Stats;
}
void Plat_DeferStats_Reset() { g_Stats = Plat_DeferStats{}; }

void Plat_DeferCheck_Set(int on) {
    g_Check = on != 0;
    g_CheckBefore.clear();
    g_CheckFailures = 0;
}
uint64_t Plat_DeferCheck_Failures() { return g_CheckFailures; }

uint64_t Defer_Version_Next() { return ++g_VersionClock; }

bool Defer_Takes(const Plat_Surface* dst) {
    return dst == g_DeferFrame && dst != nullptr && Plat_DrawObserver_Get() == nullptr;
}

void Defer_Fill(const Span& area, uint16_t colour) {
    Cmd& c = Cmd_New(CMD_FILL);
    c.colour = colour;
    c.d = area;
    c.area = area;
    c.opaque = 1;
    Prev_Match(c);
}

void Defer_Blit(int32_t x, int32_t y, const Plat_Surface* src, const Plat_Rect* srcRect,
                int useKey) {
    Cmd& c = Cmd_New(CMD_BLIT);
    c.x = x;
    c.y = y;
    c.useKey = useKey ? 1 : 0;
    c.srcWhole = srcRect == nullptr ? 1 : 0;
    if (srcRect != nullptr) c.srcRect = *srcRect;
    Source_Note(c, src);
    if (const Cmd* was = Prev_Match(c)) {
        c.area = was->area;
        c.opaque = was->opaque;
        return;
    }
    c.area = Raw_Blit_Area(x, y, src, srcRect, Span_Of(g_DeferFrame));
    c.opaque = !(c.useKey && src->keyed);
}

void Defer_Stretch(const Span& d, const Plat_Surface* src, const Span& s, int useKey) {
    Cmd& c = Cmd_New(CMD_STRETCH);
    c.d = d;
    c.s = s;
    c.useKey = useKey ? 1 : 0;
    Source_Note(c, src);
    c.area = Span_Meet(d, Span_Of(g_DeferFrame));
    // Every pixel of the area reads inside the source only when the source rectangle lies in it.
    c.opaque = !(c.useKey && src->keyed) && s.left >= 0 && s.top >= 0 && s.right <= src->width &&
               s.bottom <= src->height;
    Prev_Match(c);
}

void Defer_Text(Plat_Font* f, int32_t x, int32_t y, const char* sjis, int32_t len,
                uint16_t colour) {
    // The bytes up to and including the first zero, as far as the draw would read them.
    const size_t upto = strnlen(sjis, static_cast<size_t>(len));
    const size_t n = upto < static_cast<size_t>(len) ? upto + 1 : upto;
    Cmd& c = Cmd_New(CMD_TEXT);
    c.font = f;
    c.fontSerial = Font_Serial(f);
    c.x = x;
    c.y = y;
    c.colour = colour;
    c.textAt = static_cast<uint32_t>(g_St.cur.text.size());
    c.textLen = static_cast<uint32_t>(n);
    g_St.cur.text.insert(g_St.cur.text.end(), sjis, sjis + n);
    if (const Cmd* was = Prev_Match(c); was != nullptr && was->areaKnown) {
        c.area = was->area;
        c.areaKnown = 1;
    }
}

void Defer_BeforeRead(const Plat_Surface* s) {
    if (s != nullptr && s == g_DeferFrame) Flush();
}

void Defer_BeforeWrite(Plat_Surface* s) {
    if (s == nullptr) return;
    if (s == g_DeferFrame) {
        Flush();
        g_St.broken = true;
        g_St.changed = true;
        g_St.changedWhole = true;
    } else if (s->readMark == g_St.epoch) {
        Flush();
    }
    s->version = ++g_VersionClock;
}

void Defer_BeforeFree(Plat_Surface* s) {
    if (s == nullptr) return;
    if (s == g_DeferFrame) {
        State_Reset();
        g_DeferFrame = nullptr;
        return;
    }
    if (s->readMark == g_St.epoch) Flush();
}

void Defer_BeforeFontFree() {
    if (g_DeferFrame == nullptr) return;
    Flush();
    // The list's texts can no longer be measured: this frame is drawn whole, the next one too.
    g_St.broken = true;
    g_St.prevValid = false;
}

void Defer_BeforeObserver() {
    if (g_DeferFrame == nullptr) return;
    Flush();
    g_St.broken = true;
    g_St.prevValid = false;
}

int Defer_Finish(const Plat_Surface* s, const Span** rects, size_t* count) {
    if (count != nullptr) *count = 0;
    if (s == nullptr || s != g_DeferFrame) return 1;
    DeferState& st = g_St;
    ++g_Stats.presents;
    Plat_Surface* want = Check_Make();
    if (st.midFlushed || st.broken || !st.prevValid) {
        ++g_Stats.whole;
        if (List_Run(st.cur, st.executed, Whole_Frame(), true)) {
            st.changed = true;
            st.changedWhole = true;
        }
        st.prevValid = !st.broken && List_Settled(st.cur);
        std::swap(st.prev, st.cur);
    } else {
        std::vector<Cmd>& a = st.cur.cmds;
        std::vector<Cmd>& b = st.prev.cmds;
        const size_t n = a.size(), m = b.size();
        // The first `matched` draws were found equal as they were made.
        size_t p = st.matched;
        while (p < n && p < m && Cmd_Same(a[p], st.cur, b[p], st.prev)) ++p;
        size_t q = 0;
        while (q < n - p && q < m - p &&
               Cmd_Same(a[n - 1 - q], st.cur, b[m - 1 - q], st.prev)) {
            ++q;
        }
        if (p == n && n == m) {
            ++g_Stats.reused;
        } else {
            ++g_Stats.partial;
            std::vector<Span> damage;
            // Lists of the same length differ draw by draw: a pair of stretches that read the
            // same rows of the same source (a band growing or shrinking) changes fewer rows.
            const bool paired = n == m;
            for (size_t i = p; i < n - q; ++i) {
                if (paired && Stretch_Pair_Damage(damage, a[i], b[i])) continue;
                Damage_Add(damage, Cmd_Area(a[i], st.cur));
                if (paired) Damage_Add(damage, b[i].area);
            }
            for (size_t i = p; !paired && i < m - q; ++i) Damage_Add(damage, b[i].area);
            uint64_t area = 0;
            for (const Span& r : damage) area += static_cast<uint64_t>((r.right - r.left) * (r.bottom - r.top));
            g_Stats.pixelsRedrawn += area;
            // Clipped to small areas the draws are cheap: the search for hidden ones is made only
            // when much of the frame is drawn again (a wipe over the screen).
            const uint64_t all = static_cast<uint64_t>(g_DeferFrame->width) * static_cast<uint64_t>(g_DeferFrame->height);
            if (List_Run(st.cur, 0, damage, area * 2 >= all)) {
                st.changed = true;
                st.changedRects.insert(st.changedRects.end(), damage.begin(), damage.end());
            }
            st.prevValid = List_Settled(st.cur);
            std::swap(st.prev, st.cur);
        }
        // Equal lists: the pixels are prev's result already, and prev stays.
    }
    Check_End(want);
    st.cur.Clear();
    st.executed = 0;
    st.matched = 0;
    st.midFlushed = false;
    st.broken = false;
    ++st.epoch;
    const int changed = !st.changed ? 0 : st.changedWhole ? 1 : 2;
    st.changed = false;
    st.changedWhole = false;
    std::swap(st.lastChanged, st.changedRects);
    st.changedRects.clear();
    if (rects != nullptr) *rects = st.lastChanged.data();
    if (count != nullptr) *count = changed == 2 ? st.lastChanged.size() : 0;
    return changed;
}

void Plat_Surface_Defer(Plat_Surface* s, int on) {
    if (on) {
        if (s == g_DeferFrame || !Surface_Valid(s)) return;
        if (g_DeferFrame != nullptr) Flush();
        State_Reset();
        g_DeferFrame = s;
        return;
    }
    if (s == nullptr || s != g_DeferFrame) return;
    Flush();
    State_Reset();
    g_DeferFrame = nullptr;
}

void Plat_Surface_Settle(const Plat_Surface* s) { Defer_BeforeRead(s); }

void Plat_Surface_Touch(Plat_Surface* s) {
    Defer_BeforeRead(s);
    Defer_BeforeWrite(s);
}
