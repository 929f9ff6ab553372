// The selection lists of the command screens: a builder's candidates copied into the lists of
// the command work area, ordered as the command wants, shown from the first row with the
// scroll bar fitted; the small filters that derive one list from another; and the sorts of
// castles by a 内政 command's field and of generals by abilities, soldiers or level.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/sort_work.h"
#include "tables/sorted_lists.h"

namespace {

// A thumb travels THUMB_TRACK pixels starting at y THUMB_TOP. A list needs thumb positions only
// when it is longer than SHOWN_ROWS. BUSHO_B_ROOM is the room used for the retainer list.
enum : int {
    THUMB_TRACK = 122,
    THUMB_TOP = 320,
    SHOWN_ROWS = 8,
    BUSHO_B_ROOM = 256,
};

// Copies the source up to its first `empty` entry or `room` entries into the target, which
// is first filled with `empty` over `fill` entries. Returns the number copied.
template <typename T>
int32_t List_Load(std::span<const T> source, T* target, int32_t room, int32_t fill, T empty)
{
    // The whole fill range is reset first, so old entries past the new count become `empty`. The
    // target must hold at least `fill` entries.
    for (int32_t i = 0; i < fill; ++i) target[i] = empty;
    int32_t n = 0;
    for (const T value : source) {
        // A source with no `empty` entry is copied to its end or to `room`, whichever comes first.
        if (value == empty || n >= room) break;
        target[n++] = value;
    }
    return n;
}

// The thumb table of a list longer than the rows shown, then scroll bar A.
void List_Bar_Fit(int32_t count)
{
    // For lists of 8 rows or fewer the thumb table is left as it is. Only the widget is set up.
    if (count > SHOWN_ROWS) {
        // Example: 10 entries give step 122 / 5 = 24, so the thumbs sit at 320, 344, 368 and so
        // on.
        const int32_t step = THUMB_TRACK / (count - 5);
        // At most LISTWIDGET_ROWS positions are written, however long the list is.
        const int32_t rows = std::min<int32_t>(count, LISTWIDGET_ROWS);
        for (int32_t i = 0; i < rows; ++i) {
            g_ListWidget.thumbPos[i] = static_cast<int16_t>(THUMB_TOP + i * step);
        }
    }
    ListWidget_Setup(LISTKIND_SELECT, static_cast<int16_t>(count), THUMB_TRACK);
}

// The work area's s16 lists do not lie on 2-byte boundaries: they are loaded and ordered in
// an aligned scratch list and copied in whole.
int16_t s_scratch[CW_BUSHO_MAX];

int32_t Scratch_Load(std::span<const int16_t> source, int32_t room)
{
    // The whole scratch list is reset to -1 over CW_BUSHO_MAX, so the sorts see -1 right after the
    // loaded entries.
    return List_Load<int16_t>(source, s_scratch, room, CW_BUSHO_MAX, -1);
}

void Scratch_Store(void* target, int32_t entries)
{
    // The tail of -1 entries is copied too, up to `entries`, so the target list always ends in -1
    // past its count.
    std::memcpy(target, s_scratch, static_cast<size_t>(entries) * sizeof(int16_t));
}

std::span<int16_t> Scratch(int32_t entries)
{
    // This is a view of the first `entries` slots of the scratch list, handed to the sorts in
    // place.
    return std::span<int16_t>(s_scratch, static_cast<size_t>(entries));
}

void SiroListA_Show(int32_t n)
{
    // A new list is always shown from its first row.
    g_CommandWork.siroTop = 0;
    List_Bar_Fit(n);
}

void BushoListA_Show(int32_t n)
{
    g_CommandWork.bushoTop = 0;
    List_Bar_Fit(n);
}

int32_t Count_Before_End(std::span<const int16_t> list, int32_t room)
{
    // The count stops at the first -1, at `room`, or at the end of the span. An empty span or a
    // leading -1 gives 0.
    const int32_t limit = std::min<int32_t>(room, static_cast<int32_t>(list.size()));
    int32_t n = 0;
    while (n < limit && list[n] != -1) ++n;
    return n;
}

// Entries that fail these checks keep all-zero keys in the sorts, so they are never read from the
// tables.
bool Busho_Valid(int16_t b) { return b >= 0 && b < BUSHO_COUNT; }
bool Siro_Valid(int16_t s) { return s >= 0 && s < SIRO_COUNT; }

// Exchange passes over the first n entries by up to four keys, each largest or smallest
// first; a tie-breaking pass compares only pairs equal in every earlier key and runs only
// when the pass before it met such a pair.
struct KeyedEntry {
    // Up to four keys per id. Callers zero every key first, so any key a sort does not use ties.
    int16_t id;
    uint32_t key[4];
};

// Example with one key, largest first, over keys 5, 7, 5: i = 0 swaps with j = 1, giving 7, 5, 5.
// Then i = 1 meets 5 = 5 and sets tie, so a pass on key 1 runs only over the last two entries.
void Exchange_Sort(KeyedEntry* entries, int32_t n, int32_t keys, const bool* largestFirst)
{
    for (int32_t k = 0; k < keys; ++k) {
        bool tie = false;
        for (int32_t i = 0; i + 1 < n; ++i) {
            for (int32_t j = i + 1; j < n; ++j) {
                bool earlierEqual = true;
                // A pair is compared on key k only when it matches on keys 0 to k-1. Later passes
                // therefore never undo the order an earlier key set.
                for (int32_t e = 0; e < k; ++e) {
                    if (entries[i].key[e] != entries[j].key[e]) earlierEqual = false;
                }
                if (!earlierEqual) continue;
                const uint32_t a = entries[i].key[k];
                const uint32_t b = entries[j].key[k];
                if (a == b) tie = true;
                if (largestFirst[k] ? b > a : b < a) std::swap(entries[i], entries[j]);
            }
        }
        // When no pair tied on this key, later keys cannot change anything, so the remaining
        // passes are skipped.
        if (!tie) break;
    }
}

// Both general sorts share this buffer. Count_Before_End keeps their n within CW_BUSHO_MAX.
KeyedEntry s_entries[CW_BUSHO_MAX];

}  // namespace

