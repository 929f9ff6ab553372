// Update step 9: the step machine with its presenters, and the events other than the
// uprisings: earthquakes, mines found and run down, Nanban ships, famous visitors and the 太閤.
#include "events/events_kouzan.h"

#include <algorithm>
#include <cstring>

#include "events/events.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "turn/koushin.h"

// The decide flag starts at 1 so the first call makes a decision rather than presenting. The 255
// and -1 fills make every list read as empty from its first entry.
KouzanIkkiWork g_KouzanIkki = [] {
    KouzanIkkiWork w{};
    w.decide = 1;
    w.eventSiro = -1;
    memset(w.marks, 255, sizeof w.marks);
    memset(w.affected, 255, sizeof w.affected);
    memset(w.taikou, 255, sizeof w.taikou);
    for (IkkiEntry& e : w.ikki) e = {-1, -1};
    return w;
}();

namespace {

KouzanIkkiWork& W() { return g_KouzanIkki; }

// A province already marked 2, the earthquake's centre, keeps that mark, so a later neighbour
// strike cannot lower it to 1. An invalid province is ignored.
void Mark(uint8_t kuni, uint8_t value)
{
    if (!Kuni_IsValid(kuni)) return;
    if (W().marks[kuni] != 2) W().marks[kuni] = value;
}

int64_t AtLeast1(int64_t v) { return std::max<int64_t>(v, 1); }
// Clamps to the int32 range before narrowing, so an out-of-range product saturates instead of
// wrapping.
int32_t S32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// One castle of the earthquake: every value x (factor - r) / 1000, then at least 1 (a port or
// mine of -1 stays -1), the economy values by the yield's ratio.
void Jishin_Castle(Siro& s, bool centre)
{
    // Both draws are taken on every call, so each castle uses two random numbers whether or not it
    // is the centre.
    const int32_t r1 = Rand_Mod(101);
    const int32_t r2 = Rand_Mod(201);
    const int32_t r = centre ? r2 : r1;
    const int32_t k = centre ? -100 : 0;  // the centre's factors lie 100 below the others'
    // For example, a non-centre castle with r = 50 keeps its level at 80 x 950 / 1000 = 76. At the
    // centre with r = 150, the food factor is 900 - 100 - 150 = 650, so 65% is kept.
    auto f = [&](int64_t v, int32_t factor) { return v * (factor + k - r) / 1000; };
    const int64_t old = s.kokudaka;
    const int64_t level = f(s.level, 1000);
    const int64_t food = f(s.hyourou, 900);
    const int64_t yield = f(s.kokudaka, 1000);
    const int64_t town = f(s.joukamachi, 900);
    const int64_t port = s.minato == -1 ? -1 : f(s.minato, 900);
    const int64_t mine = s.kouzan == -1 ? -1 : f(s.kouzan, 900);
    const int64_t order = f(s.chian, 800);
    const int64_t harvest = f(s.shuukaku, 800);
    // This is the percentage of yield kept, taken from the unfloored new yield. For example, 10000
    // becoming 9000 gives 90. An old yield of 0 gives 0, which zeroes both values scaled below.
    const int64_t ratio = old == 0 ? 0 : yield * 100 / old;
    s.level = static_cast<uint8_t>(std::min<int64_t>(AtLeast1(level), 255));
    s.hyourou = S32(AtLeast1(food));
    s.kokudaka = S32(AtLeast1(yield));
    s.joukamachi = static_cast<uint16_t>(std::min<int64_t>(AtLeast1(town), 65535));
    // A -1 port or mine means the castle has none, so it is left as it is rather than floored to
    // 1.
    if (port != -1) s.minato = static_cast<int16_t>(std::min<int64_t>(AtLeast1(port), INT16_MAX));
    if (mine != -1) s.kouzan = S32(AtLeast1(mine));
    s.chian = static_cast<uint8_t>(std::min<int64_t>(AtLeast1(order), 255));
    s.shuukaku = static_cast<uint8_t>(std::min<int64_t>(AtLeast1(harvest), 255));
    // Unlike the other values, these two are not floored at 1 and can drop to 0.
    s.nouheiYield = S32(int64_t{s.nouheiYield} * ratio / 100);
    s.hatamotoBase = S32(int64_t{s.hatamotoBase} * ratio / 100);
}

// Marks the province, flags it disrupted and damages every castle whose province field matches it.
void Jishin_Strike(uint8_t kuni, bool centre)
{
    Mark(kuni, centre ? 2 : 1);
    g_Kuni[kuni].disrupted = 1;
    for (Siro& s : g_Siro) {
        if (s.kuni == kuni) Jishin_Castle(s, centre);
    }
}

// The visitors: every general in play at the castle gains experience and the sub-step's gain.
void Visitor_Apply(int16_t castle, uint8_t sub)
{
    bool any = false;
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        const int16_t id = static_cast<int16_t>(b);
        if (!Busho_Active_Test(id) || Busho_PresentSiro_Get(id) != castle) continue;
        Busho& g = g_Busho[b];
        // Each general present gains 10 plus a draw from Rand_Mod(31) experience, capped at 65535.
        g.experience = static_cast<uint16_t>(std::min(65535, g.experience + 10 + Rand_Mod(31)));
        auto raise = [](uint8_t& v) { v = static_cast<uint8_t>(std::min(255, v + Rand_Mod(6) + 1)); };
        // The physician lengthens lifespan (capped at 99) and declineAge (capped at 70). Every
        // other sub-step raises one ability by 1 plus a draw, capped at 255. SHOMOTSU and any
        // unlisted sub-step fall to politics.
        switch (sub) {
        case KOUZANEV_MEII:
            g.lifespan = static_cast<uint8_t>(std::min(99, g.lifespan + Rand_Mod(11) + 5));
            g.declineAge = static_cast<uint8_t>(std::min(70, g.declineAge + Rand_Mod(6) + 3));
            break;
        case KOUZANEV_KENSEI: raise(g.buyu); break;
        case KOUZANEV_TAKAGARI: raise(g.tosotsu); break;
        case KOUZANEV_GUNGAKU: raise(g.chibo); break;
        default: raise(g.seiji); break;
        }
        any = true;
    }
    // The province is marked only when at least one general was found, so a castle with nobody
    // present produces no event.
    if (any) Mark(g_Siro[castle].kuni, 1);
}

