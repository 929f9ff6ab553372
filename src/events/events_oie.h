// Update step 14: the house disturbances (castle-building advances, rebellion, departure,
// desertion, betrayers found out, takeovers, feuds, new heads, the court's envoy and
// restorations), their logic and their messages.
#pragma once

#include <cstdint>

// 1 when the event steps pass the clan over: gone, landless or no clan at all.
int Oie_Clan_Skipped(int clan);

// ---- the step machine and its sub-steps (1 when the sub-step is done)
// The sub-step the step machine runs next (0..10).
uint8_t Oie_SubStep_Get();
int Oie_Chikujou_Step();
int Oie_Muhon_Step();
int Oie_Taikyo_Step();
int Oie_Shuppon_Step();
int Oie_Naiou_Step();
int Oie_Nottori_Step();
int Oie_Soudou_Step();
int Oie_Toushu_Step();
int Oie_Choutei_Step();
int Oie_Saikou_Step();

// ---- the court's envoy
// 1 when the court's envoy visits the clan this turn (one draw unless the clan is gone or has
// less than 100 in funds).
int Daimyouke_ChouteiEnvoy_Roll(uint8_t clan);
// A chance test for the restoration of a landless clan (nothing calls it).
int Daimyouke_RestoreChance_Roll(uint8_t clan);

// ---- messages
// OieMessageKind: 0 ruling on a betrayer, 1 a betrayal outcome, 2 castle-building, 3 rebellion,
// 4 departure, 5 desertion, 6 feud, 7 new head, 8 takeover, 10 envoy sent away, 11 restored,
// 12 a castle taken by the restored house, 13 a general displaced by it.
enum : uint8_t {
    OIEMSG_NAIOU_RULING = 0,
    OIEMSG_NAIOU_RESULT = 1,
    OIEMSG_CHIKUJOU = 2,
    OIEMSG_MUHON = 3,
    OIEMSG_TAIKYO = 4,
    OIEMSG_SHUPPON = 5,
    OIEMSG_SOUDOU = 6,
    OIEMSG_TOUSHU = 7,
    OIEMSG_NOTTORI = 8,
    OIEMSG_CHOUTEI_DECLINE = 10,
    OIEMSG_SAIKOU = 11,
    OIEMSG_SAIKOU_SIRO = 12,
    OIEMSG_SAIKOU_BUSHO = 13,
};
// Formats the message into `out` (at least 256 bytes); 1 when the kind and arguments give a
// text, 0 when they do not (out is then empty).
int Oie_Message_Format(char* out, uint8_t kind, uint8_t answer, int16_t a1, int16_t a2, int16_t a3,
                       int16_t a4);
// Draws the message on the status line; 1 when it has been shown long enough (or was refused).
int Oie_Message_Show(uint8_t kind, uint8_t answer, uint8_t firstFrame, int16_t a1, int16_t a2,
                     int16_t a3, int16_t a4);

// ---- castle-building, rebellion, departure, desertion
void Daimyouke_Chikujou_Advance(uint8_t clan);
// The lists hold room for 1000 groups / 3000 generals and are -1 filled first; the band-flag
// list is 0 filled.
void BushoGroup_Muhon_List(int16_t* list);
int BushoGroup_Muhon_Roll(int16_t group);
void BushoGroup_Muhon_Apply(int16_t group);
void BushoGroup_Taikyo_List(int16_t* list);
int BushoGroup_Taikyo_Roll(int16_t group);
void BushoGroup_Taikyo_Apply(int16_t group);
void Busho_Shuppon_List(int16_t* list, uint8_t* bandFlags);
int Busho_Shuppon_Roll(int16_t busho);
int Busho_Shuppon_Apply(int16_t busho);
void Daimyouke_NaiouPlans_Prune();
int Busho_NaiouPlan_Stale_Test(int16_t busho);

