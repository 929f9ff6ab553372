// The relation-kind sequences of a computer clan's diplomacy turn: the targets its planning
// listed, visited stage by stage in the order of its stance, each handed to the handler of its
// kind. A handler that pauses on an exchange leaves the sequence at its stage and list index;
// the next call goes on from there.
#include <cstdint>

#include "ai/ai_gaikou_calls.h"
#include "ai/ai_gaikou_turn.h"
#include "diag/diag.h"
#include "gaikou/gaikou_internal.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace {

const char kBadArea[] = "不正なエリアを通過しました！";

enum Stage : uint8_t {
    STAGE_MEISHU,          // the clan's alliance leader
    STAGE_HONGANJI,        // the Honganji, when planned and next to the clan
    STAGE_BAKUFU_EARLY,    // the shogunate, planned early
    STAGE_HOSTILE_GROUP,   // the hostile group
    STAGE_STRONG_FREE,     // strong clans to court (free)
    STAGE_NEARBY_FREE,     // nearby clans to approach (free)
    STAGE_ALLIES,          // military allies to keep
    STAGE_PACTS,           // non-aggression partners to keep
    STAGE_LOWER,           // lower-ranked partners
    STAGE_TOZAMA,          // the clan's own outside-vassal groups
    STAGE_GROUPS,          // gentry groups to court
    STAGE_COURT,           // the court, always
    STAGE_BAKUFU_LATE,     // the shogunate, planned late
    STAGE_ENEMY_A,         // first war enemy to seek peace with
    STAGE_ENEMY_B,         // second war enemy
};

struct Sequence {
    const Stage* stages;
    uint8_t count;
};

constexpr Stage kDefault[] = {
    STAGE_MEISHU, STAGE_HONGANJI, STAGE_BAKUFU_EARLY, STAGE_HOSTILE_GROUP, STAGE_STRONG_FREE,
    STAGE_NEARBY_FREE, STAGE_ALLIES, STAGE_PACTS, STAGE_LOWER, STAGE_TOZAMA, STAGE_GROUPS,
    STAGE_COURT, STAGE_BAKUFU_LATE,
};
constexpr Stage kStance0[] = {
    STAGE_MEISHU, STAGE_HONGANJI, STAGE_BAKUFU_EARLY, STAGE_HOSTILE_GROUP, STAGE_ENEMY_A,
    STAGE_ALLIES, STAGE_LOWER, STAGE_PACTS, STAGE_STRONG_FREE, STAGE_NEARBY_FREE, STAGE_TOZAMA,
    STAGE_GROUPS, STAGE_ENEMY_B, STAGE_COURT, STAGE_BAKUFU_LATE,
};
constexpr Stage kStance1[] = {
    STAGE_MEISHU, STAGE_HONGANJI, STAGE_BAKUFU_EARLY, STAGE_HOSTILE_GROUP, STAGE_ENEMY_A,
    STAGE_ALLIES, STAGE_LOWER, STAGE_PACTS, STAGE_ENEMY_B, STAGE_STRONG_FREE, STAGE_NEARBY_FREE,
    STAGE_TOZAMA, STAGE_GROUPS, STAGE_COURT, STAGE_BAKUFU_LATE,
};
constexpr Stage kStance2[] = {
    STAGE_MEISHU, STAGE_HONGANJI, STAGE_BAKUFU_EARLY, STAGE_HOSTILE_GROUP, STAGE_ENEMY_A,
    STAGE_ENEMY_B, STAGE_ALLIES, STAGE_LOWER, STAGE_PACTS, STAGE_STRONG_FREE, STAGE_NEARBY_FREE,
    STAGE_TOZAMA, STAGE_GROUPS, STAGE_COURT, STAGE_BAKUFU_LATE,
};

enum : uint8_t { SEQ_DEFAULT, SEQ_STANCE0, SEQ_STANCE1, SEQ_STANCE2, SEQ_COUNT };

constexpr Sequence kSequences[SEQ_COUNT] = {
    {kDefault, sizeof kDefault / sizeof kDefault[0]},
    {kStance0, sizeof kStance0 / sizeof kStance0[0]},
    {kStance1, sizeof kStance1 / sizeof kStance1[0]},
    {kStance2, sizeof kStance2 / sizeof kStance2[0]},
};

