// The shogun's house (clan 100) and its protector: seeking one while it holds no castle,
// moving to a stronger one, leaving one that became hegemon; the castle given to it (asked of
// the player through the question and the castle list); and the shogunate's punitive order.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "events/events.h"
#include "events/events_bakufu.h"
#include "events/events_gaikou_step.h"
#include "events/events_list.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "turn/koushin.h"

namespace {

uint8_t Player() { return g_AppState.playerClan; }

// A clan index below CLAN_COUNT whose gone flag is not 1.
bool Exists(int c) { return c >= 0 && c < CLAN_COUNT && g_Daimyouke[c].gone != 1; }

void Light(uint8_t kuni)
{
    if (Kuni_IsValid(kuni)) Map_Highlight_One(kuni);
}

uint8_t Honjou_Kuni(uint8_t clan)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(g_Daimyouke[clan].honjou)) return KUNI_NONE;
    return g_Siro[g_Daimyouke[clan].honjou].kuni;
}

// Keeps relation values within 0..250.
uint8_t Clamp250(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 250)); }

// A relation field (value or grudge) between two clans, both ways, kept within 0..250.
void Pair_Add(uint8_t a, uint8_t b, uint8_t GaikouEntry::*field, int delta)
{
    // A pair out of range or of a clan with itself is ignored. Each direction is clamped on its
    // own, so 245 plus 10 gives 250 and 5 minus 10 gives 0.
    if (a >= CLAN_COUNT || b >= CLAN_COUNT || a == b) return;
    GaikouEntry& ab = g_Daimyouke[a].gaikou[b];
    GaikouEntry& ba = g_Daimyouke[b].gaikou[a];
    ab.*field = Clamp250(ab.*field + delta);
    ba.*field = Clamp250(ba.*field + delta);
}
void Kankei_Add(uint8_t a, uint8_t b, int delta) { Pair_Add(a, b, &GaikouEntry::kankei, delta); }
void Onnen_Add(uint8_t a, uint8_t b, int delta) { Pair_Add(a, b, &GaikouEntry::onnen, delta); }
void Kind_Set(uint8_t a, uint8_t b, uint8_t kindAB, uint8_t kindBA)
{
    if (a >= CLAN_COUNT || b >= CLAN_COUNT || a == b) return;
    g_Daimyouke[a].gaikou[b].kind = kindAB;
    g_Daimyouke[b].gaikou[a].kind = kindBA;
}
void Standing_Add(uint8_t clan, int delta)
{
    if (clan >= CLAN_COUNT) return;
    // repBonus stays within 0..20.
    g_Daimyouke[clan].repBonus = static_cast<uint8_t>(std::clamp(g_Daimyouke[clan].repBonus + delta, 0, 20));
}
// The relation of every group's slot for the clan.
void GroupSlots_Add(uint8_t clan, int delta)
{
    for (BushoGroup& g : g_BushoGroup) {
        // Groups without a slot for the clan get an index of 8 or more and are skipped.
        const uint8_t i = BushoGroup_ClanRelation_Find(g.kankei, clan);
        if (i < 8) g.kankei[i].kankei = Clamp250(g.kankei[i].kankei + delta);
    }
}
// The relation value between the clan and every clan but the ones named, both ways.
void Others_Add(uint8_t clan, uint8_t skipA, uint8_t skipB, uint8_t skipC, int delta)
{
    for (int w = 0; w < CLAN_COUNT; ++w) {
        // CLAN_NONE may be passed for a skip that names no clan.
        if (w == clan || w == skipA || w == skipB || w == skipC) continue;
        Kankei_Add(clan, static_cast<uint8_t>(w), delta);
    }
}

bool InHeirList(int16_t b)
{
    const Daimyouke& d = g_Daimyouke[SHOGUN_CLAN];
    for (int16_t h : d.yotsugi) {
        // The heir list ends at its first -1.
        if (h == -1) break;
        if (h == b) return true;
    }
    return false;
}

