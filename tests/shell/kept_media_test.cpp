// Pictures and battle sounds kept in memory between loads: a kept copy gives exactly what reading
// the file again gives, and is used only while the file is the same one (folder, path, size and
// write time), never for a file written moments ago.
#include <gtest/gtest.h>

#include <string>

#include "media_fixture.h"
#include "shell/bitmap.h"
#include "tables/map_layout.h"
#include "shell/wav_format.h"

using namespace media_test;

namespace {

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

// A 16-bit mono or stereo WAV file of n samples of one value.
std::vector<uint8_t> Wav(uint16_t channels, uint32_t samples, int16_t value)
{
    const uint32_t data = samples * 2;
    std::vector<uint8_t> v(44 + data);
    auto put32 = [&](size_t at, uint32_t x) {
        for (int i = 0; i < 4; ++i) v[at + i] = (uint8_t)(x >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t x) {
        v[at] = (uint8_t)x;
        v[at + 1] = (uint8_t)(x >> 8);
    };
    memcpy(v.data(), "RIFF", 4);
    put32(4, 36 + data);
    memcpy(v.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, channels);
    put32(24, 22050);
    put32(28, 22050 * 2 * channels);
    put16(32, (uint16_t)(2 * channels));
    put16(34, 16);
    memcpy(v.data() + 36, "data", 4);
    put32(40, data);
    for (uint32_t i = 0; i < samples; ++i) put16(44 + 2 * i, (uint16_t)value);
    return v;
}

class KeptMedia : public MediaFixture {
protected:
    // Gives a file of the game folder a write time `secondsAgo` in the past.
    void Age(const std::string& rel, int secondsAgo)
    {
        namespace fs = std::filesystem;
        fs::last_write_time(dir / rel,
                            fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }
    // The surface's pixels, row by row.
    static std::vector<uint16_t> Pixels(const Plat_Surface* s)
    {
        std::vector<uint16_t> v;
        for (int32_t y = 0; y < s->height; ++y) {
            const uint16_t* row = s->pixels + (size_t)y * s->pitch;
            v.insert(v.end(), row, row + s->width);
        }
        return v;
    }
    int Count(const std::string& call)
    {
        int n = 0;
        for (const std::string& c : Headless_Calls()) n += c == call;
        return n;
    }
};

// A picture with a pixel of each colour, smaller than the surface.
std::vector<uint8_t> Picture(int32_t w, int32_t h, Rgb ground, Rgb mark)
{
    std::vector<Rgb> pic((size_t)w * h, ground);
    pic[0] = mark;
    pic[(size_t)w * h - 1] = kRed;
    return BmpBytes(w, h, pic);
}

}  // namespace

TEST_F(KeptMedia, AKeptPictureGivesWhatTheFileGivesAndLeavesTheRestOfTheSurface)
{
    // 700 x 500 on an 800 x 600 surface: only the picture's own area may come from the copy.
    Put("kfz/Dy2.bmp", Picture(700, 500, kBlue, kGreen));
    Age("kfz/Dy2.bmp", 3600);
    Plat_Surface* s = Surface_Offscreen(3);
    Fill(s, 0x1111);
    ASSERT_EQ(1, Bitmap_Load(3, "kfz\\Dy2.bmp")) << Bitmap_Error_Get();
    Fill(s, 0x2222);
    ASSERT_EQ(1, Bitmap_Load(3, "kfz\\Dy2.bmp")) << Bitmap_Error_Get();
    const std::vector<uint16_t> kept = Pixels(s);

    // The same picture in a file written just now is read and converted afresh.
    Put("kfz/Dy2x.bmp", Picture(700, 500, kBlue, kGreen));
    Fill(s, 0x2222);
    ASSERT_EQ(1, Bitmap_Load(3, "kfz\\Dy2x.bmp"));
    EXPECT_EQ(Pixels(s), kept);
    EXPECT_EQ(0x07E0, At(s, 0, 0));
    EXPECT_EQ(0xF800, At(s, 699, 499));
    EXPECT_EQ(0x2222, At(s, 700, 0));
    EXPECT_EQ(0x2222, At(s, 0, 500));

    // The map surface's size record is set from a kept picture too.
    Put("map/map_03.bmp", Picture(810, 40, kBlue, kGreen));
    Age("map/map_03.bmp", 3600);
    ASSERT_EQ(1, Bitmap_Load(4, "map\\map_03.bmp"));
    g_MapView.mapWidth = 0;
    g_MapView.mapHeight = 0;
    ASSERT_EQ(1, Bitmap_Load(4, "map\\map_03.bmp"));
    EXPECT_EQ(810, g_MapView.mapWidth);
    EXPECT_EQ(40, g_MapView.mapHeight);
}

TEST_F(KeptMedia, KeptPicturesOfManySizesShareTheirStoreWithoutOverlapping)
{
    // More full-width pictures of varied heights than the kept pixels hold at once: the oldest
    // leave their places, and the gaps they leave are taken by pictures of other sizes. Each
    // picture has colours of its own; every load, kept or read, must give exactly its picture.
    const int kPictures = 30;
    Plat_Surface* s = Surface_Offscreen(3);
    auto height = [](int i) { return 120 + (i * 173) % 480; };
    auto colour = [](int i) { return Rgb{(uint8_t)(8 * i + 4), (uint8_t)(255 - 8 * i), 96}; };
    auto name = [](int i) { return "kfz/p" + std::to_string(i) + ".bmp"; };
    for (int i = 0; i < kPictures; ++i) {
        Put(name(i), Picture(800, height(i), colour(i), colour((i + 7) % kPictures)));
        Age(name(i), 3600);
    }
    auto check = [&](int i) {
        std::string path = name(i);
        path[3] = '\\';
        Fill(s, 0x1234);
        EXPECT_EQ(1, Bitmap_Load(3, path.c_str())) << Bitmap_Error_Get();
        const uint16_t ground = At(s, 400, height(i) / 2);
        EXPECT_EQ(ground, At(s, 1, 0)) << i;
        EXPECT_EQ(ground, At(s, 798, height(i) - 1)) << i;
        EXPECT_NE(ground, At(s, 0, 0)) << i;                // the mark, top left
        EXPECT_EQ(0xF800, At(s, 799, height(i) - 1)) << i;  // red, bottom right
        EXPECT_EQ(0x1234, At(s, 0, height(i))) << i;
        return ground;
    };
    std::vector<uint16_t> first(kPictures);
    for (int i = 0; i < kPictures; ++i) first[i] = check(i);
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < kPictures; ++k) {
            const int i = (k * 11 + round * 5) % kPictures;
            EXPECT_EQ(first[i], check(i)) << "picture " << i << " round " << round;
        }
    }
    for (int i = 0; i < kPictures; ++i) {
        for (int j = i + 1; j < kPictures; ++j) ASSERT_NE(first[i], first[j]) << i << " " << j;
    }
}

