// The 内政 family of the politics phase (commands 1..9): the menu availability, the candidate
// and reach rules, the selection lists of the command screen, the prices, the executor, the
// effects and the result record. The computer clans call the same candidate, cost, effect and
// result routines with CommandWork filled as the screens fill it; every routine that needs a
// clan takes it as its first argument.
#pragma once

#include <cstdint>
#include <span>

// ---- the screen's state that is no part of the saved blocks ----------------------------
struct CommandFlags {
    uint8_t okEnabled;  // 1 while the OK or execute button of the screen is usable
};
extern CommandFlags g_CommandFlags;

// SeijiStep: the politics command screen's step (CommandWork `step`).
enum : uint8_t {
    SEIJISTEP_KUNI = 0,
    SEIJISTEP_SIRO = 1,
    SEIJISTEP_BUSHO = 2,
    SEIJISTEP_CONFIRM = 3,
    SEIJISTEP_PRECONFIRM = 4,
    SEIJISTEP_TENPOU_KUNI = 5,
    SEIJISTEP_KAZOU = 6,
    SEIJISTEP_KANSHOKU = 7,
    SEIJISTEP_YORIOYA = 8,
    SEIJISTEP_YORIKI = 9,
    SEIJISTEP_WAY = 11,
    SEIJISTEP_TENPOU_LISTS = 12,
    SEIJISTEP_TENPOU_NOTICE = 13,
    SEIJISTEP_TENPOU_RESELECT = 14,
    SEIJISTEP_TENPOU_QUIT = 15,
    SEIJISTEP_KUNI_BATCH = 16,
    SEIJISTEP_RESULT = 20,
};

// The last 内政 command's result, shown by the result lines.
struct NaiseiResult {
    uint8_t changed;      // 1 when after differs from before (ids 2..8)
    int32_t moneyGained;  // funds after the levy minus before (ids 7, 8)
    int32_t before;
    int32_t after;        // ids 2..8
    int16_t castle;       // the one castle worked on, else -1 (ids 2..8)
};
extern NaiseiResult g_NaiseiResult;

// The politics list builders' work area; later list codes read what earlier codes left.
struct SeijiListWork {
    int16_t generals[3000];
    int16_t generalsAt[3000];
    int16_t castles[600];
    int16_t kuniCastles[30];
    int16_t generalCastles[600];
    uint8_t provinces[65];
};
extern SeijiListWork g_SeijiListWork;
// The general and the castle chosen on the open lists (-1 when the row is out of range).
int16_t Seiji_ChosenBusho_Get();
int16_t Seiji_ChosenSiroA_Get();

// ---- the front --------------------------------------------------------------------------
uint8_t Naisei_Unused_Test(uint8_t id);
// The id's availability for the acting clan; an id outside 1..9 gives 0.
uint8_t Naisei_Command_Available(uint8_t id);
uint8_t Naisei_MenuItem_Get(uint8_t id);
// Carries out the command in AppState `subStep` for the clan: effect, result record, charge,
// marks. 1 done; 0 refused without any change (bad list indexes, too little CP or money).
int Naisei_Command_Exec(uint8_t clan);
// The checks of the executor: 1 when CommandWork names a valid general and valid castles for
// the id.
int Naisei_Work_Valid(uint8_t clan, uint8_t id);
// The effect of the id for the clan (no charge, no marks). 1 done, 0 refused (bad indexes).
int Naisei_Effect_Apply(uint8_t clan, uint8_t id);
int32_t Naisei_HonjouIdouCost_Get(uint8_t clan, int16_t general);
int32_t Naisei_MichibushinCost_Get(int16_t general, int16_t castle, uint8_t slot);
int32_t Naisei_HeinouCost_Get(int16_t castle);
// The price for the clan (Naisei_Cost_Set prices for the acting clan).
void Naisei_Cost_SetFor(uint8_t clan, uint8_t id);
void Naisei_Before_Record(uint8_t id);
void Naisei_Result_Record(uint8_t clan, uint8_t id, int32_t moneyBefore);
int16_t Naisei_TouchedSiro_Get(uint8_t id, std::span<int16_t> out);
void Naisei_SiroUsed_MarkAll(uint8_t id);
void Naisei_SiroUsed_Mark(uint8_t id, int16_t castle);
void Busho_SeijiGain_Roll(int16_t general);
void Busho_ExpGain_Roll(int16_t general);

