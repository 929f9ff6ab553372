// Developer logs of the update phase ("Dpmf\更新FZ内容.txt") and of the computer clans'
// planning before their politics turn ("Dpmf\政治前COM思考処理蓄積.txt"), with the list
// helpers the planning record uses. Nothing in the game writes them; the folder is never made.
#pragma once

#include <cstdint>
#include <span>

// Kind 0: the header (separator, year, period, "更新処理を行います。", line feed and NUL);
// another kind: the text's bytes. Returns 1 when everything was written.
int KoushinLog_Append(int16_t kind, const char* text);
// Mode 1: opens and closes the log (creating it in an existing folder) and writes nothing;
// another mode appends the clan's planning record. A clan out of range writes nothing.
int SeijiPlanLog_Write(uint8_t clan, uint8_t mode);

// The provinces of the five best ranks (0 first, ranks 0..64; lower province first on equal
// rank) of the clan's province importance; the rest 255.
void Daimyouke_KuniImportance_Top5(uint8_t clan, uint8_t out[5]);
// Every province whose rank in the clan's target importance is 0..64, by rank then number;
// the rest 255.
void Daimyouke_TargetKuni_Order(uint8_t clan, uint8_t out[65]);
// 1 when the general serves the clan: his own clan, or his group's master clan.
int Busho_ServesClan_Test(uint8_t clan, int16_t busho);
// The generals in play who serve the clan, in number order, -1 filled. Gives the count.
int32_t Daimyouke_ServingBushoList_Get(uint8_t clan, std::span<int16_t> out);
