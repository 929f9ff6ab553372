// Map highlights, the status line and message times of the events.
#include "tables/event_display.h"

#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/map_layout.h"
#include "tables/siro_list.h"

namespace {

// The result of the last fill with a known kind; returned unchanged for an unknown kind.
uint8_t g_lastHighlight = 0;

uint8_t Count()
{
    // Entries before the first 255 in the 65-slot list.
    return List_U8_Count(g_MapView.kuniList, KUNI_COUNT);
}

void Add(int kuni)
{
    // An invalid province is ignored. A province already listed, or a list with no free 255 slot,
    // leaves the list unchanged.
    if (Kuni_IsValid(kuni)) List_U8_AddUnique(g_MapView.kuniList, kuni, KUNI_COUNT);
}

// Appends the provinces first..end-1 after the entries the list holds, up to its end.
uint8_t Append_Range(uint8_t first, uint8_t end)
{
    // Writes after the current entries without checking for repeats, so a province already listed
    // can appear twice. Three entries plus region range 2..11 fills slots 3..11 and returns 12.
    uint8_t n = Count();
    for (int p = first; p < end && n < KUNI_COUNT; ++p) g_MapView.kuniList[n++] = static_cast<uint8_t>(p);
    return n;
}

}  // namespace

uint8_t Map_KuniHighlight_Fill(uint8_t kind, int16_t key, uint8_t clearFirst)
{
    if (kind > HIGHLIGHT_KINRIN) return g_lastHighlight;
    uint8_t* list = g_MapView.kuniList;
    // Without clearing, the kinds that use Add fill the free slots after the entries already
    // there.
    if (clearFirst != 0) List_U8_Fill(std::span<uint8_t>(list, KUNI_COUNT), 255, KUNI_COUNT);
    const int clan = Clan_Index(key);
    uint8_t result = 0;
    switch (kind) {
    case HIGHLIGHT_CLAN_SIRO:
        for (const Siro& s : g_Siro) {
            if (Clan_Index(s.ownerClan) == clan) Add(s.kuni);
        }
        result = Count();
        break;
    case HIGHLIGHT_CLAN_RULED: {
        // Writes from slot 0 and counts only what it writes. Without clearFirst, older entries
        // after n remain in the list but are not counted.
        uint8_t n = 0;
        for (int p = 0; p < KUNI_COUNT; ++p) {
            if (Clan_Index(g_Kuni[p].shihai) == clan) list[n++] = static_cast<uint8_t>(p);
        }
        result = n;
        break;
    }
    case HIGHLIGHT_CHIHOU:
    case HIGHLIGHT_CHIHOU_B: {
        uint8_t first = 0;
        uint8_t end = 0;
        // A region out of range leaves first = end = 0, so nothing is appended and the current
        // count is returned.
        if (key >= 0 && key < CHIHOU_COUNT) {
            if (kind == HIGHLIGHT_CHIHOU) {
                Chihou_KuniRange_Get(static_cast<uint8_t>(key), &first, &end);
            } else {
                ChihouB_KuniRange_Get(static_cast<uint8_t>(key), &first, &end);
            }
        }
        result = Append_Range(first, end);
        break;
    }
    case HIGHLIGHT_HONJOU:
        // The clan is checked before it indexes g_Daimyouke.
        if (clan < CLAN_COUNT) {
            const int16_t h = g_Daimyouke[clan].honjou;
            if (Siro_IsValid(h)) Add(g_Siro[h].kuni);
        }
        result = Count();
        break;
    case HIGHLIGHT_CHIHOU_B_KUNI:
        for (int p = 0; p < KUNI_COUNT; ++p) {
            // A key outside the region numbers matches no province and returns the current count.
            if (g_Kuni[p].chihouB == key) Add(p);
        }
        result = Count();
        break;
    case HIGHLIGHT_GROUP_SIRO:
        if (Group_IsValid(key)) {
            for (const Siro& s : g_Siro) {
                if (s.ownerGroup == key) Add(s.kuni);
            }
        }
        result = Count();
        break;
    case HIGHLIGHT_KINRIN:
        if (Kuni_IsValid(key)) {
            for (uint8_t k : g_Kuni[key].kinrin) {
                // A 255 is skipped rather than ending the loop, so all 10 entries are read whether
                // or not the list has an end mark.
                if (k != 255) Add(k);
            }
        }
        result = Count();
        break;
    default:
        break;
    }
    g_lastHighlight = result;
    return result;
}

void Map_Highlight_One(uint8_t kuni)
{
    // Clears all 65 slots and sets the count before painting, so the paint sees only this
    // province.
    List_U8_Fill(g_MapView.kuniList, 255, KUNI_COUNT);
    g_MapView.kuniList[0] = kuni;
    g_MapView.kuniCount = 1;
    Map_ProvinceList_Paint();
}

void StatusLine_Text_Draw(const char* text)
{
    if (text == nullptr) return;
    if (g_MapView.mapMode != 0) {
        Text_DrawLines(text, 0, 160, 524);
    } else {
        Text_DrawLines(text, 0, 16, 540);
    }
}

int32_t Message_WaitTime_Get(uint8_t kind, int16_t a, int16_t b)
{
    int32_t t = 0;
    // Turns on the AppState wait: equal a and b with kind 2 gives 2000 + 2000 = 4000 ms.
    if (g_AppState.messageWait == 1) t = (a == b) ? 2000 : 1000;
    if (kind == 1) t += 800;
    if (kind == 2) t += 2000;
    return t;
}

int32_t Text_WideLength_Get(const char* text, int8_t limit)
{
    if (text == nullptr) return 0;
    int32_t n = 0;
    while (n < limit && text[n] != '\0') ++n;
    return n / 2;
}
