// Whole sieges in the running game of scenario 1, played on the siege screen through the mouse:
// a march of the player's generals is queued on a neighbouring castle and the march phase takes
// it from there (the defenders' decision, the announcement, the siege screen). Every command turn,
// offer, report, fate and list is reached by the game itself; the test only clicks. Screenshots go
// to the test output folder (koujou_screen/).
#include "koujou_siege_run_fixture.h"

// The siege is played until the castle starves; its stores are lowered ahead of each command
// turn so that one or two encirclements empty them.
Seen SiegeRun::StarveOut(std::vector<int16_t>* inside)
{
    KassenState& k = g_KassenState;
    EXPECT_GE(int64_t(k.sideATotal) * 100, int64_t(k.sideBTotal) * 200) << "twice the defenders' strength";
    yield = g_Siro[target].kokudaka;
    for (int i = 0; i < k.countB; ++i)
        if (Busho_IsValid(k.unitsB[i].busho)) inside->push_back(k.unitsB[i].busho);
    const Seen seen = Siege({}, [&] {
        if (g_Siro[target].hyourou > 60) g_Siro[target].hyourou = 60;
    });
    EXPECT_GE(seen.commandTurns, 1);
    EXPECT_EQ(KOUJOUEND_CHOICE, seen.endCode);
    EXPECT_EQ(16, seen.outcome) << "starved, the castle opens: the end code's line comes last";
    EXPECT_EQ(static_cast<int8_t>(player), g_Siro[target].ownerClan);
    EXPECT_EQ(g_Daimyouke[player].toushu, g_Siro[target].lord);
    // A starved castle has nothing left to halve: its stores become the floor, yield / 100 + 300.
    EXPECT_EQ(std::max<int32_t>(0 / 2, yield / 100 + 300), g_Siro[target].hyourou);
    EXPECT_EQ(255, g_ShutsujinTable[player].slots[0].state) << "the first march's slot is free";
    // One fate every 2000 ms (within two frames of 32 ms).
    for (size_t i = 1; i < seen.fateTimes.size(); ++i) {
        EXPECT_GE(seen.fateTimes[i] - seen.fateTimes[i - 1], 2000u) << "fate " << i;
        EXPECT_LE(seen.fateTimes[i] - seen.fateTimes[i - 1], 2064u) << "fate " << i;
    }
    return seen;
}

// The stationed generals are at the taken castle, and the second impulse is queued in slots
// 32..63 with its relief byte set and its cost paid.
void SiegeRun::ExpectImpulse(const Seen& seen)
{
    for (int16_t b : seen.stationed) EXPECT_EQ(target, Busho_Castle_Get(b)) << b;
    ASSERT_FALSE(seen.impulse.empty()) << "nobody could march on";
    ASSERT_GE(seen.impulseTarget, 0);
    const Shutsujin* march = nullptr;
    for (int i = 32; i < 64; ++i) {
        const Shutsujin& s = g_ShutsujinTable[player].slots[i];
        if (s.state == 1 && s.targetCastle == seen.impulseTarget) march = &s;
    }
    std::string slots;
    for (int i = 32; i < 64; ++i) slots += std::to_string(int(g_ShutsujinTable[player].slots[i].state)) + " ";
    ASSERT_NE(nullptr, march) << "the second impulse is queued in slots 32..63: " << slots << " target " << seen.impulseTarget;
    EXPECT_EQ(1, march->relief);
    std::vector<int16_t> sent(march->generals, march->generals + march->count);
    for (int16_t b : seen.impulse) EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), b)) << b;
    EXPECT_LT(g_Daimyouke[player].shikin, seen.fundsBeforeImpulse) << "its cost paid";
}