// Any castle index may be drawn, whoever owns it.
int16_t Castle_Draw() { return static_cast<int16_t>(Rand_Mod(SIRO_COUNT)); }

// These are the province indices where Nanban ships may land. Provinces in neither class list
// below count as class 2.
const uint8_t kPorts[21] = {5, 9, 10, 11, 12, 13, 14, 16, 34, 49, 50, 54, 55, 56, 58, 57, 60, 61, 62, 63, 64};
const uint8_t kClass0[5] = {34, 58, 57, 60, 64};
const uint8_t kClass1[9] = {16, 54, 49, 50, 55, 56, 61, 62, 63};
// Per five-year period from 1540 (index 0 up to 1539, 11 from 1585): class 0, 1, 2.
const uint8_t kNanbanChance[12][3] = {
    {0, 0, 0},   {5, 0, 0},   {10, 5, 0},  {20, 10, 0}, {30, 15, 5}, {40, 20, 5},
    {50, 25, 5}, {60, 30, 5}, {70, 35, 5}, {80, 40, 5}, {90, 45, 5}, {90, 45, 5},
};

bool In(const uint8_t* list, int n, uint8_t kuni) { return std::find(list, list + n, kuni) != list + n; }

}  // namespace

// ---- decisions

void Jishin_Try()
{
    // A 2% roll per sub-step. The centre is struck before its neighbours, so its mark of 2
    // survives even if it also appears among them.
    if (!Rand_Percent_Check(2)) return;
    const uint8_t p = static_cast<uint8_t>(Rand_Mod(KUNI_COUNT));
    Jishin_Strike(p, true);
    // Walks the neighbour list up to its first 255 entry.
    for (uint8_t q : g_Kuni[p].kinrin) {
        if (q == 255) break;
        if (Kuni_IsValid(q)) Jishin_Strike(q, false);
    }
}

