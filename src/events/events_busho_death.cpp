// The death of a general and the relative who may take over his record.
#include "events/events_busho_death.h"
#include "events/events_busho_upkeep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "diag/diag.h"
#include "frontend/rule_options.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/busho_grades.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/event_display.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/scenario_load.h"
#include "tables/siro_list.h"
#include "turn/koushin.h"

namespace {

int16_t* HeirList(int16_t* list, int32_t n, int16_t busho, int32_t& count)
{
    count = 0;
    while (count < n && list[count] != -1) ++count;
    (void)busho;
    return list;
}

void List_Remove(int16_t* list, int32_t n, int16_t busho)
{
    int32_t w = 0;
    for (int32_t r = 0; r < n; ++r) {
        if (list[r] == busho) continue;
        list[w++] = list[r];
    }
    while (w < n) list[w++] = -1;
}

// Removes the general and appends him after the last entry (the list keeps its size).
void List_MoveToEnd(int16_t* list, int32_t n, int16_t busho)
{
    List_Remove(list, n, busho);
    int32_t count = 0;
    HeirList(list, n, busho, count);
    if (count < n) list[count] = busho;
}

bool List_Has(const int16_t* list, int32_t n, int16_t busho)
{
    for (int32_t i = 0; i < n && list[i] != -1; ++i) {
        if (list[i] == busho) return true;
    }
    return false;
}

int16_t* ClanHeirs(int16_t busho)
{
    const int c = Clan_Index(g_Busho[busho].clan);
    return c < CLAN_COUNT ? g_Daimyouke[c].yotsugi : nullptr;
}

int16_t* GroupHeirs(int16_t busho)
{
    const int16_t g = g_Busho[busho].group;
    return Group_IsValid(g) ? g_BushoGroup[g].heirs : nullptr;
}

int16_t ClanHead(int16_t busho)
{
    const int c = Clan_Index(g_Busho[busho].clan);
    return c < CLAN_COUNT ? g_Daimyouke[c].toushu : -1;
}

// Every castle the general lords that `keep` does not name (a castle number, or with
// `keepGroup` a holding group) is handed on as a castle its lord leaves (Siro_Lord_HandOn); the
// lord class of the last one (255 none).
int8_t LordedCastles_Release(int16_t busho, int16_t keep, bool keepGroup)
{
    int8_t last = -1;
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        const Siro& c = g_Siro[s];
        if (c.lord != busho || (keepGroup ? c.ownerGroup == keep : s == keep)) continue;
        last = c.lordClass;
        Siro_Lord_HandOn(s);
    }
    return last;
}

// A dead man's castles without a successor: a house's head leaves the castles his house holds,
// its seat among them, to the next of its succession, whom the house's succession installs; what
// he lorded for the clan goes back at once. Another man's castles are handed on, his house's seat
// to its head.
void DeadLord_Castles_Release(int16_t busho, int16_t group)
{
    LordedCastles_Release(busho, Busho_SeatHouse_Get(busho) != -1 ? group : int16_t{-2}, true);
}

}  // namespace

int8_t Busho_LordedCastles_Release(int16_t busho, int16_t except)
{
    return LordedCastles_Release(busho, except, false);
}

void Busho_ClanCastles_Release(int16_t busho, int16_t group)
{
    if (!Busho_IsValid(busho) || ClanHead(busho) == busho) return;
    LordedCastles_Release(busho, Group_IsValid(group) ? group : int16_t{-2}, true);
    Busho_Governorships_Release(busho);
}