// The second impulse is fought at once in the same march phase. When its defenders hold, the
// player retreats at the first command turn: the march's slot is freed, nothing is captured and
// the castle is damaged.
void SiegeRun::RetreatFromTheImpulse(int16_t castle)
{
    ASSERT_TRUE(RunUntil([] { return g_SceneRequest.pending == 0 && g_AppState.phase != PHASE_KASSEN_MARCHES; }, 2000))
        << "phase " << int(g_AppState.phase);
    ASSERT_EQ(PHASE_KOUJOU, g_AppState.phase) << "the second impulse's defenders hold their castle";
    const uint8_t slot = g_AppState.armySlot;
    EXPECT_GE(slot, 32);
    const Siro before = g_Siro[castle];
    Play retreat;
    retreat.retreatTurn = 0;
    tag += "_retreat";
    const Seen seen = Siege(retreat);
    EXPECT_EQ(1, seen.commandTurns);
    EXPECT_EQ(KOUJOUEND_HELD, seen.endCode);
    EXPECT_EQ(9, seen.outcome);
    EXPECT_EQ(255, g_ShutsujinTable[player].slots[slot].state) << "slot " << int(slot) << " freed";
    const Siro& after = g_Siro[castle];
    EXPECT_EQ(before.ownerClan, after.ownerClan) << "no capture";
    EXPECT_EQ(before.lord, after.lord);
    EXPECT_EQ(before.chian < 10 ? 0 : before.chian - 10, after.chian);
    EXPECT_EQ(before.support < 5 ? 0 : before.support - 5, after.support);
    EXPECT_LE(after.joukamachi, before.joukamachi * 9 / 10);
    EXPECT_LE(after.shuukaku, before.shuukaku * 8 / 10);
    EXPECT_EQ(Joined(Roster_Violations()), "");
}

