// The armament phase: armament commands and stratagems, their costs, maxima, candidate lists
// and preconditions, the command window and the stratagem notice.
//
// Every executor acts for AppState `actingClan` on the fields of the command work area that
// its caller filled (the player's pickers, or a computer clan's armament before the call):
//   castle        CommandWork siroListA[siroRowA]   (the castle worked at)
//   general       CommandWork bushoListA[bushoRow]  (armament commands, 隣国の不穏化)
//   target castle CommandWork siroListB[siroRowB]   (城の破壊, 兵糧の減少, 城の混乱)
//   agent         CommandWork bushoListB[bushoRow]  (castle stratagems, 内応工作, 調略)
//   targetChoice  the castle of 城の普請, the destination of 武将駐留
//   workWordA     the target general of 内応工作 and 調略 (GUNBI_TARGET_BUSHO)
//   clanChoice    the target province of 隣国の不穏化
//   ListWidget    amount (and amountMax for 調略（侍大将）), listSide (the stage)
// For the player's clan an executor leaves its figures in the result record of ClanLists
// (gunbiValueA/B, gunbiRecordA/B) and moves the window to its result step; for a computer clan it
// ends with Command_End. CP is paid after that in both cases, with a floor of 0.
#pragma once

#include <cstdint>

// ---- codes ---------------------------------------------------------------------------
// GunbiCommand (CommandMenu commandId) and GunbiScreen (AppState subStep).
enum : uint8_t {
    GC_BOSHUU = 9, GC_TEPPOU = 10, GC_CHIKUJOU = 11, GC_FUSHIN = 12, GC_HYOUROU = 13,
    GC_HAIJOU = 14, GC_HAKAI = 15, GC_GENSHOU = 16, GC_KONRAN = 17, GC_GUNSEN = 19,
    GC_ATAKEBUNE = 20, GC_TEKKOUSEN = 21, GC_CHUURYUU = 22, GC_KAIJO = 23, GC_NAIOU = 24,
    GC_NAIOU_YOTEI = 25, GC_CHOURYAKU_SAMURAI = 26, GC_CHOURYAKU_JOUSHU = 27, GC_FUONKA = 28,

    GS_BOSHUU = 10, GS_TEPPOU = 12, GS_GUNSEN = 13, GS_ATAKEBUNE = 14, GS_TEKKOUSEN = 15,
    GS_CHUURYUU = 16, GS_KAIJO = 17, GS_CHIKUJOU = 18, GS_FUSHIN = 19, GS_HYOUROU = 20,
    GS_HAIJOU = 21, GS_HAKAI = 22, GS_GENSHOU = 23, GS_KONRAN = 24, GS_NAIOU = 25,
    GS_NAIOU_YOTEI = 26, GS_CHOURYAKU_SAMURAI = 27, GS_CHOURYAKU_JOUSHU = 28, GS_FUONKA = 29,

    // CommandWork step of the window
    GSTEP_KUNI = 0, GSTEP_SIRO = 1, GSTEP_BUSHO = 2, GSTEP_CONFIRM = 3, GSTEP_AMOUNT = 4,
    GSTEP_RESULT = 20, GSTEP_HANDOUT = 21, GSTEP_NOTICE = 100,
};

// The rating cache of the 隣国の不穏化 list: entries 900..964 of the battle-entry table.
enum : int {
    RATING_CACHE_FIRST = 900,
    RATING_CACHE_MARK = 9999,
};

// ---- the window -------------------------------------------------------------------------
// The per-frame entry of the armament screen (information screen, command window, notice).
void Gunbi_Screen_Frame();
// Paints the command window at steps 0..4, 20 and 21.
void Gunbi_Screen_Paint(uint8_t screen, uint8_t step);
// The window's mouse: press, release and held move; the right button; the thumb drag.
void Gunbi_Screen_Click(uint8_t selector, uint8_t unused);
void Gunbi_Screen_Back(uint8_t step, uint8_t list);
void Gunbi_ScrollThumb_Drag();
// The notice of a stratagem received: drawn for 2000 ms, then the turn goes back.
void Gunbi_BouryakuNotice_Draw();
void Gunbi_BouryakuNotice_End();
// Amount-maximum helpers of the general pick.
void Gunbi_FushinSteps_Limit(int16_t castle, int16_t busho);
void Gunbi_ShipMax_PortLimit(int16_t castle);
// The held arrows of the list shown at the step: one row on the first frame, then every fourth.
void Gunbi_Arrows_Step(uint8_t step);