// The clans a protector may be taken from: in use, with a main castle outside 奥羽, 関東 and
// 九州, of level 戦国大名 or above, and not at war with the shogun's house.
bool Protector_Eligible(int c)
{
    if (!Exists(c)) return false;
    const Daimyouke& d = g_Daimyouke[c];
    // A clan needs a main castle and a level above DLEVEL_SHUGO; a clan at war (KOUSEN or
    // SHUKUTEKI) with clan 100 is excluded.
    if (!Siro_IsValid(d.honjou) || d.level <= DLEVEL_SHUGO) return false;
    const uint8_t kind = d.gaikou[SHOGUN_CLAN].kind;
    if (kind == KANKEI_KOUSEN || kind == KANKEI_SHUKUTEKI) return false;
    const uint8_t kuni = g_Siro[d.honjou].kuni;
    if (!Kuni_IsValid(kuni)) return false;
    const uint8_t r = g_Kuni[kuni].chihou;
    return r != 1 && r != 2 && r != 9;
}

// The eligible clan of greatest castle value that holds at least `need` castles directly and
// not under siege (lowest number among equals); 255 none.
uint8_t Protector_Best(uint16_t need)
{
    uint8_t best = CLAN_NONE;
    int32_t bestValue = 0;
    // Only clans below 100 are weighed. The strict greater-than keeps the lowest number among
    // equal values, and the first eligible clan is taken even with a value of 0.
    for (int c = 0; c < SHOGUN_CLAN; ++c) {
        if (!Protector_Eligible(c)) continue;
        const uint16_t held = Daimyouke_Chokkatsu_Count(static_cast<uint8_t>(c), 1);
        // Castles are counted by Daimyouke_Chokkatsu_Count with flag 1; a clan with none never
        // qualifies, even when need is 0.
        if (held == 0 || held < need) continue;
        const int32_t v = Siro_Value_Sum(SIROSCOPE_CLAN, static_cast<int16_t>(c));
        if (best == CLAN_NONE || v > bestValue) {
            best = static_cast<uint8_t>(c);
            bestValue = v;
        }
    }
    return best;
}

// ---- the question to the player and the castle list

struct Ask {
    uint8_t clan;       // the protector chosen
    int16_t castle;     // the castle given
    // 1 on the first frame of a message, to start its hold.
    uint8_t start;
    // 1 when the house moves to a new protector (Bakufu_Shogun_Move), 0 when it is first received.
    uint8_t moving;     // 1 in sub-step 4
};
Ask s_Ask{CLAN_NONE, -1, 1, 0};

void Rows_Reset()
{
    EventDialogState& d = g_EventDialogState;
    d.pressedRow = -1;
    d.chosenRow = -1;
    d.answer = 0;
    // Makes the question's text format at the next draw.
    d.textPending = 1;
    g_ListWidget.okPressed = 0;
}

// Opens the player's question. Sub-step 6 is where Question_Run starts, and listFlow marks the
// castle list that follows as the shogun's gift.
void Question_Open(uint8_t moving)
{
    s_Ask.moving = moving;
    s_Ask.castle = -1;
    Plat_Cursor_Place(400, 325);
    g_AppState.step = 0;
    g_AppState.subStep = 6;
    EventDialog_Reset();
    g_MapView.kuniCount = 1;
    Rows_Reset();
    g_CommandWork.step = 0;
    g_EventDialogState.listFlow = EVENTLIST_FLOW_SHOGUN_GIFT;
    Bgm_Jingle_Play(0, 13);
}

void Gift_Apply(uint8_t clan, int16_t castle, uint8_t moving)
{
    if (!Siro_IsValid(castle)) return;
    if (moving) {
        Bakufu_Shogun_Move(clan, castle);
    } else {
        Bakufu_Shogun_Receive(clan, castle);
    }
}

