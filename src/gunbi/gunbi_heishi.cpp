// 兵士募集 (recruiting soldiers) and 鉄砲購入 (buying guns): the recruiting maximum, the gun
// price and CP, and the staged executors that hand what one general cannot take to the next.
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_index.h"
#include "gunbi/gunbi_work.h"

#include "tables/list_helpers.h"

namespace {

void Amount_Set(uint32_t amount)
{
    g_ListWidget.amount = amount > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(amount);
}

// The general's gun capacity: soldiers x min(y, c) / 100.
uint32_t Teppou_Capacity_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    int y = (static_cast<int>(g_SysData.year) - 1540) / 2;
    if (y < 0) y = 0;
    const int c = 10 + Busho_Chibo_Get(busho) / 8;
    const int share = y < c ? y : c;
    return static_cast<uint32_t>(g_Busho[busho].heishi) * static_cast<uint32_t>(share) / 100u;
}

// Cuts the amount to what the funds pay for, then pays it.
void Teppou_Purchase_Pay()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const uint32_t funds = Clan_Funds_Get(clan);
    const uint32_t unit = Gunbi_TeppouUnit_Get(Work_Siro(), Work_Busho());
    uint32_t amount = Gunbi_Amount_Get();
    // The largest amount whose price the funds cover (one gun at a time down).
    const uint64_t affordable = funds / unit;
    if (amount > affordable) amount = static_cast<uint32_t>(affordable);
    Amount_Set(amount);
    const uint64_t price = uint64_t{amount} * unit;
    if (amount != 0 && Gunbi_Funds_Cover(clan, price)) Clan_Funds_Pay(clan, price);
}

uint32_t Busho_HeishiRoom_Get(int16_t busho)
{
    const Busho& b = g_Busho[busho];
    return b.heishiMax > b.heishi ? static_cast<uint32_t>(b.heishiMax - b.heishi) : 0u;
}

}  // namespace

uint32_t Gunbi_BoshuuRoom_Get(int16_t castle, int16_t busho)
{
    if (!Siro_IsValid(castle)) return 0;
    uint64_t room = Busho_IsValid(busho) ? Busho_HeishiRoom_Get(busho) : 0u;
    for (int16_t b : Gunbi_UsableAt_Get(castle)) {
        if (b == busho || g_Busho[b].acted == 1) continue;
        room += Busho_HeishiRoom_Get(b);
    }
    return room > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(room);
}

void Gunbi_BoshuuMax_Get()
{
    const int16_t castle = Work_Siro();
    if (castle < 0) {
        g_ListWidget.amountMax = 0;
        return;
    }
    // The chosen general once one is picked, else the first visible row of the list.
    int16_t busho = Work_Busho();
    if (busho < 0) busho = Work_BushoA_Get(g_CommandWork.bushoTop);
    const Siro& s = g_Siro[castle];
    const uint64_t kokudaka = s.kokudaka > 0 ? static_cast<uint64_t>(s.kokudaka) : 0u;
    const uint64_t base = kokudaka / 100u + s.joukamachi;
    const uint64_t p = busho >= 0 ? Busho_Seiji_Get(busho) : 0;
    uint64_t max = (p * base) / 100u * 125u / 100u;
    if (!Clan_IsNone(s.ownerClan) && Clan_IsValid(s.ownerClan)) {
        const uint32_t funds = Clan_Funds_Get(static_cast<uint8_t>(Clan_Index(s.ownerClan)));
        if (funds < max * 10u) max = funds / 10u;
    }
    // Never more than the generals at the castle can take: a recruit nobody takes is not paid.
    const uint32_t room = Gunbi_BoshuuRoom_Get(castle, busho);
    if (room < max) max = room;
    g_ListWidget.amountMax = max > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(max);
}

void Gunbi_HeishiBoshuu_Exec(uint8_t stage)
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t castle = Work_Siro();
    const int16_t busho = Work_Busho();
    if (clan == CLAN_NONE || castle < 0 || busho < 0) return;
    Siro& s = g_Siro[castle];
    Busho& b = g_Busho[busho];
    uint32_t amount = Gunbi_Amount_Get();
    if (stage == 0) {
        // Only what the generals at the castle can take is raised and paid for.
        const uint32_t room = Gunbi_BoshuuRoom_Get(castle, busho);
        if (room < amount) amount = room;
        // The yield falls by the amount raised, before the funds cut it.
        Sat_S32_Sub(s.kokudaka, amount > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(amount));
        Sat_U8_Sub(s.shuukaku, 10);
        Sat_U8_Sub(s.chian, 5);
        const uint32_t funds = Clan_Funds_Get(clan);
        if (funds < uint64_t{amount} * 10u) amount = funds / 10u;
        Clan_Funds_Pay(clan, uint64_t{amount} * 10u);
    }
    const uint32_t room = b.heishiMax > b.heishi ? static_cast<uint32_t>(b.heishiMax - b.heishi) : 0u;
    if (room < amount) {
        b.heishi = static_cast<uint16_t>(b.heishi + room);
        amount -= room;
    } else {
        b.heishi = static_cast<uint16_t>(b.heishi + amount);
        amount = 0;
    }
    Amount_Set(amount);
    Busho_Seijiryoku_Grow(busho);
    Busho_Keiken_Grow(busho);
    b.acted = 1;
    s.doneRecruit = 1;
    if (Gunbi_PlayerActs()) {
        int32_t soldiers = b.heishi;
        Gunbi_Result_Set(&soldiers, nullptr, busho, g_ClanLists.gunbiRecordB);
    }
    if (amount != 0) {
        Gunbi_BushoList_Build(1, g_CommandWork.siroRowA);
        if (g_CommandWork.bushoCountA > 0) {
            // A further general takes the rest; the CP waits for the end.
            g_ListWidget.listSide = 1;
            Gunbi_Finish();
            return;
        }
    }
    // Used up, or nobody can take the rest (stage 0 cut the amount to the room of the
    // generals at the castle, so a rest here was never raised beyond it).
    Gunbi_Finish();
    Clan_Cp_Pay(clan, 1);
    g_ListWidget.listSide = 0;
    g_ListWidget.amount = 0;
}

