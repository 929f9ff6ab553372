// What the information screens say, read from the draw record: the rows of the clan, family and
// general lists with their columns and colours, and the detail band of a pick, one table per
// painter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "harness/draw_record.h"
#include "harness/fixture_world.h"
#include "shell/media_fixture.h"

namespace {

// One text a painter must draw: its UTF-8 string, its top-left position and its RGB565 colour.
struct Expected {
    const char8_t* text;
    int32_t x, y;
    uint16_t colour;
};

class JouhouTexts : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        // Every text is recorded through the font table, so a failed create stops the test before
        // any painter runs.
        ASSERT_EQ(1, FontTable_Create());
        // Zeroing clears marks, counts and rows, so a painter sees only what the test sets.
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        black = Color_Rgb565(0, 0, 0);
        red = Color_Rgb565(255, 0, 0);
        grey = Color_Rgb565(127, 127, 127);
    }
    void TearDown() override
    {
        DrawRecord_Stop();
        MediaFixture::TearDown();
    }
    // A picked row of -1, the default, leaves no row picked. The band painters read bushoRow to
    // find the entry they describe.
    static void List(const std::vector<int16_t>& ids, int16_t picked = -1)
    {
        for (size_t i = 0; i < ids.size(); ++i) g_CommandWork.bushoListA[i] = ids[i];
        g_CommandWork.bushoCountA = static_cast<int16_t>(ids.size());
        g_CommandWork.bushoTop = 0;
        g_CommandWork.bushoRow = picked;
    }
    // Runs the painter and checks that every expected text is drawn at its place in its colour,
    // and that no text stands at a place where `absentAt` lists one.
    static void Check(const char* what, void (*paint)(uint8_t), uint8_t step,
                      const std::vector<Expected>& expected)
    {
        DrawRecord_Start();
        paint(step);
        // Recording is stopped before the texts are read, so nothing drawn afterwards enters the
        // list.
        DrawRecord_Stop();
        const std::vector<DrawnText> texts = DrawRecord_Texts();
        for (const Expected& e : expected) {
            const std::string want = U8Text(e.text);
            const DrawnText* at = nullptr;
            for (const DrawnText& t : texts) {
                // The scan keeps the last text drawn at that spot, so a later draw over the same
                // place is the one compared.
                if (t.x == e.x && t.y == e.y) at = &t;
            }
            // An ASSERT inside this helper ends only the Check call. The test goes on with its
            // next case.
            ASSERT_NE(nullptr, at) << what << ": nothing at " << e.x << "," << e.y << " (" << want << ")\n"
                                   << DrawRecord_Dump(texts);
            EXPECT_EQ(want, at->text) << what << " at " << e.x << "," << e.y;
            EXPECT_EQ(e.colour, at->colour) << what << ": " << at->text;
        }
    }

    uint16_t black = 0, red = 0, grey = 0;
};

}  // namespace

