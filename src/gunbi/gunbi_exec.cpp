// The armament dispatcher, the cost line and the growth of a general after a command.
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"

#include "tables/list_helpers.h"
#include "tables/random.h"

void Gunbi_Command_Exec(uint8_t command)
{
    switch (command) {
    case GC_BOSHUU: Gunbi_HeishiBoshuu_Exec(g_ListWidget.listSide); break;
    case GC_TEPPOU:
        if (g_ListWidget.listSide == 0) Gunbi_TeppouKounyuu_Exec();
        else Gunbi_TeppouHaibun_Exec();
        break;
    case GC_CHIKUJOU: Gunbi_Chikujou_Exec(); break;
    case GC_FUSHIN: Gunbi_Fushin_Exec(); break;
    case GC_HYOUROU: Gunbi_HyourouZouka_Exec(); break;
    case GC_HAIJOU: Gunbi_Haijou_Exec(); break;
    case GC_HAKAI: Bouryaku_SiroHakai_Exec(); break;
    case GC_GENSHOU: Bouryaku_HyourouGenshou_Exec(); break;
    case GC_KONRAN: Bouryaku_SiroKonran_Exec(); break;
    case GC_GUNSEN: Gunbi_Gunsen_Build(); break;
    case GC_ATAKEBUNE: Gunbi_Atakebune_Build(); break;
    case GC_TEKKOUSEN: Gunbi_Tekkousen_Build(); break;
    case GC_CHUURYUU: Gunbi_Chuuryuu_Exec(); break;
    case GC_KAIJO: Gunbi_ChuuryuuKaijo_Exec(); break;
    case GC_NAIOU: Bouryaku_NaiouShinki_Exec(); break;
    case GC_NAIOU_YOTEI: Bouryaku_NaiouYotei_Exec(); break;
    case GC_CHOURYAKU_SAMURAI: Bouryaku_ChouryakuSamurai_Exec(); break;
    case GC_CHOURYAKU_JOUSHU: Bouryaku_ChouryakuJoushu_Exec(); break;
    case GC_FUONKA: Bouryaku_Fuonka_Exec(); break;
    default: break;
    }
}

namespace {

// A money figure for the cost line (s32): a cost beyond the field shows as its largest value.
int32_t Money_Show(uint64_t cost)
{
    // Costs above the s32 range show as 0x7FFFFFFF instead of wrapping negative. For example,
    // 500,000 tekkousen at 5000 each cost 2,500,000,000, and that shows as 2,147,483,647.
    return cost > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(cost);
}

}  // namespace

