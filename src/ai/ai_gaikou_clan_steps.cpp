// A computer clan's diplomacy toward other clans: the target handlers, each trying a fixed
// chain of commands toward one clan with one envoy until one is carried out or proposed, the
// action steps of those chains, and the test whether the acting clan may make a command to
// the chosen clan.
//
// An action step works in two calls when its action is shown: the first sets up the exchange
// and leaves the turn's action sub-state at 3; the call after the exchange finishes the
// action with the answer standing in the result word.
#include <cstdint>

#include "ai/ai_gaikou_calls.h"
#include "ai/ai_gaikou_steps.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"
#include "tables/siro_sum.h"

namespace {

enum : uint8_t { SUB_IDLE = 0, SUB_SHOWN = 3 };

// How a step's action is shown: asked of the target (a proposal to the player, news between
// computer clans), or a notice shown only when the player's clan is the target.
enum class Shown : uint8_t { Asked, Notice };

// A handler's envoy and its place in its chain, kept while it waits for an exchange.
struct HandlerState {
    uint8_t envoyChosen;
    int16_t envoy;
    uint8_t position;
};

enum : uint8_t {
    H_MEISHU, H_GUNJI_ALLY, H_FUSEN_ALLY, H_FREE, H_ENEMY, H_JUUZOKU, H_SHINJUU, H_COUNT,
};
HandlerState s_handlers[H_COUNT];

bool Clans_Valid(uint8_t clan, uint8_t target, const char* where)
{
    if (clan < CLAN_COUNT && target < CLAN_COUNT) return true;
    Debug_Assert(where);
    return false;
}

bool Has_Leader(uint8_t clan) { return Daimyouke_KankeiPartner_Find(clan, KIND_MEISHU) != CLAN_NONE; }

uint32_t Kind_Count(uint8_t clan, uint8_t kind)
{
    uint32_t n = 0;
    for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
        if (g_Daimyouke[clan].gaikou[j].kind == kind) ++n;
    }
    return n;
}

// A clan's own power: its castles not held by its outside vassals.
uint64_t Own_Power(uint8_t clan)
{
    return static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_CLAN_NO_TOZAMA, clan));
}

bool Not_War(uint8_t k) { return k != KIND_KOUSEN && k != KIND_SHUKUTEKI; }

uint8_t Finish(uint8_t command)
{
    GaikouAi_ClanCommand_Exec(command);
    g_CommandWork.clanChoice = CLAN_NONE;
    g_GaikouAiTurn.actionSub = SUB_IDLE;
    return 2;
}

uint8_t Show(uint8_t command)
{
    g_AppState.step = command;
    g_GaikouAiTurn.actionSub = SUB_SHOWN;
    return 1;
}

// The step machine every action step toward a clan runs: in sub-state 0 the work area, the
// cost and the step's own tests; then the exchange by its kind; in sub-state 3 the finish.
template <typename Tests>
uint8_t Step_Run(uint8_t clan, uint8_t target, int16_t envoy, uint8_t command, Shown shown, Tests tests)
{
    uint8_t& sub = g_GaikouAiTurn.actionSub;
    if (sub == SUB_SHOWN) return Finish(command);
    if (sub != SUB_IDLE) {
        Debug_Assert("不正なエリアを通過しました！");
        return 0;
    }
    if (!Clans_Valid(clan, target, "GaikouAi step: clan out of range")) return 0;
    GaikouAi_ClanTarget_Set(target, envoy);
    if (!GaikouAi_Cost_Afford(clan, command)) return 0;
    if (!tests()) return 0;
    const bool player = target == g_AppState.playerClan;
    if (shown == Shown::Asked) {
        if (!player) {
            // A computer target's answer is the estimate the tests made; a marriage is asked
            // of its own rules.
            if (command == VERB_KONIN && !Ai_Marriage_Accept(clan, target)) return 0;
            g_CommandWork.resultWord = 1;
        }
        // A 臣従要求 is put to the player as a question of its own kind; toward another clan
        // it is news under the command's kind. The finish carries out the command either way.
        return Show(player && command == 25 ? 106 : command);
    }
    if (player) return Show(command);
    return Finish(command);
}

