// The texts of the diplomacy screens. Names are copied from the records at their field widths;
// every text is formatted whole before it is drawn.
#include <cstring>

#include "command/command_work.h"
#include "gaikou/gaikou_internal.h"
#include "gaikou/gaikou_text.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/kuni_query.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace {

// One name buffer. Each helper below zero-initialises it, so a failed or skipped lookup yields an
// empty string.
struct Name {
    char text[NAME_HELPER_BUFFER];
};

// Each name helper checks its id before calling the getter, so rows with an out-of-range id still
// draw, with an empty name.
Name Clan(uint8_t clan)
{
    Name n{};
    if (clan < CLAN_COUNT) Daimyouke_Name_Get(n.text, static_cast<int8_t>(clan));
    return n;
}

Name Castle(int16_t castle)
{
    Name n{};
    if (Siro_IsValid(castle)) Siro_Name_Get(n.text, castle);
    return n;
}

Name Province(uint8_t kuni)
{
    Name n{};
    if (kuni < KUNI_COUNT) Kuni_Name_Get(n.text, static_cast<int8_t>(kuni));
    return n;
}

Name Group(int16_t group)
{
    Name n{};
    if (Group_IsValid(group)) BushoGroup_Name_Get(n.text, group);
    return n;
}

// Accepts 0 to KANS_COUNT-1 only; Receiver_Picker draws a dash itself for a negative kanshoku.
Name Title(int16_t title)
{
    Name n{};
    if (title >= 0 && title < KANS_COUNT) Kans_Name_Get(n.text, static_cast<int8_t>(title));
    return n;
}

// Copies exactly width bytes of a fixed-width record field and puts a terminator after them, so a
// field that fills its width still ends. width must be below NAME_HELPER_BUFFER.
Name Field(const char* field, int width)
{
    Name n{};
    std::memcpy(n.text, field, static_cast<size_t>(width));
    n.text[width] = 0;
    return n;
}

// The status area has two lines, at y 540 and 556; Status2 carries the second line of two-line
// messages.
void Status(const char* text) { Text_Draw(text, 16, 540, 0); }
void Status2(const char* text) { Text_Draw(text, 16, 556, 0); }

// The format takes one %s for name and is written whole into a 256-byte line before drawing.
void Status_Name(const char* format, const char* name)
{
    char line[256];
    Text_Format(line, sizeof line, format, name);
    Status(line);
}

CommandWork& W() { return g_CommandWork; }
// List rows start at y 308 and step by 19, so row 0 is at 308 and row 7, the last visible one, at
// 441.
int16_t Row_Y(int i) { return static_cast<int16_t>(308 + 19 * i); }
// listSide tells which half of a step is active; the prompts and the 国替え columns change with it.
uint8_t Side() { return g_ListWidget.listSide; }
uint8_t Target() { return W().clanChoice; }
int16_t TargetGroup() { return Gaikou_TargetGroupRow_Get(); }

// ---- shared pickers -----------------------------------------------------------------
void ProvincePicker()
{
    // At most eight rows, from kuniTop; in this picker kuniList holds province ids.
    Text_Draw("国名", 490, 282, 1);
    for (int i = 0; i < 8 && W().kuniTop + i < W().kuniCount; ++i) {
        Text_Draw(Province(W().kuniList[W().kuniTop + i]).text, 490, Row_Y(i), 1);
    }
}

// The castle list with its prompt on the status line (the envoy's castle unless a command asks
// for another general's).
void CastlePicker(const char* prompt = "実行武将の所在城を選択して下さい")
{
    Text_Draw("城名　　　  城郭Lv 　 石高　城下町　鉱山", 490, 282, 1);
    char buf[64];
    // An invalid castle leaves its row blank rather than moving later castles up, because i still
    // advances.
    for (int i = 0; i < 8 && W().siroTop + i < W().siroCountA; ++i) {
        const int16_t c = W().siroListA[W().siroTop + i];
        if (!Siro_IsValid(c)) continue;
        const Siro& s = g_Siro[c];
        const int16_t y = Row_Y(i);
        Text_Draw(Castle(c).text, 490, y, 1);
        Text_Format(buf, sizeof buf, "%3d/%d", s.level, s.levelMax);
        Text_Draw(buf, 570, y, 1);
        Text_Format(buf, sizeof buf, "%5d", s.kokudaka);
        Text_Draw(buf, 640, y, 1);
        Text_Format(buf, sizeof buf, "%6d", s.joukamachi);
        Text_Draw(buf, 680, y, 1);
        // A castle with no mine shows a dash in place of 0.
        if (s.kouzan > 0) Text_Format(buf, sizeof buf, "%5d", s.kouzan);
        else Text_Format(buf, sizeof buf, "%s", "　－ ");
        Text_Draw(buf, 740, y, 1);
    }
    Status(prompt);
}

// Family and given name are each cut to 8 bytes and joined with no space between them.
void BushoName(char* out, size_t size, int16_t b)
{
    const Busho& r = g_Busho[b];
    Text_Format(out, static_cast<int32_t>(size), "%s%s", Field(r.familyName, 8).text, Field(r.givenName, 8).text);
}