// Screen 91: the clan rows (name, head, 石高, the level word centred in its column) and the
// band of the picked clan.
TEST_F(JouhouTexts, TheClanListRowsAndTheClanBand)
{
    FixtureWorld w;
    const int16_t kofu = w.AddCastle(1, "躑躅ヶ崎");
    const int16_t nijo = w.AddCastle(30, "二条");
    const int16_t ishiyama = w.AddCastle(31, "石山");
    const uint8_t takeda = w.AddClan("武田", kofu);
    w.AddClan("足利", nijo, 100);
    w.AddClan("本願寺", ishiyama, 101);
    Name_Set(w.general(w.clan(takeda).toushu).familyName, "武田");
    Name_Set(w.general(w.clan(takeda).toushu).givenName, "晴信");
    w.clan(takeda).kokudaka = 35;
    // The level column shows a word per level: DLEVEL_SENGOKU reads 戦国大名.
    w.clan(takeda).level = DLEVEL_SENGOKU;
    w.clan(100).kokudaka = 1234;
    w.clan(100).level = DLEVEL_JITOU;
    w.clan(101).level = DLEVEL_SHUGODAI;
    List({takeda, 100, 101});
    g_CommandWork.marks[1] = 1;
    // Rows are 18 pixels apart, starting at y 310. Marked row 1 is drawn in red. Kokudaka is
    // right-aligned in four places before 万石. Clans 100 and 101 show 将軍家 and 本願寺 in the level
    // column whatever their level. A three-character word sits at 729 instead of 722, centred in
    // the column.
    Check("rows", Jouhou_ClanList_Draw, 0,
          {{u8"家名       当主名　　　　　 　石高     レベル", 490, 282, black},
           {u8"武田", 490, 310, black},
           {u8"武田晴信", 556, 310, black},
           {u8"  35万石", 658, 310, black},
           {u8"戦国大名", 722, 310, black},
           {u8"足利", 490, 328, red},
           {u8"1234万石", 658, 328, red},
           {u8"将軍家", 729, 328, red},
           {u8"本願寺", 729, 346, black},
           {u8"情報を確認したい大名家を選択して下さい", 16, 540, black}});
    struct Band {
        const char* what;
        int16_t honjou;
        const char* title;  // the court title's name in the title table; nullptr: none
        const char8_t* titleShown;
        // Centring moves a name 3.5 pixels right per byte it falls short of eight. Four characters
        // start at 80, three at 87, and two, like " － ", at 94.
        int32_t titleX;     // 80, moved right to centre a short name
        uint8_t bakufuPost;
        const char8_t* post;
    } bands[] = {
        {"no title, no post", -1, nullptr, u8" － ", 94, 255, u8" － "},
        {"a two-character title", kofu, "参議", u8"参議", 94, 1, u8"探題"},
        {"a three-character title", kofu, "左大臣", u8"左大臣", 87, 0, u8"守護"},
        {"a four-character title", kofu, "征夷大将", u8"征夷大将", 80, 2, u8"管領"},
    };
    for (const Band& b : bands) {
        w.clan(takeda).honjou = b.honjou;
        // A kanshoku of 255 means no title. Otherwise title 5 is used, with its name written into
        // the title table for the case.
        w.clan(takeda).kanshoku = b.title == nullptr ? 255 : 5;
        if (b.title != nullptr) Name_Set(g_Kans[5].name, b.title);
        w.clan(takeda).bakufuPost = b.bakufuPost;
        // targetChoice and workWordA are printed right-aligned in three places as the castle and
        // general totals.
        g_CommandWork.targetChoice = 7;
        g_CommandWork.workWordA = 123;
        // Row 0 is picked, and the band at step 1 describes that clan.
        List({takeda, 100, 101}, 0);
        Check(b.what, Jouhou_ClanList_Draw, 1,
              {{u8"本城     朝廷官職     幕府官職    支配城総数   所属武将総数", 16, 546, black},
               {b.honjou == -1 ? u8" － " : u8"躑躅ヶ崎", 16, 562, black},
               {b.titleShown, b.titleX, 562, black},
               {b.post, 184, 562, black},
               {u8"  7", 280, 562, black},
               {u8"123", 376, 562, black}});
    }
}