namespace {

// The castle-lord release of a successor: his castles go back, then his home castle is his
// again with the remembered lord class. A governor also gives up his provinces. The head of a
// house keeps the castles it holds, his home among them: the successor heads it in his place, or
// gives way to the next of its succession, who takes them as a new head does; handed on, they
// left the house (to the clan's head, or, a gentry house's, to nobody).
void Successor_Release(int16_t busho, bool governor)
{
    Busho& g = g_Busho[busho];
    const int16_t house = Busho_SeatHouse_Get(busho);
    int8_t last = house != -1 ? LordedCastles_Release(busho, house, true) : Busho_LordedCastles_Release(busho, -1);
    if (governor) {
        // No governor now, he lords the castles he keeps as a castle lord.
        Busho_Governorship_Leave(busho);
        if (last == 2) last = 3;
    }
    if (Siro_IsValid(g.homeCastle) && g_Siro[g.homeCastle].lord != busho) {
        Siro& home = g_Siro[g.homeCastle];
        home.lord = busho;
        home.lordClass = last;
        // His house holds it again; an officer band is no house and holds no castle, and a lord
        // who heads one holds his castle for the clan, as does one whose house serves another clan.
        home.ownerGroup = BushoGroup_CastleHolder_Get(g.group, home.ownerClan);
        Siro_FudaiOutsider_Rehome(g.homeCastle);
    }
}

uint8_t Ability_Youth(uint8_t v, int32_t age)
{
    const int32_t cut = static_cast<int32_t>(v) * v * (36 - age) / 10000;
    return static_cast<uint8_t>(std::clamp<int32_t>(v - cut, 1, 255));
}

int32_t Draw_D(int32_t b, int32_t age)
{
    const int32_t x = Rand_Mod(b + 1);
    const int32_t y = Rand_Mod(b + 1);
    return std::clamp<int32_t>(x + y + age - 25, 0, 255);
}

// The successor in record b; the template is read in every rule.
void Successor_Make(int16_t busho)
{
    Busho& g = g_Busho[busho];
    Busho t{};
    const uint8_t haveTemplate = Busho_ScenarioRecord_Read(&t, g.fileRecord);
    uint8_t rule = g_RuleOptions.koukeiBusho;
    // Without a template the values are drawn as the random rule draws them.
    const bool random = rule == 1 || !haveTemplate;
    if (rule == 1) {
        Busho_RandomName_Set(busho);
    } else {
        char given[8];
        std::memcpy(given, haveTemplate ? t.givenName : g.givenName, sizeof given);
        Busho_SuccessorName_Set(busho, given);
    }
    g.nameStyle = 0;
    g.kanshoku = -1;
    const uint8_t code = Busho_HouseCode_Get(busho);
    g.post = Busho_SuccessorPost_Get(busho, code);
    g.stipend = Busho_SuccessorStipend_Get(busho);
    g.experience = 0;
    g.level = 1;
    const int32_t year = g_SysData.year;
    const int32_t a1 = Rand_Mod(11);
    const int32_t a2 = Rand_Mod(11);
    g.birthYear = static_cast<uint16_t>(year - (15 + a1 + a2));
    g.appearYear = static_cast<uint16_t>(year);
    const int32_t age = Busho_Age_Get(busho);
    if (!random) {
        g.buyu = Ability_Youth(t.buyu, age);
        g.tosotsu = Ability_Youth(t.tosotsu, age);
        g.chibo = Ability_Youth(t.chibo, age);
        g.seiji = Ability_Youth(t.seiji, age);
        g.chusei = t.chusei;
        g.chuseiTarget = t.chuseiTarget;
    } else {
        g.buyu = static_cast<uint8_t>(Draw_D(100, age));
        g.tosotsu = static_cast<uint8_t>(Draw_D(80, age));
        g.chibo = static_cast<uint8_t>(Draw_D(90, age));
        g.seiji = static_cast<uint8_t>(Draw_D(70, age));
        const int32_t l1 = Rand_Mod(101);
        const int32_t l2 = Rand_Mod(101);
        g.chusei = static_cast<uint8_t>(std::min(l1 + l2, 255));
        g.chuseiTarget = g.chusei;
    }
    g.kin = -1;
    if (g.post == POST_TOUSHU || g.post == POST_YOTSUGI) g.originClan = g.clan;
    const int16_t at = Busho_HomeFirstCastle_Get(busho);
    g.kinProvince = static_cast<int8_t>(Siro_IsValid(at) ? g_Siro[at].kuni : 0);
    if (!random) {
        g.lifespan = t.lifespan;
        g.declineAge = t.declineAge;
    } else {
        const int32_t s1 = Rand_Mod(31);
        const int32_t s2 = Rand_Mod(31);
        g.lifespan = static_cast<uint8_t>(20 + s1 + s2);
        const int32_t d1 = Rand_Mod(6);
        const int32_t d2 = Rand_Mod(6);
        g.declineAge = static_cast<uint8_t>(std::max(0, g.lifespan - (d1 + d2)));
    }
    g.appeared = 1;
    g.dead = 0;
    g.siegeMark = 0;
    g.gradeBuyu = g.gradeTosotsu = g.gradeChibo = g.gradeSeiji = 0;
    Busho_Grades_Roll(busho);
}

// The share of a dead general's soldiers (or guns) over the clan's generals in play.
void Share(int16_t busho, bool guns)
{
    Busho& dead = g_Busho[busho];
    const uint32_t total = guns ? dead.teppou : dead.heishi;
    if (total == 0) return;
    const int c = Clan_Index(dead.clan);
    if (c >= CLAN_COUNT) return;
    static int16_t list[BUSHO_COUNT + 1];
    const uint16_t listed = Daimyouke_BushoList_Get(static_cast<uint8_t>(c), list);
    const uint32_t n = std::max<uint32_t>(listed, 1);
    const uint32_t share = total / n;
    const uint32_t rest = total % n;
    const int16_t head = g_Daimyouke[c].toushu;
    auto give = [guns](int16_t b, uint32_t amount, uint32_t cap) {
        uint16_t& field = guns ? g_Busho[b].teppou : g_Busho[b].heishi;
        field = static_cast<uint16_t>(std::min<uint32_t>(field + amount, std::max<uint32_t>(cap, field)));
    };
    if (share == 0) {
        if (Busho_IsValid(head)) give(head, rest, guns ? 9999u : 60000u);
    } else {
        for (uint16_t i = 0; i < listed && i < BUSHO_COUNT; ++i) {
            const int16_t b = list[i];
            if (!Busho_IsValid(b) || b == busho) continue;
            const uint32_t cap = guns ? 9999u : g_Busho[b].heishiMax;
            give(b, share + (b == head ? rest : 0), cap);
        }
    }
    (guns ? dead.teppou : dead.heishi) = 0;
}

}  // namespace