// One frame of the question and the castle list; 1 when the sub-step is over.
int Question_Run()
{
    EventDialogState& d = g_EventDialogState;
    CommandWork& cw = g_CommandWork;
    EventPicture_Show(s_Ask.moving ? 36 : 34, KUNI_NONE);
    switch (g_AppState.subStep) {
    case 6: {
        Light(Honjou_Kuni(Player()));
        const uint8_t chosen = EventDialog_Frame_Draw(0);
        EventDialog_Text_Draw(EVENTQ_SHOGUN, 0, 0);
        if (chosen) {
            g_AppState.subStep = 4;
            s_Ask.start = 1;
        }
        return 0;
    }
    case 4: {
        // Any answer other than the first button counts as the refusal.
        const uint8_t answer = d.answer == 1 ? 1 : 2;
        const uint8_t held = Bakufu_Message_Show(BAKUFUMSG_ANSWER, answer, s_Ask.start, 0, 0, nullptr);
        s_Ask.start = 0;
        if (!held) return 0;
        if (answer == 2) return 1;
        cw.step = 0;
        Rows_Reset();
        ShogunGift_List_Build(0);
        g_AppState.subStep = 10;
        return 0;
    }
    case 10: {
        // cw.step picks the list. A choice in list 0 builds list 1 and moves to it; a choice in
        // list 1 names the castle.
        const uint8_t level = cw.step == 1 ? 1 : 0;
        const uint8_t chosen = EventList_Frame_Draw(level, level);
        EventList_Rows_Draw(level, 0);
        if (!chosen) return 0;
        if (level == 0) {
            ShogunGift_List_Build(1);
            cw.step = 1;
            Rows_Reset();
            return 0;
        }
        const int32_t row = d.chosenRow;
        // The chosen row indexes siroListA within its clamped count; a row outside it gives -1 and
        // ends the sub-step with no gift.
        const int32_t count = std::clamp<int32_t>(cw.siroCountA, 0, CW_SIRO_MAX);
        s_Ask.castle = (row >= 0 && row < count) ? cw.siroListA[row] : static_cast<int16_t>(-1);
        Rows_Reset();
        cw.step = 0;
        if (!Siro_IsValid(s_Ask.castle)) return 1;  // nothing to give: nothing moves
        g_AppState.subStep = 5;
        s_Ask.start = 1;
        return 0;
    }
    case 5: {
        Light(g_Siro[s_Ask.castle].kuni);
        const uint8_t held = Bakufu_Message_Show(BAKUFUMSG_ANSWER, 0, s_Ask.start, s_Ask.castle, 0, nullptr);
        s_Ask.start = 0;
        // Once the message is held, the next frame applies the gift.
        if (held) g_AppState.subStep = 3;
        return 0;
    }
    case 3:
        // The player's clan is the protector here.
        Gift_Apply(Player(), s_Ask.castle, s_Ask.moving);
        g_MapView.eventKuni = KUNI_NONE;
        return 1;
    default: return 1;
    }
}

// The first call of sub-steps 3 and 4 once the protector is chosen.
int Protector_Take(uint8_t clan, uint8_t moving)
{
    // When no protector is found, the sub-step ends with nothing done.
    if (clan == CLAN_NONE) return 1;
    s_Ask.clan = clan;
    // A computer clan gives its castle at once, and nothing when Bakufu_KifuSiro_Get gives -1. The
    // player is asked instead, and the sub-step runs on in Question_Run.
    if (clan != Player()) {
        Gift_Apply(clan, Bakufu_KifuSiro_Get(clan), moving);
        return 1;
    }
    Question_Open(moving);
    return 0;
}

// Targets and message starts kept between frames of the leaving and punitive order sub-steps.
uint8_t s_RihanTarget = CLAN_NONE;
uint8_t s_RihanStart = 1;
uint8_t s_TsuitouTarget = CLAN_NONE;
uint8_t s_TsuitouStart = 1;

}  // namespace

void Bakufu_Shogun_StepReset()
{
    s_Ask = Ask{CLAN_NONE, -1, 1, 0};
    s_RihanTarget = CLAN_NONE;
    s_TsuitouTarget = CLAN_NONE;
}

// ---- tests and choices

uint8_t Bakufu_Protector_Get() { return Daimyouke_KankeiPartner_Find(SHOGUN_CLAN, KANKEI_MEISHU); }

uint8_t Bakufu_Homeless_Test()
{
    // Clan 100 exists and holds no castle.
    return Exists(SHOGUN_CLAN) && Siro_Scope_Count(SIROSCOPE_CLAN, SHOGUN_CLAN) == 0 ? 1 : 0;
}

uint8_t Bakufu_HogoPossible_Test()
{
    bool heir = false;
    for (int16_t h : g_Daimyouke[SHOGUN_CLAN].yotsugi) {
        if (h == -1) break;
        // Needs an heir of clan 100 with unplaced 1, and at least one eligible clan below 100.
        if (Busho_IsValid(h) && g_Busho[h].unplaced == 1) heir = true;
    }
    if (!heir) return 0;
    for (int c = 0; c < SHOGUN_CLAN; ++c) {
        if (Protector_Eligible(c)) return 1;
    }
    return 0;
}