bool Legal(uint8_t command) { return GaikouAi_Command_Legal(command); }

// A chain link: one action step toward the target with the handler's envoy.
typedef uint8_t (*ChainStep)(uint8_t clan, uint8_t target, int16_t envoy);

uint8_t KoninLower5(uint8_t c, uint8_t t, int16_t e) { return GaikouAi_KoninLower_Step(c, t, e, 5); }
uint8_t KoninLower3(uint8_t c, uint8_t t, int16_t e) { return GaikouAi_KoninLower_Step(c, t, e, 3); }
uint8_t ShishaLower10(uint8_t c, uint8_t t, int16_t e) { return GaikouAi_ShishaLower_Step(c, t, e, 10); }
uint8_t ShishaLower5(uint8_t c, uint8_t t, int16_t e) { return GaikouAi_ShishaLower_Step(c, t, e, 5); }

// Each handler's chain, tried in order until one step is carried out or proposed.
struct Chain {
    ChainStep steps[4];
    uint8_t length;
};
const Chain kChains[H_COUNT] = {
    {{GaikouAi_Dokuritsu_Step, GaikouAi_Konin_Step, GaikouAi_Shisha_Step}, 3},                     // 盟主
    {{GaikouAi_Konin_Step, GaikouAi_JuuzokuYoukyuu_Step, GaikouAi_Shisha_Step}, 3},                // military ally
    {{GaikouAi_GunjiDoumei_Step, GaikouAi_Konin_Step, GaikouAi_JuuzokuYoukyuu_Step, GaikouAi_Shisha_Step}, 4},  // pact
    {{GaikouAi_JuuzokuYoukyuu_Step, GaikouAi_FusenDoumei_Step, GaikouAi_Shisha_Step}, 3},          // no relation
    {{GaikouAi_Wagi_Step, GaikouAi_Souwaboku_Step}, 2},                                            // war enemy
    {{GaikouAi_ShinjuuYoukyuu_Step, KoninLower5, ShishaLower10}, 3},                               // subordinate
    {{KoninLower3, ShishaLower5}, 2},                                                              // vassal, 主筋
};

bool Handler_Run(uint8_t which, uint8_t clan, uint8_t target)
{
    if (!Clans_Valid(clan, target, "GaikouAi handler: clan out of range")) return true;
    HandlerState& h = s_handlers[which];
    const Chain& chain = kChains[which];
    if (h.envoyChosen == 0) {
        const int16_t envoy = GaikouAi_Envoy_Pick(clan, target);
        if (envoy == -1) return true;
        h.envoy = envoy;
        h.envoyChosen = 1;
    }
    for (; h.position < chain.length; ++h.position) {
        const uint8_t r = chain.steps[h.position](clan, target, h.envoy);
        if (r == 1) return false;
        if (r == 2) break;
    }
    h = HandlerState{};
    return true;
}

}  // namespace

void GaikouAi_ClanHandlers_Reset()
{
    for (HandlerState& h : s_handlers) h = HandlerState{};
}