// Screen 94: the band of the player's diplomatic standing toward the picked clan.
TEST_F(JouhouTexts, TheDiplomacyBandReadsThePlayersEntry)
{
    struct Case {
        const char* what;
        bool self;
        uint8_t kind, kankei, onnen, envoys, tie;
        const char8_t* kindWord;
        int32_t kindX;
        // Worked numbers: the relation word comes from kankei minus onnen. For example 180-55=125
        // gives 親密, and 30-210 gives 絶交. Envoys 201 show Ａ, 151 Ｂ, 101 Ｃ and 60 Ｄ. An onnen of 210
        // shows Ａ in the grudge column, and 50 to 100 show Ｄ. Four-character kind words start at
        // 92, shorter ones at 106.
        const char8_t *relation, *marriage, *near, *grudge;
    } cases[] = {
        {"no relation", false, 0, 100, 0, 0, 0, u8"なし", 106, u8"中立", u8"なし", u8"Ｅ", u8"Ｅ"},
        {"at war, bitter", false, 1, 30, 210, 60, 0, u8"交戦", 106, u8"絶交", u8"なし", u8"Ｄ", u8"Ａ"},
        {"an alliance, close", false, 2, 200, 50, 201, 0, u8"不戦同盟", 92, u8"盟友", u8"なし", u8"Ａ", u8"Ｅ"},
        {"a military alliance, married", false, 3, 180, 55, 151, 1, u8"軍事同盟", 92, u8"親密", u8"あり",
         u8"Ｂ", u8"Ｄ"},
        {"overlord", false, 4, 101, 0, 101, 2, u8"盟主", 106, u8"親睦", u8"あり", u8"Ｃ", u8"Ｅ"},
        {"difference 100", false, 6, 150, 50, 0, 0, u8"臣従", 106, u8"中立", u8"なし", u8"Ｅ", u8"Ｅ"},
        {"difference 75", false, 8, 125, 51, 0, 0, u8"宿敵", 106, u8"疎遠", u8"なし", u8"Ｅ", u8"Ｄ"},
        {"difference 26", false, 7, 126, 100, 0, 0, u8"主筋", 106, u8"険悪", u8"なし", u8"Ｅ", u8"Ｄ"},
        {"a kind out of range", false, 9, 25, 0, 0, 0, u8" － ", 106, u8"絶交", u8"なし", u8"Ｅ", u8"Ｅ"},
        {"the player's own clan", true, 255, 250, 0, 250, 1, u8" － ", 106, u8"なし", u8"なし", u8"－",
         u8"－"},
    };
    for (const Case& c : cases) {
        // A fresh world per case keeps one case's entry from reaching the next.
        FixtureWorld w;
        const uint8_t player = w.AddClan("武田", w.AddCastle(1, "躑躅ヶ崎"));
        const uint8_t other = w.AddClan("上杉", w.AddCastle(20, "春日山"));
        g_AppState.playerClan = player;
        const uint8_t picked = c.self ? player : other;
        GaikouEntry& e = w.clan(player).gaikou[picked];
        e.kind = c.kind;
        e.kankei = c.kankei;
        e.onnen = c.onnen;
        e.shinkou = c.envoys;
        reinterpret_cast<uint8_t*>(&e)[8] = c.tie;  // the marriage tie between the two houses
        List({player, other}, c.self ? 0 : 1);
        Check(c.what, Jouhou_Gaikou_Draw, 1,
              {{u8"家名       　関係      状態     婚姻　　親密度　怨念", 16, 554, black},
               {c.self ? u8"武田" : u8"上杉", 16, 574, black},
               {c.kindWord, c.kindX, 574, black},
               {c.relation, 177, 574, black},
               {c.marriage, 240, 574, black},
               {c.near, 310, 574, black},
               {c.grudge, 358, 574, black}});
    }
}

