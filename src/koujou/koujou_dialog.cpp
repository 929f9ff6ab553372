// The siege screen's texts: the report lines of a turn, the last-turn notice, the outcome line,
// the fates of a fallen castle's generals, the offers, the relief question and the three pickers
// that follow a castle taken. All in font 2; they read the state and change nothing. Names from
// the records go in as bounded arguments, never as formats.
#include <cstdio>
#include <cstring>

#include "command/command_work.h"
#include "kassen/kassen.h"
#include "koujou/koujou_screen.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"

namespace {

// Every text in this file is drawn in this font.
constexpr int8_t FONT = 2;

void Line(const char* text, int16_t x, int16_t y) { Text_Draw(text, x, y, FONT); }

// The report lines of a turn at (520, 370), (520, 390) and (520, 410).
void Report(const char* a, const char* b = nullptr, const char* c = nullptr)
{
    // A null line is skipped, so one- or two-line reports leave the lower rows undrawn.
    if (a) Line(a, 520, 370);
    if (b) Line(b, 520, 390);
    if (c) Line(c, 520, 410);
}

// The index is checked against the side's capacity, not its current count. An index of -1 or one
// past the capacity gives null, and the callers then draw nothing.
const KassenUnit* Unit(bool sideA, int32_t i)
{
    if (i < 0 || i >= KASSEN_SIDE_UNITS) return nullptr;
    return sideA ? &g_KassenState.unitsA[i] : &g_KassenState.unitsB[i];
}

// An invalid general id counts as not dead.
bool Dead(int16_t busho) { return Busho_IsValid(busho) && g_Busho[busho].dead == 1; }

// The buffer is emptied first, so a clan id out of range yields an empty name. A valid name is
// clipped to its 10-byte field.
const char* ClanName(uint8_t clan, char* out, int32_t size)
{
    out[0] = 0;
    if (clan < CLAN_COUNT) Text_Format(out, size, "%.*s", Koujou_FieldLen(g_Daimyouke[clan].name, 10), g_Daimyouke[clan].name);
    return out;
}

// Like ClanName, but the castle name is clipped to 8 bytes and an invalid castle leaves the buffer
// empty.
const char* SiroName(int16_t castle, char* out, int32_t size)
{
    out[0] = 0;
    if (Siro_IsValid(castle)) Text_Format(out, size, "%.*s", Koujou_FieldLen(g_Siro[castle].name, 8), g_Siro[castle].name);
    return out;
}

// When the player attacks, the assaulting unit is side A's unit at targetChoice: step 0 announces
// it and any later step gives its result. When the player defends, step 0 names side B's attacker
// at targetChoice, step 1 reports on side A's defender at targetChoiceB, and any other step draws
// nothing.
void AssaultReport(bool defends, uint8_t step)
{
    const KassenState& k = g_KassenState;
    char name[48], a[128];
    if (!defends) {
        const KassenUnit* u = Unit(true, g_CommandWork.targetChoice);
        if (u == nullptr) return;
        Koujou_BushoName_Format(name, sizeof name, u->busho);
        if (step == 0) {
            Text_Format(a, sizeof a, "%sが", name);
            Report(a, "強襲を行いました");
        } else if (u->killed == 1) {
            // A killed unit whose general is still alive takes the wording about the general's
            // 寄騎武将.
            Text_Format(a, sizeof a, Dead(u->busho) ? "%sが" : "%sの寄騎武将が", name);
            Report(a, "討死にいたしました");
        } else {
            Text_Format(a, sizeof a, "%sが", name);
            Report(a, u->routed == 1 ? "敗走いたしました" : "強襲を終えました");
        }
        return;
    }
    if (step == 0) {
        const KassenUnit* u = Unit(false, g_CommandWork.targetChoice);
        if (u == nullptr) return;
        Koujou_BushoName_Format(name, sizeof name, u->busho);
        Text_Format(a, sizeof a, "%sが", name);
        Report(a, "強襲してまいりました");
        return;
    }
    if (step != 1) return;
    const KassenUnit* u = Unit(true, g_CommandWork.targetChoiceB);
    if (u == nullptr) return;
    // The garrison has no general record, so its stored name is used, clipped to 16 bytes.
    const bool garrison = u->busho == KASSEN_GARRISON_BUSHO;
    if (garrison) Text_Format(name, sizeof name, "%.*s", Koujou_FieldLen(k.garrisonName, 16), k.garrisonName);
    else Koujou_BushoName_Format(name, sizeof name, u->busho);
    // A killed defender has three wordings: one for the garrison, one for a general who died, and
    // one for a living general whose 寄騎武将 fell.
    if (u->killed == 1) {
        if (garrison) {
            Text_Format(a, sizeof a, "%sが強襲を迎え撃ち", name);
            Report(a, "全滅いたしました");
        } else if (Dead(u->busho)) {
            Text_Format(a, sizeof a, "%sが強襲を迎え撃ち", name);
            Report(a, "討死にいたしました");
        } else {
            Text_Format(a, sizeof a, "%sの寄騎武将が", name);
            Report(a, "強襲を迎え撃ち討死にいたしました");
        }
    } else if (u->routed == 1) {
        Text_Format(a, sizeof a, "%sが強襲を迎え撃ち", name);
        Report(a, "敗走いたしました");
    } else {
        Text_Format(a, sizeof a, "%sが", name);
        Report(a, "強襲を迎え撃ちました");
    }
}

void StratagemReport(bool defends, uint8_t step)
{
    // The same opening serves steps 1 and 3 to 8, with the side's wording chosen once here.
    const char* by = defends ? "寄せ手の計略により" : "御味方の計略により";
    switch (step) {
    case 0: Report(defends ? "寄せ手から計略を受けました" : "計略を行います"); break;
    case 1:
        // Against a castle only the food loss is reported. Against a fort, the fort-level wording
        // applies while the fort's kakomi is above 0, and the food wording applies otherwise,
        // including when the castle id is invalid.
        if (g_KassenState.fortTarget == 0) {
            Report(by, "兵糧が減少したようです");
        } else {
            const int16_t c = g_KassenState.castle;
            const bool fortLeft = Siro_IsValid(c) && g_Siro[c].kakomi > 0;
            const char* second = !fortLeft ? "兵糧が減少したようです"
                                 : defends ? "付城レベルが減少したようです"
                                           : "付城レベル減少したようです";
            Report("計略を行い", second);
        }
        break;
    case 2: Report(defends ? "寄せ手は計略に失敗した模様です" : "計略に失敗しました"); break;
    case 3:
        Report(by, defends ? "兵糧が減少しました" : "兵糧が減少したようです",
               defends ? "城郭が破壊されました" : "城郭が破壊されたようです");
        break;
    case 4: Report(by, defends ? "城郭が破壊されました" : "城郭が破壊されたようです"); break;
    case 5:
        Report(by, defends ? "兵糧が減少しました" : "兵糧が減少したようです",
               defends ? "兵が逃亡しております" : "敵兵が逃亡しています");
        break;
    case 6: Report(by, defends ? "兵が逃亡しております" : "敵兵が逃亡しています"); break;
    case 7: Report(by, defends ? "兵糧が大幅に減少しました" : "兵糧が大幅に減少したようです"); break;
    case 8: Report(by, defends ? "兵糧が減少しました" : "兵糧が減少したようです"); break;
    default: break;
    }
}

// One row of a general list: name, age, the four abilities, level and (soldiers >= 0) soldiers.
void GeneralRow(int16_t busho, int32_t soldiers, const int16_t* xs, int16_t y, bool marked)
{
    // Marked rows are red (255, 0, 0) and the others black.
    const uint8_t r = marked ? 255 : 0;
    char text[64];
    auto put = [&](int16_t x) { Text_DrawColor(text, x, y, FONT, r, 0, 0); };
    Koujou_BushoName_Format(text, sizeof text, busho);
    put(xs[0]);
    // For an invalid id the name cell is empty and no other column is drawn.
    if (!Busho_IsValid(busho)) return;
    const Busho& b = g_Busho[busho];
    Text_Format(text, sizeof text, "%2d", Busho_Age_Get(busho));
    put(xs[1]);
    const uint8_t grades[4] = {b.gradeBuyu, b.gradeTosotsu, b.gradeChibo, b.gradeSeiji};
    for (uint8_t kind = 0; kind < 4; ++kind) {
        char cell[32] = {};
        // The cell is zeroed each time, so a formatter that writes nothing leaves it blank; the
        // grade is passed as a signed byte.
        Busho_Ability_Format(cell, busho, kind, static_cast<int8_t>(grades[kind]));
        Text_Format(text, sizeof text, "%s", cell);
        put(xs[2 + kind]);
    }
    Text_Format(text, sizeof text, "%2d", b.level);
    put(xs[6]);
    // A soldiers value of -1, as in the hire list, leaves the last of the eight columns out.
    if (soldiers >= 0) {
        Text_Format(text, sizeof text, "%6d", static_cast<int>(soldiers));
        put(xs[7]);
    }
}

// The x positions of name, age, the four abilities, level and soldiers, in the order GeneralRow
// uses them.
const int16_t kImpulseCols[8] = {204, 296, 326, 362, 400, 436, 464, 496};
// The same columns 34 pixels further right, also used by the hire list.
const int16_t kStationCols[8] = {238, 330, 360, 396, 434, 470, 498, 530};

// Row 0 is at y 138 and each row is 19 lower, so row 3 is at 195.
int16_t RowY(int32_t i) { return static_cast<int16_t>(138 + 19 * i); }

// Side A's units as rows (steps 85 and 86), with the 第二行動 column at step 85.
void UnitRows(const int16_t* cols, bool impulse)
{
    const KassenState& k = g_KassenState;
    // The list does not scroll: only the first KOUJOU_LIST_ROWS units of side A are shown.
    const int32_t count = k.countA < KOUJOU_LIST_ROWS ? int32_t(k.countA) : int32_t(KOUJOU_LIST_ROWS);
    for (int32_t i = 0; i < count; ++i) {
        const KassenUnit& u = k.unitsA[i];
        // Marks are indexed by unit position here, while CastleRows indexes them by list entry.
        const bool marked = g_CommandWork.marks[i] != 0;
        GeneralRow(u.busho, u.soldiers, cols, RowY(i), marked);
        if (impulse && g_CommandWork.smallList[i] == 1) {
            Text_DrawColor("可能", 564, RowY(i), FONT, marked ? 255 : 0, 0, 0);
        }
    }
}

// Reads the player clan's diplomacy entry toward the given clan; kinds 1..8 have words, and any
// other kind or an out-of-range clan gives "－".
const char* RelationWord(uint8_t clan)
{
    const uint8_t player = g_AppState.playerClan;
    if (clan >= CLAN_COUNT || player >= CLAN_COUNT) return "－";
    switch (g_Daimyouke[player].gaikou[clan].kind) {
    case 1: return "交戦";
    case 2: return "不戦同盟";
    case 3: return "軍事同盟";
    case 4: return "盟主";
    case 5: return "従属";
    case 6: return "臣従";
    case 7: return "主筋";
    case 8: return "宿敵";
    default: return "－";
    }
}

// Rows start at siroTop, and drawing stops at the first entry past the list count, which is capped
// at KASSEN_KOUJOU_LIST. An invalid castle id leaves its row blank without shifting the rows after
// it.
void CastleRows()
{
    const KassenState& k = g_KassenState;
    const int32_t count = k.koujouListCount < KASSEN_KOUJOU_LIST ? int32_t(k.koujouListCount) : int32_t(KASSEN_KOUJOU_LIST);
    char text[64];
    for (int32_t i = 0; i < KOUJOU_LIST_ROWS; ++i) {
        const int32_t entry = g_CommandWork.siroTop + i;
        if (entry < 0 || entry >= count) break;
        const int16_t c = k.koujouList[entry];
        if (!Siro_IsValid(c)) continue;
        const Siro& s = g_Siro[c];
        const uint8_t r = g_CommandWork.marks[entry] != 0 ? 255 : 0;
        const int16_t y = RowY(i);
        auto put = [&](const char* t, int16_t x) { Text_DrawColor(t, x, y, FONT, r, 0, 0); };
        put(SiroName(c, text, sizeof text), 238);
        // The buffer still holds the castle name, so it is emptied before the province name, which
        // may be missing.
        text[0] = 0;
        if (Kuni_IsValid(s.kuni)) Text_Format(text, sizeof text, "%.*s", Koujou_FieldLen(g_Kuni[s.kuni].name, 4), g_Kuni[s.kuni].name);
        put(text, 294);
        // An owner out of the clan range shows "－" both as clan name and as relation.
        const uint8_t owner = static_cast<uint8_t>(s.ownerClan);
        put(owner < CLAN_COUNT ? ClanName(owner, text, sizeof text) : "－", 336);
        if (Busho_IsValid(s.lord)) Koujou_BushoName_Format(text, sizeof text, s.lord);
        else Text_Format(text, sizeof text, "－");
        put(text, 416);
        put(RelationWord(owner), 516);
    }
}

// List side 0 shows side A's units with the status of the second impulse, list side 2 shows the
// castle list, and any other side draws nothing.
void ImpulsePicker()
{
    const KassenState& k = g_KassenState;
    char name[32], text[128];
    if (g_ListWidget.listSide == 0) {
        Line("　武将名       年齢 武勇 統率力 知謀 政治力 Lv 生存兵士数  第二行動", 200, 106);
        UnitRows(kImpulseCols, true);
        Text_Format(text, sizeof text, "%s城に駐留させる武将を選択して下さい", SiroName(k.castleTargetB, name, sizeof name));
        Line(text, 212, 488);
        const char* second = "総大将がいないため第二インパルスは行われません";
        // Three outcomes: no commander found, commander found and the sortie cost covered, or
        // commander found and the cost not covered.
        if (Senryaku_Taishou_Find(11) != 0) {
            second = Senryaku_ShutsujinCost_Pay(10) != 0 ? "第二インパルスに出陣することが可能です"
                                                         : "当家の資金が足らず出陣する事ができません";
        }
        Line(second, 212, 504);
    } else if (g_ListWidget.listSide == 2) {
        Line(" 城名　　 所在国 支配大名家　 当主名　　　　　 関係", 234, 106);
        CastleRows();
        Line("合戦を行う城を選択して下さい", 212, 488);
        const int16_t c = g_CommandWork.targetChoice;
        // A targetChoice of -1 means no castle is picked.
        if (c == -1) {
            Line("選択していない場合は、第二インパルスを行いません", 212, 504);
        } else if (Siro_IsValid(c)) {
            // A code of 255 draws no relation line; Koujou_Relation_Draw also draws nothing for
            // codes above 7.
            const uint8_t code = Siro_OwnerRelation_Get(c);
            if (code != 255) Koujou_Relation_Draw(code, static_cast<uint8_t>(g_Siro[c].ownerClan), g_Siro[c].ownerGroup);
        }
    }
}

// The sender of a relief army that comes to the defenders' aid.
int16_t ReliefSender()
{
    const KassenState& k = g_KassenState;
    // The fallbacks run in order: side B's commander, then the head of the owning clan, then the
    // head of the owning group, then the castle's lord. An invalid castle gives -1, which formats
    // as an empty name.
    if (Busho_IsValid(k.commanderBushoB)) return k.commanderBushoB;
    const int16_t c = k.castleTargetB;
    if (!Siro_IsValid(c)) return -1;
    const Siro& s = g_Siro[c];
    const uint8_t owner = static_cast<uint8_t>(s.ownerClan);
    if (owner < CLAN_COUNT) return g_Daimyouke[owner].toushu;
    if (Group_IsValid(s.ownerGroup)) return g_BushoGroup[s.ownerGroup].head;
    return s.lord;
}

// With playerDefends 0, an enemy relief army has arrived: the enemy count comes from bushoCountA
// and the player's from countA, in four lines. Otherwise the player is offered a relief march: the
// enemy count comes from countB and the player's from bushoCountA, in six lines. Lines are 18
// pixels apart from y 458.
void ReliefQuestion(uint8_t playerDefends)
{
    const KassenState& k = g_KassenState;
    char name[48], castle[32], text[160];
    auto line = [&](int32_t i) { Line(text, 202, static_cast<int16_t>(458 + 18 * i)); };
    if (playerDefends == 0) {
        Koujou_BushoName_Format(name, sizeof name, ReliefSender());
        Text_Format(text, sizeof text, "%sが、後詰めの軍を送って参りました", name);
        line(0);
        Text_Format(text, sizeof text, "敵の兵力は武将%2d人、兵数%6dほどです", g_CommandWork.bushoCountA, static_cast<int>(k.sideBTotal));
        line(1);
        Text_Format(text, sizeof text, "味方は武将%2d人、兵数%6dほどが集められます", k.countA, static_cast<int>(k.sideATotal));
        line(2);
        Text_Format(text, sizeof text, "後詰めの敵と野戦をしますか？");
        line(3);
        return;
    }
    Koujou_BushoName_Format(name, sizeof name, k.commanderBushoB);
    SiroName(k.castleTarget, castle, sizeof castle);
    Text_Format(text, sizeof text, "%sは、%s城で攻城戦をしています", name, castle);
    line(0);
    Text_Format(text, sizeof text, "今、%s城に後詰めの軍勢を送れば", castle);
    line(1);
    // The buffer still holds the commander's full name; it is emptied so an invalid commander
    // leaves the family name blank.
    name[0] = 0;
    if (Busho_IsValid(k.commanderBushoB)) {
        const Busho& b = g_Busho[k.commanderBushoB];
        Text_Format(name, sizeof name, "%.*s", Koujou_FieldLen(b.familyName, 8), b.familyName);
    }
    Text_Format(text, sizeof text, "疲れた%s軍と野戦をする事ができます", name);
    line(2);
    Text_Format(text, sizeof text, "敵の兵力は武将%2d人、兵数%6dほどです", k.countB, static_cast<int>(k.sideBTotal));
    line(3);
    Text_Format(text, sizeof text, "味方は武将%2d人、兵数%6dほどが集められます", g_CommandWork.bushoCountA, static_cast<int>(k.sideATotal));
    line(4);
    Text_Format(text, sizeof text, "%s城に後詰めをいたしますか？", castle);
    line(5);
}

}  // namespace

