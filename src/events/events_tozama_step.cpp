// Update step 7, outside vassals and gentry: the driver, its messages, the gentry bands'
// castle lords and common enemies, restored houses, and the upkeep of the bands' heads and
// heirs.
#include "events/events_tozama_step.h"

#include <algorithm>

#include "diag/diag.h"
#include "events/events.h"
#include "events/events_restore.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "shell/text.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_links.h"
#include "tables/siro_list.h"
#include "tables/sorted_lists.h"

namespace {

// Which of the step's sub-steps 0 to 5 runs next; sub-steps 0 and 5 finish in one call, while 1 to
// 4 may take many frames.
uint8_t s_SubStep = 0;
// 1 when the last sub-step call finished; starting at 1 makes the first call reset
// g_AppState.subStep and the highlighted province list before any sub-step runs.
uint8_t s_Done = 1;

// A group counts as live when its index is valid and it is not marked gone.
bool Live(int16_t g) { return Group_IsValid(g) && g_BushoGroup[g].gone != 1; }

// The clans of the group's slots at war with it or its sworn enemies.
int32_t EnemyClans_Get(int16_t g, uint8_t* out)
{
    // Slots are read in order up to the first clan 255, and at most one clan is written per slot;
    // the callers give out eight entries.
    int32_t n = 0;
    for (const GroupClanSlot& s : g_BushoGroup[g].kankei) {
        if (s.clan == 255) break;
        if (s.state == GROUPSTATE_WAR || s.state == GROUPSTATE_ENEMY) out[n++] = s.clan;
    }
    return n;
}

// An invalid castle, -1 included, gives KUNI_NONE, so a missing home castle can be passed straight
// through to the name lookup.
uint8_t Kuni_Of(int16_t castle) { return Siro_IsValid(castle) ? g_Siro[castle].kuni : static_cast<uint8_t>(KUNI_NONE); }

// ---- sub-step 4 state
struct Saikou {
    // Restoration candidates, with -1 ending the list; the extra entry keeps a terminator when all
    // kTozamaListSize entries are filled.
    int16_t groups[kTozamaListSize + 1];
    // Index in groups of the house trying or being shown; each failed try and each finished house
    // advances it.
    int32_t at;
    // Castles the current house takes, with -1 ending the list; the extra entry stays -1 because
    // only the first SIRO_COUNT entries are handed to the restore calls.
    int16_t castles[SIRO_COUNT + 1];
    // Index in castles of the castle-taken message being shown.
    int32_t castleAt;
    // Per general, the castle he was found at in the taken castles before the restoration, or -1
    // when he was not noted.
    int16_t where[BUSHO_COUNT];
    // Per general, 1 when he was marching; it is passed as Q of the moved message, which then
    // names his first home castle.
    uint8_t marching[BUSHO_COUNT];
    // The general whose moved message shows, or -1 to search from the start or when none is left.
    int16_t busho;
    // 1 shows the restoration, 2 the castles taken one by one, and 3 the generals who moved.
    uint8_t phase;
    // The first flag for the next message; it takes each message's held result, so a finished
    // message starts the next one's wait afresh.
    uint8_t start;
    // The jingle plays only for the first restored house of the turn.
    uint8_t jingle;
    // 1 while a restored house is on show, which makes every frame redraw picture 52.
    uint8_t picture;
    // 1 while the house's home province should be highlighted.
    uint8_t light;
};
Saikou s_Oie;

// Finds the first noted general at or after from, or -1; with only where[3] set, from 0 gives 3
// and from 4 gives -1.
int16_t Noted_Next(int16_t from)
{
    for (int16_t b = from; b < BUSHO_COUNT; ++b) {
        if (s_Oie.where[b] != -1) return b;
    }
    return -1;
}

// The next group from the index on tries its restoration; 1 when one succeeded.
bool Saikou_Try()
{
    // Walks on from o.at, passing over groups whose restoration finds no castle; the per-house
    // lists are cleared before each try, so a failed try leaves nothing behind.
    Saikou& o = s_Oie;
    while (o.at < kTozamaListSize && o.groups[o.at] != -1) {
        const int16_t g = o.groups[o.at];
        o.light = 0;
        std::fill(std::begin(o.where), std::end(o.where), int16_t(-1));
        std::fill(std::begin(o.marching), std::end(o.marching), uint8_t(0));
        std::fill(std::begin(o.castles), std::end(o.castles), int16_t(-1));
        // The castles are filled within the first SIRO_COUNT entries, which keeps the last entry
        // as the -1 terminator set just above.
        if (House_RestoreSiro_Find(g, HOUSEKIND_GROUP, std::span(o.castles, SIRO_COUNT))) {
            if (!o.jingle) {
                Bgm_Jingle_Play(0, 12);
                o.jingle = 1;
            }
            // The generals in the castles are noted before the restore is applied, while they
            // still sit where the restore will move them from.
            Siro_PresentBusho_Record(std::span(o.castles, SIRO_COUNT), o.where, o.marching);
            BushoGroup_Restore_Apply(g, std::span(o.castles, SIRO_COUNT));
            // Step 0 and sub-step 4 send the next frames to the messages; o.at stays on this group
            // so that sub-step 4 reads it.
            g_AppState.step = 0;
            g_AppState.subStep = 4;
            o.light = 1;
            o.picture = 1;
            o.phase = 1;
            o.start = 1;
            o.castleAt = 0;
            return true;
        }
        ++o.at;
    }
    // With no house left, the picture is no longer drawn.
    o.picture = 0;
    return false;
}

}  // namespace

