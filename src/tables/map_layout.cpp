/*
 * Loads the map layout from two files of fixed-size records. dccf gives, per record, a map origin,
 * castle and port icon positions, port castle numbers and two kinds of marker, all packed into
 * shared arrays with a first..end range per record. ddccf gives per-record road lists of
 * castle-number pairs. Each parser checks the whole buffer in a working copy and writes the
 * caller's tables only on success, leaving the first problem as a message in s_error.
 * Map_DccfFile_Load reads both files, keeps the first error of the two, and reports failure
 * through Debug_SystemError.
 */
#include "tables/map_layout.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "diag/diag.h"
#include "platform/platform.h"

MapLayout g_MapLayout;
int16_t g_MapRoadList[MAP_KUNI_COUNT][MAP_ROAD_VALUES];

namespace {

const char kDccfPath[] = "map\\dccf.dll";
const char kDdccfPath[] = "map\\ddccf.dll";

char s_error[256] = "";

void Error_Set(const char* text)
{
    // The "%s" format keeps the text from being read as a format; longer text is cut to 255
    // characters.
    std::snprintf(s_error, sizeof s_error, "%s", text);
}

int16_t S16_At(const uint8_t* p)
{
    // Little-endian s16 built from two bytes, so host byte order and alignment do not matter.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// Appends (x, y) to a position list with its running position; 0 when it is full.
int Pos_Append(MapPos* list, int capacity, int* pos, int16_t x, int16_t y)
{
    // When full, nothing is written and the position stays as it was.
    if (*pos >= capacity) {
        return 0;
    }
    list[*pos].x = x;
    list[*pos].y = y;
    ++*pos;
    return 1;
}

}  // namespace

void Map_Layout_Prefill(MapLayout* layout)
{
    // 0xFF bytes make each s16 field -1, so slots no record fills read as -1.
    std::memset(layout->mapOrigin, 0xFF, sizeof layout->mapOrigin);
    std::memset(layout->SiroKuniRange, 0xFF, sizeof layout->SiroKuniRange);
    std::memset(layout->portRange, 0xFF, sizeof layout->portRange);
    std::memset(layout->markerRange, 0xFF, sizeof layout->markerRange);
    std::memset(layout->portMarkerRange, 0xFF, sizeof layout->portMarkerRange);
    std::memset(layout->siroPos, 0xFF, sizeof layout->siroPos);
    std::memset(layout->portSiro, 0xFF, sizeof layout->portSiro);
    std::memset(layout->portPos, 0xFF, sizeof layout->portPos);
    std::memset(layout->markerPos, 0xFF, sizeof layout->markerPos);
    std::memset(layout->portMarkerPos, 0xFF, sizeof layout->portMarkerPos);
}

int Map_DccfBytes_Parse(const uint8_t* dccf, size_t dccfSize, MapLayout* layout)
{
    char msg[256];
    const size_t expected = static_cast<size_t>(MAP_KUNI_COUNT) * MAP_DCCF_RECORD;
    if (dccfSize != expected) {
        std::snprintf(msg, sizeof msg, "%s: ファイルの大きさが %zu バイトです (%zu バイトのはず)",
                      kDccfPath, dccfSize, expected);
        Error_Set(msg);
        return 0;
    }
    // Work on a copy so that a refused file leaves the caller's tables as they were.
    auto work = std::make_unique<MapLayout>();
    // Copying before prefilling keeps the caller's values in fields Map_Layout_Prefill does not
    // touch, such as markerSiro.
    std::memcpy(work.get(), layout, sizeof(MapLayout));
    Map_Layout_Prefill(work.get());

    // Running counts over all records, so each record's entries follow the previous record's in
    // the shared arrays.
    int siroPos = 0, portSiro = 0, portPos = 0, marker = 0, portMarker = 0;
    for (int p = 0; p < MAP_KUNI_COUNT; ++p) {
        const uint8_t* rec = dccf + static_cast<size_t>(p) * MAP_DCCF_RECORD;
        const int startSiro = siroPos, startPortSiro = portSiro, startPortPos = portPos;
        const int startMarker = marker, startPortMarker = portMarker;

        // Record layout as read: origin at 4, four (first, end) ranges at 8..23, 30 port castle
        // numbers at 24, then six-byte entries (key, x, y): 30 castle icons at 84, 30 port icons
        // at 264, 16 markers at 444, 16 port markers at 540.
        work->mapOrigin[p].x = S16_At(rec + 4);
        work->mapOrigin[p].y = S16_At(rec + 6);
        MapRange siroRange{S16_At(rec + 8), S16_At(rec + 10)};
        MapRange portRange{S16_At(rec + 12), S16_At(rec + 14)};
        MapRange markerRange{S16_At(rec + 16), S16_At(rec + 18)};
        MapRange portMarkerRange{S16_At(rec + 20), S16_At(rec + 22)};

        const char* overflow = nullptr;
        // A -1 slot is skipped wherever it stands; a castle number outside 0..599 fails the whole
        // file at once.
        for (int k = 0; k < 30 && !overflow; ++k) {
            int16_t c = S16_At(rec + 24 + 2 * k);
            if (c == -1) {
                continue;
            }
            if (c < 0 || c >= 600) {
                std::snprintf(msg, sizeof msg, "%s: 記録 %d の港の城番号 %d が範囲外です",
                              kDccfPath, p, c);
                Error_Set(msg);
                return 0;
            }
            // Checked before the write, so portSiro never goes past MAP_PORT_MAX.
            if (portSiro >= MAP_PORT_MAX) {
                overflow = "港";
                break;
            }
            work->portSiro[portSiro++] = c;
        }
        // Only the key's -1 test decides whether an icon entry counts; the key itself is not
        // stored.
        for (int k = 0; k < 30 && !overflow; ++k) {
            const uint8_t* e = rec + 84 + 6 * k;
            if (S16_At(e) == -1) {
                continue;
            }
            if (!Pos_Append(work->siroPos, MAP_SIROPOS_MAX, &siroPos, S16_At(e + 2), S16_At(e + 4))) {
                overflow = "城アイコン";
            }
        }
        for (int k = 0; k < 30 && !overflow; ++k) {
            const uint8_t* e = rec + 264 + 6 * k;
            if (S16_At(e) == -1) {
                continue;
            }
            if (!Pos_Append(work->portPos, MAP_PORT_MAX, &portPos, S16_At(e + 2), S16_At(e + 4))) {
                overflow = "港アイコン";
            }
        }
        for (int k = 0; k < 16 && !overflow; ++k) {
            const uint8_t* e = rec + 444 + 6 * k;
            int16_t c = S16_At(e);
            if (c == -1) {
                continue;
            }
            if (c < 0 || c >= 600) {
                std::snprintf(msg, sizeof msg, "%s: 記録 %d の目印の城番号 %d が範囲外です",
                              kDccfPath, p, c);
                Error_Set(msg);
                return 0;
            }
            // The count is checked before markerSiro is written, so markerSiro and markerPos share
            // an index; Pos_Append then advances marker.
            if (marker >= MAP_MARKER_MAX) {
                overflow = "目印";
                break;
            }
            work->markerSiro[marker] = c;
            Pos_Append(work->markerPos, MAP_MARKER_MAX, &marker, S16_At(e + 2), S16_At(e + 4));
        }
        for (int k = 0; k < 16 && !overflow; ++k) {
            const uint8_t* e = rec + 540 + 6 * k;
            int16_t c = S16_At(e);
            if (c == -1) {
                continue;
            }
            if (c < 0 || c >= 600) {
                std::snprintf(msg, sizeof msg, "%s: 記録 %d の港目印の城番号 %d が範囲外です",
                              kDccfPath, p, c);
                Error_Set(msg);
                return 0;
            }
            if (portMarker >= MAP_PORTMARKER_MAX) {
                overflow = "港目印";
                break;
            }
            work->portMarkerSiro[portMarker] = c;
            Pos_Append(work->portMarkerPos, MAP_PORTMARKER_MAX, &portMarker, S16_At(e + 2),
                       S16_At(e + 4));
        }
        // An overflow stops the remaining loops and is reported once, naming the kind of entry.
        if (overflow) {
            std::snprintf(msg, sizeof msg, "%s: 記録 %d で%sの数が上限を超えます", kDccfPath, p,
                          overflow);
            Error_Set(msg);
            return 0;
        }

        // Each stated range must equal exactly the span this record added: after 12 earlier castle
        // icons, a record adding 3 must state 12..15. The port range is checked against both port
        // icons and port castle numbers, so their counts must agree.
        struct Check {
            const char* what;
            MapRange range;
            int first;
            int end;
        } checks[] = {
            {"城", siroRange, startSiro, siroPos},
            {"港", portRange, startPortPos, portPos},
            {"港の城", portRange, startPortSiro, portSiro},
            {"目印", markerRange, startMarker, marker},
            {"港目印", portMarkerRange, startPortMarker, portMarker},
        };
        for (const Check& c : checks) {
            if (c.range.first != c.first || c.range.end != c.end) {
                std::snprintf(msg, sizeof msg,
                              "%s: 記録 %d の%sの範囲 %d..%d が実際の並び %d..%d と合いません",
                              kDccfPath, p, c.what, c.range.first, c.range.end, c.first, c.end);
                Error_Set(msg);
                return 0;
            }
        }
        work->SiroKuniRange[p] = siroRange;
        work->portRange[p] = portRange;
        work->markerRange[p] = markerRange;
        work->portMarkerRange[p] = portMarkerRange;
    }
    // The caller's layout changes only here, after every record passed.
    std::memcpy(layout, work.get(), sizeof(MapLayout));
    return 1;
}

int Map_DdccfBytes_Parse(const uint8_t* ddccf, size_t ddccfSize,
                         int16_t (*roads)[MAP_ROAD_VALUES])
{
    char msg[256];
    const size_t expected = static_cast<size_t>(MAP_KUNI_COUNT) * MAP_DDCCF_RECORD;
    if (ddccfSize != expected) {
        std::snprintf(msg, sizeof msg, "%s: ファイルの大きさが %zu バイトです (%zu バイトのはず)",
                      kDdccfPath, ddccfSize, expected);
        Error_Set(msg);
        return 0;
    }
    // Roads are written to the caller only after all records pass.
    int16_t work[MAP_KUNI_COUNT][MAP_ROAD_VALUES];
    for (int p = 0; p < MAP_KUNI_COUNT; ++p) {
        const uint8_t* rec = ddccf + static_cast<size_t>(p) * MAP_DDCCF_RECORD;
        for (int v = 0; v < MAP_ROAD_VALUES; ++v) {
            work[p][v] = S16_At(rec + 2 * v);
        }
        // Value 0 is the road count, followed by 2 x count castle numbers; later values are copied
        // unchecked.
        int count = work[p][0];
        if (count < 0 || count > MAP_ROADS_MAX) {
            std::snprintf(msg, sizeof msg, "%s: 記録 %d の道の数 %d が範囲外です", kDdccfPath, p,
                          count);
            Error_Set(msg);
            return 0;
        }
        for (int v = 1; v <= 2 * count; ++v) {
            if (work[p][v] < 0 || work[p][v] >= 600) {
                std::snprintf(msg, sizeof msg, "%s: 記録 %d の道 %d の城番号 %d が範囲外です",
                              kDdccfPath, p, (v + 1) / 2, work[p][v]);
                Error_Set(msg);
                return 0;
            }
        }
    }
    std::memcpy(roads, work, sizeof work);
    return 1;
}

int Map_DccfFile_Load()
{
    s_error[0] = '\0';
    int ok = 1;
    char firstError[256] = "";

    size_t size = 0;
    uint8_t* data = static_cast<uint8_t*>(
        Plat_File_ReadWhole(kDccfPath, static_cast<size_t>(MAP_KUNI_COUNT) * MAP_DCCF_RECORD + 1, &size));
    if (data == nullptr) {
        // A missing file leaves the layout prefilled with -1; a file that exists but is not read
        // leaves g_MapLayout as it was.
        if (Plat_File_SizeOf(kDccfPath) < 0) {
            Map_Layout_Prefill(&g_MapLayout);
            std::snprintf(firstError, sizeof firstError, "%s がありません", kDccfPath);
        } else {
            std::snprintf(firstError, sizeof firstError, "%s を読めません (大きさが違います)",
                          kDccfPath);
        }
        ok = 0;
    } else {
        if (!Map_DccfBytes_Parse(data, size, &g_MapLayout)) {
            std::snprintf(firstError, sizeof firstError, "%s", s_error);
            ok = 0;
        }
        Plat_Free(data);
    }

    // The road file is read even when the layout failed, so its tables can still load.
    size = 0;
    data = static_cast<uint8_t*>(Plat_File_ReadWhole(
        kDdccfPath, static_cast<size_t>(MAP_KUNI_COUNT) * MAP_DDCCF_RECORD + 1, &size));
    if (data == nullptr) {
        // A message is stored only while ok holds, so the first file's error wins.
        if (ok) {
            if (Plat_File_SizeOf(kDdccfPath) < 0) {
                std::snprintf(firstError, sizeof firstError, "%s がありません", kDdccfPath);
            } else {
                std::snprintf(firstError, sizeof firstError, "%s を読めません (大きさが違います)",
                              kDdccfPath);
            }
        }
        ok = 0;
    } else {
        if (!Map_DdccfBytes_Parse(data, size, g_MapRoadList)) {
            if (ok) {
                std::snprintf(firstError, sizeof firstError, "%s", s_error);
            }
            ok = 0;
        }
        Plat_Free(data);
    }
    // s_error ends empty on success, else holds the first error, replacing any later parser
    // message.
    std::snprintf(s_error, sizeof s_error, "%s", ok ? "" : firstError);
    if (!ok) {
        Debug_SystemError("マップデータ", s_error);
    }
    return ok;
}

// The text stays until the next Map_DccfFile_Load or parser call rewrites s_error.
const char* Map_DccfFile_Error()
{
    return s_error;
}