// Counts bytes up to the first zero or up to width, whichever comes first, so a full 8-byte field
// with no terminator gives 8. It serves as the %.* precision for every record name.
int32_t Koujou_FieldLen(const char* field, int32_t width)
{
    int32_t n = 0;
    while (n < width && field[n] != 0) ++n;
    return n;
}

void Koujou_BushoName_Format(char* out, int32_t size, int16_t busho)
{
    // With a size of 0 the buffer is left untouched. An invalid id leaves an empty string. Family
    // and given name, each clipped to 8 bytes, are joined without a gap.
    if (size > 0) out[0] = 0;
    if (!Busho_IsValid(busho)) return;
    const Busho& b = g_Busho[busho];
    Text_Format(out, size, "%.*s%.*s", Koujou_FieldLen(b.familyName, 8), b.familyName,
                Koujou_FieldLen(b.givenName, 8), b.givenName);
}

void Koujou_UnitName_Format(char* out, int32_t size, int16_t busho)
{
    // The garrison has no general record, so its stored name is used instead.
    if (busho == KASSEN_GARRISON_BUSHO) {
        const char* g = g_KassenState.garrisonName;
        Text_Format(out, size, "%.*s", Koujou_FieldLen(g, 16), g);
        return;
    }
    Koujou_BushoName_Format(out, size, busho);
}

