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

// The name a kept copy is known by: the game folder and the path that opened, or empty when it
// does not fit (nothing is then kept).
void Opened_Name(char* opened, size_t openedSize, const char* path)
{
    const char* dir = Plat_GameDir_Get();
    const int n = snprintf(opened, openedSize, "%s|%s", dir != nullptr ? dir : "", path);
    if (n < 0 || (size_t)n >= openedSize) opened[0] = '\0';
}

int32_t File_OpenOrParent(const char* path, int retry, char* opened, size_t openedSize)
{
    int32_t f = Plat_File_Open(path, PLAT_OPEN_READ);
    if (f >= 0) Opened_Name(opened, openedSize, path);
    if (f >= 0 || !retry) return f;
    char up[300];
    if (snprintf(up, sizeof(up), "..\\%s", path) >= (int)sizeof(up)) return -1;
    f = Plat_File_Open(up, PLAT_OPEN_READ);
    if (f >= 0) Opened_Name(opened, openedSize, up);
    return f;
}

// The road colours' answer for every red value (a province map is recoloured by them).
struct RoadAnswers {
    uint8_t ok[256];
    uint8_t rgb[256][3];
};

void RoadAnswers_Ask(RoadAnswers* a)
{
    memset(a, 0, sizeof(*a));
    for (int32_t red = 1; red < 256; ++red) {
        a->ok[red] = (uint8_t)Map_Road_Colour((uint8_t)red, a->rgb[red]);
    }
}

// Pictures already converted, kept so that the phase and scene changes that load the same files
// again and again copy their pixels instead of reading and converting the files. A kept picture
// is used only for the same file (folder, path, size and write time), loaded the same way onto a
// surface of the same size, and, for a picture recoloured by the road colours, with the same
// answer for every red value. The least recently used pictures go first when the kept pixels would
// exceed the limit.
struct KeptPicture {
    char path[600];  // the game folder and the path that opened
    int64_t size;
    uint64_t writeTime;
    int32_t surfW, surfH;  // the surface it was converted onto
    BmpHeader header;
    uint8_t roads;         // 1 when recoloured by `answers`
    RoadAnswers answers;
    int32_t w, h;          // the converted area, from the surface's top-left corner
    uint16_t* pixels;      // w * h, in the store
    uint32_t used;         // when last used (a load counter)
};
enum : int32_t { KEPT_PICTURES = 32 };
const size_t kKeptPixelsMax = 8u * 1024 * 1024;  // 16 MiB of 16-bit pixels
KeptPicture s_KeptPictures[KEPT_PICTURES];
uint32_t s_KeptClock;
// The kept pixels live in one store taken at the first keep and never given back: a picture
// dropped leaves its place to the next, so the loads of a game take fresh memory only until the
// store has been used once, and that in large pieces where the system gives them.
uint16_t* s_KeptStore;
uint8_t s_KeptStoreAsked;

uint16_t* KeptStore_Get()
{
    if (s_KeptStoreAsked == 0) {
        s_KeptStoreAsked = 1;
        s_KeptStore = (uint16_t*)Plat_Memory_Reserve(kKeptPixelsMax * sizeof(uint16_t));
        if (s_KeptStore == nullptr) {
            s_KeptStore = (uint16_t*)malloc(kKeptPixelsMax * sizeof(uint16_t));
        }
    }
    return s_KeptStore;
}

// The lowest place in the store with room for `count` pixels between the kept pictures, or null.
uint16_t* KeptStore_Place(size_t count)
{
    uint16_t* const store = KeptStore_Get();
    if (store == nullptr) return nullptr;
    size_t from = 0;  // every place below `from` is taken or too small
    for (;;) {
        // The kept picture placed lowest at or above `from`.
        const KeptPicture* next = nullptr;
        for (const KeptPicture& k : s_KeptPictures) {
            if (k.pixels == nullptr || (size_t)(k.pixels - store) < from) continue;
            if (next == nullptr || k.pixels < next->pixels) next = &k;
        }
        const size_t gapEnd = next != nullptr ? (size_t)(next->pixels - store) : kKeptPixelsMax;
        if (gapEnd - from >= count) return store + from;
        if (next == nullptr) return nullptr;
        from = gapEnd + (size_t)next->w * (size_t)next->h;
    }
}

struct PictureId {
    char path[600];  // the game folder and the path that opened
    int64_t size;
    uint64_t writeTime;
    int timed;
};

// roads: the road colours' answers when the picture is recoloured, else null.
KeptPicture* KeptPicture_Find(const PictureId* id, const Plat_Surface* dst,
                              const RoadAnswers* roads)
{
    if (!id->timed) return nullptr;
    for (KeptPicture& k : s_KeptPictures) {
        if (k.pixels != nullptr && k.size == id->size && k.writeTime == id->writeTime &&
            k.surfW == dst->width && k.surfH == dst->height && strcmp(k.path, id->path) == 0 &&
            k.roads == (roads != nullptr ? 1 : 0) &&
            (roads == nullptr || memcmp(&k.answers, roads, sizeof(*roads)) == 0)) {
            k.used = ++s_KeptClock;
            return &k;
        }
    }
    return nullptr;
}

// Moves the kept pictures, lowest first, to the start of the store one after another, so that
// all the room left lies at its end. 0 when there is no store.
int KeptStore_Compact()
{
    uint16_t* const store = KeptStore_Get();
    if (store == nullptr) return 0;
    uint16_t* to = store;
    for (;;) {
        KeptPicture* next = nullptr;
        for (KeptPicture& k : s_KeptPictures) {
            if (k.pixels == nullptr || k.pixels < to) continue;
            if (next == nullptr || k.pixels < next->pixels) next = &k;
        }
        if (next == nullptr) return 1;
        const size_t n = (size_t)next->w * (size_t)next->h;
        if (next->pixels != to) memmove(to, next->pixels, n * sizeof(uint16_t));
        next->pixels = to;
        to += n;
    }
}

