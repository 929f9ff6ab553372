// The developer logs and the command log, byte for byte (NULs included), and what they do
// with bad numbers and unsafe house names.
#include <gtest/gtest.h>

#include "gunbi/gunbi.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "diag/command_log.h"
#include "diag/debug_tools.h"
#include "diag/dev_logs.h"
#include "diag/diag.h"
#include "diag/senryaku_plan.h"
#include "harness/fixture_world.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"

namespace fs = std::filesystem;

namespace {

// Collects the text of every report sent through the diag hook, so a test can check that a writer
// raised no diagnostic.
std::vector<std::string> g_Reports;
void Collect(int32_t, const char*, const char* text, int32_t, int32_t)
{
    // A null text is stored as an empty string so the vector always holds valid strings.
    g_Reports.push_back(text ? text : "");
}

// The separator written with its terminator.
std::string Sep(const char* text) { return std::string(text) + std::string(1, '\0'); }
// A built line's end.
const std::string kEnd("\n\0", 2);
// A number field of width w.
std::string Num(const std::string& digits, size_t w)
{
    // Truncates to w characters and then pads with NULs, so the field is always exactly w bytes.
    // For example, Num("120", 10) is "120" followed by seven NULs, and "12345" at width 4 is cut
    // to "1234".
    std::string s = digits.substr(0, w);
    s.resize(w, '\0');
    return s;
}

class DevLogs : public ::testing::Test {
protected:
    // SetUp builds the Dpmf folder the writers need. It installs Collect while keeping the
    // previous hook for TearDown, and sets the funds 1234/1000/57 and the year 1560 that Funds()
    // and the headers print. It also resets the command and list globals so no earlier test leaks
    // rows into the logs.
    void SetUp() override
    {
        fs::create_directories(fs::path(dir.path()) / "Dpmf");
        old = Diag_Hook_Set(Collect);
        g_Reports.clear();
        castle = w.AddCastle(0, "清洲");
        clan = w.AddClan("織田", castle);
        w.clan(clan).shikin = 1234;
        w.clan(clan).commandMoney = 1000;
        w.clan(clan).kokudaka = 57;
        w.sys().year = 1560;
        w.sys().turn = 4;
        g_CommandWork = CommandWork{};
        g_ListWidget = ListWidget{};
        g_AppState.phase = 4;
    }
    void TearDown() override { Diag_Hook_Set(old); }