TEST_F(KeptMedia, WhenTheRoomLeftIsSplitTheKeptPicturesCloseUp)
{
    // A short picture, seventeen full ones and another short one fill the kept pixels but for
    // 36,608; a picture of 120,000 then needs the short first one dropped, which leaves room
    // enough in all (96,000 at the start and the rest at the end) but in no one place.
    Bitmap_Kept_Forget();
    Plat_Surface* s = Surface_Offscreen(3);
    struct Pic { std::string name; int32_t h; Rgb ground; };
    std::vector<Pic> pics = {{"kfz/s1.bmp", 120, {10, 20, 30}}};
    for (int i = 0; i < 17; ++i) pics.push_back({"kfz/b" + std::to_string(i) + ".bmp", 600, {(uint8_t)(12 * i), 200, 40}});
    pics.push_back({"kfz/s2.bmp", 120, {250, 20, 30}});
    pics.push_back({"kfz/m.bmp", 150, {250, 250, 30}});
    auto load = [&](const Pic& p) {
        std::string path = p.name;
        path[3] = '\\';
        Fill(s, 0x1234);
        EXPECT_EQ(1, Bitmap_Load(3, path.c_str())) << Bitmap_Error_Get();
        return At(s, 400, p.h / 2);
    };
    std::vector<uint16_t> shown;
    for (const Pic& p : pics) {
        Put(p.name, Picture(800, p.h, p.ground, kGreen));
        Age(p.name, 3600);
        shown.push_back(load(p));
    }
    // Only the first picture made way: every other one is still kept (a file changed behind
    // the same size and time is not read) and gives its own pixels, the moved ones included.
    for (size_t i = 1; i < pics.size(); ++i) {
        const auto when = std::filesystem::last_write_time(dir / pics[i].name);
        Put(pics[i].name, Picture(800, pics[i].h, kBlue, kBlue));
        std::filesystem::last_write_time(dir / pics[i].name, when);
    }
    for (size_t i = 1; i < pics.size(); ++i) {
        EXPECT_EQ(shown[i], load(pics[i])) << pics[i].name;
        EXPECT_EQ(0x07E0, At(s, 0, 0)) << pics[i].name;
        EXPECT_EQ(0xF800, At(s, 799, pics[i].h - 1)) << pics[i].name;
    }
    Bitmap_Kept_Forget();
}