void Koujou_TurnReport_Draw()
{
    const KassenState& k = g_KassenState;
    const bool defends = k.playerDefends != 0;
    // The step decides which line of the command's sequence is drawn. For the siege command, steps
    // 0 and 1 are the start and the effect, and any step from 2 on is the failure.
    const uint8_t step = g_CommandWork.step;
    switch (k.koujouCommand) {
    case 1: AssaultReport(defends, step); break;
    case 2:
        if (step == 0) Report(defends ? "寄せ手から包囲されております" : "敵城を包囲いたします");
        else if (step == 1) Report(k.fortTarget != 0 ? "付城レベルが減少しました" : "兵糧が減少したようです");
        else Report(defends ? "包囲に失敗したようです" : "包囲に失敗しました");
        break;
    case 3: StratagemReport(defends, step); break;
    case 4: Report(defends ? "寄せ手が付城を普請しております" : "付城を普請します"); break;
    case 5: Report(defends ? "寄せ手、退却いたしました" : "御味方、退却いたします"); break;
    default: break;
    }
}

void Koujou_LastTurn_Draw() { Line("最終ターン", 370, 240); }

void Koujou_Outcome_Draw()
{
    const KassenState& k = g_KassenState;
    const bool fort = k.fortTarget == 1;
    const bool defends = k.playerDefends != 0;
    // The attacker's side is called 御味方 only when the player is not defending and the attacking
    // clan is the player's.
    const char* retreat = defends                          ? "寄せ手が退却しております"
                          : k.clanAtk == g_AppState.playerClan ? "御味方が退却しております"
                                                               : "寄せ手が退却しております";
    const char* t = nullptr;
    // The list side holds the outcome code; codes that are not listed draw nothing.
    switch (g_ListWidget.listSide) {
    case 1: t = "日没のため決着が付きませんでした"; break;
    case 2: t = fort ? "強襲により付城守備兵が全滅しました" : "強襲により防御武将が全滅しました"; break;
    case 3: t = fort ? "計略により付城守備兵が全滅しました" : "計略により防御武将が全滅しました"; break;
    case 4: t = fort ? "強襲により付城を破壊しました" : "強襲により落城しました"; break;
    case 5: t = fort ? "計略により付城を破壊しました" : "計略により落城しました"; break;
    // These two cases test fortTarget against zero, while fort above requires exactly 1.
    case 6: t = k.fortTarget != 0 ? "包囲により付城を破壊しました" : "包囲により兵糧が尽きしました"; break;
    case 7: t = k.fortTarget != 0 ? "計略により付城を破壊しました" : "計略により兵糧が尽きしました"; break;
    case 8: t = defends ? "付城を普請されました" : "付城の普請、終了いたしました"; break;
    case 9: case 22: t = retreat; break;
    case 10: t = "攻撃武将が後詰で敗北しました"; break;
    case 11: t = "攻撃武将が後詰で勝利しました"; break;
    case 12: t = "後詰で引き分けになりました"; break;
    case 15: t = "降参を承知しました"; break;
    case 16: t = k.relief != 0 ? "後詰が敗北したため開城しました" : "開城しました"; break;
    case 20:
        t = fort                      ? "付城を破壊しました"
            : Dead(k.commanderBushoB) ? "総大将が討ち死にしたため落城しました"
                                      : "総大将が敗走したため落城しました";
        break;
    case 21: {
        // Case 21 is the fall of side A's commander: its wording depends on whether the player was
        // defending and whether that general died.
        const bool dead = Dead(k.commanderBushoA);
        if (fort && defends) t = "付城が破壊されました";
        else if (!defends) t = dead ? "総大将が討ち死にしたため退却します" : "総大将が敗走したため退却します";
        else t = dead ? "総大将が討ち死にしたため落城しました" : "総大将が敗走したため落城しました";
        break;
    }
    case 25: t = "付城を破壊しました"; break;
    default: break;
    }
    if (t) Line(t, 520, 370);
}

