/*
 * Checks that every field naming a record of another world table holds either its none value or a
 * valid index, and records only the first field that fails. Checker holds the failed flag and the
 * caller's message buffer. Once the flag is set, every later Field or Equal call returns false at
 * once, so the message always names the first bad field found. The scan runs in a fixed order:
 * system data, then provinces, castles, clans, groups, generals and court titles. Each table loop
 * also stops at the first record after a failure. WorldTables_Live points the view at the global
 * tables, and Kans_FixedLevel_Get supplies the level that each court title must carry.
 */
#include "tables/world_check.h"

#include <cstdio>

namespace {

// Collects at most one failure. The message may be null or the size zero; in that case only the
// flag records the result.
struct Checker {
    char* message;
    size_t size;
    // Starts false through the default member initializer, so `Checker c{message, size}` begins in
    // a passing state.
    bool failed = false;

    // `value` must be `none` or lie in 0..count-1.
    bool Field(const char* file, int record, const char* field, int value, int none, int count)
    {
        // After a failure no further check writes anything, which keeps the first message intact.
        if (failed) return false;
        // The none value is tested before the range, so a none of -1 or 255, which lies outside
        // 0..count-1, still passes. For example, a homeCastle of -1 passes, while 700 against 600
        // castles fails.
        if (value == none || (value >= 0 && value < count)) return true;
        failed = true;
        if (message != nullptr && size > 0) {
            // snprintf cuts the text to fit `size` and always terminates it, because size is known
            // to be above 0 here.
            std::snprintf(message, size, "%s: 記録 %d の %s が %d です", file, record, field, value);
        }
        return false;
    }
    // `value` must be exactly `expected`.
    bool Equal(const char* file, int record, const char* field, int value, int expected)
    {
        // Returns true only when there is no earlier failure and the value matches. An earlier
        // failure returns false without touching the message.
        if (failed || value == expected) return !failed;
        failed = true;
        if (message != nullptr && size > 0) {
            std::snprintf(message, size, "%s: 記録 %d の %s が %d です (%d のはず)", file, record, field, value,
                          expected);
        }
        return false;
    }
    bool Clan(const char* file, int record, const char* field, int byte)
    {
        // Clan fields are bytes that may be signed. Masking with 0xFF turns a stored -1 into 255,
        // the none value, so both forms of "no clan" pass.
        return Field(file, record, field, byte & 0xFF, 255, CLAN_COUNT);
    }
    bool Kuni(const char* file, int record, const char* field, int byte)
    {
        // The same masking applies to province fields, so a signed -1 byte reads as 255 and passes
        // as none.
        return Field(file, record, field, byte & 0xFF, 255, KUNI_COUNT);
    }
};

// The first title of each level 0..18 (the table lies in level order); the last level runs
// to the last title. Titles 0 and 1 stand above every level and carry level 0, so that the
// first title of each level is the one this table names.
constexpr int kLevelFirstTitle[19] = {0, 3, 4, 5, 6, 7, 8, 12, 13, 14, 16, 19, 25, 34, 47, 67, 70, 83, 92};

}  // namespace

// Scans upward while the next level's first title is still at or below `title`. For title 15,
// level 9 starts at 14 and level 10 at 16, so the result is 9. Titles 0..2 and any negative title
// give 0, and anything at or above 92 gives 18.
int Kans_FixedLevel_Get(int title)
{
    int level = 0;
    while (level + 1 < 19 && title >= kLevelFirstTitle[level + 1]) ++level;
    return level;
}

WorldTablesView WorldTables_Live()
{
    // The view holds only pointers to the live globals, so the check reads the tables in place and
    // copies nothing.
    return WorldTablesView{g_Kuni, g_Siro, g_Daimyouke, g_BushoGroup, g_Busho, &g_SysData, g_Kans};
}