// A row whose bushoListA index has a nonzero mark is drawn red, other rows black. marks covers
// only the first CW_MARKS rows, so rows past them never show as marked.
void GeneralPicker(const char* prompt)
{
    Text_Draw("武将名　　　　　所在　　　政　　Lv", 490, 282, 1);
    char buf[64];
    for (int i = 0; i < 8 && W().bushoTop + i < W().bushoCountA; ++i) {
        const int row = W().bushoTop + i;
        const int16_t b = W().bushoListA[row];
        if (!Busho_IsValid(b)) continue;
        const bool marked = row < CW_MARKS && W().marks[row] != 0;
        const uint8_t red = marked ? 255 : 0;
        const int16_t y = Row_Y(i);
        BushoName(buf, sizeof buf, b);
        Text_DrawColor(buf, 490, y, 1, red, 0, 0);
        Text_DrawColor(Castle(Busho_Castle_Get(b)).text, 600, y, 1, red, 0, 0);
        buf[0] = 0;
        // Ability index 3 with gradeSeiji gives the 政 column; Receiver_Picker uses indices 0 to 3
        // for 武, 統, 知 and 政.
        Busho_Ability_Format(buf, b, 3, static_cast<int8_t>(g_Busho[b].gradeSeiji));
        Text_DrawColor(buf, 674, y, 1, red, 0, 0);
        Text_Format(buf, sizeof buf, "%2d", g_Busho[b].level);
        Text_DrawColor(buf, 714, y, 1, red, 0, 0);
    }
    Status(prompt);
}

void ClanRow_Word(uint8_t clan, int16_t x, int16_t y, bool padded)
{
    uint8_t r, g, b;
    const uint8_t kind = Gaikou_Entry(g_AppState.playerClan, clan).kind;
    const char* word = Gaikou_KankeiWord_Get(kind, &r, &g, &b);
    if (padded && kind > 8) word = "エラー　";
    Text_DrawColor(word, x, y, 1, r, g, b);
}

// In clan pickers kuniList holds clan indices, not provinces. The caller gives the x of the
// castle, province and relation columns, and a clan with no main castle draws an empty castle
// name.
void ClanPicker(const char* header, int castleX, int provinceX, int wordX, bool padded)
{
    Text_Draw(header, 490, 282, 1);
    for (int i = 0; i < 8 && W().kuniTop + i < W().kuniCount; ++i) {
        const uint8_t c = W().kuniList[W().kuniTop + i];
        const int16_t y = Row_Y(i);
        const int16_t honjou = c < CLAN_COUNT ? g_Daimyouke[c].honjou : -1;
        Text_Draw(Clan(c).text, 490, y, 1);
        Text_Draw(Castle(honjou).text, static_cast<int16_t>(castleX), y, 1);
        Text_Draw(Province(Siro_Kuni_Get(honjou)).text, static_cast<int16_t>(provinceX), y, 1);
        ClanRow_Word(c, static_cast<int16_t>(wordX), y, padded);
    }
}

// The clan pickers of 停戦勧告 and 包囲網: name, main castle, its 石高, its province.
void WarClanPicker(int kokuX, int provinceX)
{
    Text_Draw("大名家    本城      石高    本拠", 490, 282, 1);
    char buf[32];
    for (int i = 0; i < 8 && W().kuniTop + i < W().kuniCount; ++i) {
        const uint8_t c = W().kuniList[W().kuniTop + i];
        const int16_t y = Row_Y(i);
        const int16_t honjou = c < CLAN_COUNT ? g_Daimyouke[c].honjou : -1;
        Text_Draw(Clan(c).text, 490, y, 1);
        Text_Draw(Castle(honjou).text, 560, y, 1);
        // A clan with no valid main castle shows 0 石高.
        Text_Format(buf, sizeof buf, "%6d", Siro_IsValid(honjou) ? g_Siro[honjou].kokudaka : 0);
        Text_Draw(buf, static_cast<int16_t>(kokuX), y, 1);
        Text_Draw(Province(Siro_Kuni_Get(honjou)).text, static_cast<int16_t>(provinceX), y, 1);
    }
}

// The group list is siroListB, scrolled by listTop4. The relation shown is the state of the
// group's kankei slot for the player clan: 0 to 3 give なし, 交戦, 宿敵 and 家臣, higher states errorWord,
// and no slot for the player leaves なし.
void GroupPicker(const char* header, const char* errorWord)
{
    Text_Draw(header, 490, 282, 1);
    for (int i = 0; i < 8 && W().listTop4 + i < W().siroCountB; ++i) {
        const int16_t g = W().siroListB[W().listTop4 + i];
        if (!Group_IsValid(g)) continue;
        const int16_t y = Row_Y(i);
        const int16_t home = g_BushoGroup[g].homeCastle;
        Text_Draw(Group(g).text, 490, y, 1);
        Text_Draw(Castle(home).text, 586, y, 1);
        Text_Draw(Province(Siro_Kuni_Get(home)).text, 644, y, 1);
        const char* word = "なし";
        for (const GroupClanSlot& s : g_BushoGroup[g].kankei) {
            if (s.clan != g_AppState.playerClan) continue;
            static const char* const kWords[4] = {"なし", "交戦", "宿敵", "家臣"};
            word = s.state < 4 ? kWords[s.state] : errorWord;
            break;
        }
        Text_Draw(word, 700, y, 1);
    }
}

// ---- the 外交共通 texts ---------------------------------------------------------------
struct VerbText {
    // The verb that Gaikou_Verb_Get maps a command to, not the raw command number.
    uint8_t verb;
    const char* province;
    const char* clan;
    const char* success;
    const char* failure;  // null: no name in the text
    // When false, the failure text has no %s and is drawn as it stands; when true, it takes the
    // target clan's name.
    bool failureNamed;
};