void Koujou_Fate_Draw()
{
    const ClanLists& c = g_ClanLists;
    const int16_t row = g_KassenState.fateBusho;
    // The row indexes the usable-general list, whose count is capped at 3000.
    const int32_t count = c.bushoUsableCount < 3000 ? c.bushoUsableCount : 3000;
    char name[48], text[96];
    const char* format = nullptr;
    if (row >= 0 && row < count && Busho_IsValid(c.bushoUsable[row])) {
        switch (c.bushoMark[row]) {
        case 0: format = "%sは切腹しました"; break;
        case 1: format = "%sは退却しました"; break;
        case 2: format = "%sは逃亡しました"; break;
        default: break;
        }
    }
    // A row out of range, an invalid general, or a mark other than 0, 1 and 2 draws エラー in the
    // same place.
    if (format == nullptr) {
        Line("エラー", 42, 208);
        return;
    }
    Koujou_BushoName_Format(name, sizeof name, c.bushoUsable[row]);
    // The format is always one of the three fixed texts above, with the name passed as an
    // argument.
    Text_Format(text, sizeof text, format, name);
    Line(text, 42, 208);
}

void Koujou_Offer_Draw()
{
    const KassenState& k = g_KassenState;
    char name[48], text[128];
    Text_Format(text, sizeof text, "%1dターン", k.lastTurn);
    // Turn 0 means before the siege: a commander without a valid clan offers surrender, and a clan
    // offers to submit. On later turns the defenders offer to open the castle.
    if (k.turn == 0) {
        Line(text, 380, 244);
        Line("城攻めの前に、", 224, 440);
        const int16_t b = k.commanderBushoB;
        // An invalid commander gives 255 and so takes the surrender wording;
        // Koujou_UnitName_Format also names the garrison that way.
        const uint8_t clan = Busho_IsValid(b) ? static_cast<uint8_t>(g_Busho[b].clan) : 255;
        if (clan >= CLAN_COUNT) {
            Koujou_UnitName_Format(name, sizeof name, b);
            Text_Format(text, sizeof text, "%sが降参して参りました", name);
        } else {
            Text_Format(text, sizeof text, "%s家が、従属を申し込んで参りました", ClanName(clan, name, sizeof name));
        }
        Line(text, 312, 440);
        Line("いかがいたしますか？", 224, 460);
        return;
    }
    Line(text, 370, 240);
    Text_Format(text, sizeof text, "%s城に篭城した敵の武将達が", SiroName(k.castleTargetB, name, sizeof name));
    Line(text, 224, 424);
    Line("城を開け渡すので、逃がしてくれと申しております", 224, 444);
    Line("いかがいたしますか？", 224, 464);
}

