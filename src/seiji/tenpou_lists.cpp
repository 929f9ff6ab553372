// 転封's two sides while its screen is open: the head's castles on offer in the chosen province,
// every castle on the head's side, and the castles on the general's side. The screen moves
// castles between them by list code; the queries tell it whether the exchange may be carried
// out and give its texts the counts and 石高 of the head's side per province.
#include <algorithm>
#include <cstring>
#include <span>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "seiji/naisei.h"
#include "seiji/tenpou.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"

namespace {

// SIDE_MAX bounds each side list; KUNI_SLOTS is the size of the province list derived from the
// head's side.
enum : int32_t { SIDE_MAX = 600, KUNI_SLOTS = 65 };

// The exchange's state between list codes, each list ended by -1. offerList holds the head's
// castles in the picked province and is shown as castle list A. headSide holds every castle on the
// head's side, and bushoSide the general's side, shown as castle list B. sideKuni holds the
// provinces of the head's side. moved is 1 once a castle changed side after code 3 started over.
struct TenpouWork {
    int16_t offerList[SIDE_MAX];
    int16_t headSide[SIDE_MAX];
    int16_t bushoSide[SIDE_MAX];
    uint8_t sideKuni[KUNI_SLOTS];
    uint8_t moved;
};

// One instance for the program's whole run; list code 3 resets it for each new exchange.
TenpouWork s_work;

CommandWork& W() { return g_CommandWork; }

// Castle list B copied out of the packed work area (its entries are not aligned there).
std::span<const int16_t> ListB()
{
    // The copy is static, so each returned span is overwritten by the next call of ListB. The
    // count is clamped to 0..CW_SIRO_MAX before the span is made.
    static int16_t copy[CW_SIRO_MAX];
    const int16_t count = W().siroCountB;
    const int16_t n = count < 0 ? int16_t{0} : count > CW_SIRO_MAX ? int16_t{CW_SIRO_MAX} : count;
    std::memcpy(copy, W().siroListB, sizeof copy);
    return std::span<const int16_t>(copy, static_cast<size_t>(n));
}

bool InListB(int16_t castle)
{
    for (int16_t c : ListB())
        if (c == castle) return true;
    return false;
}

// -1 is the end marker every list here uses, so a cleared list reads as empty.
void Clear(int16_t (&list)[SIDE_MAX]) { std::fill(std::begin(list), std::end(list), int16_t{-1}); }

void SideKuni_FromHead()
{
    Kuni_List_FromSiro(s_work.headSide, s_work.sideKuni);
}

void KuniList_Show() { CommandWork_KuniList_Set(s_work.sideKuni); }

// True when List_U8_Count counts exactly one province in the head's side's province list.
bool SingleKuni() { return List_U8_Count(s_work.sideKuni, KUNI_SLOTS) == 1; }

// The general's side restarts from the castles Busho_JoushuSiroListFree_Get gives for him, which
// drops every earlier move to his side.
void BushoSide_Fresh(int16_t general)
{
    Clear(s_work.bushoSide);
    Busho_JoushuSiroListFree_Get(general, s_work.bushoSide);
}

// Both visible lists are rebuilt and sorted, and each one's scroll top goes back to 0.
void Lists_Refill()
{
    Jinji_TenpouList_Fill(s_work.offerList, 0);
    Jinji_TenpouList_Fill(s_work.bushoSide, 1);
}

// The castle in the row of castle list A (side 0) or B (side 1), -1 for a row past its end.
int16_t Entry(uint8_t side, int16_t row)
{
    const CommandWork& w = W();
    const int16_t count = side == 0 ? w.siroCountA : w.siroCountB;
    // The row is checked against both the list's count and CW_SIRO_MAX. A selected row left stale
    // after the list shrank gives -1, and list codes 5 and 6 then do nothing.
    if (row < 0 || row >= count || row >= CW_SIRO_MAX) return -1;
    return side == 0 ? w.siroListA[row] : w.siroListB[row];
}

// The head's side in the province as the exchange stands: his direct castles there not given
// to the general, and the general's free castles there that he gives back.
int32_t HeadSide_InKuni(uint8_t clan, uint8_t kuni, int16_t general, int16_t (&out)[SIDE_MAX])
{
    // The head's direct castles in the province (at most 30) come first, then the general's free
    // castles there. Either kind is skipped while it stands in castle list B, since that list is
    // the general's side. The count of castles written is returned.
    Clear(out);
    int16_t direct[30];
    std::fill(std::begin(direct), std::end(direct), int16_t{-1});
    Kuni_ChokkatsuList_Get(clan, kuni, direct, 2);
    int32_t n = 0;
    for (int16_t c : direct) {
        if (c < 0) break;
        if (!InListB(c)) out[n++] = c;
    }
    int16_t own[30];
    std::fill(std::begin(own), std::end(own), int16_t{-1});
    Kuni_JoushuSiroListFree_Get(general, kuni, own);
    for (int16_t c : own) {
        if (c < 0) break;
        if (!InListB(c) && n < SIDE_MAX) out[n++] = c;
    }
    return n;
}

// True when castle a has a road entry whose neighbour is b; an invalid a and a negative b never
// match.
bool Linked(int16_t a, int16_t b)
{
    if (!Siro_IsValid(a)) return false;
    for (const SiroLink& l : g_Siro[a].michi)
        if (l.neighbour == b && b >= 0) return true;
    return false;
}

}  // namespace