// ---- messages

uint8_t TozamaGouzoku_Message_Show(uint8_t kind, uint8_t variant, uint8_t first, int16_t a, int16_t b, int16_t q)
{
    // a and q are needed for every kind, but b may be -1 only for a defection, where it means the
    // group became independent; the reported call returns 1 so the caller moves on instead of
    // waiting.
    if (a == -1 || q == -1 || (b == -1 && kind != TOZAMAMSG_RIHAN)) {
        Debug_Assert("メッセージ表示関数の引数が不正です");
        return 1;
    }
    // The text is formatted into one buffer that every call shares.
    static char text[256];
    char n1[ENTITY_NAME_BUFFER] = "", n2[ENTITY_NAME_BUFFER] = "", n3[ENTITY_NAME_BUFFER] = "";
    const uint8_t player = g_AppState.playerClan;
    auto head = [](int16_t g) { return Group_IsValid(g) ? g_BushoGroup[g].head : static_cast<int16_t>(-1); };
    // n1 starts as the head of group a; the restoration and moved messages replace it with their
    // own names.
    Entity_Name_Copy(NAMEKIND_BUSHO, head(a), n1);
    switch (kind) {
    case TOZAMAMSG_JOIN:
        // variant is the answer to the join request: 1 means taken in, worded for the player's
        // house or naming the other clan, and any other answer means the envoy was turned away.
        if (variant == 1 && b == player) {
            Text_Format(text, sizeof text, "%sを、当家の外様武将にいたしました", n1);
        } else if (variant == 1) {
            Entity_Name_Copy(NAMEKIND_CLAN, b, n2);
            Text_Format(text, sizeof text, "独立豪族の%sが、$%s家の外様武将になりました", n1, n2);
        } else {
            Text_Format(text, sizeof text, "%sの使者を、追い返しました", n1);
        }
        break;
    case TOZAMAMSG_RIHAN:
        // A missing new master means independence from the old master q; a defection to another
        // clan names that clan's head, not the clan.
        if (b == -1 && q == player) {
            Text_Format(text, sizeof text, "外様の%sが、当家から独立しました", n1);
        } else if (b == -1) {
            Entity_Name_Copy(NAMEKIND_CLAN, q, n2);
            Text_Format(text, sizeof text, "外様の%sが、%s家から独立しました", n1, n2);
        } else if (b == player) {
            Text_Format(text, sizeof text, "外様の%sが、離反いたしました！$%sは、当家の家臣になりました", n1, n1);
        } else {
            Entity_Name_Copy(NAMEKIND_BUSHO, Clan_IsValid(b) ? g_Daimyouke[b & 0xFF].toushu : -1, n2);
            Text_Format(text, sizeof text, "外様の%sが、離反いたしました！$どうやら%sの家臣になった模様です", n1, n2);
        }
        break;
    case TOZAMAMSG_DOKURITSU: {
        // The old master is read from group a itself; an invalid group gives 255.
        const int m = Group_IsValid(a) ? Clan_Index(g_BushoGroup[a].masterClan) : 255;
        if (m == player) {
            Text_Format(text, sizeof text, "外様の%sが、当家から独立しました", n1);
        } else {
            Entity_Name_Copy(NAMEKIND_CLAN, static_cast<int16_t>(m), n2);
            Text_Format(text, sizeof text, "外様の%sが、%s家から独立しました", n1, n2);
        }
        break;
    }
    case TOZAMAMSG_SAIKOU:
        // The province is that of the group's home castle, or KUNI_NONE when it has none.
        Entity_Name_Copy(NAMEKIND_KUNI, Kuni_Of(Group_IsValid(a) ? g_BushoGroup[a].homeCastle : -1), n1);
        Entity_Name_Copy(NAMEKIND_GROUP, a, n2);
        Text_Format(text, sizeof text, "%s国で%s家が、御家再興をいたしました", n1, n2);
        break;
    case TOZAMAMSG_SIRO_TAKEN:
        Entity_Name_Copy(NAMEKIND_KUNI, Kuni_Of(b), n2);
        Entity_Name_Copy(NAMEKIND_SIRO, b, n3);
        Text_Format(text, sizeof text, "%s国で%s城が、%sに奪われました", n2, n3, n1);
        break;
    case TOZAMAMSG_BUSHO_MOVED: {
        // Here a is a castle, not a group, so n1 is rebuilt.
        Entity_Name_Copy(NAMEKIND_SIRO, a, n1);
        Entity_Name_Copy(NAMEKIND_BUSHO, b, n2);
        const Busho* g = Busho_IsValid(b) ? &g_Busho[b] : nullptr;
        int16_t now = -1;
        bool fled = true;
        // A marching general is named at his first home castle and one without a home castle at
        // his station castle, both worded as having fled; a general with a home castle is worded
        // as having moved his residence there.
        if (q == 1) now = Busho_HomeFirstCastle_Get(b);
        else if (g != nullptr && g->homeCastle == -1) now = g->stationCastle;
        else if (g != nullptr) {
            now = g->homeCastle;
            fled = false;
        }
        Entity_Name_Copy(NAMEKIND_SIRO, now, n3);
        Text_Format(text, sizeof text, fled ? "%s城にいた%sが、%s城に逃げて参りました" : "%s城にいた%sが、%s城に居城を移しました", n1,
                    n2, n3);
        break;
    }
    default: Text_Format(text, sizeof text, "%s", "エラーです！"); break;
    }
    StatusLine_Text_Draw(text);
    // With messageWait 1 the message is held for 2000 before it counts as shown; otherwise it
    // counts at once.
    return static_cast<uint8_t>(Wait_Elapsed(static_cast<int8_t>(first), g_AppState.messageWait == 1 ? 2000 : 0));
}

