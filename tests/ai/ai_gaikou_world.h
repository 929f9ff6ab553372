// A small world for the diplomacy turn's tests toward groups, the Honganji, the court and the
// shogunate: a strong computer clan A (province 0) with one envoy, two groups holding a castle
// each in province 1 next to A's main castle, and a weaker clan B (province 2) next to the
// second group. The base class keeps the blocks the fixture world does not reset (the
// application state, the command work area, the list widget and the diplomacy turn's state)
// and puts them back afterwards; each test starts with an idle turn state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/ai_gaikou_calls.h"
#include "ai_partner_world.h"
#include "command/command_work.h"
#include "tables/busho_group.h"

// The blocks as the test found them, taken before the fixture world is built.
struct GaikouAiBlocks {
    AppState app = g_AppState;
    std::unique_ptr<CommandWork> work = std::make_unique<CommandWork>(g_CommandWork);
    ListWidget list = g_ListWidget;
    GaikouAiTurn turn = g_GaikouAiTurn;
    void Restore() const
    {
        g_GaikouAiTurn = turn;
        g_ListWidget = list;
        g_CommandWork = *work;
        g_AppState = app;
    }
};

class GaikouAiTest : public PartnerTest {
protected:
    GaikouAiBlocks saved_;
    PartnerWorld w;
    uint8_t a = 0, b = 0;
    int16_t castleA = -1, castleG1 = -1, castleG2 = -1, castleB = -1;
    int16_t envoy = -1;
    int16_t g1 = -1, g2 = -1;

    void SetUp() override
    {
        PartnerTest::SetUp();
        GaikouAi_TurnState_Reset();

        for (uint8_t k = 0; k < 3; ++k) {
            for (uint8_t& n : w.kuni(k).rinkoku) n = 255;
        }
        w.kuni(0).rinkoku[0] = 1;
        w.kuni(1).rinkoku[0] = 0;
        w.kuni(1).rinkoku[1] = 2;
        w.kuni(2).rinkoku[0] = 1;
        a = w.Clan("甲", 0, 200000);
        castleA = w.clan(a).honjou;
        castleG1 = w.Castle(1, "一党砦", 5000);
        castleG2 = w.Castle(1, "二党砦", 5000);
        b = w.Clan("乙", 2, 10000);
        castleB = w.clan(b).honjou;
        w.Road(castleA, castleG1);
        w.Road(castleA, castleG2);
        w.Road(castleG2, castleB);
        for (uint8_t x : {a, b}) {
            for (uint8_t y : {a, b}) w.clan(x).gaikou[y].kind = x == y ? 255 : 0;
        }
        Budget(a, 50, 1000000);
        envoy = w.AddGeneral(a, "使者", "一");
        w.general(envoy).seiji = 100;
        g1 = Group(castleG1, "一党");
        g2 = Group(castleG2, "二党");
        g_AppState.actingClan = a;
    }

    void TearDown() override
    {
        GaikouAi_TurnState_Reset();
        PartnerTest::TearDown();
        saved_.Restore();
    }

    // The clan's diplomacy share (CP) and command money for the turn.
    void Budget(uint8_t clan, uint8_t cp, uint32_t money)
    {
        w.clan(clan).cpShares[2] = cp;
        w.clan(clan).commandMoney = money;
    }

    // An independent gentry group holding the castle, its head lording it.
    int16_t Group(int16_t castle, const char* name)
    {
        const int16_t head = w.AddGeneral(CLAN_NONE, name, "頭");
        const int16_t g = w.AddGroup(GROUPKIND_GOUZOKU, name, head);
        w.Own(castle, CLAN_NONE, head, g);
        w.group(g).homeCastle = castle;
        return g;
    }

    // The group's kind and master clan (255 none); its castle and head follow the master.
    void Shape(int16_t g, uint8_t kind, uint8_t master)
    {
        w.group(g).kind = kind;
        w.group(g).masterClan = static_cast<int8_t>(master);
        w.castle(w.group(g).homeCastle).ownerClan = static_cast<int8_t>(master);
        w.general(w.group(g).head).clan = static_cast<int8_t>(master);
    }

    // The group's relation slot toward the clan (first free slot, or the clan's own).
    GroupClanSlot& Slot(int16_t g, uint8_t clan, uint8_t state, uint8_t kankei, uint8_t onnen = 0)
    {
        for (GroupClanSlot& s : w.group(g).kankei) {
            if (s.clan == clan || s.clan == CLAN_NONE) {
                s = GroupClanSlot{clan, state, kankei, onnen};
                return s;
            }
        }
        throw std::logic_error("no free group slot");
    }

    // The work area's target and envoy as the clan target service writes them: the envoy at
    // general list A row 0, the chosen clan, castle list B's count 1 (two clans concerned).
    static void ClanTarget(uint8_t target, int16_t general)
    {
        g_CommandWork.bushoRow = 0;
        g_CommandWork.bushoListA[0] = general;
        g_CommandWork.clanChoice = target;
        if (g_CommandWork.siroCountB == 0) g_CommandWork.siroCountB = 1;
    }
};
