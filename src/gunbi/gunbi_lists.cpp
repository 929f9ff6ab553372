// The candidate lists of the armament pickers: the province list (level 0), the castle list
// of a province (level 1) and the general list of a castle (level 2), by list code, for the
// acting clan; the extra columns of the 隣国の不穏化 list and their rating cache.
#include <cstring>

#include "gunbi/gunbi.h"
#include "gunbi/gunbi_index.h"
#include "gunbi/gunbi_work.h"

#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/clan_lists_calls.h"

// One byte per castle-list row: for list code 83, the hyourou level of the castle in that row,
// indexed by the row number the castle gets.
uint8_t g_ListRowInfo[600];

namespace {

uint8_t Acting() { return Gunbi_Acting_Get(); }

// Executors set acted to 1; such a general is left out of every candidate test that uses Fresh.
bool Fresh(int16_t b) { return g_Busho[b].acted != 1; }
// yorioya -1 marks a general not attached under another general.
bool FreeStanding(int16_t b) { return g_Busho[b].yorioya == -1; }
// The castle is valid and its owner clan's index is the acting clan.
bool Own(int16_t c) { return Siro_IsValid(c) && Clan_Index(g_Siro[c].ownerClan) == Acting(); }

// True when the castle has no valid owner group, or the group is of another kind than
// GROUPKIND_TOZAMA.
bool NotTozamaHeld(int16_t c)
{
    const int16_t g = g_Siro[c].ownerGroup;
    return !Group_IsValid(g) || g_BushoGroup[g].kind != GROUPKIND_TOZAMA;
}

// -1 when there is no acting clan, so the main-castle tests below never match a valid castle.
int16_t Honjou_Get()
{
    const uint8_t a = Acting();
    return a == CLAN_NONE ? -1 : g_Daimyouke[a].honjou;
}

// Near castle s: the present castle lies in s's province or is the acting clan's main castle.
bool Near(int16_t b, int16_t s)
{
    // A general at no valid castle is never near anything.
    const int16_t c = Busho_Castle_Get(b);
    if (!Siro_IsValid(c)) return false;
    return g_Siro[c].kuni == g_Siro[s].kuni || c == Honjou_Get();
}

// Some usable general now at the castle passes the test.
template <typename F>
bool At_Any(int16_t s, F test)
{
    for (int16_t b : Gunbi_UsableAt_Get(s)) {
        if (test(b)) return true;
    }
    return false;
}

// Some usable general near the castle passes the test.
template <typename F>
bool Near_Any(int16_t s, F test)
{
    // Kuni_SiroRange_Safe yields the province's castles as the half-open range first to end.
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(g_Siro[s].kuni, &first, &end);
    for (int16_t c = first; c < end; ++c) {
        if (At_Any(c, test)) return true;
    }
    const int16_t h = Honjou_Get();
    // The main castle is searched only when it lies outside the province range, so no castle is
    // scanned twice.
    if (Siro_IsValid(h) && (h < first || h >= end)) return At_Any(h, test);
    return false;
}

// The stored count is clamped to 0 through BUSHO_COUNT before the list is read.
int Usable_Count()
{
    int count = g_ClanLists.bushoUsableCount;
    if (count < 0) count = 0;
    return count > BUSHO_COUNT ? BUSHO_COUNT : count;
}

template <typename F>
void Usable_Each(F f)
{
    const int count = Usable_Count();
    for (int i = 0; i < count; ++i) {
        const int16_t b = g_ClanLists.bushoUsable[i];
        // The list ends at its first invalid entry whatever the count says, as in the index build.
        if (!Busho_IsValid(b)) break;
        f(b);
    }
}

// Only generals with a nonzero bushoMark entry qualify as targets.
bool Marked(int16_t w) { return g_ClanLists.bushoMark[w] != 0; }
// special -1 marks an ordinary general; the subversion targets require it.
bool Ordinary(int16_t w) { return g_Busho[w].special == -1; }

// w stands in the acting clan's planned-traitor list: the count of entries naming him.
int Naiou_Entries_Of(int16_t w)
{
    const uint8_t a = Acting();
    if (a == CLAN_NONE) return 0;
    int n = 0;
    // Entries with busho -1 are empty. The others are matched against the general's number field,
    // not his index w.
    for (const NaiouEntry& e : g_Daimyouke[a].naiouYotei) {
        if (e.busho != -1 && e.busho == g_Busho[w].number) ++n;
    }
    return n;
}

// The target-general tests of the level-0 and level-1 inducement and subversion lists.
bool Target_Fits(uint8_t code, int16_t w)
{
    const Busho& b = g_Busho[w];
    const uint8_t clan = static_cast<uint8_t>(Clan_Index(b.clan));
    switch (code) {
    case 90:
        // 90: a marked general who passes the inducement-target test for his own clan and group.
        return Marked(w) && Busho_NaiouTarget_Test(clan, b.group, w) && Gunbi_Command_Allowed(GC_NAIOU, 0, w, 0, 0);
    case 92: {
        // 92: a marked general named in at least one planned-traitor entry, who is neither toushu
        // nor yotsugi.
        if (!Marked(w) || Naiou_Entries_Of(w) == 0) return false;
        const uint8_t post = Busho_Post_Get(0, w);
        return post != POST_TOUSHU && post != POST_YOTSUGI && Gunbi_Command_Allowed(GC_NAIOU_YOTEI, 0, w, 0, 0);
    }
    case 94:
        // 94: a marked, ordinary general of post samurai who passes the first subversion test.
        return Marked(w) && Busho_Post_Get(0, w) == POST_SAMURAI && Ordinary(w) &&
               Busho_ChouryakuTarget_Test(0, clan, b.group, w) && Gunbi_Command_Allowed(GC_CHOURYAKU_SAMURAI, 0, w, 0, 0);
    case 96:
        // 96: a marked, ordinary general who passes the castle-lord subversion test. His group
        // must be near the acting clan, and the acting clan must have the CP that subverting him
        // costs.
        return Marked(w) && Ordinary(w) && Busho_ChouryakuTarget_Test(1, CLAN_NONE, b.group, w) &&
               BushoGroup_ClanNear_Test(Acting(), b.group) &&
               Clan_Cp_Get(Acting()) >= Bouryaku_ChouryakuJoushuCp_Get(w) &&
               Gunbi_Command_Allowed(GC_CHOURYAKU_JOUSHU, 0, w, 0, 0);
    default:
        return false;
    }
}

// A castle holds a target of the code: the generals at it, or for 96 those whose home it is.
bool Castle_HasTarget(uint8_t code, int16_t s)
{
    // Code 96 looks at the generals whose home is the castle; the other codes look at those
    // present there.
    const auto generals = code == 96 ? Gunbi_HomeAt_Get(s) : Gunbi_AllAt_Get(s);
    for (int16_t w : generals) {
        if (Target_Fits(code, w)) return true;
    }
    return false;
}

// Each target code and its agent code one above share a threshold, for example 90 and 91 both use
// 90. 96 and 97 and any other code use 120.
uint8_t Agent_Threshold(uint8_t code)
{
    switch (code) {
    case 90: case 91: return 90;
    case 92: case 93: return 70;
    case 94: case 95: return 110;
    default: return 120;
    }
}

// ---- level 0 -----------------------------------------------------------------------

struct KuniOut {
    // Unused slots hold KUNI_NONE; the whole array is later copied into kuniList.
    uint8_t list[KUNI_COUNT];
    int count = 0;
    KuniOut() { std::memset(list, KUNI_NONE, sizeof list); }
    bool Has(uint8_t p) const
    {
        for (int i = 0; i < count; ++i) {
            if (list[i] == p) return true;
        }
        return false;
    }
    void Add(uint8_t p)
    {
        // Out-of-range provinces, entries past capacity and repeats are dropped, so the list keeps
        // the order of first appearance.
        if (p < KUNI_COUNT && count < KUNI_COUNT && !Has(p)) list[count++] = p;
    }
};

// The ship kind 0 to 2 of the chosen command. Any other command reads as kind 0.
uint8_t ShipKind_Get()
{
    const uint8_t id = g_CommandMenu.commandId;
    return id >= GC_GUNSEN && id <= GC_TEKKOUSEN ? static_cast<uint8_t>(id - GC_GUNSEN) : 0;
}

// The castle and general tests of the level-0 work commands; 1 when the castle settles its
// province.
bool WorkCastle_Qualifies(uint8_t code, int16_t c)
{
    const Siro& s = g_Siro[c];
    const uint8_t a = Acting();
    switch (code) {
    case 0:
        // Recruiting: an own castle not yet recruited this time, with kakomi 0, where a fresh
        // general still has room for soldiers.
        if (!Own(c) || s.doneRecruit == 1 || s.kakomi != 0) return false;
        return At_Any(c, [&](int16_t b) {
            return Fresh(b) && g_Busho[b].heishi < g_Busho[b].heishiMax && Gunbi_Command_Allowed(GC_BOSHUU, 0, 0, c, 0);
        });
    case 1:
        // teppouSeisan must be above 11. The general list later sets amountMax to teppouSeisan -
        // 10, so at least 2 guns are offered.
        if (!Own(c) || s.doneGuns == 1 || s.teppouSeisan <= 11 || s.kakomi != 0) return false;
        return Near_Any(c, [&](int16_t b) {
            return Fresh(b) && FreeStanding(b) && Busho_TeppouRoom_Test(b) && g_Busho[b].teppou < 1000 &&
                   Gunbi_Command_Allowed(GC_TEPPOU, b, 0, c, 0);
        });
    case 2: {
        // The least minato each ship kind needs: none for gunsen, 10 for atakebune, 50 for
        // tekkousen.
        static const int kPort[3] = {0, 10, 50};
        const uint8_t kind = ShipKind_Get();
        if (!Own(c) || s.minato < kPort[kind] || s.doneShips == 1 || s.kakomi != 0 || !NotTozamaHeld(c)) return false;
        const bool general = Near_Any(c, [&](int16_t b) {
            return Fresh(b) && Gunbi_Command_Allowed(g_CommandMenu.commandId, 0, 0, c, 0) &&
                   Gunbi_KenzouMaxByKind_Get(kind, b, c) > 0;
        });
        // A builder is not enough; the port must also have room for at least one ship of the kind.
        return general && Gunbi_KenzouRoomByKind_Get(kind, c) > 0;
    }
    // Lifting a stationing: a fresh general stationed at an own castle who can make the way home.
    case 4:
        if (!Own(c)) return false;
        return At_Any(c, [&](int16_t b) {
            return Fresh(b) && g_Busho[b].marching == 1 && Busho_KaijoReturn_Test(b, c) &&
                   Gunbi_Command_Allowed(GC_KAIJO, b, 0, 0, 0);
        });
    case 5:
        // Only castles with haijou 1 are offered for GC_CHIKUJOU.
        if (s.haijou != 1 || !Own(c)) return false;
        return At_Any(c, [&](int16_t b) { return Fresh(b) && Gunbi_Command_Allowed(GC_CHIKUJOU, b, 0, c, 0); });
    case 6:
        // Haijou: the castle's lord is the acting clan's toushu, it is not the main castle, it is
        // not tozama-held and it has haijou 0.
        if (a == CLAN_NONE || s.lord != g_Daimyouke[a].toushu || c == g_Daimyouke[a].honjou || !NotTozamaHeld(c) ||
            s.haijou != 0 || !Own(c)) {
            return false;
        }
        return At_Any(c, [&](int16_t b) {
            return Fresh(b) && g_Busho[b].marching == 1 && Gunbi_Command_Allowed(GC_HAIJOU, b, 0, c, 0);
        });
    case 7:
        // Fushin needs a level below levelMax. Near_Any then asks for a general who can afford
        // step 3, 2 or 1.
        if (!NotTozamaHeld(c) || s.kakomi != 0 || s.haijou != 0 || s.doneFushin == 1 || s.level >= s.levelMax || !Own(c)) {
            return false;
        }
        return Near_Any(c, [&](int16_t b) {
            return Fresh(b) && Siro_LordNonTozama_Test(a, c) && Gunbi_Command_Allowed(GC_FUSHIN, b, 0, c, 0) &&
                   (Fushin_StepAffordable_Test(GC_FUSHIN, 3, c, b) || Fushin_StepAffordable_Test(GC_FUSHIN, 2, c, b) ||
                    Fushin_StepAffordable_Test(GC_FUSHIN, 1, c, b));
        });
    case 71:
        // Food: the castle's hyourou must be under 999999, and it must not be done, besieged or
        // under haijou.
        if (s.kakomi != 0 || s.haijou != 0 || s.doneHyourou == 1 || s.hyourou >= 999999 || !NotTozamaHeld(c) || !Own(c)) {
            return false;
        }
        return Near_Any(c, [&](int16_t b) { return Fresh(b) && Gunbi_Command_Allowed(GC_HYOUROU, b, 0, c, 0); });
    default:
        return false;
    }
}

void KuniList_Work(uint8_t code, KuniOut& out)
{
    uint8_t held = g_ClanLists.kuniHeldCount;
    if (held > KUNI_COUNT) held = KUNI_COUNT;
    for (uint8_t i = 0; i < held; ++i) {
        const uint8_t p = g_ClanLists.kuniHeld[i];
        // A disrupted province is never listed, whatever its castles.
        if (p >= KUNI_COUNT || g_Kuni[p].disrupted != 0) continue;
        // Ship building also skips provinces struck by a typhoon.
        if (code == 2 && g_Kuni[p].typhoonStruck != 0) continue;
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Safe(p, &first, &end);
        for (int16_t c = first; c < end; ++c) {
            // One qualifying castle is enough to list the province.
            if (WorkCastle_Qualifies(code, c)) {
                out.Add(p);
                break;
            }
        }
    }
}

void KuniList_Targets(uint8_t code, KuniOut& out)
{
    // Agents are taken from the usable list in ClanLists order.
    const uint8_t threshold = Agent_Threshold(code);
    Usable_Each([&](int16_t b) {
        if (!Busho_Agent_Test(b, threshold)) return;
        // Except for code 90, an agent must also pass the non-tozama test.
        if (code != 90 && !Busho_NonTozama_Test(b)) return;
        const int16_t c = Busho_Castle_Get(b);
        if (!Siro_IsValid(c)) return;
        const uint8_t home = g_Siro[c].kuni;
        // An agent whose own province is already listed adds nothing more.
        if (out.Has(home)) return;
        uint8_t reach[KUNI_COUNT];
        // The provinces the agent's province reaches are searched for a castle of another clan
        // holding a target of the code.
        const int n = Bouryaku_ReachKuni_List(home, reach);
        for (int i = 0; i < n; ++i) {
            const uint8_t q = reach[i];
            if (out.Has(q)) continue;
            int16_t first = 0, end = 0;
            Kuni_SiroRange_Safe(q, &first, &end);
            for (int16_t s = first; s < end; ++s) {
                if (!Own(s) && Castle_HasTarget(code, s)) {
                    out.Add(q);
                    break;
                }
            }
        }
    });
}

void KuniList_Agents(uint8_t code, KuniOut& out)
{
    // The agent list works around the chosen target castle; with none chosen, it stays empty.
    const int16_t target = Work_TargetSiro();
    if (target < 0) return;
    const uint8_t threshold = Agent_Threshold(code);
    uint8_t reach[KUNI_COUNT];
    const int n = Bouryaku_ReachKuni_List(g_Siro[target].kuni, reach);
    for (int i = 0; i < n; ++i) {
        const uint8_t q = reach[i];
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Safe(q, &first, &end);
        // The scan of a reached province stops as soon as it is listed.
        for (int16_t s = first; s < end && !out.Has(q); ++s) {
            // An own castle in a reached province qualifies when some usable general there meets
            // the agent threshold.
            if (Own(s) && At_Any(s, [&](int16_t b) { return Busho_Agent_Test(b, threshold) != 0; })) out.Add(q);
        }
    }
}

// ---- level 2 helpers ---------------------------------------------------------------------

struct BushoOut {
    // The destination is written through S16_Store, so either CommandWork list can be filled.
    void* list;
    int16_t count = 0;
    explicit BushoOut(void* l) : list(l)
    {
        // Every slot up to CW_BUSHO_MAX starts as -1, so rows past count read as empty.
        for (int i = 0; i < CW_BUSHO_MAX; ++i) S16_Store(list, i, -1);
    }
    void Add(int16_t b)
    {
        // Generals past CW_BUSHO_MAX are dropped, and count stays at the cap.
        if (count < CW_BUSHO_MAX) S16_Store(list, count++, b);
    }
};

bool InPlay(int16_t w) { return Busho_InPlay(g_Busho[w]); }

bool OtherSide(int16_t w)
{
    // A general of another clan, with plotted 0, is a possible target.
    return Clan_Index(g_Busho[w].clan) != Acting() && g_Busho[w].plotted == 0;
}

}  // namespace