uint8_t Bakufu_Protector_Choose() { return Protector_Best(1); }

uint8_t Bakufu_ItenPossible_Test()
{
    // Moving needs more than 20 turns since the last change of protector (bakufuTurns restarts at
    // 0 then) and a seat other than castle 310. A protector that Daimyouke_Strongest_Get names is
    // kept.
    if (g_SysData.bakufuTurns < 21 || g_Daimyouke[SHOGUN_CLAN].honjou == SHOGUN_SIRO) return 0;
    const uint8_t o = Bakufu_Protector_Get();
    if (o == CLAN_NONE) return 0;
    return o != Daimyouke_Strongest_Get() ? 1 : 0;
}

uint8_t Bakufu_NewProtector_Choose()
{
    // The new protector must hold directly at least as many castles as clan 100 holds, and at
    // least 1; choosing the current protector again counts as none.
    const uint16_t need = std::max<uint16_t>(1, Siro_Scope_Count(SIROSCOPE_CLAN, SHOGUN_CLAN));
    const uint8_t n = Protector_Best(need);
    return n == Bakufu_Protector_Get() ? static_cast<uint8_t>(CLAN_NONE) : n;
}

uint8_t Bakufu_Rihan_Target()
{
    // Leaving needs more than 29 turns and the seat at castle 310; only a protector in hegemon
    // slot 0 or 6 is left.
    if (g_SysData.bakufuTurns <= 29 || g_Daimyouke[SHOGUN_CLAN].honjou != SHOGUN_SIRO) return CLAN_NONE;
    const uint8_t o = Bakufu_Protector_Get();
    if (o == CLAN_NONE) return CLAN_NONE;
    return (o == g_HegemonList[0] || o == g_HegemonList[6]) ? o : static_cast<uint8_t>(CLAN_NONE);
}

int16_t Bakufu_KifuSiro_Get(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return -1;
    const Daimyouke& d = g_Daimyouke[clan];
    const Siro& capital = g_Siro[SHOGUN_SIRO];
    // The capital's castle only when the head holds it for the clan itself: the seat of a house
    // he lords stays with the house.
    if (Clan_Index(g_Kuni[SHOGUN_KUNI].shihai) == clan && Clan_Index(capital.ownerClan) == clan && d.toushu != -1 &&
        capital.lord == d.toushu && capital.ownerGroup == -1 && d.honjou != SHOGUN_SIRO) {
        return SHOGUN_SIRO;
    }
    // A static list of the clan's direct castles, with a -1 past the last slot so that a full list
    // still ends.
    static int16_t list[SIRO_COUNT + 1];
    Daimyouke_ChokkatsuList_Get(clan, std::span<int16_t>(list, SIRO_COUNT), 1);
    list[SIRO_COUNT] = -1;
    return Bakufu_KifuSiro_Choose(list);
}

int16_t Bakufu_KifuSiro_Choose(const int16_t* list)
{
    // The owner is taken from the first castle of the list, and every tier test is made against
    // it.
    if (list == nullptr || !Siro_IsValid(list[0])) return -1;
    const int owner = Clan_Index(g_Siro[list[0]].ownerClan);
    auto ownedByOwner = [&](int16_t s) { return Siro_IsValid(s) && Clan_Index(g_Siro[s].ownerClan) == owner; };
    auto underOwner = [&](int16_t s) {
        if (!Siro_IsValid(s) || owner >= CLAN_COUNT) return false;
        const int c = Clan_Index(g_Siro[s].ownerClan);
        if (c >= CLAN_COUNT) return false;
        const uint8_t k = g_Daimyouke[owner].gaikou[c].kind;
        return k == KANKEI_JUUZOKU || k == KANKEI_SHINJUU;
    };
    // Tier tests: 0 every road inside the owner's castles (none of class 4), 1 some road to
    // the owner's castles, 2 some road to a subordinate's castle, 3 any castle.
    auto inTier = [&](int16_t s, int tier) {
        if (tier == 3) return true;
        const Siro& c = g_Siro[s];
        int links = 0;
        bool all = true, some = false, sub = false;
        for (const SiroLink& l : c.michi) {
            if (l.neighbour == -1) break;
            ++links;
            const bool own = ownedByOwner(l.neighbour);
            if (!own || g_Siro[l.neighbour].lordClass == 4) all = false;
            if (own) some = true;
            if (underOwner(l.neighbour)) sub = true;
        }
        // A castle without roads fails tier 0.
        if (tier == 0) return links > 0 && all;
        if (tier == 1) return some;
        return sub;
    };
    // Tiers are tried in order and the first tier with a castle wins. Within a tier the smallest
    // kokudaka wins, with the lower number on ties: castles 12 and 7, both of kokudaka 30 in tier
    // 1 with none in tier 0, give castle 7.
    for (int tier = 0; tier < 4; ++tier) {
        int16_t best = -1;
        for (int i = 0; i < SIRO_COUNT && list[i] != -1; ++i) {
            const int16_t s = list[i];
            if (!Siro_IsValid(s) || !inTier(s, tier)) continue;
            if (best == -1 || g_Siro[s].kokudaka < g_Siro[best].kokudaka ||
                (g_Siro[s].kokudaka == g_Siro[best].kokudaka && s < best)) {
                best = s;
            }
        }
        if (best != -1) return best;
    }
    return -1;
}

