// The information screens (AppState subStep 90, CommandMenu commandId 91..95): their list
// builders, sorts, painters and mouse handlers; and the selection-list loaders of the command
// screens.
#pragma once

#include <cstdint>
#include <span>

// ---- the lists (CommandWork general list A holds clans, families or generals) ------------
// The lists of screens 91 and 94 (clans), 92 (families), 93 (the player's generals) and 95
// (the generals of MapView `infoSiro`), each ending with the list's scroll-bar set-up.
void Jouhou_ClanList_Build();
void Jouhou_GroupList_Build();
void Jouhou_BushoList_Build();
void Jouhou_SiroBushoList_Build();

// Picks the row under client y (left release in the list area).
void Jouhou_Row_Pick(int16_t y);
// The map highlight of a pick: lit provinces, the province map and a castle label.
void Jouhou_Clan_Highlight(uint8_t clan);
void Jouhou_Group_Highlight(int16_t group);
void Jouhou_Busho_Highlight(int16_t busho);

// ---- the sorts of the lists: largest key first, equal keys by record number --------------
void Jouhou_ClanList_SortByKokudaka();
void Jouhou_ClanList_SortByKokudakaB();
// A family of 石高 0 is given 1 (kept in its record) before the sort.
void Jouhou_GroupList_SortByKokudaka();
void Jouhou_BushoList_SortByLevel();

// Column sorts of the three lists by a heading's column (unlisted columns do nothing), the
// headings' hit tests (255 outside every column) and the rank the post column sorts by
// (0 head .. 6 with a patron, 255 out of play).
void Jouhou_ClanList_SortByColumn(uint8_t column);
void Jouhou_GroupList_SortByColumn(uint8_t column);
void Jouhou_BushoList_SortByColumn(uint8_t column);
uint8_t Jouhou_ClanList_Column_Get(int16_t x);
uint8_t Jouhou_GroupList_Column_Get(int16_t x);
uint8_t Jouhou_BushoList_Column_Get(int16_t x);
uint8_t Busho_StandingRank_Get(int16_t busho);

// The JIS X 0208 code (row byte high, cell byte low) of a Shift-JIS double-byte character,
// 0 when the pair is not one.
uint16_t Sjis_ToJis(uint8_t lead, uint8_t trail);
uint16_t Sjis_Char_ToJis(const char* pair);

// ---- the screens ---------------------------------------------------------------------
// The per-frame painter of the open information screen.
void Jouhou_Screen_Draw();
// The frame around the open screen's list at the step, and its painter.
void Jouhou_Frame_Draw(uint8_t step);
// Left press and release (mode 0): the press flags of the control under the cursor.
void Jouhou_Buttons_Test(uint8_t mode, uint8_t unused);
// Mouse move while an information screen is open and the player's clan acts.
void Jouhou_Mouse_Move();
// Left release: picks a row or closes the screen.
void Jouhou_Mouse_Up(uint8_t unused);
// Right press: one step back, or closes the screen at step 0.
void Jouhou_Screen_Back(uint8_t unused);
// Closes the open information screen.
void Jouhou_Screen_Close();

// The painters of the screens' rows and detail bands (step 0 browsing, 1 a row picked).
void Jouhou_ClanList_Draw(uint8_t step);
void Jouhou_GroupList_Draw(uint8_t step);
void Jouhou_Gaikou_Draw(uint8_t step);
void Jouhou_BushoList_Draw(uint8_t step);
void Jouhou_SiroBusho_Draw(uint8_t step);

// The band of a province: ruler, governor, troop quality and this turn's event marks.
void Jouhou_Kuni_Draw(uint8_t kuni);

// The word of a relation value minus grudge (盟友 .. 絶交).
const char* Jouhou_RelationWord_Get(int32_t difference);
// 0 when the general's loyalty is not shown (外様 member, or at a 外様/豪族 castle), else 1.
uint8_t Busho_ChuseiShown_Test(int16_t busho);
// The loyalty letter of the general on the general screen.
const char* Jouhou_ChuseiLetter_Get(int16_t busho);
// The post word of the 地位 column.
const char* Jouhou_PostWord_Get(int16_t busho);

// ---- the selection lists of the command screens ---------------------------------------
// Each loader copies a source list (ended by -1, or 255 for provinces) into its CommandWork
// list, orders it, shows it from its first row and fits scroll bar A.
void CommandWork_KuniList_Set(std::span<const uint8_t> provinces);
void CommandWork_SiroListA_Set(std::span<const int16_t> castles);
void CommandWork_SiroListB_Set(std::span<const int16_t> castles);
void CommandWork_SiroList_SetByValue(std::span<const int16_t> castles);
void CommandWork_SiroList_SetByIndex(std::span<const int16_t> castles);
void CommandWork_BushoList_Set(std::span<const int16_t> generals, uint8_t mode);
void CommandWork_BushoList_SetByCommand(std::span<const int16_t> generals, uint8_t command);
// Kind 0 general list A, 1 castle list A (patrons by soldiers), 2 general list B (256 at most):
// the list and its count only.
void CommandWork_List_Fill(std::span<const int16_t> generals, uint8_t kind);

// Orders the castles before the first -1 by the field the 内政 command 1..9 raises or spends.
void Siro_List_SortByCommand(uint8_t command, std::span<int16_t> castles);
// Mode 0: 武勇, 統率, 知謀, 政治, each largest first; mode 1: soldiers with the attached
// retainers', then the number of retainers, largest first.
void Busho_List_SortByAbility(std::span<int16_t> generals, uint8_t mode);
// Lowest level first, equal levels by ability total highest first.
void Busho_List_SortByLevel(std::span<int16_t> generals);
// The generals of the list whose castle (home first) is the castle, in list order.
void Busho_List_FilterBySiro(std::span<const int16_t> generals, int16_t castle,
                             std::span<int16_t> out);
// Keeps, in order and once each, the listed generals whose castle (home first) is the castle;
// the rest of the list becomes -1.
void Busho_List_KeepAtSiro(std::span<int16_t> generals, int16_t castle);
// The distinct castles (home first) of the listed generals, in order of first appearance.
void Siro_List_FromBusho(std::span<const int16_t> generals, std::span<int16_t> out);
// The distinct provinces of the listed castles, in order of first appearance.
void Kuni_List_FromSiro(std::span<const int16_t> castles, std::span<uint8_t> out);
// The listed castles in the province, in list order, at most the room of `out`; their number.
uint8_t Siro_List_FilterByKuniCount(std::span<const int16_t> castles, uint8_t kuni,
                                    std::span<int16_t> out);

// Developer fillers: general 65 and nine random generals of 19 or older numbered below 160
// (each given a random march target), 600 random castles, three random provinces.
void CommandWork_TestBushoList_Fill();
void CommandWork_TestSiroList_Fill();
void CommandWork_TestKuniList_Fill();