void Kouzan_Hakken_Try()
{
    const int16_t x = Castle_Draw();
    // eventSiro is set even when nothing happens. With no province marked, count stays 0 and
    // nothing is presented.
    W().eventSiro = x;
    Siro& s = g_Siro[x];
    // A castle with neither mine nor maximum has a 50% chance to skip. A maximum of -1 never gets
    // a mine. Any other castle, including an exhausted one with a positive maximum, always gains.
    if (s.kouzan == 0 && s.kouzanMax == 0) {
        if (Rand_Percent_Check(50)) return;
    } else if (s.kouzanMax == -1) {
        return;
    }
    // A draw of 0 adds 25 and a draw of 100 adds 75, with both values capped at 10000.
    const int32_t d = (Rand_Mod(101) + 50) / 2;
    s.kouzan = std::min(s.kouzan + d, 10000);
    s.kouzanMax = std::min(s.kouzanMax + d, 10000);
    Mark(s.kuni, 1);
}

void Kouzan_Haikou_Try()
{
    const int16_t x = Castle_Draw();
    W().eventSiro = x;
    Siro& s = g_Siro[x];
    // Only a castle producing from its mine can have the mine run down.
    if (s.kouzan <= 0) return;
    // A draw below 100 takes 51 and a draw of 100 takes 52. Both values are floored at 0.
    const int32_t d = (Rand_Mod(101) + 100) / 100 + 50;
    s.kouzan = std::max(s.kouzan - d, 0);
    s.kouzanMax = std::max(s.kouzanMax - d, 0);
    Mark(s.kuni, 1);
}

int32_t Nanbansen_Chance_Get(uint8_t kuni, int32_t year)
{
    if (!In(kPorts, 21, kuni)) return 0;
    const int cls = In(kClass0, 5, kuni) ? 0 : (In(kClass1, 9, kuni) ? 1 : 2);
    // For example, 1562 gives (22 / 5) + 1 = 5, where class 0 has a 40% chance. Every year from
    // 1585 on uses the last row.
    const int period = year < 1540 ? 0 : std::min(11, (year - 1540) / 5 + 1);
    return kNanbanChance[period][cls];
}

void Nanbansen_Try()
{
    // No ships come until teppouDenrai is 1.
    if (g_SysData.teppouDenrai != 1) return;
    int64_t total = 0;
    for (const Siro& s : g_Siro) {
        // The castle is picked with weight proportional to its port value. For example, ports of
        // 30 and 70 give a total of 100. A place of 45 passes the first castle, becomes 15 and
        // picks the second.
        if (s.minato > 0 && In(kPorts, 21, s.kuni)) total += s.minato;
    }
    if (total <= 0) return;
    int64_t place = Rand_Mod(static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    int16_t x = -1;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if (s.minato <= 0 || !In(kPorts, 21, s.kuni)) continue;
        if (place < s.minato) {
            x = static_cast<int16_t>(c);
            break;
        }
        place -= s.minato;
    }
    if (x < 0) return;
    W().eventSiro = x;
    Siro& s = g_Siro[x];
    // The chance roll comes after the castle is picked, so a port outside the table's classes, or
    // an early year, can still be picked and then fail.
    if (!Rand_Percent_Check(Nanbansen_Chance_Get(s.kuni, g_SysData.year))) return;
    // The town gains (draw + 50) x 10 / 100: 5 for a draw of 0 and 15 for a draw of 100, capped at
    // the castle's own maximum.
    s.joukamachi = static_cast<uint16_t>(std::min<int32_t>(s.joukamachi + (Rand_Mod(101) + 50) * 10 / 100, s.joukamachiMax));
    s.minato = static_cast<int16_t>(std::min(s.minato + Rand_Mod(6), 250));
    s.teppouSeisan = static_cast<int16_t>(std::min(s.teppouSeisan + 1, 999));
    const int c = Clan_Index(s.ownerClan);
    // An owner index outside the clan range gets no money. Otherwise the clan gains the town's new
    // value, capped at 10,000,000.
    if (c < CLAN_COUNT) {
        int32_t& funds = g_Daimyouke[c].shikin;
        funds = static_cast<int32_t>(std::min<int64_t>(int64_t{funds} + s.joukamachi, 10000000));
    }
    Mark(s.kuni, 1);
}