TEST_F(KeptMedia, APictureIsReadAgainWhenItIsNotTheSameFile)
{
    const std::vector<uint8_t> green = Picture(64, 32, kGreen, kGreen);
    const std::vector<uint8_t> blue = Picture(64, 32, kBlue, kBlue);  // the same size
    Plat_Surface* s = Surface_Offscreen(1);
    auto loaded = [&]() {
        Fill(s, 0);
        EXPECT_EQ(1, Bitmap_Load(1, "kfz\\btn_sei.bmp")) << Bitmap_Error_Get();
        return At(s, 5, 5);
    };
    Put("kfz/btn_sei.bmp", green);
    Age("kfz/btn_sei.bmp", 3600);
    EXPECT_EQ(0x07E0, loaded());

    // Same size and write time: the kept copy is what is shown (the file is not read).
    const auto when = std::filesystem::last_write_time(dir / "kfz/btn_sei.bmp");
    Put("kfz/btn_sei.bmp", blue);
    std::filesystem::last_write_time(dir / "kfz/btn_sei.bmp", when);
    EXPECT_EQ(0x07E0, loaded());

    // Another write time: read again.
    Age("kfz/btn_sei.bmp", 1800);
    EXPECT_EQ(0x001F, loaded());

    // Written just now: never kept, so a second write within the same clock tick (the same
    // write time) is seen.
    const auto now = std::filesystem::file_time_type::clock::now();
    Put("kfz/btn_sei.bmp", green);
    std::filesystem::last_write_time(dir / "kfz/btn_sei.bmp", now);
    EXPECT_EQ(0x07E0, loaded());
    Put("kfz/btn_sei.bmp", blue);
    std::filesystem::last_write_time(dir / "kfz/btn_sei.bmp", now);
    EXPECT_EQ(0x001F, loaded());

    // Another game folder with a file of the same name, size and time.
    Put("kfz/btn_sei.bmp", green);
    Age("kfz/btn_sei.bmp", 3600);
    EXPECT_EQ(0x07E0, loaded());
    const auto kept = std::filesystem::last_write_time(dir / "kfz/btn_sei.bmp");
    const std::filesystem::path other = dir / "other";
    std::filesystem::create_directories(other / "kfz");
    ASSERT_TRUE(WriteFile(other / "kfz/btn_sei.bmp", blue));
    std::filesystem::last_write_time(other / "kfz/btn_sei.bmp", kept);
    Plat_GameDir_Set(other.string().c_str());
    EXPECT_EQ(0x001F, loaded());

}