// ---- effects

void Siro_Owner_Transfer(uint8_t newOwner, uint8_t oldOwner, int16_t castle)
{
    // An invalid castle or a new owner out of range changes nothing.
    if (!Siro_IsValid(castle) || newOwner >= CLAN_COUNT) return;
    Siro& s = g_Siro[castle];
    s.ownerClan = static_cast<int8_t>(newOwner);
    s.lord = g_Daimyouke[newOwner].toushu;
    s.lordClass = 0;
    // The new owner's head holds it himself: no house of the old owner holds a castle of the
    // new one (left to it, the shogun's houses, officer bands at their new seat, held the castles
    // the old protector took back).
    s.ownerGroup = -1;
    // The old owner is noted when half the support is at least formerTurns. Support 60 and
    // formerTurns 20 give 30, so the old owner is recorded with 30, and support drops by 10 to 50,
    // never below 0.
    const int a = s.support / 2;
    const int b = s.formerTurns;
    s.support = static_cast<uint8_t>(std::max(0, s.support - 10));
    if (a >= b) {
        s.formerClan = static_cast<int8_t>(oldOwner);
        s.formerGroup = -1;
        s.formerTurns = static_cast<int16_t>(a);
    }
}

void Bakufu_Shogun_Receive(uint8_t p, int16_t x)
{
    // Ignores clan 100 itself and invalid clans or castles.
    if (p >= CLAN_COUNT || p == SHOGUN_CLAN || !Siro_IsValid(x)) return;
    Daimyouke& shogun = g_Daimyouke[SHOGUN_CLAN];
    Siro_Owner_Transfer(SHOGUN_CLAN, p, x);
    Standing_Add(p, 5);
    // For p's former SHUSUJI partner q, if any, p's entry for q becomes JUUZOKU and q's entry for
    // p becomes MEISHU, with relation -10.
    const uint8_t q = Daimyouke_KankeiPartner_Find(p, KANKEI_SHUSUJI);
    if (q < CLAN_COUNT) {
        Kind_Set(p, q, KANKEI_JUUZOKU, KANKEI_MEISHU);
        Kankei_Add(p, q, -10);
    }
    // Clan 100's entry for p becomes MEISHU, which is what Bakufu_Protector_Get finds.
    Kind_Set(p, SHOGUN_CLAN, KANKEI_SHUSUJI, KANKEI_MEISHU);
    Kankei_Add(p, SHOGUN_CLAN, 10);
    // Every other clan gains 20 with p, skipping clan 100 and q.
    Others_Add(p, SHOGUN_CLAN, q, CLAN_NONE, 20);
    shogun.honjou = x;
    shogun.honjouLostTurns = 0;
    GroupSlots_Add(p, 20);
    for (int i = 0; i < BUSHO_COUNT; ++i) {
        Busho& g = g_Busho[i];
        const int16_t b = static_cast<int16_t>(i);
        // The house's head comes back with it though he may be none of its men by origin (an
        // officer who took over the house as it fell): he heads it, so he holds its castle.
        const bool head = shogun.toushu == b;
        // Only appeared, living and unplaced generals of origin clan 100 come back, plus the head
        // in any case.
        if ((!head && Clan_Index(g.originClan) != SHOGUN_CLAN) || g.appeared != 1 || g.dead != 0 || g.unplaced != 1)
            continue;
        const int16_t og = g.originGroup;
        if (og != -1 && !head) {
            // A man with an origin group comes back only if that group is ronin, extinct or held
            // by clan 100.
            if (!Group_IsValid(og)) continue;
            const BushoGroup& grp = g_BushoGroup[og];
            if (grp.kind != GROUPKIND_RONIN && grp.kind != GROUPKIND_EXTINCT && Clan_Index(grp.masterClan) != SHOGUN_CLAN) {
                continue;
            }
        }
        g.clan = static_cast<int8_t>(SHOGUN_CLAN);
        g.unplaced = 0;
        g.marching = 0;
        g.marchTarget = -1;
        g.stipend = 1000;
        if (shogun.toushu == b) {
            g.homeCastle = x;
            g.stationCastle = -1;
            g.post = POST_TOUSHU;
        } else if (InHeirList(b)) {
            g.homeCastle = -1;
            g.stationCastle = x;
            g.post = POST_YOTSUGI;
        } else {
            // A man without a group rejoins his origin group, which becomes a samurai group of
            // clan 100 in vassal state; he replaces its head only when the head fails
            // Busho_Active_Test.
            if (g.group == -1) g.group = og;
            g.homeCastle = -1;
            g.stationCastle = x;
            g.post = POST_SAMURAI;
            if (Group_IsValid(g.group)) {
                BushoGroup& grp = g_BushoGroup[g.group];
                grp.masterClan = static_cast<int8_t>(SHOGUN_CLAN);
                grp.kind = GROUPKIND_SAMURAI;
                grp.homeCastle = -1;
                if (!Busho_Active_Test(grp.head)) grp.head = b;
                const uint8_t slot = BushoGroup_ClanRelation_Ensure(g.group, SHOGUN_CLAN);
                if (slot < 8) grp.kankei[slot].state = GROUPSTATE_VASSAL;
            }
        }
    }
    // Restarts the turn count that the moving test (above 20) and the leaving and order tests
    // (above 29) read.
    g_SysData.bakufuTurns = 0;
    Busho_MarchCancel_ToSiro(x);
}

