// Heads of groups and clans: choosing a group's head and moving the headship in the world,
// a clan's succession, and a group's new home castle after its head lost his seat.
// Every operation takes the group or clan it acts on; none reads the player's clan.
#pragma once

#include <cstdint>

// ---- group heads
// Chooses the group's head by its succession rule. 1 when a 譜代 or 外様 group got another
// head, else 0. The former head's name goes into the buffer (at least 18 bytes) when the
// head changes; kinds 2..4 have the new head installed.
int BushoGroup_NewHead_Choose(int16_t group, char* nameBuffer);
// 1 when the general is in play but no man of the group (of another house or of none): he
// stands in neither its succession nor its choice of a head, whatever its lists or his origin
// say, until he is its man again.
int BushoGroup_ManAway_Test(int16_t group, int16_t busho);
// The clan's main castle, held by a house (it moved there when the clan held no castle itself),
// passes to the clan under the lord given (its next head, or its fallen head awaiting the
// succession) as the clan's head's castle. A house seated there is first seated at another
// castle it holds, which its head takes, or, holding none, is the clan's officer band; then the
// man who lived there lives at another castle he lords, else serves as an officer
// (Busho_HomeLost_Settle). A main castle no house holds, or a bad number, changes nothing.
void Daimyouke_HouseHonjou_Take(uint8_t clan, int16_t lord);
// Moves the headship of the group from the former head (-1 none) to the new one.
void BushoGroup_NewHead_Install(int16_t formerHead, int16_t newHead, int16_t group);
// The group's head takes its seat: he lives there as its lord and keeps his post, as the head of
// a house does, and the seat's lord class follows his post. The man who lorded the seat lives at
// another castle he lords, or serves as an officer (Busho_HomeLost_Settle).
void BushoGroup_HeadSeat_Take(int16_t head, int16_t group);
// A group with no seat it holds is seated at one of its castles: the best its head lords, else
// the best a man of it in play lords, else the best nobody in play lords. Its head takes the seat
// and lives there; the head of its master clan, who lives at the clan's main castle, lords it
// only when no man of the group in play does. With no castle the group has no seat, and a head
// who lords none of its castles stands at the master clan's main castle.
void BushoGroup_OwnSeat_Settle(int16_t group, int16_t head);
// The head of the group has left it (his clan's ruin, his capture): he leaves its succession, and
// the next of it heads it, installed as after a death, with the castles of the group the former
// head lorded, but `lost` (the castle fought over, which the capture names a lord for); a seat
// lost with `lost` is no seat, and the group is seated at a castle it keeps. Nothing when the
// head is still a man of the group.
void BushoGroup_LeftHead_Replace(int16_t group, int16_t lost);
// The house the general heads (譜代, 外様 or 豪族) goes to the next of its succession, installed
// as after his death (he is dead) or his leaving it (he lives): the castles of it he lorded go
// with it. For a head who leaves his house otherwise than as its head falls: his clan's
// headship (a death, the feud), or a clan heir's death. Nothing when he heads no such house.
void BushoGroup_HeadGone_Succeed(int16_t busho);

// ---- clan heads
// HeadChangeMode
enum : uint8_t {
    HEADCHANGE_HEIR = 0,       // an heir of the heir list
    HEADCHANGE_INTERIM = 1,    // a candidate while the listed heirs are not in play yet
    HEADCHANGE_REFOUND = 2,    // a candidate when the list holds no living heir
    HEADCHANGE_FULL_DEAD = 255, // a full list of sixteen with nobody living
};
// SuccessorClass
enum : uint8_t {
    SUCCESSOR_FAMILY_ORIGIN = 0,
    SUCCESSOR_FAMILY_FUDAI_HEAD = 1,
    SUCCESSOR_FAMILY_FUDAI = 2,
    SUCCESSOR_FAMILY_OTHER = 3,
    SUCCESSOR_FUDAI_HEAD = 4,
    SUCCESSOR_OFFICER = 5,
    SUCCESSOR_NONE = 255,
};

// Fills the 102-byte list (255 filled) with the clans whose head changed this turn.
void Daimyouke_NewHeads_Settle(uint8_t* resultList);
int Daimyouke_HeadRightful_Test(uint8_t clan);
// First heir in play, or -1; the mode byte is always written.
int16_t Daimyouke_Heir_Find(uint8_t clan, uint8_t* mode);
int16_t Daimyouke_HeadCandidate_Find(uint8_t clan);
// The best of a candidate list (-1 ended, up to 3000); -1 for an empty list.
int16_t Busho_HeadCandidate_Best(const int16_t* list, int32_t slots);
void Daimyouke_Head_Install(uint8_t clan, int16_t busho, uint8_t mode);
void Daimyouke_HeadChange_LoyaltyShift(uint8_t clan, int16_t busho, uint8_t mode);
void Daimyouke_HeadChange_RelationShift(uint8_t clan, int16_t busho, uint8_t mode);
uint8_t Busho_SuccessorClass_Get(uint8_t clan, int16_t busho);
void Daimyouke_House_Refound(uint8_t clan, int16_t busho, uint8_t successorClass);
void Daimyouke_Headship_Move(uint8_t clan, int16_t busho);
void Daimyouke_FormerHead_Place(uint8_t clan, int16_t formerHead);
void BushoGroup_Siro_Unhold(int16_t group);
void BushoGroup_Origin_Transfer(uint8_t clan, int16_t group);

// The loyalty shift in percent of a head change (ratio r = 100 x new / old).
int Daimyouke_LoyaltyShift_Percent(int64_t ratio, uint8_t mode);
// The relation shift of a head change from the two ability totals.
int Daimyouke_RelationShift_Get(uint32_t oldTotal, uint32_t newTotal);

// ---- a group's lost home castle
// After the clan's head fled to the retreat castle (and was made its lord and the clan's
// main castle), gives the 譜代 group he heads a new home castle. The castle fought over is the
// battle state's.
void BushoGroup_LostHonjou_Fix(uint8_t clan, int16_t retreatCastle);