// Where a sequence stands; each sequence keeps its own.
struct SequenceState {
    uint8_t stage;
    uint8_t index;      // position inside a list stage
    uint8_t last;       // the handler's last result
    uint8_t clan;       // the clan target under way
    int16_t group;      // the group target under way
};
SequenceState s_Seq[SEQ_COUNT];

// Entry i of a clan list stage as a clan number, 255 past its end.
uint8_t ClanEntry_Get(const Daimyouke& d, Stage stage, uint8_t i)
{
    switch (stage) {
    case STAGE_STRONG_FREE: return static_cast<uint8_t>(Clan_Index(i == 0 ? d.courtStrongA : d.courtStrongB));
    case STAGE_NEARBY_FREE: return static_cast<uint8_t>(Clan_Index(d.courtNearby[i]));
    case STAGE_ALLIES: return static_cast<uint8_t>(Clan_Index(d.keepAllies[i]));
    case STAGE_PACTS: return static_cast<uint8_t>(Clan_Index(d.keepPacts[i]));
    case STAGE_LOWER: return static_cast<uint8_t>(Clan_Index(d.keepDependants[i]));
    case STAGE_ENEMY_A: return static_cast<uint8_t>(Clan_Index(d.planClanA));
    case STAGE_ENEMY_B: return static_cast<uint8_t>(Clan_Index(d.planClanB));
    default: return CLAN_NONE;
    }
}

bool ClanHandler_Run(Stage stage, uint8_t clan, uint8_t target)
{
    switch (stage) {
    case STAGE_STRONG_FREE:
    case STAGE_NEARBY_FREE: return GaikouAi_Free_Handle(clan, target);
    case STAGE_ALLIES: return GaikouAi_GunjiAlly_Handle(clan, target);
    case STAGE_PACTS: return GaikouAi_FusenAlly_Handle(clan, target);
    case STAGE_LOWER: return GaikouAi_Lower_Handle(clan, target);
    default: return GaikouAi_Enemy_Handle(clan, target);
    }
}

// A list of clans (two entries, or one for a war enemy), from the kept index on. False when a
// handler paused (the index stays on its entry).
bool ClanList_Run(SequenceState& s, Stage stage, uint8_t clan)
{
    const uint8_t length = (stage == STAGE_ENEMY_A || stage == STAGE_ENEMY_B) ? 1 : 2;
    const Daimyouke& d = g_Daimyouke[clan];
    for (; s.index < length; ++s.index) {
        const uint8_t target = ClanEntry_Get(d, stage, s.index);
        if (target == CLAN_NONE) break;
        if (target >= CLAN_COUNT) {
            Debug_Assert("外交の対象大名家の番号が不正です");
            break;
        }
        s.clan = target;
        s.last = ClanHandler_Run(stage, clan, target) ? 1 : 0;
        if (s.last == 0) return false;
    }
    s.index = 0;
    return true;
}

// A list of four groups, from the kept index on.
bool GroupList_Run(SequenceState& s, Stage stage, uint8_t clan)
{
    const Daimyouke& d = g_Daimyouke[clan];
    const int16_t* groups = stage == STAGE_TOZAMA ? d.tozamaGroups : d.gouzokuGroups;
    for (; s.index < 4; ++s.index) {
        const int16_t g = groups[s.index];
        if (g == -1) break;
        if (!Group_IsValid(g)) {
            Debug_Assert("外交の対象軍団の番号が不正です");
            break;
        }
        s.group = g;
        const bool done = stage == STAGE_TOZAMA ? GaikouAi_OwnTozama_Handle(clan, g) : GaikouAi_Group_Handle(clan, g);
        s.last = done ? 1 : 0;
        if (!done) return false;
    }
    s.index = 0;
    return true;
}