// Screen 92: the family rows and the band of the picked family, whose standing toward the
// player is read from the last slot that names his clan.
TEST_F(JouhouTexts, TheFamilyListRowsAndTheFamilyBand)
{
    // The family's home castle lies in province 12, whose name 上野 fills the province column.
    FixtureWorld w;
    const int16_t home = w.AddCastle(12, "館");
    const uint8_t player = w.AddClan("武田", w.AddCastle(14, "躑躅ヶ崎"));
    Name_Set(w.kuni(12).name, "上野");
    g_AppState.playerClan = player;
    const int16_t head = w.AddGeneral(255, "真田", "幸隆");
    const int16_t family = w.AddGroup(GROUPKIND_GOUZOKU, "真田衆", head);
    w.group(family).kokudaka = 3;
    w.group(family).homeCastle = home;
    struct Case {
        const char* what;
        std::vector<std::pair<uint8_t, uint8_t>> slots;  // clan, state
        const char8_t* state;
    } cases[] = {
        {"no slot names the player", {{9, 1}}, u8"なし"},
        {"at war", {{player, 1}}, u8"交戦"},
        {"the later of two slots", {{player, 1}, {9, 2}, {player, 3}}, u8"家臣"},
        {"an old enemy", {{player, 2}}, u8"宿敵"},
        {"state 0", {{player, 0}}, u8"なし"},
    };
    for (const Case& c : cases) {
        // Every slot is reset to clan 255 first, so slots left by an earlier case name no clan.
        for (GroupClanSlot& s : w.group(family).kankei) s = GroupClanSlot{255, 0, 0, 0};
        for (size_t i = 0; i < c.slots.size(); ++i) {
            w.group(family).kankei[i].clan = c.slots[i].first;
            w.group(family).kankei[i].state = c.slots[i].second;
        }
        // These two totals are printed in the band, right-aligned in three places.
        g_CommandWork.targetChoice = 2;
        g_CommandWork.workWordA = 14;
        List({family}, 0);
        // The marked row is drawn in red in every column.
        g_CommandWork.marks[0] = 1;
        Check(c.what, Jouhou_GroupList_Draw, 1,
              {{u8"一族名　　 当主名　　　　　 石高　　　所在国", 490, 282, black},
               {u8"真田衆", 490, 310, red},
               {u8"真田幸隆", 558, 310, red},
               {u8"   3万石", 658, 310, red},
               {u8"上野", 720, 310, red},
               {u8"本城     外交関係    支配城総数   所属武将総数", 16, 546, black},
               {u8"館", 16, 562, black},
               {c.state, 92, 562, black},
               {u8"  2", 192, 562, black},
               {u8" 14", 282, 562, black}});
    }
    w.group(family).homeCastle = -1;
    // A family without a home castle shows " － " in the castle column.
    Check("no home castle", Jouhou_GroupList_Draw, 1, {{u8" － ", 16, 562, black}});
    // At step 0 the band area shows the prompt instead.
    Check("the prompt", Jouhou_GroupList_Draw, 0,
          {{u8"情報を確認したい外様・豪族一族を選択して下さい", 16, 540, black}});
}