void Gunbi_List_Build(uint8_t level, uint8_t code)
{
    // Level 1 takes its province from choiceByte; level 2 takes its castle from the row siroRowA.
    // Any other level builds nothing.
    switch (level) {
    case 0: Gunbi_KuniList_Build(code); break;
    case 1: Gunbi_SiroList_Build(code, g_CommandWork.choiceByte); break;
    case 2: Gunbi_BushoList_Build(code, g_CommandWork.siroRowA); break;
    default: break;
    }
}

void Gunbi_KuniList_Build(uint8_t code)
{
    // The scope builds the per-castle indexes once, and every query below reuses them.
    Gunbi_Index_Scope scope;
    CommandWork& w = g_CommandWork;
    KuniOut out;
    switch (code) {
    // The work commands share one path: a province is listed when one of its castles passes
    // WorkCastle_Qualifies.
    case 0: case 1: case 2: case 4: case 5: case 6: case 7: case 71:
        KuniList_Work(code, out);
        break;
    case 3: {
        uint8_t held = g_ClanLists.kuniHeldCount;
        if (held > KUNI_COUNT) held = KUNI_COUNT;
        for (uint8_t i = 0; i < held; ++i) {
            const uint8_t p = g_ClanLists.kuniHeld[i];
            // Code 3 lists held provinces that can take a stationing.
            if (p < KUNI_COUNT && Kuni_ChuuryuuDest_Test(p)) out.Add(p);
        }
        break;
    }
    case 31: {
        // The source castles of a stationing toward targetChoice, grouped into provinces without
        // repeats.
        static int16_t sources[SIRO_COUNT];
        const int n = Chuuryuu_SourceSiro_List(w.targetChoice, sources);
        for (int i = 0; i < n; ++i) {
            const uint8_t p = g_Siro[sources[i]].kuni;
            if (out.Has(p) || g_Kuni[p].disrupted != 0) continue;
            if (Chuuryuu_SourceKuni_Test(p) && Kuni_OwnSiro_Test(p)) out.Add(p);
        }
        break;
    }
    case 81: case 83: case 85:
    case 82: case 84: case 86: {
        // Sabotage thresholds per pair: 81/82 use 100, 83/84 use 60, 85/86 use 80.
        const uint8_t threshold = code <= 82 ? 100 : code <= 84 ? 60 : 80;
        // Odd codes list target provinces. Even codes list provinces with agents around the chosen
        // sabotage castle, read with Work_SiroB_Get(0).
        const bool agents = (code % 2) == 0;
        const int n = Bouryaku_KuniList_Build(agents ? 1 : 0, threshold, agents ? Work_SiroB_Get(0) : -1);
        // The province numbers the builder left in kuniList are read back through Add before the
        // copy below overwrites kuniList.
        for (int i = 0; i < n && i < KUNI_COUNT; ++i) out.Add(w.kuniList[i]);
        break;
    }
    case 87: {
        uint8_t list[KUNI_COUNT];
        const int n = Fuonka_TargetKuni_Filter(Fuonka_KuniCandidates_List(list), list);
        for (int i = 0; i < n; ++i) out.Add(list[i]);
        break;
    }
    case 88: {
        uint8_t list[KUNI_COUNT];
        const int n = Fuonka_AgentKuni_List(w.clanChoice, list);
        for (int i = 0; i < n; ++i) out.Add(list[i]);
        break;
    }
    case 90: case 92: case 94: case 96:
        KuniList_Targets(code, out);
        break;
    case 91: case 93: case 95: case 97:
        KuniList_Agents(code, out);
        break;
    default:
        break;
    }
    // The whole array is copied, so rows past kuniCount hold KUNI_NONE.
    std::memcpy(w.kuniList, out.list, sizeof w.kuniList);
    w.kuniCount = static_cast<uint8_t>(out.count);
    // The 隣国の不穏化 province list also fills its four extra columns, except in list mode 1.
    if (code == 87 && w.kuniListMode != 1) Gunbi_KuniColumns_Fill();
    w.kuniTop = 0;
    // The list scrolls back to the top with one row per province.
    ListWidget_Setup(LISTKIND_COMMAND, w.kuniCount, 122);
}

