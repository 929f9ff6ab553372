// Picture loading. See bitmap.h.
#include "shell/bitmap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/media_services.h"
#include "shell/music.h"
#include "shell/text.h"
#include "shell/window.h"

namespace {

char s_Error[512];  // the name (up to 299 bytes), ": " and the reason

// Notes why a load failed, with the file's name in UTF-8.
void Load_Fail(const char* path, const char* reason)
{
    char name[300];
    if (path == nullptr || Plat_Sjis_ToUtf8(path, -1, name, sizeof(name)) < 0) {
        snprintf(name, sizeof(name), "(unnamed)");
    }
    snprintf(s_Error, sizeof(s_Error), "%s: %s", name, reason);
    fprintf(stderr, "picture %s\n", s_Error);
}

int32_t File_OpenOrParent(const char* path, int retry)
{
    int32_t f = Plat_File_Open(path, PLAT_OPEN_READ);
    if (f >= 0 || !retry) return f;
    char up[300];
    if (snprintf(up, sizeof(up), "..\\%s", path) >= (int)sizeof(up)) return -1;
    return Plat_File_Open(up, PLAT_OPEN_READ);
}

int Road_Colour(uint8_t red, uint8_t rgb[3]) { return Map_Road_Colour(red, rgb); }

// The reader behind both loaders.
int Picture_Load(int32_t surface, const char* path, int32_t x, int32_t y, int32_t accept,
                 int retry)
{
    s_Error[0] = '\0';
    Plat_Surface* dst = Surface_Offscreen(surface);
    if (dst == nullptr) {
        Load_Fail(path, "no such picture surface");
        return 0;
    }
    if (path == nullptr) {
        Load_Fail(path, "no file name");
        return 0;
    }
    const int32_t f = File_OpenOrParent(path, retry);
    if (f < 0) {
        Load_Fail(path, "file not found");
        return 0;
    }
    const int64_t fileSize = Plat_File_Size(f);
    uint8_t head[BMP_HEAD_BYTES];
    uint32_t headLen = fileSize < 0 ? 0 : (fileSize < BMP_HEAD_BYTES ? (uint32_t)fileSize : BMP_HEAD_BYTES);
    const int32_t got = Plat_File_Read(f, head, headLen);
    if (fileSize < 0 || got != (int32_t)headLen) {
        Plat_File_Close(f);
        Load_Fail(path, "cannot read the file");
        return 0;
    }
    BmpHeader h;
    char why[200];
    if (!Bmp_Header_Parse(head, headLen, (uint64_t)fileSize, accept, &h, why, sizeof(why))) {
        Plat_File_Close(f);
        Load_Fail(path, why);
        return 0;
    }
    ColorLayout layout;
    if (!Surface_ColorLayout_Read(surface, &layout)) {
        Plat_File_Close(f);
        Load_Fail(path, "the surface has no 16-bit RGB format");
        return 0;
    }
    const bool game = accept == BMP_ACCEPT_GAME;
    if (game && surface == 4) {
        g_MapView.mapWidth = (int16_t)h.width;
        g_MapView.mapHeight = (int16_t)h.height;
    } else if (game && surface == 5) {
        g_MapView.lowerHeight = (int16_t)h.height;
    }

    int32_t first, end;
    if (Bmp_Rows_Visible(&h, x, y, dst->width, dst->height, &first, &end)) {
        uint64_t offset, length;
        Bmp_Rows_Block(&h, first, end, &offset, &length);
        uint8_t* block = (uint8_t*)malloc((size_t)length);
        if (block == nullptr) {
            Plat_File_Close(f);
            Load_Fail(path, "out of memory");
            return 0;
        }
        if (Plat_File_Seek(f, (int64_t)offset, 0) != (int64_t)offset ||
            Plat_File_Read(f, block, (uint32_t)length) != (int32_t)length) {
            free(block);
            Plat_File_Close(f);
            Load_Fail(path, "cannot read the pixel rows");
            return 0;
        }
        const bool roads = game && (surface == 4 || surface == 5) && g_MapView.roadColouring == 1;
        Bmp_Rows_Convert(&h, block, first, end, dst, x, y, &layout, roads ? Road_Colour : nullptr);
        free(block);
    }
    Plat_File_Close(f);
    return 1;
}

}  // namespace