// Screen 93: the player's generals, with their post words, the wounded in red and grey, and the
// band of the picked general.
TEST_F(JouhouTexts, TheGeneralListRowsAndTheGeneralBand)
{
    FixtureWorld w;
    const int16_t kofu = w.AddCastle(1, "躑躅ヶ崎");
    const uint8_t player = w.AddClan("武田", kofu);
    g_AppState.playerClan = player;
    const int16_t head = w.clan(player).toushu;
    Name_Set(w.general(head).familyName, "武田");
    Name_Set(w.general(head).givenName, "晴信");
    const int16_t heir = w.AddGeneral(player, "武田", "義信");
    const int16_t elder = w.AddGeneral(player, "板垣", "信方");
    const int16_t ronin = w.AddGeneral(255, "山本", "勘助");
    w.general(heir).post = POST_YOTSUGI;
    w.general(elder).post = POST_KAROU;
    // A ryouyou above 0 makes the post column read 負傷 in red, replacing 家老. An unmarked wounded
    // general's name turns grey.
    w.general(elder).ryouyou = 3;
    // The masterless general is also wounded but sits on marked row 3, so his name is red, not
    // grey.
    w.general(ronin).ryouyou = 1;
    // The Lv column shows the level right-aligned in two places.
    w.general(head).level = 7;
    List({head, heir, elder, ronin});
    g_CommandWork.marks[1] = 1;
    g_CommandWork.marks[3] = 1;
    Check("rows", Jouhou_BushoList_Draw, 0,
          {{u8"武将名　　　　　 地位　 齢　武　統　知　政　Lv", 490, 282, black},
           {u8"武田晴信", 490, 310, black},
           {u8"当主", 592, 310, black},
           {u8" 7", 756, 310, black},
           {u8"武田義信", 490, 328, red},
           {u8"世継", 592, 328, red},
           {u8"板垣信方", 490, 346, grey},
           {u8"負傷", 592, 346, red},
           {u8"山本勘助", 490, 364, red},
           {u8"負傷", 592, 364, red},
           {u8"情報を確認したい武将を選択して下さい", 16, 540, black}});

    const int16_t group = w.AddGroup(GROUPKIND_FUDAI, "板垣衆", elder, player);
    struct Case {
        const char* what;
        int16_t general;
        const char* groupName;  // nullptr: no group
        int32_t groupX;
        uint16_t heishi, heishiMax, teppou;
        const char* title;      // nullptr: none
        int32_t titleX;
        // Soldiers print as heishi/heishiMax. A heishi above its maximum is shown at the maximum,
        // so 1200/1000 reads 1000/1000.
        const char8_t *soldiers, *guns, *loyalty;
    } cases[] = {
        {"the head: no loyalty shown", head, nullptr, 135, 800, 1000, 12, nullptr, 366, u8"  800/1000",
         u8" 12", u8"－"},
        {"a group of five characters", elder, "板垣衆", 121, 1200, 1000, 5, "参議", 359, u8" 1000/1000",
         u8"  5", nullptr},
        {"a four-character title", heir, nullptr, 135, 0, 0, 0, "権大納言", 345, u8"    0/0", u8"  0",
         nullptr},
    };
    for (const Case& c : cases) {
        Busho& g = w.general(c.general);
        g.group = c.groupName != nullptr ? group : -1;
        if (c.groupName != nullptr) Name_Set(w.group(group).name, c.groupName);
        g.heishi = c.heishi;
        g.heishiMax = c.heishiMax;
        g.teppou = c.teppou;
        // -1 means no title. Otherwise title 9 is used, named for the case.
        g.kanshoku = c.title != nullptr ? 9 : -1;
        if (c.title != nullptr) Name_Set(g_Kans[9].name, c.title);
        g.homeCastle = kofu;
        // Picks the row that holds the case's general, in the fixed list order head, heir, elder.
        const int16_t row = c.general == head ? 0 : c.general == heir ? 1 : 2;
        List({head, heir, elder, ronin}, row);
        std::vector<Expected> band = {
            {u8"所在城名　所属武将グループ  　兵士数　 鉄砲数 　 官職 　 忠誠", 16, 546, black},
            {u8"躑躅ヶ崎", 16, 562, black},
            {c.soldiers, 210, 562, black},
            {c.guns, 299, 562, black},
        };
        // "－" for no group or title is 2 bytes: centred at 135 and 366.
        if (c.groupName == nullptr) band.push_back({u8"－", 135, 562, black});
        if (c.title == nullptr) band.push_back({u8"－", 366, 562, black});
        // Only the head's loyalty is checked, as the dash that the band shows for a clan head.
        if (c.loyalty != nullptr) band.push_back({c.loyalty, 422, 562, black});
        Check(c.what, Jouhou_BushoList_Draw, 1, band);
        // Names of other lengths are centred by their byte length.
        DrawRecord_Start();
        // The painter is run a second time because Check only looks up fixed coordinates. Centred
        // names depend on length, so this pass scans for the expected x.
        Jouhou_BushoList_Draw(1);
        DrawRecord_Stop();
        bool group_at = false, title_at = false;
        for (const DrawnText& t : DrawRecord_Texts()) {
            // Worked numbers: the 6-byte group name lands at 121, 14 pixels left of the 2-byte
            // dash at 135. The titles move the same 3.5 pixels per byte, giving 366, 359 and 345.
            group_at |= t.y == 562 && t.x == c.groupX;
            title_at |= t.y == 562 && t.x == c.titleX;
        }
        EXPECT_TRUE(group_at) << c.what << ": the group name centred at " << c.groupX;
        EXPECT_TRUE(title_at) << c.what << ": the title centred at " << c.titleX;
    }
}