void CommandWork_KuniList_Set(std::span<const uint8_t> provinces)
{
    CommandWork& cw = g_CommandWork;
    // Provinces use 255 as their end marker instead of -1.
    const int32_t n = List_Load<uint8_t>(provinces, cw.kuniList, CW_KUNI_MAX, CW_KUNI_MAX, 255);
    cw.kuniCount = static_cast<uint8_t>(n);
    // Provinces are shown in ascending number order. The 255 tail is not part of the sort.
    std::sort(cw.kuniList, cw.kuniList + n);
    cw.kuniTop = 0;
    List_Bar_Fit(n);
}

void CommandWork_SiroListA_Set(std::span<const int16_t> castles)
{
    const int32_t n = Scratch_Load(castles, CW_SIRO_MAX);
    // The order follows the command in g_AppState.subStep. The sort is given the full CW_SIRO_MAX
    // view, including the -1 tail.
    Siro_List_SortByCommand(g_AppState.subStep, Scratch(CW_SIRO_MAX));
    Scratch_Store(g_CommandWork.siroListA, CW_SIRO_MAX);
    g_CommandWork.siroCountA = static_cast<int16_t>(n);
    SiroListA_Show(n);
}

void CommandWork_SiroListB_Set(std::span<const int16_t> castles)
{
    // This fills list B and count B from the same command order as list A, but shows it through
    // SiroListA_Show, which resets siroTop.
    const int32_t n = Scratch_Load(castles, CW_SIRO_MAX);
    Siro_List_SortByCommand(g_AppState.subStep, Scratch(CW_SIRO_MAX));
    Scratch_Store(g_CommandWork.siroListB, CW_SIRO_MAX);
    g_CommandWork.siroCountB = static_cast<int16_t>(n);
    SiroListA_Show(n);
}

void CommandWork_SiroList_SetByValue(std::span<const int16_t> castles)
{
    const int32_t n = Scratch_Load(castles, CW_SIRO_MAX);
    // Castles are ordered by Siro_List_SortByKokudaka instead of by the command's field.
    Siro_List_SortByKokudaka(Scratch(CW_SIRO_MAX));
    Scratch_Store(g_CommandWork.siroListA, CW_SIRO_MAX);
    g_CommandWork.siroCountA = static_cast<int16_t>(n);
    SiroListA_Show(n);
}

