// The selection lists of the 内政 command screens. The screen asks for a list by its code in
// the order of its steps; a builder keeps its intermediate lists in SeijiListWork, where later
// codes find what earlier codes left, and hands the list to show to the selection loaders.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "seiji/naisei.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"
#include "tables/siro_list.h"

// Shared by every builder below. Each code of a screen fills or reads the castles, generals,
// provinces and derived lists kept here, so a later code sees what an earlier code of the same
// screen left.
SeijiListWork g_SeijiListWork;

// Gives the general on the chosen row of the general list, or -1 when the row lies outside
// 0..CW_BUSHO_MAX-1, such as a negative row.
int16_t Seiji_ChosenBusho_Get()
{
    const CommandWork& w = g_CommandWork;
    return w.bushoRow >= 0 && w.bushoRow < CW_BUSHO_MAX ? w.bushoListA[w.bushoRow] : -1;
}

// Same as above, but for castle list A. Codes 2 and 12 below depend on this, so -1 reaches them
// when no valid row is set.
int16_t Seiji_ChosenSiroA_Get()
{
    const CommandWork& w = g_CommandWork;
    return w.siroRowA >= 0 && w.siroRowA < CW_SIRO_MAX ? w.siroListA[w.siroRowA] : -1;
}

namespace {

SeijiListWork& W() { return g_SeijiListWork; }

// -1 stands for no main castle when the clan is not valid, so no g_Daimyouke entry is read for it.
int16_t Honjou_Of(uint8_t clan) { return Clan_IsValid(clan) ? g_Daimyouke[Clan_Index(clan)].honjou : -1; }

// The province list := the one province of the castle.
void Kuni_Show_One(int16_t castle)
{
    uint8_t* p = W().provinces;
    // 255 ends a province list. An invalid castle therefore shows an empty list, and a valid one
    // shows a one-entry list holding its province.
    std::memset(p, 255, 65);
    if (Siro_IsValid(castle)) p[0] = g_Siro[castle].kuni;
    CommandWork_KuniList_Set(std::span<const uint8_t>(p, 65));
}

// Shows whatever the last builder left in provinces, without rebuilding it.
void Kuni_Show() { CommandWork_KuniList_Set(std::span<const uint8_t>(W().provinces, 65)); }

// The provinces offered to the general: from the main castle those of
// Naisei_HonjouKuni_List in the mode (3 one castle, 1 province mode), elsewhere his own.
void Kuni_Show_Targets(uint8_t id, uint8_t clan, int16_t general, uint8_t mode)
{
    const int16_t honjou = Honjou_Of(clan);
    // A general standing away from the main castle is offered only his own castle's province, in
    // either mode.
    const int16_t at = Busho_HomeFirstCastle_Get(general);
    if (at != honjou) {
        Kuni_Show_One(at);
        return;
    }
    // Mode 3 gives the provinces of candidate castles that are the main castle or its neighbours.
    // Mode 1 gives the provinces holding two or more candidates that the main castle borders or
    // lies in. The result lands in provinces and is then shown.
    Naisei_HonjouKuni_List(id, clan, W().castles, honjou, W().provinces, mode);
    Kuni_Show();
}

// Codes 0, 1 and 2 once the executor candidates are in `generals`.
void Executor_Lists(uint8_t code)
{
    SeijiListWork& w = W();
    switch (code) {
    case 0:
        // Code 0 turns the candidate generals into their castles and then into those castles'
        // provinces. Code 1 keeps the castles in the province chosen from that list. Code 2 lists
        // the generals standing at the castle chosen from code 1's list.
        Siro_List_FromBusho(w.generals, w.generalCastles);
        Kuni_List_FromSiro(w.generalCastles, std::span<uint8_t>(w.provinces, 65));
        Kuni_Show();
        break;
    case 1:
        Siro_List_FilterByKuniCount(w.generalCastles, g_CommandWork.choiceByte, w.kuniCastles);
        CommandWork_SiroListA_Set(w.kuniCastles);
        break;
    case 2:
        Busho_List_FilterBySiro(w.generals, Seiji_ChosenSiroA_Get(), w.generalsAt);
        CommandWork_BushoList_Set(w.generalsAt, 0);
        break;
    default: break;
    }
}

// The castles of `castles` in the chosen province, at most 30, into `kuniCastles`.
void KuniCastles_OfChoice(std::span<const int16_t> castles)
{
    // choiceByte holds the province picked from the list shown by an earlier code. kuniCastles is
    // overwritten.
    Siro_List_FilterByKuniCount(castles, g_CommandWork.choiceByte, W().kuniCastles);
}

// kuniCastles := the general's single-castle targets in the chosen province (at most 30).
void KuniCastles_SingleTargets(uint8_t clan, int16_t general)
{
    // Static, so it is one buffer shared by all calls. Each call refills it through
    // Naisei_SingleTarget_List before it is read.
    static int16_t s_targets[CW_SIRO_MAX];
    Naisei_SingleTarget_List(clan, W().castles, general, s_targets);
    // Narrows the general's targets to the chosen province, in place, before at most 30 of them
    // are copied.
    Siro_List_KeepKuni(s_targets, g_CommandWork.choiceByte);
    List_S16_Copy(W().kuniCastles, s_targets, 30);
}

}  // namespace

