// Consistency checks and repairs of general groups, clans and the relations between clans.
#include <cstdio>
#include <cstring>

#include "command/command_work.h"
#include "diag/check_report.h"
#include "diag/diag.h"
#include "diag/world_checks.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/relation_slots.h"

namespace {

// Words for group kinds, indexed by gr.kind in the reports below.
const char* const kKindWords[5] = {"牢人", "侍大将", "譜代", "外様", "豪族"};

// A clan counts as in play when it is not gone and Daimyouke_SiroCount_Class gives nonzero for it.
int ClanInPlay(int c)
{
    return g_Daimyouke[c].gone == 0 && Daimyouke_SiroCount_Class((uint8_t)c) != 0;
}

}  // namespace

int BushoGroup_MasterClan_Fix(int16_t mode)
{
    // Any mode other than 0 or 1 does nothing and gives 0.
    if (mode != 0 && mode != 1) return 0;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone != 0) continue;
        char name[ENTITY_NAME_BUFFER];
        // Mode 0 stops at the first living 豪族 group that has a master clan: it clears that clan,
        // reports and gives 1, so later groups need further calls.
        if (mode == 0 && gr.kind == GROUPKIND_GOUZOKU && !Clan_IsNone(gr.masterClan)) {
            char clanName[ENTITY_NAME_BUFFER];
            Check_Name(NAMEKIND_GROUP, g, name);
            Check_Name(NAMEKIND_CLAN, (int16_t)Clan_Index(gr.masterClan), clanName);
            Check_Report("%s[%d]は、%sグループですが、所属に%s[%d]が入っております。", name, (int)g,
                         kKindWords[gr.kind], clanName, Clan_Index(gr.masterClan));
            gr.masterClan = (int8_t)CLAN_NONE;
            Debug_Assert("豪族でありながら、「武将グループデータ／所属」に大名家の№が存在します。\n"
                         "一応、所属大名を外しておきました。");
            return 1;
        }
        // Mode 1 needs a head, so a 譜代 or 外様 group whose head is -1 is passed over. An invalid
        // head is reported and leaves the group without a master, yet the call still gives 1.
        if (mode == 1 && (gr.kind == GROUPKIND_FUDAI || gr.kind == GROUPKIND_TOZAMA) &&
            Clan_IsNone(gr.masterClan) && gr.head != -1) {
            Check_Name(NAMEKIND_GROUP, g, name);
            Check_Report("%s[%d]は、%sグループですが、どこの大名家にも所属しておりません。", name, (int)g,
                         kKindWords[gr.kind]);
            if (Busho_IsValid(gr.head)) {
                gr.masterClan = g_Busho[gr.head].clan;
            } else {
                Check_BadNumber("武将グループ", g, "当主", gr.head);
            }
            Debug_Assert("外様又は、譜代でありながら、「武将グループデータ／所属」に大名家の№がありません。\n"
                         "一応、一番適切な大名家を代入しておきました。");
            return 1;
        }
    }
    return 0;
}

int BushoGroup_RelationValues_Clamp()
{
    int found = 0;
    for (BushoGroup& gr : g_BushoGroup) {
        if (gr.gone != 0) continue;
        for (GroupClanSlot& s : gr.kankei) {
            // Values above 250 are cut to 250; the comma operator also sets found.
            if (s.kankei > 250) s.kankei = 250, found = 1;
            if (s.onnen > 250) s.onnen = 250, found = 1;
        }
        for (GroupGroupSlot& s : gr.groupKankei) {
            if (s.value > 250) s.value = 250, found = 1;
        }
    }
    if (found) {
        Debug_Assert("武将グループと大名家との外交関係･怨念が、既定値を越えています。\n"
                     "又は、武将グループ同士の外交関係が、既定値を越えています。\n値を修正しました！");
    }
    return found;
}