void CommandWork_SiroList_SetByIndex(std::span<const int16_t> castles)
{
    const int32_t n = Scratch_Load(castles, CW_SIRO_MAX);
    // Only the n loaded castles are sorted, so the -1 tail stays after them.
    std::sort(s_scratch, s_scratch + n);
    Scratch_Store(g_CommandWork.siroListA, CW_SIRO_MAX);
    g_CommandWork.siroCountA = static_cast<int16_t>(n);
    SiroListA_Show(n);
}

void CommandWork_BushoList_Set(std::span<const int16_t> generals, uint8_t mode)
{
    const int32_t n = Scratch_Load(generals, CW_BUSHO_MAX);
    // Mode 0 sorts with Busho_List_SortByYorikiSeiji. Mode 2 sorts by level only during
    // SEIJI_YOTSUGI_SHOUKAKU. Every other case keeps the builder's order.
    if (mode == 0) {
        Busho_List_SortByYorikiSeiji(Scratch(CW_BUSHO_MAX));
    } else if (mode == 2 && g_AppState.subStep == SEIJI_YOTSUGI_SHOUKAKU) {
        Busho_List_SortByLevel(Scratch(CW_BUSHO_MAX));
    }
    Scratch_Store(g_CommandWork.bushoListA, CW_BUSHO_MAX);
    g_CommandWork.bushoCountA = static_cast<int16_t>(n);
    BushoListA_Show(n);
}

void CommandWork_BushoList_SetByCommand(std::span<const int16_t> generals, uint8_t command)
{
    const int32_t n = Scratch_Load(generals, CW_BUSHO_MAX);
    const std::span<int16_t> list = Scratch(CW_BUSHO_MAX);
    // Every command from SEIJI_JOUSHU_NINMEI to SEIJI_KANSHOKU sorts by total. Exile and
    // retirement sort by total and stipend, with a second argument of 1 and 0 respectively. Other
    // commands keep the builder's order.
    if (command >= SEIJI_JOUSHU_NINMEI && command <= SEIJI_KANSHOKU) {
        Busho_List_SortByTotal(list, 1);
    } else if (command == SEIJI_TSUIHOU) {
        Busho_List_SortByTotalStipend(list, 1);
    } else if (command == SEIJI_INKYO) {
        Busho_List_SortByTotalStipend(list, 0);
    }
    Scratch_Store(g_CommandWork.bushoListA, CW_BUSHO_MAX);
    g_CommandWork.bushoCountA = static_cast<int16_t>(n);
    BushoListA_Show(n);
}

void CommandWork_List_Fill(std::span<const int16_t> generals, uint8_t kind)
{
    CommandWork& cw = g_CommandWork;
    switch (kind) {
    case 0: {
        const int32_t n = Scratch_Load(generals, CW_BUSHO_MAX);
        Busho_List_SortByAbility(Scratch(CW_BUSHO_MAX), 0);
        Scratch_Store(cw.bushoListA, CW_BUSHO_MAX);
        cw.bushoCountA = static_cast<int16_t>(n);
        break;
    }
    // Generals go into the castle list A here, limited to CW_SIRO_MAX and ordered by soldiers in
    // mode 1.
    case 1: {
        const int32_t n = Scratch_Load(generals, CW_SIRO_MAX);
        Busho_List_SortByAbility(Scratch(CW_SIRO_MAX), 1);
        Scratch_Store(cw.siroListA, CW_SIRO_MAX);
        cw.siroCountA = static_cast<int16_t>(n);
        break;
    }
    case 2: {
        // A full retainer list has no -1 of its own: the copy ends at the source's end.
        const int32_t n = Scratch_Load(generals, BUSHO_B_ROOM);
        Busho_List_SortByAbility(Scratch(BUSHO_B_ROOM), 0);
        Scratch_Store(cw.bushoListB, BUSHO_B_ROOM);
        cw.bushoCountB = static_cast<int16_t>(n);
        break;
    }
    default:
        break;
    }
}