// ---- dispatcher, cost line, growth, power ---------------------------------------------
void Gunbi_Command_Exec(uint8_t command);
// 1 when the clan's funds pay the cost (funds at least the cost). The one money comparison
// of the phase: the menu, the preconditions and the executors all ask it, so a command is
// offered exactly when its executor will run it.
int Gunbi_Funds_Cover(uint8_t clan, uint64_t cost);
// The figure a stratagem refused for want of money leaves in the result record (gunbiValueA):
// the result step then reports the shortage instead of any outcome.
enum : int32_t { GUNBI_RESULT_REFUSED = -1 };
// ClanLists gunbiCp and gunbiMoney of the command being entered.
void Gunbi_Cost_Compute(uint8_t command);
void Busho_Keiken_Grow(int16_t busho);
void Busho_Seijiryoku_Grow(int16_t busho);
void Busho_Chibou_Grow(int16_t busho);
// Over the castles the clan owns (the group holds; -1: held by no group), the sum of
// yield + (town + mine) x 15, in 32-bit arithmetic.
uint32_t Daimyouke_Power_Sum(uint8_t clan);
uint32_t BushoGroup_Power_Sum(int16_t group);

// ---- 兵士募集 and 鉄砲購入 --------------------------------------------------------------
// Sets ListWidget amountMax for 兵士募集 at the castle: what the castle yields to the general's
// 政治, what the funds pay for, and no more than the generals there can take.
void Gunbi_BoshuuMax_Get();
// The soldiers the general and the other fresh generals now at the castle can still take.
uint32_t Gunbi_BoshuuRoom_Get(int16_t castle, int16_t busho);
void Gunbi_HeishiBoshuu_Exec(uint8_t stage);
uint32_t Gunbi_TeppouCost_Get();
// The price of one gun for the general at the castle (at least 15).
uint32_t Gunbi_TeppouUnit_Get(int16_t castle, int16_t busho);
// The CP of 鉄砲購入 at the castle: (129 - gun making) / 20, at least 1.
uint8_t Gunbi_TeppouCp_Get(int16_t castle);
void Gunbi_TeppouCp_Pay();
void Gunbi_TeppouKounyuu_Exec();
void Gunbi_TeppouHaibun_Exec();

// ---- ships ---------------------------------------------------------------------------
int16_t Gunbi_KenzouRoom_Get(uint8_t screen, int16_t castle);
int16_t Gunbi_KenzouRoomByKind_Get(uint8_t kind, int16_t castle);
int16_t Gunbi_KenzouMax_Get(uint8_t screen, int16_t busho, int16_t castle);
int16_t Gunbi_KenzouMaxByKind_Get(uint8_t kind, int16_t busho, int16_t castle);
void Gunbi_Gunsen_Build();
void Gunbi_Atakebune_Build();
void Gunbi_Tekkousen_Build();

// ---- stationing ------------------------------------------------------------------------
// The station cost of the general in list A at bushoRow (or the one given) and his retainers.
uint32_t Gunbi_ChuuryuuCost_Get();
uint32_t Gunbi_ChuuryuuCostOf_Get(int16_t busho);
void Gunbi_Chuuryuu_Exec();
void Gunbi_ChuuryuuKaijo_Exec();

// ---- castle works ------------------------------------------------------------------------
uint32_t Gunbi_ChikujouCost_Get();
uint32_t Gunbi_ChikujouCostOf_Get(int16_t castle, int16_t busho);
uint32_t Gunbi_FushinCost_Get();
uint32_t Gunbi_FushinCostOf_Get(int16_t castle, int16_t busho, int32_t levels);
uint32_t Gunbi_HyourouCost_Get();
int32_t Gunbi_HyourouMax_Get(int16_t busho, int16_t castle);
uint32_t Gunbi_HaijouCost_Get(int16_t castle, int16_t busho);
void Gunbi_Chikujou_Exec();
void Gunbi_Fushin_Exec();
void Gunbi_HyourouZouka_Exec();
void Gunbi_Haijou_Exec();

// ---- sabotage ----------------------------------------------------------------------------
uint32_t Bouryaku_HakaiCost_Get(int16_t castle);
uint32_t Bouryaku_GenshouCost_Get(int16_t castle);
uint32_t Bouryaku_KonranCost_Get(int16_t castle);
uint32_t Bouryaku_FuonkaCost_Get(uint8_t kuni);
void Bouryaku_SiroHakai_Exec();
void Bouryaku_HyourouGenshou_Exec();
void Bouryaku_SiroKonran_Exec();
void Bouryaku_Fuonka_Exec();
void Bouryaku_Roken_Clan(uint8_t kind, uint8_t victim);
void Bouryaku_Roken_Group(uint8_t kind, uint8_t clan, int16_t group);