int BushoGroup_DuplicateClan_Check()
{
    int found = 0;
    for (const BushoGroup& gr : g_BushoGroup) {
        if (gr.gone != 0) continue;
        // Each pair a<b of the eight slots is compared once; an empty slot is skipped as the first
        // of a pair, so several empty slots are not counted as duplicates.
        for (int a = 0; a < 8; ++a) {
            if (gr.kankei[a].clan == CLAN_NONE) continue;
            for (int b = a + 1; b < 8; ++b) found |= gr.kankei[b].clan == gr.kankei[a].clan;
        }
    }
    if (found) {
        Debug_Assert("武将グループの大名外交配列が不正です。\n同じ大名家が複数入っております！\n"
                     "恐らくこのエラーは、更新フェイズで解決されます！");
    }
    return found;
}

int BushoGroup_GouzokuVassal_Repair()
{
    int found = 0;
    for (BushoGroup& gr : g_BushoGroup) {
        if (gr.gone != 0 || gr.kind != GROUPKIND_GOUZOKU) continue;
        for (GroupClanSlot& s : gr.kankei) {
            // Slots are read only up to the first empty one; vassal states beyond it are left
            // unchanged.
            if (s.clan == CLAN_NONE) break;
            if (s.state == GROUPSTATE_VASSAL) s.state = GROUPSTATE_NONE, found = 1;
        }
    }
    if (found) {
        Debug_Assert("豪族グループですが、大名外交関係フラグが「家臣(3)」に設定されています。\n"
                     "消し忘れであると思いますので、データを消します。");
    }
    return found;
}

int BushoGroup_HeadHome_Repair()
{
    int found = 0;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        // Only kinds numbered from GROUPKIND_FUDAI to GROUPKIND_GOUZOKU that have a head are
        // examined.
        if (gr.gone != 0 || gr.kind < GROUPKIND_FUDAI || gr.kind > GROUPKIND_GOUZOKU || gr.head == -1) continue;
        if (!Busho_IsValid(gr.head)) {
            found = 1;
            Check_BadNumber("武将グループ", g, "当主", gr.head);
            continue;
        }
        Busho& head = g_Busho[gr.head];
        // A dead head, or one with a home castle, is left as he is; a living homeless head takes
        // the group's home castle, even when it is -1, and loses his station.
        if (head.dead != 0 || head.homeCastle != -1) continue;
        found = 1;
        head.homeCastle = gr.homeCastle;
        head.stationCastle = -1;
    }
    if (found) {
        Debug_Assert("譜代･外様･豪族の当主でありながら、居城がありませんでした。\n"
                     "武将グループの本城を居城に設定しておきました。");
    }
    return found;
}

int BushoGroup_HomeLord_Repair()
{
    int found = 0;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone != 0 || gr.kind < GROUPKIND_FUDAI || gr.kind > GROUPKIND_GOUZOKU || gr.head == -1) continue;
        if (!Busho_IsValid(gr.head)) {
            found = 1;
            Check_BadNumber("武将グループ", g, "当主", gr.head);
            continue;
        }
        const Busho& head = g_Busho[gr.head];
        if (head.dead != 0) continue;
        // A missing group home castle takes the head's; when he has none either, the group is
        // skipped after the report.
        if (gr.homeCastle == -1) {
            char name[ENTITY_NAME_BUFFER];
            Check_Name(NAMEKIND_GROUP, g, name);
            Check_Report("武将グループ「%s」(%d)の本城がありません！\n応急処置として、武将グループ当主の居城を設定しました。",
                         name, (int)g);
            found = 1;
            gr.homeCastle = head.homeCastle;
            if (gr.homeCastle == -1) continue;
        }
        int16_t castle = -1;
        int test = 1;
        // The castle depends on the head's post: 宿将 and 家老 use the group's home castle and 当主 uses
        // his clan's main castle. Any other post uses the group's home castle and always has its
        // lord rewritten.
        if (head.post == POST_SHUKUSHOU || head.post == POST_KAROU) {
            castle = gr.homeCastle;
        } else if (head.post == POST_TOUSHU) {
            if (Clan_IsNone(head.clan)) {
                found = 1;
                Debug_Assert("大名家当主でありながら、所属大名家がありません！\n");
                continue;
            }
            if (!Clan_IsValid(head.clan)) {
                found = 1;
                Check_BadNumber("武将", gr.head, "所属大名", Clan_Index(head.clan));
                continue;
            }
            castle = g_Daimyouke[Clan_Index(head.clan)].honjou;
            if (castle == -1) {
                found = 1;
                Debug_Assert("大名家の本城がありません！\n");
                continue;
            }
        } else {
            castle = gr.homeCastle;
            test = 0;
        }
        if (!Siro_IsValid(castle)) {
            found = 1;
            Check_BadNumber("武将グループ", g, "本城", castle);
            continue;
        }
        // Nothing changes only when test holds, the castle's lord is already the head and it is
        // his home castle; otherwise the head is made lord and found is set.
        if (test && g_Siro[castle].lord == gr.head && head.homeCastle == castle) continue;
        g_Siro[castle].lord = gr.head;
        found = 1;
    }
    if (found) {
        Debug_Assert("譜代･外様･豪族の本城が、武将グループの当主以外のものに支配されています！\n"
                     "とりあえず、奪い返しておきました。(本城の城主 == 当主に･･");
    }
    return found;
}