// These three do not set eventSiro because their messages name only the province.
void Meii_Try() { Visitor_Apply(Castle_Draw(), KOUZANEV_MEII); }
void Kensei_Try() { Visitor_Apply(Castle_Draw(), KOUZANEV_KENSEI); }
void Gungakusha_Try() { Visitor_Apply(Castle_Draw(), KOUZANEV_GUNGAKU); }

void Takagari_Try()
{
    const int16_t x = Castle_Draw();
    // The hawking message names the castle, so the castle is recorded before the visit.
    W().eventSiro = x;
    Visitor_Apply(x, KOUZANEV_TAKAGARI);
}

void Shomotsu_Try()
{
    const int16_t x = Castle_Draw();
    W().eventSiro = x;
    Visitor_Apply(x, KOUZANEV_SHOMOTSU);
}

void Taikou_Try()
{
    const uint8_t* landless = LandlessClans_Get();
    int n = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        Daimyouke& d = g_Daimyouke[c];
        // Only clans still in play with kanshoku 2 are eligible.
        if (d.gone == 1 || d.kanshoku != 2) continue;
        bool without = false;
        // Scans the 255-ended landless list in full. A clan found in it is skipped.
        for (int i = 0; i < CLAN_COUNT && landless[i] != 255; ++i) without = without || landless[i] == c;
        if (without) continue;
        // Each eligible clan rolls 5% separately, so several clans may rise in one turn. They are
        // recorded in clan order.
        if (!Rand_Percent_Check(5)) continue;
        d.kanshoku = 1;
        if (Busho_IsValid(d.toushu)) g_Busho[d.toushu].kanshoku = 1;
        W().taikou[n++] = static_cast<uint8_t>(c);
    }
}

int16_t Busho_PresentSiro_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return -1;
    const Busho& g = g_Busho[busho];
    // Returns -1 when all three castle fields are invalid, before Busho_HomeFirstCastle_Get is
    // asked.
    if (!Siro_IsValid(g.marchTarget) && !Siro_IsValid(g.homeCastle) && !Siro_IsValid(g.stationCastle)) return -1;
    const int16_t c = Busho_HomeFirstCastle_Get(busho);
    return Siro_IsValid(c) ? c : -1;
}

// ---- names

namespace {
// Three names per year band. First_Line indexes this table as band (0, 3 or 6) plus pick (0 to 2).
const char* const kKensei[9] = {
    "塚原 卜伝", "上泉 信綱", "疋田 景兼",  // up to 1570
    "柳生 宗厳", "伊藤 一刀斎", "丸目 長恵",  // 1571..1590
    "柳生 宗矩", "小野 忠明", "宮本 武蔵",    // from 1591
};
}  // namespace

// The modulo keeps any index inside the nine names.
const char* Kensei_Name_Get(uint8_t index) { return kKensei[index % 9]; }
const char* Meii_Name_Get() { return "曲直瀬 道三"; }

// ---- the presenters

