// The certificate ending: about three minutes on a clock of 1/30-s ticks.
//
//   stage 0  0-60 s     a landscape strip scrolls up through a 480 x 240 window while a
//                       traveller walks along its road
//   stage 1  60-180 s   a panorama pans from right to left; the certificate fades in column by
//                       column and away again
//   stage 2  180-194 s  a still that cross-fades into the next
//   stage 3+ from 194 s the last picture, until the player clicks
#include <cstring>

#include "frontend/ending.h"
#include "frontend/opening.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/music.h"
#include "shell/text.h"

// startTime 0 makes Epilogue_Step start the sequence on its next call; lastTick -1 ensures the
// first tick draws.
EpilogueState g_EpilogueState = {0, 0, -1, 0, 0};

// Ends are given in seconds and compared against ticks, so stage 0 ends after tick 60 × 30 = 1800.
// Stages 3 and 4 both show the last picture.
const int32_t kEpilogueStageEnd[EPILOGUE_STAGE_COUNT] = {60, 180, 194, 274, -1};

const char* const kEpilogueTexts[EPILOGUE_TEXT_COUNT] = {
    // The realm unified.
    "%s%s年%s、%s公、\n"
    "長きにわたる戦乱の世に終止符を打ち\n"
    "諸国の大名をことごとく従え\n"
    "日の本六十余州をその手に収めた\n"
    "民は戦の炎より解き放たれ\n"
    "人々は%s公の名を讃えて\n"
    "新しき世の到来を喜び合った\n"
    "田畑には再び稲穂が実り\n"
    "城下の町には市が立ち並び\n"
    "街道には旅人の姿が戻った\n"
    "ここに戦国の世は終わりを告げ\n"
    "天下統一は成し遂げられたのである",
    // Appointed 征夷大将軍.
    "%s%s年%s、%s公、\n"
    "朝廷より征夷大将軍に任ぜられ\n"
    "武家の棟梁として幕府を開いた\n"
    "公は諸国の大名に号令を下し\n"
    "従わぬ者どもを次々と平らげた\n"
    "幕府の威光は遠く四海に及び\n"
    "諸大名はこぞって臣従を誓った\n"
    "都には再び秩序が戻り\n"
    "民は安んじて田畑を耕した\n"
    "関所は開かれ街道は栄え\n"
    "商いの声が国々に満ちた\n"
    "百年に及ぶ乱世は幕を閉じ\n"
    "ここに天下は一つとなったのである",
    // Appointed 関白.
    "%s%s年%s、%s公、\n"
    "帝より関白の位を授けられ\n"
    "朝廷の権威をその身に担った\n"
    "公は天下に惣無事を命じ\n"
    "大名同士の私の戦を禁じた\n"
    "これに背く者は討ち果たされ\n"
    "諸国の大名は次々と上洛して\n"
    "公の前にひれ伏した\n"
    "検地によって国々の石高は定まり\n"
    "刀狩によって民は鋤鍬を手にした\n"
    "都には壮麗な城と御殿が築かれ\n"
    "黄金の茶室に人々は目を見張った\n"
    "長く続いた戦国の世は終わり\n"
    "天下の統一は成し遂げられたのである",
};

