// Every picture the build put into the game folder reads with the game's own reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "media_fixture.h"
#include "shell/bitmap.h"

class GamePictures : public MediaFixture {};

TEST_F(GamePictures, EveryBuiltPictureReads)
{
    // The folder is walked with every subfolder, so pictures at any depth are checked.
    const std::filesystem::path game = ORV3_GAME_DIR;
    std::vector<std::string> pictures;
    if (std::filesystem::exists(game)) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(game)) {
            std::string ext = e.path().extension().string();
            // The extension is lowercased first so that ".BMP" and ".bmp" both count.
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            if (e.is_regular_file() && ext == ".bmp") {
                std::string rel = std::filesystem::relative(e.path(), game).string();
                // Names reach Bitmap_Load relative to the game folder with backslashes, e.g.
                // "map/zmap.bmp" becomes "map\\zmap.bmp".
                std::replace(rel.begin(), rel.end(), '/', '\\');
                pictures.push_back(rel);
            }
        }
    }
    // A missing or picture-less folder skips rather than fails.
    if (pictures.empty()) GTEST_SKIP() << "the game folder has no pictures yet";
    // Must come before the loop: Bitmap_Load reads the relative names from this folder.
    Plat_GameDir_Set(game.string().c_str());
    for (const std::string& p : pictures) {
        // Each failure prints the loader's own error text.
        EXPECT_EQ(1, Bitmap_Load(0, p.c_str())) << Bitmap_Error_Get();
    }
}