uint8_t Busho_ScenarioRecord_Read(Busho* out, int32_t record)
{
    if (out == nullptr || record < 0 || record >= BUSHO_COUNT) return 0;
    char path[64];
    std::snprintf(path, sizeof path, "%sbusho.dat", Scenario_Folder_Get(g_AppState.scenario));
    // Read only: a missing file is not made.
    const int32_t f = Plat_File_Open(path, PLAT_OPEN_READ);
    if (f < 0) return 0;
    uint8_t ok = 0;
    Busho rec;
    if (Plat_File_Seek(f, static_cast<int64_t>(record) * static_cast<int64_t>(sizeof(Busho)), 0) >= 0 &&
        Plat_File_Read(f, &rec, sizeof rec) == static_cast<int32_t>(sizeof rec)) {
        *out = rec;
        ok = 1;
    }
    Plat_File_Close(f);
    return ok;
}

uint8_t Busho_HouseCode_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 8;
    const Busho& g = g_Busho[busho];
    switch (g.post) {
    case POST_TOUSHU: return 0;
    case POST_YOTSUGI: return 2;
    case POST_NONE: return 255;
    case POST_KAROU:
    case POST_SHUKUSHOU:
    case POST_SAMURAI: {
        if (Group_IsValid(g.group)) {
            const BushoGroup& gr = g_BushoGroup[g.group];
            if (gr.head == busho) return 1;
            if (List_Has(gr.heirs, 8, busho)) return 3;
        }
        return g.post == POST_KAROU ? 4 : g.post == POST_SHUKUSHOU ? 5 : 7;
    }
    default: return 8;
    }
}