// ---- inducement and subversion -------------------------------------------------------
uint32_t Bouryaku_NaiouShinkiCost_Get(int16_t busho);
uint32_t Bouryaku_NaiouYoteiCost_Get(int16_t busho);
uint8_t Bouryaku_NaiouCp_Get(int16_t busho);
uint32_t Bouryaku_ChouryakuSamuraiCost_Get(int16_t busho);
uint32_t Bouryaku_ChouryakuJoushuCost_Get(int16_t busho);
uint8_t Bouryaku_ChouryakuJoushuCp_Get(int16_t busho);
void Bouryaku_NaiouShinki_Exec();
void Bouryaku_NaiouYotei_Exec();
void Bouryaku_ChouryakuSamurai_Exec();
void Bouryaku_ChouryakuJoushu_Exec();
// Enters the general into the clan's planned-traitor list (the shortest-lived entry is
// replaced when the list is full). Draws the turns left.
void Daimyouke_Naiou_Enter(uint8_t clan, int16_t busho);

// ---- candidate lists -------------------------------------------------------------------
// Level 0 the province list (kuniList), 1 the castle list of province choiceByte (list A or
// B), 2 the general list of the castle at row siroRowA (list A or B), by list code.
void Gunbi_List_Build(uint8_t level, uint8_t code);
void Gunbi_KuniList_Build(uint8_t code);
void Gunbi_SiroList_Build(uint8_t code, uint8_t kuni);
void Gunbi_BushoList_Build(uint8_t code, int16_t row);
// Fills the rating cache (battle entries 900..964).
void Kuni_Rating_Cache();
void Gunbi_KuniColumns_Fill();
// 0 little, 1 middling, 2 plenty of provisions per 100 mouths.
uint8_t Siro_HyourouLevel_Get(int16_t castle);
// A byte per row of the 兵糧の減少 target list: the provisions level.
extern uint8_t g_ListRowInfo[600];

// ---- preconditions -------------------------------------------------------------------
int Gunbi_Command_Allowed(uint8_t command, int16_t busho, int16_t target, int16_t castle,
                          int16_t place);
int Siro_Reach80_Test(int16_t a, int16_t b);
int8_t Siro_Reach80_Get(int16_t a, int16_t b);
int Siro_Reach80Clan_Test(uint8_t clan, int16_t busho, int16_t a, int16_t b);
int Siro_ChuuryuuAgent_Test(int16_t castle);
int Siro_ChuuryuuSource_Test(int16_t dest);
int Siro_ChuuryuuDest_Test(int16_t castle);
int Kuni_ChuuryuuDest_Test(uint8_t kuni);
int Chuuryuu_SourceSiro_List(int16_t dest, int16_t* out);
int Chuuryuu_SourceKuni_Test(uint8_t kuni);
int Kuni_OwnSiro_Test(uint8_t kuni);
int Kuni_ForeignSiro_Test(uint8_t kuni);
int Siro_LordNonTozama_Test(uint8_t clan, int16_t castle);
int Fushin_StepAffordable_Test(uint8_t command, int32_t levels, int16_t castle, int16_t busho);
int Siro_BouryakuReach_Test(int16_t castle);
int Kuni_SabotageLand_Test(uint8_t kuni, uint8_t command);
int Kuni_SabotageSea_Test(uint8_t kuni, uint8_t command);
int Bouryaku_SeaKuni_Add(uint8_t command, int16_t port, int count, uint8_t* list);
int Bouryaku_KuniList_Build(uint8_t mode, uint8_t threshold, int16_t target);
int Fuonka_KuniCandidates_List(uint8_t* out);
int Fuonka_TargetKuni_Filter(int count, uint8_t* list);
int Fuonka_AgentKuni_List(uint8_t target, uint8_t* out);
int Fuonka_SeaKuni_List(uint8_t kuni, uint8_t target, uint8_t* out);
int Bouryaku_ReachKuni_List(uint8_t kuni, uint8_t* out);
int Busho_NaiouTarget_Test(uint8_t clan, int16_t group, int16_t busho);
int Busho_ChouryakuTarget_Test(uint8_t mode, uint8_t clan, int16_t group, int16_t busho);
// 1 when the stationed general can come home from the castle: fatigue + route home below 80
// (the test of the 駐留解除 executor, used by its lists too).
int Busho_KaijoReturn_Test(int16_t busho, int16_t castle);
// agent(N): fresh, 知謀 with retainers at least N, agent rest 0, not clan head nor heir.
int Busho_Agent_Test(int16_t busho, uint8_t threshold);

// ---- province ratings shown beside the 隣国の不穏化 list ----------------------------------
uint8_t Kuni_IkkiRisk_Get(uint8_t kuni);
uint8_t Kuni_IkkouIkkiRisk_Get(uint8_t kuni);
void Kuni_RestorationRisk_Fill(uint8_t* out);