// Looked up by mapped verb. Verb 1, 和議, has no result texts here because step 6 picks its text
// from resultWord itself.
const VerbText kVerbTexts[] = {
    {2, "総和睦を申込む大名家の所属する国を選択して下さい", "総和睦を申込む大名家を選択して下さい", "%s家と当家は総和睦が成立しました", "%s家と当家は総和睦に失敗しました", true},
    {VERB_SHISHA, "使者を派遣する大名家の所属する国を選択して下さい", "使者を派遣する大名家を選択して下さい", "%s家に使者を送りました", "%s家に使者を送りました", true},
    {VERB_KONIN, "婚姻を申込む大名家の所属する国を選択して下さい", "婚姻を申込む大名家を選択して下さい", "%s家との婚姻が成立しました", "%s家が婚姻を断ってきました", true},
    {5, "不戦同盟を申込む大名家の所属する国を選択して下さい", "不戦同盟を申込む大名家を選択して下さい", "%s家と当家は不戦同盟が成立しました", "%s家と当家は不戦同盟に失敗しました", true},
    {VERB_JUUZOKU_YOUKYUU, "従属要求を申込む大名家の所属する国を選択して下さい", "従属要求を申込む大名家を選択して下さい", "%s家は当家に従属しました", "%s家は当家の要求を断ってきました", true},
    {VERB_HIJUUZOKU, "被従属を申込む大名家の所属する国を選択して下さい", "被従属を申込む大名家を選択して下さい", "当家は%s家に従属しました", "%s家は当家の要求を断ってきました", true},
    {10, "軍事同盟を申込む大名家の所属する国を選択して下さい", "軍事同盟を申込む大名家を選択して下さい", "%s家と当家は軍事同盟が成立しました", "%s家と当家は軍事同盟に失敗しました", true},
    {VERB_DOUMEI_KAISHOU, "同盟解消を申込む大名家の所属する国を選択して下さい", "同盟解消を申込む大名家を選択して下さい", "%s家との同盟を破棄してきました", "%s家との同盟を破棄してきました", true},
    {21, "独立を申込む大名家の所属する国を選択して下さい", "独立を申込む大名家を選択して下さい", "当家は%s家から独立しました", "当家は%s家から独立しました", true},
    {VERB_JUUZOKU_KAISHOU, "従属解消を申込む大名家の所属する国を選択して下さい", "従属解消を申込む大名家を選択して下さい", "%s家との従属関係を絶ちました", "%s家は当家の要望を断ってきました", true},
    {25, "臣従要求を申込む大名家の所属する国を選択して下さい", "臣従要求を申込む大名家を選択して下さい", "%s家は当家の臣従大名になりました", "臣従要求は失敗しました", false},
    {34, "盟主変更を申込む大名家の所属する国を選択して下さい", "盟主変更を申込む大名家を選択して下さい", "%s家は当家の従属大名になりました", "盟主変更は失敗しました", false},
    {1, "和議を申込む大名家の所属する国を選択して下さい", "和議を申込む大名家を選択して下さい", nullptr, nullptr, true},
};

// Gaikou_Verb_Get rewrites id in place before the search; a verb with no entry returns null, and
// Gaikou_Text_Draw then draws nothing.
const VerbText* Verb_Text(uint8_t id)
{
    Gaikou_Verb_Get(&id);
    for (const VerbText& v : kVerbTexts) {
        if (v.verb == id) return &v;
    }
    return nullptr;
}

void Envoy_ProvincePrompt(const char* targetPrompt)
{
    // Side 0 asks for the target's province; any other side asks for the province of the acting
    // general.
    Status(Side() == 0 ? targetPrompt : "実行武将の所在国を選択して下さい");
}

}  // namespace

// Kinds 0 to 8 index the table, and any larger kind gives "エラー" in yellow. All three colour
// pointers are always written, so none may be null.
const char* Gaikou_KankeiWord_Get(uint8_t kind, uint8_t* red, uint8_t* green, uint8_t* blue)
{
    struct Word {
        const char* text;
        uint8_t r, g, b;
    };
    static const Word kWords[9] = {
        {"なし", 0, 0, 0},         {"交戦", 255, 0, 0},       {"不戦同盟", 150, 0, 25},
        {"軍事同盟", 0, 255, 0},   {"盟主", 125, 200, 35},   {"従属", 0, 0, 255},
        {"臣従", 150, 100, 50},    {"主筋", 150, 100, 50},   {"宿敵", 150, 100, 50},
    };
    const Word w = kind <= 8 ? kWords[kind] : Word{"エラー", 255, 255, 0};
    *red = w.r;
    *green = w.g;
    *blue = w.b;
    return w.text;
}

// Steps: 0 province, 1 castle, 2 general, 3 clan, 6 result, 7 the 和議 counter-demand question, 8
// the marriage notice; any other step draws nothing. The target clan's name is built once for
// every step.
void Gaikou_Text_Draw(uint8_t step, uint8_t command)
{
    const VerbText* v = Verb_Text(command);
    if (v == nullptr) return;
    const Name target = Clan(Target());
    switch (step) {
    case 0: ProvincePicker(); Envoy_ProvincePrompt(v->province); break;
    case 1: CastlePicker(); break;
    case 2: GeneralPicker("実行武将を選択して下さい"); break;
    case 3:
        ClanPicker("大名家     本城      本拠    　関係", 566, 630, 700, false);
        Status(v->clan);
        break;
    case 6:
        // The raw command decides 和議. resultWord 0 is failure, 1 success, 2 success by becoming a
        // vassal, and any other value success by marriage.
        if (command == 1) {
            const int16_t r = W().resultWord;
            const char* f = r == 0 ? "%s家との和議は失敗しました" : r == 1 ? "%s家との和議が成立しました"
                            : r == 2 ? "%s家に従属し、和議が成立しました" : "%s家と婚姻関係になり和議が成立しました";
            Status_Name(f, target.text);
        } else if (W().resultWord == 1) {
            Status_Name(v->success, target.text);
        } else if (v->failureNamed) {
            Status_Name(v->failure, target.text);
        } else {
            Status(v->failure);
        }
        break;
    case 7:
        // resultWord 2 means the other clan asks for 従属 as its condition; any other value means
        // 婚姻.
        Status_Name(W().resultWord == 2 ? "%s家は和議の条件に従属関係を要求してきました"
                                        : "%s家は和議の条件に婚姻関係を要求してきました",
                    target.text);
        Text_Draw("いかがいたしますか？", 332, 276, 1);
        break;
    case 8: Status_Name("%s家に婚姻を申し込みます", target.text); break;
    default: break;
    }
}