uint8_t Busho_SuccessorPost_Get(int16_t busho, uint8_t code)
{
    if (!Busho_IsValid(busho)) return POST_NONE;
    int16_t* clanHeirs = ClanHeirs(busho);
    int16_t* groupHeirs = GroupHeirs(busho);
    const uint8_t rank = Busho_PostRank_Get(busho);
    switch (code) {
    case 0:
        if (groupHeirs != nullptr) {
            if (List_Has(groupHeirs, 8, busho)) List_MoveToEnd(groupHeirs, 8, busho);
        } else if (clanHeirs != nullptr) {
            List_MoveToEnd(clanHeirs, 16, busho);
        }
        return POST_TOUSHU;
    case 1:
    case 3:
        if (groupHeirs != nullptr) List_MoveToEnd(groupHeirs, 8, busho);
        if (rank == 2 || rank == 3) {
            Successor_Release(busho, rank == 2);
            return POST_SHUKUSHOU;
        }
        return POST_SAMURAI;
    case 2:
        if (clanHeirs != nullptr) List_MoveToEnd(clanHeirs, 16, busho);
        if (rank == 2 || rank == 3) Successor_Release(busho, rank == 2);
        return POST_YOTSUGI;
    case 4: Successor_Release(busho, true); return POST_SHUKUSHOU;
    case 5: Successor_Release(busho, false); return POST_SHUKUSHOU;
    case 7: return POST_SAMURAI;
    case 255: return POST_NONE;
    default:
        // An unknown post never makes a head: the successor serves as an officer.
        Debug_Assert("不正な地位を取得しました！");
        return Clan_Index(g_Busho[busho].clan) < CLAN_COUNT ? POST_SAMURAI : POST_NONE;
    }
}

int32_t Busho_SuccessorStipend_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) {
        Debug_Assert("取得した武将№は、3000を越えています！");
        return 1000;
    }
    const Busho& g = g_Busho[busho];
    if (Busho_HouseRole_Get(busho) != 0) return g.stipend;
    const uint8_t rank = Busho_PostRank_Get(busho);
    if ((rank == 2 || rank == 3) && Siro_IsValid(g.homeCastle)) return g_Siro[g.homeCastle].kokudaka;
    const int32_t half = static_cast<int32_t>(static_cast<double>(g.stipend) / 2.0 + 0.9);
    return std::max(half, 1000);
}

uint8_t Busho_Successor_Test(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& g = g_Busho[busho];
    if (Busho_AtGouzokuSiro_Test(busho)) return 1;
    if (Group_IsValid(g.group) && g_BushoGroup[g.group].kind == GROUPKIND_GOUZOKU) return 1;
    if (g_RuleOptions.koukeiBusho == 2) return 0;
    if (Busho_HouseRole_Get(busho) != 0) {
        const int16_t* list = Group_IsValid(g.group) ? g_BushoGroup[g.group].heirs : ClanHeirs(busho);
        const int32_t n = Group_IsValid(g.group) ? 8 : 16;
        int32_t h = 0;
        for (int32_t i = 0; list != nullptr && i < n && list[i] != -1; ++i) {
            if (Busho_IsValid(list[i]) && g_Busho[list[i]].dead == 0) ++h;
        }
        return (h - 2) * 10 < Rand_Mod(100) ? 1 : 0;
    }
    const uint8_t rank = Busho_PostRank_Get(busho);
    if (rank == 2 || rank == 3) return 1;
    if (rank != 4) return 0;
    const int c = Clan_Index(g.clan);
    if (c >= CLAN_COUNT) return 0;
    int32_t n = 0;
    for (const Busho& o : g_Busho) {
        if (Clan_Index(o.clan) == c) ++n;
    }
    if (n < 10) return 1;
    return Rand_Mod(100) < 80 ? 1 : 0;
}

void Busho_Heishi_Share(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Share(busho, false);
    Share(busho, true);
}