namespace {

// One state shared by all three presenters: line is 1 or 2, second says whether a second line
// follows, index walks the 太閤 list, and text is redrawn on every frame.
struct Presenter {
    uint8_t line;
    uint8_t second;
    int32_t index;
    char text[256];
};
Presenter s_P;

// Both tables are indexed by sub-step. An empty second text belongs to a sub-step whose second
// line is composed in Second_Line or never shown.
const char* const kTexts[KOUZANEV_COUNT] = {
    "で地震が起きました",
    "で一揆が起きました",
    "で一向一揆が起きました",
    "で鉱山が発見されました",
    "の鉱山が廃鉱になりました",
    "に南蛮船が来港しました",
    "を訪れました",
    "を訪れました",
    "では、鷹狩りをして、兵を鍛えました",
    "で、孫呉の兵法書を講義しました",
    "に明や南蛮の書物が渡来しました",
    "は太閤になりました",
};
const char* const kSecond[KOUZANEV_COUNT] = {
    "", "", "", "", "", "", "寿命が伸びました", "軍事力が上昇しました", "", "知謀力が上昇しました", "政治力が上昇しました", "",
};

uint8_t Player() { return g_AppState.playerClan; }
// False when no player clan is in range, so a mine message then gets no second line.
bool PlayersSiro(int16_t c) { return Siro_IsValid(c) && Player() < CLAN_COUNT && Clan_Index(g_Siro[c].ownerClan) == Player(); }

// The first line of the sub-step's event about province p.
void First_Line(uint8_t sub, uint8_t p, char* out, int32_t size)
{
    KouzanIkkiWork& w = W();
    char kuni[ENTITY_NAME_BUFFER];
    char name[ENTITY_NAME_BUFFER];
    Entity_Name_Copy(NAMEKIND_KUNI, p, kuni);
    switch (sub) {
    case KOUZANEV_NANBAN:
    case KOUZANEV_TAKAGARI:
        Entity_Name_Copy(NAMEKIND_SIRO, w.eventSiro, name);
        Text_Format(out, size, "%s城%s", name, kTexts[sub]);
        break;
    case KOUZANEV_MEII: {
        char prefix[64];
        Text_Format(prefix, sizeof prefix, "名医の%sが", Meii_Name_Get());
        Text_Format(out, size, "%s%s国%s", prefix, kuni, kTexts[sub]);
        break;
    }
    case KOUZANEV_GUNGAKU: Text_Format(out, size, "%s%s国%s", "軍学者が", kuni, kTexts[sub]); break;
    case KOUZANEV_KENSEI: {
        const int32_t year = g_SysData.year;
        // For example, the year 1580 gives band 3, so a pick of 2 names index 5.
        w.swordBand = static_cast<uint8_t>(year <= 1570 ? 0 : (year <= 1590 ? 3 : 6));
        // The pick is drawn only once per event, so re-composing the line on later frames keeps
        // the same name.
        if (w.newEvent == 1) {
            w.swordPick = static_cast<uint8_t>(Rand_Mod(3));
            w.newEvent = 0;
        }
        Text_Format(out, size, "%s%sが%s国%s", "剣聖の", Kensei_Name_Get(static_cast<uint8_t>(w.swordBand + w.swordPick)), kuni,
                    kTexts[sub]);
        break;
    }
    default: Text_Format(out, size, "%s国%s", kuni, kTexts[sub]); break;
    }
}

void Second_Line(uint8_t sub, uint8_t p, char* out, int32_t size)
{
    char name[ENTITY_NAME_BUFFER];
    switch (sub) {
    case KOUZANEV_JISHIN:
        Kuni_ChihouName_Get(p, 1, name);
        Text_Format(out, size, "%s地方全域も、被害を受けました", name);
        break;
    case KOUZANEV_HAKKEN:
    case KOUZANEV_HAIKOU:
        Entity_Name_Copy(NAMEKIND_SIRO, W().eventSiro, name);
        Text_Format(out, size, sub == KOUZANEV_HAKKEN ? "%s城で、鉱山が発見されました" : "%s城の鉱山が廃鉱になりました", name);
        break;
    default:
        Entity_Name_Copy(NAMEKIND_KUNI, p, name);
        // The physician, sword master, strategist and book events all end up here.
        Text_Format(out, size, "%s国の武将の、%s", name, kSecond[sub]);
        break;
    }
}

// The hold time depends on how many provinces the event affected.
int32_t Hold() { return Message_WaitTime_Get(0, 0, W().count); }

uint8_t Province_Present(uint8_t sub)
{
    KouzanIkkiWork& w = W();
    Presenter& p = s_P;
    AppState& a = g_AppState;
    // Only the first affected province is named and first lit. Provinces are collected in index
    // order, so this is the lowest-numbered marked one.
    const uint8_t first = w.affected[0];
    switch (a.subStep) {
    case 0:
        p.line = 1;
        p.second = 1;
        a.subStep = 1;
        Wait_Elapsed(1, 0);
        g_MapView.kuniCount = 1;
        g_MapView.kuniList[0] = first;
        Map_ProvinceList_Paint();
        [[fallthrough]];
    case 1:
        if (p.line == 1) {
            // An earthquake that struck no neighbour has no second line. A mine event gets one
            // only at a player's castle.
            if (sub == KOUZANEV_JISHIN && w.count == 1) p.second = 0;
            if ((sub == KOUZANEV_HAKKEN || sub == KOUZANEV_HAIKOU) && !PlayersSiro(w.eventSiro)) p.second = 0;
            First_Line(sub, first, p.text, sizeof p.text);
        } else {
            if (sub == KOUZANEV_JISHIN) {
                // The earthquake's second line lights the first province's neighbours as well.
                g_MapView.kuniCount = Map_KuniHighlight_Fill(HIGHLIGHT_KINRIN, first, 0);
                Map_ProvinceList_Paint();
            }
            Second_Line(sub, first, p.text, sizeof p.text);
        }
        StatusLine_Text_Draw(p.text);
        a.subStep = 4;
        return 0;
    case 4:
        StatusLine_Text_Draw(p.text);
        if (!Wait_Elapsed(0, Hold())) return 0;
        if (p.line == 2 || !p.second) return 1;
        p.line = 2;
        a.subStep = 1;
        Wait_Elapsed(1, 0);
        return 0;
    default: return 1;
    }
}

uint8_t Castle_Present(uint8_t sub)
{
    KouzanIkkiWork& w = W();
    Presenter& p = s_P;
    AppState& a = g_AppState;
    if (a.subStep == 0) {
        g_MapView.kuniList[0] = w.affected[0];
        g_MapView.kuniCount = 1;
        Map_ProvinceList_Paint();
        First_Line(sub, w.affected[0], p.text, sizeof p.text);
        a.subStep = 4;
        Wait_Elapsed(1, 0);
    }
    StatusLine_Text_Draw(p.text);
    // One line is shown, and the event ends once its hold has passed.
    return Wait_Elapsed(0, Hold()) ? 1 : 0;
}

uint8_t Taikou_Present()
{
    KouzanIkkiWork& w = W();
    Presenter& p = s_P;
    AppState& a = g_AppState;
    if (a.subStep == 0) {
        Wait_Elapsed(1, 0);
        p.index = 0;
        a.subStep = 1;
    }
    if (a.subStep == 1) {
        const uint8_t clan = p.index < CLAN_COUNT ? w.taikou[p.index] : 255;
        // A 255 entry, or an index past the clan range, ends the list early.
        if (clan >= CLAN_COUNT) return 1;
        const int16_t head = g_Daimyouke[clan].toushu;
        if (Busho_IsValid(head)) Map_Highlight_One(Siro_Kuni_Get(Busho_HomeFirstCastle_Get(head)));
        char name[ENTITY_NAME_BUFFER];
        Entity_Name_Copy(NAMEKIND_BUSHO, head, name);
        Text_Format(p.text, sizeof p.text, "%s%s", name, kTexts[KOUZANEV_TAIKOU]);
        a.subStep = 4;
    }
    StatusLine_Text_Draw(p.text);
    // Each clan's message is held 2000 longer than the standard wait for its position.
    if (!Wait_Elapsed(0, Message_WaitTime_Get(0, static_cast<int16_t>(p.index), w.count) + 2000)) return 0;
    a.subStep = 1;
    Wait_Elapsed(1, 0);
    ++p.index;
    return p.index >= w.count ? 1 : 0;
}

void Decide(uint8_t sub)
{
    switch (sub) {
    case KOUZANEV_JISHIN: Jishin_Try(); break;
    case KOUZANEV_IKKI: Ikki_Outbreak_Run(); break;
    case KOUZANEV_IKKOU: IkkouIkki_Outbreak_Run(); break;
    case KOUZANEV_HAKKEN: Kouzan_Hakken_Try(); break;
    case KOUZANEV_HAIKOU: Kouzan_Haikou_Try(); break;
    case KOUZANEV_NANBAN: Nanbansen_Try(); break;
    case KOUZANEV_MEII: Meii_Try(); break;
    case KOUZANEV_KENSEI: Kensei_Try(); break;
    case KOUZANEV_TAKAGARI: Takagari_Try(); break;
    case KOUZANEV_GUNGAKU: Gungakusha_Try(); break;
    case KOUZANEV_SHOMOTSU: Shomotsu_Try(); break;
    default: Taikou_Try(); break;
    }
}

uint8_t Present(uint8_t sub)
{
    switch (sub) {
    case KOUZANEV_IKKI:
    case KOUZANEV_IKKOU: return Ikki_Presentation_Step(sub);
    case KOUZANEV_NANBAN:
    case KOUZANEV_TAKAGARI: return Castle_Present(sub);
    case KOUZANEV_TAIKOU: return Taikou_Present();
    default: return Province_Present(sub);
    }
}

uint8_t Jingle(uint8_t sub)
{
    if (sub == KOUZANEV_TAIKOU) return BGM_J_TAIKOU;
    // Earthquakes, both uprisings and a mine running down get the bad jingle, and every other
    // event gets the good one.
    return sub <= KOUZANEV_IKKOU || sub == KOUZANEV_HAIKOU ? BGM_J_BAD : BGM_J_GOOD;
}

}  // namespace