namespace {

enum : int32_t {
    SURF_STRIP = 0,   // scroll panels 0 and 1, walker frames 0..49
    SURF_PAN = 1,     // the panorama; its top-left 480 x 240 is the first still
    SURF_FINALE = 2,  // the second still, the last picture, walker frames 50..83
    SURF_TEXT = 3,    // the certificate
    SURF_WORK_A = 4,
    SURF_WORK_B = 5,
};

const int32_t kWindowX = 160;
const int32_t kWindowY = 180;
const int32_t kWindowW = 480;
const int32_t kWindowH = 240;
const int32_t kTicksPerSecond = OPENING_TICKS_PER_SECOND;

struct Panel {
    uint8_t surface;
    Plat_Rect rect;
};
// Two panels come from the strip sheet and the third from surface 1 at 240,240. Each is 480 × 240,
// the window's size.
const Panel kScrollPanels[3] = {
    {0, {0, 0, 480, 240}}, {0, {0, 240, 480, 480}}, {1, {240, 240, 720, 480}}};
const Panel kPanPanels[2] = {{1, {0, 240, 720, 480}}, {1, {0, 0, 720, 240}}};

// For a walker frame f, the waypoint is the first index whose threshold exceeds f, capped at 13.
// For f = 20: 6, 12 and 18 are ≤ 20, so k = 3, which gives {200, 296}.
const int32_t kWalkerThreshold[14] = {6, 12, 18, 24, 30, 36, 40, 48, 54, 61, 68, 74, 80, 84};
const int16_t kWalkerWaypoint[14][2] = {
    {64, 296},  {104, 296}, {152, 296}, {200, 296}, {248, 296}, {304, 296}, {344, 296},
    {352, 272}, {312, 256}, {256, 256}, {200, 256}, {144, 256}, {96, 256},  {64, 264},
};
const int32_t kWalkerW = 64;
const int32_t kWalkerH = 48;

// Entry 0 is empty, so a zero digit adds nothing.
const char* const kNumerals[10] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
const char* const kTen = "十";
// Indexed by turn % 6.
const char* const kSeasons[6] = {"冬", "春", "初夏", "夏", "秋", "初冬"};

const int32_t kColumnWidth = 24;  // a column of the vertical font stands left of its x
const int32_t kColumnTop = 50;
// Columns fill x 701 - 624 = 77 to 701.
const int32_t kColumnsRight = 701;
const int32_t kColumnsSpan = 624;

void Panel_Copy(int32_t x, int32_t y, const Panel& p, const Plat_Rect& r)
{
    Sprite_Blit(x, y, p.surface, r.left, r.top, r.right, r.bottom, 0);
}

void Surface_Copy(int32_t toSurface, int32_t x, int32_t y, const Plat_Surface* from, const Plat_Rect& r,
                  int keyed)
{
    Plat_Surface* to = Surface_Offscreen(toSurface);
    if (to == nullptr || from == nullptr) return;
    Plat_Blit(to, x, y, from, &r, keyed);
}

}  // namespace

// ---- certificate text -------------------------------------------------------------------------

void Epilogue_EraYear_Format(uint8_t year, char* out, int32_t size)
{
    // Examples: 1 gives 一, 10 gives 十, 11 gives 十一, 24 gives 二十四, and 0 gives an empty string. 123
    // gives 百二十三, and 255 gives 二百五十五.
    if (out == nullptr || size <= 0) return;
    out[0] = '\0';
    const int32_t tens = year / 10;
    const int32_t units = year % 10;
    char text[32] = {};
    // Era years stay far below 100; a larger byte is written with 百 rather than read past the
    // numerals.
    int32_t t = tens;
    if (t >= 10) {
        // Neither a leading 一 before 十 nor one before 百 is written.
        if (t / 10 > 1) strcat(text, kNumerals[t / 10]);
        strcat(text, "百");
        t %= 10;
    }
    if (t > 1) strcat(text, kNumerals[t]);
    if (t > 0) strcat(text, kTen);
    if (units > 0) strcat(text, kNumerals[units]);
    Text_Format(out, size, "%s", text);
}