uint8_t Busho_Death_Apply(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    Busho& g = g_Busho[busho];
    Busho_Yoriki_Dissolve(busho);
    const int c = Clan_Index(g.clan);
    if (Busho_Successor_Test(busho)) {
        if (c < CLAN_COUNT && g_Daimyouke[c].toushu == busho) g_DeadHeadList[c] = busho;
        Successor_Make(busho);
        const int16_t pick = Busho_Random_Pick();
        g.fileRecord = static_cast<uint16_t>(pick >= 0 ? pick : busho);
        g.ryouyou = 0;
        g.upkeepFlag = 0;
        return 1;
    }
    g.dead = 1;
    g.renamesPending = -1;
    int16_t* clanHeirs = ClanHeirs(busho);
    int16_t* groupHeirs = GroupHeirs(busho);
    const int16_t group = g.group;
    switch (g.post) {
    case POST_TOUSHU: {
        if (clanHeirs != nullptr) List_Remove(clanHeirs, 16, busho);
        if (c < CLAN_COUNT) {
            static int16_t list[SIRO_COUNT + 1];
            Daimyouke_ChokkatsuList_Get(static_cast<uint8_t>(c), list, 0);
            for (int i = 0; i < SIRO_COUNT && list[i] != -1; ++i) {
                if (Siro_IsValid(list[i])) g_Siro[list[i]].ownerGroup = -1;
            }
        }
        if (Group_IsValid(group)) {
            BushoGroup& gr = g_BushoGroup[group];
            if (gr.kind == GROUPKIND_FUDAI && Siro_IsValid(gr.homeCastle)) g_Siro[gr.homeCastle].ownerGroup = group;
            List_Remove(gr.heirs, 8, busho);
        }
        break;
    }
    case POST_YOTSUGI:
        if (clanHeirs != nullptr) List_Remove(clanHeirs, 16, busho);
        // His castles go on as any lord's do when he leaves them; a house he heads keeps its own
        // for the next head its succession installs.
        DeadLord_Castles_Release(busho, group);
        Busho_Governorships_Release(busho);
        break;
    case POST_KAROU:
    case POST_SHUKUSHOU:
        DeadLord_Castles_Release(busho, group);
        if (g.post == POST_KAROU) Busho_Governorships_Release(busho);
        if (groupHeirs != nullptr) List_Remove(groupHeirs, 8, busho);
        break;
    case POST_SAMURAI:
        if (groupHeirs != nullptr) List_Remove(groupHeirs, 8, busho);
        break;
    default: break;
    }
    Busho_Heishi_Share(busho);
    BushoGroup_Empty_Dissolve(busho);
    return 0;
}

// ---- successors' given names

namespace {

constexpr int kNameTries = 3000;

int32_t NameChars(const char* given)
{
    char buf[9];
    std::memcpy(buf, given, 8);
    buf[8] = '\0';
    return Text_WideLength_Get(buf, 8);
}

bool IsBand(const Busho& g) { return NameChars(g.givenName) == 1 && std::memcmp(g.givenName, "党", 2) == 0; }

bool NameSource(int16_t b)
{
    const Busho& g = g_Busho[b];
    return NameChars(g.givenName) == 2 && g.nameStyle != 1 && std::memcmp(g.givenName, "name", 4) != 0;
}

int16_t Source_Draw(int16_t other)
{
    for (int i = 0; i < kNameTries; ++i) {
        const int16_t b = static_cast<int16_t>(Rand_Mod(BUSHO_COUNT));
        if (b != other && NameSource(b)) return b;
    }
    return -1;
}

bool SameName(const Busho& o, const char name[8]) { return std::memcmp(o.givenName, name, 8) == 0; }

// In use: a general in play of his clan, or without clan of his group, bears it.
bool Name_InUse(int16_t busho, const char name[8])
{
    const Busho& g = g_Busho[busho];
    const int c = Clan_Index(g.clan);
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        if (b == busho) continue;
        const Busho& o = g_Busho[b];
        if (!Busho_InPlay(o)) continue;
        if (c < CLAN_COUNT) {
            if (Clan_Index(o.clan) == c && SameName(o, name)) return true;
        } else if (Group_IsValid(g.group)) {
            if (o.group == g.group && SameName(o, name)) return true;
        }
    }
    return false;
}

bool Name_InHeirs(int16_t busho, const char name[8])
{
    const int16_t* heirs = ClanHeirs(busho);
    for (int i = 0; heirs != nullptr && i < 16 && heirs[i] != -1; ++i) {
        if (heirs[i] != busho && Busho_IsValid(heirs[i]) && SameName(g_Busho[heirs[i]], name)) return true;
    }
    return false;
}