namespace {

std::string Fates(const Seen& seen)
{
    std::string what;
    for (auto& f : seen.fates) what += std::to_string(f.first) + ":" + std::to_string(f.second) + " ";
    what += "| hire ";
    for (int16_t h : seen.hireable) what += std::to_string(h) + " ";
    return what;
}

// A castle of a clan that holds another: starved out, its generals withdraw there, the player
// stations some of his generals and sends the others on a second impulse.
TEST_F(SiegeRun, StarvedOutItsGeneralsWithdrawAndASecondImpulseLeaves)
{
    Begin(false, "withdraw");
    if (HasFatalFailure()) return;
    std::vector<int16_t> inside;
    const Seen seen = StarveOut(&inside);
    const std::string what = Fates(seen);
    ASSERT_EQ(inside.size(), seen.fates.size()) << what;
    EXPECT_EQ(seen.fates.size(), seen.fateTimes.size()) << "each fate shown";
    int withdrew = 0;
    for (auto& f : seen.fates) {
        if (f.second != FATE_WITHDREW) continue;
        ++withdrew;
        const int16_t at = Busho_Castle_Get(f.first);
        ASSERT_TRUE(Siro_IsValid(at)) << f.first;
        EXPECT_NE(target, at);
        EXPECT_EQ(static_cast<int8_t>(defender), g_Siro[at].ownerClan) << "withdrew to a castle of his clan";
    }
    EXPECT_GE(withdrew, 1) << what;
    EXPECT_EQ(0u, seen.steps.count(KOUJOUSTEP_HIRE * 1000)) << "nobody to hire";
    ExpectImpulse(seen);
    EXPECT_EQ(Joined(Roster_Violations()), "");
    RetreatFromTheImpulse(seen.impulseTarget);
    TwoMoreTurns();
}

// A small clan's only castle, its head inside: starved out over its command turns, the clan is
// ruined, one general who surrendered is hired, the others are out of service; the player's
// generals are stationed and a second impulse leaves.
TEST_F(SiegeRun, AClansOnlyCastleStarvedOutOneGeneralHiredAndTheClanRuined)
{
    Begin(true, "ruin");
    if (HasFatalFailure()) return;
    std::vector<int16_t> inside;
    const Seen seen = StarveOut(&inside);
    const std::string what = Fates(seen);
    EXPECT_EQ(inside.size(), seen.fates.size() + seen.hireable.size()) << what;
    for (auto& f : seen.fates) EXPECT_TRUE(f.second == FATE_WITHDREW || f.second == FATE_OUT_OF_SERVICE) << what;
    ASSERT_GE(seen.hired, 0) << "nobody surrendered: " << what;
    const Busho& h = g_Busho[seen.hired];
    EXPECT_EQ(static_cast<int8_t>(player), h.clan);
    EXPECT_NE(POST_NONE, h.post);
    EXPECT_GT(h.stipend, 0);
    EXPECT_EQ(g_Daimyouke[player].honjou, h.stationCastle);
    for (int16_t b : seen.hireable) {
        if (b != seen.hired) {
            EXPECT_NE(static_cast<int8_t>(player), g_Busho[b].clan) << b;
        }
    }
    EXPECT_EQ(0, CastlesOf(static_cast<int8_t>(defender)));
    EXPECT_GT(g_Daimyouke[defender].honjouLostTurns, 0);
    ExpectImpulse(seen);
    EXPECT_EQ(Joined(Roster_Violations()), "");
    RetreatFromTheImpulse(seen.impulseTarget);
    TwoMoreTurns();
}

// Assaulted until it falls. The defenders then ask to be let go (the offer stands whenever the
// end test reports the siege over); the player refuses, the final assault follows and the
// castle falls with the victor's choices. Nobody is hired, and the castle list is confirmed with
// no castle chosen, so no second impulse is queued or paid.
TEST_F(SiegeRun, AssaultedUntilItFallsTheOfferRefusedNobodyHired)
{
    Begin(true, "assault");
    if (HasFatalFailure()) return;
    const int8_t owner = g_Siro[target].ownerClan;
    Play assault;
    assault.command = 1;
    assault.hire = false;
    assault.impulse = false;
    int32_t defenders = 0;
    for (int i = 0; i < g_KassenState.countB; ++i) defenders += g_KassenState.unitsB[i].soldiers;
    const Seen seen = Siege(assault);
    EXPECT_GE(seen.commandTurns, 1);
    EXPECT_GE(seen.offersRefused, 1);
    EXPECT_EQ(KOUJOUEND_CHOICE, seen.endCode);
    EXPECT_EQ(16, seen.outcome);
    EXPECT_LT(seen.defendersAtOffer, defenders) << "the assaults cost the defenders soldiers";
    EXPECT_NE(owner, static_cast<int8_t>(player));
    EXPECT_EQ(static_cast<int8_t>(player), g_Siro[target].ownerClan);
    ASSERT_FALSE(seen.hireable.empty());
    for (int16_t b : seen.hireable) EXPECT_NE(static_cast<int8_t>(player), g_Busho[b].clan) << b << " was not hired";
    ASSERT_TRUE(seen.steps.count(KOUJOUSTEP_IMPULSE * 1000 + 2)) << "the castle list was shown";
    EXPECT_EQ(-1, seen.impulseTarget);
    EXPECT_EQ(seen.fundsAtCastleList, g_Daimyouke[player].shikin) << "no castle chosen, nothing paid";
    for (int i = 32; i < 64; ++i) EXPECT_EQ(255, g_ShutsujinTable[player].slots[i].state) << i;
    EXPECT_EQ(Joined(Roster_Violations()), "");
    TwoMoreTurns();
}

// Two sieges between computer clans in the running game: marches of one computer clan on two
// castles of a neighbouring computer clan (their stores lowered by hand so that encirclement can
// take them), queued in the player's strategy phase, are fought in the march phase each in one
// frame; the first is shown for 2000 ms, the second ends at once when the player holds the
// button down. Each march's record is 255 after its frame, a castle falls and the two clans are
// at war afterwards.
TEST_F(SiegeRun, ComputerClansSiegesTakeOneFrameAndAreShownTwoSecondsUnlessThePlayerActs)
{
    NewGame_Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(PlayerPolitics, 20000));
    player = g_AppState.playerClan;
    // The marches are planted once every clan's strategy turn is over: a computer clan's own turns
    // move its generals and spend its funds, which the sieges below need.
    ASSERT_TRUE(PlayUntil([] { return g_AppState.phase == PHASE_KASSEN_GROUPS; }, 20000));
    // A computer clan with a castle next to two castles of another computer clan.
    uint8_t attackerClan = 255;
    int16_t from = -1, castles[2] = {-1, -1};
    for (int16_t c = 0; c < SIRO_COUNT && attackerClan == 255; ++c) {
        const int8_t own = g_Siro[c].ownerClan;
        if (own < 0 || own >= CLAN_COUNT || static_cast<uint8_t>(own) == player) continue;
        std::vector<int16_t> next;
        int8_t other = -1;
        for (const SiroLink& l : g_Siro[c].michi) {
            const int16_t n = l.neighbour;
            if (n < 0 || n >= SIRO_COUNT || !Busho_IsValid(g_Siro[n].lord)) continue;
            const int8_t o = g_Siro[n].ownerClan;
            if (o < 0 || o >= CLAN_COUNT || o == own || static_cast<uint8_t>(o) == player) continue;
            // Not the other clan's main castle: besieged there by a far stronger clan, the whole
            // clan may submit in the first turn and no castle falls.
            if (g_Daimyouke[o].honjou == n) continue;
            if (other == -1) other = o;
            if (o == other) next.push_back(n);
        }
        if (next.size() < 2) continue;
        attackerClan = static_cast<uint8_t>(own);
        defender = static_cast<uint8_t>(other);
        from = c;
        castles[0] = next[0];
        castles[1] = next[1];
    }
    ASSERT_NE(255, attackerClan) << "no computer castle next to two castles of one other computer clan";
    std::vector<int16_t> generals;
    for (int16_t b = 0; b < BUSHO_COUNT && generals.size() < 10; ++b) {
        Busho& g = g_Busho[b];
        if (g.clan != static_cast<int8_t>(attackerClan) || g.appeared != 1 || g.dead != 0 || g.unplaced != 0 ||
            g.yorioya != -1)
            continue;
        g.heishi = 20000;
        g.marchStrength = 20000;
        generals.push_back(b);
    }
    ASSERT_GE(generals.size(), 2u);
    const int slots[2] = {30, 31};
    for (int m = 0; m < 2; ++m) {
        Shutsujin& s = g_ShutsujinTable[attackerClan].slots[slots[m]];
        s = Shutsujin{};
        s.state = 1;
        s.targetCastle = castles[m];
        s.originCastle = from;
        for (size_t i = m; i < generals.size(); i += 2) s.generals[s.count++] = generals[i];
    }
    // The owners when each siege begins (the update phase before may move a castle to another house).
    int8_t owners[2] = {g_Siro[castles[0]].ownerClan, g_Siro[castles[1]].ownerClan};
    // Both castles hold stores for a turn or two of the besiegers' encirclement (the few
    // defenders of a small castle eat little of them in a turn).
    g_Siro[castles[0]].hyourou = 100;
    g_Siro[castles[1]].hyourou = 100;
    // The attacker can pay for its siege works (without funds a besieger that cannot storm at
    // once withdraws).
    g_Daimyouke[attackerClan].shikin = 30000;
    // The two clans have no tie.
    GaikouEntry& ab = g_Daimyouke[attackerClan].gaikou[defender];
    GaikouEntry& ba = g_Daimyouke[defender].gaikou[attackerClan];
    ab.kind = ba.kind = KANKEI_NASHI;
    ab.turns = ba.turns = 0;
    ab.kankei = ba.kankei = 40;