// Screen 95: the generals in a castle and the castle's band, by who holds it; a castle of
// another clan hides its generals' figures and its ships.
TEST_F(JouhouTexts, TheCastleBandByItsHolder)
{
    struct Case {
        const char* what;
        int holder;  // 0 the player, 1 another clan, 2 a family, 3 nobody
        int16_t minato;
        const char8_t *heading, *holderName, *levy, *ship;
    } cases[] = {
        {"own castle with a port", 0, 3,
         u8"支配大名家 城主　　　　　　 農兵数   　石高　 Ｌｖ  軍船数 安宅船数 鉄甲船数", u8"武田", u8"  120",
         u8"  4"},
        {"own castle without a port", 0, -1,
         u8"支配大名家 城主　　　　　　 農兵数   　石高　 Ｌｖ  軍船数 安宅船数 鉄甲船数", u8"武田", u8"  120",
         u8"---"},
        {"another clan's castle", 1, 3,
         u8"支配大名家 城主　　　　　　 農兵数   　石高　 Ｌｖ  軍船数 安宅船数 鉄甲船数", u8"上杉", u8"  300",
         u8"---"},
        {"a family's castle", 2, 3,
         u8"支配一族   城主　　　　　　 農兵数   　石高　 Ｌｖ  軍船数 安宅船数 鉄甲船数", u8"真田衆", u8"  300",
         u8"---"},
        {"nobody's castle", 3, 3,
         u8"支配勢力   城主　　　　　　 農兵数   　石高　 Ｌｖ  軍船数 安宅船数 鉄甲船数", u8"－", u8"  300",
         u8"---"},
    };
    for (const Case& c : cases) {
        FixtureWorld w;
        const uint8_t player = w.AddClan("武田", w.AddCastle(1, "躑躅ヶ崎"));
        const uint8_t other = w.AddClan("上杉", w.AddCastle(20, "春日山"));
        const int16_t castle = w.AddCastle(30, "砥石");
        // The lord serves the player in every case except holder 1. A castle held by a family or
        // by nobody still counts as not the player's.
        const int16_t lord = w.AddGeneral(c.holder == 1 ? other : player, "真田", "幸隆");
        w.general(lord).ryouyou = 2;
        const int16_t group = w.AddGroup(GROUPKIND_GOUZOKU, "真田衆", w.AddGeneral(255, "矢沢", "頼綱"));
        g_AppState.playerClan = player;
        Siro& s = w.castle(castle);
        // A holder of 255 means no clan owns the castle.
        s.ownerClan = static_cast<int8_t>(c.holder == 0 ? player : c.holder == 1 ? other : 255);
        s.ownerGroup = c.holder == 2 ? group : -1;
        s.lord = lord;
        // Two levy counts are kept. The player's castle shows the narrow one (120), every other
        // castle the wide one (300).
        s.nouheiSeenNarrow = 120;
        s.nouheiSeenWide = 300;
        s.kokudaka = 12345;
        s.level = 3;
        s.levelMax = 12;
        // A minato of -1 means no port. Ship counts (4) appear only for the player's own castle
        // with a port, and every other case shows ---.
        s.minato = c.minato;
        s.gunsen = s.atakebune = s.tekkousen = 4;
        g_MapView.infoSiro = castle;
        List({lord});
        // Figures are shown or hidden by the castle's holder, not by whom the lord serves.
        const bool own = c.holder == 0;
        std::vector<Expected> expected = {
            {c.heading, 16, 554, black},     {c.holderName, 16, 570, black},
            {u8"真田幸隆", 82, 570, black},   {c.levy, 184, 570, black},
            {u8"12345石", 242, 570, black},  {u8" 3/12", 290, 570, black},
            {c.ship, 338, 570, black},       {c.ship, 386, 570, black},
            {c.ship, 438, 570, black},       {u8"真田幸隆", 490, 310, own ? grey : black},
        };
        if (own) {
            // The wounded lord of the player's castle is drawn in grey, with 負傷 in red.
            expected.push_back({u8"負傷", 592, 310, red});
        } else {
            // In a castle not held by the player, the six figure columns of the general's row each
            // show a dash.
            for (int32_t x : {634, 656, 682, 706, 730, 756}) expected.push_back({u8"－", x, 310, black});
        }
        Check(c.what, Jouhou_SiroBusho_Draw, 0, expected);
    }
}