void Siro_List_SortByCommand(uint8_t command, std::span<int16_t> castles)
{
    // At most CW_SIRO_MAX castles are keyed, even when a longer span is passed in.
    const int32_t len = std::min<int32_t>(static_cast<int32_t>(castles.size()), CW_SIRO_MAX);
    const int32_t n = SortWork_S16_Begin(castles.first(len), len);
    for (int32_t i = 0; i < n; ++i) {
        SortEntry& e = g_SortWork.entries[i];
        const int16_t siro = castles[i];
        e.id = siro;
        // Keys are cleared before the validity check, so an invalid castle sorts with all-zero
        // keys.
        std::memset(e.key, 0, sizeof e.key);
        if (!Siro_Valid(siro)) continue;
        const Siro& s = g_Siro[siro];
        switch (command) {
        case SEIJI_HONJOU_IDOU: e.key[0] = s.levelMax; break;
        case SEIJI_KAIKON: e.key[0] = static_cast<uint32_t>(s.kaikonYield); break;
        case SEIJI_RAKUICHI: e.key[0] = s.joukamachi; break;
        case SEIJI_KOUZAN: e.key[0] = static_cast<uint32_t>(s.kouzan); break;
        case SEIJI_CHIKKOU: e.key[0] = static_cast<uint32_t>(static_cast<int32_t>(s.minato)); break;
        case SEIJI_HEINOU: e.key[0] = s.heinouBunri; break;
        // Two commands key on two fields and use the two-key finish below. Every other command
        // keys only key[0].
        case SEIJI_YASEN:
            e.key[0] = s.yasen;
            e.key[1] = s.joukamachi;
            break;
        case SEIJI_MUNEBETSU:
            e.key[0] = s.munebetsu;
            e.key[1] = static_cast<uint32_t>(s.kokudaka);
            break;
        // Commands not listed here, including every non-politics step, are keyed by kokudaka.
        default: e.key[0] = static_cast<uint32_t>(s.kokudaka); break;
        }
    }
    if (command == SEIJI_YASEN || command == SEIJI_MUNEBETSU) {
        SortWork_DescAsc_Finish(n, castles.first(len));
    } else {
        // SEIJI_HEINOU is the only single-key command that passes 1 as the first argument.
        SortWork_S16_Finish(command == SEIJI_HEINOU ? 1 : 0, 1, castles.first(len));
    }
}

void Busho_List_SortByAbility(std::span<int16_t> generals, uint8_t mode)
{
    // The ids are put in ascending order first, and the exchange passes start from that order.
    const int32_t n = Count_Before_End(generals, CW_BUSHO_MAX);
    std::sort(generals.begin(), generals.begin() + n);
    for (int32_t i = 0; i < n; ++i) {
        KeyedEntry& e = s_entries[i];
        e.id = generals[i];
        std::memset(e.key, 0, sizeof e.key);
        if (!Busho_Valid(e.id)) continue;
        const Busho& b = g_Busho[e.id];
        // Mode 0 keys are buyu, then tosotsu, chibo and seiji, each largest first. Ties on buyu
        // are settled by tosotsu, and so on.
        if (mode == 0) {
            e.key[0] = b.buyu;
            e.key[1] = b.tosotsu;
            e.key[2] = b.chibo;
            e.key[3] = b.seiji;
        } else {
            // Mode 1 keys are the general's soldiers plus all valid retainers' soldiers, held in
            // 16 bits, then the number of retainers before the first -1. Example: 300 soldiers
            // with retainers holding 120 and 80 gives keys 500 and 2.
            uint16_t soldiers = b.heishi;
            uint32_t retainers = 0;
            for (const int16_t r : b.yoriki) {
                if (r == -1) break;
                ++retainers;
                if (Busho_Valid(r)) soldiers = static_cast<uint16_t>(soldiers + g_Busho[r].heishi);
            }
            e.key[0] = soldiers;
            e.key[1] = retainers;
        }
    }
    static const bool kLargest[4] = {true, true, true, true};
    Exchange_Sort(s_entries, n, mode == 0 ? 4 : 2, kLargest);
    for (int32_t i = 0; i < n; ++i) generals[i] = s_entries[i].id;
}

