// The strategy screen: the list window with its scroll bar and held arrows, the button bars,
// and the march window by step (headers, rows and prompts, the levy panel, the warning box).
#include <cstdio>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "map/route_search.h"
#include "senryaku/engun.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "shell/game_screen.h"
#include "shell/text.h"
#include "tables/clan_lists.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/list_thumb.h"

namespace {
// Rows visible at once in every list window here; the scroll limit is count - kRows and the thumb
// is drawn only when a list is longer than this.
constexpr int kRows = 8;
// Baseline of row 0; rows are 19 px apart, so row 3 sits at 308 + 57 = 365.
constexpr int16_t kRowY = 308;
constexpr uint8_t kSheet = 3;

// Copies the rectangle (l,t)-(r,b) of sheet kSheet to (x,y); keyed only changes the last argument
// from 0 to 1.
void Blit(int16_t x, int16_t y, int l, int t, int r, int b, bool keyed = false)
{
    Sprite_Blit(x, y, kSheet, l, t, r, b, keyed ? 1 : 0);
}

void Row_Text(const char* text, int16_t x, int row, bool red)
{
    const int16_t y = static_cast<int16_t>(kRowY + 19 * row);
    // Red rows mark selected entries and use pure red; all others use the default text colour.
    if (red) Text_DrawColor(text, x, y, 2, 255, 0, 0);
    else Text_Draw(text, x, y, 2);
}

void Prompt(const char* text)
{
    // Every step's one-line instruction goes to the same spot at (16,540), style 0.
    Text_Draw(text, 16, 540, 0);
}

// One arrow byte of a held arrow: moves the list by one on 1 and 4, then counts on by two and
// starts again from 1 once past 7.
int Arrow_Step(uint8_t& held)
{
    // Trace from 1: returns 1 and holds 3, then 0 at 3 and 5, 0 at 7, which wraps to 1, so a held
    // arrow moves once every four calls. A byte starting at 4 moves at once, gives 0 at 6, then
    // wraps via 8 to 1.
    const int move = held == 1 || held == 4 ? 1 : 0;
    held = static_cast<uint8_t>(held + 2);
    if (held > 7) held = 1;
    return move;
}

void Thumb_Fit(uint8_t kind)
{
    ListWidget& lw = g_ListWidget;
    // Lets ListThumb_Place recompute the thumb extents for this list kind, then copies only the
    // vertical extents into the rectangle that Senryaku_ListWindow_Draw stretches.
    ListThumb_Place(kind, 320);
    lw.thumbRectA.top = static_cast<int32_t>(lw.thumbTopA);
    lw.thumbRectA.bottom = static_cast<int32_t>(lw.thumbBottomA);
}

}  // namespace

const char* Senryaku_KankeiWord_Get(uint8_t kind, uint8_t& r, uint8_t& g, uint8_t& b)
{
    // All three channels are zeroed first, so each case sets only the channels it needs, and
    // unknown kinds return nullptr with black.
    r = g = b = 0;
    switch (kind) {
    case KANKEI_KOUSEN: r = 255; return "交戦";
    case KANKEI_FUSEN: r = 150; b = 25; return "不戦同盟";
    case KANKEI_GUNJI: g = 255; return "軍事同盟";
    case KANKEI_MEISHU: r = 125; g = 200; b = 35; return "盟主";
    case KANKEI_JUUZOKU: b = 255; return "従属";
    case KANKEI_SHINJUU: r = 150; g = 100; b = 50; return "臣従";
    case KANKEI_SHUSUJI: r = 150; g = 100; b = 50; return "主筋";
    case KANKEI_SHUKUTEKI: r = 150; g = 100; b = 50; return "宿敵";
    default: return nullptr;
    }
}