int Koushin_KouzanIkki_Step()
{
    KouzanIkkiWork& w = W();
    AppState& a = g_AppState;
    // Called once per frame. It returns 1 only after sub-step 11 has been handled, so all twelve
    // events are tried in order once per run.
    if (w.subStep >= KOUZANEV_COUNT) w.subStep = 0;
    // The event decided, its messages are only shown: this call writes no general. An uprising
    // fights for its castles as it is shown: only a call that holds its message qualifies.
    const bool uprising = w.subStep == KOUZANEV_IKKI || w.subStep == KOUZANEV_IKKOU;
    if (w.decide == 0 && (!uprising || a.subStep == 4)) Koushin_Step_Hold();
    if (w.decide == 1) {
        List_U8_Fill(g_MapView.kuniList, 255, KUNI_COUNT);
        memset(w.marks, 255, sizeof w.marks);
        memset(w.affected, 255, sizeof w.affected);
        memset(w.taikou, 255, sizeof w.taikou);
        w.eventSiro = -1;
        w.count = 0;
        // The lists are cleared first, so each decision starts from empty marks.
        Decide(w.subStep);
        if (w.subStep == KOUZANEV_TAIKOU) {
            while (w.count < CLAN_COUNT && w.taikou[w.count] != 255) ++w.count;
        } else {
            for (int p = 0; p < KUNI_COUNT; ++p) {
                // Provinces marked 1 or 2 are collected in index order.
                if (w.marks[p] == 1 || w.marks[p] == 2) w.affected[w.count++] = static_cast<uint8_t>(p);
            }
        }
        // With a count of 0, decide stays 1 and the sub-step advances in this same frame without
        // anything being shown.
        if (w.count > 0) {
            a.subStep = 0;
            a.step = 0;
            w.decide = 0;
            g_MapView.kuniCount = 0;
            w.newEvent = 1;
            Bgm_Jingle_Play(0, Jingle(w.subStep));
            List_U8_Fill(g_MapView.kuniList, 255, KUNI_COUNT);
        }
    }
    if (w.decide == 0) {
        // Event pictures 11 to 22 follow the sub-steps in order.
        EventPicture_Show(static_cast<int8_t>(11 + w.subStep), 255);
        if (Present(w.subStep)) {
            a.step = 4;
            g_MapView.kuniCount = 0;
            g_MapView.eventKuni = 255;
            w.decide = 1;
            // Finishing sets decide back to 1, so the advance below also happens in the finishing
            // frame.
            a.subStep = 3;
        }
    }
    if (w.decide != 1) return 0;
    if (w.subStep < KOUZANEV_TAIKOU) {
        ++w.subStep;
        return 0;
    }
    w.subStep = 0;
    return 1;
}

void KouzanIkki_Step_Reset()
{
    g_KouzanIkki.subStep = 0;
    g_KouzanIkki.decide = 1;
}