// ---- sub-step 0

void Gouzoku_CommonEnemy_Mark()
{
    // For each gentry band that is not gone and has enemy clans, every band in its group slots is
    // checked, and the slot is set to state 2 when both share a clan at war or sworn against them;
    // band A at war with clans 3 and 5 and band B sworn against 5 share one. Slots already at 2 or
    // naming an invalid group are skipped, and the other band's slot changes only on its own pass,
    // which only gentry bands get.
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1 || gr.kind != GROUPKIND_GOUZOKU) continue;
        uint8_t mine[8];
        const int32_t n = EnemyClans_Get(g, mine);
        if (n == 0) continue;
        for (GroupGroupSlot& slot : gr.groupKankei) {
            if (slot.group == -1) break;
            if (!Group_IsValid(slot.group) || slot.state == 2) continue;
            uint8_t theirs[8];
            const int32_t m = EnemyClans_Get(slot.group, theirs);
            bool shared = false;
            for (int i = 0; i < n && !shared; ++i) shared = std::find(theirs, theirs + m, mine[i]) != theirs + m;
            if (shared) slot.state = 2;
        }
    }
}

void BushoGroup_SiroLord_Assign(int16_t g)
{
    // Only castles other than the home castle whose lord is still the head are handed out, and
    // only to members at post POST_SAMURAI.
    if (!Live(g)) return;
    const BushoGroup& gr = g_BushoGroup[g];
    int16_t all[SIRO_COUNT];
    BushoGroup_SiroList_Get(g, all);
    int16_t castles[SIRO_COUNT + 1];
    int32_t nc = 0;
    for (int16_t s : all) {
        if (s == -1) break;
        if (s == gr.homeCastle || g_Siro[s].lord != gr.head) continue;
        castles[nc++] = s;
    }
    castles[nc] = -1;
    // Without a castle or an officer nothing changes, lordClass included.
    if (nc == 0) return;
    int16_t members[BUSHO_COUNT];
    BushoGroup_BushoList_Get(g, members);
    int16_t officers[BUSHO_COUNT + 1];
    int32_t no = 0;
    for (int16_t b : members) {
        if (b == -1) break;
        if (g_Busho[b].post == POST_SAMURAI) officers[no++] = b;
    }
    officers[no] = -1;
    if (no == 0) return;
    // Both lists are sorted with their -1 terminator inside the span, and then the i-th officer
    // takes the i-th castle; with three castles and two officers the third castle keeps the head
    // as lord, but all three are marked as gentry castles.
    Busho_List_SortByTotal(std::span(officers, no + 1), 0);
    Siro_List_SortByValueLevel(std::span(castles, nc + 1));
    for (int32_t i = 0; i < nc; ++i) {
        Siro& s = g_Siro[castles[i]];
        s.lordClass = static_cast<int8_t>(LORDCLASS_GOUZOKU);
        if (i >= no) {
            s.lord = gr.head;
            continue;
        }
        const int16_t b = officers[i];
        Busho& o = g_Busho[b];
        s.lord = b;
        // The new lord drops any march, station and attached men and lives at his castle.
        o.post = POST_SHUKUSHOU;
        o.homeCastle = castles[i];
        o.stationCastle = -1;
        o.marching = 0;
        o.marchTarget = -1;
        Busho_Yoriki_Release(b);
    }
}