namespace {

// The relation word of a castle's owner toward the player, in its colour.
void Owner_Relation_Draw(int16_t c, int16_t x, int row)
{
    const int16_t y = static_cast<int16_t>(kRowY + 19 * row);
    const uint8_t p = g_AppState.playerClan;
    const Siro& s = g_Siro[c];
    uint8_t r = 0, g = 0, b = 0;
    // Shown in black when the owner is neither a valid clan nor a valid group, or when no relation
    // applies.
    const char* word = " － ";
    // For a clan owner, the player's diplomacy entry toward that clan decides the word and colour.
    if (Clan_IsValid(s.ownerClan) && p < CLAN_COUNT) {
        const GaikouEntry& e = g_Daimyouke[p].gaikou[Clan_Index(s.ownerClan)];
        const char* w = Senryaku_KankeiWord_Get(e.kind, r, g, b);
        if (w != nullptr) word = w;
        else if (e.turns != 0) {
            word = "和議";
            g = 255;
        }
    } else if (Group_IsValid(s.ownerGroup)) {
        uint8_t state = 0;
        // For a group owner, the group's relation slots are scanned for the player; if several
        // match, the last one counts.
        for (const GroupClanSlot& k : g_BushoGroup[s.ownerGroup].kankei) {
            if (k.clan == p) state = k.state;
        }
        // States 1, 2 and 3 map to war, sworn enemy and vassal; any other state leaves the dash.
        if (state == 1) {
            word = "交戦";
            r = 255;
        } else if (state == 2) {
            word = "宿敵";
            r = 150;
            g = 100;
            b = 50;
        } else if (state == 3) {
            word = "家臣";
            r = 255;
            g = 240;
            b = 75;
        }
    }
    Text_DrawColor(word, x, y, 2, r, g, b);
}

void Kuni_Rows()
{
    const CommandWork& w = g_CommandWork;
    const uint8_t p = g_AppState.playerClan;
    Text_Draw("国名　支配大名家 　当主名　　　　 関係", 490, 282, 2);
    for (int r = 0; r < kRows; ++r) {
        // The window shows rows kuniTop..kuniTop+7; the loop stops at the list's end or at the
        // array bound, whichever comes first.
        const int i = w.kuniTop + r;
        if (i >= w.kuniCount || i >= CW_KUNI_MAX) break;
        const uint8_t k = w.kuniList[i];
        char text[132];  // room for a whole name and its 家
        Kuni_Name_Get(text, static_cast<int8_t>(k));
        Row_Text(text, 490, r, false);
        // Province indexes outside the table give -1 instead of reading g_Kuni.
        const int8_t ruler = k < KUNI_COUNT ? g_Kuni[k].shihai : -1;
        // Provinces without a valid ruler get dashes in all three columns.
        if (!Clan_IsValid(ruler)) {
            Row_Text("－", 525, r, false);
            Row_Text("－", 604, r, false);
            Row_Text(" － ", 694, r, false);
            continue;
        }
        char name[128];
        Daimyouke_Name_Get(name, ruler);
        std::snprintf(text, sizeof text, "%s家", name);
        Row_Text(text, 525, r, false);
        const int16_t head = g_Daimyouke[Clan_Index(ruler)].toushu;
        if (Busho_IsValid(head)) Busho_FullName_Get(text, head);
        else std::snprintf(text, sizeof text, "－");
        Row_Text(text, 604, r, false);
        uint8_t cr, cg, cb;
        // The colour is fetched but not used, so the relation is drawn plain. Unlike
        // Owner_Relation_Draw there is no truce fallback: a missing word becomes a dash.
        const char* word = p < CLAN_COUNT ? Senryaku_KankeiWord_Get(g_Daimyouke[p].gaikou[Clan_Index(ruler)].kind, cr, cg, cb) : nullptr;
        Row_Text(word != nullptr ? word : " － ", 694, r, false);
    }
    Prompt("攻撃対象国を選択して下さい");
}

void Target_Rows()
{
    const CommandWork& w = g_CommandWork;
    Text_Draw("城名　　 勢力名　　 城主名　　　　　 関係", 490, 282, 2);
    for (int r = 0; r < kRows; ++r) {
        const int i = w.siroTop + r;
        if (i >= w.siroCountA || i >= CW_SIRO_MAX) break;
        const int16_t c = w.siroListA[i];
        // An invalid entry leaves its row empty instead of pulling the next castle up.
        if (!Siro_IsValid(c)) continue;
        char text[128];
        Siro_Name_Get(text, c);
        Row_Text(text, 490, r, false);
        const Siro& s = g_Siro[c];
        // Owner name comes from the clan if valid, else from the group, else a dash.
        if (Clan_IsValid(s.ownerClan)) Daimyouke_Name_Get(text, s.ownerClan);
        else if (Group_IsValid(s.ownerGroup)) BushoGroup_Name_Get(text, s.ownerGroup);
        else std::snprintf(text, sizeof text, "－");
        Row_Text(text, 544, r, false);
        if (Busho_IsValid(s.lord)) Busho_FullName_Get(text, s.lord);
        else std::snprintf(text, sizeof text, "－");
        Row_Text(text, 612, r, false);
        Owner_Relation_Draw(c, 712, r);
    }
    Prompt("攻撃対象の城を選択して下さい");
}

// The castle lists of steps 2, 6 and 7: name, level, provisions or province, farmer soldiers
// and the route cost to `to`.
void Siro_Rows(uint8_t step, int16_t to)
{
    const CommandWork& w = g_CommandWork;
    const uint8_t p = g_AppState.playerClan;
    static const char* const kHeader[3] = {"城名　　　  城郭Lv 　 兵糧   農兵数  疲労度",
                                           "国名　城名　　　  城郭Lv  農兵数  疲労度",
                                           "城名　　　  城郭Lv 　 農兵数  疲労度"};
    // Step 2 gives layout 0 and step 6 gives layout 1. Any other step, which here is 7, gives
    // layout 2.
    const int kind = step == 2 ? 0 : step == 6 ? 1 : 2;
    Text_Draw(kHeader[kind], 490, 282, 2);
    for (int r = 0; r < kRows; ++r) {
        const int i = w.siroTop + r;
        if (i >= w.siroCountA || i >= CW_SIRO_MAX) break;
        const int16_t c = w.siroListA[i];
        if (!Siro_IsValid(c)) continue;
        const Siro& s = g_Siro[c];
        char text[128];
        // Layout 1 puts a province column first, so the name and later columns move right.
        if (kind == 1) {
            Kuni_Name_Get(text, static_cast<int8_t>(s.kuni));
            Row_Text(text, 490, r, false);
        }
        Siro_Name_Get(text, c);
        Row_Text(text, kind == 1 ? 526 : 490, r, false);
        std::snprintf(text, sizeof text, "%3d/%d", s.level, s.levelMax);
        Row_Text(text, kind == 1 ? 592 : 562, r, false);
        // Provisions are shown only in the step 2 layout.
        if (kind == 0) {
            std::snprintf(text, sizeof text, "%6d", static_cast<int>(s.hyourou));
            Row_Text(text, 620, r, false);
        }
        std::snprintf(text, sizeof text, "%6d", static_cast<int>(s.nouhei));
        Row_Text(text, kind == 0 ? 664 : kind == 1 ? 646 : 622, r, false);
        // Route cost from this castle to `to` for the player. Step 2 passes the target castle and
        // steps 6 and 7 pass the assembly castle.
        std::snprintf(text, sizeof text, "%2d", static_cast<int>(Siro_Route_Distance(c, to, p)));
        Row_Text(text, kind == 0 ? 720 : kind == 1 ? 706 : 680, r, false);
    }
    static const char* const kPrompt[3] = {"味方の集結目標城を選択して下さい", "大名家直属城を選択して下さい",
                                           "農兵を連れて行く城を選択して下さい"};
    Prompt(kPrompt[kind]);
}

void Chii_Mark_Draw(int16_t g, int row, bool marked)
{
    // Indexed by the code from Busho_ChiiMark_Get; entry 6 is empty and is never drawn.
    static const char* const kMark[9] = {"当", "世", "太", "宿", "侍", "寄", "", "譜", "外"};
    const uint8_t code = Busho_ChiiMark_Get(g);
    // Codes above 8, and code 6, draw no mark at all.
    if (code > 8 || code == 6) return;
    const bool married = g_Busho[g].married == 1;
    uint8_t r = 0, gr = 0, b = 0;
    // Codes 0 and 1 are blue, or magenta when the row is marked.
    if (code <= 1) {
        if (marked) r = b = 255;
        else b = 255;
    } else if (code == 2 || code == 7) {
        if (!marked) b = 255;
        else if (married) r = b = 255;
        else r = 255;
    } else if (code == 5) {
        // Code 5 shows only in red when marked; unmarked it stays black.
        if (marked) r = 255;
    } else {
        // Codes 3, 4 and 8: married adds blue and marked adds red, so a married marked general is
        // magenta and an unmarried unmarked one is black.
        if (married) {
            b = 255;
            if (marked) r = 255;
        } else if (marked) {
            r = 255;
        }
    }
    Text_DrawColor(kMark[code], 754, static_cast<int16_t>(kRowY + 19 * row), 2, r, gr, b);
}

// The general lists: step 3 with the post column, steps 4 and 8 (and the answer's list) with
// the march soldiers or soldiers.
void Busho_Rows(bool step3, bool march)
{
    const CommandWork& w = g_CommandWork;
    Text_Draw(step3 ? "武将名　　　　　 武 統 知 Lv  兵士数 鉄砲数 地位" : "武将名　　　　　 武　統　知　Lv　  兵士数 鉄砲数",
              490, 282, 2);
    for (int r = 0; r < kRows; ++r) {
        const int i = w.bushoTop + r;
        // marks is indexed by list position, so the loop also stops at CW_MARKS.
        if (i >= w.bushoCountA || i >= CW_MARKS) break;
        const int16_t g = w.bushoListA[i];
        if (!Busho_IsValid(g)) continue;
        const Busho& b = g_Busho[g];
        // 0 and 255 both count as unmarked; every other mark value draws the row in red.
        const bool red = w.marks[i] != 0 && w.marks[i] != 255;
        char text[128];
        Busho_FullName_Get(text, g);
        Row_Text(text, 490, r, red);
        const int8_t grades[3] = {static_cast<int8_t>(b.gradeBuyu), static_cast<int8_t>(b.gradeTosotsu),
                                  static_cast<int8_t>(b.gradeChibo)};
        for (uint8_t a = 0; a < 3; ++a) {
            text[0] = 0;
            Busho_Ability_Format(text, g, a, grades[a]);
            // Step 3 packs the three ability columns 18 px apart (592, 610, 628) to make room for
            // the post column; other lists use 24 px (592, 616, 640).
            Row_Text(text, static_cast<int16_t>(step3 ? 592 + 18 * a : 592 + 24 * a), r, red);
        }
        std::snprintf(text, sizeof text, "%2d", static_cast<int>(b.level));
        Row_Text(text, step3 ? 646 : 664, r, red);
        // March lists show the strength set for the march; other lists show the plain soldier
        // count.
        std::snprintf(text, sizeof text, "%5d", static_cast<int>(march ? b.marchStrength : b.heishi));
        Row_Text(text, step3 ? 670 : 700, r, red);
        std::snprintf(text, sizeof text, "%3d", static_cast<int>(b.teppou));
        Row_Text(text, step3 ? 718 : 750, r, red);
        if (step3) Chii_Mark_Draw(g, r, red);
    }
}

// The levy panel: the six slots of the general being set, his rate toggles and four buttons.
void Levy_Panel()
{
    const CommandWork& w = g_CommandWork;
    const ListWidget& lw = g_ListWidget;
    const int16_t g = w.settingBusho;
    // Both blits are drawn first, so an invalid general still gets the empty panel.
    Blit(480, 272, 162, 376, 482, 568);
    Blit(480, 272, 0, 376, 100, 568);
    if (!Busho_IsValid(g)) return;
    const uint8_t p = g_AppState.playerClan;
    const Busho& b = g_Busho[g];
    char text[128];
    Busho_FullName_Get(text, g);
    Text_Draw(text, 490, 282, 2);
    Text_Draw("国名　城名　　　　　兵士数　疲労度", 500, 310, 2);
    static const int16_t kY[6] = {332, 355, 378, 401, 424, 446};
    // All six slots count toward the total, including slot 0, which has no source castle.
    int32_t total = 0;
    for (int k = 0; k < 6; ++k) {
        const BushoLevy& l = b.levy[k];
        total += l.heishi;
        const int16_t y = kY[k];
        int16_t from = l.siro;
        // Slot 4's source is the player's main castle (-1 if the player index is out of range).
        // Slot 0 never has a source, so its province and cost show dashes.
        if (k == 4) from = p < CLAN_COUNT ? g_Daimyouke[p].honjou : static_cast<int16_t>(-1);
        if (k == 0) from = -1;
        if (Siro_IsValid(from)) {
            Kuni_Name_Get(text, static_cast<int8_t>(g_Siro[from].kuni));
            Text_Draw(text, 500, y, 2);
        } else {
            Text_Draw("　－　", 500, y, 2);
        }
        // Slots 0 and 4 have fixed labels; the other slots name their own castle.
        if (k == 0) Text_Draw("直属兵", 536, y, 2);
        else if (k == 4) Text_Draw("大名家旗本兵", 536, y, 2);
        else if (Siro_IsValid(l.siro)) {
            Siro_Name_Get(text, l.siro);
            Text_Draw(text, 536, y, 2);
        } else {
            Text_Draw("　－　", 536, y, 2);
        }
        std::snprintf(text, sizeof text, "約%5d", static_cast<int>(l.heishi));
        Text_Draw(text, 618, y, 2);
        if (k != 0) {
            // The cost is the route distance from the source to the assembly castle. Slot 4 shows
            // it only when it actually brings soldiers.
            const bool cost = Siro_IsValid(from) && (k != 4 || l.heishi != 0);
            if (cost) std::snprintf(text, sizeof text, "%2d", static_cast<int>(Siro_Route_Distance(from, w.assemblyCastle, p)));
            else std::snprintf(text, sizeof text, "－");
            Text_Draw(text, 682, y, 2);
        }
        // The rate toggles of slots 1, 2, 3 and 5.
        if (b.marching == 0 && (k == 1 || k == 2 || k == 3 || k == 5) && Siro_IsValid(l.siro)) {
            // The factor is capped at 2 and picks the sprite row: rate 2 gives top 376, 1 gives
            // 398, 0 gives 420.
            const int rate = g_Siro[l.siro].levyFactor > 2 ? 2 : g_Siro[l.siro].levyFactor;
            const int top = 376 + 22 * (2 - rate);
            // Slots 1, 2 and 3 use buttons 0, 1 and 2, and slot 5 uses button 3. A pressed button
            // takes its sprite 56 px to the right.
            const int button = k == 5 ? 3 : k - 1;
            const int shift = lw.buttonState[button] == 1 ? 56 : 0;
            Blit(720, static_cast<int16_t>(322 + 23 * k), 484 + shift, top, 540 + shift, top + 22);
        }
    }
    Prompt("出陣設定をして下さい");
    // At 60000 or more the limit warning is drawn in red just under the prompt.
    if (total >= 60000) Text_DrawColor("出陣動員兵士数は、最大60000人です", 16, 556, 0, 255, 0, 0);
    // Same bar as Senryaku_ButtonBar_Draw(464, true).
    Blit(480, 464, 0, 296, 320, 360);
    Blit(798, 464, 317, 296, 319, 360);
    // Levy castles (6), bannermen (8), clan-direct castle (7) and done (0).
    struct PanelButton {
        int16_t x, y;
        int row;
        uint8_t state;
    };
    // Each button's pressed state comes from its own source: button states 3, 5 and 4 for the
    // first three rows, and okPressed for the last.
    const PanelButton buttons[4] = {{495, 474, 0, lw.buttonState[3]},
                                    {645, 474, 1, lw.buttonState[5]},
                                    {495, 499, 2, lw.buttonState[4]},
                                    {645, 499, 3, lw.okPressed}};
    for (const PanelButton& pb : buttons) {
        const int top = 296 + 20 * pb.row;
        // State 2 uses the sprite 60 px higher, but only for rows 0 to 2; for the done button a
        // state of 2 falls through to the normal sprite.
        if (pb.state == 2 && pb.row < 3) Blit(pb.x, pb.y, 448, 236 + 20 * pb.row, 584, 256 + 20 * pb.row);
        else if (pb.state == 1) Blit(pb.x, pb.y, 584, top, 720, top + 20);
        else Blit(pb.x, pb.y, 448, top, 584, top + 20);
    }
}

void Warning_Draw()
{
    const CommandWork& w = g_CommandWork;
    // Indexed by clanChoice. Entry 6 names a group, not a clan, so the name is looked up
    // differently below.
    static const char* const kWarning[8] = {
        "%s家と当家は、まだ和議の約束が残っております", "%s家と当家は、不戦同盟を結んでおります",
        "%s家と当家は、軍事同盟を結んでおります",       "%s家は、当家の従属大名です",
        "%s家は、当家の臣従大名です",                   "%s家は、当家の主筋大名です",
        "%s家は、当家に従う外様武将です",               "%s家は、当家の盟主大名です",
    };
    // Draws nothing unless clanChoice is 0 to 7 and the target castle is valid.
    if (w.clanChoice > 7 || !Siro_IsValid(w.targetChoice)) return;
    Blit(280, 252, 510, 0, 750, 96, true);
    const Siro& c = g_Siro[w.targetChoice];
    char name[128];
    if (w.clanChoice == 6) BushoGroup_Name_Get(name, c.ownerGroup);
    else Daimyouke_Name_Get(name, c.ownerClan);
    char text[160];
    // The owner's name is formatted into the chosen message, which takes the prompt line.
    std::snprintf(text, sizeof text, kWarning[w.clanChoice], name);
    Text_Draw(text, 16, 540, 0);
    Text_Draw("攻撃してよろしいですか？", 320, 276, 1);
    const ListWidget& lw = g_ListWidget;
    // The OK and No buttons each switch to their pressed sprite only when the state is exactly 1.
    if (lw.okPressed == 1) Blit(330, 308, 384, 297, 448, 329, true);
    else Blit(330, 308, 320, 297, 384, 329, true);
    if (lw.noPressed == 1) Blit(410, 308, 384, 330, 448, 362, true);
    else Blit(410, 308, 320, 330, 384, 362, true);
}

void Shutsujin_Window_Draw(uint8_t step)
{
    const CommandWork& w = g_CommandWork;
    if (step > 9) return;
    switch (step) {
    // Kind 1 scrolls the province list, kind 2 the castle list, and kinds 0 and 3 fall to the
    // general list.
    case 0: Senryaku_ListWindow_Draw(1); Kuni_Rows(); break;
    case 1: Senryaku_ListWindow_Draw(2); Target_Rows(); break;
    case 2: Senryaku_ListWindow_Draw(2); Siro_Rows(2, w.targetChoice); break;
    case 3:
        Senryaku_ListWindow_Draw(0);
        Senryaku_ButtonBar_Draw(464, true);
        // OK is usable only when execReady is exactly 1.
        Senryaku_OkButton_Draw(700, 480, w.execReady != 1);
        Busho_Rows(true, false);
        // The selection prompt is replaced by the limit message once the marked count reaches
        // SHUTSUJIN_GENERALS.
        Prompt(Senryaku_ShutsujinRoom_Test() ? "出陣する武将を選択して下さい" : "一度に出陣できる武将は十二人までです");
        break;
    case 4: {
        Senryaku_ListWindow_Draw(3);
        Senryaku_ButtonBar_Draw(464, true);
        const uint8_t p = g_AppState.playerClan;
        // OK is greyed when the player index is out of range or funds are below the
        // war-preparation cost.
        const bool poor = p >= CLAN_COUNT || g_Daimyouke[p].shikin < g_ClanLists.gunbiMoney;
        Senryaku_OkButton_Draw(700, 480, poor);
        Cost_Draw(500, 484, static_cast<int8_t>(g_ClanLists.gunbiCp), g_ClanLists.gunbiMoney);
        Busho_Rows(false, true);
        // execReady 0 replaces the prompt with a red no-funds warning.
        if (w.execReady == 0) Text_DrawColor("当家の資金が足らず出陣する事ができません", 16, 540, 0, 255, 0, 0);
        else Prompt("出陣設定する武将を選択して下さい");
        break;
    }
    // The levy panel draws its own frame, so no list window is drawn in this step.
    case 5: Levy_Panel(); break;
    case 6: Senryaku_ListWindow_Draw(2); Siro_Rows(6, w.assemblyCastle); break;
    case 7: Senryaku_ListWindow_Draw(2); Siro_Rows(7, w.assemblyCastle); break;
    case 8:
        Senryaku_ListWindow_Draw(3);
        Busho_Rows(false, true);
        Prompt("出陣設定する武将を選択して下さい");
        // The amount panel is drawn after the rows and prompt, and the button bar moves down to
        // 528 below it; OK here is never greyed.
        ListWidget_Amount_Draw(AMOUNT_PANEL_HUNDREDS);
        Senryaku_ButtonBar_Draw(528, true);
        Senryaku_OkButton_Draw(700, 542, false);
        break;
    case 9: Warning_Draw(); break;
    default: break;
    }
}

// The army order's window: the list of queued marches with target, commander, generals and
// soldiers, the exchange and cancel buttons.
void Junban_Window_Draw(uint8_t step)
{
    const CommandWork& w = g_CommandWork;
    const uint8_t player = g_AppState.playerClan;
    // Draws only for steps 0 and 5 and only when the player has a march table.
    if (player >= SHUTSUJIN_DEFENDER_RECORD || (step != 0 && step != 5)) return;
    Senryaku_ListWindow_Draw(1, true);
    Senryaku_ButtonBar_Draw(464, true);
    // OK is greyed at step 0.
    Senryaku_OkButton_Draw(600, 480, step == 0);
    const ListWidget& lw = g_ListWidget;
    if (lw.noPressed == 1) Blit(700, 480, 384, 330, 448, 362);
    else Blit(700, 480, 320, 330, 384, 362);
    Text_Draw("目標城　　 総大将名　　　　 武将数 出陣予定兵士数", 490, 282, 2);
    for (int r = 0; r < kRows; ++r) {
        // The march list reuses kuniCount and kuniTop, matching list window kind 1, so the same
        // arrows scroll it.
        const int i = w.kuniTop + r;
        if (i >= w.kuniCount || i >= SHUTSUJIN_MARCH_SLOTS) break;
        const Shutsujin& o = g_ShutsujinTable[player].slots[i];
        // Rows here start at 307, one pixel above the other lists.
        const int16_t y = static_cast<int16_t>(307 + 19 * r);
        // Uses the same rule as Busho_Rows: any mark other than 0 or 255 reddens the row.
        const bool red = w.marks[i] != 0 && w.marks[i] != 255;
        auto draw = [&](const char* t, int16_t x) {
            if (red) Text_DrawColor(t, x, y, 2, 255, 0, 0);
            else Text_Draw(t, x, y, 2);
        };
        char name[128];
        Siro_Name_Get(name, o.targetCastle);
        char text[160];
        std::snprintf(text, sizeof text, "%s城", name);
        draw(text, 490);
        // The commander is chosen from this slot's first count generals. No name is drawn when
        // none qualifies.
        const int16_t head = Shutsujin_Taishou_Get(0, static_cast<int16_t>(i), o.count);
        if (Busho_IsValid(head)) {
            Busho_FullName_Get(name, head);
            draw(name, 556);
        }
        int32_t sum = 0;
        // The total counts only valid generals among the first count, capped at
        // SHUTSUJIN_GENERALS.
        for (int k = 0; k < o.count && k < SHUTSUJIN_GENERALS; ++k) {
            if (Busho_IsValid(o.generals[k])) sum += g_Busho[o.generals[k]].marchStrength;
        }
        std::snprintf(text, sizeof text, "%2d", static_cast<int>(o.count));
        draw(text, 670);
        std::snprintf(text, sizeof text, "%6d", static_cast<int>(sum));
        draw(text, 724);
    }
    Prompt("どの軍と、どの軍の順番を組み替えますか？");
}
}  // namespace