int BushoGroup_VassalState_Repair()
{
    int found = 0;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone != 0) continue;
        // The master's index is cut to a byte: CLAN_NONE passes, while any other value at or past
        // CLAN_COUNT is reported and the group is skipped.
        const uint8_t master = (uint8_t)Clan_Index(gr.masterClan);
        if (master != CLAN_NONE && master >= CLAN_COUNT) {
            found = 1;
            Check_BadNumber("武将グループ", g, "所属大名", master);
            continue;
        }
        // For 侍大将 and 外様 groups the master's slot becomes vassal and every other vassal slot is
        // cleared; a master slot that was already vassal ends the loop, so later slots are not
        // looked at.
        if (gr.kind == GROUPKIND_SAMURAI || gr.kind == GROUPKIND_TOZAMA) {
            for (GroupClanSlot& s : gr.kankei) {
                if (s.clan == CLAN_NONE) continue;
                if (s.clan == master) {
                    if (s.state == GROUPSTATE_VASSAL) break;
                    s.state = GROUPSTATE_VASSAL;
                    found = 1;
                } else if (s.state == GROUPSTATE_VASSAL) {
                    s.state = GROUPSTATE_NONE;
                    found = 1;
                }
            }
        } else if (gr.kind == GROUPKIND_FUDAI) {
            // 譜代 groups keep only the master clan and empty every other clan's slot. found is set
            // for each non-empty slot visited, except a master slot that already was vassal, which
            // ends the loop.
            for (GroupClanSlot& s : gr.kankei) {
                if (s.clan == CLAN_NONE) continue;
                if (s.clan == master) {
                    if (s.state == GROUPSTATE_VASSAL) break;
                    s.state = GROUPSTATE_VASSAL;
                } else {
                    s.clan = CLAN_NONE;
                    s.state = GROUPSTATE_NONE;
                }
                found = 1;
            }
            // When no slot names the master, BushoGroup_ClanRelation_Ensure gives a slot index; 8
            // or more means no slot, and nothing is written.
            if (master != CLAN_NONE && !BushoGroup_ClanRelation_Has(gr.kankei, master)) {
                const uint8_t at = BushoGroup_ClanRelation_Ensure(g, master);
                if (at < 8) {
                    gr.kankei[at].clan = master;
                    gr.kankei[at].state = GROUPSTATE_VASSAL;
                    found = 1;
                }
            }
        }
    }
    return found;
}

int BushoGroup_Name_Repair(int16_t mode)
{
    int repaired = 0;
    for (BushoGroup& gr : g_BushoGroup) {
        // Steps through the first ten bytes two at a time, treating each even position as a lead
        // byte, and stops at a NUL lead; at most one pair is replaced per group.
        for (int p = 0; p + 1 < 10; p += 2) {
            const uint8_t lead = (uint8_t)gr.name[p];
            if (lead == 0) break;
            if (lead >= 0x80 && lead <= 0xFE && (uint8_t)gr.name[p + 1] == 0x02) {
                std::memcpy(gr.name + p, "内", 2);
                ++repaired;
                break;
            }
        }
    }
    // With nothing repaired and mode >= 0 it gives 0 silently; otherwise it shows the box and
    // gives 1.
    if (repaired == 0 && mode >= 0) return 0;
    Check_Box("エラー", "ポチ発見！");
    return 1;
}