TEST_F(KeptMedia, ARoadColouredPictureIsKeptWithTheRoadColoursItWasMadeWith)
{
    // Two roads of province 1; the map is kept only while every road colour is as it was.
    int16_t saved[MAP_ROAD_VALUES];
    memcpy(saved, g_MapRoadList[1], sizeof saved);
    g_MapRoadList[1][0] = 2;
    g_MapView.kuni = 1;
    g_MapView.roadColouring = 1;
    std::vector<Rgb> pic((size_t)64 * 32, kGreen);
    pic[3] = Rgb{1, 0, 0};
    pic[70] = Rgb{2, 0, 0};
    pic[71] = Rgb{9, 0, 0};  // no road of the list: keeps its colour
    Plat_Surface* s = Surface_Offscreen(4);
    Put("map/map_01.bmp", BmpBytes(64, 32, pic));
    Age("map/map_01.bmp", 3600);
    Fill(s, 0);
    ASSERT_EQ(1, Bitmap_Load(4, "map\\map_01.bmp")) << Bitmap_Error_Get();
    Fill(s, 0x3333);
    ASSERT_EQ(1, Bitmap_Load(4, "map\\map_01.bmp"));
    const std::vector<uint16_t> kept = Pixels(s);
    Put("map/map_01x.bmp", BmpBytes(64, 32, pic));  // written just now: converted afresh
    Fill(s, 0x3333);
    ASSERT_EQ(1, Bitmap_Load(4, "map\\map_01x.bmp"));
    EXPECT_EQ(Pixels(s), kept);
    EXPECT_NE(At(s, 3, 0), At(s, 5, 0));  // the road was recoloured

    // The same file: the kept copy, whatever the disk now holds.
    const auto when = std::filesystem::last_write_time(dir / "map/map_01.bmp");
    Put("map/map_01.bmp", Picture(64, 32, kBlue, kBlue));
    std::filesystem::last_write_time(dir / "map/map_01.bmp", when);
    ASSERT_EQ(1, Bitmap_Load(4, "map\\map_01.bmp"));
    EXPECT_EQ(0x07E0, At(s, 5, 5));
    // Another answer for a road: read and converted again.
    g_MapRoadList[1][0] = 1;
    ASSERT_EQ(1, Bitmap_Load(4, "map\\map_01.bmp"));
    EXPECT_EQ(0x001F, At(s, 5, 5));
    // Without road colours the picture is another one too.
    g_MapView.roadColouring = 0;
    Put("map/map_01.bmp", BmpBytes(64, 32, pic));
    std::filesystem::last_write_time(dir / "map/map_01.bmp", when);
    ASSERT_EQ(1, Bitmap_Load(4, "map\\map_01.bmp"));
    EXPECT_EQ(0x0000, At(s, 3, 0));  // red 1 as it stands, below the 5-bit step
    EXPECT_EQ(0x0800, At(s, 7, 1));
    memcpy(g_MapRoadList[1], saved, sizeof saved);
}

TEST_F(KeptMedia, ABattleSoundIsReadAgainWhenItIsNotTheSameFile)
{
    Bgm_Device_Probe();
    g_SoundState.enabled = 1;
    Headless_Box_Default(PLAT_ID_OK, PLAT_ID_YES);
    ASSERT_EQ(1, Sound_Init());
    const char* const game = "EffectSound\\TEPPOU.wav";
    const std::string host = "EffectSound/TEPPOU.wav";
    std::vector<uint8_t> notWave = Wav(1, 300, 9);
    memcpy(notWave.data() + 8, "AVI ", 4);  // the same size, refused when read

    Put(host, Wav(1, 300, 9));
    Age(host, 3600);
    ASSERT_EQ(1, Wav_LoadMono(game, 3));
    const auto when = std::filesystem::last_write_time(dir / host);
    Put(host, notWave);
    std::filesystem::last_write_time(dir / host, when);
    // The same file: the buffer takes back the samples the mixer kept, in the same form, and
    // the file is not read.
    Headless_Calls_Clear();
    EXPECT_EQ(1, Wav_LoadMono(game, 3));
    EXPECT_EQ(1, Count("Effect_Restore 3 1 22050 600"));
    EXPECT_EQ(0, Count("Effect_Load 3 1 22050 600"));
    EXPECT_EQ(600u, Headless_Effect_Bytes(3));
    EXPECT_TRUE(Headless_Boxes().empty());
    // A copy is kept for its own buffer only.
    EXPECT_EQ(0, Wav_LoadMono(game, 4));
    Headless_Boxes_Clear();

    // Another write time: read again (and refused).
    Age(host, 1800);
    EXPECT_EQ(0, Wav_LoadMono(game, 3));
    ASSERT_EQ(1u, Headless_Boxes().size());
    Headless_Boxes_Clear();

    // Written just now: never kept, so a second write in the same clock tick is seen.
    const auto now = std::filesystem::file_time_type::clock::now();
    Put(host, Wav(1, 300, 9));
    std::filesystem::last_write_time(dir / host, now);
    ASSERT_EQ(1, Wav_LoadMono(game, 3));
    Put(host, notWave);
    std::filesystem::last_write_time(dir / host, now);
    EXPECT_EQ(0, Wav_LoadMono(game, 3));
    Headless_Boxes_Clear();

    // Another game folder with a file of the same name, size and time.
    Put(host, Wav(1, 300, 9));
    Age(host, 3600);
    ASSERT_EQ(1, Wav_LoadMono(game, 3));
    const auto kept = std::filesystem::last_write_time(dir / host);
    const std::filesystem::path other = dir / "other";
    ASSERT_TRUE(WriteFile(other / host, notWave));
    std::filesystem::last_write_time(other / host, kept);
    Plat_GameDir_Set(other.string().c_str());
    EXPECT_EQ(0, Wav_LoadMono(game, 3));
}