void KeptPicture_Drop(KeptPicture* k) { *k = KeptPicture(); }

// Keeps the area just converted onto dst, making room by dropping the least recently used.
void KeptPicture_Keep(const PictureId* id, const Plat_Surface* dst, const BmpHeader* h,
                      const RoadAnswers* roads)
{
    if (!id->timed) return;
    const int32_t w = h->width < dst->width ? h->width : dst->width;
    const int32_t hh = h->height < dst->height ? h->height : dst->height;
    if (w <= 0 || hh <= 0) return;
    const size_t count = (size_t)w * (size_t)hh;
    if (count > kKeptPixelsMax) return;
    for (;;) {
        size_t total = 0;
        KeptPicture* oldest = nullptr;
        KeptPicture* empty = nullptr;
        for (KeptPicture& k : s_KeptPictures) {
            if (k.pixels == nullptr) {
                if (empty == nullptr) empty = &k;
                continue;
            }
            total += (size_t)k.w * (size_t)k.h;
            if (oldest == nullptr || k.used < oldest->used) oldest = &k;
        }
        uint16_t* pixels = nullptr;
        if (empty != nullptr && total + count <= kKeptPixelsMax) {
            pixels = KeptStore_Place(count);
            // Room in all but no gap wide enough: the kept pictures close up to the start.
            if (pixels == nullptr && KeptStore_Compact()) pixels = KeptStore_Place(count);
        }
        if (pixels != nullptr) {
            for (int32_t row = 0; row < hh; ++row) {
                memcpy(pixels + (size_t)row * w, dst->pixels + (size_t)row * dst->pitch,
                       (size_t)w * sizeof(uint16_t));
            }
            snprintf(empty->path, sizeof(empty->path), "%s", id->path);
            empty->size = id->size;
            empty->writeTime = id->writeTime;
            empty->surfW = dst->width;
            empty->surfH = dst->height;
            empty->header = *h;
            empty->roads = roads != nullptr ? 1 : 0;
            if (roads != nullptr) empty->answers = *roads;
            empty->w = w;
            empty->h = hh;
            empty->pixels = pixels;
            empty->used = ++s_KeptClock;
            return;
        }
        if (oldest == nullptr) return;
        KeptPicture_Drop(oldest);
    }
}

void KeptPicture_Put(const KeptPicture* k, Plat_Surface* dst)
{
    Plat_Surface_Touch(dst);
    for (int32_t row = 0; row < k->h; ++row) {
        memcpy(dst->pixels + (size_t)row * dst->pitch, k->pixels + (size_t)row * k->w,
               (size_t)k->w * sizeof(uint16_t));
    }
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
    PictureId id;
    id.path[0] = '\0';
    const int32_t f = File_OpenOrParent(path, retry, id.path, sizeof(id.path));
    if (f < 0) {
        Load_Fail(path, "file not found");
        return 0;
    }
    const int64_t fileSize = Plat_File_Size(f);
    id.size = fileSize;
    id.writeTime = 0;
    // Only whole-picture loads onto the corner are kept (the phase and scene pictures).
    const bool keepable = x == 0 && y == 0 && accept == BMP_ACCEPT_GAME;
    id.timed = keepable && id.path[0] != '\0' && fileSize >= 0 &&
               Plat_File_SettledTime(f, &id.writeTime);
    // Road colours apply to the map surfaces' pictures; their answers are part of what is kept.
    const bool roadsAsked = (surface == 4 || surface == 5) && g_MapView.roadColouring == 1;
    static RoadAnswers s_Answers;
    if (id.timed && roadsAsked) RoadAnswers_Ask(&s_Answers);
    const RoadAnswers* answers = roadsAsked ? &s_Answers : nullptr;
    {
        const KeptPicture* k = KeptPicture_Find(&id, dst, answers);
        if (k != nullptr) {
            if (surface == 4) {
                g_MapView.mapWidth = (int16_t)k->header.width;
                g_MapView.mapHeight = (int16_t)k->header.height;
            } else if (surface == 5) {
                g_MapView.lowerHeight = (int16_t)k->header.height;
            }
            KeptPicture_Put(k, dst);
            Plat_File_Close(f);
            return 1;
        }
    }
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
        // The rows of a large file are converted straight from a view of the file cache where the
        // platform gives one, else read into a block of their own.
        const size_t viewLen = (size_t)(offset + length);
        const uint8_t* view = offset + length <= (uint64_t)fileSize && viewLen >= PLAT_VIEW_WORTH
                                  ? (const uint8_t*)Plat_File_View(f, viewLen)
                                  : nullptr;
        uint8_t* block = nullptr;
        if (view == nullptr) {
            block = (uint8_t*)malloc((size_t)length);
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
        }
        const bool roads = game && (surface == 4 || surface == 5) && g_MapView.roadColouring == 1;
        Bmp_Rows_Convert(&h, view != nullptr ? view + offset : block, first, end, dst, x, y,
                         &layout, roads ? Road_Colour : nullptr);
        free(block);
        Plat_File_Unview(view, viewLen);
        if (roads == roadsAsked) KeptPicture_Keep(&id, dst, &h, answers);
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

void Bitmap_Kept_Forget()
{
    for (KeptPicture& k : s_KeptPictures) KeptPicture_Drop(&k);
}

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
