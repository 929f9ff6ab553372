// The battlefield pictures: which picture and which strip-and-hill sheet a battle shows for its
// terrain, width class and weather, and the rectangles the battle screen copies from them.
//
// The tables here are the only source of the picture names: the game loads by them and the
// picture generator draws every picture they can ask for (Kassen_PictureCombo_Get lists the
// combinations). The header needs nothing of the game so that the generator can use it.
#pragma once

#include <cstdint>
#include <cstdio>

// How the sky and the ground look, the columns of the picture tables.
enum KassenLook : uint8_t {
    KASSEN_LOOK_CLEAR = 0,      // 快晴, 晴れ
    KASSEN_LOOK_CLOUDY = 1,     // 曇り without fog (also after the fog has lifted)
    KASSEN_LOOK_FOG = 2,        // 曇り with fog 1, shown 霧
    KASSEN_LOOK_LIGHTRAIN = 3,  // 小雨
    KASSEN_LOOK_RAIN = 4,       // 雨, 嵐
    KASSEN_LOOK_SNOWFALL = 5,   // 霙, 雪, 吹雪 (and any value above 8)
    KASSEN_LOOK_COUNT = 6,
};

enum : int32_t {
    KASSEN_FIELD_ROWS = 320,        // rows of field at the top of a battlefield picture
    KASSEN_PICTURE_WIDTH = 800,
    KASSEN_HILL_W = 112,            // the raised-cell terrain piece
    KASSEN_HILL_H = 44,
    KASSEN_PASS_PICTURE_HEIGHT = 364,  // the pass carries its hill piece below the field
    KASSEN_SHEET_WIDTH = 800,       // strip-and-hill sheets
    KASSEN_SHEET_HEIGHT = 364,
    KASSEN_STRIP_COUNT = 20,
    KASSEN_STRIP_KEEP = 255,        // the pass: spriteSet keeps its value
    KASSEN_PICTURE_NAME = 24,
    KASSEN_FIELD_CLASSES = 10,      // terrain and width pairs a battle can take
    KASSEN_PICTURE_COMBOS = KASSEN_FIELD_CLASSES * 11 * 3,
};

// The strips on a strip-and-hill sheet by spriteSet: left, top, right, bottom (right and bottom
// exclusive).
inline constexpr int16_t kKassenFieldStripRect[KASSEN_STRIP_COUNT][4] = {
    {0, 0, 30, 320},    {40, 0, 70, 320},   {80, 0, 110, 320},  {120, 0, 150, 320},
    {160, 0, 270, 320}, {280, 0, 390, 320}, {400, 0, 510, 320}, {520, 0, 630, 320},
    {0, 0, 190, 320},   {200, 0, 390, 320}, {400, 0, 590, 320}, {600, 0, 790, 320},
    {0, 0, 110, 320},   {120, 0, 230, 320}, {240, 0, 510, 320}, {520, 0, 790, 320},
    {40, 0, 152, 320},  {160, 0, 352, 320}, {120, 0, 310, 320}, {320, 0, 590, 320},
};

// What a battle shows for one terrain, width class and weather.
struct KassenPictureChoice {
    char picture[KASSEN_PICTURE_NAME];  // the battlefield picture, surface 0
    char sheet[KASSEN_PICTURE_NAME];    // the strip-and-hill sheet, surface 2
    uint8_t stripIndex;                 // spriteSet, or KASSEN_STRIP_KEEP on the pass
    uint8_t look;                       // KassenLook
    uint8_t snow;                       // snow cover as the tables count it: 0, 1 or 2
    uint8_t terrain;                    // the terrain and width class the names were made for
    uint8_t width;
    int16_t hill[4];                    // the terrain piece on the sheet: left, top, right, bottom
};

// The look of a weather value (Tenkou) with the fog state.
inline int Kassen_Look_Get(uint8_t weather, uint8_t fog)
{
    switch (weather) {
        case 0:
        case 1: return KASSEN_LOOK_CLEAR;
        case 2: return fog == 1 ? KASSEN_LOOK_FOG : KASSEN_LOOK_CLOUDY;
        case 3: return KASSEN_LOOK_LIGHTRAIN;
        case 4:
        case 7: return KASSEN_LOOK_RAIN;
        default: return KASSEN_LOOK_SNOWFALL;
    }
}