namespace {
struct GroupText {
    // The raw command number; group texts are matched without verb mapping.
    uint8_t id;
    const char* province;
    const char* group;
    const char* success;
    const char* failure;
};
const GroupText kGroupTexts[] = {
    {35, "和議を申し込む武将一族の所属国を選択して下さい", "和議を申込む武将グループを選択して下さい", "%s一族と当家は和議が成立しました", "%s一族と当家は和議に失敗しました"},
    {36, "使者を派遣する武将一族の所属国を選択して下さい", "使者を派遣する武将グループを選択して下さい", "豪族の%s一族に使者を送りました", "豪族の%s一族に使者を送りました"},
    {37, "外様にする武将一族の所属国を選択して下さい", "外様にする武将一族を選択して下さい", "%s一族が当家の外様になりました", "%s一族の外様化に失敗しました"},
    {38, "陣営の移動を申し込む武将一族の所属国を選択して下さい", "陣営の移動を申込む武将グループを選択して下さい", "%s一族が当家の外様になりました", "%s一族の引き込みに失敗しました"},
    {39, "使者を派遣する武将一族の所属国を選択して下さい", "使者を派遣する武将グループを選択して下さい", "外様の%s一族に使者を送りました", "外様の%s一族に使者を送りました"},
    {40, "譜代にする武将一族の所属国を選択して下さい", "譜代にする武将一族を選択して下さい", "%s一族が当家の譜代になりました", "%s一族の譜代化に失敗しました"},
    {41, "追放を命じる武将一族の所属国を選択して下さい", "追放を命じる武将グループを選択して下さい", "%s一族を追放しました", "%s一族を追放しました"},
};

// The loop keeps the last match, and the ids 35 to 41 are distinct, so it finds the only entry.
// Steps: 0 province, 1 castle, 2 general, 4 group picker, 6 result; others draw nothing.
void GroupFamily_Text(uint8_t step, uint8_t command, const char* header, const char* errorWord)
{
    const GroupText* t = nullptr;
    for (const GroupText& g : kGroupTexts) {
        if (g.id == command) t = &g;
    }
    if (t == nullptr) return;
    switch (step) {
    case 0: ProvincePicker(); Envoy_ProvincePrompt(t->province); break;
    case 1: CastlePicker(); break;
    case 2: GeneralPicker("実行武将を選択して下さい"); break;
    case 4: GroupPicker(header, errorWord); Status(t->group); break;
    // Only resultWord 1 counts as success; the result names the group on the chosen target row.
    case 6: Status_Name(W().resultWord == 1 ? t->success : t->failure, Group(TargetGroup()).text); break;
    default: break;
    }
}
}  // namespace

void Gouzoku_Text_Draw(uint8_t step, uint8_t command)
{
    // The 豪族 and 外様 screens share the group texts and differ only in the picker header and the
    // error word for unknown relation states.
    GroupFamily_Text(step, command, "　豪族名　　　本城　　本拠　　関係", "ｴﾗ- ");
}

void Tozama_Text_Draw(uint8_t step, uint8_t command)
{
    GroupFamily_Text(step, command, "　外様名　　　本城　　本拠　　関係", "ｴﾗｰ ");
}

void Honganji_Text_Draw(uint8_t step, uint8_t command)
{
    static const char* const kResults[5][2] = {
        {"本願寺に、使者を送りました", "本願寺に、使者を送りました"},
        {"本願寺との婚姻が成立しました", "本願寺が婚姻を断ってきました"},
        {"本願寺と和議を結びました", "本願寺との和議に失敗しました"},
        {"本願寺と軍事同盟を結びました", "本願寺との軍事同盟に失敗しました"},
        {"本能寺との同盟を破棄してきました", "本能寺との同盟を破棄してきました"},
    };
    switch (step) {
    case 0: ProvincePicker(); Status("実行武将の所在国を選択して下さい"); break;
    case 1: CastlePicker(); break;
    case 2: GeneralPicker("実行武将を選択して下さい"); break;
    case 6:
        // Commands 42 to 46 index the rows by command - 42, so command 44 gives the 和議 row;
        // resultWord 1 picks the first text and any other value the second.
        if (command >= 42 && command <= 46) Status(kResults[command - 42][W().resultWord == 1 ? 0 : 1]);
        break;
    default: break;
    }
}

namespace {
// The title-receiver list: name, age, the four graded abilities at x 610, 627, 644 and 661, level
// and current title. Unlike GeneralPicker it shows no marks.
void Receiver_Picker()
{
    Text_Draw("武将名　　　　　 齢 武 統 知 政 Lv 官職", 490, 282, 2);
    char buf[64];
    for (int i = 0; i < 8 && W().bushoTop + i < W().bushoCountA; ++i) {
        const int16_t b = W().bushoListA[W().bushoTop + i];
        if (!Busho_IsValid(b)) continue;
        const Busho& r = g_Busho[b];
        const int16_t y = Row_Y(i);
        BushoName(buf, sizeof buf, b);
        Text_Draw(buf, 490, y, 2);
        Text_Format(buf, sizeof buf, "%2d", Busho_Age_Get(b));
        Text_Draw(buf, 594, y, 2);
        const uint8_t grades[4] = {r.gradeBuyu, r.gradeTosotsu, r.gradeChibo, r.gradeSeiji};
        for (uint8_t k = 0; k < 4; ++k) {
            buf[0] = 0;
            Busho_Ability_Format(buf, b, k, static_cast<int8_t>(grades[k]));
            Text_Draw(buf, static_cast<int16_t>(610 + 17 * k), y, 2);
        }
        Text_Format(buf, sizeof buf, "%2d", r.level);
        Text_Draw(buf, 678, y, 2);
        // A negative kanshoku means no title and shows a dash.
        Text_Draw(r.kanshoku < 0 ? " － " : Title(r.kanshoku).text, 695, y, 2);
    }
}

// True when the chosen envoy is the player clan's head; the 官職 texts then address 殿 instead of
// naming him.
bool Receiver_IsLord()
{
    const int16_t g = Gaikou_Envoy_Get();
    return g != -1 && g == Gaikou_Head(g_AppState.playerClan);
}
}  // namespace

