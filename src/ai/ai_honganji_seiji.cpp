// The Honganji's politics turn: its castles grow by a fixed upkeep, it retires its old ordinary
// generals, and it appoints lords and transfers fiefs mostly without counting the cost.
#include "ai/ai_fief.h"
#include "ai/ai_fief_work.h"
#include "ai/ai_seiji_calls.h"
#include "command/command_work.h"
#include "seiji/jinji_kouho.h"
#include "tables/game_tables.h"
#include "tables/siro_list.h"

namespace {

constexpr uint8_t kClan = CLAN_HONGANJI;
// The same id is passed to the listing and to the execution, so both refer to one command.
constexpr uint8_t kInkyoId = 19;

int16_t s_list[BUSHO_COUNT];
int16_t s_castles[SIRO_COUNT];

}  // namespace

void Honganji_SiroUpkeep_Run()
{
    Daimyouke_SiroListFiltered_Get(5, kClan, s_castles);
    // The separation rate moves by its step only on turn 0; the town grows on every call.
    const bool firstTurn = g_SysData.turn == 0;
    for (int16_t c : s_castles) {
        if (c == -1) break;
        Siro& s = g_Siro[c];
        if (firstTurn) {
            // The step is signed; the rate stays within 0..100 either way.
            const int32_t rate = s.heinouBunri + static_cast<int8_t>(s.heinouStep);
            s.heinouBunri = static_cast<uint8_t>(rate < 0 ? 0 : rate > 100 ? 100 : rate);
        }
        // Example: a town maximum of 2500 adds 25 per call, and 2490 becomes 2515, capped to 2500;
        // a maximum below 100 adds nothing.
        const int32_t grown = s.joukamachi + static_cast<int32_t>(s.joukamachiMax / 100.0);
        s.joukamachi = static_cast<uint16_t>(grown < s.joukamachiMax ? grown : s.joukamachiMax);
    }
}

void Honganji_AiInkyo_Run()
{
    Jinji_Busho_List(kClan, s_list, kInkyoId);
    if (s_list[0] == -1) return;
    int n = 0;
    // Only generals with a negative special value are kept, moved to the front in order; the tail
    // is then cleared to -1. Example: [4, 7, 9, -1] with only 7 negative becomes [7, -1, -1, -1].
    for (int i = 0; i < BUSHO_COUNT && s_list[i] != -1; ++i) {
        if (g_Busho[s_list[i]].special < 0) s_list[n++] = s_list[i];
    }
    for (int i = n; i < BUSHO_COUNT && s_list[i] != -1; ++i) s_list[i] = -1;
    Jinji_AiInkyo_Filter(kClan, s_list);
    for (int i = 0; i < BUSHO_COUNT && s_list[i] != -1; ++i) {
        // Each general is set as the acting one before the execution, which takes only the command
        // id.
        AiFief_Acting_Set(s_list[i]);
        Jinji_Ai_Execute(kInkyoId);
    }
}

void Honganji_AiJoushuNew_Decide() { AiFief_Joushu_Run(kClan, 0, 0); }
void Honganji_AiTenpou_Decide() { AiFief_Tenpou_Run(kClan, 0); }
void Honganji_AiTenpouKuni_Decide() { Jinji_AiTenpouKuni_Decide(kClan); }
void Honganji_AiJoushuMore_Decide() { AiFief_Joushu_Run(kClan, 0, 1); }

void Honganji_JinjiAi_Run()
{
    Honganji_AiInkyo_Run();
    Honganji_AiJoushuNew_Decide();
    Honganji_AiTenpou_Decide();
    Honganji_AiTenpouKuni_Decide();
    Honganji_AiJoushuMore_Decide();
}

void Honganji_SeijiAi_Run()
{
    // The castle upkeep runs before the personnel passes.
    Honganji_SiroUpkeep_Run();
    Honganji_JinjiAi_Run();
}