// ---- sub-step 5

void BushoGroup_Extinct_Expire()
{
    // An extinct band stays extinct while some castle it once held has its support halved below
    // its formerTurns; support 9 with formerTurns 5 gives 4 < 5 and keeps it, while formerTurns 4
    // turns the band into ronin.
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1 || gr.kind != GROUPKIND_EXTINCT) continue;
        bool stays = false;
        for (const Siro& s : g_Siro) {
            if (s.formerGroup == g && s.support / 2 < s.formerTurns) {
                stays = true;
                break;
            }
        }
        if (!stays) gr.kind = GROUPKIND_RONIN;
    }
}

// Returns the first heir in list order whose ability total beats the head's, which need not be the
// best; an invalid head counts as 0, heirs not yet appeared are skipped, and mode 1 also skips
// unplaced heirs.
int16_t BushoGroup_BetterHeir_Find(int16_t g, uint8_t mode)
{
    if (!Group_IsValid(g)) return -1;
    const BushoGroup& gr = g_BushoGroup[g];
    const int32_t h = Busho_IsValid(gr.head) ? Busho_AbilityTotal_Get(gr.head) : 0;
    for (int16_t b : gr.heirs) {
        if (b == -1) break;
        if (!Busho_IsValid(b) || b == gr.head) continue;
        const Busho& c = g_Busho[b];
        if (c.appeared == 0 || (mode == 1 && c.unplaced == 1)) continue;
        if (Busho_AbilityTotal_Get(b) > h) return b;
    }
    return -1;
}

uint8_t BushoGroup_RelationsNil_Test(int16_t g)
{
    if (!Group_IsValid(g)) return 0;
    for (const GroupClanSlot& s : g_BushoGroup[g].kankei) {
        if (s.clan == 255 || s.kankei != 0) return 0;
    }
    return 1;
}

namespace {
// The old head stays an heir but moves to the end of the list of 8, so later searches try him
// last.
void Head_Replace(BushoGroup& gr, int16_t head)
{
    const int16_t old = gr.head;
    gr.head = head;
    if (old == -1) return;
    List_S16_Remove(gr.heirs, old, 8);
    List_S16_Append(gr.heirs, old, 8);
}
}  // namespace