// The width classes a terrain takes: plain 2..4, rough ground and river 1..3, the pass 0.
inline int Kassen_WidthRange_Get(uint8_t terrain, uint8_t* lo, uint8_t* hi)
{
    static constexpr uint8_t kRange[4][2] = {{2, 4}, {1, 3}, {1, 3}, {0, 0}};
    const uint8_t t = terrain <= 3 ? terrain : 0;
    *lo = kRange[t][0];
    *hi = kRange[t][1];
    return 1;
}

// Picks the pictures for a battlefield. A terrain above 3 is taken as the plain and a width
// class outside the terrain's range as the nearest class of the range (the names are then
// those of a field that exists); the result is 1 when the field was taken as given, 0 when it
// was adjusted. `out` is always filled.
inline int Kassen_PictureChoice_Get(uint8_t width, uint8_t terrain, uint8_t weather, uint8_t fog,
                                    uint8_t snow, KassenPictureChoice* out)
{
    static constexpr const char* kCode[4] = {"hy", "ac", "kw", "tg"};
    // Picture letters: rows plain 2, plain 3, plain 4, every other field; columns clear or
    // cloudy with snow 0, 1, 2+, then fog, light rain, rain, snowfall.
    static constexpr char kPictureLetter[4][7] = {
        {'A', 'C', 'E', 'B', 'D', 'F', 'G'},
        {'A', 'D', 'E', 'B', 'C', 'F', 'G'},
        {'A', 'D', 'E', 'B', 'C', 'F', 'G'},
        {'A', 'D', 'E', 'B', 'C', 'F', 'G'},
    };
    // Sheet letters and strips: rows plain 2, 3, 4, rough or river 1, 2, 3; columns clear or
    // cloudy with snow 0, 1, 2+, fog with snow 0, 1, 2+, light rain, rain, snowfall.
    static constexpr char kSheetLetter[6][9] = {
        {'A', 'B', 'E', 'A', 'B', 'E', 'B', 'F', 'G'}, {'C', 'C', 'E', 'C', 'C', 'E', 'C', 'F', 'G'},
        {'A', 'B', 'E', 'A', 'B', 'E', 'B', 'F', 'G'}, {'A', 'A', 'C', 'A', 'A', 'A', 'A', 'D', 'E'},
        {'A', 'A', 'C', 'A', 'A', 'A', 'A', 'D', 'E'}, {'B', 'B', 'C', 'B', 'B', 'B', 'B', 'D', 'E'},
    };
    static constexpr uint8_t kStrip[6][9] = {
        {12, 13, 12, 13, 13, 13, 12, 12, 12}, {8, 11, 18, 9, 9, 9, 10, 18, 18},
        {14, 15, 19, 15, 15, 15, 14, 19, 19}, {0, 3, 0, 1, 1, 1, 2, 0, 0},
        {4, 7, 16, 5, 5, 5, 6, 16, 16},       {8, 11, 17, 9, 9, 9, 10, 17, 17},
    };
    // Terrain pieces (left, top): rows plain 2 and 4, plain 3, rough or river 1 and 2, rough or
    // river 3; columns clear snow 0, clear snow 1, cloudy snow 0 or 1, snow 2+, fog, light rain,
    // rain or snowfall.
    static constexpr int16_t kHill[4][7][2] = {
        {{0, 320}, {112, 320}, {112, 320}, {600, 0}, {112, 320}, {0, 320}, {600, 0}},
        {{0, 320}, {0, 320}, {112, 320}, {600, 0}, {112, 320}, {224, 320}, {600, 0}},
        {{640, 0}, {640, 0}, {640, 0}, {360, 0}, {640, 44}, {640, 88}, {360, 0}},
        {{0, 320}, {0, 320}, {0, 320}, {112, 320}, {112, 320}, {224, 320}, {360, 0}},
    };

    int given = 1;
    uint8_t t = terrain;
    if (t > 3) {
        t = 0;
        given = 0;
    }
    uint8_t lo = 0, hi = 0;
    Kassen_WidthRange_Get(t, &lo, &hi);
    uint8_t w = width;
    if (w < lo || w > hi) {
        w = w < lo ? lo : hi;
        given = 0;
    }
    const int look = Kassen_Look_Get(weather, fog);
    const uint8_t s = snow >= 2 ? 2 : snow;

    int pictureCol = 0;
    int stripCol = 0;
    int hillCol = 0;
    switch (look) {
        case KASSEN_LOOK_CLEAR:
        case KASSEN_LOOK_CLOUDY:
            pictureCol = s;
            stripCol = s;
            if (s == 2) hillCol = 3;
            else if (look == KASSEN_LOOK_CLOUDY) hillCol = 2;
            else hillCol = s;
            break;
        case KASSEN_LOOK_FOG:
            pictureCol = 3;
            stripCol = 3 + s;
            hillCol = 4;
            break;
        case KASSEN_LOOK_LIGHTRAIN:
            pictureCol = 4;
            stripCol = 6;
            hillCol = 5;
            break;
        case KASSEN_LOOK_RAIN:
            pictureCol = 5;
            stripCol = 7;
            hillCol = 6;
            break;
        default:
            pictureCol = 6;
            stripCol = 8;
            hillCol = 6;
            break;
    }

    const int digit = t == 3 ? 1 : t == 0 ? w - 1 : w;
    const int pictureRow = t == 0 ? w - 2 : 3;
    char letter = kPictureLetter[pictureRow][pictureCol];
    if (t == 0 && w == 4 && weather == 6) letter = 'F';

    std::snprintf(out->picture, sizeof out->picture, "kassen\\%s%d%c.bmp", kCode[t], digit, letter);
    out->look = static_cast<uint8_t>(look);
    out->snow = s;
    out->terrain = t;
    out->width = w;
    if (t == 3) {
        std::snprintf(out->sheet, sizeof out->sheet, "%s", out->picture);
        out->stripIndex = KASSEN_STRIP_KEEP;
        out->hill[0] = 0;
        out->hill[1] = 320;
    } else {
        const int stripRow = t == 0 ? w - 2 : 2 + w;
        std::snprintf(out->sheet, sizeof out->sheet, "kassen\\%s4%c.bmp", kCode[t],
                      kSheetLetter[stripRow][stripCol]);
        out->stripIndex = kStrip[stripRow][stripCol];
        const int hillRow = t == 0 ? (w == 3 ? 1 : 0) : (w == 3 ? 3 : 2);
        out->hill[0] = kHill[hillRow][hillCol][0];
        out->hill[1] = kHill[hillRow][hillCol][1];
    }
    out->hill[2] = static_cast<int16_t>(out->hill[0] + KASSEN_HILL_W);
    out->hill[3] = static_cast<int16_t>(out->hill[1] + KASSEN_HILL_H);
    return given;
}

