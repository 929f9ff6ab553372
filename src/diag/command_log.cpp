// The command log: the file, the line forms, the turn header and the entries of every kind.
#include "diag/command_log.h"

#include <cstdio>
#include <cstring>

#include "command/command_work.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "diag/senryaku_plan.h"
#include "map/route_search.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"

namespace {

// ---- the line forms ----------------------------------------------------------------------------

const char kSeparator[] = "//============================\n";  // written with its NUL: 32 bytes

// A built line: label, names and number fields, closed by a line feed and a NUL.
struct LogLine {
    // The line being built; bytes past len are undefined until L_End writes the ending.
    char buf[256];
    // Bytes written so far; L_Bytes keeps it at most kLineMax.
    int32_t len;
};

// A built line holds at most 127 bytes with its line end; anything beyond is left out.
const int32_t kLineMax = 125;

void L_Bytes(LogLine& l, const char* p, int32_t n)
{
    if (n <= 0) return;
    // Clips so len never exceeds 125, leaving room for L_End's line feed and NUL. Example: len 120
    // and n 10 copy only 5 bytes.
    if (l.len + n > kLineMax) n = kLineMax - l.len;
    if (n <= 0) return;
    std::memcpy(l.buf + l.len, p, (size_t)n);
    l.len += n;
}

void L_Begin(LogLine& l, const char* label)
{
    l.len = 0;
    // Starts the line over; a label longer than 125 bytes is clipped like any other text.
    L_Bytes(l, label, (int32_t)std::strlen(label));
}

void L_Text(LogLine& l, const char* text)
{
    L_Bytes(l, text, (int32_t)std::strlen(text));
}

// A name field up to its first NUL, at most its width.
void L_Field(LogLine& l, const char* field, int32_t width)
{
    int32_t n = 0;
    while (n < width && field[n] != '\0') ++n;
    L_Bytes(l, field, n);
}

// The value in decimal, cut to its first `width` characters, NUL-padded to `width`.
void L_Number(LogLine& l, int64_t value, int32_t width)
{
    char digits[32];
    // A 64-bit value has at most 20 digits and a sign, which fits digits[32].
    std::snprintf(digits, sizeof digits, "%lld", (long long)value);
    char field[32] = {};
    const int32_t n = (int32_t)std::strlen(digits);
    // Example: 12345 with width 4 writes 1234; 7 with width 4 writes 7 and three NULs, so number
    // fields carry NUL bytes into the file.
    std::memcpy(field, digits, (size_t)(n < width ? n : width));
    L_Bytes(l, field, width);
}

void L_Bracket(LogLine& l, int64_t value)
{
    L_Text(l, "(");
    L_Number(l, value, 4);
    L_Text(l, ")");
}

// A castle, general, province or court title: its name and its own number in brackets; a
// number that names no record gives an empty name and -1.
void L_Siro(LogLine& l, int32_t castle)
{
    // A castle number that names no record writes only (-1), with no name.
    if (!Siro_IsValid(castle)) return L_Bracket(l, -1);
    L_Field(l, g_Siro[castle].name, 8);
    // The bracket shows the record's own number field, not its index in the table.
    L_Bracket(l, g_Siro[castle].number);
}

void L_Busho(LogLine& l, int32_t busho)
{
    if (!Busho_IsValid(busho)) return L_Bracket(l, -1);
    L_Field(l, g_Busho[busho].familyName, 8);
    L_Field(l, g_Busho[busho].givenName, 8);
    L_Bracket(l, g_Busho[busho].number);
}

void L_Kuni(LogLine& l, int32_t kuni)
{
    if (!Kuni_IsValid(kuni)) return L_Bracket(l, -1);
    L_Field(l, g_Kuni[kuni].name, 4);
    L_Bracket(l, g_Kuni[kuni].index);
}

void L_Kans(LogLine& l, int32_t kans)
{
    // Court-title numbers are bounded against KANS_COUNT here rather than by a validity helper.
    if (kans < 0 || kans >= KANS_COUNT) return L_Bracket(l, -1);
    L_Field(l, g_Kans[kans].name, 10);
    L_Bracket(l, g_Kans[kans].index);
}

void L_End(int32_t f, LogLine& l)
{
    // L_Bytes keeps len at 125 or less, so both bytes fit well inside buf; the NUL is counted in
    // len and written to the file with the text.
    l.buf[l.len++] = '\n';
    l.buf[l.len++] = '\0';
    Diag_File_Put(f, l.buf, l.len);
}

void Put_Separator(int32_t f)
{
    // sizeof counts the terminating NUL, so the separator goes out as 32 bytes, NUL included.
    Diag_File_Put(f, kSeparator, (int32_t)sizeof kSeparator);
}

// One built line of a label and a record.
void Line_Siro(int32_t f, const char* label, int32_t castle)
{
    LogLine l;
    L_Begin(l, label);
    L_Siro(l, castle);
    L_End(f, l);
}

void Line_Busho(int32_t f, const char* label, int32_t busho)
{
    LogLine l;
    L_Begin(l, label);
    L_Busho(l, busho);
    L_End(f, l);
}

void Line_Number(int32_t f, const char* label, int64_t value, int32_t width)
{
    LogLine l;
    L_Begin(l, label);
    L_Number(l, value, width);
    L_End(f, l);
}

// The house name of a clan (empty for a number that names no clan), up to its first NUL.
void HouseName(int32_t clan, char out[11])
{
    out[0] = '\0';
    if (clan < 0 || clan >= CLAN_COUNT) return;
    int n = 0;
    while (n < 10 && g_Daimyouke[clan].name[n] != '\0') out[n] = g_Daimyouke[clan].name[n], ++n;
    out[n] = '\0';
}

// A fixed-width name as a zero-terminated text (at most 10 bytes).
void FieldText(const char* field, int32_t width, char out[11])
{
    int n = 0;
    while (n < width && n < 10 && field[n] != '\0') out[n] = field[n], ++n;
    out[n] = '\0';
}

void Put_Funds(int32_t f, uint8_t clan)
{
    const Daimyouke& d = g_Daimyouke[clan];
    // The clan's funds, spendable funds and kokudaka, in fixed-width fields, head every stage-1
    // entry.
    Diag_File_Printf(f, "大名家資金：%10d金(大名家使用可能資金%10d金)　大名家石高：%5d石\n", (int)d.shikin,
                     (int)(int32_t)d.commandMoney, (int)d.kokudaka);
}

// ---- what the lines read -----------------------------------------------------------------------

// The lists of CommandWork lie at odd offsets of a packed block: read entries by bytes.
int16_t At(const void* list, int32_t capacity, int32_t row)
{
    // Rows outside 0..capacity-1 read as -1, which the line writers turn into (-1).
    if (row < 0 || row >= capacity) return -1;
    int16_t v;
    // memcpy avoids an unaligned int16_t read; 2 * row is the byte offset of the row.
    std::memcpy(&v, static_cast<const char*>(list) + 2 * row, sizeof v);
    return v;
}

// Each castle list has its own selected row.
int16_t SiroA() { return At(g_CommandWork.siroListA, CW_SIRO_MAX, g_CommandWork.siroRowA); }
int16_t SiroB() { return At(g_CommandWork.siroListB, CW_SIRO_MAX, g_CommandWork.siroRowB); }
// Both general lists share the one bushoRow.
int16_t BushoA() { return At(g_CommandWork.bushoListA, CW_BUSHO_MAX, g_CommandWork.bushoRow); }
int16_t BushoB() { return At(g_CommandWork.bushoListB, CW_BUSHO_MAX, g_CommandWork.bushoRow); }
// The target general of the stratagems and the envoy of the court-title command.
int16_t TargetBusho() { return g_CommandWork.workWordA; }

int32_t ListCount(int16_t count, int32_t capacity)
{
    // Clamps a stored count into 0..capacity so loops never pass the list's end; example: count -3
    // gives 0.
    return count < 0 ? 0 : count > capacity ? capacity : count;
}

// ---- kind 0: the turn header ------------------------------------------------------------------

void Write_TurnHeader(int32_t f)
{
    static const char* const kPeriods[6] = {"１、２月", "３、４月", "５、６月", "７、８月", "９、10月", "11、12月"};
    static const char* const kPhases[6] = {"更新処理を行います。", "政治処理を行います。", "外交処理を行います。",
                                           "軍備処理を行います。", "戦略処理を行います。", "合戦処理を行います。"};
    Put_Separator(f);
    Diag_File_Printf(f, "%u", (unsigned)g_SysData.year);
    Diag_File_PutText(f, "年");
    // Turn values 6 and up write no period.
    if (g_SysData.turn < 6) Diag_File_PutText(f, kPeriods[g_SysData.turn]);
    char phase[20] = {};
    // Phases 4..9 pick the six phase texts; exactly 20 bytes are copied into the zeroed field, and
    // the whole field is written, NULs and all.
    if (g_AppState.phase >= 4 && g_AppState.phase <= 9) std::memcpy(phase, kPhases[g_AppState.phase - 4], 20);
    Diag_File_Put(f, phase, 20);
    // The line feed goes out with its NUL, 2 bytes.
    Diag_File_Put(f, "\n", 2);
}

// ---- kinds 1..22: politics ----------------------------------------------------------------------

const char* const kSeijiNames[23] = {
    nullptr,  "本城移動", "開墾",   "楽市楽座", "鉱山開発", "築港",     "兵農分離", "矢銭",
    "棟別銭", "道普請",   "城主任命", "太守任命", "居城変更", "転封",     "婚姻",     "加増",
    "官職",   "寄騎配備", "追放",     "隠居",     "世継変更", "家督譲渡", "世継昇格",
};

void Put_Entering(int32_t f, const char* name)
{
    Diag_File_PutText(f, name);
    Diag_File_PutText(f, "処理に入ります。\n");
}

void Put_Done(int32_t f, const char* name)
{
    Diag_File_PutText(f, name);
    Diag_File_PutText(f, "処理実行しました。\n");
}

void Seiji_Details(int32_t f, int16_t kind)
{
    CommandWork& w = g_CommandWork;
    // Kinds 20..22 start with no separator.
    if (kind <= 19) Put_Separator(f);
    // Most kinds close with this general as the 実行武将 line after the switch.
    const int16_t exec = BushoA();
    switch (kind) {
    case 1:
        Line_Siro(f, "移動先の城：", SiroA());
        break;
    case 2: case 3: case 4: case 6: case 7: case 8:
        // Kinds 2, 3, 4, 6, 7 and 8 list every castle of list B, up to its clamped count.
        for (int32_t i = 0; i < ListCount(w.siroCountB, CW_SIRO_MAX); ++i) Line_Siro(f, "実行城：", w.siroListB[i]);
        break;
    case 5:
        Line_Siro(f, "実行城：", SiroA());
        break;
    case 9:
        Line_Siro(f, "選択城：", w.targetChoice);
        Line_Siro(f, "ルート城：", SiroA());
        break;
    case 10:
        Line_Siro(f, "任命城：", SiroB());
        break;
    case 11: {
        LogLine l;
        L_Begin(l, "任命国：");
        L_Kuni(l, w.kuniTop);
        L_End(f, l);
        break;
    }
    case 12:
        Line_Siro(f, "現居城：", Busho_IsValid(exec) ? g_Busho[exec].homeCastle : -1);
        Line_Siro(f, "新居城：", SiroA());
        break;
    case 13:
        // 転封 lists both the castles taken (list A) and the castles given (list B) before the home
        // castles.
        for (int32_t i = 0; i < ListCount(w.siroCountA, CW_SIRO_MAX); ++i) Line_Siro(f, "没収城：", w.siroListA[i]);
        for (int32_t i = 0; i < ListCount(w.siroCountB, CW_SIRO_MAX); ++i) Line_Siro(f, "貰い城：", w.siroListB[i]);
        Line_Siro(f, "現居城：", Busho_IsValid(exec) ? g_Busho[exec].homeCastle : -1);
        Line_Siro(f, "新居城：", w.targetChoice);
        break;
    case 15: {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", (int)w.targetChoice);
        LogLine l;
        L_Begin(l, "加増額：");
        L_Text(l, digits);
        L_End(f, l);
        break;
    }
    case 16: {
        LogLine l;
        L_Begin(l, "旧官職：");
        L_Kans(l, Busho_IsValid(exec) ? (int32_t)g_Busho[exec].kanshoku : -1);
        L_End(f, l);
        L_Begin(l, "新官職：");
        // KANS_NONE is written as (-1).
        L_Kans(l, w.clanChoice == KANS_NONE ? -1 : (int32_t)w.clanChoice);
        L_End(f, l);
        break;
    }
    case 17: {
        // listSide 1 means placement under the clan directly; any other value means assignment to
        // a patron.
        const int patron = g_ListWidget.listSide != 1;
        Diag_File_PutText(f, patron ? "寄騎処理です。\n" : "大名家直属処理です。\n");
        for (int32_t i = 0; i < ListCount(w.bushoCountA, CW_BUSHO_MAX); ++i) {
            Line_Busho(f, "配属武将：", w.bushoListA[i]);
        }
        // The patron's number is read from the selected row of castle list A and written as a
        // general.
        if (patron) Line_Busho(f, "寄親武将：", SiroA());
        // Returns early, so kind 17 writes no 実行武将 line.
        return;
    }
    case 21:
        Line_Busho(f, "新当主：", exec);
        // The second line names the general whose number is the chosen row itself.
        Line_Busho(f, "新当主：", w.bushoRow);
        return;
    default:
        break;
    }
    Line_Busho(f, "実行武将：", exec);
}

void Write_Seiji(int32_t f, uint8_t clan, int16_t kind, int16_t stage)
{
    if (stage == CLOG_ENTER) {
        Put_Funds(f, clan);
        Put_Entering(f, kSeijiNames[kind]);
    } else if (stage == CLOG_DETAILS) {
        Seiji_Details(f, kind);
    } else if (stage == CLOG_DONE) {
        // 隠居 (kind 19) at the done stage also names the general from list A.
        if (kind == 19) Line_Busho(f, "登場武将：", BushoA());
        Put_Done(f, kSeijiNames[kind]);
    }
}

// ---- kinds 23..55: diplomacy -------------------------------------------------------------------

enum : uint8_t { TARGET_NONE = 0, TARGET_CLAN = 1, TARGET_GROUP = 2 };

struct GaikouLogKind {
    const char* family;  // heading up to the hyphen
    const char* verb;
    // Which name line the details stage writes: the chosen clan's house, the group from castle row
    // B, or none.
    uint8_t target;
    uint8_t result;      // 1: "結果値" line at stage 2
};

// Indexed by kind - 23; the empty entry is kind 52, which Write_Gaikou handles before indexing.
const GaikouLogKind kGaikouKinds[33] = {
    {"外交共通コマンド", "使者派遣", TARGET_CLAN, 1},   // 23
    {"外交共通コマンド", "婚姻", TARGET_CLAN, 1},
    {"外交共通コマンド", "同盟解消", TARGET_CLAN, 1},
    {"外交共通コマンド", "従属要求", TARGET_CLAN, 1},
    {"外交共通コマンド", "被従属", TARGET_CLAN, 1},
    {"外交共通コマンド", "従属解消", TARGET_CLAN, 1},
    {"外交共通コマンド", "和議", TARGET_CLAN, 1},
    {"外交共通コマンド", "総和僕", TARGET_CLAN, 1},     // 30
    {"外交共通コマンド", "不戦同盟", TARGET_CLAN, 1},
    {"外交共通コマンド", "軍事同盟", TARGET_CLAN, 1},
    {"外交共通コマンド", "独立", TARGET_CLAN, 1},
    {"外交共通コマンド", "臣従要求", TARGET_CLAN, 1},
    {"外交共通コマンド", "国替え", TARGET_CLAN, 1},
    {"外交共通コマンド", "盟主変更", TARGET_CLAN, 1},
    {"豪族コマンド", "和議", TARGET_GROUP, 0},          // 37
    {"豪族コマンド", "使者派遣", TARGET_GROUP, 1},
    {"豪族コマンド", "外様ｲﾋ", TARGET_GROUP, 1},
    {"豪族コマンド", "陣営移動", TARGET_GROUP, 1},      // 40
    {"外様コマンド", "使者派遣", TARGET_GROUP, 0},
    {"外様コマンド", "譜代ｲﾋ", TARGET_GROUP, 0},
    {"外様コマンド", "追放", TARGET_GROUP, 0},
    {"本願寺コマンド", "使者派遣", TARGET_NONE, 0},
    {"本願寺コマンド", "婚姻", TARGET_NONE, 1},
    {"本願寺コマンド", "和議", TARGET_NONE, 1},
    {"本願寺コマンド", "軍事同盟", TARGET_NONE, 1},
    {"本願寺コマンド", "同盟破棄", TARGET_NONE, 1},
    {"朝廷コマンド", "使者派遣", TARGET_NONE, 0},
    {"朝廷コマンド", "官職", TARGET_NONE, 0},           // 50
    {"朝廷コマンド", "停戦勧告", TARGET_CLAN, 1},
    {nullptr, nullptr, TARGET_NONE, 0},                 // 52: the court aim
    {"幕府コマンド", "使者派遣", TARGET_NONE, 0},
    {"幕府コマンド", "幕府推戴", TARGET_NONE, 1},
    {"幕府コマンド", "包囲網", TARGET_CLAN, 1},         // 55
};

void Put_Executor(int32_t f, int16_t busho)
{
    // Names stay empty for an invalid general, and the line is still written.
    char family[11] = {}, given[11] = {};
    if (Busho_IsValid(busho)) {
        FieldText(g_Busho[busho].familyName, 8, family);
        FieldText(g_Busho[busho].givenName, 8, given);
    }
    Diag_File_Printf(f, "実行武将：%s%s\n", family, given);
}

void Write_Gaikou(int32_t f, uint8_t clan, int16_t kind, int16_t stage)
{
    if (kind == 52) {
        if (stage == CLOG_ENTER) {
            Put_Funds(f, clan);
            Put_Entering(f, "朝廷武家貴族");
        } else if (stage == CLOG_DONE) {
            Put_Done(f, "朝廷武家貴族");
        }
        return;
    }
    // Kinds 23..55 only reach here, so kind - 23 stays inside the 33 entries.
    const GaikouLogKind& k = kGaikouKinds[kind - 23];
    if (stage == CLOG_ENTER) {
        Put_Funds(f, clan);
        Diag_File_Printf(f, "%s-%s\n", k.family, k.verb);
    } else if (stage == CLOG_DETAILS) {
        char name[11] = {};
        if (k.target == TARGET_CLAN) {
            HouseName(g_CommandWork.clanChoice, name);
            Diag_File_Printf(f, "対象大名家：%s\n", name);
        } else if (k.target == TARGET_GROUP) {
            // The target group number is read from the castle B selection.
            const int16_t g = SiroB();
            if (Group_IsValid(g)) FieldText(g_BushoGroup[g].name, 10, name);
            Diag_File_Printf(f, "対象武将Ｇ：%s\n", name);
        }
        Put_Executor(f, BushoA());
        // The court-title command (kind 50) adds its envoy as a second line.
        if (kind == 50) Put_Executor(f, TargetBusho());
    } else if (stage == CLOG_DONE) {
        // Only kinds whose result flag is 1 log resultWord before the closing line.
        if (k.result) Diag_File_Printf(f, "結果値：%d\n", (int)g_CommandWork.resultWord);
        Diag_File_Printf(f, "%s-%s終了\n", k.family, k.verb);
    }
}

// ---- kinds 56..74: armament and stratagems -------------------------------------------------------

enum ValueId : uint8_t {
    // Each id picks its label from kValueNames and its field in Value_Get; V_END closes a list.
    V_END = 0, V_HEISHI, V_TEPPOU, V_KEIKEN, V_SEIJI, V_KOKUDAKA, V_SHUUKAKU, V_CHIANDO, V_CHIAN,
    V_GUNSEN, V_ATAKE, V_TEKKOU, V_MACHI, V_LEVEL, V_HYOUROU, V_HIROU, V_SHIHAI,
};

// In ValueId order; entry 0 is V_END's empty text.
const char* const kValueNames[] = {
    "", "兵士数", "鉄砲数", "経験値", "武治力", "城石高", "収穫率", "治安度", "治安",
    "軍船数", "安宅船数", "鉄甲船数", "城下町", "城郭LV", "兵糧数", "農兵疲労度", "支配安定度",
};

struct GunbiLogKind {
    const char* name;    // the entering and done texts' head
    const char* prefix;  // P
    const char* amount;  // X, null without amount panel
    const char* costLabel;
    // Zero-filled after the listed ids, so the V_END value stops Put_Values.
    ValueId values[6];
    uint8_t after;       // 1: the after-values are written at stage 4
};

// Indexed by kind - 56, for kinds 56..74.
const GunbiLogKind kGunbiKinds[19] = {
    {"軍備兵士募集", "募集", "兵士募集", "兵士募集費用：", {V_HEISHI, V_KEIKEN, V_SEIJI, V_KOKUDAKA, V_SHUUKAKU, V_CHIANDO}, 1},
    {"軍備鉄砲購入", "購入", "鉄砲購入", "鉄砲購入費用：", {V_TEPPOU, V_KEIKEN, V_SEIJI, V_CHIANDO}, 1},
    {"軍備軍船建造", "軍船建造", "軍船建造", "軍船建造費用：", {V_GUNSEN, V_MACHI, V_KEIKEN, V_SEIJI}, 1},
    {"軍備安宅船建造", "安宅船建造", "安宅船建造", "安宅船建造費用：", {V_ATAKE, V_MACHI, V_KEIKEN, V_SEIJI}, 1},
    {"軍備手甲船建造", "鉄甲船建造", "鉄甲船建造", "鉄甲船建造費用：", {V_TEKKOU, V_MACHI, V_KEIKEN, V_SEIJI}, 1},
    {"軍備武将駐留", "駐留", nullptr, "駐留費用：", {V_KEIKEN, V_SEIJI}, 1},
    {"軍備武将解除", "駐留解除", nullptr, "駐留解除費用：", {V_KEIKEN, V_SEIJI}, 1},
    {"軍備築城", "築城", nullptr, "築城前費用：", {V_KEIKEN, V_SEIJI, V_LEVEL}, 1},
    {"軍備城の普請", "城普請", nullptr, "城普請前費用：", {V_KEIKEN, V_SEIJI, V_LEVEL, V_CHIAN}, 1},
    {"軍備兵糧の増加", "兵糧増加", "兵糧増加", "兵糧増加費用：", {V_HYOUROU, V_KEIKEN, V_SEIJI}, 1},
    {"軍備廃城", "廃城", nullptr, "廃城費用：", {V_KEIKEN, V_SEIJI, V_LEVEL}, 1},
    {"謀略城の破壊", "城破壊", nullptr, "城破壊費用：", {V_KEIKEN, V_SEIJI, V_LEVEL, V_CHIAN, V_SHIHAI}, 1},
    {"謀略兵糧の減少", "兵糧減", nullptr, "兵糧減費用：", {V_KEIKEN, V_SEIJI, V_HYOUROU, V_CHIAN, V_SHIHAI}, 1},
    {"謀略城の混乱", "城混乱", nullptr, "城混乱費用：", {V_KEIKEN, V_SEIJI, V_HIROU, V_CHIAN, V_SHIHAI}, 1},
    {"謀略内応工作（新規）", "内応工作新規", nullptr, "内応工作新規費用：", {V_KEIKEN, V_SEIJI}, 1},
    {"謀略内応工作（予定済み）", "内応工作予定", nullptr, "内応工作予定費用：", {V_KEIKEN, V_SEIJI}, 0},
    {"謀略調略（侍大将）", "調略工作予定", nullptr, "調略工作予定費用：", {V_KEIKEN, V_SEIJI}, 0},
    {"謀略調略（城主・家老）", "調略工作予定", nullptr, "調略工作予定費用：", {V_KEIKEN, V_SEIJI}, 0},
    {"謀略隣国の不穏化", "不穏化", nullptr, "不穏化費用：", {V_KEIKEN, V_SEIJI, V_CHIAN, V_SHIHAI}, 1},
};

// The castle of the command (the castle values are read from it).
int16_t Gunbi_Place(int16_t kind)
{
    // Kinds 64 and 65 take targetChoice, stratagems from 67 on take castle row B, all others
    // castle row A.
    if (kind == 64 || kind == 65) return g_CommandWork.targetChoice;
    if (kind >= 67) return SiroB();
    return SiroA();
}

int16_t Gunbi_Exec(int16_t kind)
{
    // Stratagems 67..73 take the executor from list B; every other kind, 74 included, from list A.
    return kind >= 67 && kind <= 73 ? BushoB() : BushoA();
}

// A value that reads no record (an unknown general or castle) is -1.
int64_t Value_Get(ValueId v, int16_t busho, int16_t castle)
{
    const Busho* b = Busho_IsValid(busho) ? &g_Busho[busho] : nullptr;
    const Siro* s = Siro_IsValid(castle) ? &g_Siro[castle] : nullptr;
    switch (v) {
    case V_HEISHI: return b ? b->heishi : -1;
    case V_TEPPOU: return b ? b->teppou : -1;
    case V_KEIKEN: return b ? b->experience : -1;
    case V_SEIJI: return b ? b->seiji : -1;
    case V_KOKUDAKA: return s ? s->kokudaka : -1;
    case V_SHUUKAKU: return s ? s->shuukaku : -1;
    // Both chian ids read the same castle field.
    case V_CHIANDO: case V_CHIAN: return s ? s->chian : -1;
    case V_GUNSEN: return s ? s->gunsen : -1;
    case V_ATAKE: return s ? s->atakebune : -1;
    case V_TEKKOU: return s ? s->tekkousen : -1;
    case V_MACHI: return s ? s->joukamachi : -1;
    case V_LEVEL: return s ? s->level : -1;
    case V_HYOUROU: return s ? s->hyourou : -1;
    case V_HIROU: return s ? s->nouheiFatigue : -1;
    case V_SHIHAI: return s ? s->support : -1;
    default: return -1;
    }
}

int64_t Gunbi_Cost(int16_t kind)
{
    const int32_t amount = g_ListWidget.amount;
    const int16_t place = Gunbi_Place(kind);
    const int16_t target = TargetBusho();
    const int32_t level = Siro_IsValid(place) ? g_Siro[place].level : 0;
    switch (kind) {
    // Cost per unit: kind 56 is 10 each, so 30 soldiers cost 300; kinds 58, 59 and 60 cost 100,
    // 500 and 5000 each.
    case 56: return (int64_t)amount * 10;
    case 57: return Gunbi_TeppouCost_Get();
    case 58: return (int64_t)amount * 100;
    case 59: return (int64_t)amount * 500;
    case 60: return (int64_t)amount * 5000;
    case 61: case 62: return Gunbi_ChuuryuuCost_Get();
    case 63: return Gunbi_ChikujouCost_Get();
    case 64: return Gunbi_FushinCost_Get();
    // Kind 65 charges 3 per full ten: amount 25 gives 2 * 3 = 6.
    case 65: return (int64_t)(amount / 10) * 3;
    case 66: return Gunbi_HaijouCost_Get(place, Gunbi_Exec(kind));
    // Kinds 67 and 68 scale with the castle level, 0 for an invalid castle: level 4 gives 200 and
    // 120.
    case 67: return (int64_t)level * 50;
    case 68: return (int64_t)level * 30;
    case 69: return Bouryaku_KonranCost_Get(place);
    case 70: return Bouryaku_NaiouShinkiCost_Get(target);
    case 71: return Bouryaku_NaiouYoteiCost_Get(target);
    case 72: return Bouryaku_ChouryakuSamuraiCost_Get(target);
    case 73: return Bouryaku_ChouryakuJoushuCost_Get(target);
    case 74: return Bouryaku_FuonkaCost_Get(g_CommandWork.clanChoice);
    default: return 0;
    }
}

// The second castle of a station (61) or of its end (62).
int16_t Station_Second(int16_t kind, int16_t exec)
{
    // For 61 the destination is the chosen target; for 62 it is the home castle, else the station
    // castle.
    if (kind == 61) return g_CommandWork.targetChoice;
    if (!Busho_IsValid(exec)) return -1;
    return g_Busho[exec].homeCastle != -1 ? g_Busho[exec].homeCastle : g_Busho[exec].stationCastle;
}

void Put_Relation(int32_t f, uint8_t clan, const GunbiLogKind& k)
{
    static const char* const kShort[9] = {"なし", "交戦", "不戦", "軍事", "盟主", "従属", "臣従", "主筋", "宿敵"};
    LogLine l;
    L_Begin(l, k.prefix);
    L_Text(l, "外交関係：");
    const int16_t castle = SiroB();
    if (Siro_IsValid(castle)) {
        const int owner = Clan_Index(g_Siro[castle].ownerClan);
        // Only a castle owned by a clan below CLAN_COUNT gives a relation word; otherwise the line
        // ends after the label.
        if (owner < CLAN_COUNT) {
            const uint8_t rel = g_Daimyouke[clan].gaikou[owner].kind;
            // Relation kinds 0..8 have words, each copied as exactly 4 bytes; larger kinds write
            // nothing.
            if (rel <= 8) L_Bytes(l, kShort[rel], 4);
        }
    }
    L_End(f, l);
}

// The target general's clan line of kinds 71..73.
void Put_TargetClan(int32_t f, int16_t kind, const char* label)
{
    const int16_t target = TargetBusho();
    LogLine l;
    L_Begin(l, label);
    if (Busho_IsValid(target)) {
        const Busho& t = g_Busho[target];
        const int clan = Clan_Index(t.clan);
        // A clan member shows his clan's name; for kind 72 an unaffiliated target shows his
        // group's name, or なし; kinds 71 and 73 then show only the number.
        if (clan < CLAN_COUNT) {
            L_Field(l, g_Daimyouke[clan].name, 10);
        } else if (kind == 72 && Group_IsValid(t.group)) {
            L_Field(l, g_BushoGroup[t.group].name, 10);
        } else if (kind == 72) {
            L_Text(l, "なし");
        }
        L_Bracket(l, t.number);
    } else {
        L_Bracket(l, -1);
    }
    L_End(f, l);
}

void Put_Values(int32_t f, const GunbiLogKind& k, const char* when, int16_t busho, int16_t castle)
{
    for (ValueId v : k.values) {
        if (v == V_END) break;
        char label[64];
        // Label is prefix, before/after word and value name, e.g. 募集 + 前 + 兵士数 + ：.
        std::snprintf(label, sizeof label, "%s%s%s：", k.prefix, when, kValueNames[v]);
        Line_Number(f, label, Value_Get(v, busho, castle), 10);
    }
}

void Put_GunbiFunds(int32_t f, uint8_t clan, const GunbiLogKind& k, const char* when)
{
    char label[64];
    std::snprintf(label, sizeof label, "大名家資金%s%s：", k.prefix, when);
    // Funds get a 20-character field, twice the width of the other numbers.
    Line_Number(f, label, g_Daimyouke[clan].shikin, 20);
}

void Gunbi_Details(int32_t f, uint8_t clan, int16_t kind)
{
    const GunbiLogKind& k = kGunbiKinds[kind - 56];
    const int16_t exec = Gunbi_Exec(kind);
    const int16_t place = Gunbi_Place(kind);
    Put_Separator(f);
    if (kind == 61) {
        Line_Siro(f, "駐留前城：", SiroA());
        Line_Siro(f, "駐留先城：", Station_Second(kind, exec));
    } else if (kind == 62) {
        Line_Siro(f, "現在駐留城：", SiroA());
        Line_Siro(f, "駐留解除後城：", Station_Second(kind, exec));
    } else if (kind == 74) {
        LogLine l;
        L_Begin(l, "実行国：");
        L_Kuni(l, g_CommandWork.clanChoice);
        L_End(f, l);
    } else {
        Line_Siro(f, "実行城：", place);
    }
    Line_Busho(f, "実行武将：", exec);
    const int16_t target = TargetBusho();
    if (kind >= 70 && kind <= 73) Line_Busho(f, "対象武将：", target);
    if (kind == 70 || kind == 71) {
        Line_Number(f, "処理前対象武将忠誠心：", Busho_IsValid(target) ? g_Busho[target].chusei : -1, 4);
    }
    if (kind >= 71 && kind <= 73) Put_TargetClan(f, kind, "処理前対象武将所属大名家：");
    if (k.amount) {
        char label[64];
        std::snprintf(label, sizeof label, "%s最大数：", k.amount);
        Line_Number(f, label, g_ListWidget.amountMax, 10);
        std::snprintf(label, sizeof label, "%s数：", k.amount);
        Line_Number(f, label, g_ListWidget.amount, 10);
    }
    Line_Number(f, k.costLabel, Gunbi_Cost(kind), 10);
    Put_GunbiFunds(f, clan, k, "前");
    Put_Values(f, k, "前", exec, place);
    if (kind == 61 || kind == 62) {
        // The route cost is uint8_t, 255 for an invalid executor; printed through int8_t, 255
        // appears as -1 and any cost above 127 as negative.
        const uint8_t cost = Busho_IsValid(exec) ? Busho_Route_Cost(SiroA(), Station_Second(kind, exec), exec) : 255;
        Line_Number(f, "疲労度：", (int8_t)cost, 10);
    }
    // Stratagems 67..69 log the relation with the castle B owner before acting; kind 74 does the
    // same on the next line.
    if (kind >= 67 && kind <= 69) Put_Relation(f, clan, k);
    if (kind == 74) Put_Relation(f, clan, k);
}

void Gunbi_Results(int32_t f, uint8_t clan, int16_t kind)
{
    const GunbiLogKind& k = kGunbiKinds[kind - 56];
    const int16_t exec = Gunbi_Exec(kind);
    // Only kinds 56, 57, 61 and 62 begin their results with a separator.
    if (kind == 56 || kind == 57 || kind == 61 || kind == 62) Put_Separator(f);
    const int16_t target = TargetBusho();
    if (kind == 70 || kind == 71) {
        Line_Number(f, "処理後対象武将忠誠心：", Busho_IsValid(target) ? g_Busho[target].chusei : -1, 4);
    }
    if (kind >= 71 && kind <= 73) Put_TargetClan(f, kind, "処理後対象武将所属大名家：");
    Put_GunbiFunds(f, clan, k, "後");
    // Kinds whose after flag is 0 (71..73) skip the after-values.
    if (k.after) Put_Values(f, k, "後", exec, Gunbi_Place(kind));
    if ((kind >= 67 && kind <= 69) || kind == 74) Put_Relation(f, clan, k);
}

void Write_Gunbi(int32_t f, uint8_t clan, int16_t kind, int16_t stage)
{
    // The table entry is taken before the stage test, for every stage.
    const GunbiLogKind& k = kGunbiKinds[kind - 56];
    if (stage == CLOG_ENTER) {
        Put_Funds(f, clan);
        Put_Entering(f, k.name);
    } else if (stage == CLOG_DETAILS) {
        Gunbi_Details(f, clan, kind);
    } else if (stage == CLOG_DONE) {
        Put_Done(f, k.name);
    } else if (stage == CLOG_RESULTS) {
        Gunbi_Results(f, clan, kind);
    }
}

// ---- kinds 75..78: strategy ----------------------------------------------------------------------

void Write_Senryaku(int32_t f, uint8_t clan, int16_t kind, int16_t stage)
{
    static const char* const kNames[4] = {"出陣援軍請求", "出陣援軍請求され", "出陣出陣", "出陣順番組替え"};
    if (stage == CLOG_ENTER) {
        Put_Funds(f, clan);
        // kind - 75 picks among the four names; other stages write nothing.
        Put_Entering(f, kNames[kind - 75]);
    } else if (stage == CLOG_DONE) {
        Put_Done(f, kNames[kind - 75]);
    }
}

// ---- kinds 100..111: war planning and guerrilla judgements ---------------------------------------

void SiroText(int32_t castle, char out[11])
{
    out[0] = '\0';
    if (Siro_IsValid(castle)) FieldText(g_Siro[castle].name, 8, out);
}

// The castle number as printed: -1 for one that names no castle.
int SiroNumber(int32_t castle)
{
    // Prints the index itself, not the record's number field as L_Siro does.
    return Siro_IsValid(castle) ? castle : -1;
}

void Put_General(int32_t f, int16_t busho, int plan)
{
    char family[11] = {}, given[11] = {};
    const int valid = Busho_IsValid(busho);
    if (valid) {
        FieldText(g_Busho[busho].familyName, 8, family);
        FieldText(g_Busho[busho].givenName, 8, given);
    }
    Diag_File_Printf(f, "出陣武将名:%s ", family);
    Diag_File_Printf(f, "%s(%4d)\n", given, valid ? (int)busho : -1);
    for (int slot = 0; slot < 6; ++slot) {
        BushoLevy lv = {-1, 0};
        if (valid) lv = plan ? g_Busho[busho].planLevy[slot] : g_Busho[busho].levy[slot];
        // Slots 0 and 4 print soldiers only; other slots add a castle number, labelled 城番号 outside
        // a plan.
        if (slot == 0 || slot == 4) {
            Diag_File_Printf(f, "武将兵士数内訳[%d]--%5d名\n", slot, (int)(int16_t)lv.heishi);
        } else if (plan) {
            Diag_File_Printf(f, "武将兵士数内訳[%d]--%5d名(%3d)\n", slot, (int)(int16_t)lv.heishi, (int)lv.siro);
        } else {
            Diag_File_Printf(f, "武将兵士数内訳[%d]--%5d名(城番号%3d)\n", slot, (int)(int16_t)lv.heishi, (int)lv.siro);
        }
    }
}

void Put_March(int32_t f, const Shutsujin& s, int plan, const char* targetFormat)
{
    char name[11];
    SiroText(s.targetCastle, name);
    Diag_File_Printf(f, targetFormat, name, SiroNumber(s.targetCastle));
    SiroText(s.originCastle, name);
    Diag_File_Printf(f, "集結城:%s(%3d)\n", name, SiroNumber(s.originCastle));
    // At most 12 generals are listed, whatever count holds.
    const int n = s.count > 12 ? 12 : s.count;
    for (int i = 0; i < n; ++i) Put_General(f, s.generals[i], plan);
}

void Put_PlanHead(int32_t f, const SenryakuPlan& p)
{
    char name[11];
    SiroText(p.targetCastle, name);
    Diag_File_Printf(f, "目標城:%s(%3d) ", name, SiroNumber(p.targetCastle));
    SiroText(p.assemblyCastle, name);
    Diag_File_Printf(f, "集結城:%s(%3d) ", name, SiroNumber(p.assemblyCastle));
    Diag_File_Printf(f, "迎撃兵士数:%10.0f\n", p.geigekiHeishi);
}

void Write_Plan(int32_t f, uint8_t clan, int16_t kind, int16_t stage)
{
    if (kind == 105) {
        const EngunPlan& e = g_EngunPlan[clan];
        // No helping clan means nothing is written, not even a separator.
        if (e.helpingClan == CLAN_NONE) return;
        Put_Separator(f);
        Put_Funds(f, clan);
        Diag_File_PutText(f, "----------援軍一覧----------\n");
        char name[11];
        HouseName(e.helpingClan, name);
        Diag_File_Printf(f, "%s家へ援軍に向かいます\n", name);
        SiroText(e.targetCastle, name);
        Diag_File_Printf(f, "%s城に向かいます\n", name);
        // At most 6 helping generals are listed.
        const int n = e.count > 6 ? 6 : e.count;
        for (int i = 0; i < n; ++i) {
            char family[11] = {}, given[11] = {};
            if (Busho_IsValid(e.busho[i])) {
                FieldText(g_Busho[e.busho[i]].familyName, 8, family);
                FieldText(g_Busho[e.busho[i]].givenName, 8, given);
            }
            Diag_File_Printf(f, "武将名：%s", family);
            Diag_File_Printf(f, "%s\n", given);
        }
        Diag_File_PutText(f, "----------------------------\n");
        return;
    }
    Put_Separator(f);
    if (kind >= 106) {
        static const char* const kGuerrilla[6] = {
            "%s家[%3d]がゲリラ判定に入ります。\n",         "%s家[%3d]がゲリラ出陣判定に入ります。\n",
            "%s家[%3d]がゲリラ出陣は無効です。\n",         "%s家[%3d]がゲリラ出陣設定を行います。\n",
            "%s家[%3d]がゲリラ出陣設定を行えませんでした。\n", "%s家[%3d]がゲリラ出陣費用が足りませんでした。\n",
        };
        char name[11];
        HouseName(clan, name);
        // Kinds 106..111 pick the six judgement lines in order.
        Diag_File_Printf(f, kGuerrilla[kind - 106], name, (int)clan);
        Diag_File_PutText(f, "----------------------------\n");
        return;
    }
    Put_Funds(f, clan);
    if (kind == 100) {
        const uint8_t player = g_AppState.playerClan;
        // A player clan out of range writes nothing after the funds line.
        if (player >= CLAN_COUNT) return;
        for (int slot = 0; slot < 32; ++slot) {
            const Shutsujin& s = g_ShutsujinTable[player].slots[slot];
            // A state of 255 marks an empty slot; all 32 slots of the player's table are scanned.
            if (s.state != 255) Put_March(f, s, 0, "目標城:%s (%3d)");
        }
    } else if (kind == 101) {
        const uint8_t acting = g_AppState.actingClan;
        // For kind 101 the stage argument is the slot number, bounded to 0..64.
        if (acting >= CLAN_COUNT || stage < 0 || stage > 64) return;
        const Shutsujin& s = g_ShutsujinTable[acting].slots[stage];
        if (s.state != 255) Put_March(f, s, 1, "目標城:%s(%3d) ");
    } else if (kind == 102) {
        Diag_File_PutText(f, "暫定目標城一覧等々迎撃兵士数一覧\n");
        for (const SenryakuPlan& p : g_SenryakuPlan) {
            if (p.targetCastle != -1) Put_PlanHead(f, p);
        }
    } else {
        // 103 and 104: the entry must be one of the seven and filled.
        if (stage < 0 || stage >= SENRYAKUPLAN_COUNT || g_SenryakuPlan[stage].targetCastle == -1) return;
        const SenryakuPlan& p = g_SenryakuPlan[stage];
        Put_PlanHead(f, p);
        // Count clamped to 0..12 for the general lines.
        const int n = p.count < 0 ? 0 : p.count > 12 ? 12 : p.count;
        for (int i = 0; i < n; ++i) Put_General(f, p.busho[i], 1);
        if (kind == 103) {
            Diag_File_PutText(f, "この合戦は、資金が足らなかったため出陣できませんでした\n");
            Diag_File_PutText(f, "この合戦で無理だった武将は、出陣設定していますので、たの合戦に参加することはできません\n");
        } else {
            Diag_File_PutText(f, "この合戦は、戦力比が足らなかったため出陣できませんでした\n");
            Diag_File_PutText(f, "この合戦で無理だった武将は、たの目標城に対して割り当てられます(疲労の関係で省かれるものもあります)\n");
        }
    }
}

}  // namespace

