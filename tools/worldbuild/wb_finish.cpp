// Values that follow from others, and the invariants every scenario must keep.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "wb.h"

namespace wb {

namespace {

// The records keep a clan number in a signed byte, so reading it as unsigned turns the none value
// -1 into 255 and leaves the clan numbers 0..101 as they are.
int Clan8(int8_t v) { return static_cast<uint8_t>(v); }  // 255 none
// A general counts as in play only when he has appeared, has been placed and is alive. The lord,
// post 3, group-member and stationing checks below use this test.
bool InPlay(const Busho& b) { return b.appeared == 1 && b.unplaced == 0 && b.dead == 0; }

std::string Num(long long v) { return std::to_string(v); }

}  // namespace

// The order of the steps matters. Derived castle values and pending counts come first and are
// filled even without people. The people checks follow. Lord classes are computed before the
// stationing check that reads them. Exclaves are checked last, once owners and main castles are
// settled. An error never stops the pass, so later values are still filled.
void World_Finish(World* w, Diag* diag)
{
    // This is the folder prefix of every message, e.g. scenario 2 gives "s2/".
    std::string sp(1, 's');
    sp += Num(w->scenario);
    sp += '/';

    // ---- castles: economy values derived from yield, town and mine
    for (int c = 0; c < kSiro; ++c) {
        Siro& s = w->siro[c];
        // Unused castles keep the cleared record and get no derived values.
        if (!w->castle[c].used) continue;
        const Kuni& k = w->kuni[s.kuni];
        // A zero here means the source gave no value, so a castle can never start at 0 order or
        // support: it becomes 100.
        if (s.chian == 0) s.chian = 100;
        if (s.support == 0) s.support = 100;
        if (s.drift100 == 0) s.drift100 = 50;
        // Farm levy yield is the share of the yield not yet split from farming. For example,
        // kokudaka 200000 with heinouBunri 30 gives 200000 × 70 / 100 = 140000. A split above 100
        // counts as 100 and gives 0. The result is capped at 1000000.
        long long ny = static_cast<long long>(s.kokudaka) * (100 - std::min<int>(s.heinouBunri, 100)) / 100;
        s.nouheiYield = static_cast<int32_t>(std::min<long long>(ny, 1000000));
        // Retainer base is the split-off yield plus 15 per point of town and mine, with a negative
        // mine counted as 0. For example, 200000 − 140000 + 15 × (20 + 0) = 60300, clamped to
        // 0..1000000.
        long long hb = static_cast<long long>(s.kokudaka) - s.nouheiYield + 15LL * (s.joukamachi + std::max(0, s.kouzan));
        s.hatamotoBase = static_cast<int32_t>(std::clamp<long long>(hb, 0, 1000000));
        // For example, a yield of 140000 at levyRate 500 gives 140000 × 500 / 10000 = 7000. Then
        // the levy on hand starts at three quarters of that, 5250. The cap of 60000 keeps the
        // value inside uint16_t.
        if (s.levyMax == 0) s.levyMax = static_cast<uint16_t>(std::min<long long>(60000, static_cast<long long>(s.nouheiYield) * s.levyRate / 10000));
        if (s.nouhei == 0) s.nouhei = static_cast<uint16_t>(s.levyMax * 3 / 4);
        // An unset levy quality is taken from the troop quality of the castle's province.
        if (s.levyQuality == 0) s.levyQuality = k.heishitsu;
        // Both seen counts start equal to the actual levy, so the castle shows its true strength
        // at the start.
        if (s.nouheiSeenWide == 0) s.nouheiSeenWide = s.nouhei;
        if (s.nouheiSeenNarrow == 0) s.nouheiSeenNarrow = s.nouhei;
    }

    // ---- schedules: one castle's (one general's) records next to each other, pending counts
    std::stable_sort(w->kaisr.begin(), w->kaisr.end(), [&](const Kaisr& a, const Kaisr& b) {
        // The sort key of a record is the position of the first record with the same castle.
        // Castles are therefore ranked by where they first appear, and stable_sort keeps each
        // castle's own records in their source order.
        auto firstOf = [&](uint16_t castle) {
            for (size_t i = 0; i < w->kaisr.size(); ++i) if (w->kaisr[i].castle == castle) return i;
            return w->kaisr.size();
        };
        return firstOf(a.castle) < firstOf(b.castle);
    });
    // A castle with n change records gets n − 1 pending. For example, a single record gives 0 and
    // three give 2.
    std::map<int, int> changes;
    for (const Kaisr& k : w->kaisr) ++changes[k.castle];
    for (auto [c, n] : changes) w->siro[c].changesPending = static_cast<int8_t>(std::min(n, 255) - 1);
    std::map<int, int> renames;
    // Renames are counted per general. The unlisted-general error is raised here, before the list
    // is regrouped below, because afterwards the index i would no longer match kaibsRow.
    for (size_t i = 0; i < w->kaibs.size(); ++i) {
        const Kaibs& k = w->kaibs[i];
        ++renames[k.general];
        if (w->peoplePresent && !w->bushoUsed[k.general])
            diag->Error(sp + "kaibs.tsv", i < w->kaibsRow.size() ? w->kaibsRow[i] : 0,
                        "rename of a general who is not listed", Num(k.general));
    }
    {
        // Each general's renames are gathered behind his first one. Within a general the file
        // order is kept, and generals are ordered by first appearance. For example, the generals
        // A, B, A become A, A, B.
        std::vector<Kaibs> sorted;
        std::vector<bool> done(w->kaibs.size(), false);
        for (size_t i = 0; i < w->kaibs.size(); ++i) {
            if (done[i]) continue;
            for (size_t j = i; j < w->kaibs.size(); ++j)
                if (!done[j] && w->kaibs[j].general == w->kaibs[i].general) { sorted.push_back(w->kaibs[j]); done[j] = true; }
        }
        w->kaibs = sorted;
    }
    // As with castles, the pending count is the general's number of renames minus one.
    for (auto [g, n] : renames) {
        w->busho[g].renamesPending = static_cast<int8_t>(std::min(n, 255) - 1);
    }

    // Without people only the castle values and pending counts are filled, and every people check
    // is skipped. A missing year gets 1537 for scenario 1 and 1557 otherwise, with 1650 as the
    // last year.
    if (!w->peoplePresent) {
        // No people yet: a world of empty castles. The year still has to be a real one.
        if (w->sys.year == 0) {
            w->sys.year = static_cast<uint16_t>(w->scenario == 1 ? 1537 : 1557);
            w->sys.endYear = 1650;
        }
        return;
    }

    // ---- system block
    if (w->sys.year == 0) diag->Error(sp + "sys.tsv", 0, "the year must be given and non-zero", "");
    // Turns run 0..5, so any higher value is rejected.
    if (w->sys.turn > 5) diag->Error(sp + "sys.tsv", 0, "turn is 0..5", Num(w->sys.turn));
    // A last year of 0 counts as not given and passes.
    if (w->sys.endYear != 0 && w->sys.endYear < w->sys.year)
        diag->Error(sp + "sys.tsv", 0, "the last year lies before the first", Num(w->sys.endYear));
    // Guns reach the country in 1540..1544 (at the latest in the last turn of 1544) and are made
    // at the castles from then on: a start before 1540 has neither, a start after 1544 has both,
    // and at least one castle where guns can be bought.
    {
        // The count covers used castles with any gun making. On a tie, best keeps the first
        // castle, because the comparison is strict. With no used castle, best stays −1.
        int makers = 0, best = -1, bestCastle = -1;
        for (int c = 0; c < kSiro; ++c) {
            if (!w->castle[c].used) continue;
            int v = w->siro[c].teppouSeisan;
            makers += v > 0;
            if (v > best) { best = v; bestCastle = c; }
        }
        const std::string yf = sp + "sys.tsv";
        // teppouDenrai is a 0/1 flag. In 1540..1544 either value passes these two checks.
        if (w->sys.year < 1540 && w->sys.teppouDenrai != 0)
            diag->Error(yf, 0, "guns have not arrived before 1540", Num(w->sys.year));
        if (w->sys.year > 1544 && w->sys.teppouDenrai != 1)
            diag->Error(yf, 0, "guns have arrived after 1544", Num(w->sys.year));
        if (w->sys.teppouDenrai == 0 && makers > 0)
            diag->Error(sp + "holdings.tsv", 0, "a castle makes guns before their arrival",
                        Num(bestCastle) + ": " + Num(best));
        // The best castle must exceed the buy level. For example, a highest gun making of 11 fails
        // and 12 passes.
        if (w->sys.teppouDenrai == 1 && best <= kGunBuyLevel)
            diag->Error(sp + "holdings.tsv", 0, "no castle makes enough guns to buy them after their arrival",
                        "the highest gun making is " + Num(best) + ", buying needs above " + Num(kGunBuyLevel));
    }

    // ---- generals: derived values and the invariants of the roster
    const std::string gf = sp + "generals.tsv";
    for (int i = 0; i < kBusho; ++i) {
        Busho& b = w->busho[i];
        if (!w->bushoUsed[i]) continue;
        // Numbers 2959..2978 want special 3 and 2999 wants 5. Numbers 2979..2998 want 4 but also
        // accept 5. For example, 2980 with special 5 passes, while 2960 with 5 fails.
        if (i >= 2959 && i <= 2999) {
            int want = i <= 2978 ? 3 : (i <= 2998 ? 4 : 5);
            if (b.special != want && !(i > 2978 && i < 2999 && b.special == 5))
                diag->Error(gf, w->bushoRow[i], "generals 2959..2999 are reserved for uprising leaders",
                            Num(i) + " has special " + Num(b.special));
        }
        // Dead generals, and generals who appeared but are unplaced, must hold nothing. Only the
        // first retainer slot is looked at. A dead general must also have no origin clan, origin
        // group or kin.
        if (b.dead || (b.appeared && b.unplaced)) {
            bool holds = b.post != 255 || b.homeCastle != -1 || b.stationCastle != -1 || b.marchTarget != -1 ||
                         b.marching != 0 || Clan8(b.clan) != 255 || b.group != -1 || b.yorioya != -1 ||
                         b.yoriki[0] != -1;
            if (b.dead) holds = holds || Clan8(b.originClan) != 255 || b.originGroup != -1 || b.kin != -1;
            if (holds)
                diag->Error(gf, w->bushoRow[i], b.dead ? "a dead general holds nothing" : "a general out of service holds no post, castle, clan or group",
                            Num(i));
        }
        // An unset soldier cap comes from the stipend. For example, a stipend of 40000 gives 200 +
        // 40000 × 250 / 10000 = 1200. The soldiers on hand are filled only together with a derived
        // cap.
        if (b.heishiMax == 0 && !b.dead) {
            b.heishiMax = static_cast<uint16_t>(std::min<long long>(60000, 200 + static_cast<long long>(b.stipend) * 250 / 10000));
            if (b.heishi == 0) b.heishi = b.heishiMax;
        }
        if (b.heishi > 60000) diag->Error(gf, w->bushoRow[i], "soldiers above 60000", Num(i));
        // Troop quality is derived only when the home castle is a valid number. It comes from that
        // castle's province.
        if (b.troopQuality == 0 && b.homeCastle >= 0 && b.homeCastle < kSiro)
            b.troopQuality = w->kuni[w->siro[b.homeCastle].kuni].heishitsu;
        // A zero file record points the general at his own number.
        if (b.fileRecord == 0) b.fileRecord = static_cast<uint16_t>(i);
        // References
        auto castleOk = [&](int16_t c) { return c == -1 || (c >= 0 && c < kSiro && w->castle[c].used); };
        if (!castleOk(b.homeCastle) || !castleOk(b.stationCastle) || !castleOk(b.marchTarget))
            diag->Error(gf, w->bushoRow[i], "general names a castle that does not exist", Num(i));
        int clan = Clan8(b.clan);
        if (clan != 255 && (clan >= kClan || !w->clanUsed[clan]))
            diag->Error(gf, w->bushoRow[i], "general serves a clan that is not listed", Num(i) + " clan " + Num(clan));
        if (b.group != -1 && (b.group < 0 || b.group >= kGroup || !w->groupUsed[b.group]))
            diag->Error(gf, w->bushoRow[i], "general belongs to a group that is not listed", Num(i) + " group " + Num(b.group));
        // Post 255 means no post. Any other value must lie in 0..4.
        if (b.post > 4 && b.post != 255) diag->Error(gf, w->bushoRow[i], "post is 0..4 or 255", Num(i));
        // The title is read as an unsigned byte, where 255 means none.
        int k = static_cast<uint8_t>(b.kanshoku);
        if (k != 255 && k >= kKans) diag->Error(gf, w->bushoRow[i], "court title out of range", Num(i));
    }
    // Patron and retainers name each other.
    for (int i = 0; i < kBusho; ++i) {
        // Links must agree in both directions. If 10 lists 12 as a retainer, 12 must name 10 as
        // patron, and the reverse. Each failure is reported on the general being examined.
        const Busho& b = w->busho[i];
        if (!w->bushoUsed[i]) continue;
        for (int16_t r : b.yoriki) {
            if (r == -1) continue;
            if (r < 0 || r >= kBusho || w->busho[r].yorioya != i)
                diag->Error(gf, w->bushoRow[i], "retainer does not name his patron", Num(i) + " lists " + Num(r));
        }
        if (b.yorioya != -1) {
            bool listed = b.yorioya >= 0 && b.yorioya < kBusho &&
                          std::find(std::begin(w->busho[b.yorioya].yoriki), std::end(w->busho[b.yorioya].yoriki), i) !=
                              std::end(w->busho[b.yorioya].yoriki);
            if (!listed) diag->Error(gf, w->bushoRow[i], "patron does not list his retainer", Num(i) + " names " + Num(b.yorioya));
        }
    }

    // ---- castles held: owner, holding group, lord
    const std::string hf = sp + "holdings.tsv";
    // isLord marks every general who lords a used castle. It feeds the post 3 check after this
    // loop.
    std::vector<bool> isLord(kBusho, false);
    for (int c = 0; c < kSiro; ++c) {
        Siro& s = w->siro[c];
        if (!w->castle[c].used) continue;
        int owner = Clan8(s.ownerClan);
        if (owner != 255 && (owner >= kClan || !w->clanUsed[owner]))
            diag->Error(hf, w->holdRow[c], "castle owned by a clan that is not listed", Num(c) + " clan " + Num(owner));
        if (s.ownerGroup != -1 && (s.ownerGroup < 0 || s.ownerGroup >= kGroup || !w->groupUsed[s.ownerGroup]))
            diag->Error(hf, w->holdRow[c], "castle held by a group that is not listed", Num(c) + " group " + Num(s.ownerGroup));
        // A bad lord ends the work on this castle, so its level check below is skipped as well.
        if (s.lord != -1) {
            if (s.lord < 0 || s.lord >= kBusho || !w->bushoUsed[s.lord] || !InPlay(w->busho[s.lord])) {
                diag->Error(hf, w->holdRow[c], "castle lord is not a general in play", Num(c) + " lord " + Num(s.lord));
                continue;
            }
            Busho& l = w->busho[s.lord];
            isLord[s.lord] = true;
            // A lord without a home castle takes the first castle found that he lords.
            if (l.homeCastle == -1) l.homeCastle = static_cast<int16_t>(c);
            // Castles of clan 101 may be lorded by generals of any clan.
            if (owner != 255 && Clan8(l.clan) != owner && owner != 101)
                diag->Error(hf, w->holdRow[c], "castle lord serves another clan than the owner",
                            Num(c) + " lord " + Num(s.lord) + " of clan " + Num(Clan8(l.clan)));
        }
        if (s.level > s.levelMax) diag->Error(hf, w->holdRow[c], "castle level above its maximum", Num(c));
    }
    // Every post 3 general in play must lord at least one castle.
    for (int i = 0; i < kBusho; ++i)
        if (w->bushoUsed[i] && InPlay(w->busho[i]) && w->busho[i].post == 3 && !isLord[i])
            diag->Error(gf, w->bushoRow[i], "a general of post 3 lords a castle", Num(i));

    // ---- groups
    const std::string grf = sp + "groups.tsv";
    int gentry = 0;
    for (int i = 0; i < kGroup; ++i) {
        BushoGroup& g = w->group[i];
        if (!w->groupUsed[i]) continue;
        // A master of 255 means the group serves no clan.
        int master = Clan8(g.masterClan);
        if ((g.kind == 2 || g.kind == 3) && master == 255)
            diag->Error(grf, w->groupRow[i], "groups of kind 2 and 3 serve a master clan", Num(i));
        if ((g.kind == 0 || g.kind == 4 || g.kind == 5) && master != 255)
            diag->Error(grf, w->groupRow[i], "groups of kind 0, 4 and 5 have no master clan", Num(i));
        if (master != 255 && (master >= kClan || !w->clanUsed[master]))
            diag->Error(grf, w->groupRow[i], "group serves a clan that is not listed", Num(i));
        if (g.kind == 4) ++gentry;
        if (g.head != -1 && (g.head < 0 || g.head >= kBusho || !w->bushoUsed[g.head]))
            diag->Error(grf, w->groupRow[i], "group head is not a listed general", Num(i));
        // The succession list starts with the head; the first entry in play heads the group.
        if (g.head != -1 && g.heirs[0] != g.head)
            diag->Error(grf, w->groupRow[i], "the group head stands first in its heirs", Num(i));
        if (g.homeCastle != -1 && (g.homeCastle < 0 || g.homeCastle >= kSiro || !w->castle[g.homeCastle].used))
            diag->Error(grf, w->groupRow[i], "group home castle does not exist", Num(i));
        // masterSlot records whether any filled relation slot already points at the master clan.
        bool masterSlot = false;
        for (const GroupClanSlot& s : g.kankei) {
            if (s.clan == 255) continue;
            if (s.state == 3 && s.clan != master)
                diag->Error(grf, w->groupRow[i], "vassal state 3 only toward the master clan", Num(i) + " toward " + Num(s.clan));
            if (s.state == 3 && g.kind == 4) diag->Error(grf, w->groupRow[i], "a gentry group holds no vassal state", Num(i));
            masterSlot = masterSlot || s.clan == master;
            if (g.kind == 2 && s.clan != master)
                diag->Error(grf, w->groupRow[i], "a group of kind 2 keeps no relation toward other clans",
                            Num(i) + " toward " + Num(s.clan));
        }
        // Kinds 1 and 2 hold a vassal slot toward their master: write it when the sources did not.
        if ((g.kind == 1 || g.kind == 2) && master != 255 && !masterSlot) {
            // The vassal slot is written into the first empty slot with state 3. If every slot is
            // filled, nothing is written.
            for (GroupClanSlot& s : g.kankei)
                if (s.clan == 255) { s = GroupClanSlot{static_cast<uint8_t>(master), 3, 50, 0}; break; }
        }
        // An unset group yield is its castles' yields summed and rounded up to units of 10000. For
        // example, 25000 gives 3 and 0 gives 0.
        if (g.kokudaka == 0) {
            long long sum = 0;
            for (int c = 0; c < kSiro; ++c) if (w->castle[c].used && w->siro[c].ownerGroup == i) sum += w->siro[c].kokudaka;
            g.kokudaka = static_cast<int32_t>((sum + 9999) / 10000);
        }
    }
    // Members agree with their group: kinds 1..3 serve the master clan, kinds 0, 4 and 5 no clan;
    // a group of kind 1..4 has a member in play (else the kind recomputation would change it).
    std::vector<int> members(kGroup, 0);
    for (int i = 0; i < kBusho; ++i) {
        const Busho& b = w->busho[i];
        if (!w->bushoUsed[i] || b.group < 0 || b.group >= kGroup || !w->groupUsed[b.group]) continue;
        const BushoGroup& g = w->group[b.group];
        // Only generals numbered up to 2958 count as members in play, so reserved uprising leaders
        // never keep a group alive.
        if (InPlay(b) && i <= 2958) ++members[b.group];
        if (!InPlay(b)) continue;
        int master = Clan8(g.masterClan);
        // For kinds 1..3 with no master, any clan passes here. That missing master is reported in
        // the group loop above for kinds 2 and 3.
        bool ok = (g.kind >= 1 && g.kind <= 3) ? (Clan8(b.clan) == master || master == 255)
                                               : Clan8(b.clan) == 255;
        if (!ok)
            diag->Error(gf, w->bushoRow[i], "a group member serves his group's master clan (none for kinds 0, 4, 5)",
                        Num(i) + " clan " + Num(Clan8(b.clan)) + ", group " + Num(b.group) + " of kind " +
                            Num(g.kind) + " serving " + Num(master));
    }
    for (int i = 0; i < kGroup; ++i)
        if (w->groupUsed[i] && w->group[i].kind >= 1 && w->group[i].kind <= 4 && members[i] == 0)
            diag->Error(grf, w->groupRow[i], "a group of kind 1..4 has a member in play", Num(i));

    // The count covers every listed group of kind 4, and fewer than five is an error for the whole
    // file.
    if (gentry < 5) diag->Error(grf, 0, "at least five independent gentry groups (kind 4)", Num(gentry));

    // ---- clans
    const std::string cf = sp + "clans.tsv";
    // The error is raised once per province, when its thirteenth main castle is counted.
    std::map<int, int> mainCastlesPerProvince;
    for (int i = 0; i < kClan; ++i) {
        Daimyouke& d = w->clan[i];
        if (!w->clanUsed[i]) continue;
        // A head outside the roster skips the clan and post checks that need his record.
        if (d.toushu < 0 || d.toushu >= kBusho || !w->bushoUsed[d.toushu]) {
            diag->Error(cf, w->clanRow[i], "clan head is not a listed general", Num(i));
        } else {
            const Busho& h = w->busho[d.toushu];
            if (Clan8(h.clan) != i) diag->Error(cf, w->clanRow[i], "clan head serves another clan", Num(i));
            if (h.post != 0) diag->Error(cf, w->clanRow[i], "clan head holds post 0", Num(i));
        }
        if (d.honjou != -1) {
            if (d.honjou < 0 || d.honjou >= kSiro || !w->castle[d.honjou].used) {
                diag->Error(cf, w->clanRow[i], "main castle does not exist", Num(i));
            } else {
                if (Clan8(w->siro[d.honjou].ownerClan) != i) diag->Error(cf, w->clanRow[i], "main castle not owned by the clan", Num(i));
                if (++mainCastlesPerProvince[w->siro[d.honjou].kuni] == 13)
                    diag->Error(cf, w->clanRow[i], "more than 12 clans with their main castle in one province",
                                Num(w->siro[d.honjou].kuni));
                // Main castle quality is filled only when the main castle is valid. It takes the
                // troop quality of that castle's province.
                if (d.hatamotoQuality == 0) d.hatamotoQuality = w->kuni[w->siro[d.honjou].kuni].heishitsu;
            }
        }
        // The head stands first in his heir list: a head found anywhere else is not the rightful one.
        if (d.toushu != -1 && d.yotsugi[0] != d.toushu)
            diag->Error(cf, w->clanRow[i], "the head stands first in the clan's heir list", Num(i));
        // Heirs are listed generals of the clan, or of it by origin while they have not appeared.
        for (int16_t h : d.yotsugi) {
            if (h == -1) continue;
            // An heir must be alive. He either serves the clan or has not yet appeared and has it
            // as his origin clan.
            bool ok = h >= 0 && h < kBusho && w->bushoUsed[h] && !w->busho[h].dead &&
                      (Clan8(w->busho[h].clan) == i || (!w->busho[h].appeared && Clan8(w->busho[h].originClan) == i));
            if (!ok) diag->Error(cf, w->clanRow[i], "heir is not a general of the clan", Num(i) + " heir " + Num(h));
        }
        {
            // The clan's yield in 万石 as the game computes it: its castles' yields summed.
            long long sum = 0;
            // The clan sum truncates, unlike the group sum, which rounds up. For example, 25000
            // gives 2 here.
            for (int c = 0; c < kSiro; ++c) if (w->castle[c].used && Clan8(w->siro[c].ownerClan) == i) sum += w->siro[c].kokudaka;
            d.kokudaka = static_cast<int32_t>(sum / 10000);
        }
        // An unset previous retainer count starts equal to the current one.
        if (d.hatamotoPrev == 0) d.hatamotoPrev = d.hatamoto;
        if (d.kanshoku != 255 && d.kanshoku >= kKans) diag->Error(cf, w->clanRow[i], "court title out of range", Num(i));
        // Relations held the same in both directions.
        for (int k = 0; k < kClan; ++k) {
            // A clan's relation toward itself is always rewritten to 255.
            if (k == i) { d.gaikou[k].kind = 255; continue; }
            // The pair passes when both kinds are equal and in 0..3 or 8, or when one side is 5, 6
            // or 7 and the other is 4. For example, 5 against 4 passes and 4 against 4 fails. A
            // mismatch is reported once per pair, from the lower clan number.
            int a = d.gaikou[k].kind, b = w->clan[k].gaikou[i].kind;
            bool ok = (a == b && (a <= 3 || a == 8)) || ((a == 5 || a == 6 || a == 7) && b == 4) ||
                      (a == 4 && (b == 5 || b == 6 || b == 7));
            if (!ok && i < k)
                diag->Error(sp + "relations.tsv", 0, "relation kinds of two clans do not match",
                            Num(i) + "->" + Num(k) + " " + Num(a) + ", " + Num(k) + "->" + Num(i) + " " + Num(b));
            // Any non-zero relation toward an unlisted clan is an error.
            if ((a != 0) && !w->clanUsed[k])
                diag->Error(sp + "relations.tsv", 0, "relation with a clan that is not listed", Num(i) + "-" + Num(k));
        }
    }
    if (w->clanUsed[99]) diag->Error(cf, w->clanRow[99], "clan 99 is never used", "");
    // A game started with the rule of raised gentry fills clans 94..98 from gentry groups, over
    // whatever the scenario put there.
    for (int i = 94; i <= 98; ++i)
        if (w->clanUsed[i])
            diag->Error(cf, w->clanRow[i], "clans 94..98 are kept free for raised gentry", Num(i));
    // Both clans must be listed, and one message covers either missing.
    if (!w->clanUsed[100] || !w->clanUsed[101])
        diag->Error(cf, 0, "clan 100 (the shogunate) and clan 101 (the Honganji) are listed", "");

    // ---- castle lord classes, as the roster queries compute them
    for (int c = 0; c < kSiro; ++c) {
        // The tests are taken in priority order. A special general gives class 8 before anything
        // else. On clan 101's castles the head gives 0 and anyone else 6. A group of kind 3 gives
        // 4 and a group of kind 4 gives 5. Then a clan head gives 0 and a listed heir 1. Posts 2
        // and 3 give 2 and 3, and everyone else 7. A castle without a valid lord keeps its
        // previous class.
        Siro& s = w->siro[c];
        if (!w->castle[c].used || s.lord < 0 || s.lord >= kBusho) continue;
        const Busho& l = w->busho[s.lord];
        int owner = Clan8(s.ownerClan);
        int cls = 7;
        if (l.special != -1) cls = 8;
        else if (owner == 101 && w->clan[101].toushu == s.lord) cls = 0;  // the head's castles, as for every clan
        else if (owner == 101) cls = 6;
        else if (s.ownerGroup >= 0 && w->group[s.ownerGroup].kind == 3) cls = 4;
        else if (s.ownerGroup >= 0 && w->group[s.ownerGroup].kind == 4) cls = 5;
        else if (owner != 255 && w->clan[owner].toushu == s.lord) cls = 0;
        else if (owner != 255 && std::find(std::begin(w->clan[owner].yotsugi), std::end(w->clan[owner].yotsugi), s.lord) != std::end(w->clan[owner].yotsugi)) cls = 1;
        else if (l.post == 2) cls = 2;
        else if (l.post == 3) cls = 3;
        s.lordClass = static_cast<int8_t>(cls);
    }

    // A general of an officer band, or of no group, stationed at a castle held through an outside
    // vassal or gentry group serves the castle's owner clan (else the roster upkeep moves him).
    for (int i = 0; i < kBusho; ++i) {
        // This check reads the lord classes computed just above, so it must follow that loop.
        // Classes 4 and 5 are castles held through groups of kind 3 and 4.
        const Busho& b = w->busho[i];
        if (!w->bushoUsed[i] || !InPlay(b) || b.stationCastle < 0 || b.stationCastle >= kSiro) continue;
        const Siro& s = w->siro[b.stationCastle];
        if (s.lordClass != 4 && s.lordClass != 5) continue;
        // A band member is judged by his band's master clan and a general without group by his own
        // clan. Members of other groups are not checked.
        bool band = b.group >= 0 && b.group < kGroup && w->group[b.group].kind == 1;
        if (b.group >= 0 && !band) continue;
        int side = band ? Clan8(w->group[b.group].masterClan) : Clan8(b.clan);
        if (side != Clan8(s.ownerClan))
            diag->Error(gf, w->bushoRow[i], "a general stationed at a vassal's or gentry castle serves its owner",
                        Num(i) + " at castle " + Num(b.stationCastle));
    }

    // ---- provinces: ruler by the most castles, recomputed by the game each update
    for (int p = 0; p < kKuni; ++p) {
        // The clans are counted over the province's castle range. A tie goes to the lower clan
        // number, because the map iterates in order and the comparison is strict. For example,
        // clans 3 and 7 with two castles each give 3. With no held castle the result is 255.
        std::map<int, int> count;
        for (int c = kSiroKuniRange[p].first; c <= kSiroKuniRange[p].last; ++c)
            if (w->castle[c].used && Clan8(w->siro[c].ownerClan) != 255) ++count[Clan8(w->siro[c].ownerClan)];
        int best = 255, n = 0;
        for (auto [clan, k] : count) if (k > n) { best = clan; n = k; }
        w->kuni[p].shihai = static_cast<int8_t>(best);
    }
    // ---- castles apart from their clan's main castle are declared
    Exclaves_Check(w, diag);
}

std::string World_Report(const World& w)
{
    // These counts cover used castles only. A port is any minato of 0 or more, and a castle is
    // held when its owner is not 255.
    int castles = 0, castlesHist = 0, ports = 0, held = 0;
    for (int c = 0; c < kSiro; ++c) {
        if (!w.castle[c].used) continue;
        ++castles;
        castlesHist += w.castle[c].hist;
        ports += w.siro[c].minato >= 0;
        held += static_cast<uint8_t>(w.siro[c].ownerClan) != 255;
    }
    int clans = 0;
    for (int i = 0; i < kClan; ++i) clans += w.clanUsed[i];
    int groups = 0, gentry = 0;
    for (int i = 0; i < kGroup; ++i) { groups += w.groupUsed[i]; gentry += w.groupUsed[i] && w.group[i].kind == 4; }
    int inPlay = 0, later = 0, hist = 0, gen = 0;
    for (int i = 0; i < kBusho; ++i) {
        if (!w.bushoUsed[i]) continue;
        const Busho& b = w.busho[i];
        // Here "in play" means appeared and alive, whether or not the general is placed, so it is
        // wider than InPlay. Dead generals fall in neither count but still count as historical or
        // generated.
        if (b.appeared && !b.dead) ++inPlay;
        else if (!b.appeared && !b.dead) ++later;
        (w.bushoHist[i] ? hist : gen) += 1;
    }
    std::ostringstream o;
    // The exclave figure is the number of declared rows, whether or not they passed the check.
    o << "scenario " << w.scenario << " (" << w.sys.year << "): " << castles << " castles (" << castlesHist
      << " historical, " << castles - castlesHist << " generated), " << ports << " ports, " << held
      << " held; " << clans << " clans in play; " << groups << " groups (" << gentry << " gentry); "
      << inPlay << " generals in play, " << later << " appearing later (" << hist << " historical, " << gen
      << " generated); " << w.roads.size() << " roads; " << w.kaisr.size() << " castle changes, "
      << w.kaibs.size() << " renames; " << w.exclaves.rows.size()
      << " clan castles apart from their main castle on purpose (s" << w.scenario << "/exclaves.tsv)";
    return o.str();
}

}  // namespace wb