    // Until the first of the two sieges is set up in the march phase.
    auto siegeOf = [&](int m) {
        const KassenState& k = g_KassenState;
        return g_AppState.phase == PHASE_BATTLE && k.playerBattle == 0 && k.clanAtk == attackerClan &&
               g_AppState.battleIndex == slots[m] && g_SceneRequest.pending == 0;
    };
    ASSERT_TRUE(PlayUntil([&] { return siegeOf(0) || siegeOf(1); }, 20000)) << "phase " << int(g_AppState.phase);
    const int first = siegeOf(0) ? 0 : 1;
    ASSERT_EQ(KASSENKIND_SIEGE, g_KassenState.kassenKind) << "the defenders hold their castle";
    ASSERT_EQ(1, g_ShutsujinTable[attackerClan].slots[slots[first]].state);
    owners[first] = g_Siro[castles[first]].ownerClan;
    harness::Driver_Frame();
    EXPECT_EQ(255, g_ShutsujinTable[attackerClan].slots[slots[first]].state) << "fought in one frame";
    EXPECT_GE(g_KassenState.turn, 1);
    EXPECT_EQ(PHASE_BATTLE, g_AppState.phase) << "and shown";
    Shot("cpu_siege");
    const uint32_t shown = Headless_Clock_Get();
    ASSERT_TRUE(RunUntil([] { return g_AppState.phase != PHASE_BATTLE; }, 200));
    const uint32_t held = Headless_Clock_Get() - shown;
    EXPECT_GE(held, 2000u);
    EXPECT_LE(held, 2000u + 2 * 32);
    const bool taken = g_Siro[castles[first]].ownerClan == static_cast<int8_t>(attackerClan);
    EXPECT_TRUE(taken || g_Siro[castles[first]].ownerClan == owners[first]) << "no third owner";
    // The battle's aftermath: the clans at war, their relation lowered.
    EXPECT_EQ(KANKEI_KOUSEN, ab.kind);
    EXPECT_EQ(KANKEI_KOUSEN, ba.kind);
    EXPECT_LT(ab.kankei, 40);

