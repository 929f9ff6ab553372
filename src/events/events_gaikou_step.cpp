// Update step 6, diplomacy upkeep: the driver, its messages, the hegemony counters,
// marriages, the drift of relations and the grudges between clans.
#include "events/events_gaikou_step.h"

#include <algorithm>

#include "ai/ai_clan_lists.h"
#include "diag/diag.h"
#include "events/events.h"
#include "gaikou/gaikou_internal.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

// Driver position and finish flag. s_Done at 1 means the previous sub-step finished, so the next
// call begins the current s_SubStep afresh.
uint8_t s_SubStep = 0;
uint8_t s_Done = 1;
// The news of sub-step 8 (ended marriages) and sub-step 10 (grudges), kept across calls while
// their messages are shown.
GaikouNewsQueue s_Konnin;
GaikouNewsQueue s_Onnen;

// The record of clan a toward clan b; most updates in this file write both directions.
GaikouEntry& Entry(uint8_t a, uint8_t b) { return g_Daimyouke[a].gaikou[b]; }


// True when any of the clan's houimou entries has mark 1.
bool InCoalition(uint8_t c)
{
    for (const HouimouEntry& h : g_Daimyouke[c].houimou) {
        if (h.mark == 1) return true;
    }
    return false;
}

// Sub-steps 8 and 10: every pair list of every clan, decided at once and then announced.
int PairSubStep(GaikouNewsQueue& q, bool grudges)
{
    // g_AppState.subStep 0 marks the first call. Every clan's pairs are decided and applied before
    // any message shows, then subStep 4 makes later calls only show the queue. With no events the
    // sub-step ends at once.
    if (g_AppState.subStep == 0) {
        GaikouNews_Clear(q);
        // Each list holds only clans above a, so every pair is looked at once.
        for (int a = 0; a <= 100; ++a) {
            const uint8_t ca = static_cast<uint8_t>(a);
            if (!Gaikou_Clan_Live(ca) || Gaikou_Clan_Landless(ca)) continue;
            if (grudges) {
                uint8_t t[CLAN_COUNT * 3];
                Onnen_Kankei_Update(ca, t);
                for (int i = 0; i + 2 < CLAN_COUNT * 3 && t[i] != 255; i += 3) {
                    // Triples come as {a, b, variant}, while the news stores the variant before
                    // the two clans.
                    GaikouNews_Add(q, {GAIKOUMSG_ONNEN, t[i + 2], t[i], t[i + 1], GAIKOULIGHT_TWO_CLANS, 0});
                }
            } else {
                uint8_t p[CLAN_COUNT * 2];
                Konnin_End_Roll(ca, p);
                for (int i = 0; i + 1 < CLAN_COUNT * 2 && p[i] != 255; i += 2) {
                    GaikouNews_Add(q, {GAIKOUMSG_KONNIN_END, 0, p[i], p[i + 1], GAIKOULIGHT_TWO_CLANS, 0});
                }
            }
        }
        if (q.count == 0) return 1;
        g_AppState.subStep = 4;
    }
    return GaikouNews_Show(q);
}

}  // namespace

// ---- shared helpers

bool Gaikou_Clan_Live(uint8_t clan) { return clan < CLAN_COUNT && g_Daimyouke[clan].gone != 1; }

bool Gaikou_Clan_Landless(uint8_t clan) { return List_U8_Contains(g_LandlessClans, clan, CLAN_COUNT) != 0; }

void Gaikou_Relations_AddBoth(uint8_t a, uint8_t b, int32_t relation, int32_t second)
{
    // Out-of-range clans and a clan paired with itself are ignored.
    if (a >= CLAN_COUNT || b >= CLAN_COUNT || a == b) return;
    Gaikou_Kankei_AddBoth(a, b, relation);
    Gaikou_Shinkou_AddBoth(a, b, second);
}

// ---- announcements

