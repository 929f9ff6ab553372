// Saves whose coalition slots, successor records, objective slots, gun castles or inducement
// entries, or whose diplomacy plan lists, point outside their tables, or whose planning modes and camp
// marks hold a value the planning never writes: loading one from its slot is refused with a message box, the reason names the field, and the running game and
// the file are left exactly as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "save_fixture.h"

namespace {

class SaveBadRecords : public SaveFixture {
protected:
    static std::string Utf8(const char* sjis)
    {
        char out[512];
        Plat_Sjis_ToUtf8(sjis, -1, out, sizeof out);
        return out;
    }
};

TEST_F(SaveBadRecords, ASaveNamingAClanOrRecordOutsideItsTableIsRefusedWithAMessage)
{
    constexpr uint8_t kSlot = 7;
    const int16_t general = world->clan(hojo).toushu;
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* reason;  // a word of the refusal's reason
    } cases[] = {
        {"hegemon one past the clans", [&] { g_Daimyouke[hojo].houimou[0].value = CLAN_COUNT; }, "包囲網"},
        {"hegemon of the last slot 150", [&] { g_Daimyouke[0].houimou[9] = {150, 1}; }, "包囲網"},
        {"hegemon 254", [&] { g_Daimyouke[CLAN_COUNT - 1].houimou[4] = {254, 0}; }, "包囲網"},
        {"successor record one past the generals", [&] { g_Busho[general].fileRecord = BUSHO_COUNT; }, "fileRecord"},
        {"successor record 40000", [&] { g_Busho[general].fileRecord = 40000; }, "fileRecord"},
        {"planning mode 3", [&] { g_SysData.planMode = 3; }, "planMode"},
        {"war stance 5", [&] { g_Daimyouke[hojo].warStance = 5; }, "warStance"},
        {"partner mode 7", [&] { g_Daimyouke[0].partnerMode = 7; }, "partnerMode"},
        {"own-camp mark 150", [&] { g_Daimyouke[hojo].ownCamp[0] = 150; }, "ownCamp"},
        {"enemy-camp mark 150", [&] { g_Daimyouke[CLAN_COUNT - 1].enemyCamp[hojo] = 150; }, "enemyCamp"},
        // The clans and groups the diplomacy turn's plan lists name.
        {"ally to keep 150", [&] { g_Daimyouke[hojo].keepAllies[1] = 150; }, "keepAllies"},
        {"pact to keep 150", [&] { g_Daimyouke[hojo].keepPacts[0] = 150; }, "keepPacts"},
        {"dependant to keep 150", [&] { g_Daimyouke[hojo].keepDependants[1] = 150; }, "keepDependants"},
        {"nearby clan to court 150", [&] { g_Daimyouke[hojo].courtNearby[1] = 150; }, "courtNearby"},
        {"strong clan to court 150", [&] { g_Daimyouke[0].courtStrongB = static_cast<int8_t>(150); }, "courtStrongB"},
        {"plan clan 150", [&] { g_Daimyouke[hojo].planClanA = static_cast<int8_t>(150); }, "planClanA"},
        {"planned action toward 150", [&] { g_Daimyouke[hojo].plannedActions[4] = static_cast<int8_t>(150); }, "plannedActions"},
        {"outside-vassal group 1500", [&] { g_Daimyouke[hojo].tozamaGroups[3] = 1500; }, "tozamaGroups"},
        {"gentry group 1500", [&] { g_Daimyouke[CLAN_COUNT - 1].gouzokuGroups[0] = 1500; }, "gouzokuGroups"},
        {"fixed gentry group 1500", [&] { g_Daimyouke[hojo].fixedGouzokuGroup = 1500; }, "fixedGouzokuGroup"},
        {"objective slot 650", [&] { g_Daimyouke[hojo].mokuhyouJou[3] = 650; }, "mokuhyouJou"},
        {"objective slot -7", [&] { g_Daimyouke[0].mokuhyouJou[0] = -7; }, "mokuhyouJou"},
        {"staging slot 600", [&] { g_Daimyouke[hojo].shuuketsuJou[6] = SIRO_COUNT; }, "shuuketsuJou"},
        {"gun castle 700", [&] { g_Daimyouke[hojo].gunCastles[4] = 700; }, "gunCastles"},
        {"inducement general 3001", [&] { g_Daimyouke[hojo].naiouYotei[29].busho = 3001; }, "naiouYotei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Busho b = g_Busho[general];
        const Daimyouke d0 = g_Daimyouke[0], dh = g_Daimyouke[hojo], dl = g_Daimyouke[CLAN_COUNT - 1];
        const SysData sys = g_SysData;
        c.spoil();
        ASSERT_EQ(Game_Save(kSlot), 1) << SaveFile_Error_Get();
        const std::vector<uint8_t> file = Read("Save/orv3.sv" + std::to_string(kSlot));
        g_Busho[general] = b;
        g_Daimyouke[0] = d0;
        g_Daimyouke[hojo] = dh;
        g_Daimyouke[CLAN_COUNT - 1] = dl;
        g_SysData = sys;

        const std::vector<uint8_t> running = Snapshot();
        Headless_Boxes_Clear();
        EXPECT_EQ(Game_Load(kSlot), 0);
        EXPECT_TRUE(Snapshot() == running) << "the running game is left alone";
        EXPECT_EQ(Read("Save/orv3.sv" + std::to_string(kSlot)), file) << "the file is left alone";
        EXPECT_NE(Utf8(SaveFile_Error_Get()).find(Utf8(c.reason)), std::string::npos) << Utf8(SaveFile_Error_Get());
        ASSERT_EQ(Headless_Boxes().size(), 1u);
        EXPECT_NE(Headless_Boxes()[0].text.find(Utf8("壊れています")), std::string::npos) << Headless_Boxes()[0].text;
    }
    // The same game without the bad number loads, with objective slots closed (999) or free
    // (-1), no gun castle, no inducement and a castle whose sea area reads as none (24 or more).
    g_Daimyouke[hojo].mokuhyouJou[0] = 999;
    g_Daimyouke[hojo].mokuhyouJou[1] = -1;
    g_Daimyouke[hojo].gunCastles[0] = -1;
    g_Daimyouke[hojo].naiouYotei[0].busho = -1;
    g_Siro[0].suiiki = 30;
    ASSERT_EQ(Game_Save(kSlot), 1) << SaveFile_Error_Get();
    EXPECT_EQ(Game_Load(kSlot), 1) << SaveFile_Error_Get();
    EXPECT_EQ(g_Daimyouke[hojo].mokuhyouJou[0], 999);
}

}  // namespace