int Epilogue_Text_Draw(uint8_t index, const char* eraName, uint8_t eraYear, uint8_t turn,
                       const char* givenName)
{
    EpilogueState& e = g_EpilogueState;
    Plat_Surface* text = Surface_Offscreen(SURF_TEXT);
    // Surface 3 is cleared to black first, so every failure path leaves it black.
    if (text != nullptr) Plat_Surface_Fill(text, nullptr, 0);
    e.lineCount = 0;
    if (index >= EPILOGUE_TEXT_COUNT) return 0;

    // The fields come from fixed-width records: copied with their width as the bound.
    char era[5] = {};
    char name[9] = {};
    if (eraName != nullptr) memcpy(era, eraName, 4);
    if (givenName != nullptr) memcpy(name, givenName, 8);
    // Each field ends at its first zero byte or at its full width.
    era[Text_Length_Bounded(era, 4)] = '\0';
    name[Text_Length_Bounded(name, 8)] = '\0';
    char year[16];
    Epilogue_EraYear_Format(eraYear, year, (int32_t)sizeof year);
    const char* season = kSeasons[turn % 6];

    char whole[1024];
    // Text 0 names the head twice, so it takes five arguments; the others take four.
    if (index == 0) {
        Text_Format(whole, (int32_t)sizeof whole, kEpilogueTexts[0], era, year, season, name, name);
    } else if (index == 1) {
        Text_Format(whole, (int32_t)sizeof whole, kEpilogueTexts[1], era, year, season, name);
    } else {
        Text_Format(whole, (int32_t)sizeof whole, kEpilogueTexts[2], era, year, season, name);
    }

    // Columns at the line feeds.
    const char* columns[32];
    int32_t count = 0;
    char* p = whole;
    // The text is split in place at each line feed, into at most 32 columns. The texts have 12, 13
    // and 14 lines.
    while (count < 32) {
        columns[count++] = p;
        char* lf = strchr(p, '\n');
        if (lf == nullptr) break;
        *lf = '\0';
        p = lf + 1;
    }
    e.lineCount = count;
    // The loop always stores at least one column, so count is never 0 here. With 14 columns the
    // spacing is 624 / 14 = 44 pixels.
    const int32_t spacing = kColumnsSpan / count;

    Plat_Font* font = Plat_Font_Create(PLAT_FACE_MINCHO, 24, 0, 700, 1);
    if (font == nullptr) return 0;
    if (text != nullptr) {
        const uint16_t outline = Color_Rgb565(8, 8, 8);
        const uint16_t white = Color_Rgb565(255, 255, 255);
        for (int32_t i = 0; i < count; ++i) {
            // Column 0 stands at x 676, and each following column lies spacing pixels to its left.
            const int32_t x = 700 - spacing * i - kColumnWidth;
            const int32_t y = kColumnTop;
            const int32_t n = Text_Length_Bounded(columns[i], TEXT_LIMIT_COLOR);
            // The four dark copies, one pixel off on each side, form an outline under the white
            // text.
            Plat_Text_Draw(text, font, x - 1, y, columns[i], n, outline);
            Plat_Text_Draw(text, font, x + 1, y, columns[i], n, outline);
            Plat_Text_Draw(text, font, x, y + 1, columns[i], n, outline);
            Plat_Text_Draw(text, font, x, y - 1, columns[i], n, outline);
            Plat_Text_Draw(text, font, x, y, columns[i], n, white);
        }
    }
    Plat_Font_Free(font);
    return 1;
}

// ---- painters ---------------------------------------------------------------------------------

void Epilogue_Scroll_Draw(int32_t t)
{
    if (t < 0) t = 0;
    // The strip moves 480 pixels over 1800 ticks, then holds. At t 450: p 120, k 0, o 120, so
    // panel 0 is shown from its row 120 and panel 1's top 120 rows fill the window from y 300. At
    // t 1800: p 480, k 2, o 0, and the last panel is shown alone.
    const int32_t p = (t < 1800 ? t : 1800) * 480 / 1800;
    const int32_t k = p / 240;
    const int32_t o = p % 240;
    Plat_Rect r = kScrollPanels[k].rect;
    r.top += o;
    Panel_Copy(kWindowX, kWindowY, kScrollPanels[k], r);
    // The next panel comes in from below; at the end of the strip the last panel is alone.
    if (o > 0 && k + 1 < 3) {
        Plat_Rect n = kScrollPanels[k + 1].rect;
        n.bottom = n.top + o;
        Panel_Copy(kWindowX, kWindowY + kWindowH - o, kScrollPanels[k + 1], n);
    }
}