    // The second siege: the player holds the button down and the showing ends at once.
    const int second = 1 - first;
    ASSERT_TRUE(RunUntil([&] { return siegeOf(second) || g_AppState.phase != PHASE_KASSEN_MARCHES; }, 400));
    ASSERT_TRUE(siegeOf(second)) << "phase " << int(g_AppState.phase);
    ASSERT_EQ(KASSENKIND_SIEGE, g_KassenState.kassenKind);
    owners[second] = g_Siro[castles[second]].ownerClan;
    harness::Driver_Frame();
    EXPECT_EQ(255, g_ShutsujinTable[attackerClan].slots[slots[second]].state);
    Mouse(PLAT_EV_MOUSE_MOVE, 400, 300);
    Mouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
    harness::Driver_Frames(2);
    EXPECT_NE(PHASE_BATTLE, g_AppState.phase) << "the player's held button ends the showing";
    Mouse(PLAT_EV_LBUTTON_UP, 400, 300);
    harness::Driver_Frame();
    const bool takenSecond = g_Siro[castles[second]].ownerClan == static_cast<int8_t>(attackerClan);
    EXPECT_TRUE(takenSecond || g_Siro[castles[second]].ownerClan == owners[second]) << "no third owner";
    EXPECT_TRUE(taken || takenSecond) << "a computer clan's castle fell";
    EXPECT_EQ(Joined(Roster_Violations()), "");
    TwoMoreTurns();
}

// A group's attack planted in the battle entries on the player's main castle: the group phase
// takes it, the player holds his castle, and the siege is played on the screen with the player
// defending: the computer chooses every command (the player's clicks choose nothing), the relief
// question is answered no, and the siege ends and goes back to the map.
TEST_F(SiegeRun, AGroupBesiegesThePlayersCastleWhichHeHolds)
{
    NewGame_Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(PlayerPolitics, 20000));
    player = g_AppState.playerClan;
    target = g_Daimyouke[player].honjou;
    ASSERT_TRUE(Siro_IsValid(target));
    Group_Find();
    if (HasFatalFailure()) return;
    const int8_t owner = g_Siro[target].ownerClan;
    tag = "defend";
    Group_Attack_Plant(9000);
    if (HasFatalFailure()) return;
    Castle_Hold();
    if (HasFatalFailure()) return;
    const Seen seen = Siege({});
    EXPECT_GE(seen.commandTurns, 1);
    EXPECT_FALSE(seen.commands.empty()) << "the computer chose the attacker's commands";
    EXPECT_TRUE(seen.steps.count(KOUJOUSTEP_REPORT * 1000)) << "the outcome was shown";
    EXPECT_EQ(0u, seen.steps.count(KOUJOUSTEP_HIRE * 1000)) << "the player hires nobody when he defends";
    EXPECT_EQ(255, g_KassenEntryTable[entry].attacker.state) << "the entry is done";
    if (seen.endCode == KOUJOUEND_HELD) {
        EXPECT_EQ(owner, g_Siro[target].ownerClan);
    } else {
        EXPECT_EQ(group, g_Siro[target].ownerGroup) << "end " << int(seen.endCode);
    }
    std::string commands;
    for (int c : seen.commands) commands += std::to_string(c) + " ";
    RecordProperty("commands", commands);
    RecordProperty("end", seen.endCode);
    RecordProperty("outcome", seen.outcome);
    EXPECT_EQ(Joined(Roster_Violations()), "");
    TwoMoreTurns();
}

}  // namespace
