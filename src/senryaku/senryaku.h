// The strategy phase: its screens, the player's battle frame of the battle phases, and the
// army and battle-entry tables' defender flags.
#pragma once

#include <cstdint>

// The per-frame entry of the strategy-phase screen.
void Senryaku_Screen_Frame();
// The per-frame handler of phases 10 and 11 while the player's clan acts or is attacked.
void Kassen_PlayerBattle_Frame();

// Byte +1 of the army order `slot` in the ShutsujinTable record of `clan`: 1 when the castle
// attacked belongs to the player's clan. A clan or slot outside the table gives 0.
int Shutsujin_PlayerDefends_Get(uint8_t clan, int16_t slot);
// Byte +1 of KassenEntry `index`: 1 when the castle attacked belongs to the player's clan.
// An index outside the table gives 0.
int KassenEntry_PlayerDefends_Get(int16_t index);

// One battle entry of a group or an uprising (74 bytes). The attacker half, bytes 0..35, has
// the layout of an army order.
#pragma pack(push, 1)
struct KassenEntry {
    uint8_t state;           // +0  1 in use, 255 free
    uint8_t playerDefends;   // +1  1 when the castle attacked belongs to the player's clan
    uint8_t pad2[2];         // +2
    int16_t target;          // +4  the castle attacked
    int16_t source;          // +6  the castle the attack sets out from
    uint8_t count;           // +8  generals, at most 12
    uint8_t pad9;            // +9
    int16_t busho[12];       // +10
    uint8_t rest[40];        // +34 the rest of the attacker half and the defender half
};
#pragma pack(pop)
static_assert(sizeof(KassenEntry) == 74, "KassenEntry is a 74-byte record");

enum : int {
    KASSENENTRY_COUNT = 1000,
};
extern KassenEntry g_KassenEntryTable[KASSENENTRY_COUNT];

// Cleared when the armament phase closes: every castle's levied byte, every general's six
// march levy slots, the army orders and the battle entries.
void Siro_LevyUsed_Clear();
void Busho_LevySlots_Clear();
void Shutsujin_Tables_Clear();

// The army orders of the strategy phase (saved whole): one record per clan 0..101 and a 103rd,
// each of 65 order slots (slots 0..31 hold the marches queued in the strategy phase).
#pragma pack(push, 1)
struct Shutsujin {
    uint8_t state;           // +0  255 free
    uint8_t playerDefends;   // +1
    uint8_t pad2[2];         // +2
    int16_t targetCastle;    // +4
    int16_t assemblyCastle;  // +6
    uint8_t count;           // +8  generals, at most 12
    uint8_t pad9;            // +9
    int16_t busho[12];       // +10
    uint8_t rest[2];         // +34
};
struct ShutsujinRecord {
    Shutsujin slots[65];
    uint8_t tail[2];
};
// The reinforcement plan of a clan (saved whole).
struct EngunPlan {
    uint8_t helpingClan;     // +0  255 none
    uint8_t pad1;            // +1
    int16_t targetCastle;    // +2
    uint8_t count;           // +4  generals, at most 6
    uint8_t pad5;            // +5
    int16_t busho[6];        // +6
};
#pragma pack(pop)
static_assert(sizeof(Shutsujin) == 36, "an army order is 36 bytes");
static_assert(sizeof(ShutsujinRecord) == 2342, "a clan's army orders take 2342 bytes");
static_assert(sizeof(EngunPlan) == 18, "a reinforcement plan is 18 bytes");

enum : int {
    SHUTSUJIN_RECORDS = 103,
    ENGUNPLAN_COUNT = 102,
};
extern ShutsujinRecord g_ShutsujinTable[SHUTSUJIN_RECORDS];
extern EngunPlan g_EngunPlan[ENGUNPLAN_COUNT];

// The strategy window's mouse: press, held move and release (selector 0), the step back and the
// list thumb's drag.
void Senryaku_Screen_Click(uint8_t selector, uint8_t unused);
void Senryaku_Screen_Back(uint8_t step);
void Senryaku_ScrollThumb_Drag();
// The intercept-or-hold dialog's buttons (x 330..394 and 410..474, y 307..339): the left
// release, and the held move that keeps the pressed button lit while the cursor is on it.
void Kassen_GeigekiRoujou_Click(int16_t x, int16_t y);
void Kassen_GeigekiRoujou_Hover(int16_t x, int16_t y);

// The first lists of the strategy commands: the clans the player may ask for reinforcements,
// the provinces his clan can march on (both into `kuniList`, `kuniCount`), and the count of
// his queued marches (`kuniCount`, `kuniTop` 0).
void Senryaku_EngunClanList_Build();
void Senryaku_TargetKuniList_Build();
void Senryaku_ShutsujinCount_Set();
// The cost line of the strategy commands for an execution code.
void Senryaku_Cost_Compute(uint8_t code);
// Left press on the battle-phase and judgement Yes/No dialogs: marks the pressed button.
void Kassen_GeigekiRoujou_Press(int16_t x, int16_t y);