int Surface_ColorLayout_Read(int32_t surface, ColorLayout* layout)
{
    if (Surface_Offscreen(surface) == nullptr) return 0;
    return ColorLayout_FromMasks(PLAT_MASK_RED, PLAT_MASK_GREEN, PLAT_MASK_BLUE, layout);
}

const char* Bitmap_Error_Get() { return s_Error; }

int Bitmap_Load(int32_t surface, const char* path)
{
    return Picture_Load(surface, path, 0, 0, BMP_ACCEPT_GAME, 1);
}

int Bitmap_LoadGdi(int32_t surface, const char* path, int32_t x, int32_t y)
{
    return Picture_Load(surface, path, x, y, BMP_ACCEPT_ANY, 0);
}

int PhaseScreen_Bitmaps_Load()
{
    struct PhasePictures {
        uint8_t phase;
        const char* strip;  // surface 1
        const char* panel;  // surface 3
    };
    static const PhasePictures kPictures[] = {
        {PHASE_KOUSHIN, nullptr, "kfz\\Dy5.bmp"},
        {PHASE_SEIJI, "kfz\\btn_sei.bmp", "kfz\\Dy2.bmp"},
        {PHASE_GAIKOU, "kfz\\btn_gai.bmp", "kfz\\Dy1.bmp"},
        {PHASE_GUNBI, "kfz\\btn_gun.bmp", "kfz\\Dy1.bmp"},
        {PHASE_SENRYAKU, "kfz\\btn_sen.bmp", "kfz\\Dy3.bmp"},
    };
    const uint8_t phase = g_AppState.phase;
    for (const PhasePictures& p : kPictures) {
        if (p.phase != phase) continue;
        if (phase == PHASE_SEIJI) {
            Bgm_Select_Play(g_AppState.topMode, g_AppState.phase, g_AppState.playerClan);
        }
        if (p.strip != nullptr && !Bitmap_Load(1, p.strip)) {
            Window_Destroy();
            return 0;
        }
        if (!Bitmap_Load(3, p.panel)) {
            Window_Destroy();
            return 0;
        }
        if (phase == PHASE_SEIJI && CommandWork_Step_Get() != 127) {
            g_MapView.mapMode = 0;
            if (!Map_Mode_Apply()) return 0;
        }
        return 1;
    }
    return 1;
}

namespace {
// 1 while the event picture on surface 1 is the one asked for.
uint8_t s_EventPictureLoaded;

void EventPicture_Draw()
{
    Map_ProvinceList_Paint();
    if (s_EventPictureLoaded != 1) return;  // never show what surface 1 held before
    if (g_MapView.mapMode != 0) {
        Sprite_BlitStretch(16, 48, 376, 252, 1, 0, 0, 480, 272, 0);
    } else {
        Sprite_Blit(0, 48, 1, 0, 0, 480, 272, 0);
    }
}
}  // namespace

void EventPicture_Show(int8_t number, uint8_t kuni)
{
    switch (g_AppState.step) {
    case 0: {
        char path[32];
        snprintf(path, sizeof(path), "event\\e%02d.bmp", (int)number);
        s_EventPictureLoaded = Bitmap_Load(1, path) == 1 ? 1 : 0;
        g_MapView.eventKuni = kuni;
        g_AppState.step = 2;
        EventPicture_Draw();
        break;
    }
    case 2:
        EventPicture_Draw();
        break;
    case 4:
        g_MapView.kuniCount = 0;
        break;
    default:
        break;
    }
}

void Frame_Wall_Load(int8_t level)
{
    char path[32];
    snprintf(path, sizeof(path), "map\\wall0%d.bmp", (int)level);
    if (!Bitmap_Load(6, path)) {
        Window_Destroy();
        return;
    }
    if (!Bitmap_Load(6, "kfz\\efect.bmp")) Window_Destroy();
}