void Bakufu_Shogun_Move(uint8_t p, int16_t x)
{
    if (p >= CLAN_COUNT || p == SHOGUN_CLAN || !Siro_IsValid(x)) return;
    Daimyouke& shogun = g_Daimyouke[SHOGUN_CLAN];
    const uint8_t o = Bakufu_Protector_Get();
    static int16_t bands[GROUP_COUNT];
    // Outside vassal bands of clan 100 are settled first, and the roster follows castle owners,
    // before any castle changes hands.
    Daimyouke_TozamaList_Get(SHOGUN_CLAN, bands);
    for (int i = 0; i < GROUP_COUNT && bands[i] != -1; ++i) Tozama_Gouzoku_Apply(bands[i]);
    Roster_FollowSiroOwner();
    if (o < CLAN_COUNT) {
        // Every castle clan 100 holds goes back to the old protector before x is given, so with an
        // old protector clan 100 is left holding x alone.
        for (int c = 0; c < SIRO_COUNT; ++c) {
            if (Clan_Index(g_Siro[c].ownerClan) == SHOGUN_CLAN) Siro_Owner_Transfer(o, SHOGUN_CLAN, static_cast<int16_t>(c));
        }
    }
    Siro_Owner_Transfer(SHOGUN_CLAN, p, x);
    Standing_Add(p, 5);
    Standing_Add(o, -5);
    const uint8_t q = Daimyouke_KankeiPartner_Find(p, KANKEI_SHUSUJI);
    if (q < CLAN_COUNT) {
        Kind_Set(p, q, KANKEI_JUUZOKU, KANKEI_MEISHU);
        Kankei_Add(p, q, -10);
        // q also gains a grudge of 20. The old protector drops to no relation kind with clan 100
        // and takes grudges of 30 with clan 100 and 100 with p.
        Onnen_Add(p, q, 20);
    }
    Kind_Set(p, SHOGUN_CLAN, KANKEI_SHUSUJI, KANKEI_MEISHU);
    Kankei_Add(p, SHOGUN_CLAN, 10);
    if (o < CLAN_COUNT) {
        Kind_Set(SHOGUN_CLAN, o, KANKEI_NASHI, KANKEI_NASHI);
        Kankei_Add(SHOGUN_CLAN, o, -10);
        Onnen_Add(SHOGUN_CLAN, o, 30);
        Kankei_Add(p, o, -30);
        Onnen_Add(p, o, 100);
    }
    Others_Add(p, SHOGUN_CLAN, q, o, 20);
    shogun.honjou = x;
    GroupSlots_Add(p, 20);
    if (o < CLAN_COUNT) GroupSlots_Add(o, -20);
    for (int i = 0; i < BUSHO_COUNT; ++i) {
        Busho& g = g_Busho[i];
        const int16_t b = static_cast<int16_t>(i);
        // Only active generals already of clan 100 are moved to the new seat.
        if (Clan_Index(g.clan) != SHOGUN_CLAN || !Busho_Active_Test(b)) continue;
        g.marching = 0;
        g.marchTarget = -1;
        if (shogun.toushu == b) {
            g.homeCastle = x;
            g.stationCastle = -1;
        } else if (InHeirList(b)) {
            g.homeCastle = -1;
            g.stationCastle = x;
        } else {
            // Karou and shukushou release their yoriki before becoming samurai.
            if (g.post == POST_KAROU || g.post == POST_SHUKUSHOU) Busho_Yoriki_Release(b);
            // An officer at the new seat governs no province.
            Busho_Governorships_Release(b);
            g.homeCastle = -1;
            g.stationCastle = x;
            g.post = POST_SAMURAI;
            if (Group_IsValid(g.group)) {
                g_BushoGroup[g.group].kind = GROUPKIND_SAMURAI;
                g_BushoGroup[g.group].homeCastle = -1;
            }
        }
    }
    g_SysData.bakufuTurns = 0;
    Busho_MarchCancel_ToSiro(x);
}