// ---- legality ---------------------------------------------------------------------------
bool GaikouAi_Command_Legal(uint8_t command)
{
    const uint8_t a = g_AppState.actingClan;
    const uint8_t b = g_CommandWork.clanChoice;
    if (!Clans_Valid(a, b, "GaikouAi_Command_Legal: clan out of range")) return false;
    const GaikouEntry& e = g_Daimyouke[a].gaikou[b];
    const uint8_t k = e.kind;
    switch (command) {
    case 1:
        return k == KIND_KOUSEN && !Has_Leader(a) && !Has_Leader(b) && Kind_Count(a, KIND_GUNJI) == 0 &&
               Kind_Count(b, KIND_GUNJI) == 0;
    case 2: {
        if (k != KIND_KOUSEN || Has_Leader(a) || Has_Leader(b)) return false;
        const uint32_t na = Kind_Count(a, KIND_GUNJI);
        return na == 1 || (na == 0 && Kind_Count(b, KIND_GUNJI) == 1);
    }
    case 5: return k == KIND_NASHI && !Has_Leader(a) && !Has_Leader(b);
    case 10: return k == KIND_FUSEN && !Has_Leader(a) && !Has_Leader(b);
    case 21:
        return Has_Leader(a) && !Has_Leader(b) && g_Daimyouke[b].warStance == 2 &&
               3 * Own_Power(a) > Own_Power(b);
    case 25: return !Has_Leader(a) && k == KIND_JUUZOKU;
    case 28: return !Has_Leader(a) && g_Daimyouke[b].kunigaeWait == 0 && k == KIND_SHINJUU;
    case VERB_SHISHA: return Not_War(k);
    case VERB_KONIN:
        return Not_War(k) && !Has_Leader(b) && g_Daimyouke[a].marriageKin >= 1 && e.konin == 0;
    case VERB_JUUZOKU_YOUKYUU: return Not_War(k) && !Has_Leader(a) && !Daimyouke_Subordination_Test(b);
    default: return false;
    }
}

bool GaikouAi_PowerRatio_Test(uint8_t k)
{
    const uint8_t a = g_AppState.actingClan;
    const uint8_t b = g_CommandWork.clanChoice;
    if (!Clans_Valid(a, b, "GaikouAi_PowerRatio_Test: clan out of range")) return false;
    return Own_Power(a) < static_cast<uint64_t>(k) * Own_Power(b);
}

bool GaikouAi_NotTarget_Test(uint8_t clan, uint8_t other)
{
    if (clan >= CLAN_COUNT) return true;
    return Clan_Index(g_Daimyouke[clan].hyoutekiClan) != other;
}

// ---- action steps ------------------------------------------------------------------------
uint8_t GaikouAi_Konin_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    return Step_Run(clan, target, envoy, VERB_KONIN, Shown::Asked, [] { return Legal(VERB_KONIN); });
}

uint8_t GaikouAi_JuuzokuYoukyuu_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    return Step_Run(clan, target, envoy, VERB_JUUZOKU_YOUKYUU, Shown::Asked,
                    [] { return Legal(VERB_JUUZOKU_YOUKYUU) && Gaikou_JuuzokuYoukyuu_Judge(0) != 0; });
}

uint8_t GaikouAi_Shisha_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    return Step_Run(clan, target, envoy, VERB_SHISHA, Shown::Notice, [] { return Legal(VERB_SHISHA); });
}

uint8_t GaikouAi_GunjiDoumei_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    return Step_Run(clan, target, envoy, 10, Shown::Asked,
                    [] { return Legal(10) && Gaikou_GunjiDoumei_Judge(0) != 0; });
}

uint8_t GaikouAi_Dokuritsu_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    return Step_Run(clan, target, envoy, 21, Shown::Notice, [] { return Legal(21); });
}

uint8_t GaikouAi_ShinjuuYoukyuu_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    return Step_Run(clan, target, envoy, 25, Shown::Asked,
                    [] { return Legal(25) && Gaikou_ShinjuuYoukyuu_Judge(0) != 0; });
}

uint8_t GaikouAi_FusenDoumei_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    return Step_Run(clan, target, envoy, 5, Shown::Asked,
                    [] { return Legal(5) && Gaikou_FusenDoumei_Judge(0) != 0; });
}

uint8_t GaikouAi_Souwaboku_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    return Step_Run(clan, target, envoy, 2, Shown::Asked,
                    [] { return Legal(2) && Gaikou_Souwaboku_Judge(0) != 0; });
}