void Choutei_Text_Draw(uint8_t step, uint8_t command)
{
    const bool side0 = Side() == 0;
    // On this screen clanChoice is read as a title index for the 官職 texts.
    const Name title = Title(static_cast<int8_t>(Target()));
    char line[256];
    switch (step) {
    case 0: {
        ProvincePicker();
        static const char* const kSide0[3] = {"使者として派遣する武将の所在国を選択して下さい", "使者として派遣する武将の所在国を選択して下さい", "停戦勧告を行う大名家の所属国を選択して下さい"};
        static const char* const kOther[3] = {"実行武将の所在する国を選択して下さい", "官職を授かる武将の所在国を選択して下さい", "実行武将の所在国を選択して下さい"};
        // The prompt arrays are indexed by command - 47, so only 47 to 49 get a prompt; 50 draws
        // the picker alone.
        if (command >= 47 && command <= 49) Status(side0 ? kSide0[command - 47] : kOther[command - 47]);
        break;
    }
    case 1:
        if (command == 48) CastlePicker(side0 ? "使者として派遣する武将の所在城を選択して下さい" : "官職を授かる武将の所在城を選択して下さい");
        else CastlePicker();
        break;
    case 2:
        // Only command 48 on a side other than 0 swaps the general list for the receiver list.
        if (side0 || command != 48) {
            GeneralPicker(command == 47 ? "実行武将の所在する城を選択して下さい"
                          : command == 48 ? "使者として派遣する武将を選択して下さい" : "実行武将を選択して下さい");
        } else {
            Receiver_Picker();
            Status("官職を授かる武将を選択して下さい");
        }
        break;
    case 3:
        WarClanPicker(624, 686);
        if (command == 49) Status("停戦勧告を申し込む大名家を選択して下さい");
        else if (command == 48) Status(side0 ? "使者として派遣する武将の所在国を選択して下さい" : "官職を授かる武将の所在国を選択して下さい");
        else Status("実行武将の所在国を選択して下さい");
        break;
    case 5: {
        Text_Draw("官職名       　　 費用", 490, 282, 1);
        char buf[32];
        for (int i = 0; i < 8 && W().siroTop + i < W().siroCountA; ++i) {
            // Title rows come from siroListA, with the low byte as the title id; ids of KANS_COUNT
            // or more leave their row blank.
            const int16_t t = W().siroListA[W().siroTop + i] & 0xFF;
            if (t >= KANS_COUNT) continue;
            Text_Draw(Title(t).text, 490, Row_Y(i), 1);
            Text_Format(buf, sizeof buf, "%6u", g_Kans[t].donation);
            Text_Draw(buf, 608, Row_Y(i), 1);
        }
        Status("武将に与える官職を選択して下さい");
        break;
    }
    case 6:
        if (command == 47) Status("朝廷に使者を送りました");
        // The 48 result addresses 殿 when the receiver is the head; otherwise it names him, and no
        // envoy means no text.
        if (command == 48) {
            if (Receiver_IsLord()) {
                Status_Name("朝廷より殿に、%sの官職を授かりました", title.text);
            } else {
                const int16_t g = Gaikou_Envoy_Get();
                if (g != -1) {
                    Text_Format(line, sizeof line, "朝廷より%s %sに%sの官職を授かりました",
                                Field(g_Busho[g].familyName, 8).text, Field(g_Busho[g].givenName, 8).text, title.text);
                    Status(line);
                }
            }
        }
        if (command == 49) Status_Name(W().resultWord == 1 ? "%s家との停戦が成功しました" : "%s家との停戦を拒否しました", Clan(Target()).text);
        // victoryAim 1 announces 関白; any other value 征夷大将軍.
        if (command == 50) Status(g_SysData.victoryAim == 1 ? "殿は関白を目指される運びとなりました" : "殿は征夷大将軍を目指される運びとなりました");
        break;
    case 7:
        Text_Draw("よろしいですか？", 344, 268, 1);
        // The confirmation shows the CP cost from cpCost and the funds from the list widget's
        // amount.
        Text_Format(line, sizeof line, "消費CP%2d　消費資金%5d", W().cpCost, g_ListWidget.amount);
        Text_Draw(line, 318, 284, 1);
        if (Receiver_IsLord()) {
            Status_Name("殿ご自身が、%sに就任されますか？", title.text);
        } else if (Gaikou_Envoy_Get() != -1) {
            const Busho& b = g_Busho[Gaikou_Envoy_Get()];
            Text_Format(line, sizeof line, "%s %sに%sの官職を授けますか？", Field(b.familyName, 8).text,
                        Field(b.givenName, 8).text, title.text);
            Status(line);
        }
        break;
    default: break;
    }
}