// ---- clans and relations ---------------------------------------------------------------------------

int GaikouEntry_Symmetry_Repair()
{
    int kindChanged = 0, valueChanged = 0, grudgeChanged = 0;
    // Each pair of clans in play is visited once with x < y. x's entry toward y is the model, and
    // y's entry toward x is made to match it.
    for (int x = 0; x <= 100; ++x) {
        if (!ClanInPlay(x)) continue;
        for (int y = x + 1; y < CLAN_COUNT; ++y) {
            if (!ClanInPlay(y)) continue;
            GaikouEntry& xy = g_Daimyouke[x].gaikou[y];
            GaikouEntry& yx = g_Daimyouke[y].gaikou[x];
            const uint8_t k = xy.kind;
            // Kinds up to KANKEI_GUNJI and KANKEI_SHUKUTEKI are copied as they are. A kind from
            // JUUZOKU to SHUSUJI on x's side makes y's entry MEISHU. MEISHU on x's side without a
            // subordinate kind on y's side turns x's own entry into JUUZOKU.
            if (k <= KANKEI_GUNJI || k == KANKEI_SHUKUTEKI) {
                if (yx.kind != k) yx.kind = k, kindChanged = 1;
            } else if (k >= KANKEI_JUUZOKU && k <= KANKEI_SHUSUJI) {
                if (yx.kind != KANKEI_MEISHU) yx.kind = KANKEI_MEISHU, kindChanged = 1;
            } else if (k == KANKEI_MEISHU) {
                if (yx.kind < KANKEI_JUUZOKU || yx.kind > KANKEI_SHUSUJI) xy.kind = KANKEI_JUUZOKU, kindChanged = 1;
            }
            // The relation value and the grudge are copied from x to y.
            if (yx.kankei != xy.kankei) yx.kankei = xy.kankei, valueChanged = 1;
            if (yx.onnen != xy.onnen) yx.onnen = xy.onnen, grudgeChanged = 1;
        }
    }
    if (!kindChanged && !valueChanged && !grudgeChanged) return 0;
    // The report names only the parts that changed.
    Check_Report("大名家間で、%s%s%sの相互性が取れていませんでした。\n設定しなおしました", kindChanged ? "外交状態 " : "",
                 valueChanged ? "外交関係 " : "", grudgeChanged ? "怨念" : "");
    return 1;
}

int Daimyouke_Vassal_News()
{
    int found = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        // Only clans of strength rank 0..4 are examined; each clan toward which such a clan holds
        // MEISHU gives its own report, so one clan can report several times.
        if (d.strengthRank > 4) continue;
        for (int o = 0; o < CLAN_COUNT; ++o) {
            if (o == c || d.gaikou[o].kind != KANKEI_MEISHU) continue;
            char name[ENTITY_NAME_BUFFER], other[ENTITY_NAME_BUFFER], text[256];
            Check_Name(NAMEKIND_CLAN, (int16_t)c, name);
            Check_Name(NAMEKIND_CLAN, (int16_t)o, other);
            std::snprintf(text, sizeof text, "巨大勢力:%s家[%d]が%s家に従属しました！", name, c, other);
            Debug_SystemError("緊急ニュース", text);
            found = 1;
        }
    }
    return found;
}

int BushoGroup_Heir600_Trap()
{
    for (BushoGroup& gr : g_BushoGroup) {
        // Only the first matching group is reset and reported in each call.
        if (gr.gone != 0 || gr.heirs[7] != 600) continue;
        gr.heirs[7] = -1;
        Check_Box("エラー", "武将グループの世継配列[7]に600が入りました！");
        return 1;
    }
    return 0;
}

int Daimyouke_Heir251_Trap()
{
    for (Daimyouke& d : g_Daimyouke) {
        // Only the first matching clan is reset and reported in each call, and gone clans are
        // skipped.
        if (d.gone != 0 || d.yotsugi[10] != -251) continue;
        d.yotsugi[10] = -1;
        Check_Box("エラー", "大名家の世継配列[10]に-251が入りました！");
        return 1;
    }
    return 0;
}