void Epilogue_Walker_Draw(int32_t t, uint32_t ms)
{
    if (t < 0) t = 0;
    if (t > 1800) t = 1800;
    // The walker advances 8 frames a second through an 84-frame cycle. Frames 0..49 lie on the
    // strip sheet and frames 50..83 on the finale sheet, in 5 columns of 64 starting at x 480 and
    // 10 rows of 48.
    const int32_t f = (int32_t)(((uint64_t)ms * 8 / 1000) % 84);
    int32_t k = 0;
    while (k < 13 && kWalkerThreshold[k] <= f) ++k;
    const int32_t s = t * 480 / 1800;
    const int32_t px = kWalkerWaypoint[k][0];
    int32_t py = kWalkerWaypoint[k][1];
    // s is the strip's scroll in waypoint units. A walker wholly above or below the visible part
    // is skipped; one crossing an edge is clipped.
    if (py > s + kWindowH || py + kWalkerH < s) return;
    Plat_Rect r;
    r.left = (f % 5) * kWalkerW + 480;
    r.top = ((f % 50) / 5) * kWalkerH;
    r.right = r.left + kWalkerW;
    r.bottom = r.top + kWalkerH;
    if (py < s) {
        r.top += s - py;
        py = s;
    } else if (py + kWalkerH > s + kWindowH) {
        r.bottom -= py + kWalkerH - (s + kWindowH);
    }
    if (r.bottom <= r.top) return;
    Sprite_Blit(px + kWindowX, py + kWindowY - s, (uint8_t)(f < 50 ? SURF_STRIP : SURF_FINALE), r.left,
                r.top, r.right, r.bottom, 0);
}

void Epilogue_Pan_Draw(int32_t t)
{
    if (t < 0 || t > 3600) return;
    // Over 3600 ticks the view pans 960 pixels across the two 720-wide panels. At t 1800: p 480, k
    // 0, o 480. r becomes -240..240, so the first panel lands at x 400 from its column 0, and the
    // second panel's columns 480..720 fill x 160..400.
    const int32_t p = t * 960 / 3600;
    const int32_t k = p / 720;
    const int32_t o = p % 720;
    Plat_Rect r = kPanPanels[k].rect;
    r.right -= o;
    r.left = r.right - kWindowW;
    int32_t x = kWindowX;
    if (r.left < 0) {
        x -= r.left;
        r.left = 0;
    }
    Panel_Copy(x, kWindowY, kPanPanels[k], r);
    // The second panel is added only when the first leaves the window's left part empty. With k 1,
    // r.left = 240 - o is never negative.
    if (x != kWindowX && k + 1 < 2) {
        Plat_Rect n = kPanPanels[k + 1].rect;
        n.left = n.right - (o - 240);
        Panel_Copy(kWindowX, kWindowY, kPanPanels[k + 1], n);
    }
}

void Epilogue_TextBlend_Draw(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right,
                             int32_t bottom, int32_t level)
{
    // Levels run from 0 (nothing drawn) to 16 (a plain keyed copy). Levels in between mix the
    // screen with and without the text.
    if (level <= 0) return;
    if (level >= 16) {
        Sprite_Blit(x, y, SURF_TEXT, left, top, right, bottom, 1);
        return;
    }
    Plat_Surface* draw = Surface_Draw();
    Plat_Surface* back = Surface_Offscreen(SURF_WORK_A);
    Plat_Surface* mixed = Surface_Offscreen(SURF_WORK_B);
    const Plat_Surface* text = Surface_Offscreen(SURF_TEXT);
    if (draw == nullptr || back == nullptr || mixed == nullptr || text == nullptr) return;
    const Plat_Rect r = {left, top, right, bottom};
    // back keeps the screen as it is, and mixed gets the same screen with the text keyed over it.
    // The two are then blended at level and copied back.
    Plat_Blit(back, x, y, draw, &r, 0);
    Plat_Blit(mixed, x, y, draw, &r, 0);
    Plat_Blit(mixed, x, y, text, &r, 1);
    const int32_t w = right - left;
    const int32_t h = bottom - top;
    if (w <= 0 || h <= 0) return;
    if (!SurfaceRows_Blend(mixed, x, y, mixed, x, y, back, x, y, w * 2 / 4 + 1, h, level)) return;
    Sprite_Blit(x, y, SURF_WORK_B, left, top, right, bottom, 0);
}

