// A record at its none values: every link field -1 (or 255 for a byte), every list at its
// end mark, the clan's planning area at none, the rest zero. A free record of a table and a
// record numbered but not yet filled look like this. Whoever fills in a record afterwards
// sets its own starting values on top (a level, a lifespan, a castle's order ...).
//
// Header-only, so that the tools which compose the scenario files share the same knowledge
// without linking the game.
#pragma once

#include <cstdint>
#include <cstring>

#include "tables/busho.h"
#include "tables/busho_group.h"
#include "tables/daimyouke.h"
#include "tables/kuni.h"
#include "tables/record_ids.h"
#include "tables/scenario_tables.h"
#include "tables/siro.h"
#include "tables/sys_data.h"

// The general `number` with no clan, group, post, castle, kin, retainers or levies.
inline void Busho_Record_Clear(Busho* b, int16_t number)
{
    std::memset(b, 0, sizeof *b);
    b->number = number;
    b->clan = -1;
    b->group = -1;
    b->post = POST_NONE;
    b->homeCastle = -1;
    b->stationCastle = -1;
    b->marchTarget = -1;
    b->kanshoku = -1;
    b->originClan = -1;
    b->originGroup = -1;
    b->kin = -1;
    b->kinProvince = -1;
    b->special = -1;
    for (int16_t& y : b->yoriki) y = -1;
    b->yorioya = -1;
    for (BushoLevy& l : b->levy) l = BushoLevy{-1, 0};
    for (BushoLevy& l : b->planLevy) l = BushoLevy{-1, 0};
    b->renamesPending = -1;
    b->level = 1;
}

// The group `number`, gone: no head, heirs, home castle, master or relations.
inline void BushoGroup_Record_Clear(BushoGroup* g, int16_t number)
{
    std::memset(g, 0, sizeof *g);
    g->number = number;
    g->head = -1;
    for (int16_t& h : g->heirs) h = -1;
    g->homeCastle = -1;
    g->masterClan = -1;
    for (GroupClanSlot& s : g->kankei) s = GroupClanSlot{CLAN_NONE, 0, 0, 0};
    for (GroupGroupSlot& s : g->groupKankei) s = GroupGroupSlot{-1, 0, 0};
    g->gone = 1;
}

// The castle `number` with no owner, lord, port, sea area, former owner, besieger or roads.
inline void Siro_Record_Clear(Siro* s, int16_t number)
{
    std::memset(s, 0, sizeof *s);
    s->number = number;
    s->ownerClan = -1;
    s->ownerGroup = -1;
    s->lord = -1;
    s->lordClass = -1;
    s->minato = -1;
    s->suiiki = SUIIKI_COUNT;
    s->teppouSeisan = -1;
    s->formerClan = -1;
    s->formerGroup = -1;
    s->kakomiClan = -1;
    s->changesPending = -1;
    for (SiroLink& l : s->michi) l.neighbour = -1;
}

// The clan `index`, gone: no head, main castle, title or heirs, neutral towards every other
// clan, and its planning area at none.
inline void Daimyouke_Record_Clear(Daimyouke* d, uint8_t index)
{
    std::memset(d, 0, sizeof *d);
    d->index = index;
    d->toushu = -1;
    d->honjou = -1;
    d->kanshoku = KANS_NONE;
    d->bakufuPost = 255;
    d->repBase = 5;
    d->repBonus = 10;
    d->marriageKin = 3;
    for (int16_t& h : d->yotsugi) h = -1;
    for (int k = 0; k < CLAN_COUNT; ++k) {
        GaikouEntry& e = d->gaikou[k];
        e.kind = (k == index) ? KANKEI_SELF : KANKEI_NASHI;
        e.kankei = 50;
        e.shinkou = 50;
    }
    for (NaiouEntry& n : d->naiouYotei) n.busho = -1;
    for (HouimouEntry& h : d->houimou) h = HouimouEntry{255, 0};
    d->gone = 1;

    // Planning area: every field that names a clan, province or castle starts at none.
    for (TargetKuniEntry& t : d->targetKuni) t = TargetKuniEntry{-1, 0};
    std::memset(d->keepAllies, CLAN_NONE, sizeof d->keepAllies);
    std::memset(d->keepPacts, CLAN_NONE, sizeof d->keepPacts);
    std::memset(d->keepDependants, CLAN_NONE, sizeof d->keepDependants);
    std::memset(d->courtNearby, CLAN_NONE, sizeof d->courtNearby);
    for (int16_t& c : d->tozamaGroups) c = -1;
    for (int16_t& c : d->gouzokuGroups) c = -1;
    d->planClanA = -1;
    d->planClanB = -1;
    d->fixedGouzokuGroup = -1;
    d->objectiveKuni = 255;
    for (int16_t& c : d->mokuhyouJou) c = -1;
    for (int16_t& c : d->shuuketsuJou) c = -1;
    d->courtStrongA = -1;
    d->courtStrongB = -1;
    std::memset(d->enemyCamp, 0xFF, sizeof d->enemyCamp);
    for (int16_t& v : d->campRatio) v = -1;
    for (KuniValueEntry& k : d->kuniJuuyou) k = KuniValueEntry{255, {0, 0, 0}, -1};
    for (KuniValueEntry& k : d->hyoutekiKuni) k = KuniValueEntry{255, {0, 0, 0}, -1};
    d->hyoutekiClan = -1;
    std::memset(d->plannedActions, 0xFF, sizeof d->plannedActions);
    d->partnerClan = -1;
    for (int16_t& c : d->yasenCastles) c = -1;
    for (int16_t& c : d->munebetsuCastles) c = -1;
    for (int16_t& c : d->gunCastles) c = -1;
    d->newHonjou = -1;
}

// The province `index` with no neighbour lists, ruler or governor.
inline void Kuni_Record_Clear(Kuni* k, uint8_t index)
{
    std::memset(k, 0, sizeof *k);
    k->index = index;
    std::memset(k->kinrin, 0xFF, sizeof k->kinrin);
    std::memset(k->rinkoku, 0xFF, sizeof k->rinkoku);
    k->shihai = -1;
    k->taishu = -1;
}

// The sea area `index` with no neighbouring areas.
inline void Suiiki_Record_Clear(Suiiki* s, uint8_t index)
{
    std::memset(s, 0, sizeof *s);
    s->index = index;
    std::memset(s->rinkai, 0xFF, sizeof s->rinkai);
}

// The system block with every paramount-lord turn inactive.
inline void SysData_Clear(SysData* s)
{
    std::memset(s, 0, sizeof *s);
    std::memset(s->haouTurns, 0xFF, sizeof s->haouTurns);
}