void Bakufu_Shogun_Leave(uint8_t t)
{
    if (t >= CLAN_COUNT || t == SHOGUN_CLAN) return;
    // The protector left loses 5 standing, its relation kind with clan 100, and 30 relation, and
    // gains a grudge of 100; every other clan and every group slot loses 20 with it.
    Standing_Add(t, -5);
    Kind_Set(SHOGUN_CLAN, t, KANKEI_NASHI, KANKEI_NASHI);
    Kankei_Add(SHOGUN_CLAN, t, -30);
    Onnen_Add(SHOGUN_CLAN, t, 100);
    Others_Add(t, SHOGUN_CLAN, CLAN_NONE, CLAN_NONE, -20);
    GroupSlots_Add(t, -20);
    g_SysData.bakufuTurns = 0;
}

// ---- the sub-steps

int Bakufu_Hogo_Step()
{
    if (g_AppState.subStep == 0) {
        // Protection is sought only while clan 100 is homeless and some clan could take it.
        if (!Bakufu_Homeless_Test() || !Bakufu_HogoPossible_Test()) return 1;
        return Protector_Take(Bakufu_Protector_Choose(), 0);
    }
    return Question_Run();
}

int Bakufu_Iten_Step()
{
    if (g_AppState.subStep == 0) {
        if (!Bakufu_ItenPossible_Test()) return 1;
        // Five chances in 100 per turn once a move is possible.
        if (Rand_Mod(100) < 95) return 1;
        return Protector_Take(Bakufu_NewProtector_Choose(), 1);
    }
    return Question_Run();
}

int Bakufu_Rihan_Step()
{
    if (g_AppState.subStep == 0) {
        s_RihanTarget = Bakufu_Rihan_Target();
        if (s_RihanTarget == CLAN_NONE) return 1;
        if (Rand_Mod(100) < 95) return 1;
        // A computer protector is left at once. The player's clan first sees the refusal message,
        // and the leave follows once the message is held.
        if (s_RihanTarget != Player()) {
            Bakufu_Shogun_Leave(s_RihanTarget);
            return 1;
        }
        g_AppState.step = 0;
        g_AppState.subStep = 4;
        s_RihanStart = 1;
        Bgm_Jingle_Play(0, 12);
        return 0;
    }
    EventPicture_Show(35, KUNI_NONE);
    Light(Honjou_Kuni(Player()));
    const uint8_t held = Bakufu_Message_Show(BAKUFUMSG_REFUSED, 0, s_RihanStart, 0, 0, nullptr);
    s_RihanStart = 0;
    if (!held) return 0;
    Bakufu_Shogun_Leave(s_RihanTarget);
    return 1;
}

