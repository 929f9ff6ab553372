// The personnel (人事) family of the politics phase: the effects of the commands on the world
// tables. Each effect reads its general, castles and choices from CommandWork as the screens
// (or the computer clans) fill it and takes the acting clan as its argument; it neither charges
// nor marks. An effect given indexes outside their tables changes nothing and returns 0.
#pragma once

#include <cstdint>

// The standard loyalty raise on a pair of values: the first rises by (r + 50) x 20 / 100, the
// second by (r' + 50) x 10 / 100, two draws in 0..100, each value at most 255.
void Jinji_Chusei_Raise(uint8_t& chusei, uint8_t& chuseiTarget);
// The unrest of a change of lord: people's support and order each fall by a draw in 0..4.
void Siro_LordChange_Unrest(int16_t castle);
// The members of a group that became a house leave their patrons or go to the house seat.
void BushoGroup_Yoriki_Release(int16_t group);

int Jinji_JoushuNinmei_Apply(uint8_t clan);   // 10 城主任命
int Jinji_TaishuNinmei_Apply(uint8_t clan);   // 11 太守任命
int Jinji_KyojouHenkou_Apply(uint8_t clan);   // 12 居城変更
int Jinji_Tenpou_Apply(uint8_t clan);         // 13 転封
int Jinji_Konin_Apply(uint8_t clan);          // 14 婚姻
int Jinji_Kazou_Apply(uint8_t clan);          // 15 加増
int Jinji_Kanshoku_Apply(uint8_t clan);       // 16 官職
int Jinji_YorikiHaibi_Apply(uint8_t clan);    // 17 寄騎配備
int Jinji_Tsuihou_Apply(uint8_t clan);        // 18 追放
int Jinji_Inkyo_Apply(uint8_t clan);          // 19 隠居

// The two result lines (KassenState msgLines 0 and 1) after 追放, from the general's group as
// the expulsion left it and the follower flag counted before; after 隠居, from his name taken
// before and his record now.
void Jinji_TsuihouText_Set(int16_t general, uint8_t flag);
void Jinji_InkyoText_Set(int16_t general, const char* name);

// A general has given a personnel command (or taken part in one): acted 0 becomes 2, 1 becomes
// 3 (he has given a domestic command too); other values stay.
void Busho_JinjiActed_Mark(int16_t general);

// The stipend / 10 of a general (the money of attaching or detaching him as a retainer).
uint32_t Busho_YorikiCost_Get(int16_t general);
// The price of the id for the clan: CP into CommandWork `cpCost`, money into ListWidget
// `amount`; the money is returned. Jinji_Cost_Set prices for the acting clan.
int32_t Jinji_Cost_SetFor(uint8_t clan, uint8_t id);
// The effect of the id (10..17) for the clan; 0 for another id or bad input.
int Jinji_Effect_Apply(uint8_t clan, uint8_t id);
// Carries out AppState `subStep`'s command for the clan: effect, charge after the effect,
// the used mark and the generals' marks. 1 done; 0 refused without any change.
int Jinji_Command_ExecFor(uint8_t clan);

// 城主任命's note about an officer band: 1 when the group is a band of several members in play;
// 1 when the general's band is such a band and one of its members has a patron; the members
// with a patron (at most ten), the one the note names (the single one, or the ablest) and, for a
// single one, his patron (Find gives 0 when the test fails); the note into the second message
// line (empty for a count of 0).
uint8_t BushoGroup_OfficerBand_Test(int16_t group);
uint8_t Jinji_YorikiKainin_Test(int16_t general);
int16_t Jinji_YorikiKainin_Pick(int16_t general, int16_t* patron, int16_t* pick);
int16_t Jinji_YorikiKainin_Find(int16_t general, int16_t* patron, int16_t* pick);
void Jinji_YorikiKaininText_Set(int16_t pick, int16_t count);

// 1 when the general may be made lord of one more castle (his castle limit is above the castles
// he holds); 1 when he may be made a province governor.
uint8_t Jinji_Joushu_Eligible(int16_t general);
uint8_t Jinji_Taishu_Eligible(int16_t general);