void Bakufu_Text_Draw(uint8_t step, uint8_t command)
{
    switch (step) {
    case 0:
        ProvincePicker();
        // Only command 53 on side 0 asks for the province the encirclement targets; every other
        // case asks for the acting general's.
        if (command == 53 && Side() == 0) Status("包囲網の対象となる国を選択して下さい");
        else Status("実行武将の所在国を選択して下さい");
        break;
    case 1: CastlePicker(); break;
    case 2: GeneralPicker("実行武将を選択して下さい"); break;
    case 3: WarClanPicker(630, 704); Status("包囲網の対象となる大名家を選択して下さい"); break;
    case 6:
        if (command == 51) {
            Status("足利将軍家に使者を送りました");
            Status2("足利将軍家との関係が改善されました");
        } else if (command == 52) {
            Status(W().resultWord == 0 ? "幕府推戴は成りませんでした" : "当家の後見役に足利将軍家が付きました");
        } else if (command == 53) {
            Status_Name(W().resultWord == 1 ? "%s家に対抗する同盟締結に成功しました" : "%s家に対抗する同盟締結に失敗しました",
                        Clan(Target()).text);
        }
        break;
    case 9: {
        // The notice names the post actually granted.
        const uint8_t a = g_AppState.playerClan;
        // An out-of-range player clan is taken as post 0. Post 2 reads 管領, 1 探題 and any other
        // value 守護.
        const uint8_t post = a < CLAN_COUNT ? g_Daimyouke[a].bakufuPost : 0;
        Status("長年の幕府への貢献を讃えられ、");
        Status2(post == 2 ? "公方様より管領を授かりました" : post == 1 ? "公方様より探題を授かりました" : "公方様より守護を授かりました");
        break;
    }
    default: break;
    }
}

namespace {
// Draws the two column totals, the 石高 Kunigae_Cost_Get requires for the chosen clan and envoy, and
// the castle count Kunigae_SiroLimit_Get sets.
void Kunigae_Totals(int64_t left, int64_t right)
{
    CommandWork& w = W();
    char buf[64];
    Text_Format(buf, sizeof buf, "合計石高　%12lld石", static_cast<long long>(left));
    Text_Draw(buf, 352, 448, 1);
    Text_Format(buf, sizeof buf, "合計石高　%12lld石", static_cast<long long>(right));
    Text_Draw(buf, 600, 448, 1);
    Text_Format(buf, sizeof buf, "必要石高　%12u石", Kunigae_Cost_Get(w.clanChoice, Gaikou_Envoy_Get()));
    Text_Draw(buf, 352, 472, 1);
    Text_Format(buf, sizeof buf, "必要城数　%12d城", Kunigae_SiroLimit_Get(w.clanChoice));
    Text_Draw(buf, 600, 472, 1);
}

// Draws one 国替え castle column, rows 15 apart from y 307. Marks apply only to the active column; a
// marked row is red (255, 0, 0) and the others take shade on all three channels.
void Kunigae_CastleList(bool listB, int16_t count, int16_t top, int x, int provinceX, int kokuX,
                        uint8_t shade, bool active)
{
    const uint8_t g = shade;
    char buf[32];
    for (int i = 0; i < 8 && top + i < count; ++i) {
        const int row = top + i;
        const int16_t c = listB ? W().siroListB[row] : W().siroListA[row];
        if (!Siro_IsValid(c)) continue;
        const bool marked = active && row < CW_MARKS && W().marks[row] != 0;
        const uint8_t r = marked ? 255 : g;
        const uint8_t gb = marked ? 0 : g;
        const int16_t y = static_cast<int16_t>(307 + 15 * i);
        Text_DrawColor(Castle(c).text, static_cast<int16_t>(x), y, 2, r, gb, gb);
        Text_DrawColor(Province(g_Siro[c].kuni).text, static_cast<int16_t>(provinceX), y, 2, r, gb, gb);
        Text_Format(buf, sizeof buf, "%6d", g_Siro[c].kokudaka);
        Text_DrawColor(buf, static_cast<int16_t>(kokuX), y, 2, r, gb, gb);
    }
}
}  // namespace