void Koujou_Picker_Draw(uint8_t playerDefends, uint8_t kind)
{
    char name[32], text[128];
    // Kind 1 is drawn only when the player attacks. Kind 2 draws its header always and its rows
    // only for an attacking player, and its prompt whenever list side 0 is showing. Kind 3 asks
    // the relief question on list side 0.
    switch (kind) {
    case 1:
        if (playerDefends == 0) ImpulsePicker();
        break;
    case 2:
        Line("　武将名       年齢 武勇 統率力 知謀 政治力 Lv 生存兵士数", 234, 106);
        if (g_ListWidget.listSide != 0) break;
        if (playerDefends == 0) UnitRows(kStationCols, false);
        Text_Format(text, sizeof text, "%s城に駐留させる武将を選択して下さい",
                    SiroName(g_KassenState.castleTargetB, name, sizeof name));
        Line(text, 212, 496);
        break;
    case 3:
        if (g_ListWidget.listSide == 0) ReliefQuestion(playerDefends);
        break;
    default: break;
    }
}

void Koujou_Hire_Draw()
{
    Line("　武将名       年齢 武勇 統率力 知謀 政治力 Lv", 234, 106);
    const CommandWork& w = g_CommandWork;
    for (int32_t i = 0; i < KOUJOU_LIST_ROWS; ++i) {
        const int32_t entry = w.bushoTop + i;
        // Rows start at bushoTop and stop at the general count or the mark capacity, whichever
        // ends the list first.
        if (entry < 0 || entry >= w.bushoCountA || entry >= CW_MARKS) break;
        // Passing -1 as soldiers leaves the soldier column out of the hire list.
        GeneralRow(w.bushoListA[entry], -1, kStationCols, RowY(i), w.marks[entry] != 0);
    }
    Line("降参して参りました", 212, 480);
    Line("登用する武将を選択して下さい", 212, 496);
}

