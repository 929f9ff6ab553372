// The holdings lists of one clan, laid over the command work area for the planners and the
// computer clans' turns: the provinces it rules, its castles, the provinces holding them, the
// castles next to them by road, the castles it reaches by sea and the castles beyond its
// abandoned sites.
//
//   list                        storage                               count
//   provinces ruled             kuniList                               kuniCount
//   castles (by province)       siroListA                              siroCountA
//   provinces holding castles   bushoListB[0..64]                      bushoCountB
//   land neighbours             bushoListA[0..599]                     bushoCountA
//   sea list                    bushoListA[600..749]                   targetChoice
//   abandoned-route list        bushoListA[750..1349]                  workWordA
//
// Entry 1350 of general list A is the first one no holdings list uses.
#pragma once

#include <cstdint>
#include <span>

enum : int {
    WORKLIST_LAND_FIRST = 0,
    WORKLIST_LAND_MAX = 600,
    WORKLIST_SEA_FIRST = 600,
    WORKLIST_SEA_MAX = 150,
    WORKLIST_HAIJOU_FIRST = 750,
    WORKLIST_HAIJOU_MAX = 600,
    WORKLIST_FREE_FIRST = 1350,
};

// Clears every holdings list and count; for clan 255 the command step byte becomes 0 and
// nothing is built, otherwise the step byte holds the clan and the lists are built for it.
// Another clan number is reported and changes nothing.
void Daimyouke_WorkArea_Prepare(uint8_t clan);
// Builds the holdings lists of the clan (each builder clears its own list first).
void Daimyouke_WorkLists_Build(uint8_t clan);

void Daimyouke_KuniList_Build(uint8_t clan);
void Daimyouke_SiroList_Build(uint8_t clan);
// From castle list A.
void Daimyouke_RinsetsuList_Build();
void Daimyouke_KaijouList_Build(uint8_t clan);
// From castle list A.
void Daimyouke_HaijouRouteList_Build();

// 1 when the clan may use the sea area and the target castle lies in one of the area's four
// neighbouring areas (not in the area itself unless it names itself); the from castle is not
// read.
int Suiiki_Reach_Test(uint8_t clan, uint8_t area, int16_t from, int16_t to);

// Drops from the first `count` castles of the list those owned by the clan's plan clan A
// (B), packing the rest to the front; returns their number. Unchanged when the plan clan is
// none.
int16_t SiroList_PlanClanA_Drop(uint8_t clan, int16_t count, std::span<int16_t> list);
int16_t SiroList_PlanClanB_Drop(uint8_t clan, int16_t count, std::span<int16_t> list);