uint8_t Busho_ChiiMark_Get(int16_t g)
{
    // Invalid generals get code 4, the same as an ordinary retainer without a yorioya.
    if (!Busho_IsValid(g)) return 4;
    const Busho& b = g_Busho[g];
    // Posts 0 to 2 are returned as the code itself, ahead of any group check.
    if (b.post <= 2) return b.post;
    // Only the head of a fudai group gets 7, while every member of a tozama group gets 8.
    if (Group_IsValid(b.group)) {
        const BushoGroup& gr = g_BushoGroup[b.group];
        if (gr.kind == GROUPKIND_FUDAI && gr.head == g) return 7;
        if (gr.kind == GROUPKIND_TOZAMA) return 8;
    }
    if (b.post == 3) return 3;
    // Without a group code, post 3 gives 3; otherwise the general gets 4 with no yorioya (-1) and
    // 5 with one.
    return b.yorioya == -1 ? 4 : 5;
}

int Senryaku_ShutsujinRoom_Test()
{
    const CommandWork& w = g_CommandWork;
    int n = 0;
    // Only marks equal to 1 count, so other non-zero marks do not use up room.
    for (int i = 0; i < w.bushoCountA && i < CW_MARKS; ++i) n += w.marks[i] == 1 ? 1 : 0;
    // With a limit of N, N-1 marked generals still return 1 and N return 0.
    return n < SHUTSUJIN_GENERALS ? 1 : 0;
}