    // The host path of a game path given in Shift-JIS.
    fs::path Host(const char* sjis) const
    {
        char utf8[256];
        // The Shift-JIS game path is converted to UTF-8 first. Replacing backslashes after the
        // conversion means a Shift-JIS trail byte of 0x5C is never taken as a separator.
        Plat_Sjis_ToUtf8(sjis, -1, utf8, sizeof utf8);
        std::string s = utf8;
        for (char& ch : s) ch = ch == '\\' ? '/' : ch;
        return fs::path(dir.path()) / s;
    }
    std::string Read(const char* sjis) const
    {
        // A missing file reads as an empty string, which is what KindsThatWriteNothing compares
        // against.
        std::ifstream f(Host(sjis), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    std::string Log() const { return Read("Dpmf\\織田.TXT"); }
    std::string Funds() const
    {
        return "大名家資金：      1234金(大名家使用可能資金      1000金)　大名家石高：   57石\n";
    }
    // Truncating the clan's log lets one test check several sections separately.
    void Clear() const { std::ofstream(Host("Dpmf\\織田.TXT"), std::ios::binary | std::ios::trunc); }

    // dir is declared before w, so the temporary game folder exists before the world is built and
    // is removed after it.
    TempGameDir dir;
    FixtureWorld w;
    Diag_Hook old = nullptr;
    int16_t castle;
    uint8_t clan;
};

TEST_F(DevLogs, UpdateLogHeaderAndText)
{
    // Mode 0 with null text writes the header: the separator with its NUL, then the year and term,
    // then the NUL line end. Mode 1 appends the given text as it is.
    EXPECT_EQ(KoushinLog_Append(0, nullptr), 1);
    EXPECT_EQ(KoushinLog_Append(1, "天候\n"), 1);
    EXPECT_EQ(Read("Dpmf\\更新FZ内容.txt"),
              Sep("==============================\n") + "1560年９、10月更新処理を行います。" + kEnd + "天候\n");
    EXPECT_TRUE(g_Reports.empty());
}

TEST_F(DevLogs, PlanningRecord)
{
    // hyoutekiClan -1 produces the no-target-clan line. The planMode 0xFE prints as a signed -2.
    Daimyouke& d = w.clan(clan);
    d.hyoutekiClan = -1;
    d.warPlanFlag = 0;
    d.enclosed = 1;
    w.sys().planMode = 0xFE;
    // Every rank starts at 255, meaning unranked. Each importance line r prints the province whose
    // mark equals r, so marks 0 and 1 on provinces 4 and 9 give lines [0]=4 and [1]=9, and every
    // rank with no province prints -1.
    for (KuniValueEntry& e : d.kuniJuuyou) e.mark = 255;
    for (KuniValueEntry& e : d.hyoutekiKuni) e.mark = 255;
    d.kuniJuuyou[9].mark = 1;
    d.kuniJuuyou[4].mark = 0;
    d.hyoutekiKuni[0].mark = 0;
    d.hyoutekiKuni[0].value = 77;
    Name_Set(w.kuni(0).name, "尾張");
    // The seven target and staging pairs show each case. 999 and a -1 pair both print なし, a target
    // of 120 with staging -1 prints the fixed staging message, 5 and 6 print as numbers, and a -1
    // target with a staging set prints no line.
    for (int i = 0; i < 7; ++i) d.mokuhyouJou[i] = d.shuuketsuJou[i] = -1;
    d.mokuhyouJou[0] = 999;
    d.mokuhyouJou[1] = 120;
    d.mokuhyouJou[2] = 5;
    d.shuuketsuJou[2] = 6;
    d.shuuketsuJou[3] = 8;  // objective none, staging set: no line
    const int16_t head = d.toushu;
    // jinjiRole 1 on the clan head makes him the main general, printed with record number 0.
    w.general(head).jinjiRole = 1;
    EXPECT_EQ(SeijiPlanLog_Write(clan, 0), 1);

    std::string want = Sep("//============================\n") + "1560年９、10月" + "政治前COM思考処理を終えました" + kEnd;
    want += "政治前処理を行った大名家名：織田家(0)\n";
    want += "システムデータ／ゲームの進行段階フラグ---[-2]\n";
    want += "大名家データ／初期設定有効フラグ---[0]\n";
    want += "大名家データ／発展余地フラグ---[1]\n";
    want += "大名家データ／諸国重要度[0]---国番号[4]\n大名家データ／諸国重要度[1]---国番号[9]\n";
    for (int i = 2; i < 5; ++i) want += "大名家データ／諸国重要度[" + std::to_string(i) + "]---国番号[-1]\n";
    want += "大名家データ／標的国重要度[0]---国番号[0]国名[尾張]評価値[77]\n";
    for (int j = 1; j < 65; ++j) {
        want += "大名家データ／標的国重要度[" + std::to_string(j) + "]---国番号[-1]国名[-1]評価値[-1]\n";
    }
    want += "標的大名家は、存在しません\n";
    want += "結果を出力しているためこの処理部では選択した国はわかりません\n";
    want += "暫定目標城[なし]---暫定集結城[なし]\n";
    want += "暫定目標城[120]---暫定集結城[バグです(戦略FZで再度求めております)]\n";
    want += "暫定目標城[5]---暫定集結城[6]\n";
    for (int i = 4; i < 7; ++i) want += "暫定目標城[なし]---暫定集結城[なし]\n";
    want += "主戦武将：武将名：織田当主(0)\n";
    EXPECT_EQ(Read("Dpmf\\政治前COM思考処理蓄積.txt"), want);

    // Mode 1 leaves the log as it is; where none is, it makes an empty one.
    EXPECT_EQ(SeijiPlanLog_Write(clan, 1), 1);
    EXPECT_EQ(Read("Dpmf\\政治前COM思考処理蓄積.txt"), want);
    fs::remove(Host("Dpmf\\政治前COM思考処理蓄積.txt"));
    EXPECT_EQ(SeijiPlanLog_Write(clan, 1), 1);
    EXPECT_TRUE(fs::exists(Host("Dpmf\\政治前COM思考処理蓄積.txt")));
    EXPECT_EQ(fs::file_size(Host("Dpmf\\政治前COM思考処理蓄積.txt")), 0u);
}

TEST_F(DevLogs, NoFolderNoFile)
{
    // With the folder removed, each writer returns 0, creates neither the folder nor a file, and
    // sends no report.
    fs::remove_all(fs::path(dir.path()) / "Dpmf");
    EXPECT_EQ(KoushinLog_Append(0, nullptr), 0);
    EXPECT_EQ(SeijiPlanLog_Write(clan, 0), 0);
    EXPECT_EQ(CommandLog_Write((int8_t)clan, 0, 0), 0);
    EXPECT_EQ(HaouLog_Append(1, "x"), 0);
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "Dpmf"));
    EXPECT_TRUE(g_Reports.empty());
}

TEST_F(DevLogs, HegemonLogAndPrintf)
{
    // The hegemon header carries only the year and term, ends in a plain newline without a NUL,
    // and has no update text.
    EXPECT_EQ(HaouLog_Append(0, nullptr), 1);
    EXPECT_EQ(HaouLog_Append(1, "関係\n"), 1);
    EXPECT_EQ(Read("Dpmf\\対覇王関係内容.txt"), Sep("==============================\n") + "1560年９、10月\n関係\n");
    const std::string longText(5000, 'a');
    EXPECT_EQ(std::string(Debug_Printf("%d-%s", 7, "x")), "7-x");
    // Debug_Printf caps its result at 4095 characters, so a 5000-character argument is cut.
    EXPECT_EQ(std::string(Debug_Printf("%s", longText.c_str())).size(), 4095u);
    EXPECT_EQ(Debug_Flag_Clear(), 0);
    EXPECT_EQ(Debug_Flag_Get(), 0);
}

TEST_F(DevLogs, TurnHeader)
{
    // Kind 0 writes a turn header. In phase 4 and turn 4 it is the update header, and in phase 12
    // and turn 7 with stage 3 the term field after the year is twenty NULs.
    EXPECT_EQ(CommandLog_Write((int8_t)clan, 0, 0), 1);
    g_AppState.phase = 12;
    w.sys().turn = 7;
    EXPECT_EQ(CommandLog_Write((int8_t)clan, 0, 3), 1);
    const std::string sep = Sep("//============================\n");
    EXPECT_EQ(Log(), sep + "1560年９、10月更新処理を行います。" + kEnd + sep + "1560年" + std::string(20, '\0') + kEnd);
}

TEST_F(DevLogs, KindsThatWriteNothing)
{
    // Kinds outside the table still return 1 and create the clan's file, but write nothing to it.
    for (int16_t kind : {79, 90, 99, 112, 200, -1}) {
        EXPECT_EQ(CommandLog_Write((int8_t)clan, kind, 0), 1) << kind;
    }
    EXPECT_TRUE(fs::exists(Host("Dpmf\\織田.TXT")));
    EXPECT_EQ(Log(), "");
    // Stages a row leaves empty.
    for (int16_t stage : {3, 5, -1}) EXPECT_EQ(CommandLog_Write((int8_t)clan, 1, stage), 1);
    EXPECT_EQ(CommandLog_Write((int8_t)clan, 75, 1), 1);
    EXPECT_EQ(CommandLog_Write((int8_t)clan, 52, 1), 1);
    EXPECT_EQ(Log(), "");
    // No clan, no file.
    EXPECT_EQ(CommandLog_Write((int8_t)102, 0, 0), 0);
    EXPECT_EQ(CommandLog_Write((int8_t)-1, 0, 0), 0);
}

TEST_F(DevLogs, PoliticsThroughItsStages)
{
    const int16_t target = w.AddCastle(1, "那古野");
    // The castle's record number 12345 is cut to the 4-byte field, so the log shows 1234. The
    // general's record number is 1 because the clan head holds 0.
    w.castle(target).number = 12345;  // a record number longer than its field keeps 4 digits
    const int16_t exec = w.AddGeneral(clan, "前田", "利家");
    g_CommandWork.siroListA[0] = target;
    g_CommandWork.siroRowA = 0;
    g_CommandWork.bushoListA[0] = exec;
    g_CommandWork.bushoRow = 0;
    // Across stages 0, 1, 2 and 4 the log gets, in order, the funds line and the entry line, then
    // the separator with the target and general lines, then the done line.
    for (int16_t stage : {0, 1, 2, 4}) CommandLog_Write((int8_t)clan, 1, stage);
    const std::string sep = Sep("//============================\n");
    EXPECT_EQ(Log(), Funds() + "本城移動処理に入ります。\n" + sep + "移動先の城：那古野(" + Num("1234", 4) + ")" + kEnd +
                         "実行武将：前田利家(" + Num("1", 4) + ")" + kEnd + "本城移動処理実行しました。\n");

    // 加増 writes its amount as bare digits; 世継変更 has no separator.
    Clear();
    g_CommandWork.targetChoice = 0;
    // 加増 at stage 1 prints targetChoice 0 as the bare digit with a NUL line end. 世継変更 at stage 1
    // prints only the general line, with no separator.
    CommandLog_Write((int8_t)clan, 15, 1);
    CommandLog_Write((int8_t)clan, 20, 1);
    EXPECT_EQ(Log(), sep + "加増額：0" + kEnd + "実行武将：前田利家(" + Num("1", 4) + ")" + kEnd + "実行武将：前田利家(" +
                         Num("1", 4) + ")" + kEnd);
}

TEST_F(DevLogs, DiplomacyThroughItsStages)
{
    const uint8_t other = w.AddClan("今川");
    const int16_t exec = w.AddGeneral(clan, "滝川", "一益");
    g_CommandWork.bushoListA[0] = exec;
    g_CommandWork.bushoRow = 0;
    g_CommandWork.clanChoice = other;
    g_CommandWork.resultWord = -3;
    // Diplomacy lines end in a plain newline with no NUL padding, and resultWord -3 prints as a
    // signed number.
    for (int16_t stage : {0, 1, 2}) CommandLog_Write((int8_t)clan, 30, stage);
    EXPECT_EQ(Log(), Funds() + "外交共通コマンド-総和僕\n対象大名家：今川\n実行武将：滝川一益\n結果値：-3\n外交共通コマンド-総和僕終了\n");

    Clear();
    for (int16_t stage : {0, 1, 2}) CommandLog_Write((int8_t)clan, 42, stage);
    EXPECT_EQ(Log(), Funds() + "外様コマンド-譜代ｲﾋ\n対象武将Ｇ：\n実行武将：滝川一益\n外様コマンド-譜代ｲﾋ終了\n");

    Clear();
    // workWordA names the second 実行武将 line. Each call prints by its own kind, so kind 51's stage 2
    // closes with the 停戦勧告 text after kind 50's opening.
    g_CommandWork.workWordA = exec;
    CommandLog_Write((int8_t)clan, 50, 0);
    CommandLog_Write((int8_t)clan, 50, 1);
    CommandLog_Write((int8_t)clan, 51, 2);
    EXPECT_EQ(Log(), Funds() + "朝廷コマンド-官職\n実行武将：滝川一益\n実行武将：滝川一益\n結果値：-3\n朝廷コマンド-停戦勧告終了\n");
}

TEST_F(DevLogs, ArmamentThroughItsStages)
{
    const int16_t exec = w.AddGeneral(clan, "丹羽", "長秀");
    w.general(exec).experience = 12;
    w.general(exec).seiji = 60;
    w.general(exec).heishi = 800;
    w.castle(castle).kokudaka = 30000;
    w.castle(castle).shuukaku = 90;
    w.castle(castle).chian = 70;
    g_CommandWork.siroListA[0] = castle;
    g_CommandWork.siroRowA = 0;
    g_CommandWork.bushoListA[0] = exec;
    g_CommandWork.bushoRow = 0;
    g_ListWidget.amountMax = 400;
    g_ListWidget.amount = 120;
    // Stages 0 to 2 print the values before recruitment. Soldiers and funds are then changed so
    // that stage 4's after values, 920 and 34, differ from the before values. Numbers use 10-byte
    // fields and funds use 20-byte fields, and the cost prints as 1200 for 120 soldiers.
    for (int16_t stage : {0, 1, 2}) CommandLog_Write((int8_t)clan, 56, stage);
    w.general(exec).heishi = 920;
    w.clan(clan).shikin = 34;
    CommandLog_Write((int8_t)clan, 56, 4);
    const std::string sep = Sep("//============================\n");
    auto line = [](const std::string& label, const std::string& v, size_t wdt) { return label + Num(v, wdt) + kEnd; };
    std::string want = Funds() + "軍備兵士募集処理に入ります。\n" + sep;
    want += "実行城：清洲(" + Num("0", 4) + ")" + kEnd + "実行武将：丹羽長秀(" + Num("1", 4) + ")" + kEnd;
    want += line("兵士募集最大数：", "400", 10) + line("兵士募集数：", "120", 10) + line("兵士募集費用：", "1200", 10);
    want += line("大名家資金募集前：", "1234", 20);
    want += line("募集前兵士数：", "800", 10) + line("募集前経験値：", "12", 10) + line("募集前武治力：", "60", 10) +
            line("募集前城石高：", "30000", 10) + line("募集前収穫率：", "90", 10) + line("募集前治安度：", "70", 10);
    want += "軍備兵士募集処理実行しました。\n" + sep + line("大名家資金募集後：", "34", 20);
    want += line("募集後兵士数：", "920", 10) + line("募集後経験値：", "12", 10) + line("募集後武治力：", "60", 10) +
            line("募集後城石高：", "30000", 10) + line("募集後収穫率：", "90", 10) + line("募集後治安度：", "70", 10);
    EXPECT_EQ(Log(), want);

    // A stratagem on another clan's castle: relation line, and the support as 支配安定度.
    Clear();
    const int16_t enemyCastle = w.AddCastle(1, "駿府");
    const uint8_t other = w.AddClan("今川", enemyCastle);
    // A relation kind of 8 toward the castle's owner adds the relation line 宿敵. The castle's
    // support 55 prints as 支配安定度, its level prints as 3, and its 治安 reads 100.
    w.clan(clan).gaikou[other].kind = 8;
    w.castle(enemyCastle).level = 3;
    w.castle(enemyCastle).support = 55;
    g_CommandWork.siroListB[0] = enemyCastle;
    g_CommandWork.siroRowB = 0;
    g_CommandWork.bushoListB[0] = exec;
    CommandLog_Write((int8_t)clan, 67, 1);
    std::string want2 = sep + "実行城：駿府(" + Num("1", 4) + ")" + kEnd + "実行武将：丹羽長秀(" + Num("1", 4) + ")" + kEnd;
    want2 += line("城破壊費用：", "150", 10) + line("大名家資金城破壊前：", "34", 20);
    want2 += line("城破壊前経験値：", "12", 10) + line("城破壊前武治力：", "60", 10) + line("城破壊前城郭LV：", "3", 10) +
             line("城破壊前治安：", "100", 10) + line("城破壊前支配安定度：", "55", 10);
    want2 += "城破壊外交関係：宿敵" + kEnd;
    EXPECT_EQ(Log(), want2);
}

TEST_F(DevLogs, StationsAndTargetGenerals)
{
    const std::string sep = Sep("//============================\n");
    auto line = [](const std::string& label, const std::string& v, size_t wdt) { return label + Num(v, wdt) + kEnd; };
    // 駐留解除 of a general without a home castle: his station castle, and no route to it (-1).
    const int16_t far = w.AddCastle(5, "遠城");
    const int16_t exec = w.AddGeneral(clan, "池田", "恒興");
    // With no home castle, the current castle is taken from siroListA and the after castle is the
    // general's station castle. Experience 0 and 政治 50 are the fixture's own values.
    w.general(exec).homeCastle = -1;
    w.general(exec).stationCastle = far;
    g_CommandWork.siroListA[0] = castle;
    g_CommandWork.siroRowA = 0;
    g_CommandWork.bushoListA[0] = exec;
    g_CommandWork.bushoRow = 0;
    CommandLog_Write((int8_t)clan, 62, 1);
    std::string want = sep + "現在駐留城：清洲(" + Num("0", 4) + ")" + kEnd + "駐留解除後城：遠城(" + Num("1", 4) + ")" + kEnd;
    want += "実行武将：池田恒興(" + Num("1", 4) + ")" + kEnd + line("駐留解除費用：", std::to_string(Gunbi_ChuuryuuCost_Get()), 10);
    want += line("大名家資金駐留解除前：", "1234", 20) + line("駐留解除前経験値：", "0", 10) +
            line("駐留解除前武治力：", "50", 10) + line("疲労度：", "-1", 10);
    EXPECT_EQ(Log(), want);

    // 調略（侍大将）: a target without clan shows his group, without either "なし".
    Clear();
    const int16_t target = w.AddGeneral(CLAN_NONE, "浪人", "某");
    const int16_t band = w.AddGroup(GROUPKIND_RONIN, "浪人衆", target);
    g_CommandWork.siroListB[0] = castle;
    g_CommandWork.siroRowB = 0;
    g_CommandWork.bushoListB[0] = exec;
    g_CommandWork.workWordA = target;
    // The same stage 4 call is made twice. The first names the target's group, with the group's
    // record number 2. After the group is cleared to -1, the second prints なし.
    CommandLog_Write((int8_t)clan, 72, 4);
    w.general(target).group = -1;
    CommandLog_Write((int8_t)clan, 72, 4);
    (void)band;
    const std::string after = line("大名家資金調略工作予定後：", "1234", 20);
    EXPECT_EQ(Log(), "処理後対象武将所属大名家：浪人衆(" + Num("2", 4) + ")" + kEnd + after +
                         "処理後対象武将所属大名家：なし(" + Num("2", 4) + ")" + kEnd + after);

    // 寄騎配備 with an empty list, in the patron case: the heading and the patron line.
    Clear();
    // With an empty list and listSide 0, the retainer section prints the heading and the patron
    // read from siroListA[0], which here holds the general's index.
    g_CommandWork.bushoCountA = 0;
    g_ListWidget.listSide = 0;
    g_CommandWork.siroListA[0] = exec;
    CommandLog_Write((int8_t)clan, 17, 1);
    EXPECT_EQ(Log(), sep + "寄騎処理です。\n" + "寄親武将：池田恒興(" + Num("1", 4) + ")" + kEnd);
}

TEST_F(DevLogs, StrategyAndPlanningSections)
{
    // Kind 77 over stages 0 to 2 yields the funds and entry lines and then the done line.
    CommandLog_Write((int8_t)clan, 77, 0);
    CommandLog_Write((int8_t)clan, 77, 1);
    CommandLog_Write((int8_t)clan, 77, 2);
    EXPECT_EQ(Log(), Funds() + "出陣出陣処理に入ります。\n出陣出陣処理実行しました。\n");

    const std::string sep = Sep("//============================\n");
    Clear();
    g_AppState.playerClan = clan;
    // Marking every march slot 255 and every plan's target -1 leaves kinds 100 and 102 with
    // nothing to list beyond their separator and funds lines, plus 102's heading.
    for (Shutsujin& s : g_ShutsujinTable[clan].slots) s.state = 255;
    for (SenryakuPlan& p : g_SenryakuPlan) p.targetCastle = -1;
    CommandLog_Write((int8_t)clan, 100, 0);
    CommandLog_Write((int8_t)clan, 102, 0);
    EXPECT_EQ(Log(), sep + Funds() + sep + Funds() + "暫定目標城一覧等々迎撃兵士数一覧\n");

    Clear();
    // A helpingClan of 255 makes kind 105 print the invalid-guerrilla line with the house's number
    // in a 3-wide field. Kind 108 writes the dashed line.
    g_EngunPlan[clan].helpingClan = 255;
    CommandLog_Write((int8_t)clan, 105, 0);
    CommandLog_Write((int8_t)clan, 108, 0);
    EXPECT_EQ(Log(), sep + "織田家[  0]がゲリラ出陣は無効です。\n----------------------------\n");

    // A march of the player with one general and his six breakdown lines.
    Clear();
    const int16_t g = w.AddGeneral(clan, "森", "可成");
    // The levy in slot 1 takes 300 soldiers from castle 0. The other five breakdown lines print 0,
    // and slots 1 to 3 and 5 show castle -1, while slots 0 and 4 print no castle field.
    w.general(g).levy[1] = BushoLevy{castle, 300};
    Shutsujin& s = g_ShutsujinTable[clan].slots[2];
    s.state = 1;
    s.targetCastle = castle;
    s.originCastle = castle;
    s.count = 1;
    s.generals[0] = g;
    CommandLog_Write((int8_t)clan, 100, 0);
    std::string want = sep + Funds() + "目標城:清洲 (  0)集結城:清洲(  0)\n出陣武将名:森 可成(   1)\n";
    want += "武将兵士数内訳[0]--    0名\n武将兵士数内訳[1]--  300名(城番号  0)\n武将兵士数内訳[2]--    0名(城番号 -1)\n";
    want += "武将兵士数内訳[3]--    0名(城番号 -1)\n武将兵士数内訳[4]--    0名\n武将兵士数内訳[5]--    0名(城番号 -1)\n";
    EXPECT_EQ(Log(), want);
    // g_ShutsujinTable outlives the fixture, so the slot is marked empty again for the tests that
    // follow.
    s.state = 255;
}

TEST_F(DevLogs, BadNumbersReadNothing)
{
    // Rows and record numbers outside their tables: -1 with an empty name.
    for (int16_t row : {-1, 255, 5000}) {
        Clear();
        g_CommandWork.bushoRow = row;
        g_CommandWork.siroRowA = row;
        g_CommandWork.siroRowB = row;
        g_CommandWork.kuniTop = 200;
        g_CommandWork.clanChoice = 255;
        g_CommandWork.targetChoice = row;
        g_CommandWork.workWordA = row;
        g_CommandWork.siroCountA = 5000;
        g_CommandWork.bushoCountA = -4;
        for (int16_t kind = 1; kind <= 111; ++kind) {
            for (int16_t stage : {0, 1, 2, 4}) CommandLog_Write((int8_t)clan, kind, stage);
        }
        CommandLog_Write((int8_t)clan, 101, row);
        CommandLog_Write((int8_t)clan, 103, row);
        CommandLog_Write((int8_t)clan, 104, row);
    }
    // Records holding numbers that name nothing: a march, a reinforcement and a war plan.
    Clear();
    g_AppState.playerClan = clan;
    g_AppState.actingClan = clan;
    for (Shutsujin& s : g_ShutsujinTable[clan].slots) s.state = 255;
    Shutsujin& s = g_ShutsujinTable[clan].slots[0];
    // The march, reinforcement and war-plan records hold castle, general and clan numbers beyond
    // their tables, and a huge double. The march line then prints empty names with -1 numbers.
    s = Shutsujin{1, 0, 0, 0, 700, -5, 200, 0, {5000, -1, 3000, -32768, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0};
    g_EngunPlan[clan] = EngunPlan{150, 0, 5000, 250, 0, {-7, 3000, 9999, -1, 0, 0}};
    g_SenryakuPlan[1] = SenryakuPlan{900, -9, {4000, -2}, 300, {0, 0}, 1.0e300};
    for (int16_t kind : {100, 101, 105}) CommandLog_Write((int8_t)clan, kind, 0);
    CommandLog_Write((int8_t)clan, 102, 0);
    CommandLog_Write((int8_t)clan, 103, 1);
    EXPECT_NE(Log().find("目標城: ( -1)集結城:( -1)"), std::string::npos);
    // These globals outlive the fixture and are put back to empty.
    s.state = 255;
    g_EngunPlan[clan].helpingClan = 255;
    g_SenryakuPlan[1].targetCastle = -1;

    // The province of 太守任命 and the general of 家督譲渡's second line.
    Clear();
    // With kuniTop 200 the province has no name, and row 5000 names no general, so each name is
    // empty and its number prints as -1 in the 4-byte field.
    g_CommandWork.bushoRow = 5000;
    CommandLog_Write((int8_t)clan, 11, 1);
    CommandLog_Write((int8_t)clan, 21, 1);
    const std::string none = "(" + Num("-1", 4) + ")" + kEnd;
    EXPECT_EQ(Log(), Sep("//============================\n") + "任命国：" + none + "実行武将：" + none + "新当主：" + none +
                         "新当主：" + none);
}

TEST_F(DevLogs, HouseNamesThatAreNotSafePaths)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"..\\x", "Dpmf/clan00.TXT"}, {"a/b", "Dpmf/clan00.TXT"}, {"..", "Dpmf/clan00.TXT"},
        {"a\tb", "Dpmf/clan00.TXT"},  {"", "Dpmf/clan00.TXT"},
    };
    // Each unsafe name falls back to clan00.TXT inside Dpmf, and the count of regular files under
    // the game folder stays at one.
    for (const auto& c : cases) {
        fs::remove_all(fs::path(dir.path()) / "Dpmf");
        fs::create_directories(fs::path(dir.path()) / "Dpmf");
        Name_Set(w.clan(clan).name, c.name);
        EXPECT_EQ(CommandLog_Write((int8_t)clan, 0, 0), 1) << c.name;
        EXPECT_TRUE(fs::exists(fs::path(dir.path()) / c.file)) << c.name;
        // Nothing outside the folder.
        size_t files = 0;
        for (const auto& e : fs::recursive_directory_iterator(dir.path())) files += e.is_regular_file();
        EXPECT_EQ(files, 1u) << c.name;
    }
    // A name whose second byte is 0x5C stays the name: the path is converted whole.
    Name_Set(w.clan(clan).name, "表");
    EXPECT_EQ(CommandLog_Write((int8_t)clan, 0, 0), 1);
    EXPECT_TRUE(fs::exists(Host("Dpmf\\表.TXT")));
    // Ten bytes of name: the path is 19 characters.
    Name_Set(w.clan(clan).name, "長宗我部元");
    char path[40];
    ASSERT_EQ(CommandLog_Path_Get(clan, path), 1);
    EXPECT_EQ(std::string(path).size(), 19u);
}

TEST(DebugTools, FontOfThePlatformTextLayer)
{
    // The mincho face by name, vertical for the escapement of vertical writing.
    Plat_Font* f = Debug_Font_Create(0, "ＭＳ 明朝", 16, 0);
    Plat_Font* v = Debug_Font_Create(0, "ＭＳ ゴシック", 24, 2700);
    if (f == nullptr || v == nullptr) GTEST_SKIP() << "no font files of the faces";
    Plat_Surface* s = Plat_Surface_Create(64, 64);
    // Drawing "ab" with the 16-pixel face returns 16 on a 64 by 64 surface.
    EXPECT_EQ(Plat_Text_Draw(s, f, 0, 0, "ab", 2, 0xFFFF), 16);
    Plat_Surface_Free(s);
    Plat_Font_Free(f);
    Plat_Font_Free(v);
}

}  // namespace