uint8_t GaikouAi_KoninLower_Step(uint8_t clan, uint8_t target, int16_t envoy, uint8_t k)
{
    return Step_Run(clan, target, envoy, VERB_KONIN, Shown::Asked, [clan, target, k] {
        return GaikouAi_PowerRatio_Test(k) && g_Daimyouke[clan].marriageKin >= 1 &&
               g_Daimyouke[clan].gaikou[target].konin == 0;
    });
}

uint8_t GaikouAi_ShishaLower_Step(uint8_t clan, uint8_t target, int16_t envoy, uint8_t k)
{
    return Step_Run(clan, target, envoy, VERB_SHISHA, Shown::Notice,
                    [k] { return Legal(VERB_SHISHA) && GaikouAi_PowerRatio_Test(k); });
}

uint8_t GaikouAi_Wagi_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    uint8_t& sub = g_GaikouAiTurn.actionSub;
    if (sub == SUB_SHOWN) return Finish(1);
    if (sub != SUB_IDLE) {
        Debug_Assert("不正なエリアを通過しました！");
        return 0;
    }
    if (!Clans_Valid(clan, target, "GaikouAi_Wagi_Step: clan out of range")) return 0;
    CommandWork& w = g_CommandWork;
    GaikouAi_ClanTarget_Set(target, envoy);
    if (!GaikouAi_Cost_Afford(clan, 1) || !Legal(1)) return 0;
    w.resultWord = static_cast<int16_t>(Gaikou_Wagi_Judge(0));
    if (w.resultWord == 0) return 0;
    if (target != g_AppState.playerClan) {
        // Between computer clans: the terms are drawn, then the target weighs them; terms it
        // does not take make a failed peace.
        Gaikou_WagiOutcome_Draw(clan, target);
        if (!Ai_Answer_Decide(w.resultWord, clan, target)) w.resultWord = 0;
    } else {
        // The proposal offers the player a marriage only while his house has kin to marry.
        g_ListWidget.amount = g_Daimyouke[target].marriageKin > 0 ? 1 : 0;
    }
    return Show(1);
}

// ---- handlers ----------------------------------------------------------------------------
bool GaikouAi_Meishu_Handle(uint8_t clan, uint8_t target)
{
    if (!Clans_Valid(clan, target, "GaikouAi_Meishu_Handle: clan out of range")) return true;
    // A leader that is the clan's current target clan is left alone.
    if (s_handlers[H_MEISHU].envoyChosen == 0 && !GaikouAi_NotTarget_Test(clan, target)) return true;
    return Handler_Run(H_MEISHU, clan, target);
}

bool GaikouAi_GunjiAlly_Handle(uint8_t clan, uint8_t target) { return Handler_Run(H_GUNJI_ALLY, clan, target); }
bool GaikouAi_FusenAlly_Handle(uint8_t clan, uint8_t target) { return Handler_Run(H_FUSEN_ALLY, clan, target); }
bool GaikouAi_Free_Handle(uint8_t clan, uint8_t target) { return Handler_Run(H_FREE, clan, target); }
bool GaikouAi_Enemy_Handle(uint8_t clan, uint8_t target) { return Handler_Run(H_ENEMY, clan, target); }
bool GaikouAi_Juuzoku_Handle(uint8_t clan, uint8_t target) { return Handler_Run(H_JUUZOKU, clan, target); }
bool GaikouAi_Shinjuu_Handle(uint8_t clan, uint8_t target) { return Handler_Run(H_SHINJUU, clan, target); }

bool GaikouAi_Lower_Handle(uint8_t clan, uint8_t target)
{
    if (!Clans_Valid(clan, target, "GaikouAi_Lower_Handle: clan out of range")) return true;
    switch (g_Daimyouke[clan].gaikou[target].kind) {
    case KIND_JUUZOKU: return GaikouAi_Juuzoku_Handle(clan, target);
    case KIND_SHINJUU:
    case KIND_SHUSUJI: return GaikouAi_Shinjuu_Handle(clan, target);
    default: return true;
    }
}