void BushoGroup_Head_Refresh()
{
    // Bands that are gone or have at most one heir are left as they are.
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1 || List_S16_Count(gr.heirs, 8) <= 1) continue;
        if (gr.kind == GROUPKIND_SAMURAI) {
            // A band the clan's own head leads (his house left without castles) keeps him at its
            // head: made a man of a band another leads, he would go with it when it deserts.
            if (Busho_IsValid(gr.head) && Clan_IsValid(g_Busho[gr.head].clan) &&
                g_Daimyouke[Clan_Index(g_Busho[gr.head].clan)].toushu == gr.head)
                continue;
            // Mode 1 passes over unplaced heirs for samurai bands.
            const int16_t h = BushoGroup_BetterHeir_Find(g, 1);
            if (h != -1 && h != gr.head) Head_Replace(gr, h);
        } else if (gr.kind == GROUPKIND_RONIN || gr.kind == GROUPKIND_EXTINCT) {
            if (!BushoGroup_RelationsNil_Test(g) && BushoGroup_BetterHeir_Find(g, 0) == -1) continue;
            Head_Replace(gr, BushoGroup_BetterHeir_Find(g, 0));
            // After the head changes, relation slots at 0 are raised to 50.
            for (GroupClanSlot& s : gr.kankei) {
                if (s.clan != 255 && s.kankei == 0) s.kankei = 50;
            }
        }
    }
}

// The band's head never leaves; any other man leaves when Rand_Mod(1000) falls below his age in
// years, so at age 60 the draws 0 to 59 pass.
uint8_t Busho_HeirLeave_Roll(int16_t b)
{
    if (!Busho_IsValid(b)) return 0;
    const Busho& g = g_Busho[b];
    if (Group_IsValid(g.group) && g_BushoGroup[g.group].head == b) return 0;
    return static_cast<uint8_t>(Rand_Mod(1000) < static_cast<int32_t>(g_SysData.year) - g.birthYear);
}

void BushoGroup_Heirs_Thin()
{
    // Groups are listed before any roll, so the removals do not change which groups qualify this
    // turn.
    static int16_t listed[GROUP_COUNT + 1];
    int32_t n = 0;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        const BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1 || (gr.kind != GROUPKIND_RONIN && gr.kind != GROUPKIND_EXTINCT)) continue;
        // Only ronin or extinct bands whose head is over 49 (born 1500 and year 1550 passes) and
        // that hold at least two living unplaced members are thinned.
        if (!Busho_IsValid(gr.head) || !(g_Busho[gr.head].birthYear + 49 < g_SysData.year)) continue;
        int32_t idle = 0;
        for (const Busho& b : g_Busho) {
            if (b.group == g && b.unplaced == 1 && b.dead == 0) ++idle;
        }
        if (idle >= 2) listed[n++] = g;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int16_t g = listed[i];
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            // Every member of a listed band rolls, not only its heirs; one who leaves is dropped
            // from the heirs and loses his origin group.
            if (g_Busho[b].group != g || !Busho_HeirLeave_Roll(b)) continue;
            List_S16_Remove(g_BushoGroup[g].heirs, b, 8);
            g_Busho[b].originGroup = -1;
        }
    }
}

// ---- sub-step 4