int CommandLog_Path_Get(uint8_t clan, char* out)
{
    if (clan >= CLAN_COUNT) return 0;
    char name[11];
    HouseName(clan, name);
    char utf8[64];
    // The house name becomes the file name only if it is non-empty, converts, and the converted
    // text holds no control byte, DEL, slash or backslash, and no "..".
    int safe = name[0] != '\0' && Plat_Sjis_ToUtf8(name, -1, utf8, sizeof utf8) > 0;
    if (safe) {
        for (const char* p = utf8; *p; ++p) {
            const unsigned char c = (unsigned char)*p;
            if (c < 0x20 || c == 0x7F || c == '\\' || c == '/') safe = 0;
        }
        if (std::strstr(utf8, "..") != nullptr) safe = 0;
    }
    if (safe) {
        // The house name's own bytes, not the converted text, go into the path; out must hold 40
        // bytes. The fallback for clan 7 is Dpmf\clan07.TXT.
        std::snprintf(out, 40, "Dpmf\\%s.TXT", name);
    } else {
        std::snprintf(out, 40, "Dpmf\\clan%02d.TXT", (int)clan);
    }
    return 1;
}

int CommandLog_Write(int8_t clan, int16_t kind, int16_t stage)
{
    const int c = Clan_Index(clan);
    char path[40];
    // Clan indices from CLAN_COUNT up write no log and return 0.
    if (!CommandLog_Path_Get((uint8_t)c, path)) return 0;
    const int32_t f = Diag_File_Begin(path);
    // A negative handle means the file could not be opened; nothing is written.
    if (f < 0) return 0;
    if (kind == 0) {
        Write_TurnHeader(f);
    } else if (kind >= 1 && kind <= 22) {
        Write_Seiji(f, (uint8_t)c, kind, stage);
    } else if (kind >= 23 && kind <= 55) {
        Write_Gaikou(f, (uint8_t)c, kind, stage);
    } else if (kind >= 56 && kind <= 74) {
        Write_Gunbi(f, (uint8_t)c, kind, stage);
    } else if (kind >= 75 && kind <= 78) {
        Write_Senryaku(f, (uint8_t)c, kind, stage);
    } else if (kind >= 100 && kind <= 111) {
        Write_Plan(f, (uint8_t)c, kind, stage);
    }
    // Kinds outside the listed ranges open and close the file without writing; the result is
    // Diag_File_End's.
    return Diag_File_End(f, path);
}