// Copies the list up to its first -1 or CW_SIRO_MAX entries and sorts the copy. It then writes all
// CW_SIRO_MAX slots into the chosen castle list, so the slots past n hold -1. The count is stored
// and that list's scroll top is reset.
void Jinji_TenpouList_Fill(std::span<const int16_t> list, uint8_t side)
{
    CommandWork& w = W();
    static int16_t sorted[CW_SIRO_MAX];
    std::fill(std::begin(sorted), std::end(sorted), int16_t{-1});
    int16_t n = 0;
    for (size_t i = 0; i < list.size() && n < CW_SIRO_MAX && list[i] != -1; ++i) sorted[n++] = list[i];
    Siro_List_SortByKokudaka(sorted);
    std::memcpy(side == 0 ? static_cast<void*>(w.siroListA) : static_cast<void*>(w.siroListB), sorted, sizeof sorted);
    if (side == 0) {
        w.siroCountA = n;
        w.siroTop = 0;
    } else {
        w.siroCountB = n;
        w.listTop4 = 0;
    }
    if (n > 8) {
        // For more than 8 entries, each row gets a thumb position 122 / (n - 5) pixels apart from
        // 320. With n 9 the step is 30, giving 320, 350, ... 560.
        const int32_t step = 122 / (n - 5);
        for (int32_t i = 0; i < n; ++i) g_ListWidget.thumbPos[i] = static_cast<int16_t>(320 + i * step);
    }
    ListWidget_Setup(LISTKIND_SELECT, n, 122);
}

