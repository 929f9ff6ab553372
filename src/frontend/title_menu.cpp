// The title menu and the back handler of the front-end screens. See title_menu.h.
#include "frontend/title_menu.h"

#include "command/command_work.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "shell/text.h"

namespace {

struct TitleRow {
    const char* heading;  // at x 128
    int16_t headingY;
    const char* lines[2]; // at x 144; the second may be null
    int16_t lineY[2];
};

const TitleRow kTitleRows[4] = {
    {"継続", 158, {"以前にセーブしたシナリオを継続してプレイできます。", nullptr}, {176, 0}},
    {"シナリオ１：１５３７年：乱世統一への胎動", 232,
     {"天下麻の如く乱れ、乱世はその極限に達し、やがて歴史の流れは反転する。時代",
      "の主役たらんと欲する諸国の群雄が姿を現し、統一への序曲がここにはじまる。"},
     {250, 268}},
    {"シナリオ２：１５５７年：群雄割拠し、中原の鹿を争う", 312,
     {"天下を望み、己と家の存続を求めながらも、群雄たちは歴史によって徐々に淘汰",
      "される。戦国の終焉はその舞台を整え、あとは主役の登場を待つばかりである。"},
     {330, 348}},
    {"オプション", 392,
     {"後継武将、後継武将名、ランダム昇格大名", "上記のルールを、取り入れることができます。"},
     {410, 428}},
};

// The row the cursor holds for the options row while its request runs.
const uint8_t kOptionsCode = SCENE_OPTIONS;

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void Scene_Request(uint8_t code)
{
    g_SceneRequest.code = code;
    g_SceneRequest.pending = 1;
}

}  // namespace

void TitleMenu_Draw()
{
    const uint8_t keptMode = g_MapView.mapMode;
    g_MapView.mapMode = 0;

    Sprite_Blit(0, 0, 4, 0, 0, 800, 600, 0);
    for (int row = 0; row < 4; ++row) {
        Sprite_Blit(100, 140 + 80 * row, 0, 0, 184, 600, 264, 0);
    }
    for (int row = 0; row < 4; ++row) {
        const TitleRow& r = kTitleRows[row];
        const uint8_t g = g_SceneRequest.code == row ? 0 : 255;
        Text_DrawColor(r.heading, 128, r.headingY, 1, 255, g, g);
        for (int i = 0; i < 2; ++i) {
            if (r.lines[i] != nullptr) Text_DrawColor(r.lines[i], 144, r.lineY[i], 1, 255, g, g);
        }
    }

    g_MapView.mapMode = keptMode;
}

void TitleMenu_Hover(int16_t x, int16_t y)
{
    const uint8_t old = g_SceneRequest.code;
    uint8_t row = 255;
    if (In(x, 100, 700)) {
        if (In(y, 141, 220)) row = 0;
        else if (In(y, 221, 300)) row = 1;
        else if (In(y, 301, 380)) row = 2;
        else if (In(y, 381, 460)) {
            // While the options request runs the cursor keeps its scene code.
            if (old != kOptionsCode) row = 3;
            if (g_SceneRequest.pending == 1) row = kOptionsCode;
        }
    }
    g_SceneRequest.code = row;
}

void TitleMenu_Click(int16_t x, int16_t y)
{
    if (g_SceneRequest.code == 255 || !In(x, 88, 712) || !In(y, 81, 460)) return;
    if (g_SceneRequest.code == 3) g_SceneRequest.code = kOptionsCode;
    const uint8_t requested = g_SceneRequest.code;
    g_SceneRequest.pending = 1;
    g_CommandWork.step = 0;
    TitleMenu_Hover(x, y);
    // A release beside the rows (the frame around them) must not turn the pending request
    // into a code of no row: the lit row stays the one requested.
    if (g_SceneRequest.code == 255) g_SceneRequest.code = requested;
}

void MenuScreen_Back()
{
    AppState& app = g_AppState;
    if (g_CommandWork.step != 0) {
        if (app.subStep == 3) {
            // The continue question of the save screen: back to the title menu.
            Scene_Request(SCENE_TITLE_A);
            g_ListWidget.okPressed = 0;
            g_ListWidget.noPressed = 0;
        } else if (app.subStep != 0) {
            app.subStep = 0;
        } else if (g_CommandWork.step == 1) {
            Scene_Request(SCENE_RESUME);
            g_CommandWork.step = 0;
        } else {
            Scene_Request(SCENE_TITLE_A);
        }
        return;
    }
    if (app.subStep != 0) {
        app.subStep = 0;
    } else {
        Scene_Request(SCENE_TITLE_A);
    }
}
