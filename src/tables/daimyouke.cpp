/*
 * Raises busho group `group` into clan record `clan`. It copies the group's name, head and home
 * castle, and sets the starting funds from the castles that head lords. It packs the heir list and
 * resets the diplomatic entries in both directions between the new clan and every clan. It reads
 * g_BushoGroup, g_Siro and g_Kuni, and writes only g_Daimyouke.
 */
#include "tables/daimyouke.h"

#include <cstdint>

#include "tables/game_tables.h"

int Daimyouke_NewClan_Init(uint8_t clan, int16_t group)
{
    if (clan >= CLAN_COUNT || !Group_IsValid(group)) {
        return 0;
    }
    const BushoGroup& g = g_BushoGroup[group];
    Daimyouke& d = g_Daimyouke[clan];
    d.index = clan;
    // Bytes past the end of the group's name field are filled with zero, so a shorter source
    // leaves no stale bytes from an earlier clan.
    for (size_t i = 0; i < sizeof d.name; ++i) d.name[i] = i < sizeof g.name ? g.name[i] : '\0';
    d.toushu = g.head;
    d.honjou = g.homeCastle;
    d.level = DLEVEL_JITOU;
    d.kanshoku = KANS_NONE;
    d.bakufuPost = 255;

    // The castle value of the head's castles, summed wide: values from a file may be large
    // enough to pass the 32-bit range, and the funds then start at the largest sum instead.
    int64_t value = 0;
    if (g.head >= 0) {
        for (const Siro& s : g_Siro) {
            if (s.lord != g.head) continue;
            value += static_cast<int64_t>(s.kokudaka) +
                     15 * (static_cast<int64_t>(s.joukamachi) + (s.kouzan > 0 ? s.kouzan : 0));
        }
    }
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    // Funds are a twentieth of the clamped sum, e.g. a sum of 100000 gives 5000; the clamp caps
    // funds at 107374182.
    d.shikin = static_cast<int32_t>(value / 20);
    d.repBase = 5;
    d.repBonus = 10;
    d.marriageKin = 3;
    // Only the group's first eight heirs are taken; slots 8..15 start as -1.
    for (int i = 0; i < 16; ++i) d.yotsugi[i] = i < 8 ? g.heirs[i] : -1;
    // Keep the heir list packed: it ends at the first -1.
    bool ended = false;
    // Because each slot is overwritten before it is tested, {3, -1, 7, 9} becomes {3, -1, -1, -1}.
    for (int16_t& h : d.yotsugi) {
        if (ended) h = -1;
        if (h == -1) ended = true;
    }

    // When k equals clan, the same entry is reset twice and then marked as self just below.
    for (int k = 0; k < CLAN_COUNT; ++k) {
        GaikouEntry* both[2] = {&d.gaikou[k], &g_Daimyouke[k].gaikou[clan]};
        for (GaikouEntry* e : both) {
            e->kind = KANKEI_NASHI;
            e->turns = 0;
            e->kankei = 50;
            e->shinkou = 50;
            e->onnen = 0;
            e->kanjou = 0;
            e->konin = 0;
            e->pad9 = 0;
            e->upkeepMark = 0;
        }
    }
    d.gaikou[clan].kind = KANKEI_SELF;

    d.chouteiFavor = 0;
    d.bakufuFavor = 0;
    for (NaiouEntry& n : d.naiouYotei) {
        n.busho = -1;
        n.countdown = 0;
    }
    d.honjouLostTurns = 0;
    for (HouimouEntry& h : d.houimou) h = HouimouEntry{255, 0};
    d.kunigaeWait = 0;
    // `hatamoto` is not set here, so the cap copies whatever value the caller left in the record.
    d.hatamotoPrev = d.hatamoto;
    // Without a valid home castle and province, the quality keeps its earlier value.
    if (Siro_IsValid(d.honjou) && Kuni_IsValid(g_Siro[d.honjou].kuni)) {
        d.hatamotoQuality = g_Kuni[g_Siro[d.honjou].kuni].heishitsu;
    }
    d.approached = 0;
    return 1;
}