void Jinji_Tenpou_ListBuild(uint8_t clan, uint8_t code)
{
    CommandWork& w = W();
    const int16_t g = Seiji_ChosenBusho_Get();
    switch (code) {
    case 3:
        s_work.moved = 0;
        Clear(s_work.offerList);
        // The offer starts as every direct castle of the clan, and the head's side starts as the
        // same list.
        Daimyouke_ChokkatsuList_Get(clan, s_work.offerList, 2);
        std::copy(std::begin(s_work.offerList), std::end(s_work.offerList), s_work.headSide);
        Kuni_List_FromSiro(s_work.offerList, s_work.sideKuni);
        // With one province the lists are filled at once; otherwise the screen shows the province
        // list first.
        if (SingleKuni()) {
            BushoSide_Fresh(g);
            Lists_Refill();
        }
        KuniList_Show();
        break;
    case 4:
        Clear(s_work.offerList);
        // Code 4 offers the head's direct castles in the picked province (choiceByte), at most 30,
        // and restarts the general's side.
        Kuni_ChokkatsuList_Get(clan, w.choiceByte, std::span<int16_t>(s_work.offerList, 30), 2);
        BushoSide_Fresh(g);
        Lists_Refill();
        break;
    case 5: {
        // Code 5 moves the selected castle of list A to the general's side, taking it off both the
        // offer and the head's side.
        const int16_t x = Entry(0, w.siroRowA);
        if (!Siro_IsValid(x)) break;
        s_work.moved = 1;
        List_S16_Append(s_work.bushoSide, x, SIDE_MAX);
        List_S16_Remove(s_work.offerList, x, SIDE_MAX);
        List_S16_Remove(s_work.headSide, x, SIDE_MAX);
        Lists_Refill();
        // The province list is rebuilt only while the head's side spans one province, so a
        // province emptied by moves can drop out of it.
        if (SingleKuni()) {
            SideKuni_FromHead();
            KuniList_Show();
        }
        break;
    }
    case 6: {
        // Code 6 gives castles back to the head. When entry 1 of general list B
        // (TENPOU_ALL_KEPT_MARKED) is 1, every castle of list B goes back and the entry is
        // cleared; otherwise only the selected row of list B goes back. A returned castle is
        // offered again only if it lies in the picked province.
        if (w.bushoListB[1] == 1) {
            s_work.moved = 1;
            Clear(s_work.bushoSide);
            w.bushoListB[1] = 0;
            for (int16_t c : ListB()) {
                if (!Siro_IsValid(c)) continue;
                List_S16_Append(s_work.headSide, c, SIDE_MAX);
                if (g_Siro[c].kuni == w.choiceByte) List_S16_Append(s_work.offerList, c, SIDE_MAX);
            }
        } else {
            const int16_t x = Entry(1, w.siroRowB);
            if (!Siro_IsValid(x)) break;
            s_work.moved = 1;
            if (g_Siro[x].kuni == w.choiceByte) List_S16_Append(s_work.offerList, x, SIDE_MAX);
            List_S16_Remove(s_work.bushoSide, x, SIDE_MAX);
            List_S16_Append(s_work.headSide, x, SIDE_MAX);
        }
        SideKuni_FromHead();
        Lists_Refill();
        KuniList_Show();
        break;
    }
    // Code 7 only refreshes the province list from the head's side.
    case 7:
        SideKuni_FromHead();
        KuniList_Show();
        break;
    case 8:
        // Code 8 filters the offer from the head's side for the picked province (at most 30), so
        // earlier moves are kept, unlike code 4.
        Clear(s_work.offerList);
        Siro_List_FilterByKuni(w.choiceByte, s_work.headSide, std::span<int16_t>(s_work.offerList, 30));
        Jinji_TenpouList_Fill(s_work.offerList, 0);
        break;
    case 9: {
        // Code 9 puts the whole head's side into castle list A unsorted, leaving siroTop and the
        // bars as they were.
        int16_t n = 0;
        while (n < SIDE_MAX && s_work.headSide[n] != -1) ++n;
        std::memcpy(w.siroListA, s_work.headSide, sizeof s_work.headSide);
        w.siroCountA = n;
        break;
    }
    default: break;
    }
}

int32_t Jinji_TenpouBefore_Get(int16_t general)
{
    static int32_t s_before;
    static int16_t owned[SIDE_MAX];
    Clear(owned);
    Busho_JoushuSiroListFree_Get(general, owned);
    s_before = Siro_List_KokudakaSum(owned);
    return s_before;
}

