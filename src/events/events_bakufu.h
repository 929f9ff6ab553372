// Update step 10, the shogunate and the calendar: a new era name, the scheduled renames of
// generals and changes of castles, the shogun's house (clan 100) finding, changing and leaving
// its protector, the arrival of guns, and the shogunate's punitive order. Every rule takes the
// clan it acts on; the player's clan only decides who is asked.
#pragma once

#include <cstdint>

enum : int16_t {
    SHOGUN_CLAN = 100,
    SHOGUN_KUNI = 30,     // the capital province
    SHOGUN_SIRO = 310,    // the castle given by preference
};

// BakufuMessageKind: the first argument of Bakufu_Message_Show.
enum : uint8_t {
    BAKUFUMSG_ANSWER = 0,   // variant 0 the castle given (A), 1 taken in, 2 refused
    BAKUFUMSG_REFUSED = 1,  // the shogun's house leaves the player's clan
    BAKUFUMSG_TEPPOU = 2,
    BAKUFUMSG_TSUITOU = 3,  // A the clan
    BAKUFUMSG_RENAME = 4,   // A the general, text his former name
    BAKUFUMSG_SIRO = 5,     // A the castle, B the variant, text its former name
};

int Koushin_Bakufu_Step();
// The machine's sub-step back to its start.
void Koushin_Bakufu_Reset();
uint8_t Koushin_Bakufu_SubStep_Get();

// Shows the message on the status line; 1 once it has been held (2000 ms with messageWait 1,
// else at once). first 1 starts the hold. A of -1 or B of 255 is reported and shows nothing.
uint8_t Bakufu_Message_Show(uint8_t kind, uint8_t variant, uint8_t first, int16_t a, uint8_t b, const char* text);

// ---- the calendar and the schedules
// The era beginning in the current year and turn, if any, becomes the current era.
void Bakufu_Gengou_Update();
// 1 in the turn a change due this year falls on: the last turn always, else one chance in
// the turns left.
uint8_t Kaisr_Kaibs_TurnRoll();
// The general's next scheduled rename when it is due this year and its turn came; his former
// name goes into the buffer (at least ENTITY_NAME_BUFFER bytes). 1 when carried out.
uint8_t Busho_Kaibs_Apply(int16_t busho, char* formerName);
// The castle's next scheduled change when due (this year or earlier) and its turn came; the
// former name into the buffer and the announcement variant into *variant. 1 when carried out.
uint8_t Siro_Kaisr_Apply(int16_t castle, char* formerName, uint8_t* variant);

// ---- guns
// Whether guns arrive this turn (1540..1544, certain in turn 5 of 1544, else 5 %).
uint8_t Teppou_Denrai_Test();
// Gives gun making to one port castle of provinces 60, 63, 64 (weighted by port level) after
// clearing it in Kyushu; the province of the chosen castle, 255 when no castle qualifies.
uint8_t Teppou_Siro_Choose();

// ---- the shogun's house and its protector
uint8_t Bakufu_Protector_Get();                // the clan clan 100 holds as leader, 255 none
uint8_t Bakufu_Homeless_Test();
uint8_t Bakufu_HogoPossible_Test();
uint8_t Bakufu_Protector_Choose();
uint8_t Bakufu_ItenPossible_Test();
uint8_t Bakufu_NewProtector_Choose();
uint8_t Bakufu_Rihan_Target();
void Bakufu_Shogun_Receive(uint8_t clan, int16_t castle);
void Bakufu_Shogun_Move(uint8_t clan, int16_t castle);
void Bakufu_Shogun_Leave(uint8_t clan);
// The castle a computer clan gives; -1 when it has none to give.
int16_t Bakufu_KifuSiro_Get(uint8_t clan);
// The castle of the list (-1 ended, at most 600) given by its owner; -1 for an empty list.
int16_t Bakufu_KifuSiro_Choose(const int16_t* list);
// Hands the castle to the new owner (its head as lord) and notes the old owner as former
// holder when the support it leaves behind is the greater.
void Siro_Owner_Transfer(uint8_t newOwner, uint8_t oldOwner, int16_t castle);

// ---- the punitive order
uint8_t Bakufu_Tsuitou_Target();
void Bakufu_Tsuitou_Issue(uint8_t clan);
// Makes the clan the nationwide hegemon with a coalition; without members the earlier
// nationwide hegemony stays as it was.
void Haou_Tsuitou_Form(uint8_t clan);

// ---- coalitions and outside vassals (the diplomacy and gentry steps own them)
void Tozama_Gouzoku_Apply(int16_t group);