uint32_t Gunbi_TeppouUnit_Get(int16_t castle, int16_t busho)
{
    int a = castle >= 0 && castle < SIRO_COUNT ? 20 - g_Siro[castle].teppouSeisan : 20;
    if (a < 0) a = 0;
    int y = 1570 - static_cast<int>(g_SysData.year);
    if (y < 0) y = 0;
    const int f = (300 - static_cast<int>(Busho_Seiji_Get(busho))) / 200;
    int unit = (a + y + 20) * f;
    if (unit < 15) unit = 15;
    return static_cast<uint32_t>(unit);
}

uint32_t Gunbi_TeppouCost_Get()
{
    const uint64_t price = uint64_t{Gunbi_Amount_Get()} * Gunbi_TeppouUnit_Get(Work_Siro(), Work_Busho());
    return price > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(price);
}

uint8_t Gunbi_TeppouCp_Get(int16_t castle)
{
    const int seisan = castle >= 0 && castle < SIRO_COUNT ? g_Siro[castle].teppouSeisan : 0;
    const int c = (129 - seisan) / 20;
    return static_cast<uint8_t>(c < 1 ? 1 : c);
}

void Gunbi_TeppouCp_Pay()
{
    Clan_Cp_Pay(Gunbi_Acting_Get(), Gunbi_TeppouCp_Get(Work_Siro()));
}

void Gunbi_TeppouKounyuu_Exec()
{
    const int16_t busho = Work_Busho();
    if (Gunbi_Acting_Get() == CLAN_NONE || Work_Siro() < 0 || busho < 0) return;
    Teppou_Purchase_Pay();
    g_ListWidget.listSide = 1;
    if (Gunbi_PlayerActs()) {
        int32_t guns = g_Busho[busho].teppou;
        Gunbi_Result_Set(&guns, nullptr, busho, g_ClanLists.gunbiRecordB);
    }
    Gunbi_Finish();
    g_CommandWork.bushoTop = 0;
    ListWidget_Setup(LISTKIND_COMMAND, g_CommandWork.bushoCountA, 122);
}

void Gunbi_TeppouHaibun_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t castle = Work_Siro();
    const int16_t busho = Work_Busho();
    if (clan == CLAN_NONE || castle < 0 || busho < 0) return;
    g_CommandWork.bushoTop = 0;
    Busho& b = g_Busho[busho];
    const uint32_t capacity = Teppou_Capacity_Get(busho);
    if (g_ListWidget.listSide == 0 || !Gunbi_PlayerActs()) Teppou_Purchase_Pay();
    const int32_t before = b.teppou;
    uint32_t amount = Gunbi_Amount_Get();
    const uint32_t room = capacity > b.teppou ? capacity - b.teppou : 0u;
    if (room < amount) {
        b.teppou = static_cast<uint16_t>(b.teppou + room);
        amount -= room;
    } else {
        b.teppou = static_cast<uint16_t>(b.teppou + amount);
        amount = 0;
    }
    Amount_Set(amount);
    Busho_Keiken_Grow(busho);
    Busho_Seijiryoku_Grow(busho);
    b.acted = 1;
    Sat_U8_AddCap(g_Siro[castle].chian, 1, 200);
    const bool player = Gunbi_PlayerActs() != 0;
    if (player) {
        int32_t guns = b.teppou;
        int32_t was = before;
        Gunbi_Result_Set(&guns, &was, busho, g_ClanLists.gunbiRecordB);
    }
    if (amount != 0) {
        Gunbi_BushoList_Build(2, g_CommandWork.siroRowA);
        for (int16_t i = 0; i < g_CommandWork.bushoCountA && i < CW_BUSHO_MAX; ++i) {
            const int16_t w = Work_BushoA_Get(i);
            if (w >= 0 && g_Busho[w].teppou < Teppou_Capacity_Get(w)) {
                // One general served, guns remain for the next; the CP waits.
                if (player) g_CommandWork.step = GSTEP_HANDOUT;
                return;
            }
        }
    }
    g_Siro[castle].doneGuns = 1;
    Gunbi_Finish();
    Gunbi_TeppouCp_Pay();
    g_ListWidget.listSide = 0;
    if (amount != 0) g_ListWidget.amount = 0;
}