// Whether a battle can show this weather with this snow cover and fog. Snow lies only in the
// winter periods, whose rain is sleet or snow and which never bring fog; fog is only 曇り.
inline int Kassen_PictureCombo_Reachable(uint8_t weather, uint8_t fog, uint8_t snow)
{
    if (fog == 1 && weather != 2) return 0;
    if (snow == 0) return 1;
    if (fog == 1) return 0;
    return weather == 3 || weather == 4 || weather == 7 ? 0 : 1;
}

// Combination `index` (0 .. KASSEN_PICTURE_COMBOS - 1) of every field, weather (0..8, with
// fog 0..2 for 曇り) and snow cover (0..2) that the tables can be asked for. 1 when the index
// names one, 0 past the end.
inline int Kassen_PictureCombo_Get(int32_t index, uint8_t* width, uint8_t* terrain,
                                   uint8_t* weather, uint8_t* fog, uint8_t* snow)
{
    static constexpr uint8_t kField[KASSEN_FIELD_CLASSES][2] = {
        {0, 2}, {0, 3}, {0, 4}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 0},
    };
    // Weather values with their fog states: 0, 1, 2 (fog 0, 1, 2), 3 .. 8.
    static constexpr uint8_t kSky[11][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 0},
                                            {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};
    if (index < 0 || index >= KASSEN_PICTURE_COMBOS) return 0;
    const int32_t field = index / 33;
    const int32_t sky = (index / 3) % 11;
    *terrain = kField[field][0];
    *width = kField[field][1];
    *weather = kSky[sky][0];
    *fog = kSky[sky][1];
    *snow = static_cast<uint8_t>(index % 3);
    return 1;
}