// ---- effects (CommandWork names the general and castles) --------------------------------
void Naisei_HonjouIdou_Apply(uint8_t clan);
void Naisei_Kaikon_Apply(uint8_t clan);
void Naisei_Rakuichi_Apply(uint8_t clan);
void Naisei_Kouzan_Apply(uint8_t clan);
void Naisei_Chikkou_Apply(uint8_t clan);
void Naisei_Heinou_Apply(uint8_t clan);
void Naisei_Yasen_Apply(uint8_t clan);
void Naisei_Munebetsu_Apply(uint8_t clan);
void Naisei_Michibushin_Apply(uint8_t clan);
void Siro_Kaikon_Apply(int16_t castle, uint8_t a);
void Siro_Rakuichi_Apply(int16_t castle, uint8_t a);

// ---- candidates and affordability -------------------------------------------------------
void Naisei_JikkouBusho_List(uint8_t clan, uint8_t id, std::span<int16_t> out);
void Naisei_TargetSiro_List(uint8_t clan, uint8_t id, std::span<int16_t> out);
uint8_t Naisei_BushoKuni_Barred(uint8_t id, int16_t general);
uint8_t Naisei_SiroKuni_Barred(uint8_t id, int16_t castle);
uint8_t Siro_HeinouRoom_Test(int16_t castle);
uint8_t Siro_MichibushinRoads_Get(uint8_t clan, int16_t castle, uint8_t out[8]);
uint8_t Naisei_Cost_Affordable(uint8_t id, uint8_t clan, int16_t n);
uint8_t Naisei_CostMax_Affordable(uint8_t id, uint8_t clan);
uint8_t Naisei_HeinouCost_Affordable(uint8_t clan, uint8_t kuni, std::span<const int16_t> castles);

// ---- reach rules and availability -------------------------------------------------------
uint8_t Naisei_MultiKuni_List(uint8_t clan, uint8_t id, std::span<const int16_t> castles,
                              uint8_t out[65]);
void Naisei_HonjouNeighbourKuni_List(int16_t honjou, std::span<const int16_t> castles,
                                     uint8_t out[65]);
uint8_t Naisei_Pair_Test(uint8_t clan, uint8_t id, std::span<const int16_t> generals,
                         std::span<const int16_t> castles, uint8_t mode);
void Naisei_SingleBusho_Filter(uint8_t clan, std::span<const int16_t> castles,
                               std::span<const int16_t> generals, std::span<int16_t> out);
void Naisei_JikkouBusho_Filter(uint8_t clan, uint8_t id, std::span<const int16_t> castles,
                               std::span<const int16_t> generals, std::span<int16_t> out);
void Naisei_SinglePair_Filter(uint8_t clan, std::span<int16_t> generals,
                              std::span<const int16_t> castles);
void Naisei_AnyPair_Filter(uint8_t clan, uint8_t id, std::span<int16_t> generals,
                           std::span<const int16_t> castles);
void Naisei_SingleTarget_List(uint8_t clan, std::span<const int16_t> castles, int16_t general,
                              std::span<int16_t> out);
void Naisei_SingleTarget_Filter(uint8_t clan, int16_t general, std::span<int16_t> castles);
uint8_t Naisei_MultiTarget_List(uint8_t clan, uint8_t id, int16_t general,
                                std::span<const int16_t> castles, std::span<int16_t> out);
uint8_t Naisei_TargetMode_Get(uint8_t clan, uint8_t id, int16_t general,
                              std::span<int16_t> castles);
void Naisei_HonjouKuni_List(uint8_t id, uint8_t clan, std::span<const int16_t> castles,
                            int16_t honjou, uint8_t out[65], uint8_t mode);
void Siro_List_KeepKuni(std::span<int16_t> castles, uint8_t kuni);
uint8_t Naisei_MichibushinPair_Test(uint8_t clan, std::span<const int16_t> generals,
                                    std::span<const int16_t> castles);
void Naisei_MichibushinPair_Filter(uint8_t clan, std::span<int16_t> generals,
                                   std::span<int16_t> castles);
// The nine availability tests for the clan, in id order (index id - 1).
uint8_t Naisei_Available_Test(uint8_t clan, uint8_t id);

// ---- selection lists --------------------------------------------------------------------
void Naisei_HonjouIdou_ListBuild(uint8_t clan, uint8_t code);
void Naisei_SiroCommand_ListBuild(uint8_t clan, uint8_t id, uint8_t code);
void Naisei_Michibushin_ListBuild(uint8_t clan, uint8_t code);

// ---- the screen texts -------------------------------------------------------------------
void Naisei_Text_Draw(uint8_t id, uint8_t step);
void Seiji_YorikiCost_Draw();

// ---- the politics screen's own helpers ---------------------------------------------------
void Seiji_SiroChoice_Single();
void SiroListA_Marked_Gather();
void Taishu_Kuni_Mark();
void SiroListA_CopyToB();
void Seiji_Pointer_Center();