void Kunigae_Text_Draw(uint8_t step, uint8_t)
{
    CommandWork& w = W();
    // The vassal ordered to move is read from kuniColumns[0][0] for every step.
    const uint8_t vassal = w.kuniColumns[0][0];
    char buf[64];
    switch (step) {
    case 0: ProvincePicker(); Status("どの国に所在する臣従大名家にしますか？"); break;
    case 2: GeneralPicker("実行武将を選択して下さい"); break;
    case 3:
        ClanPicker("大名家    本城      本拠    　関係", 560, 630, 700, true);
        Status("どの臣従大名家に国替えを申し付けますか？");
        break;
    case 10: {
        Text_DrawColor("直属城名    国名　  現在石高", 300, 282, 2, 185, 185, 185);
        Text_DrawColor("国名　直属城数　直属城の現在石高の合計", 550, 282, 2, 0, 0, 0);
        const uint8_t a = g_AppState.playerClan;
        int64_t total = 0;
        // The total covers every listed province, not only the eight visible rows, and is shown as
        // the right-hand total with 0 on the left.
        for (int i = 0; i < w.kuniCount; ++i) total += Chokuzoku_Kokudaka_Sum(a, w.kuniList[i]);
        for (int i = 0; i < 8 && w.kuniTop + i < w.kuniCount; ++i) {
            const uint8_t p = w.kuniList[w.kuniTop + i];
            const int16_t y = static_cast<int16_t>(307 + 15 * i);
            Text_DrawColor(Province(p).text, 550, y, 2, 0, 0, 0);
            Text_Format(buf, sizeof buf, "%2d城", Chokuzoku_SiroCount_Get(a, p));
            Text_DrawColor(buf, 608, y, 2, 0, 0, 0);
            Text_Format(buf, sizeof buf, "%6d石", Chokuzoku_Kokudaka_Sum(a, p));
            Text_DrawColor(buf, 680, y, 2, 0, 0, 0);
        }
        Kunigae_Totals(0, total);
        Status("どの国にしますか？");
        break;
    }
    case 11: {
        const uint8_t side = Side();
        // Side 0 makes the left column active and black and greys the right at 185; side 1 does
        // the reverse. Any other side, such as 255, draws both black with neither active.
        const uint8_t leftShade = side == 1 ? 185 : 0, rightShade = side == 0 ? 185 : 0;
        Text_DrawColor("直属城名    国名　  現在石高", 300, 282, 2, leftShade, leftShade, leftShade);
        Text_DrawColor("直属城名    国名　  現在石高", 550, 282, 2, rightShade, rightShade, rightShade);
        Kunigae_CastleList(true, w.siroCountB, w.listTop4, 300, 374, 430, leftShade, side == 0);
        Kunigae_CastleList(false, w.siroCountA, w.siroTop, 550, 624, 680, rightShade, side == 1);
        int64_t left = 0, right = 0;
        // Both sums cover the whole lists, bounded by CW_SIRO_MAX, not just the visible rows.
        for (int i = 0; i < w.siroCountB && i < CW_SIRO_MAX; ++i) left += Siro_IsValid(w.siroListB[i]) ? g_Siro[w.siroListB[i]].kokudaka : 0;
        for (int i = 0; i < w.siroCountA && i < CW_SIRO_MAX; ++i) right += Siro_IsValid(w.siroListA[i]) ? g_Siro[w.siroListA[i]].kokudaka : 0;
        Kunigae_Totals(left, right);
        // targetChoice -1 means the new main castle has not been chosen yet, so that question
        // comes first.
        if (w.targetChoice == -1) Status("本城はどこにいたしますか？");
        else if (side == 255) Status(w.siroCountA == 0 ? "戻す城もしくは実行を選択して下さい"
                                     : w.siroCountB == 1 ? "追加する城もしくは実行を選択して下さい" : "追加・戻す城を選択して下さい");
        else Status(side == 0 ? "選択城を戻してもよろしいですか？" : "選択城を追加しますか？");
        break;
    }
    case 6:
        // Side 0 reports success and side 1 failure; any other side draws no result.
        if (Side() == 0) Status_Name("%s家の国替えは、完了しました", Clan(vassal).text);
        else if (Side() == 1) Status("国替えの条件を満たせませんでした");
        break;
    case 7:
        Text_Draw("いかがいたしますか？", 334, 268, 1);
        Text_Draw("消費CP 5　消費資金    0", 320, 284, 1);
        Status_Name("%s家に国替えを命じます", Clan(vassal).text);
        break;
    case 8: Status("国替えの条件を満たせませんでした"); break;
    case 12: Text_Draw(Side() != 0 ? "国替えを続けますか？" : "国替えを行いますか？", 334, 276, 1); break;
    default: break;
    }
}

void Gaikou_FamilyText_Draw(uint8_t step, uint8_t command)
{
    // GAIKOU_KUNIGAE is tested first, then the ranges: 1 to 34 diplomacy, to 38 豪族, to 41 外様, to
    // 46 本願寺, to 50 朝廷, to 53 幕府. Command 0 falls into the 豪族 branch, which finds no text, and
    // commands above 53 draw nothing.
    if (command == GAIKOU_KUNIGAE) Kunigae_Text_Draw(step, command);
    else if (command >= 1 && command <= 34) Gaikou_Text_Draw(step, command);
    else if (command <= 38) Gouzoku_Text_Draw(step, command);
    else if (command <= 41) Tozama_Text_Draw(step, command);
    else if (command <= 46) Honganji_Text_Draw(step, command);
    else if (command <= 50) Choutei_Text_Draw(step, command);
    else if (command <= 53) Bakufu_Text_Draw(step, command);
}