int WorldTables_Check(const WorldTablesView& v, char* message, size_t size)
{
    Checker c{message, size};
    // Emptying the buffer first means a passing check leaves an empty string rather than stale
    // text.
    if (message != nullptr && size > 0) message[0] = '\0';

    // `v.sys` is dereferenced without a null test, so every view must carry system data. Only
    // `kans` may be left null.
    const SysData& s = *v.sys;
    // These system fields use -1 as none. For example, turn must be -1 or 0..5, and gengou must be
    // -1 or 0..38.
    c.Field("sys.dat", 0, "turn", s.turn, -1, 6);
    c.Field("sys.dat", 0, "gengou", s.gengou, -1, 39);
    c.Field("sys.dat", 0, "planMode", s.planMode, -1, 3);
    // These calls do not test the flag first; Field itself returns at once after any failure.
    for (uint8_t k : s.allianceLeader) c.Clan("sys.dat", 0, "allianceLeader", k);

    // The `!c.failed` test runs once per record, so a bad field ends the scan after the remaining
    // fields of that same record have returned early.
    for (int k = 0; k < KUNI_COUNT && !c.failed; ++k) {
        const Kuni& r = v.kuni[k];
        c.Field("kuni.dat", k, "chihou", r.chihou, -1, 10);
        c.Field("kuni.dat", k, "chihouB", r.chihouB, -1, 10);
        c.Clan("kuni.dat", k, "shihai", r.shihai);
        c.Field("kuni.dat", k, "taishu", r.taishu, -1, BUSHO_COUNT);
        for (uint8_t p : r.kinrin) c.Kuni("kuni.dat", k, "kinrin", p);
        for (uint8_t p : r.rinkoku) c.Kuni("kuni.dat", k, "rinkoku", p);
    }
    for (int i = 0; i < SIRO_COUNT && !c.failed; ++i) {
        const Siro& r = v.siro[i];
        c.Kuni("siro.dat", i, "kuni", r.kuni);
        c.Clan("siro.dat", i, "ownerClan", r.ownerClan);
        c.Field("siro.dat", i, "ownerGroup", r.ownerGroup, -1, GROUP_COUNT);
        c.Field("siro.dat", i, "lord", r.lord, -1, BUSHO_COUNT);
        c.Clan("siro.dat", i, "formerClan", r.formerClan);
        c.Field("siro.dat", i, "formerGroup", r.formerGroup, -1, GROUP_COUNT);
        c.Clan("siro.dat", i, "kakomiClan", r.kakomiClan);
        for (const SiroLink& l : r.michi) c.Field("siro.dat", i, "michi.neighbour", l.neighbour, -1, SIRO_COUNT);
    }
    for (int d = 0; d < CLAN_COUNT && !c.failed; ++d) {
        const Daimyouke& r = v.daimyouke[d];
        c.Field("daimyouk.dat", d, "toushu", r.toushu, -1, BUSHO_COUNT);
        c.Field("daimyouk.dat", d, "honjou", r.honjou, -1, SIRO_COUNT);
        // A clan's court title uses 255 as its none value, not -1.
        c.Field("daimyouk.dat", d, "kanshoku", r.kanshoku, 255, KANS_COUNT);
        for (int16_t h : r.yotsugi) c.Field("daimyouk.dat", d, "yotsugi", h, -1, BUSHO_COUNT);
        for (const NaiouEntry& n : r.naiouYotei) c.Field("daimyouk.dat", d, "naiouYotei", n.busho, -1, BUSHO_COUNT);
        for (const TargetKuniEntry& t : r.targetKuni) c.Kuni("daimyouk.dat", d, "targetKuni", t.kuni);
        // The planning area: its modes, the camp marks, and the clans, groups and castles the
        // computer's plans name.
        c.Field("daimyouk.dat", d, "partnerMode", r.partnerMode, -1, 3);
        c.Field("daimyouk.dat", d, "warStance", r.warStance, -1, 3);
        for (uint8_t m : r.ownCamp) c.Field("daimyouk.dat", d, "ownCamp", m, -1, 2);
        for (uint8_t k : r.keepAllies) c.Clan("daimyouk.dat", d, "keepAllies", k);
        for (uint8_t k : r.keepPacts) c.Clan("daimyouk.dat", d, "keepPacts", k);
        for (uint8_t k : r.keepDependants) c.Clan("daimyouk.dat", d, "keepDependants", k);
        for (uint8_t k : r.courtNearby) c.Clan("daimyouk.dat", d, "courtNearby", k);
        // The groups the plans work on.
        for (int16_t g : r.tozamaGroups) c.Field("daimyouk.dat", d, "tozamaGroups", g, -1, GROUP_COUNT);
        for (int16_t g : r.gouzokuGroups) c.Field("daimyouk.dat", d, "gouzokuGroups", g, -1, GROUP_COUNT);
        c.Clan("daimyouk.dat", d, "planClanA", r.planClanA);
        c.Clan("daimyouk.dat", d, "planClanB", r.planClanB);
        c.Field("daimyouk.dat", d, "fixedGouzokuGroup", r.fixedGouzokuGroup, -1, GROUP_COUNT);
        for (int i = 0; i < 7; ++i) {
            // An objective slot holds a castle, -1 when free or 999 when closed this turn.
            if (r.mokuhyouJou[i] != 999) c.Field("daimyouk.dat", d, "mokuhyouJou", r.mokuhyouJou[i], -1, SIRO_COUNT);
            if (r.shuuketsuJou[i] != 999) c.Field("daimyouk.dat", d, "shuuketsuJou", r.shuuketsuJou[i], -1, SIRO_COUNT);
        }
        c.Clan("daimyouk.dat", d, "courtStrongA", r.courtStrongA);
        c.Clan("daimyouk.dat", d, "courtStrongB", r.courtStrongB);
        for (uint8_t k : r.enemyCamp) c.Clan("daimyouk.dat", d, "enemyCamp", k);
        c.Clan("daimyouk.dat", d, "hyoutekiClan", r.hyoutekiClan);
        // Planned actions are signed bytes; Clan masks them with 0xFF, so -1 is accepted as none.
        for (int8_t k : r.plannedActions) c.Clan("daimyouk.dat", d, "plannedActions", k);
        c.Clan("daimyouk.dat", d, "partnerClan", r.partnerClan);
        for (int16_t s : r.yasenCastles) c.Field("daimyouk.dat", d, "yasenCastles", s, -1, SIRO_COUNT);
        for (int16_t s : r.munebetsuCastles) c.Field("daimyouk.dat", d, "munebetsuCastles", s, -1, SIRO_COUNT);
        for (int16_t s : r.gunCastles) c.Field("daimyouk.dat", d, "gunCastles", s, -1, SIRO_COUNT);
        c.Field("daimyouk.dat", d, "newHonjou", r.newHonjou, -1, SIRO_COUNT);
    }
    for (int g = 0; g < GROUP_COUNT && !c.failed; ++g) {
        const BushoGroup& r = v.groups[g];
        c.Field("bushog.dat", g, "head", r.head, -1, BUSHO_COUNT);
        for (int16_t h : r.heirs) c.Field("bushog.dat", g, "heirs", h, -1, BUSHO_COUNT);
        c.Field("bushog.dat", g, "homeCastle", r.homeCastle, -1, SIRO_COUNT);
        c.Clan("bushog.dat", g, "masterClan", r.masterClan);
        for (const GroupClanSlot& k : r.kankei) c.Clan("bushog.dat", g, "kankei.clan", k.clan);
        for (const GroupGroupSlot& k : r.groupKankei) c.Field("bushog.dat", g, "groupKankei.group", k.group, -1, GROUP_COUNT);
    }
    for (int b = 0; b < BUSHO_COUNT && !c.failed; ++b) {
        const Busho& r = v.busho[b];
        c.Clan("busho.dat", b, "clan", r.clan);
        c.Field("busho.dat", b, "group", r.group, -1, GROUP_COUNT);
        // Post uses 255 as none and otherwise must lie in 0..4.
        c.Field("busho.dat", b, "post", r.post, 255, 5);
        c.Field("busho.dat", b, "homeCastle", r.homeCastle, -1, SIRO_COUNT);
        c.Field("busho.dat", b, "stationCastle", r.stationCastle, -1, SIRO_COUNT);
        c.Field("busho.dat", b, "marchTarget", r.marchTarget, -1, SIRO_COUNT);
        // A general's court title is masked before the test, so a stored -1 reads as 255, the none
        // value.
        c.Field("busho.dat", b, "kanshoku", r.kanshoku & 0xFF, 255, KANS_COUNT);
        c.Clan("busho.dat", b, "originClan", r.originClan);
        c.Field("busho.dat", b, "originGroup", r.originGroup, -1, GROUP_COUNT);
        c.Field("busho.dat", b, "kin", r.kin, -1, BUSHO_COUNT);
        c.Kuni("busho.dat", b, "kinProvince", r.kinProvince);
        c.Field("busho.dat", b, "fileRecord", r.fileRecord, -1, BUSHO_COUNT);
        for (int16_t y : r.yoriki) c.Field("busho.dat", b, "yoriki", y, -1, BUSHO_COUNT);
        c.Field("busho.dat", b, "yorioya", r.yorioya, -1, BUSHO_COUNT);
        for (const BushoLevy& l : r.levy) c.Field("busho.dat", b, "levy", l.siro, -1, SIRO_COUNT);
        for (const BushoLevy& l : r.planLevy) c.Field("busho.dat", b, "planLevy", l.siro, -1, SIRO_COUNT);
    }
    // Court titles are checked only when the view carries them; a null `kans` skips this whole
    // loop.
    for (int t = 0; v.kans != nullptr && t < KANS_COUNT && !c.failed; ++t) {
        c.Equal("kans.dat", t, "number", v.kans[t].index, t);
        // The expected level comes from the fixed ranges. For example, title 40 lies between the
        // first titles 34 and 47, so it must carry level 13.
        c.Equal("kans.dat", t, "level", v.kans[t].rank, Kans_FixedLevel_Get(t));
    }
    // The flag is turned into the 1 or 0 result that the header promises.
    return c.failed ? 0 : 1;
}