void Name_Store(int16_t busho, const char* first, const char* second)
{
    char* n = g_Busho[busho].givenName;
    std::memset(n, 0, 8);
    std::memcpy(n, first, 2);
    std::memcpy(n + 2, second, 2);
}

bool Chars_Differ(const char* a, const char* b) { return std::memcmp(a, b, 2) != 0; }

// Tries names with one half fixed until one differs and is free; the name stays when no
// source is found within the tries.
void Name_FillHalf(int16_t busho, const char fixed[2], int fixedHalf, bool heirRule)
{
    for (int i = 0; i < kNameTries; ++i) {
        const int16_t s = Source_Draw(-1);
        if (s < 0) return;
        const char* other = g_Busho[s].givenName;
        if (!Chars_Differ(fixed, other)) continue;
        char name[8] = {};
        std::memcpy(name + 2 * fixedHalf, fixed, 2);
        std::memcpy(name + 2 * (1 - fixedHalf), other, 2);
        if (heirRule ? Name_InHeirs(busho, name) : Name_InUse(busho, name)) continue;
        Name_Store(busho, name, name + 2);
        return;
    }
}

void Rule_Heir(int16_t busho)
{
    const int c = Clan_Index(g_Busho[busho].clan);
    if (c >= CLAN_COUNT) return;
    const TsuujiEntry* e = g_Daimyouke[c].tsuuji;
    const int k = Rand_Mod(3);
    char ch[2];
    std::memcpy(ch, "無", 2);
    uint8_t place = e[0].place;
    for (int i = k; i >= 0; --i) {
        if (e[i].chara[0] == 0 || std::memcmp(e[i].chara, "無", 2) == 0) continue;
        std::memcpy(ch, e[i].chara, 2);
        place = e[i].place;
        break;
    }
    int half = place == 2 ? (Rand_Mod(2)) : (place == 1 ? 1 : 0);
    Name_FillHalf(busho, ch, half, true);
}

void Rule_KeepOne(int16_t busho)
{
    const char* n = g_Busho[busho].givenName;
    char keep[2];
    int half = 0;
    if (NameChars(n) == 2 && Rand_Mod(2) == 1) {
        half = 1;
        std::memcpy(keep, n + 2, 2);
    } else {
        std::memcpy(keep, n, 2);
    }
    Name_FillHalf(busho, keep, half, false);
}

void Rule_TwoSources(int16_t busho)
{
    const int16_t a = Source_Draw(-1);
    if (a < 0) return;
    char first[2];
    std::memcpy(first, g_Busho[a].givenName, 2);
    for (int i = 0; i < kNameTries; ++i) {
        const int16_t b = Source_Draw(a);
        if (b < 0) return;
        const char* second = g_Busho[b].givenName + 2;
        if (!Chars_Differ(first, second)) continue;
        char name[8] = {};
        std::memcpy(name, first, 2);
        std::memcpy(name + 2, second, 2);
        if (Name_InUse(busho, name)) continue;
        Name_Store(busho, first, second);
        return;
    }
}

bool InClanHeirs(int16_t busho)
{
    const int16_t* heirs = ClanHeirs(busho);
    return heirs != nullptr && List_Has(heirs, 16, busho);
}

}  // namespace

void Busho_SuccessorName_Set(int16_t busho, const char* templateName)
{
    if (!Busho_IsValid(busho)) return;
    Busho& g = g_Busho[busho];
    if (g.special != -1 || IsBand(g)) return;
    if (g_RuleOptions.koukeiBushoName == 1 && templateName != nullptr) {
        std::memcpy(g.givenName, templateName, 8);
        return;
    }
    if (InClanHeirs(busho)) {
        Rule_Heir(busho);
    } else if (g.nameStyle == 0) {
        Rule_KeepOne(busho);
    } else if (g.nameStyle == 1) {
        Rule_TwoSources(busho);
    }
}

void Busho_RandomName_Set(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho& g = g_Busho[busho];
    if (g.special != -1 || IsBand(g)) return;
    if (g_RuleOptions.koukeiBushoName != 1 && InClanHeirs(busho)) {
        Rule_Heir(busho);
    } else {
        Rule_TwoSources(busho);
    }
}
