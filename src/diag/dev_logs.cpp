/*
 * Appends developer records to two logs through the piecewise Diag_File calls. KoushinLog_Append
 * writes either a dated header or raw text to the update log, and SeijiPlanLog_Write writes one
 * clan's planning record. Each record opens the file with Diag_File_Begin, writes every piece with
 * Put, PutText or Printf, and closes it with Diag_File_End, whose result it returns. Diag_File
 * keeps a single pending failure, so no two records may be open at once. The planning record reads
 * g_SysData, g_Daimyouke, g_Kuni and g_Busho, ranks provinces through Order and lists serving
 * generals through Daimyouke_ServingBushoList_Get.
 */
#include "diag/dev_logs.h"

#include <cstring>

#include "diag/diag.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"

namespace {

const char kKoushinPath[] = "Dpmf\\更新FZ内容.txt";
const char kPlanPath[] = "Dpmf\\政治前COM思考処理蓄積.txt";

const char* const kPeriods[6] = {"１、２月", "３、４月", "５、６月", "７、８月", "９、10月", "11、12月"};

// A fixed-width name field up to its first NUL.
template <size_t N>
int32_t FieldLen(const char (&field)[N])
{
    // Stops at N when the field holds no NUL, so a name that fills all N bytes is written whole
    // without reading past the array.
    int32_t n = 0;
    while (n < (int32_t)N && field[n] != '\0') ++n;
    return n;
}

template <size_t N>
void PutField(int32_t f, const char (&field)[N])
{
    // Writes the name without its NUL; an empty field gives length 0, which Diag_File_Put turns
    // into no write at all.
    Diag_File_Put(f, field, FieldLen(field));
}

// The separator with its terminator (32 bytes), the year and the period of the turn.
void PutDate(int32_t f, const char* separator)
{
    // The strlen plus one also puts the terminating NUL into the file: 31 characters plus 1 gives
    // 32 bytes for both separators used here.
    Diag_File_Put(f, separator, (int32_t)std::strlen(separator) + 1);
    Diag_File_Printf(f, "%u", (unsigned)g_SysData.year);
    Diag_File_PutText(f, "年");
    // A turn outside 0..5 writes the year with no period, so kPeriods is never indexed out of
    // range.
    if (g_SysData.turn < 6) Diag_File_PutText(f, kPeriods[g_SysData.turn]);
}

// Fills out with province numbers by ascending mark: rank 0 first, then up to 64, and within a
// rank by ascending province number; marks outside 0..64 are never listed and leftover slots stay
// 255. Example: marks {2,0,2} for provinces 0..2 with limit 5 give 1,0,2,255,255.
void Order(const KuniValueEntry* entries, uint8_t* out, int limit)
{
    std::memset(out, 255, (size_t)limit);
    int n = 0;
    for (int rank = 0; rank < 65 && n < limit; ++rank) {
        for (int k = 0; k < KUNI_COUNT && n < limit; ++k) {
            if (entries[k].mark == rank) out[n++] = (uint8_t)k;
        }
    }
}

}  // namespace

int KoushinLog_Append(int16_t kind, const char* text)
{
    // A nonzero kind appends up to 256 bytes of the text, fewer at its first NUL, in one
    // Diag_File_Append; a null text still opens and closes the file but writes nothing.
    if (kind != 0) return Diag_File_Append(kKoushinPath, text, text ? (int32_t)strnlen(text, 256) : 0);
    const int32_t f = Diag_File_Begin(kKoushinPath);
    // Without the folder the open fails, so nothing is written or reported and the result is 0.
    if (f < 0) return 0;
    PutDate(f, "==============================\n");
    Diag_File_PutText(f, "更新処理を行います。");
    // Two bytes: the line feed and its NUL.
    Diag_File_Put(f, "\n", 2);
    return Diag_File_End(f, kKoushinPath);
}

void Daimyouke_KuniImportance_Top5(uint8_t clan, uint8_t out[5])
{
    // An out-of-range clan gets all 255 rather than a read past g_Daimyouke.
    if (clan >= CLAN_COUNT) {
        std::memset(out, 255, 5);
        return;
    }
    Order(g_Daimyouke[clan].kuniJuuyou, out, 5);
}

void Daimyouke_TargetKuni_Order(uint8_t clan, uint8_t out[65])
{
    if (clan >= CLAN_COUNT) {
        std::memset(out, 255, 65);
        return;
    }
    Order(g_Daimyouke[clan].hyoutekiKuni, out, 65);
}

int Busho_ServesClan_Test(uint8_t clan, int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    // A general serves either through his own clan or, when his group is valid, through that
    // group's master clan; both are passed through Clan_Index before comparing.
    if (Clan_Index(b.clan) == clan) return 1;
    return Group_IsValid(b.group) && Clan_Index(g_BushoGroup[b.group].masterClan) == clan ? 1 : 0;
}

int32_t Daimyouke_ServingBushoList_Get(uint8_t clan, std::span<int16_t> out)
{
    // Every slot starts at -1, so the slots past the returned count stay -1.
    for (int16_t& v : out) v = -1;
    int32_t n = 0;
    // Stops when out is full, so at most out.size() generals are listed; an empty span gives 0.
    for (int16_t i = 0; i < BUSHO_COUNT && (size_t)n < out.size(); ++i) {
        if (Busho_Active_Test(i) && Busho_ServesClan_Test(clan, i)) out[(size_t)n++] = i;
    }
    return n;
}