void Busho_List_SortByLevel(std::span<int16_t> generals)
{
    const int32_t n = Count_Before_End(generals, CW_BUSHO_MAX);
    for (int32_t i = 0; i < n; ++i) {
        KeyedEntry& e = s_entries[i];
        e.id = generals[i];
        std::memset(e.key, 0, sizeof e.key);
        if (!Busho_Valid(e.id)) continue;
        e.key[0] = g_Busho[e.id].level;
        e.key[1] = Busho_AbilityTotal_Get(e.id);
    }
    // Smallest level comes first. Within one level, the largest ability total comes first.
    static const bool kOrder[2] = {false, true};
    Exchange_Sort(s_entries, n, 2, kOrder);
    for (int32_t i = 0; i < n; ++i) generals[i] = s_entries[i].id;
}

void Busho_List_FilterBySiro(std::span<const int16_t> generals, int16_t castle,
                             std::span<int16_t> out)
{
    // The output is cleared to -1 over its full size. The kept generals keep their input order,
    // and any that do not fit are dropped.
    std::fill(out.begin(), out.end(), int16_t{-1});
    size_t k = 0;
    const int32_t n = Count_Before_End(generals, CW_BUSHO_MAX);
    for (int32_t i = 0; i < n && k < out.size(); ++i) {
        if (Busho_HomeFirstCastle_Get(generals[i]) == castle) out[k++] = generals[i];
    }
}

void Siro_List_FromBusho(std::span<const int16_t> generals, std::span<int16_t> out)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    const int32_t n = Count_Before_End(generals, CW_BUSHO_MAX);
    for (int32_t i = 0; i < n; ++i) {
        // Generals with no home castle (-1) add nothing. Each castle found is handed to
        // List_S16_AddUnique with the full room of `out`.
        const int16_t at = Busho_HomeFirstCastle_Get(generals[i]);
        if (at != -1) List_S16_AddUnique(out, at, static_cast<int32_t>(out.size()));
    }
}

void Kuni_List_FromSiro(std::span<const int16_t> castles, std::span<uint8_t> out)
{
    // Provinces are collected with 255 as the empty marker, one call per castle up to the first
    // -1.
    std::fill(out.begin(), out.end(), uint8_t{255});
    const int32_t n = Count_Before_End(castles, CW_SIRO_MAX);
    for (int32_t i = 0; i < n; ++i) {
        List_U8_AddUnique(out, Siro_Kuni_Get(castles[i]), static_cast<int32_t>(out.size()));
    }
}

uint8_t Siro_List_FilterByKuniCount(std::span<const int16_t> castles, uint8_t kuni,
                                    std::span<int16_t> out)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    size_t k = 0;
    const int32_t n = Count_Before_End(castles, CW_SIRO_MAX);
    // Castles past the room of `out` are left out rather than written beyond it.
    for (int32_t i = 0; i < n && k < out.size(); ++i) {
        if (Siro_Valid(castles[i]) && g_Siro[castles[i]].kuni == kuni) out[k++] = castles[i];
    }
    // The return value is the number kept. It cannot exceed the room of `out`.
    return static_cast<uint8_t>(k);
}

void Busho_List_KeepAtSiro(std::span<int16_t> generals, int16_t castle)
{
    // Filters in place. `kept` never passes `i`, so each write lands on a slot that has already
    // been read.
    const int32_t n = Count_Before_End(generals, CW_BUSHO_MAX);
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int16_t b = generals[i];
        if (Busho_HomeFirstCastle_Get(b) != castle) continue;
        bool seen = false;
        // Only the kept prefix is scanned, so a second copy of a general is dropped.
        for (int32_t j = 0; j < kept; ++j) seen = seen || generals[j] == b;
        if (!seen) generals[kept++] = b;
    }
    // Everything after the kept generals is set to -1, across the whole span and not only up to n.
    for (int32_t i = kept; i < static_cast<int32_t>(generals.size()); ++i) generals[i] = -1;
}