// Needs a valid general, and list B must hold at least 80 % of the 石高 of his current free castles.
// settled means his home castle stays in list B or a new residence is chosen. If the count differs
// from his current holding, settled alone decides. With the same count, it also needs some kept
// castle that is not among his current ones, so an unchanged holding is refused.
uint8_t Jinji_TenpouExec_Test(int16_t general)
{
    if (!Busho_IsValid(general)) return 0;
    static int16_t owned[SIDE_MAX];
    Clear(owned);
    const int32_t n = Busho_JoushuSiroListFree_Get(general, owned);
    const int64_t before = Siro_List_KokudakaSum(owned);
    const int64_t after = Siro_List_KokudakaSum(ListB());
    // A lord keeps at least 80 % of his 石高.
    if (after < before * 80 / 100) return 0;
    const bool settled = InListB(g_Busho[general].homeCastle) || W().targetChoice != -1;
    const std::span<const int16_t> kept = ListB();
    if (static_cast<int32_t>(kept.size()) != n) return settled ? 1 : 0;
    for (int32_t i = 0; i < n; ++i) {
        if (std::find(owned, owned + n, kept[static_cast<size_t>(i)]) != owned + n) continue;
        if (settled) return 1;
    }
    return 0;
}

// Counts the head's side in the province afresh from the current lists on each call.
int16_t Jinji_TenpouKuniCount_Get(uint8_t clan, uint8_t kuni)
{
    static int16_t s_count;
    static int16_t side[SIDE_MAX];
    s_count = static_cast<int16_t>(HeadSide_InKuni(clan, kuni, Seiji_ChosenBusho_Get(), side));
    return s_count;
}

// Sums the 石高 of the same side, rebuilt on each call as the count is.
int32_t Jinji_TenpouKuniKokudaka_Get(uint8_t clan, uint8_t kuni)
{
    static int32_t s_sum;
    static int16_t side[SIDE_MAX];
    HeadSide_InKuni(clan, kuni, Seiji_ChosenBusho_Get(), side);
    s_sum = Siro_List_KokudakaSum(side);
    return s_sum;
}

// Before any castle moved, the head's side is just his direct castles in the province (at most
// 30); after a move it is HeadSide_InKuni's view. The answer is 1 at the first road found between
// a kept castle and a castle of that side.
uint8_t Jinji_TenpouKuniBorder_Test(uint8_t kuni, int16_t general)
{
    if (ListB().empty() || !Busho_IsValid(general)) return 0;
    const uint8_t clan = static_cast<uint8_t>(g_Busho[general].clan);
    static int16_t side[SIDE_MAX];
    if (s_work.moved == 1) {
        HeadSide_InKuni(clan, kuni, general, side);
    } else {
        Clear(side);
        Kuni_ChokkatsuList_Get(clan, kuni, std::span<int16_t>(side, 30), 2);
    }
    for (int16_t kept : ListB()) {
        for (int16_t c : side) {
            if (c == -1) break;
            if (Linked(kept, c)) return 1;
        }
    }
    return 0;
}

uint8_t Jinji_TenpouBorder_Test(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    for (const SiroLink& l : g_Siro[castle].michi)
        if (l.neighbour >= 0 && InListB(l.neighbour)) return 1;
    return 0;
}

// Gives 1 when the general heads no house (Busho_SeatHouse_Get gives -1), or when he is not the
// castle's lord, or when the castle already belongs to his house's group. A castle he is lord of
// that lies outside his house's group is refused.
uint8_t Tenpou_Residence_Allowed(int16_t general, int16_t castle)
{
    if (!Busho_IsValid(general) || !Siro_IsValid(castle)) return 0;
    // The head of a house lives at its seat, a castle the house holds: a castle given to him now
    // goes to his house, while one he already governs for the clan stays the clan's.
    const int16_t house = Busho_SeatHouse_Get(general);
    const Siro& s = g_Siro[castle];
    return house == -1 || s.lord != general || s.ownerGroup == house ? 1 : 0;
}

// resultWord holds the old residence and targetChoice the new one; -1 means none, and none is
// never counted as kept.
uint8_t Tenpou_OldKyojou_Kept() { return W().resultWord != -1 && InListB(W().resultWord) ? 1 : 0; }
uint8_t Tenpou_NewKyojou_Kept() { return W().targetChoice != -1 && InListB(W().targetChoice) ? 1 : 0; }
uint8_t Tenpou_Kyojou_Kept() { return Tenpou_OldKyojou_Kept() || Tenpou_NewKyojou_Kept() ? 1 : 0; }