int SeijiPlanLog_Write(uint8_t clan, uint8_t mode)
{
    // Mode 1 only calls Begin and End with no Put, which creates the file when its folder exists.
    if (mode == 1) {
        const int32_t f = Diag_File_Begin(kPlanPath);
        return f < 0 ? 0 : Diag_File_End(f, kPlanPath);
    }
    // Checked only after mode 1, so mode 1 accepts any clan number.
    if (clan >= CLAN_COUNT) return 0;
    const int32_t f = Diag_File_Begin(kPlanPath);
    if (f < 0) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    PutDate(f, "//============================\n");
    Diag_File_PutText(f, "政治前COM思考処理を終えました");
    Diag_File_Put(f, "\n", 2);
    Diag_File_PutText(f, "政治前処理を行った大名家名：");
    PutField(f, d.name);
    Diag_File_Printf(f, "家(%d)\n", (int)clan);
    // The value is printed as a signed byte.
    Diag_File_Printf(f, "システムデータ／ゲームの進行段階フラグ---[%d]\n", (int)(int8_t)g_SysData.planMode);
    Diag_File_Printf(f, "大名家データ／初期設定有効フラグ---[%d]\n", (int)d.warPlanFlag);
    Diag_File_Printf(f, "大名家データ／発展余地フラグ---[%d]\n", (int)d.enclosed);
    uint8_t top[5];
    Daimyouke_KuniImportance_Top5(clan, top);
    for (int i = 0; i < 5; ++i) {
        // Unfilled ranks (255) are printed as -1.
        Diag_File_Printf(f, "大名家データ／諸国重要度[%d]---国番号[%d]\n", i, top[i] == 255 ? -1 : (int)top[i]);
    }
    uint8_t order[65];
    Daimyouke_TargetKuni_Order(clan, order);
    for (int j = 0; j < 65; ++j) {
        const uint8_t p = order[j];
        if (p == 255) {
            Diag_File_Printf(f, "大名家データ／標的国重要度[%d]---国番号[-1]国名[%s]評価値[-1]\n", j, "-1");
            continue;
        }
        // Province names take 4 bytes with no terminator of their own; the fifth, zero byte lets
        // %s stop.
        char name[5] = {};
        std::memcpy(name, g_Kuni[p].name, 4);
        Diag_File_Printf(f, "大名家データ／標的国重要度[%d]---国番号[%d]国名[%s]評価値[%d]\n", j, (int)p, name,
                         (int)d.hyoutekiKuni[p].value);
    }
    const int target = Clan_Index(d.hyoutekiClan);
    // Any index at or past CLAN_COUNT is printed as having no target clan.
    if (target < CLAN_COUNT) {
        Diag_File_Printf(f, "大名家データ／標的大名家[%d]---", target);
        PutField(f, g_Daimyouke[target].name);
        Diag_File_PutText(f, "家です\n");
    } else {
        Diag_File_PutText(f, "標的大名家は、存在しません\n");
    }
    if (d.warPlanFlag == 0) Diag_File_PutText(f, "結果を出力しているためこの処理部では選択した国はわかりません\n");
    // For each of the seven pairs: both castles set prints both, and 999 with no assembly castle
    // or both -1 prints none. An objective without an assembly castle prints the objective alone,
    // and a -1 objective with an assembly castle prints nothing.
    for (int i = 0; i < 7; ++i) {
        const int16_t o = d.mokuhyouJou[i], s = d.shuuketsuJou[i];
        if (o != -1 && s != -1) {
            Diag_File_Printf(f, "暫定目標城[%d]---暫定集結城[%d]\n", (int)o, (int)s);
        } else if (o == 999 || (o == -1 && s == -1)) {
            Diag_File_PutText(f, "暫定目標城[なし]---暫定集結城[なし]\n");
        } else if (o != -1) {
            Diag_File_Printf(f, "暫定目標城[%d]---暫定集結城[バグです(戦略FZで再度求めております)]\n", (int)o);
        }
    }
    static const char* const kRoles[5] = {"非戦力武将：武将名：", "主戦武将：武将名：", "準主戦武将：武将名：",
                                          "兵力不足武将：武将名：", "寄騎武将：武将名："};
    // Static so the full general list stays off the stack; each call refills it.
    static int16_t serving[BUSHO_COUNT];
    const int32_t n = Daimyouke_ServingBushoList_Get(clan, serving);
    // Generals are grouped by role 0..4 in kRoles order, and by number within a role; a role
    // outside 0..4 is never printed.
    for (int role = 0; role < 5; ++role) {
        for (int32_t k = 0; k < n; ++k) {
            const Busho& b = g_Busho[serving[k]];
            if (b.jinjiRole != role) continue;
            Diag_File_PutText(f, kRoles[role]);
            PutField(f, b.familyName);
            PutField(f, b.givenName);
            Diag_File_Printf(f, "(%d)\n", (int)serving[k]);
        }
    }
    return Diag_File_End(f, kPlanPath);
}
