// The check of the army tables read from a save: counts, general and castle numbers and states
// that the battle phases would index by.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "senryaku/senryaku.h"
#include "tables/game_tables.h"

namespace {
// The state must be 0, 1 or 255, and the count may not exceed SHUTSUJIN_GENERALS. Both checks run
// first so the general loop stays inside the array. With inUseOnly set, castles and generals are
// checked only in state 1. Castle -1 is allowed, but every counted general must be valid. Each
// failure writes what/a/b and the bad value into problem.
bool Order_Check(const Shutsujin& s, bool inUseOnly, char* problem, size_t size, const char* what, int a, int b)
{
    if (s.state != 0 && s.state != 1 && s.state != 255) {
        std::snprintf(problem, size, "%s %d/%d の状態が %u です", what, a, b, s.state);
        return false;
    }
    if (s.count > SHUTSUJIN_GENERALS) {
        std::snprintf(problem, size, "%s %d/%d の武将数が %u です", what, a, b, s.count);
        return false;
    }
    if (inUseOnly && s.state != 1) return true;
    for (int16_t c : {s.targetCastle, s.originCastle}) {
        if (c != -1 && !Siro_IsValid(c)) {
            std::snprintf(problem, size, "%s %d/%d の城が %d です", what, a, b, c);
            return false;
        }
    }
    for (int i = 0; i < s.count; ++i) {
        const int16_t g = s.generals[i];
        if (!Busho_IsValid(g)) {
            std::snprintf(problem, size, "%s %d/%d の武将が %d です", what, a, b, g);
            return false;
        }
    }
    return true;
}
}  // namespace

// Returns 1 when every table passes. Otherwise it returns 0 at the first failure, with its message
// in problem.
int ArmyTables_Check(const uint8_t* shutsujin, const uint8_t* entries, const uint8_t* plans, char* problem, size_t size)
{
    for (int c = 0; c < SHUTSUJIN_RECORDS; ++c) {
        for (int k = 0; k < SHUTSUJIN_SLOTS; ++k) {
            Shutsujin s;
            // Slot k of record c is copied out of the raw bytes at c * sizeof(ShutsujinRecord) + k
            // * sizeof(Shutsujin).
            std::memcpy(&s, shutsujin + c * sizeof(ShutsujinRecord) + k * sizeof(Shutsujin), sizeof s);
            // The rosters (slot 64) are read whatever their state.
            if (!Order_Check(s, k != SHUTSUJIN_ROSTER_SLOT, problem, size, "出陣", c, k)) return 0;
        }
    }
    for (int e = 0; e < KASSENENTRY_COUNT; ++e) {
        if (e >= 900 && e <= 964) continue;  // the armament phase's rating cache
        KassenEntry k;
        std::memcpy(&k, entries + e * sizeof(KassenEntry), sizeof k);
        // The attacker is checked only when in use. The defender is given only a count check, and
        // only while the attacker is in state 1, reported as side 1.
        if (!Order_Check(k.attacker, true, problem, size, "合戦", e, 0)) return 0;
        if (k.attacker.state == 1 && k.defender.count > SHUTSUJIN_GENERALS) {
            std::snprintf(problem, size, "合戦 %d/1 の武将数が %u です", e, k.defender.count);
            return 0;
        }
    }
    for (int c = 0; c < ENGUNPLAN_COUNT; ++c) {
        EngunPlan p;
        std::memcpy(&p, plans + c * sizeof(EngunPlan), sizeof p);
        // A plan holds at most six generals. The helping clan may be CLAN_NONE, and the target
        // castle and general slots may be -1.
        if (p.count > 6) {
            std::snprintf(problem, size, "援軍 %d の武将数が %u です", c, p.count);
            return 0;
        }
        if (p.helpingClan != CLAN_NONE && p.helpingClan >= CLAN_COUNT) {
            std::snprintf(problem, size, "援軍 %d の援軍元が %u です", c, p.helpingClan);
            return 0;
        }
        if (p.targetCastle != -1 && !Siro_IsValid(p.targetCastle)) {
            std::snprintf(problem, size, "援軍 %d の目標城が %d です", c, p.targetCastle);
            return 0;
        }
        for (int i = 0; i < p.count; ++i) {
            if (p.busho[i] != -1 && !Busho_IsValid(p.busho[i])) {
                std::snprintf(problem, size, "援軍 %d の武将が %d です", c, p.busho[i]);
                return 0;
            }
        }
    }
    return 1;
}