void Epilogue_Columns_Draw(int32_t t)
{
    // t counts from stage 1's start. Column i begins fading in at 120·i ticks and reaches level 16
    // at d = 254.
    if (t < 0 || t > 2700) return;
    if (t >= 2460) {
        // From t 2460 the whole block fades out over 240 ticks: level 16 at 2460, 8 at 2580, 0 at
        // 2700.
        const int32_t level = (240 - (t - 2460)) * 16 / 240;
        Epilogue_TextBlend_Draw(101, kColumnTop, 101, kColumnTop, kColumnsRight, SCREEN_HEIGHT, level);
        return;
    }
    const int32_t count = g_EpilogueState.lineCount;
    if (count <= 0) return;
    const int32_t spacing = kColumnsSpan / count;
    int32_t right = kColumnsRight;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t d = t - 120 * i;
        // Columns start in order, so the first one not yet due ends the loop.
        if (d < 0) break;
        int32_t level = d * 16 / 270 + 1;
        if (level > 16) level = 16;
        Epilogue_TextBlend_Draw(right - spacing, kColumnTop, right - spacing, kColumnTop, right,
                                SCREEN_HEIGHT, level);
        right -= spacing;
    }
}

void Epilogue_Finale_Draw(int32_t t)
{
    // t counts from stage 2's start. For 300 ticks the first still shows alone, then it blends
    // into the second over 120 ticks. Level 16 falls at t 420, the tick at which stage 2 ends (194
    // s).
    if (t < 300) {
        Sprite_Blit(kWindowX, kWindowY, SURF_PAN, 0, 0, kWindowW, kWindowH, 0);
        return;
    }
    int32_t level = (t - 300) * 16 / 120;
    if (level > 16) level = 16;
    const Plat_Rect r = {0, 0, kWindowW, kWindowH};
    Surface_Copy(SURF_WORK_A, 0, 0, Surface_Offscreen(SURF_FINALE), r, 0);
    Plat_Surface* work = Surface_Offscreen(SURF_WORK_A);
    SurfaceRows_Blend(work, 0, 0, work, 0, 0, Surface_Offscreen(SURF_PAN), 0, 0, kWindowW / 2,
                      kWindowH, level);
    Sprite_Blit(kWindowX, kWindowY, SURF_WORK_A, 0, 0, kWindowW, kWindowH, 0);
}

void Epilogue_LastPicture_Draw()
{
    // The last picture is the lower half of the finale sheet.
    Sprite_Blit(kWindowX, kWindowY, SURF_FINALE, 0, kWindowH, kWindowW, 2 * kWindowH, 0);
}

// ---- the step ---------------------------------------------------------------------------------

void Epilogue_Step()
{
    EpilogueState& e = g_EpilogueState;
    const uint32_t now = Plat_Clock_Ms();
    if (e.startTime == 0) {
        Bgm_Select_Play(g_AppState.topMode, g_AppState.phase, g_AppState.playerClan);
        e.startTime = Timeline_Start_Get(now);
        e.finished = 0;
        e.stage = 0;
        e.lastTick = -1;
    }
    // Unsigned subtraction keeps elapsed correct even if the millisecond clock wraps.
    const uint32_t elapsed = now - e.startTime;
    const int32_t tick = Timeline_Tick_Get(now, e.startTime);
    // Nothing is drawn until the tick changes, so each tick is drawn once.
    if (tick == e.lastTick) return;
    if (e.stage < 0 || e.stage >= EPILOGUE_STAGE_COUNT) e.stage = 0;
    // At most one stage is advanced per call. For example, stage 0 turns to 1 at tick 1801.
    if (kEpilogueStageEnd[e.stage] != -1 && kEpilogueStageEnd[e.stage] * kTicksPerSecond < tick) {
        e.stage += 1;
    }
    // The screen is cleared to black each tick, so anything outside the window stays black.
    if (Surface_Draw() != nullptr) Plat_Surface_Fill(Surface_Draw(), nullptr, 0);
    switch (e.stage) {
    case 0:
        Epilogue_Scroll_Draw(tick);
        Epilogue_Walker_Draw(tick, elapsed);
        break;
    case 1:
        // Each stage's painters get the tick counted from that stage's start: 1800 for stage 1,
        // 5400 for stage 2.
        Epilogue_Pan_Draw(tick - 1800);
        Epilogue_Columns_Draw(tick - 1800);
        break;
    case 2: Epilogue_Finale_Draw(tick - 5400); break;
    default:
        Epilogue_LastPicture_Draw();
        // Setting finished lets Ending_Click request the title menu.
        e.finished = 1;
        break;
    }
    e.lastTick = tick;
}