void Gunbi_SiroList_Build(uint8_t code, uint8_t kuni)
{
    Gunbi_Index_Scope scope;
    CommandWork& w = g_CommandWork;
    // The first 30 slots of list A are cleared before the code is checked, even for codes that
    // write list B.
    for (int i = 0; i < 30; ++i) w.siroListA[i] = -1;
    bool toB = false;
    switch (code) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 31: case 32:
    case 82: case 84: case 86: case 87: case 91: case 93: case 95: case 97:
        break;
    // These target codes fill list B; the others fill list A.
    case 81: case 83: case 85: case 90: case 92: case 94: case 96:
        toB = true;
        break;
    default:
        // An unknown code returns here, leaving the counts and the list widget as they were.
        return;
    }
    void* list = toB ? static_cast<void*>(w.siroListB) : static_cast<void*>(w.siroListA);
    for (int i = 0; i < CW_SIRO_MAX; ++i) S16_Store(list, i, -1);
    int16_t count = 0;
    const uint8_t a = Acting();
    const int16_t dest = w.targetChoice;
    const int16_t sabotageTarget = Work_SiroB_Get(0);
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(kuni, &first, &end);
    for (int16_t c = first; c < end; ++c) {
        const Siro& s = g_Siro[c];
        bool ok = false;
        switch (code) {
        case 0: case 4: case 5:
            // List codes 0, 4 and 5 use work codes 0, 5 and 7: recruiting, the haijou-1 castles,
            // and fushin.
            ok = WorkCastle_Qualifies(code == 0 ? 0 : code == 4 ? 5 : 7, c);
            break;
        case 1:
            // The same gun test as the province list, except that guns must be under 10000 here.
            ok = Own(c) && s.doneGuns != 1 && s.teppouSeisan > 11 && s.kakomi == 0 &&
                 Near_Any(c, [&](int16_t b) {
                     return Fresh(b) && FreeStanding(b) && g_Busho[b].teppou < 10000 && Busho_TeppouRoom_Test(b) &&
                            Gunbi_Command_Allowed(GC_TEPPOU, b, 0, c, 0);
                 });
            break;
        case 2: {
            const uint8_t kind = ShipKind_Get();
            ok = s.minato >= 0 && s.kakomi == 0 && s.doneShips != 1 && NotTozamaHeld(c) && Own(c) &&
                 Near_Any(c, [&](int16_t b) {
                     return Fresh(b) && Gunbi_Command_Allowed(g_CommandMenu.commandId, 0, 0, c, 0) &&
                            Gunbi_KenzouMaxByKind_Get(kind, b, c) > 0;
                 }) &&
                 Gunbi_KenzouRoomByKind_Get(kind, c) > 0;
            break;
        }
        // The castles of the province that can take a stationing.
        case 3: ok = Own(c) && Siro_ChuuryuuDest_Test(c); break;
        case 6:
            ok = Own(c) && s.kakomi == 0 && s.haijou == 0 && s.doneHyourou != 1 && s.hyourou < 999999 && NotTozamaHeld(c) &&
                 Near_Any(c, [&](int16_t b) { return Fresh(b) && Gunbi_Command_Allowed(GC_HYOUROU, 0, 0, c, 0); });
            break;
        case 7:
            ok = a != CLAN_NONE && s.lord == g_Daimyouke[a].toushu && Own(c) && c != g_Daimyouke[a].honjou &&
                 s.haijou == 0 && At_Any(c, [&](int16_t b) {
                     return Fresh(b) && g_Busho[b].marching == 1 && Gunbi_Command_Allowed(GC_HAIJOU, b, 0, c, 0);
                 });
            break;
        case 31:
            ok = Own(c) && At_Any(c, [&](int16_t b) {
                return Fresh(b) && g_Busho[b].marching == 1 && Busho_KaijoReturn_Test(b, c) &&
                       Gunbi_Command_Allowed(GC_KAIJO, b, 0, 0, 0);
            });
            break;
        case 32:
            // Stationing sources exclude the destination castle itself. They need a fresh,
            // unattached general not marching who passes the reach test to the destination.
            ok = c != dest && Own(c) && At_Any(c, [&](int16_t b) {
                return g_Busho[b].marching == 0 && Fresh(b) && FreeStanding(b) && Siro_Reach80Clan_Test(a, b, c, dest) &&
                       Gunbi_Command_Allowed(GC_CHUURYUU, b, 0, 0, 0);
            });
            break;
        case 81: case 83: case 85: {
            const uint8_t command = code == 81 ? GC_HAKAI : code == 83 ? GC_GENSHOU : GC_KONRAN;
            // A sabotage target is a castle of another clan within reach, not yet sabotaged, where
            // the command is allowed.
            ok = !Own(c) && Siro_BouryakuReach_Test(c) && s.sabotaged != 1 &&
                 Gunbi_Command_Allowed(command, 0, 0, 0, c);
            // count is the row this castle takes at the store below, so the info byte and the row
            // line up.
            if (ok && code == 83) g_ListRowInfo[count] = Siro_HyourouLevel_Get(c);
            break;
        }
        case 82: case 84: case 86: {
            const uint8_t threshold = code == 82 ? 100 : code == 84 ? 60 : 80;
            const uint8_t command = code == 82 ? GC_HAKAI : code == 84 ? GC_GENSHOU : GC_KONRAN;
            ok = Own(c) && At_Any(c, [&](int16_t b) {
                // Sabotage agent castles are own castles with an agent above the threshold for the
                // chosen sabotage castle.
                return Busho_Agent_Test(b, threshold) && Gunbi_Command_Allowed(command, 0, 0, 0, sabotageTarget);
            });
            break;
        }
        // Code 87 wants an own castle with a general who passes the agent test at 50.
        case 87: ok = Own(c) && At_Any(c, [&](int16_t b) { return Busho_Agent_Test(b, 50) != 0; }); break;
        case 90: case 92: case 94: case 96: ok = !Own(c) && Castle_HasTarget(code, c); break;
        default: {
            // Codes 91, 93, 95 and 97: a fresh general whose chibo, with his retainers, reaches
            // the code's threshold and who is neither toushu nor yotsugi.
            const uint8_t threshold = Agent_Threshold(code);
            ok = Own(c) && At_Any(c, [&](int16_t b) {
                const uint8_t post = Busho_Post_Get(0, b);
                return Fresh(b) && Busho_AbilityYoriki_Get(AbilityLvKind::Chibo, b) >= threshold &&
                       post != POST_TOUSHU && post != POST_YOTSUGI;
            });
            break;
        }
        }
        // Castles past CW_SIRO_MAX are not stored, and count stops at the cap.
        if (ok && count < CW_SIRO_MAX) S16_Store(list, count++, c);
    }
    if (toB) {
        // A list-B build sets both counts to the same number.
        w.siroCountA = count;
        w.siroCountB = count;
    } else {
        w.siroCountA = count;
    }
    // After the destination list of code 3 the earlier choice is cleared.
    if (code == 3) w.targetChoice = -1;
    w.siroTop = 0;
    ListWidget_Setup(LISTKIND_COMMAND, count, 122);
}