// ---- a group that leaves its clan keeping its castles (rebellion, or an expelled house that
// goes to a host clan or into independence); call both once the group holds its castles for
// itself and while the men are still of the clan they leave. A bad number changes nothing.
// The group's seat is one of the castles it keeps: a seat it does not hold (a castle its head
// held for the clan) gives way to the best castle the head lords in the group, else to the
// group's best castle.
void BushoGroup_Seat_Settle(int16_t group);
// A man who goes with the group gives up what he held for the clan: every castle he lords
// outside the group's goes back to the clan's head, and the provinces he governs are left
// (Busho_ClanCastles_Release). A home castle outside the group's gives way to his best castle
// of the group, or, with none, to a place at the group's seat as an officer; one stationed
// outside the group's castles is stationed at its seat. The group's head who lords none of its
// castles takes its seat instead, as his home and lordship, keeping his post; the seat's former
// lord goes to his best other castle of the group, or to a place at the seat as an officer.
void Busho_ClanPosts_Leave(int16_t busho, int16_t group);
// A house that holds no castle of its own when it goes over to `clan` (its seat lost, it lived
// at a castle its head lords for the clan it leaves) is no house for the clan it joins: it
// becomes the clan's officer band, with no seat, and its men in play serve as officers
// (侍大将) stationed at the clan's main castle. Call it once the men are the clan's and have
// given up what they held for the clan they left (Busho_ClanPosts_Leave). 1 when the group held
// no castle and was settled so; a group that holds one, or a bad number, changes nothing.
int BushoGroup_Landless_Settle(int16_t group, uint8_t clan);
// The clan's own head who stands in a group that leaves his clan (BushoGroup_ClanHead_Get) stays
// with his clan, in his posts and his home: he leaves the group and its succession list, a group
// he headed takes the next of its succession as its head (BushoGroup_NewHead_Choose), and a
// castle of the group he lorded goes to its head. Call it first, while the group still serves
// the clan. The clan's head passed over, or -1 when none stands in the group (nothing changes).
int16_t BushoGroup_ClanHead_PassOver(int16_t group);

// ---- house takeover by a vassal group
struct OieTakeover {
    uint8_t newClan;  // 255 ends the list
    uint8_t oldClan;
};
void Daimyouke_NottoriCases_Find(OieTakeover* list);  // 102 entries
int16_t Daimyouke_NottoriGroup_Choose(uint8_t clan);
void Daimyouke_Nottori_Apply(uint8_t oldClan, uint8_t newClan, int16_t group);
void Siro_Nottori_Transfer(uint8_t newClan, uint8_t oldClan, int16_t group);
void Daimyouke_NottoriRelations_Set(uint8_t newClan, uint8_t oldClan, int16_t group);
void BushoGroup_NottoriFudai_Transfer(uint8_t newClan, uint8_t oldClan, int16_t group);
void Busho_NottoriMembers_Transfer(uint8_t newClan, uint8_t oldClan, int16_t group);
void Busho_NottoriYoriki_Release(int16_t head);

// ---- family feud
struct OieFeud {
    uint8_t clan;        // 255 ends the list
    int16_t formerHead;
};
void Daimyouke_SoudouCases_Find(OieFeud* list);  // 102 entries
int Daimyouke_Soudou_Test(uint8_t clan);
int16_t Daimyouke_Soudou_Apply(uint8_t clan);
int16_t Busho_SoudouHeadScore_Get(int16_t busho);
int16_t Busho_SoudouHeirScore_Get(int16_t busho);

// ---- clans founded from groups
void BushoGroup_Clan_Promote(int16_t group, uint8_t clan);
void Daimyouke_FromGroup_Init(int16_t group, uint8_t clan);
void Daimyouke_Tsuuji_Set(uint8_t clan, int16_t head);
void Busho_OriginGroup_Restore(uint8_t clan, int16_t group);
// At a scenario's start with the random-clans rule: turns five random gentry groups into the
// clans 94..98.
void Gouzoku_RandomClans_Create();

// ---- services of the outside groups' step this step calls
// A 外様 group becomes an independent 豪族 group.
void BushoGroup_Gouzoku_Make(int16_t group);
