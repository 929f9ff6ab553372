// 追放 and 隠居: the general expelled (with his house when it is a 譜代 house) or retired (a
// relative taking over his record under a succession rule), and the two result lines the
// screen shows afterwards. The executor takes the name and the follower flag before the effect.
#include <cstring>

#include "command/command_work.h"
#include "events/events.h"
#include "events/events_busho_death.h"
#include "events/events_tsuihou.h"
#include "kassen/kassen.h"
#include "seiji/jinji.h"
#include "shell/text.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace {

// Returns the general on the selected row of general list A. It returns -1 when the row is outside
// the list array or the entry is not a valid general.
int16_t General()
{
    const CommandWork& w = g_CommandWork;
    if (w.bushoRow < 0 || w.bushoRow >= CW_BUSHO_MAX) return -1;
    const int16_t g = w.bushoListA[w.bushoRow];
    return Busho_IsValid(g) ? g : int16_t{-1};
}

char* Line(int i) { return g_KassenState.msgLines[i]; }

// Formatting is bounded by the size of the line buffer.
template <typename... A>
void LineF(int i, const char* format, A... args)
{
    Text_Format(Line(i), sizeof g_KassenState.msgLines[i], format, args...);
}

}  // namespace

// Returns 0 and changes nothing when there is no valid selected general, the clan is invalid, or
// the general belongs to another clan. The clans are compared through Clan_Index. A 譜代 house is
// exiled as a whole; any other general goes alone.
int Jinji_Tsuihou_Apply(uint8_t clan)
{
    const int16_t g = General();
    if (g < 0 || !Clan_IsValid(clan) || Clan_Index(g_Busho[g].clan) != Clan_Index(clan)) return 0;
    const int16_t group = g_Busho[g].group;
    if (Group_IsValid(group) && g_BushoGroup[group].kind == GROUPKIND_FUDAI) BushoGroup_Exile_Apply(g);
    else Busho_Exile_Apply(g);
    return 1;
}

// Returns 0 under the same checks as Jinji_Tsuihou_Apply. The death effect may hand the record to
// a relative.
int Jinji_Inkyo_Apply(uint8_t clan)
{
    const int16_t g = General();
    if (g < 0 || !Clan_IsValid(clan) || Clan_Index(g_Busho[g].clan) != Clan_Index(clan)) return 0;
    Busho_Death_Apply(g);
    const Busho& b = g_Busho[g];
    // A new house head is chosen only when the record ends up dead, so no relative took it over,
    // and the general was head of his house.
    if (b.dead == 1 && Group_IsValid(b.group) && g_BushoGroup[b.group].head == g) {
        char name[32] = {};
        BushoGroup_NewHead_Choose(b.group, name);
    }
    return 1;
}

void Jinji_TsuihouText_Set(int16_t general, uint8_t flag)
{
    // Both lines start empty, so nothing a battle left there shows.
    Line(0)[0] = 0;
    Line(1)[0] = 0;
    if (!Busho_IsValid(general)) return;
    char name[ENTITY_NAME_BUFFER] = {};
    Entity_Name_Copy(NAMEKIND_BUSHO, general, name);
    const int16_t h = g_Busho[general].group;
    if (!Group_IsValid(h) || g_BushoGroup[h].kind == GROUPKIND_SAMURAI) {
        LineF(0, "%sは、他国に去りました", name);
        LineF(1, "%s", " ");
        return;
    }
    char subject[128];
    // With the flag set, the subject also names his retainers.
    Text_Format(subject, sizeof subject, flag ? "%sの一族とその寄騎は、" : "%sの一族は、", name);
    const BushoGroup& grp = g_BushoGroup[h];
    switch (grp.kind) {
    case GROUPKIND_RONIN:
        LineF(0, "%s他国に去りました", subject);
        LineF(1, "%s", " ");
        break;
    case GROUPKIND_TOZAMA: {
        char master[ENTITY_NAME_BUFFER] = {};
        Entity_Name_Copy(NAMEKIND_CLAN, static_cast<int16_t>(Clan_Index(grp.masterClan)), master);
        if (flag) {
            LineF(0, "%s", subject);
            LineF(1, "%s家の外様になりました", master);
        } else {
            LineF(0, "%s%s家の外様になりました", subject, master);
            LineF(1, "%s", " ");
        }
        break;
    }
    case GROUPKIND_GOUZOKU:
        LineF(0, "%s独立しました", subject);
        LineF(1, "%s", " ");
        break;
    // Any other house kind leaves both lines empty after the reset.
    default: break;
    }
}

void Jinji_InkyoText_Set(int16_t general, const char* name)
{
    LineF(0, "%sは、隠居いたしました", name ? name : "");
    if (Busho_IsValid(general) && g_Busho[general].dead == 0) {
        char now[ENTITY_NAME_BUFFER] = {};
        Entity_Name_Copy(NAMEKIND_BUSHO, general, now);
        LineF(1, "後継ぎとして、縁者の%sが兵と鉄砲を引き継ぎました", now);
    } else {
        LineF(1, "%s", "後継ぎは、おりませんでした");
    }
}