// One stage; false when its handler paused.
bool Stage_Run(SequenceState& s, Stage stage, uint8_t clan)
{
    const Daimyouke& d = g_Daimyouke[clan];
    switch (stage) {
    case STAGE_MEISHU: {
        const uint8_t m = Daimyouke_KankeiPartner_Find(clan, KANKEI_MEISHU);
        if (m == CLAN_NONE) return true;
        s.clan = m;
        s.last = GaikouAi_Meishu_Handle(clan, m) ? 1 : 0;
        return s.last != 0;
    }
    case STAGE_HONGANJI:
        // Its actions never pause: the result is not looked at.
        if (d.honganjiApproach == 1 && Gaikou_Neighbour_Test(clan, CLAN_HONGANJI) == 1) {
            s.last = GaikouAi_Honganji_Handle(clan) ? 1 : 0;
        }
        return true;
    case STAGE_BAKUFU_EARLY:
    case STAGE_BAKUFU_LATE: {
        const uint8_t when = stage == STAGE_BAKUFU_EARLY ? 2 : 1;
        if (g_GaikouAiTurn.bakufuFlag != 1 || d.shogunApproach != when) return true;
        s.last = GaikouAi_Bakufu_Handle(clan) ? 1 : 0;
        return s.last != 0;
    }
    case STAGE_HOSTILE_GROUP: {
        const int16_t g = d.fixedGouzokuGroup;
        if (g == -1) return true;
        if (!Group_IsValid(g)) {
            Debug_Assert("外交の対象軍団の番号が不正です");
            return true;
        }
        s.group = g;
        s.last = GaikouAi_HostileGroup_Handle(clan, g) ? 1 : 0;
        return s.last != 0;
    }
    case STAGE_COURT:
        s.last = GaikouAi_Choutei_Handle(clan) ? 1 : 0;
        return s.last != 0;
    case STAGE_TOZAMA:
    case STAGE_GROUPS: return GroupList_Run(s, stage, clan);
    default: return ClanList_Run(s, stage, clan);
    }
}

bool Sequence_Walk(uint8_t which, uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("外交の大名家番号が不正です");
        return true;
    }
    SequenceState& s = s_Seq[which];
    const Sequence& q = kSequences[which];
    if (s.stage >= q.count) {
        Debug_Assert(kBadArea);
        s = SequenceState{};
        return true;
    }
    while (s.stage < q.count) {
        if (!Stage_Run(s, q.stages[s.stage], clan)) return false;
        ++s.stage;
        s.index = 0;
    }
    s.stage = 0;
    s.index = 0;
    return true;
}

}  // namespace

bool GaikouAi_Sequence_Default(uint8_t clan) { return Sequence_Walk(SEQ_DEFAULT, clan); }
bool GaikouAi_Sequence_Stance0(uint8_t clan) { return Sequence_Walk(SEQ_STANCE0, clan); }
bool GaikouAi_Sequence_Stance1(uint8_t clan) { return Sequence_Walk(SEQ_STANCE1, clan); }
bool GaikouAi_Sequence_Stance2(uint8_t clan) { return Sequence_Walk(SEQ_STANCE2, clan); }

bool GaikouAi_Sequence_ByStance(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("外交の大名家番号が不正です");
        return true;
    }
    switch (g_Daimyouke[clan].warStance) {
    case 0: return GaikouAi_Sequence_Stance0(clan);
    case 1: return GaikouAi_Sequence_Stance1(clan);
    case 2: return GaikouAi_Sequence_Stance2(clan);
    // A stance the planning never writes walks the default order.
    default: return GaikouAi_Sequence_Default(clan);
    }
}

bool GaikouAi_Sequence_Run(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("外交の大名家番号が不正です");
        return true;
    }
    GaikouAiTurn& t = g_GaikouAiTurn;
    const Daimyouke& d = g_Daimyouke[clan];
    bool done;
    if (d.warPlanFlag == 0) {
        done = GaikouAi_Sequence_Default(clan);
    } else {
        // The choice is made once per turn, on the first call: the marks may change while the
        // turn pauses, the sequence under way may not.
        if (t.seqChosen == 0) {
            uint8_t marks = 0;
            for (uint8_t m : d.enemyCamp) marks = marks || m != CLAN_NONE;
            t.seqStance = marks;
            t.seqChosen = 1;
        }
        done = t.seqStance == 1 ? GaikouAi_Sequence_ByStance(clan) : GaikouAi_Sequence_Default(clan);
    }
    if (!done) return false;
    t.seqChosen = 0;
    return true;
}

void GaikouAi_SequenceState_Reset()
{
    for (SequenceState& s : s_Seq) s = SequenceState{};
}