int GaikouEntry_LordPair_Trap()
{
    // Checks one fixed pair, clan 20 toward clan 64; when it is MEISHU, both directions are reset
    // to NASHI.
    if (g_Daimyouke[20].gaikou[64].kind != KANKEI_MEISHU) return 0;
    g_Daimyouke[20].gaikou[64].kind = KANKEI_NASHI;
    g_Daimyouke[64].gaikou[20].kind = KANKEI_NASHI;
    Check_Box("エラー", "大内家が覇者の北条家の盟主になりました！");
    return 1;
}

int Daimyouke_NaiouPlan_Trap()
{
    for (const Daimyouke& d : g_Daimyouke) {
        for (const NaiouEntry& e : d.naiouYotei) {
            // Stops at the first bad entry across every clan, gone ones included; nothing is
            // repaired.
            if (e.busho == -256 || e.countdown > 100) {
                Check_Box("エラー", "大名家データの内応予定武将の配列が破壊されています！");
                return 1;
            }
        }
    }
    return 0;
}

int BushoGroup_SiroByKind_Check(int16_t group)
{
    if (!Group_IsValid(group)) {
        Check_BadNumber("武将グループ", group, "番号", group);
        return 1;
    }
    int held = 0;
    // Counts the castles owned by this group; only zero versus nonzero matters below.
    for (const Siro& s : g_Siro) held += s.ownerGroup == group;
    const uint8_t kind = g_BushoGroup[group].kind;
    const char* caption = nullptr;
    // Kinds are distinct values, so at most one caption is chosen.
    if (kind == GROUPKIND_RONIN && held) caption = "牢人Ｇなのに、城もってるよ～";
    if (kind == GROUPKIND_SAMURAI && held) caption = "侍Ｇなのに、城もってるよ～";
    if (kind == GROUPKIND_FUDAI && !held) caption = "譜代Ｇなのに、城ないよ～";
    if (kind == GROUPKIND_TOZAMA && !held) caption = "外様Ｇなのに、城ないよ～";
    if (kind == GROUPKIND_GOUZOKU && !held) caption = "豪族Ｇなのに、城ないよ～";
    // An extinct group holds no castle: one that still holds some is the fault.
    if (kind == GROUPKIND_EXTINCT && held) caption = "滅亡Ｇなのに、城ないよ～";
    if (!caption) return 0;
    Check_Box(caption, "おいおい\n");
    return 1;
}

void ClanList_Kokudaka_Sort()
{
    // The count is capped at CLAN_COUNT before sorting.
    int n = g_CommandWork.bushoCountA;
    if (n > CLAN_COUNT) n = CLAN_COUNT;
    // Invalid or negative clan numbers sort as yield 0 with index 255, so they go to the end.
    auto yield = [](int16_t c) -> uint32_t {
        return Clan_IsValid(c) && c >= 0 ? (uint32_t)g_Daimyouke[c].kokudaka : 0;
    };
    auto index = [](int16_t c) -> int { return Clan_IsValid(c) && c >= 0 ? g_Daimyouke[c].index : 255; };
    // Insertion sort: stable, and the list is at most 102 entries.
    for (int i = 1; i < n; ++i) {
        const int16_t v = g_CommandWork.bushoListA[i];
        const uint8_t m = g_CommandWork.marks[i];
        int j = i - 1;
        while (j >= 0) {
            const int16_t u = g_CommandWork.bushoListA[j];
            // v moves ahead of u when u yields less, or yields the same with a larger index;
            // entries equal in both keep their order. Example: yields 300 and 500 at indexes 1 and
            // 2 end as 500, 300.
            const bool after = yield(u) < yield(v) || (yield(u) == yield(v) && index(u) > index(v));
            if (!after) break;
            g_CommandWork.bushoListA[j + 1] = u;
            // Marks move with their entries, so each mark stays beside its clan.
            g_CommandWork.marks[j + 1] = g_CommandWork.marks[j];
            --j;
        }
        g_CommandWork.bushoListA[j + 1] = v;
        g_CommandWork.marks[j + 1] = m;
    }
}