void Gunbi_BushoList_Build(uint8_t code, int16_t row)
{
    Gunbi_Index_Scope scope;
    CommandWork& w = g_CommandWork;
    // Codes outside 0 to 7 and 81 to 92 clear the row and leave the lists untouched.
    const bool known = code <= 7 || (code >= 81 && code <= 92);
    if (!known) {
        w.bushoRow = -1;
        return;
    }
    // These codes fill list B; the others fill list A.
    const bool toB = code == 86 || code == 88 || code == 90 || code == 92;
    BushoOut out(toB ? static_cast<void*>(w.bushoListB) : static_cast<void*>(w.bushoListA));
    // From code 85 on, the castle is the working castle; below it, it is the castle in the chosen
    // row of list A.
    const int16_t k = code >= 85 ? Work_Siro() : Work_SiroA_Get(row);
    const int16_t t = Work_TargetSiro();
    const uint8_t id = g_CommandMenu.commandId;
    // Generals near castle k, in ClanLists order, for commands that may use generals of the same
    // province or of the main castle.
    const auto nearK = [&](auto test) {
        if (k < 0) return;
        Usable_Each([&](int16_t b) {
            if (Near(b, k) && test(b)) out.Add(b);
        });
    };
    // Generals at castle k only, from the usable index. A negative k gives an empty span, so
    // nothing is added.
    const auto atK = [&](auto test) {
        for (int16_t b : Gunbi_UsableAt_Get(k)) {
            if (test(b)) out.Add(b);
        }
    };
    switch (code) {
    case 0: case 1:
        // Recruiting lists fresh generals still below their soldier maximum.
        atK([&](int16_t b) { return Fresh(b) && g_Busho[b].heishi < g_Busho[b].heishiMax; });
        break;
    case 2:
        nearK([&](int16_t b) {
            return FreeStanding(b) && Fresh(b) && Busho_TeppouRoom_Test(b) && g_Busho[b].teppou < 1000 &&
                   Gunbi_Command_Allowed(GC_TEPPOU, b, 0, k, 0);
        });
        break;
    case 3:
        nearK([&](int16_t b) {
            // A builder must be able to build at least one ship of the chosen kind at k.
            return Fresh(b) && Gunbi_Command_Allowed(id, 0, 0, k, 0) && Gunbi_KenzouMaxByKind_Get(ShipKind_Get(), b, k) > 0;
        });
        break;
    case 4: case 5:
        atK([&](int16_t b) {
            const Busho& r = g_Busho[b];
            const bool marching = code == 5;
            // 駐留解除 offers only a general who can make the way home (fatigue + route < 80).
            const bool fit = marching ? Busho_KaijoReturn_Test(b, k) != 0 : r.fatigue <= 80;
            // Code 5 lists marching generals who can go home. Code 4 lists resting generals with
            // fatigue 80 or less who are free to be stationed.
            return Fresh(b) && (r.marching == 1) == marching && FreeStanding(b) && fit &&
                   Gunbi_Command_Allowed(marching ? GC_KAIJO : GC_CHUURYUU, b, 0, k, 0);
        });
        break;
    case 6:
        atK([&](int16_t b) { return Fresh(b) && Gunbi_Command_Allowed(id, b, 0, k, 0); });
        break;
    case 7:
        nearK([&](int16_t b) {
            if (!Fresh(b) || !Gunbi_Command_Allowed(id, b, 0, k, 0)) return false;
            // Only fushin asks for an affordable step; other code-7 commands need only the
            // allowance.
            if (id != GC_FUSHIN) return true;
            return Fushin_StepAffordable_Test(GC_FUSHIN, 3, k, b) || Fushin_StepAffordable_Test(GC_FUSHIN, 2, k, b) ||
                   Fushin_StepAffordable_Test(GC_FUSHIN, 1, k, b);
        });
        break;
    case 81: case 82: case 83: {
        const uint8_t threshold = code == 81 ? 100 : code == 82 ? 60 : 80;
        // Codes 81 to 83 map onto GC_HAKAI, GC_GENSHOU and GC_KONRAN, which are taken as
        // consecutive.
        const uint8_t command = static_cast<uint8_t>(GC_HAKAI + (code - 81));
        const int16_t target = Work_SiroB_Get(0);
        atK([&](int16_t b) { return Busho_Agent_Test(b, threshold) && Gunbi_Command_Allowed(command, 0, 0, 0, target); });
        break;
    }
    case 84:
        atK([&](int16_t b) { return Busho_Agent_Test(b, 50) != 0; });
        break;
    case 86: case 88: case 90: case 92: {
        // Agent thresholds: 86 uses 90, 88 uses 70, 90 uses 110 and 92 uses 120. The agent must
        // also have plotted 0.
        const uint8_t threshold = code == 86 ? 90 : code == 88 ? 70 : code == 90 ? 110 : 120;
        atK([&](int16_t b) { return Busho_Agent_Test(b, threshold) && g_Busho[b].plotted == 0; });
        break;
    }
    case 85: case 87: case 89:
        // Targets are taken from all generals present at the target castle t, and only those of
        // another clan who are in play.
        for (int16_t v : Gunbi_AllAt_Get(t)) {
            const Busho& r = g_Busho[v];
            if (!OtherSide(v) || !InPlay(v)) continue;
            const uint8_t post = Busho_Post_Get(0, v);
            const uint8_t clan = static_cast<uint8_t>(Clan_Index(r.clan));
            if (code == 85) {
                if (post != POST_TOUSHU && post != POST_YOTSUGI && Busho_NaiouTarget_Test(clan, r.group, v)) out.Add(v);
            } else if (code == 87) {
                if (post == POST_TOUSHU || post == POST_YOTSUGI || !Busho_NonTozama_Test(v)) continue;
                // A general gets one row per planned-traitor entry naming him, so he can appear
                // more than once.
                for (int n = Naiou_Entries_Of(v); n > 0; --n) out.Add(v);
            } else if (post == POST_SAMURAI && Ordinary(v) && Busho_ChouryakuTarget_Test(0, clan, r.group, v)) {
                out.Add(v);
            }
        }
        break;
    case 91:
        for (int16_t v : Gunbi_HomeAt_Get(t)) {
            if (!OtherSide(v) || !Ordinary(v) || !InPlay(v)) continue;
            if (!Busho_ChouryakuTarget_Test(1, CLAN_NONE, g_Busho[v].group, v)) continue;
            // A castle lord is offered only when the acting clan's CP covers the cost of
            // subverting him.
            if (Clan_Cp_Get(Acting()) >= Bouryaku_ChouryakuJoushuCp_Get(v)) out.Add(v);
        }
        break;
    default:
        break;
    }
    (toB ? w.bushoCountB : w.bushoCountA) = out.count;
    // The recruiting list also sets the amount maximum through Gunbi_BoshuuMax_Get.
    if (code == 0) Gunbi_BoshuuMax_Get();
    // The gun list offers up to teppouSeisan - 10 guns. For example, teppouSeisan 30 allows 20.
    if (code == 2 && k >= 0) g_ListWidget.amountMax = g_Siro[k].teppouSeisan - 10;
    w.bushoTop = 0;
    ListWidget_Setup(LISTKIND_COMMAND, out.count, 122);
    // No row is chosen after a rebuild.
    w.bushoRow = -1;
}