// ---- the proposal screen and the news ----------------------------------------------
void Gaikou_ProposalText_Draw(uint8_t kind, uint8_t step)
{
    // The proposing clan is otherClan. kind is looked up first in kQuestions, then handled as 和議
    // (1) or 国替え (28); other kinds draw nothing.
    const Name p = Clan(g_AppState.otherClan);
    const int16_t result = W().resultWord;
    struct Question {
        uint8_t kind;
        const char* ask;
        const char* yes;
        const char* no;
    };
    // Entries with a null yes are notices: step 0 shows them with no question, and step 1 draws
    // nothing for them.
    static const Question kQuestions[] = {
        {2, "%s家と当家との争いに、総和睦の機運が高まっております", "それでは総和睦に賛成いたします", "和睦は成立しませんでした、他の大名家との関係が悪化しました"},
        {5, "%s家から不戦同盟締結の申し出が参りました", "では、%s家と不戦同盟を結びます", "%s家との関係が悪化しました"},
        {10, "%s家から軍事同盟締結の申し出が参りました", "では、%s家と軍事同盟を結びます", "%s家との関係が悪化しました"},
        {106, "%s家の使者が、臣従せよと申しております", "では、%s家に臣従いたします", "%s家との関係が悪化しました"},
        {49, "朝廷の使者が、%s家と停戦するようにと申しております", "%s家と停戦致しました", "%s家との停戦を拒否しました"},
        {101, "%s家が当家に婚姻を申し込んで参りました", "%s家と婚姻いたします", "%s家との関係が悪化しました"},
        {103, "%s家の使者が、従属せよと申しております", "では、%s家に従属いたします", "%s家との関係が悪化しました"},
        {21, "%s家は当家から独立しました", nullptr, nullptr},
        {100, "%s家から使者が参りました", nullptr, nullptr},
        {102, "%s家が当家との同盟関係を放棄してきました", nullptr, nullptr},
        {105, "%s家が当家との従属関係を断ってきました", nullptr, nullptr},
    };
    for (const Question& q : kQuestions) {
        if (q.kind != kind) continue;
        if (step == 0) {
            Status_Name(q.ask, p.text);
            if (kind == 49) Status2("勧告に従わぬと、多少、世間の評判が悪くなります");
            if (q.yes != nullptr) Text_Draw("いかがいたしますか？", 332, 276, 1);
        } else if (step == 1 && q.yes != nullptr) {
            Status_Name(result == 1 ? q.yes : q.no, p.text);
        }
        return;
    }
    if (kind == 1) {
        // For 和議, amountMax holds the answer chosen: 0 accept, 1 demand 従属, 2 demand 婚姻, and 3 or
        // any out-of-range value refuse.
        const int32_t code = g_ListWidget.amountMax;
        if (step == 0) {
            Status_Name("%s家が当家に和議を申し込んで参りました", p.text);
            Text_Draw("いかがいたしますか？", 332, 276, 1);
        } else if (step == 1) {
            static const char* const kAnswers[4] = {"%s家と和議を結びます", "では、%s家に従属を要求します", "では、%s家に婚姻を申し入れます", "%s家との関係が悪化しました"};
            Status_Name(kAnswers[code >= 0 && code <= 3 ? code : 3], p.text);
        } else if (step == 2) {
            // Step 2 judges the other clan's reply: accepted when resultWord equals code + 1, so a
            // 従属 demand (code 1) needs resultWord 2. Every code other than 1 uses the marriage
            // texts.
            const bool accepted = result == code + 1;
            if (code == 1) {
                Status_Name(accepted ? "%s家は従属を受け入れました" : "%s家は従属を拒否しました", p.text);
                char line[256];
                Text_Format(line, sizeof line, accepted ? "%s家は、当家の従属大名になりました" : "%s家との関係が悪化しました", p.text);
                Status2(line);
            } else {
                Status_Name(accepted ? "%s家が当家との婚姻を受諾しました" : "%s家が当家との婚姻を拒否しました", p.text);
                char line[256];
                Text_Format(line, sizeof line, accepted ? "これで、%s家との間に、和議が結ばれました" : "%s家との関係が悪化しました", p.text);
                Status2(line);
            }
        }
        return;
    }
    if (kind == 28) {
        CommandWork& w = W();
        if (step <= 1) {
            if (step == 0) {
                Status_Name("%s家より、当家に国替えが命ぜられました", p.text);
                Status2("お召し上げになる当家の城は、以下の通りです");
            } else {
                Status("新しく頂戴する城は以下の通りです");
            }
            // The castle list shows only when listSide is 1. Step 0 lists siroListA, the castles
            // taken, and step 1 siroListB, those given, up to 14 rows 18 apart from y 310.
            if (g_ListWidget.listSide == 1) {
                const int16_t count = step == 0 ? w.siroCountA : w.siroCountB;
                Text_Draw("    城名　　　所在国　　　石高", 490, 282, 1);
                char buf[32];
                for (int r = 0; r < 14 && w.siroTop + r < count; ++r) {
                    const int16_t c = step == 0 ? w.siroListA[w.siroTop + r] : w.siroListB[w.siroTop + r];
                    if (!Siro_IsValid(c)) continue;
                    const int16_t y = static_cast<int16_t>(310 + 18 * r);
                    Text_Draw(Castle(c).text, 490, y, 1);
                    Text_Draw(Province(g_Siro[c].kuni).text, 600, y, 1);
                    Text_Format(buf, sizeof buf, "%8d", g_Siro[c].kokudaka);
                    Text_Draw(buf, 680, y, 1);
                }
            }
        } else if (step == 2) {
            Text_Draw("お受けになりますか？", 328, 274, 1);
        } else if (step == 3) {
            if (result == 1) Status("では、国替を行います");
            else Status_Name("%s家との関係が悪化しました", p.text);
        }
    }
}

// News about other clans: otherClan and actingClan fill the names, and a kind with no case returns
// without drawing. For kind 1 any nonzero resultWord reads as success, unlike the result steps,
// which need exactly 1.
void Gaikou_NewsText_Draw(uint8_t kind)
{
    const Name p = Clan(g_AppState.otherClan);
    const Name a = Clan(g_AppState.actingClan);
    // The group named in group news is the first entry of siroListB.
    const Name g = Group(W().siroListB[0]);
    char line[256];
    line[0] = 0;
    switch (kind) {
    case 1: Text_Format(line, sizeof line, W().resultWord != 0 ? "%s家と%s家は和議が成立しました" : "%s家と%s家は和議に失敗しました", p.text, a.text); break;
    case 2: Text_Format(line, sizeof line, "%s家と%s家は総和睦が成立しました", p.text, a.text); break;
    case 5: Text_Format(line, sizeof line, "%s家と%s家は不戦同盟を結びました", p.text, a.text); break;
    case 10: Text_Format(line, sizeof line, "%s家と%s家は軍事同盟を結びました", p.text, a.text); break;
    case 25: Text_Format(line, sizeof line, "%s家は%s家の臣従大名になりました", a.text, p.text); break;
    case 101: Text_Format(line, sizeof line, "%s家と%s家が、婚姻した模様です", p.text, a.text); break;
    case 102: Text_Format(line, sizeof line, "%s家と%s家の関係が悪化しています", p.text, a.text); break;
    case 103: Text_Format(line, sizeof line, "%s家が%s家の従属となりました", a.text, p.text); break;
    case 105: Text_Format(line, sizeof line, "%s家と%s家は従属関係を絶ちました", a.text, p.text); break;
    case 35: Text_Format(line, sizeof line, "%s一族と%s家は和議が成立しました", g.text, p.text); break;
    case 37: Text_Format(line, sizeof line, "%s一族は%s家の外様になりました", g.text, p.text); break;
    case 38: Text_Format(line, sizeof line, "%s一族は%s家に陣営を移しました", g.text, p.text); break;
    case 40: Text_Format(line, sizeof line, "%s一族は%s家の譜代になりました", g.text, p.text); break;
    case 52: Text_Format(line, sizeof line, "%s家の後見役に足利将軍家が付きました", p.text); break;
    default: return;
    }
    Status(line);
}