int TozamaGouzoku_OieSaikou_Step()
{
    Saikou& o = s_Oie;
    // While a restored house is on show, its picture and home province are drawn each frame before
    // the sub-step's work.
    if (g_AppState.subStep != 0 && o.picture == 1) {
        EventPicture_Show(52, 255);
        const int16_t g = o.groups[o.at];
        if (Group_IsValid(g) && g_BushoGroup[g].homeCastle != -1 && o.light == 1) Map_Highlight_One(Kuni_Of(g_BushoGroup[g].homeCastle));
    }
    switch (g_AppState.subStep) {
    case 0:
        o.at = 0;
        o.jingle = 0;
        o.picture = 0;
        o.light = 0;
        // The candidate list fills only kTozamaListSize entries, so the terminator is written
        // separately.
        BushoGroup_RestoreCandidates_List(20, std::span(o.groups, kTozamaListSize));
        o.groups[kTozamaListSize] = -1;
        if (o.groups[0] == -1) return 1;
        g_AppState.step = 0;
        // Sub-step 3 makes the next frame try the first candidate.
        g_AppState.subStep = 3;
        return 0;
    // Returns 1, ending sub-step 4, when no candidate can be restored.
    case 3: return Saikou_Try() ? 0 : 1;
    case 4: {
        const int16_t g = o.groups[o.at];
        uint8_t held = 0;
        if (o.phase == 1) {
            held = TozamaGouzoku_Message_Show(TOZAMAMSG_SAIKOU, 0, o.start, g, 0, 0);
            o.start = held;
            if (held) {
                o.phase = 2;
                o.castleAt = 0;
                // A house with no castles taken skips straight to the moved generals.
                if (o.castles[0] == -1) o.phase = 3;
            }
        } else if (o.phase == 2) {
            held = TozamaGouzoku_Message_Show(TOZAMAMSG_SIRO_TAKEN, 0, o.start, g, o.castles[o.castleAt], 0);
            o.start = held;
            // After the last castle message, phase 3 starts its search from the first general.
            if (held && (++o.castleAt >= SIRO_COUNT || o.castles[o.castleAt] == -1)) {
                o.phase = 3;
                o.busho = -1;
            }
        } else {
            if (o.busho == -1) o.busho = Noted_Next(0);
            if (o.busho != -1) {
                held = TozamaGouzoku_Message_Show(TOZAMAMSG_BUSHO_MOVED, 0, o.start, o.where[o.busho], o.busho,
                                                  o.marching[o.busho]);
                o.start = held;
                if (held) o.busho = Noted_Next(static_cast<int16_t>(o.busho + 1));
            }
            if (o.busho == -1) {
                // The last message of this house: the next group tries.
                ++o.at;
                g_AppState.subStep = 3;
                o.light = 0;
                // Saikou_Try puts sub-step 4 back when another house is restored, and its false
                // result ends the sub-step.
                return Saikou_Try() ? 0 : 1;
            }
        }
        return 0;
    }
    default: return 1;
    }
}

// ---- the driver

int Koushin_TozamaGouzoku_Step()
{
    // After a finished sub-step, the next one starts at g_AppState.subStep 0 with no province
    // highlighted.
    if (s_Done != 0) {
        g_AppState.subStep = 0;
        List_U8_Fill(g_MapView.kuniList, KUNI_NONE, KUNI_COUNT);
    }
    switch (s_SubStep) {
    case 0:
        // Common enemies are marked before castles are handed to officers, and neither waits for
        // input.
        Gouzoku_CommonEnemy_Mark();
        for (int16_t g = 0; g < GROUP_COUNT; ++g) {
            if (Live(g) && g_BushoGroup[g].kind == GROUPKIND_GOUZOKU) BushoGroup_SiroLord_Assign(g);
        }
        break;
    // Sub-steps 1 to 4 set s_Done from their result; 0 keeps the driver on the same sub-step next
    // frame.
    case 1: s_Done = static_cast<uint8_t>(TozamaGouzoku_GouzokuJoin_Step()); break;
    case 2: s_Done = static_cast<uint8_t>(TozamaGouzoku_Rihan_Step()); break;
    case 3: s_Done = static_cast<uint8_t>(TozamaGouzoku_Dokuritsu_Step()); break;
    case 4: s_Done = static_cast<uint8_t>(TozamaGouzoku_OieSaikou_Step()); break;
    case 5:
        BushoGroup_Extinct_Expire();
        BushoGroup_Head_Refresh();
        BushoGroup_Heirs_Thin();
        break;
    // An unknown sub-step jumps to 5 and, with s_Done still 1, ends the step in the same call.
    default: s_SubStep = 5; break;
    }
    if (s_Done != 1) return 0;
    // After sub-step 5 the step returns 1 and starts over at 0 next time.
    if (s_SubStep >= 5) {
        s_SubStep = 0;
        return 1;
    }
    ++s_SubStep;
    return 0;
}

uint8_t Koushin_TozamaGouzoku_SubStep_Get() { return s_SubStep; }

void Koushin_TozamaGouzoku_Reset()
{
    s_SubStep = 0;
    // s_Done 1 makes the next call start its sub-step from g_AppState.subStep 0.
    s_Done = 1;
}
