// The note of 城主任命 about an officer band: when the general's band has several members and
// some of them serve a patron, making him lord founds a house and those members leave their
// patrons; the question says so in its second message line.
#include <cstring>

#include "kassen/kassen.h"
#include "seiji/jinji.h"
#include "shell/text.h"
#include "tables/busho_ability.h"
#include "tables/daimyouke_list.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace {

// This is the largest number of members Jinji_YorikiKainin_Pick collects, which also caps the
// count it returns.
enum : int32_t { PICK_MAX = 10 };

}  // namespace

uint8_t BushoGroup_OfficerBand_Test(int16_t group)
{
    // A band needs a valid group of the samurai kind with more than one member.
    return Group_IsValid(group) && g_BushoGroup[group].kind == GROUPKIND_SAMURAI && BushoGroup_MemberCount_Get(group) > 1 ? 1 : 0;
}

uint8_t Jinji_YorikiKainin_Test(int16_t general)
{
    if (!Busho_IsValid(general)) return 0;
    const int16_t group = g_Busho[general].group;
    if (!BushoGroup_OfficerBand_Test(group)) return 0;
    // The general himself counts when he serves a patron.
    for (const Busho& b : g_Busho)
        if (b.group == group && Busho_InPlay(b) && b.yorioya != -1) return 1;
    return 0;
}

// Collects, in general-number order, up to 10 in-play members of the general's group who serve a
// patron, and returns their count. Both outputs are reset to -1 first and may be null. The patron
// is filled in only when exactly one member serves.
int16_t Jinji_YorikiKainin_Pick(int16_t general, int16_t* patron, int16_t* pick)
{
    if (patron) *patron = -1;
    if (pick) *pick = -1;
    if (!Busho_IsValid(general)) return 0;
    const int16_t group = g_Busho[general].group;
    int16_t members[PICK_MAX];
    int16_t n = 0;
    for (int16_t g = 0; g < BUSHO_COUNT && n < PICK_MAX; ++g) {
        const Busho& b = g_Busho[g];
        if (b.group == group && Busho_InPlay(b) && b.yorioya != -1) members[n++] = g;
    }
    if (n == 0) return 0;
    int16_t best = members[0];
    for (int16_t i = 1; i < n; ++i)
        if (Busho_AbilityTotal_Get(members[i]) > Busho_AbilityTotal_Get(best)) best = members[i];
    if (pick) *pick = n == 1 ? members[0] : best;
    if (patron && n == 1) *patron = g_Busho[members[0]].yorioya;
    return n;
}

int16_t Jinji_YorikiKainin_Find(int16_t general, int16_t* patron, int16_t* pick)
{
    // The band test rejects single-member and non-samurai groups before any members are collected.
    if (!Jinji_YorikiKainin_Test(general)) {
        if (patron) *patron = -1;
        if (pick) *pick = -1;
        return 0;
    }
    return Jinji_YorikiKainin_Pick(general, patron, pick);
}

void Jinji_YorikiKaininText_Set(int16_t pick, int16_t count)
{
    char* line = g_KassenState.msgLines[1];
    const size_t size = sizeof g_KassenState.msgLines[1];
    // The line is cleared first, so a count below 1 or an invalid pick leaves it empty.
    line[0] = 0;
    if (count < 1 || !Busho_IsValid(pick)) return;
    char name[ENTITY_NAME_BUFFER] = {};
    Entity_Name_Copy(NAMEKIND_BUSHO, pick, name);
    if (count == 1) {
        Text_Format(line, static_cast<int32_t>(size), "尚、一族の%sを寄騎から解任します", name);
        return;
    }
    static const char* const kDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    // Only one full-width digit is printed, so others is capped at 9. With Pick's count, which is
    // at most 10, the cap is never reached. A count of 4 prints 3.
    const int16_t others = count - 1 > 9 ? 9 : static_cast<int16_t>(count - 1);
    Text_Format(line, static_cast<int32_t>(size), "尚、一族の%sと他%s名を寄騎から解任します", name, kDigits[others]);
}