void Senryaku_ListWindow_Draw(uint8_t kind, bool thinCaps)
{
    CommandWork& w = g_CommandWork;
    ListWidget& lw = g_ListWidget;
    // The list the kind names, with its first visible row.
    int count = 0;
    int top = 0;
    switch (kind) {
    case 1: count = w.kuniCount; top = w.kuniTop; break;
    case 2: count = w.siroCountA; top = w.siroTop; break;
    default: count = w.bushoCountA; top = w.bushoTop; break;
    }
    // Up wins when both arrows are held. Because of short-circuiting, Arrow_Step runs, and the
    // held byte advances, only while the list can still move that way. Example: with count 10, top
    // stops at 2 = 10 - 8.
    if (lw.upPressedA != 0 && top > 0 && Arrow_Step(lw.upPressedA)) --top;
    else if (lw.downPressedA != 0 && top < count - kRows && Arrow_Step(lw.downPressedA)) ++top;
    // The new top is written back to the list's own field; the province top is stored as a byte.
    switch (kind) {
    case 1: w.kuniTop = static_cast<uint8_t>(top); break;
    case 2: w.siroTop = static_cast<int16_t>(top); break;
    default: w.bushoTop = static_cast<int16_t>(top); break;
    }
    // Short lists keep their old thumb rectangle, but it is neither refreshed nor drawn.
    if (count > kRows) Thumb_Fit(kind);

    Blit(480, 272, 128, 0, 448, 192);
    Blit(480, 272, 0, 0, 8, 192);
    if (count > kRows) {
        const ListRect& t = lw.thumbRectA;
        const ListRect& src = lw.thumbSourceA;
        Sprite_BlitStretch(t.left, t.top, t.right, t.bottom, kSheet, src.left, src.top, src.right, src.bottom, 0);
        // thinCaps draws 1 px end caps on the stretched thumb instead of 2 px.
        if (thinCaps) {
            Blit(static_cast<int16_t>(t.left), static_cast<int16_t>(t.top), 456, 136, 472, 137);
            Blit(static_cast<int16_t>(t.left), static_cast<int16_t>(t.bottom - 1), 456, 159, 472, 160);
        } else {
            Blit(static_cast<int16_t>(t.left), static_cast<int16_t>(t.top), 456, 136, 472, 138);
            Blit(static_cast<int16_t>(t.left), static_cast<int16_t>(t.bottom - 2), 456, 158, 472, 160);
        }
    }
    // Each arrow shows its pressed sprite while its held byte is non-zero.
    if (lw.upPressedA == 0) Blit(778, 304, 458, 160, 472, 172);
    else Blit(778, 304, 458, 178, 472, 194);
    if (lw.downPressedA == 0) Blit(778, 440, 474, 160, 488, 172);
    else Blit(778, 440, 474, 178, 488, 190);
}

void Senryaku_ButtonBar_Draw(int16_t y, bool rightEdge)
{
    Blit(480, y, 0, 296, 320, 360);
    // The right edge is a 2 px strip drawn at x 798.
    if (rightEdge) Blit(798, y, 317, 296, 319, 360);
}

void Senryaku_OkButton_Draw(int16_t x, int16_t y, bool greyed)
{
    // A greyed button ignores okPressed.
    if (greyed) Blit(x, y, 320, 265, 384, 297);
    else if (g_ListWidget.okPressed == 1) Blit(x, y, 384, 297, 448, 329);
    else Blit(x, y, 320, 297, 384, 329);
}

void Senryaku_Screen_Frame()
{
    const uint8_t step = g_CommandWork.step;
    // subStep selects the window and step is passed on; other subStep values draw nothing.
    switch (g_AppState.subStep) {
    case 10: Senryaku_EngunAnswerWindow_Draw(step); break;
    case 11: Senryaku_EngunRequestWindow_Draw(step); break;
    case 12: Shutsujin_Window_Draw(step); break;
    case 13: Junban_Window_Draw(step); break;
    case 90: Jouhou_Screen_Draw(); break;
    default: break;
    }
}
