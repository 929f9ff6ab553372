// A clan with a head and one retainer, money and favour to spend, and the court titles
// ranged by level as the grantable levels lie (titles 0..18 stand above them).
#pragma once

#include <array>
#include <vector>

#include "events/events_kans.h"
#include "harness/fixture_world.h"

// Titles 0..18 above the grantable levels, then levels 11..18 by their ranges.
struct TitleWorld {
    FixtureWorld w;
    uint8_t clan;
    int16_t head, man;
    TitleWorld()
    {
        const int16_t lastOf[8] = {24, 33, 46, 66, 69, 82, 91, 95};
        int level = 11;
        for (int16_t t = 0; t < KANS_COUNT; ++t) {
            if (t > 18 && t > lastOf[level - 11]) ++level;
            g_Kans[t].rank = uint8_t(t <= 18 ? 10 : level);
        }
        int16_t seat = w.AddCastle(9, "駿府");
        clan = w.AddClan("今川", seat);
        head = w.clan(clan).toushu;
        man = w.AddGeneral(clan, "朝比奈", "泰朝");
        w.clan(clan).shikin = 5000;
        w.clan(clan).chouteiFavor = 500;
    }
    std::vector<int16_t> Candidates()
    {
        std::vector<int16_t> out(BUSHO_COUNT, 7), got;
        KansGrant_Candidates_Get(clan, out);
        for (int16_t b : out) {
            if (b == -1) break;
            got.push_back(b);
        }
        return got;
    }
    std::vector<int> Levels(int16_t b)
    {
        std::array<uint8_t, 18> out{};
        KansGrant_LevelList_Build(out, b);
        std::vector<int> got;
        for (uint8_t l : out) {
            if (l == 255) break;
            got.push_back(l);
        }
        return got;
    }
};

