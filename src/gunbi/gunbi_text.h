// The shared layout of the armament window's texts: the list header at (490, 282), eight
// rows of 19 pixels from y 308, the prompt at (16, 540) and a second result line at
// (16, 556); the province list, the castle lists and the general layouts.
#pragma once

#include <cstdint>

enum : uint8_t {
    // castle list variants
    SIROLIST_STANDARD = 0,
    SIROLIST_TEPPOU = 1,    // 生産数 column
    SIROLIST_HYOUROU = 2,   // 兵糧 column
    SIROLIST_SHIPS = 3,
    // general layouts
    BUSHOLAYOUT_G1_BUYU = 0,
    BUSHOLAYOUT_G1_SEIJI = 1,
    BUSHOLAYOUT_G2 = 2,
    BUSHOLAYOUT_G2_CHIBO = 3,
    BUSHOLAYOUT_G3 = 4,
};

void GText_Header(const char* text, int8_t font);
void GText_Prompt(const char* text);
void GText_Line2(const char* text);
// "%s %s" of the general's family and given names (fields bounded by their width).
void GText_NamePrompt(char* out, int size, int16_t busho);
// The same run together ("%s%s").
void GText_NameList(char* out, int size, int16_t busho);
// The castle's, province's, clan's and group's names, bounded by their fields.
void GText_SiroName(char* out, int size, int16_t castle);
void GText_KuniName(char* out, int size, uint8_t kuni);
void GText_ClanName(char* out, int size, uint8_t clan);
void GText_GroupName(char* out, int size, int16_t group);

// The province list rows (header "国名").
void GText_KuniList();
// A castle list (list A, or list B for the target lists) with the variant's header.
void GText_SiroList(uint8_t variant, bool listB);
// General list A (or B) in the layout, red rows for marked generals unless `plain`.
void GText_BushoList(uint8_t layout, bool listB, bool plain = false);
// The chosen general (list A at the chosen row).
int16_t GText_Chosen_Get();

// The text painters of the armament screens and of the stratagem screens.
void Gunbi_HeishiBoshuuText_Draw(uint8_t n);
void Gunbi_TeppouKounyuuText_Draw(uint8_t n);
void Gunbi_KenzouText_Draw(uint8_t n);
void Gunbi_ChuuryuuText_Draw(uint8_t n);
void Gunbi_ChuuryuuKaijoText_Draw(uint8_t n);
void Gunbi_ChikujouText_Draw(uint8_t n);
void Gunbi_FushinText_Draw(uint8_t n);
void Gunbi_HyourouZoukaText_Draw(uint8_t n);
void Gunbi_HaijouText_Draw(uint8_t n);
void Bouryaku_SiroHakaiText_Draw(uint8_t n);
void Bouryaku_HyourouGenshouText_Draw(uint8_t n);
void Bouryaku_SiroKonranText_Draw(uint8_t n);
void Bouryaku_NaiouText_Draw(uint8_t n);
void Bouryaku_ChouryakuText_Draw(uint8_t n);
void Bouryaku_FuonkaText_Draw(uint8_t n);