void GaikouNews_Clear(GaikouNewsQueue& q)
{
    q.count = 0;
    q.at = 0;
    // start = 1 marks the next message as a first frame for Gaikou_Message_Show's wait.
    q.start = 1;
}

void GaikouNews_Add(GaikouNewsQueue& q, GaikouNews n)
{
    // News beyond the queue's capacity is dropped.
    if (q.count < static_cast<int32_t>(std::size(q.items))) q.items[q.count++] = n;
}

int GaikouNews_Show(GaikouNewsQueue& q)
{
    // A message past its first frame: the news were gathered in an earlier call (gathering them
    // clears the queue, which marks its message as a first one), so this call only shows them.
    if (q.start == 0) Koushin_Step_Hold();
    if (q.at >= q.count) return 1;
    const GaikouNews& n = q.items[q.at];
    switch (n.light) {
    case GAIKOULIGHT_CLAN_SIRO:
        g_MapView.kuniCount = Map_KuniHighlight_Fill(HIGHLIGHT_CLAN_SIRO, n.a, 1);
        Map_ProvinceList_Paint();
        break;
    case GAIKOULIGHT_REGION:
        g_MapView.kuniCount = Map_KuniHighlight_Fill(HIGHLIGHT_CHIHOU, n.key, 1);
        Map_ProvinceList_Paint();
        break;
    default:
        Map_TwoClans_Highlight(n.a, n.b);
        Map_Highlight_Two(g_MapView.kuniList[0], g_MapView.kuniList[1]);
        break;
    }
    // The result becomes start: 0 while the wait runs, so later calls redraw the same message as a
    // non-first frame. 1 when the message is done, which also makes the next message start fresh.
    q.start = Gaikou_Message_Show(n.kind, n.variant, q.start, n.a, n.b);
    if (!q.start) return 0;
    g_MapView.eventKuni = KUNI_NONE;
    ++q.at;
    if (q.at < q.count) {
        g_AppState.step = 0;
        return 0;
    }
    g_AppState.step = 4;
    return 1;
}

uint8_t Gaikou_Message_Show(uint8_t kind, uint8_t variant, uint8_t first, uint8_t a, uint8_t b)
{
    if (a == 255 || b == 255) {
        Debug_Assert("メッセージ表示関数の引数が不正です");
        return 1;
    }
    static char text[256];
    char na[ENTITY_NAME_BUFFER] = "";
    char nb[ENTITY_NAME_BUFFER] = "";
    Entity_Name_Copy(NAMEKIND_CLAN, a, na);
    // The second clan's name is fetched only for the two kinds that name two clans.
    if (kind == GAIKOUMSG_KONNIN_END || kind == GAIKOUMSG_ONNEN) Entity_Name_Copy(NAMEKIND_CLAN, b, nb);
    switch (kind) {
    case GAIKOUMSG_DOUMEI_ANSWER:
        Text_Format(text, sizeof text, variant == 1 ? "%s家との軍事同盟を、破棄いたしました" : "%s家との軍事同盟を、続行いたしました",
                    na);
        break;
    case GAIKOUMSG_KONNIN_END: Text_Format(text, sizeof text, "%s家と%s家の婚姻関係が終わりました", na, nb); break;
    case GAIKOUMSG_ONNEN:
        Text_Format(text, sizeof text,
                    variant == 1 ? "%s家と%s家のわだかまりが深まりました" : "%s家と%s家のわだかまりが解消されました", na, nb);
        break;
    case GAIKOUMSG_HAOU_APPEAR: Text_Format(text, sizeof text, "%s家に対抗する勢力が現れました", na); break;
    case GAIKOUMSG_HAOU_VANISH: Text_Format(text, sizeof text, "%s家に対抗する勢力が消滅しました", na); break;
    case GAIKOUMSG_DOUMEI_BROKEN: Text_Format(text, sizeof text, "%s家が、軍事同盟を破棄してきました", na); break;
    default: Text_Format(text, sizeof text, "%s", "エラーです！"); break;
    }
    StatusLine_Text_Draw(text);
    // A message is held 2000 ms while messageWait is 1; a mouse press sets messageWait to 0 and
    // ends the wait.
    return static_cast<uint8_t>(Wait_Elapsed(static_cast<int8_t>(first), g_AppState.messageWait == 1 ? 2000 : 0));
}

