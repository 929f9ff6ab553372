// Update step 6, diplomacy upkeep: hegemons and the coalitions against them, military
// alliances whose wars no longer match, marriages, the drift of relations, and grudges.
#pragma once

#include <cstdint>
#include <span>

// ---- the step and its messages
// Message kinds of Gaikou_Message_Show.
enum : uint8_t {
    GAIKOUMSG_DOUMEI_ANSWER = 0,  // the player's answer about an alliance (variant 1 break, 2 keep)
    GAIKOUMSG_KONNIN_END = 1,
    GAIKOUMSG_ONNEN = 2,          // variant 1 deepened, 0 settled
    GAIKOUMSG_HAOU_APPEAR = 3,
    GAIKOUMSG_HAOU_VANISH = 4,
    GAIKOUMSG_DOUMEI_BROKEN = 5,  // a clan broke its alliance with the player
};
// Formats and draws the message; 1 once it has been held long enough (2000 ms while
// messages wait, else at once). A clan of 255 is reported and counts as shown.
uint8_t Gaikou_Message_Show(uint8_t kind, uint8_t variant, uint8_t first, uint8_t a, uint8_t b);
// The current sub-step (0..11) of the step.
uint8_t Koushin_Gaikou_SubStep_Get();
// Back to the state at program start.
void Koushin_Gaikou_Reset();

// 1 for a clan record in use; 1 for a clan in use that owns no castle.
bool Gaikou_Clan_Live(uint8_t clan);
bool Gaikou_Clan_Landless(uint8_t clan);
// Relation values and second relation values both ways (saturating within 0..250).
void Gaikou_Relations_AddBoth(uint8_t a, uint8_t b, int32_t relation, int32_t second);

// ---- relations (sub-steps 0, 8, 9, 10)
void Gaikou_HaouTurns_Age();
// Pairs {a, b} whose marriage ended this turn (b above a), 255 after them.
void Konnin_End_Roll(uint8_t a, std::span<uint8_t> pairs);
void Gaikou_Relation_Drift();
void Gaikou_Onnen_Decay();
// Triples {a, b, variant} of the grudge events of clan a, 255 after them.
void Onnen_Kankei_Update(uint8_t a, std::span<uint8_t> triples);

// ---- hegemons and coalitions (sub-steps 1 to 5)
uint8_t Daimyouke_InChihou_Test(uint8_t clan, uint8_t region);
void Haou_Candidates_Get(uint8_t hegemon, std::span<uint8_t> list);
int32_t Haou_CandidateRatio_Get(uint8_t hegemon, std::span<const uint8_t> list);
uint8_t Haou_Member_Test(uint8_t hegemon, uint8_t clan, int32_t ratio, uint8_t kind, uint8_t slot);
void Haou_Members_Choose(uint8_t hegemon, int32_t ratio, std::span<uint8_t> members, uint8_t slot);
void Haou_Coalition_Form(uint8_t hegemon, uint8_t slot, std::span<const uint8_t> members);
// The nationwide hegemony: 1 when a coalition was formed / when it ended this call.
uint8_t Haou_Zenkoku_Appear(uint8_t* haouList);
uint8_t Haou_Zenkoku_Vanish(uint8_t* haouList);
// Regional hegemonies; the regions to announce are appended to the list (10 bytes).
void Haou_Chihou_Appear(const uint8_t* endedRegions, uint8_t* haouList, uint8_t* announce);
void Haou_Chihou_Vanish(uint8_t* haouList, uint8_t* announce);
// Ends the regional hegemonies in whose regions the nationwide hegemon holds a castle; the
// regions ended go into the list (10 bytes, 255 ends).
void Gaikou_ChihouHaouLost_Run(uint8_t hegemon, uint8_t* ended);

// ---- military alliances in mismatch (sub-steps 6 and 7)
struct DoumeiMismatch {
    uint8_t ally;   // 255 ends the list
    uint8_t enemy;
};
void Doumei_Mismatch_List(uint8_t clan, std::span<DoumeiMismatch> list);
uint8_t Doumei_Mismatch_Test(uint8_t clan, uint8_t ally);
// Carries out the answer (1 break the alliance, 2 keep it and go to war).
void Doumei_Answer_Apply(uint8_t clan, DoumeiMismatch entry, uint8_t answer);
// A computer clan's choice: 1 keep, 0 break.
uint8_t Doumei_Keep_Decide(uint8_t clan, uint8_t ally);
void Daimyouke_Friends_List(uint8_t clan, std::span<uint8_t> list);
// Sub-step 7's decisions for every computer clan; the clans that broke with the player go
// into the list (102 bytes, 255 ends).
void Doumei_AiBreak_Run(std::span<uint8_t> brokeWithPlayer);

// ---- the sub-steps (1 finished, 0 call again), for the driver
int Gaikou_HaouAppear_Step();
int Gaikou_HaouVanish_Step();
int Gaikou_ChihouHaouAppear_Step();
int Gaikou_ChihouHaouVanish_Step();
int Gaikou_DoumeiMismatch_Step();
int Gaikou_DoumeiHaki_Step();
void Gaikou_ChihouHaouLost_Sub();

// ---- the announcements the sub-steps share
// What lights the map during one message.
enum : uint8_t {
    GAIKOULIGHT_CLAN_SIRO = 0,  // the provinces of the clan's castles (key a)
    GAIKOULIGHT_REGION = 1,     // the provinces of region key
    GAIKOULIGHT_TWO_CLANS = 2,  // the main castles of a and b
};
struct GaikouNews {
    uint8_t kind, variant, a, b, light, key;
};
// A queue of messages a sub-step announces one after another: room for one message for every
// pair of clans (102 x 101 / 2), the most a turn's marriages or grudges can bring.
struct GaikouNewsQueue {
    GaikouNews items[102 * 101 / 2];
    int32_t count;
    int32_t at;
    uint8_t start;
};
void GaikouNews_Clear(GaikouNewsQueue& q);
void GaikouNews_Add(GaikouNewsQueue& q, GaikouNews n);
// Shows the current message; 1 after the last one.
int GaikouNews_Show(GaikouNewsQueue& q);