// Fills the CP and money figures of the cost line for one command. CP starts at 1, and only the
// cases that set it change it. Money is gathered in 64 bits so that amount times price cannot
// overflow before Money_Show caps it.
void Gunbi_Cost_Compute(uint8_t command)
{
    ClanLists& r = g_ClanLists;
    const int16_t castle = Work_Siro();
    const int16_t busho = Work_Busho();
    const int16_t target = GUNBI_TARGET_BUSHO;
    uint64_t money = 0;
    uint8_t cp = 1;
    switch (command) {
    // 10 money per recruit, the same rate the recruiting executor charges at its paying stage.
    case GC_BOSHUU: money = uint64_t{Gunbi_Amount_Get()} * 10u; break;
    case GC_TEPPOU:
        cp = Gunbi_TeppouCp_Get(castle);
        money = Gunbi_TeppouCost_Get();
        break;
    case GC_CHIKUJOU: cp = 3; money = Gunbi_ChikujouCost_Get(); break;
    case GC_FUSHIN: money = Gunbi_FushinCost_Get(); break;
    case GC_HYOUROU: money = Gunbi_HyourouCost_Get(); break;
    case GC_HAIJOU: cp = 2; money = Gunbi_HaijouCost_Get(castle, busho); break;
    case GC_HAKAI: cp = 2; money = Bouryaku_HakaiCost_Get(Work_TargetSiro()); break;
    case GC_GENSHOU: cp = 2; money = Bouryaku_GenshouCost_Get(Work_TargetSiro()); break;
    case GC_KONRAN: cp = 2; money = Bouryaku_KonranCost_Get(Work_TargetSiro()); break;
    // 100, 500 and 5000 per ship are the prices of the build executor's ship table, so the cost
    // line and the payment agree.
    case GC_GUNSEN: money = uint64_t{Gunbi_Amount_Get()} * 100u; break;
    case GC_ATAKEBUNE: money = uint64_t{Gunbi_Amount_Get()} * 500u; break;
    case GC_TEKKOUSEN: money = uint64_t{Gunbi_Amount_Get()} * 5000u; break;
    case GC_CHUURYUU: money = Gunbi_ChuuryuuCost_Get(); break;
    // Lifting a stationing costs no money but still keeps the default of 1 CP.
    case GC_KAIJO: money = 0; break;
    case GC_NAIOU:
        cp = Bouryaku_NaiouCp_Get(target);
        money = Bouryaku_NaiouShinkiCost_Get(target);
        break;
    case GC_NAIOU_YOTEI:
        cp = Bouryaku_NaiouCp_Get(target);
        money = Bouryaku_NaiouYoteiCost_Get(target);
        break;
    case GC_CHOURYAKU_SAMURAI: cp = 2; money = Bouryaku_ChouryakuSamuraiCost_Get(target); break;
    case GC_CHOURYAKU_JOUSHU:
        cp = Bouryaku_ChouryakuJoushuCp_Get(target);
        money = Bouryaku_ChouryakuJoushuCost_Get(target);
        break;
    case GC_FUONKA: money = Bouryaku_FuonkaCost_Get(g_CommandWork.clanChoice); break;
    // An unknown command returns before writing, so the previous cost line stays as it was.
    default: return;
    }
    // Both fields of the cost line are written together, only after a known command chose them.
    r.gunbiCp = cp;
    r.gunbiMoney = Money_Show(money);
}

namespace {

void Keiken_Grow_One(int16_t busho)
{
    // An invalid general index gets nothing, which also covers empty retainer slots passed in by
    // Grow_WithRetainers.
    if (!Busho_IsValid(busho)) return;
    // The draw from Rand_Mod(4) is added to experience with saturation, so experience never wraps
    // past 65535.
    const int add = Rand_Mod(4);
    Sat_U16_AddCap(g_Busho[busho].experience, add, 65535);
}

void Ability_Grow_One(int16_t busho, bool chibo)
{
    if (!Busho_IsValid(busho)) return;
    // Growth happens only when the draw comes to 9, so most calls change nothing.
    if (Rand_Mod(10) != 9) return;
    // The chibo flag picks which of the two fields grows; both callers fix it with a lambda.
    uint8_t& field = chibo ? g_Busho[busho].chibo : g_Busho[busho].seiji;
    // One point per success, held at 250 at most.
    Sat_U8_AddCap(field, 1, 250);
}

// The general, then each of his attached retainers with a draw of his own.
template <typename F>
void Grow_WithRetainers(int16_t busho, F grow)
{
    // An invalid lead general ends the walk at once, so his retainers are not grown either.
    if (!Busho_IsValid(busho)) return;
    grow(busho);
    // Retainers are read from yoriki in order up to Busho_YorikiCount_Get, and each gets a
    // separate random draw through grow.
    const int n = Busho_YorikiCount_Get(busho);
    for (int i = 0; i < n; ++i) grow(g_Busho[busho].yoriki[i]);
}

}  // namespace

void Busho_Keiken_Grow(int16_t busho)
{
    Grow_WithRetainers(busho, Keiken_Grow_One);
}

void Busho_Seijiryoku_Grow(int16_t busho)
{
    Grow_WithRetainers(busho, [](int16_t b) { Ability_Grow_One(b, false); });
}

void Busho_Chibou_Grow(int16_t busho)
{
    Grow_WithRetainers(busho, [](int16_t b) { Ability_Grow_One(b, true); });
}