void Naisei_HonjouIdou_ListBuild(uint8_t clan, uint8_t code)
{
    SeijiListWork& w = W();
    const int16_t honjou = Honjou_Of(clan);
    switch (code) {
    // Codes 0 to 2 offer only the main castle's province, then the main castle itself, then the
    // executor generals standing at it. With an invalid clan, honjou is -1, so the province list
    // and castle list come out empty.
    case 0: Kuni_Show_One(honjou); break;
    case 1: {
        int16_t one[2] = {honjou, -1};
        CommandWork_SiroListA_Set(one);
        break;
    }
    case 2:
        Naisei_JikkouBusho_List(clan, SEIJI_HONJOU_IDOU, w.generals);
        Busho_List_FilterBySiro(w.generals, honjou, w.generalsAt);
        CommandWork_BushoList_Set(w.generalsAt, 0);
        break;
    case 10:
        // Clears the list first, so any entry Daimyouke_ChokkatsuList_Get does not write reads as
        // the -1 end marker.
        std::fill(std::begin(w.castles), std::end(w.castles), int16_t{-1});
        Daimyouke_ChokkatsuList_Get(clan, w.castles, 1);
        Siro_List_KuniList_Get(w.castles, std::span<uint8_t>(w.provinces, 65));
        Kuni_Show();
        break;
    case 11:
        // Relies on castles as code 10 left it; run alone, it filters stale contents.
        KuniCastles_OfChoice(w.castles);
        CommandWork_SiroListA_Set(w.kuniCastles);
        break;
    default: break;
    }
}

void Naisei_SiroCommand_ListBuild(uint8_t clan, uint8_t id, uint8_t code)
{
    SeijiListWork& w = W();
    // Read once up front. Codes 0 to 2 and 13 do not use it.
    const int16_t general = Seiji_ChosenBusho_Get();
    switch (code) {
    case 0:
        Naisei_TargetSiro_List(clan, id, w.castles);
        Naisei_JikkouBusho_List(clan, id, w.generals);
        // Only generals are pruned here; castles stay as built. 鉱山 and 築港 keep generals that reach
        // a candidate one castle at a time. Other ids also keep generals that reach a whole
        // province of candidates.
        if (id == SEIJI_KOUZAN || id == SEIJI_CHIKKOU) Naisei_SinglePair_Filter(clan, w.generals, w.castles);
        else Naisei_AnyPair_Filter(clan, id, w.generals, w.castles);
        Executor_Lists(0);
        break;
    case 1:
    case 2: Executor_Lists(code); break;
    case 10:
        if (id == SEIJI_KOUZAN || id == SEIJI_CHIKKOU) {
            Naisei_TargetSiro_List(clan, id, w.castles);
            // For these two ids, castles is rebuilt and narrowed to the chosen general's
            // single-castle targets. For other ids, code 10 uses castles as code 0 left it.
            Naisei_SingleTarget_Filter(clan, general, w.castles);
        }
        Kuni_Show_Targets(id, clan, general, 3);
        break;
    case 11:
        KuniCastles_SingleTargets(clan, general);
        CommandWork_SiroListA_Set(w.kuniCastles);
        break;
    case 12:
        Kuni_Show_Targets(id, clan, general, 1);
        break;
    case 13:
        KuniCastles_OfChoice(w.castles);
        // Province mode: every candidate castle of the chosen province goes into list B. No check
        // on the general is made here.
        CommandWork_SiroListB_Set(w.kuniCastles);
        break;
    case 20:
        Naisei_TargetSiro_List(clan, id, w.castles);
        // Stores the mode, 0 both ways, 1 province only or 2 single only. Naisei_TargetMode_Get
        // also rewrites castles as the single targets followed by the province targets.
        g_ClanLists.kuniRuledCount = Naisei_TargetMode_Get(clan, id, general, w.castles);
        break;
    default: break;
    }
}

void Naisei_Michibushin_ListBuild(uint8_t clan, uint8_t code)
{
    SeijiListWork& w = W();
    const int16_t general = Seiji_ChosenBusho_Get();
    switch (code) {
    case 0:
        Naisei_TargetSiro_List(clan, SEIJI_MICHIBUSHIN, w.castles);
        Naisei_JikkouBusho_List(clan, SEIJI_MICHIBUSHIN, w.generals);
        Naisei_MichibushinPair_Filter(clan, w.generals, w.castles);
        Executor_Lists(0);
        break;
    case 1:
    case 2: Executor_Lists(code); break;
    case 10:
        // Id 0 is passed because mode 3 of Naisei_HonjouKuni_List does not read it.
        Kuni_Show_Targets(0, clan, general, 3);
        break;
    case 11:
        KuniCastles_SingleTargets(clan, general);
        CommandWork_SiroListA_Set(w.kuniCastles);
        break;
    case 12: {
        const int16_t c = Seiji_ChosenSiroA_Get();
        // The chosen castle becomes the target, and its roads are scanned for the ones the clan
        // can fund.
        g_CommandWork.targetChoice = c;
        // Nine entries: up to eight road slots plus the -1 that ends the list.
        int16_t partners[9];
        std::fill(std::begin(partners), std::end(partners), int16_t{-1});
        uint8_t roads[8];
        Siro_MichibushinRoads_Get(clan, c, roads);
        const int32_t funds = Clan_IsValid(clan) ? g_Daimyouke[Clan_Index(clan)].shikin : 0;
        int k = 0;
        for (uint8_t slot : roads) {
            if (slot == 255) break;
            // Keeps a road only if its cost for this general fits the funds. Example: roads {2,
            // 5}, costs 300 and 900, funds 500: partners holds only michi[2].neighbour, then -1.
            if (static_cast<uint32_t>(Naisei_MichibushinCost_Get(general, c, slot)) <= static_cast<uint32_t>(funds)) {
                partners[k++] = g_Siro[c].michi[slot].neighbour;
            }
        }
        CommandWork_SiroListA_Set(partners);
        break;
    }
    default: break;
    }
}