void Kuni_Rating_Cache()
{
    uint8_t ratings[KUNI_COUNT];
    // Every rating starts at 255. The fill writes the risk ratings, and anything above 2 later
    // reads as 0.
    std::memset(ratings, 255, sizeof ratings);
    Kuni_RestorationRisk_Fill(ratings);
    for (int p = 0; p < KUNI_COUNT; ++p) {
        KassenEntry& e = g_KassenEntryTable[RATING_CACHE_FIRST + p];
        e.attacker.state = ratings[p];
        // The mark in generals[0] tells later calls that these entries hold the cache.
        e.attacker.generals[0] = RATING_CACHE_MARK;
    }
}

void Gunbi_KuniColumns_Fill()
{
    CommandWork& w = g_CommandWork;
    for (int i = 0; i < CW_SIRO_MAX; ++i) w.siroListA[i] = -1;
    // The ratings are computed only while the mark is absent; otherwise the cached bytes are
    // reused.
    if (g_KassenEntryTable[RATING_CACHE_FIRST].attacker.generals[0] != RATING_CACHE_MARK) Kuni_Rating_Cache();
    uint8_t cached[KUNI_COUNT];
    for (int p = 0; p < KUNI_COUNT; ++p) {
        const uint8_t v = g_KassenEntryTable[RATING_CACHE_FIRST + p].attacker.state;
        cached[p] = v <= 2 ? v : 0;  // a byte out of range reads as no risk
    }
    const uint8_t a = Acting();
    // Rows are capped at KUNI_COUNT so that kuniList and kuniColumns are never overrun.
    const int rows = w.kuniCount < KUNI_COUNT ? static_cast<int>(w.kuniCount) : static_cast<int>(KUNI_COUNT);
    for (int i = 0; i < rows; ++i) {
        const uint8_t p = w.kuniList[i];
        if (p >= KUNI_COUNT) continue;
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Safe(p, &first, &end);
        uint8_t own = 0;
        for (int16_t c = first; c < end; ++c) {
            // Column 0 counts the province's castles held by the acting clan; it is 0 when there
            // is none.
            if (a != CLAN_NONE && Clan_Index(g_Siro[c].ownerClan) == a) ++own;
        }
        w.kuniColumns[i][0] = own;
        w.kuniColumns[i][1] = Kuni_IkkiRisk_Get(p);
        w.kuniColumns[i][2] = Kuni_IkkouIkkiRisk_Get(p);
        w.kuniColumns[i][3] = cached[p];
    }
}

uint8_t Siro_HyourouLevel_Get(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const Siro& s = g_Siro[castle];
    // The mouths are nouhei plus the soldiers of every general now at the castle.
    uint64_t mouths = s.nouhei;
    for (int16_t b : Gunbi_AllAt_Get(castle)) mouths += g_Busho[b].heishi;
    const uint64_t hyourou = s.hyourou > 0 ? static_cast<uint64_t>(s.hyourou) : 0u;
    // Food per 100 mouths. A castle with no mouths counts as 100, so it rates 2.
    const uint64_t r = mouths == 0 ? 100u : hyourou * 100u / mouths;
    // For example, hyourou 1500 for 10000 mouths gives 15, which is level 1. Under 10 is 0, and 20
    // or more is 2.
    return r < 10 ? 0 : r < 20 ? 1 : 2;
}
