// The diplomacy phase's screens.
#pragma once

#include <cstdint>
#include <span>

// The per-frame draw of the diplomacy phase: command screen, proposal or news.
void Gaikou_Screen_Draw();

// Clears every clan's diplomacy-done mark, the court command's use, every group's and every
// general's acted byte.
void Gaikou_TurnFlags_Clear();

#include <cstdint>

// The diplomacy screens' mouse: as the politics ones, the buttons of a proposal put to the
// player, and the double click of the province-exchange lists.
void Gaikou_Screen_Click(uint8_t selector, uint8_t unused);
void Gaikou_Proposal_Click(int16_t x, int16_t y);
void Gaikou_Screen_Back(uint8_t step, uint8_t list);
void Gaikou_Screen_Hover();
void Gaikou_Screen_ThumbDrag();
void Gaikou_KunigaeList_DoubleClick(int16_t x, int16_t y);

#include <cstdint>

// The command menu's diplomacy pages: set the family's page items to 0 (usable) or 2
// (greyed); the 外交共通 opener sets the nine group items, or with a group item lit that
// group's verb items (19 up).
void Gaikou_Menu_Open();
void Gouzoku_Menu_Open();
void Tozama_Menu_Open();
void Honganji_Menu_Open();
void Choutei_Menu_Open();
void Bakufu_Menu_Open();
// Build into CommandWork the selection list of a diplomacy command screen (request code 0: the
// list of the first step).
void Gaikou_List_Build(uint8_t request);
void Gaikou_KunigaeList_Build(uint8_t request);
void Gouzoku_List_Build(uint8_t request);
void Tozama_List_Build(uint8_t request);
void Honganji_List_Build(uint8_t request);
void Choutei_List_Build(uint8_t request);
void Bakufu_List_Build(uint8_t request);
// Price a diplomacy command: CP into CommandWork `cpCost`, money into ListWidget `amount`.
void Gaikou_Cost_Set(uint8_t id);
void Gouzoku_Cost_Set(uint8_t id);
void Tozama_Cost_Set(uint8_t id);
void Honganji_Cost_Set(uint8_t id);
void Choutei_Cost_Set(uint8_t id);
void Bakufu_Cost_Set(uint8_t id);
// Executes the 朝廷 aim command at once.
void Choutei_Command_Exec();

// ---- the cost, judgement and effect functions (the player's executors and the computer
// clans call the same ones). Every function acts for AppState `actingClan` (a) toward
// CommandWork `clanChoice` (b) with the envoy at general list A row `bushoRow`; the answer is
// CommandWork `resultWord`. Judgements take a flag: 1 draws a random roll, 0 uses the fixed
// three quarters of the roll's range (the computer clans' estimate).
void Gaikou_Shisha_Apply(uint8_t mode);
void Gaikou_Konin_Apply();
void Gaikou_DoumeiKaishou_Apply();
void Gaikou_JuuzokuYoukyuu_Apply();
int Gaikou_JuuzokuYoukyuu_Judge(int flag);
void Gaikou_HiJuuzoku_Apply();
int Gaikou_HiJuuzoku_Judge(uint8_t target);
void Gaikou_JuuzokuKaishou_Apply();
void Gaikou_Wagi_Apply();
void Gaikou_WagiOutcome_Draw(uint8_t actor, uint8_t target);
int Gaikou_Wagi_Judge(int flag);
int Gaikou_Souwaboku_Judge(int flag);
void Gaikou_Souwaboku_Apply();
int Gaikou_FusenDoumei_Judge(int flag);
int Gaikou_GunjiDoumei_Judge(int flag);
void Gaikou_FusenDoumei_Apply();
void Gaikou_GunjiDoumei_Apply();
void Gaikou_Dokuritsu_Apply();
int Gaikou_ShinjuuYoukyuu_Judge(int flag);
void Gaikou_ShinjuuYoukyuu_Apply();
int Gaikou_MeishuHenkou_Judge();
void Gaikou_MeishuHenkou_Apply();
uint32_t Gaikou_MeishuHenkou_Ratio(uint8_t a, uint8_t b, uint8_t m);
int Gaikou_RyoumenSensou_Modifier(uint8_t a, uint8_t b);
int Gouzoku_RyoumenSensou_Modifier(uint8_t a, int16_t group);
uint32_t Daimyouke_AllyValue_Sum(uint8_t clan);
uint32_t Daimyouke_EnemyKokudaka_Sum(uint8_t clan);
int Gaikou_FusenDoumei_Bonus(uint8_t a, uint8_t b);
int Gaikou_GunjiDoumei_Bonus(uint8_t a, uint8_t b);
void Gaikou_Kunigae_Apply();
// Gentry and outside-vassal groups (target group at castle list B row `siroRowB`).
int Gouzoku_Wagi_Judge(int flag);
int Gouzoku_Tozamaka_Judge(int flag);
int Gouzoku_JineiIdou_Judge(int flag);
void Gouzoku_Wagi_Apply();
void Gouzoku_Tozamaka_Apply();
void Gouzoku_JineiIdou_Apply();
void Gouzoku_Target_List(uint8_t clan, std::span<int16_t> list);
void Tozama_Group_List(uint8_t clan, std::span<int16_t> list);
int Tozama_Fudaika_Test(int16_t group);
void Tozama_Fudaika_Apply();
void Tozama_Tsuihou_Apply();
// The Honganji, the court and the shogunate.
int Honganji_Wagi_Judge(int flag);
int Honganji_GunjiDoumei_Judge(int flag);
void Honganji_Wagi_Apply();
void Honganji_GunjiDoumei_Apply();
void Choutei_Shisha_Apply();
void Choutei_Kanshoku_Apply();
int Choutei_Teisen_Judge(int flag);
void Choutei_Teisen_Apply();
void Choutei_Aim_Toggle();
void Choutei_Shisha_Filter(std::span<int16_t> envoys);
void Bakufu_Shisha_Apply();
int Bakufu_Suitai_Judge(int flag);
int Bakufu_Houimou_Judge(int flag);
void Bakufu_Suitai_Apply();
void Bakufu_Houimou_Apply();
// The computer clans' answers and the cooling of relations.
int Ai_Answer_Decide(int16_t terms, uint8_t proposer, uint8_t other);
int Ai_Marriage_Accept(uint8_t asker, uint8_t asked);
void Gaikou_Relation_Cool(uint8_t a, uint8_t b);
void Gaikou_AllyRelation_Cool(uint8_t a, uint8_t b);
// Closes an exchange between a computer clan and the screen.
void Gaikou_Exchange_Close();
// How the proposal screen puts a kind of exchange to the player: a question answered Yes or No,
// a notice that needs no answer, the 和議 box of four answers, the 国替え lists and question;
// any other kind it closes at once, unanswered.
enum : uint8_t { PROPOSAL_UNKNOWN, PROPOSAL_QUESTION, PROPOSAL_NOTICE, PROPOSAL_WAGI, PROPOSAL_KUNIGAE };
uint8_t Gaikou_ProposalForm_Get(uint8_t kind);