// ---- sub-step 0

void Gaikou_HaouTurns_Age()
{
    // Counters that read as negative in int8 (128..255, e.g. 255 as -1) are left alone. The others
    // count up by one, capped at 100.
    for (uint8_t& t : g_SysData.haouTurns) {
        int8_t v = static_cast<int8_t>(t);
        if (v < 0) continue;
        Sat_S8_AddCap(v, 1, 100);
        t = static_cast<uint8_t>(v);
    }
}

// ---- sub-step 8

void Konnin_End_Roll(uint8_t a, std::span<uint8_t> pairs)
{
    // The list is filled with 255 first, so the slot after the last pair ends it.
    List_U8_Fill(pairs, 255, static_cast<int32_t>(pairs.size()));
    if (a >= CLAN_COUNT) return;
    size_t n = 0;
    for (int b = a + 1; b < CLAN_COUNT; ++b) {
        const uint8_t cb = static_cast<uint8_t>(b);
        if (!Gaikou_Clan_Live(cb) || Gaikou_Clan_Landless(cb)) continue;
        const uint8_t m = Entry(a, cb).konin;
        if (m == 0) continue;
        // The marriage ends when the roll falls below its value m, so a larger m ends sooner.
        // Gaikou_Relation_Drift raises m by 2 a turn, up to 250.
        if (Rand_Mod(2000) >= m) continue;
        Entry(a, cb).konin = 0;
        Entry(cb, a).konin = 0;
        // A pair is written only if both slots fit; the marriage is still ended when the list is
        // full.
        if (n + 1 < pairs.size()) {
            pairs[n++] = a;
            pairs[n++] = cb;
        }
    }
}

// ---- sub-step 9

void Gaikou_Relation_Drift()
{
    for (int a = 0; a < CLAN_COUNT - 1; ++a) {
        for (int b = a + 1; b < CLAN_COUNT; ++b) {
            const uint8_t ca = static_cast<uint8_t>(a), cb = static_cast<uint8_t>(b);
            if (!Gaikou_Clan_Live(ca) || !Gaikou_Clan_Live(cb)) continue;
            GaikouEntry& e = Entry(ca, cb);
            // Kankei moves one point toward shinkou each turn, both ways; for example kankei 40
            // and shinkou 43 become kankei 41.
            if (e.shinkou < e.kankei) Gaikou_Kankei_AddBoth(ca, cb, -1);
            else if (e.shinkou > e.kankei) Gaikou_Kankei_AddBoth(ca, cb, 1);
            // Only a's entry toward b is tested, but the value is raised in both directions.
            if (e.konin != 0) {
                Sat_U8_AddCap(Entry(ca, cb).konin, 2, 250);
                Sat_U8_AddCap(Entry(cb, ca).konin, 2, 250);
            }
        }
    }
}

void Gaikou_Onnen_Decay()
{
    for (int a = 0; a < CLAN_COUNT - 1; ++a) {
        for (int b = a + 1; b < CLAN_COUNT; ++b) {
            const uint8_t ca = static_cast<uint8_t>(a), cb = static_cast<uint8_t>(b);
            if (!Gaikou_Clan_Live(ca) || !Gaikou_Clan_Live(cb)) continue;
            // One roll per pair is taken off both directions.
            const int32_t r = Rand_Mod(4);
            Sat_U8_Sub(Entry(ca, cb).onnen, r);
            Sat_U8_Sub(Entry(cb, ca).onnen, r);
        }
    }
}

// ---- sub-step 10

