// A province band (ruler, governor, troop quality, this turn's events) for the lower left of
// the information screens. No screen draws it yet.
#include <cstring>

#include "command/jouhou.h"
#include "shell/text.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"

void Jouhou_Kuni_Draw(uint8_t kuni)
{
    if (kuni >= KUNI_COUNT) return;
    const Kuni& k = g_Kuni[kuni];
    Text_Draw("支配大名　 太守　　　　　　 兵質 台風 大雨 旱魃 好天 凶作 飢饉 疫病 伝染 大雪 不穏",
              16, 554, 2);
    char text[NAME_HELPER_BUFFER];
    const uint8_t ruler = static_cast<uint8_t>(k.shihai);
    if (ruler < CLAN_COUNT) Daimyouke_Name_Get(text, static_cast<int8_t>(ruler));
    else std::strcpy(text, "－");
    Text_Draw(text, 16, 570, 2);
    if (k.taishu >= 0 && k.taishu < BUSHO_COUNT) Busho_FullName_Get(text, k.taishu);
    else std::strcpy(text, "－");
    Text_Draw(text, 82, 570, 2);
    Text_Format(text, sizeof text, "%3d", static_cast<int>(k.heishitsu));
    Text_Draw(text, 190, 570, 2);
    // The ten event bytes: the nine weather entries and the unrest flag that follows them.
    uint8_t events[10];
    std::memcpy(events, k.tenkou, sizeof k.tenkou);
    events[9] = k.fuonka;
    for (int i = 0; i < 10; ++i) {
        Text_Draw(events[i] == 1 ? "発" : "無", static_cast<int16_t>(222 + 30 * i), 570, 2);
    }
}