void Koujou_Relation_Draw(uint8_t code, uint8_t clan, int16_t group)
{
    static const char* const kTexts[8] = {
        "%s家と当家は、まだ和議の約束が残っております",
        "%s家と当家は、不戦同盟を結んでおります",
        "%s家と当家は、軍事同盟を結んでおります",
        "%s家は、当家の従属大名です",
        "%s家は、当家の臣従大名です",
        "%s家は、当家の主筋大名です",
        "%s家は、当家に従う外様武将です",
        "%s家は、当家の盟主大名です",
    };
    // The codes index the table and do not follow the kind numbers of RelationWord; any code above
    // 7 draws nothing.
    if (code > 7) return;
    char name[32], text[128];
    name[0] = 0;
    // Code 6 names a group, clipped to its 10-byte name and left empty for an invalid group; every
    // other code names the clan.
    if (code == 6) {
        if (Group_IsValid(group)) {
            Text_Format(name, sizeof name, "%.*s", Koujou_FieldLen(g_BushoGroup[group].name, 10), g_BushoGroup[group].name);
        }
    } else {
        ClanName(clan, name, sizeof name);
    }
    // The format always comes from the fixed table, and the name goes in as an argument.
    Text_Format(text, sizeof text, kTexts[code], name);
    Line(text, 212, 504);
}