void Onnen_Kankei_Update(uint8_t a, std::span<uint8_t> triples)
{
    List_U8_Fill(triples, 255, static_cast<int32_t>(triples.size()));
    if (a >= CLAN_COUNT) return;
    size_t n = 0;
    auto add = [&](uint8_t b, uint8_t variant) {
        // Only whole triples are written; the relation change still applies when the list is full.
        if (n + 2 >= triples.size()) return;
        triples[n++] = a;
        triples[n++] = b;
        triples[n++] = variant;
    };
    for (int b = a + 1; b < CLAN_COUNT; ++b) {
        const uint8_t cb = static_cast<uint8_t>(b);
        if (!Gaikou_Clan_Live(cb) || Gaikou_Clan_Landless(cb)) continue;
        const GaikouEntry& e = Entry(a, cb);
        const uint8_t k = e.kind;
        // Sworn enmity ends when relation exceeds grudge (variant 0). Neutrality or war turns to
        // enmity when grudge exceeds relation (variant 1). If both clans are in coalitions, the
        // pair becomes neutral instead, and this is announced only when it was at war.
        if (k == KANKEI_SHUKUTEKI && e.kankei > e.onnen) {
            Gaikou_Kind_SetBoth(a, cb, KANKEI_NASHI);
            add(cb, 0);
        } else if ((k == KANKEI_NASHI || k == KANKEI_KOUSEN) && e.onnen > e.kankei) {
            if (InCoalition(a) && InCoalition(cb)) {
                Gaikou_Kind_SetBoth(a, cb, KANKEI_NASHI);
                if (k == KANKEI_KOUSEN) add(cb, 0);
            } else {
                Gaikou_Kind_SetBoth(a, cb, KANKEI_SHUKUTEKI);
                add(cb, 1);
            }
        }
    }
}

// ---- the driver

int Koushin_Gaikou_Step()
{
    // When the previous sub-step finished, this call is a first call, so g_AppState.subStep is
    // reset to 0 for the sub-steps that test it, as PairSubStep does.
    if (s_Done == 1) g_AppState.subStep = 0;
    uint8_t done = s_Done;
    switch (s_SubStep) {
    case 0: Gaikou_HaouTurns_Age(); done = 1; break;
    case 1: done = static_cast<uint8_t>(Gaikou_HaouAppear_Step()); break;
    case 2: done = static_cast<uint8_t>(Gaikou_HaouVanish_Step()); break;
    case 3: Gaikou_ChihouHaouLost_Sub(); done = 1; break;
    case 4: done = static_cast<uint8_t>(Gaikou_ChihouHaouAppear_Step()); break;
    case 5: done = static_cast<uint8_t>(Gaikou_ChihouHaouVanish_Step()); break;
    case 6: done = static_cast<uint8_t>(Gaikou_DoumeiMismatch_Step()); break;
    case 7: done = static_cast<uint8_t>(Gaikou_DoumeiHaki_Step()); break;
    case 8: done = static_cast<uint8_t>(PairSubStep(s_Konnin, false)); break;
    case 9:
        Gaikou_Relation_Drift();
        Gaikou_Onnen_Decay();
        done = 1;
        break;
    case 10: done = static_cast<uint8_t>(PairSubStep(s_Onnen, true)); break;
    default: break;
    }
    s_Done = done;
    if (s_Done != 1) return 0;
    // After sub-step 10 finishes, s_SubStep becomes 11. The next call hits default, keeps done at
    // 1, and only then returns 1 with the sub-step back at 0.
    if (s_SubStep > 10) {
        s_SubStep = 0;
        return 1;
    }
    ++s_SubStep;
    return 0;
}

uint8_t Koushin_Gaikou_SubStep_Get() { return s_SubStep; }

// Puts the driver back at sub-step 0 with a finished flag, so the next call starts the step from
// the beginning.
void Koushin_Gaikou_Reset()
{
    s_SubStep = 0;
    s_Done = 1;
}
