#include "harness/world_tally.h"

#include <algorithm>
#include <cstdlib>

namespace harness {

bool Relation_IsTreaty(uint8_t kind) { return kind >= KANKEI_FUSEN && kind <= KANKEI_SHUSUJI; }

void WorldSnapshot_Take(WorldSnapshot& s)
{
    for (int c = 0; c < SIRO_COUNT; ++c) s.owner[c] = Clan_Index(g_Siro[c].ownerClan);
    for (int a = 0; a < CLAN_COUNT; ++a) {
        s.alive[a] = false;
        s.honganji[a] = g_Daimyouke[CLAN_HONGANJI].gaikou[a].kankei;
        for (int b = 0; b < CLAN_COUNT; ++b) s.kind[a][b] = g_Daimyouke[a].gaikou[b].kind;
    }
    for (int c = 0; c < SIRO_COUNT; ++c)
        if (s.owner[c] < CLAN_COUNT) s.alive[s.owner[c]] = true;
}

void WorldChanges_Add(WorldChanges& y, const WorldSnapshot& was, const WorldSnapshot& now)
{
    for (int c = 0; c < SIRO_COUNT; ++c) y.handsChanged += was.owner[c] != now.owner[c] && now.owner[c] < CLAN_COUNT;
    for (int a = 0; a < CLAN_COUNT; ++a) {
        y.clansFallen += was.alive[a] && !now.alive[a];
        y.honganjiDrift += std::abs(int(was.honganji[a]) - int(now.honganji[a]));
        for (int b = a + 1; b < CLAN_COUNT; ++b) {
            y.treatiesMade += !Relation_IsTreaty(was.kind[a][b]) && Relation_IsTreaty(now.kind[a][b]);
            y.treatiesBroken += Relation_IsTreaty(was.kind[a][b]) && !Relation_IsTreaty(now.kind[a][b]);
        }
    }
}

void WorldChanges_Sum(WorldChanges& total, const WorldChanges& year)
{
    total.handsChanged += year.handsChanged;
    total.treatiesMade += year.treatiesMade;
    total.treatiesBroken += year.treatiesBroken;
    total.clansFallen += year.clansFallen;
    total.honganjiDrift += year.honganjiDrift;
}

namespace {

void Castle_Counts(int counts[CLAN_COUNT])
{
    std::fill(counts, counts + CLAN_COUNT, 0);
    for (const Siro& s : g_Siro)
        if (!Clan_IsNone(s.ownerClan) && Clan_Index(s.ownerClan) < CLAN_COUNT) ++counts[Clan_Index(s.ownerClan)];
}

}  // namespace

int Living_Clans()
{
    int counts[CLAN_COUNT];
    Castle_Counts(counts);
    return int(std::count_if(counts, counts + CLAN_COUNT, [](int n) { return n > 0; }));
}

int Living_Generals()
{
    return int(std::count_if(std::begin(g_Busho), std::end(g_Busho), [](const Busho& b) { return Busho_InPlay(b) != 0; }));
}

int Castles_Of_Japan()
{
    return int(std::count_if(std::begin(g_Siro), std::end(g_Siro), [](const Siro& s) { return Kuni_IsValid(s.kuni) != 0; }));
}

std::vector<int> Largest_Clans_Castles(int n)
{
    int counts[CLAN_COUNT];
    Castle_Counts(counts);
    std::sort(counts, counts + CLAN_COUNT, [](int a, int b) { return a > b; });
    return std::vector<int>(counts, counts + std::min(n, int(CLAN_COUNT)));
}

std::vector<std::string> World_Sound_Violations(int startGenerals)
{
    std::vector<std::string> out;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        if (d.gone != 0) continue;
        if (d.shikin < 0 || d.shikin > SOUND_FUNDS_MAX)
            out.push_back("clan " + std::to_string(c) + " funds " + std::to_string(d.shikin));
    }
    for (int g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        if (!Busho_InPlay(b)) continue;
        if (b.heishi > SOUND_SOLDIERS_MAX)
            out.push_back("general " + std::to_string(g) + " soldiers " + std::to_string(b.heishi));
        if (b.teppou > SOUND_GUNS_MAX)
            out.push_back("general " + std::to_string(g) + " guns " + std::to_string(b.teppou));
    }
    if (startGenerals > 0) {
        const int living = Living_Generals();
        if (living * 100 < startGenerals * SOUND_GENERALS_LOW_PCT ||
            living * 100 > startGenerals * SOUND_GENERALS_HIGH_PCT)
            out.push_back("living generals " + std::to_string(living) + " of " + std::to_string(startGenerals) +
                          " at the start");
    }
    return out;
}

}  // namespace harness
