// The strategy phase: its screens, the player's battle frame of the battle phases, and the
// army and battle-entry tables' defender flags.
#pragma once

#include <cstddef>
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

// Cleared when the armament phase closes: every castle's levied byte, every general's six
// march levy slots, the army orders and the battle entries.
void Siro_LevyUsed_Clear();
void Busho_LevySlots_Clear();
void Shutsujin_Tables_Clear();

// One army order (36 bytes, saved): a march queued in the strategy phase, a relief army, a
// defence or interception roster, or one half of a battle entry.
#pragma pack(push, 1)
struct Shutsujin {
    uint8_t state;           // +0  255 free, 1 queued (a roster never sets it)
    uint8_t playerDefends;   // +1  1 when the castle attacked belongs to the player's clan
    uint8_t reserved2;       // +2
    uint8_t pad3;            // +3
    int16_t targetCastle;    // +4  the castle attacked, -1 none
    int16_t originCastle;    // +6  the castle the army assembles at and sets out from
    uint8_t count;           // +8  generals, at most 12
    uint8_t pad9;            // +9
    int16_t generals[12];    // +10 entries 0..count-1 valid; cleared to 0
    uint8_t relief;          // +34 1 for a relief army raised from the siege screen
    uint8_t pad35;           // +35
};
// A clan's army orders: slots 0..31 marches, 32..63 relief armies, 64 the defence or
// interception roster.
struct ShutsujinRecord {
    Shutsujin slots[65];
    uint8_t reservedRecord;  // +2340
    uint8_t tail;            // +2341 never written
};
// One battle entry of a group or an uprising (74 bytes).
struct KassenEntry {
    Shutsujin attacker;      // +0  state 1 in use, 255 free or done
    Shutsujin defender;      // +36 the defenders chosen; its state is not used
    uint8_t reservedEntry;   // +72
    uint8_t pad73;           // +73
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
static_assert(offsetof(Shutsujin, playerDefends) == 1);
static_assert(offsetof(Shutsujin, targetCastle) == 4);
static_assert(offsetof(Shutsujin, originCastle) == 6);
static_assert(offsetof(Shutsujin, count) == 8);
static_assert(offsetof(Shutsujin, generals) == 10);
static_assert(offsetof(Shutsujin, relief) == 34);
static_assert(sizeof(ShutsujinRecord) == 2342, "a clan's army orders take 2342 bytes");
static_assert(offsetof(ShutsujinRecord, reservedRecord) == 2340);
static_assert(sizeof(KassenEntry) == 74, "KassenEntry is a 74-byte record");
static_assert(offsetof(KassenEntry, defender) == 36);
static_assert(offsetof(KassenEntry, reservedEntry) == 72);
static_assert(sizeof(EngunPlan) == 18, "a reinforcement plan is 18 bytes");

enum : int {
    SHUTSUJIN_RECORDS = 103,
    SHUTSUJIN_SLOTS = 65,
    SHUTSUJIN_MARCH_SLOTS = 32,
    SHUTSUJIN_ROSTER_SLOT = 64,
    SHUTSUJIN_DEFENDER_RECORD = 102,
    SHUTSUJIN_GENERALS = 12,
    KASSENENTRY_COUNT = 1000,
    ENGUNPLAN_COUNT = 102,
};
static_assert(sizeof(ShutsujinRecord) * SHUTSUJIN_RECORDS == 241226);
static_assert(sizeof(KassenEntry) * KASSENENTRY_COUNT == 74000);
extern ShutsujinRecord g_ShutsujinTable[SHUTSUJIN_RECORDS];
extern KassenEntry g_KassenEntryTable[KASSENENTRY_COUNT];
extern EngunPlan g_EngunPlan[ENGUNPLAN_COUNT];

// Records the army the command work area describes: a march of `clan` into its first free
// slot 0..31 (interrupt 0), the player's interception roster (99) or relief army (100).
// 1 when recorded; 0 when no march slot was free (nothing written).
int Shutsujin_Register(uint8_t clan);
// Slot 64 of the player's record: his generals at the castle fought over (at most 12).
void Shutsujin_Roster_Set();
// The first free march slot 0..31 of the clan's record, -1 when none.
int Shutsujin_FreeSlot_Find(uint8_t clan);

// The strategy window's mouse: press, held move and release (selector 0), the step back and the
// list thumb's drag.
void Senryaku_Screen_Click(uint8_t selector, uint8_t unused);
void Senryaku_Screen_Back(uint8_t step);
void Senryaku_ScrollThumb_Drag();
// The intercept-or-hold dialog's buttons (x 330..394 and 410..474, y 307..339): the left
// release, and the held move that keeps the pressed button lit while the cursor is on it.
void Kassen_GeigekiRoujou_Click(int16_t x, int16_t y);
void Kassen_GeigekiRoujou_Hover(int16_t x, int16_t y);
// The dialog's picture and texts (mode 0 draws the enemy and own strength lines).
void Kassen_GeigekiRoujou_Draw();
void Kassen_GeigekiRoujou_Text(uint8_t mode);
// The set-up when one of the player's castles is attacked: side B from the attacking army, the
// enemy estimate (70..150 % of the truth), the player's generals at the castle; a castle with
// nobody fit to command is held at once.
void Kassen_PlayerDefence_Setup();
// The player's generals now at castle `c` who are free to fight, into general list A.
void Senryaku_SiroBushoList_Build(int16_t c);
// Opens the march screen at its general step to pick the interceptors (interrupt 99 from the
// defence dialog, 100 on the way back from a scene).
void Senryaku_InterceptMarch_Open(uint8_t interrupt);
// The two-second announcements of the player's attack and of the attack on his castle; then
// the field battle or the siege is asked for.
void Kassen_AttackOut_Announce();
void Kassen_AttackIn_Announce();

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

// An uprising led by `g` attacks castle `c`, fought at once: 1 when the castle's owner clan or
// holding group changed, else 0 (also when no battle entry is free to record the attack).
int Ikki_Kougeki_Run(int16_t c, int16_t g);
// The player's castle `c` falls to the uprising of `kind` (0 peasants, 1 the temple's
// followers) led by `g`: its generals are settled, the castle is handed over and damaged.
void Ikki_Siro_Fall(uint8_t kind, int16_t c, int16_t g);

// Checks the army tables of a save image (ShutsujinTable, KassenEntryTable, EngunPlan as
// stored): states, counts at most 12 (6 for a plan), general and castle numbers of the orders
// in use. 1 good; 0 with the reason in `problem`.
int ArmyTables_Check(const uint8_t* shutsujin, const uint8_t* entries, const uint8_t* plans, char* problem,
                     size_t size);