uint8_t Bakufu_Tsuitou_Target()
{
    // The order falls on the protector itself. It needs favor below 40, rule of the capital
    // province, more than 29 turns, and that the protector is not the nationwide hegemon.
    const uint8_t o = Bakufu_Protector_Get();
    if (o >= CLAN_COUNT) return CLAN_NONE;
    if (g_Daimyouke[o].bakufuFavor >= 40) return CLAN_NONE;
    if (Clan_Index(g_Kuni[SHOGUN_KUNI].shihai) != o) return CLAN_NONE;
    if (g_SysData.bakufuTurns <= 29) return CLAN_NONE;
    if (g_HegemonList[0] == o) return CLAN_NONE;
    return o;
}

void Haou_Tsuitou_Form(uint8_t t)
{
    if (t >= CLAN_COUNT) return;
    const uint8_t h = g_HegemonList[0];
    // Slot 0's hegemon, flag and turns are saved, so they can be put back if nobody joins.
    const uint8_t active = g_SysData.haou[0];
    const uint8_t turns = g_SysData.haouTurns[0];
    g_HegemonList[0] = t;
    g_SysData.haou[0] = 1;
    g_SysData.haouTurns[0] = 0;
    uint8_t candidates[CLAN_COUNT];
    uint8_t members[CLAN_COUNT];
    std::memset(candidates, CLAN_NONE, sizeof candidates);
    std::memset(members, CLAN_NONE, sizeof members);
    Haou_Candidates_Get(t, candidates);
    const int32_t ratio = Haou_CandidateRatio_Get(t, candidates);
    Haou_Members_Choose(t, ratio, members, 0);
    if (members[0] == CLAN_NONE) {
        // Nobody answers the order: the nationwide slot stays as it was.
        g_HegemonList[0] = h;
        g_SysData.haou[0] = active;
        g_SysData.haouTurns[0] = turns;
        return;
    }
    if (h != CLAN_NONE) {
        // With a former hegemon, every clan's houimou slot 0 is cleared before the new coalition
        // is formed.
        for (Daimyouke& d : g_Daimyouke) d.houimou[0] = HouimouEntry{CLAN_NONE, 0};
    }
    Haou_Coalition_Form(t, 0, members);
}

void Bakufu_Tsuitou_Issue(uint8_t t)
{
    if (t >= CLAN_COUNT) return;
    Haou_Tsuitou_Form(t);
    // Favor rises by 40 up to 1000. Favor 10 becomes 50, which keeps Bakufu_Tsuitou_Target from
    // naming the clan again while it stays at 40 or more.
    g_Daimyouke[t].bakufuFavor = static_cast<int16_t>(std::min(1000, g_Daimyouke[t].bakufuFavor + 40));
}

int Bakufu_Tsuitou_Step()
{
    if (g_AppState.subStep == 0) {
        s_TsuitouTarget = Bakufu_Tsuitou_Target();
        if (s_TsuitouTarget == CLAN_NONE) return 1;
        if (Rand_Mod(100) < 95) return 1;
        Bakufu_Tsuitou_Issue(s_TsuitouTarget);
        // The player's clan, if named, gets no message; other targets are shown with their
        // castles' provinces lit.
        if (s_TsuitouTarget == Player()) return 1;
        g_AppState.step = 0;
        g_AppState.subStep = 4;
        s_TsuitouStart = 1;
        return 0;
    }
    g_MapView.kuniCount = Map_KuniHighlight_Fill(HIGHLIGHT_CLAN_SIRO, s_TsuitouTarget, 1);
    Map_ProvinceList_Paint();
    const uint8_t held = Bakufu_Message_Show(BAKUFUMSG_TSUITOU, 0, s_TsuitouStart, s_TsuitouTarget, 0, nullptr);
    s_TsuitouStart = 0;
    return held ? 1 : 0;
}
