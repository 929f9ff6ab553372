// Consistency checks and repairs of generals and castles.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "diag/check_report.h"
#include "diag/diag.h"
#include "diag/world_checks.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/map_layout.h"
#include "tables/roster_links.h"
#include "tables/siro_list.h"

// ---- helpers ---------------------------------------------------------------------------------

void Check_Report(const char* format, ...)
{
    char text[512];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    Debug_Assert(text);
}

void Check_Box(const char* caption, const char* text)
{
    char line[512];
    std::snprintf(line, sizeof line, "%s\n%s", caption, text);
    Debug_Assert(line);
}

void Check_BadNumber(const char* table, int32_t record, const char* field, int32_t value)
{
    Check_Report("%s[%d]の%sが不正な番号[%d]です。\n", table, (int)record, field, (int)value);
}

int16_t Check_BushoSiro_Get(int16_t busho)
{
    // A general number outside the table gives -1, the same value as a general with no location,
    // so callers cannot tell the two apart from the result alone.
    if (!Busho_IsValid(busho)) return -1;
    const Busho& b = g_Busho[busho];
    // The march target wins while marching, even when it is -1; otherwise the home castle, and
    // only when that is -1 the station castle. Example: marching 0, home -1, station 12 gives 12.
    const int16_t at = b.marching != 0 ? b.marchTarget : b.homeCastle != -1 ? b.homeCastle : b.stationCastle;
    if (at == -1) return -1;
    // -2 marks a field that is set but names no castle, so callers can report the bad number apart
    // from a general who is simply nowhere.
    return Siro_IsValid(at) ? at : -2;
}

int Check_Joushu_Test(int16_t busho)
{
    // Only class-0 counts of exactly 1 or 2 give 1; a count of 0, or any count above 2, gives 0.
    const uint8_t n = Busho_JoushuCount_Class(busho, 0);
    return n == 1 || n == 2;
}

void Check_Name(uint8_t kind, int16_t id, char* out)
{
    // The buffer is emptied first, so out holds an empty name should Entity_Name_Copy leave it
    // unwritten.
    out[0] = '\0';
    Entity_Name_Copy(kind, id, out);
}

namespace {

// Indexed directly by a post value in Busho_PostByCastle_Repair, so the five words stand in the
// order of the post numbers 0..4.
const char* const kPostWords[5] = {"当主", "世継", "太守", "城主", "侍大将"};

// Reports a general whose location field holds a number outside the castle table.
int BadLocation(int16_t i)
{
    const Busho& b = g_Busho[i];
    // Picks the same field Check_BushoSiro_Get chose, so the report shows the raw out-of-range
    // number rather than -2.
    const int16_t v = b.marching != 0 ? b.marchTarget : b.homeCastle != -1 ? b.homeCastle : b.stationCastle;
    Check_BadNumber("武将", i, "所在城", v);
    return 1;
}

// A castle field of a general that holds a number outside the table: reported, a case.
int BadSiroField(int16_t busho, const char* field, int16_t value)
{
    // -1 means the field is unset, which is not an error.
    if (value == -1 || Siro_IsValid(value)) return 0;
    Check_BadNumber("武将", busho, field, value);
    return 1;
}

}  // namespace

// ---- generals ----------------------------------------------------------------------------------

int Busho_NoLocation_Check()
{
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        const int16_t at = Check_BushoSiro_Get(i);
        // A general with no location sets found without a line of his own; only the out-of-range
        // case reports the number.
        if (at == -1) found = 1;
        if (at == -2) found |= BadLocation(i);
    }
    if (found) Debug_Assert("所在がない武将が存在します！\n");
    return found;
}

int Busho_GroupRange_Check()
{
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        const int16_t g = g_Busho[i].group;
        // Valid values are -1 (no group) and 0..GROUP_COUNT-1; the check only reports and changes
        // nothing.
        if (g < -1 || g > GROUP_COUNT - 1) found = 1;
    }
    if (found) Debug_Assert("所属武将グループが不正です！");
    return found;
}

int Busho_PseudoSingle_Check()
{
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        const Busho& b = g_Busho[i];
        // A special general posted as 侍大将 with no group, but still tied to an origin group or to
        // kin, is counted.
        if (b.special >= 1 && b.post == POST_SAMURAI && b.group == -1 &&
            (b.originGroup != -1 || b.kin != -1)) {
            found = 1;
        }
    }
    if (found) Debug_Assert("擬似単独武将がいます。データが不正です。");
    return found;
}

int Busho_HomeLord_Check()
{
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        const Busho& b = g_Busho[i];
        if (b.homeCastle == -1) continue;
        // An out-of-range home castle is reported and skipped, since g_Siro cannot be indexed with
        // it.
        if (BadSiroField(i, "居城", b.homeCastle)) {
            found = 1;
            continue;
        }
        const int16_t lord = g_Siro[b.homeCastle].lord;
        // A castle with no lord, or lorded by the general himself, agrees with his home castle.
        if (lord == -1 || lord == i) continue;
        found = 1;
        char name[ENTITY_NAME_BUFFER], lordName[ENTITY_NAME_BUFFER];
        Check_Name(NAMEKIND_BUSHO, i, name);
        // A lord number outside the general table is reported against the castle, and no lord name
        // is looked up.
        if (!Busho_IsValid(lord)) {
            Check_BadNumber("城", b.homeCastle, "城主", lord);
            continue;
        }
        Check_Name(NAMEKIND_BUSHO, lord, lordName);
        Check_Report("「%s(%d)[地位=%d]」の居城(%d)を他の武将｢%s(%d)[地位=%d]」が支配しています\n", name,
                     (int)i, (int)b.post, (int)b.homeCastle, lordName, (int)lord, (int)g_Busho[lord].post);
    }
    if (found) Debug_Assert("自分が城主でない城を、居城にしている武将がいました！\n");
    return found;
}

int Busho_ForeignCastle_Repair()
{
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        Busho& b = g_Busho[i];
        // Only generals whose special field is -1 are examined.
        if (b.special != -1) continue;
        const int16_t at = Check_BushoSiro_Get(i);
        if (at == -2) {
            found |= BadLocation(i);
            continue;
        }
        if (at == -1) continue;
        const int owner = Clan_Index(g_Siro[at].ownerClan);
        // Castles owned by no clan, and castles of the general's own clan, pass.
        if (owner == CLAN_NONE || owner == Clan_Index(b.clan)) continue;
        found = 1;
        char name[ENTITY_NAME_BUFFER], clanName[ENTITY_NAME_BUFFER], ownerName[ENTITY_NAME_BUFFER];
        Check_Name(NAMEKIND_BUSHO, i, name);
        // A general with no clan, or an invalid one, is shown as 所属ナシ instead of a looked-up clan
        // name.
        if (Clan_IsNone(b.clan) || !Clan_IsValid(b.clan)) {
            std::snprintf(clanName, sizeof clanName, "%s", "所属ナシ");
        } else {
            Check_Name(NAMEKIND_CLAN, (int16_t)Clan_Index(b.clan), clanName);
        }
        Check_Name(NAMEKIND_CLAN, (int16_t)owner, ownerName);
        Check_Report("%s[%d]は、%s[%d]に所属していながら、%s[%d]の支配城に所在しています。", name, (int)i,
                     clanName, Clan_Index(b.clan), ownerName, owner);
        // The repair only cancels a march: with marching cleared, Check_BushoSiro_Get falls back
        // to the home or station castle. A general who was not marching is left as he was, which
        // the closing message allows for.
        b.marchTarget = -1;
        b.marching = 0;
    }
    if (found) {
        Debug_Assert("大名Ａ(又は豪族Ａ)の支配城に、大名Ｂ(又は豪族Ｂ)の武将が所在しています。\n"
                     "駐留武将だった場合は、駐留解除いたしました。\n"
                     "(これで、エラーが解消されない場合は、居城･所属城の設定が、狂っていることが考えられます。)");
    }
    return found;
}

int Busho_PostByCastle_Repair()
{
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        Busho& b = g_Busho[i];
        // lord is 1 when the general lords one or two castles (see Check_Joushu_Test).
        const int lord = Check_Joushu_Test(i);
        char name[ENTITY_NAME_BUFFER];
        // A 侍大将 who holds castles is raised to 城主 (POST_SHUKUSHOU).
        if (b.post == POST_SAMURAI && lord) {
            found = 1;
            Check_Name(NAMEKIND_BUSHO, i, name);
            Check_Report("%s[%d] は侍大将でありながら、城を持っています。\n一応、城主に設定しました。よろしいですか？",
                         name, (int)i);
            b.post = POST_SHUKUSHOU;
        } else if ((b.post == POST_TOUSHU || b.post == POST_KAROU || b.post == POST_SHUKUSHOU) && !lord) {
            found = 1;
            const uint8_t now = b.post == POST_TOUSHU ? POST_YOTSUGI : POST_SAMURAI;
            Check_Name(NAMEKIND_BUSHO, i, name);
            Check_Report("%s[%d] は%sでありながら、城を持っていません！\n一応、%sに設定しました。よろしいですか？",
                         name, (int)i, kPostWords[b.post], kPostWords[now]);
            // A 太守 made 侍大将 governs no province any more.
            if (b.post == POST_KAROU) Busho_Governorships_Release(i);
            // Assigned last: the report text and the POST_KAROU test above both read the old post.
            b.post = now;
        }
    }
    return found;
}

int Busho_RoninPost_Repair()
{
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        Busho& b = g_Busho[i];
        // Every active general with POST_NONE is corrected; his new post depends only on whether
        // he lords castles.
        if (b.post != POST_NONE) continue;
        found = 1;
        b.post = Check_Joushu_Test(i) ? POST_SHUKUSHOU : POST_SAMURAI;
    }
    if (found) {
        Debug_Assert("地位が牢人の武将が、ゲームに登場しています！\n(どうやら、所在城はある模様です･･･。)\n"
                     "とりあえずの処置として、城を持っていれば「城主(3)」\n"
                     "城を持っていなければ、侍大将(4)に設定しなおしました。");
    }
    return found;
}

int Busho_Homeless_Release()
{
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        Busho& b = g_Busho[i];
        // Homeless means both home and station castle are -1; the march target is not looked at.
        if (b.homeCastle != -1 || b.stationCastle != -1) continue;
        found = 1;
        // He is flagged unplaced and each group he heads becomes a ronin group; his castle fields
        // stay as they are.
        b.unplaced = 1;
        for (BushoGroup& g : g_BushoGroup) {
            if (g.head == i) g.kind = GROUPKIND_RONIN;
        }
    }
    if (found) Debug_Assert("所在がない武将を、完全に牢人化させました");
    return found;
}

int Busho_HomeAndStation_Repair()
{
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        Busho& b = g_Busho[i];
        if (b.homeCastle == -1 || b.stationCastle == -1) continue;
        found = 1;
        char name[ENTITY_NAME_BUFFER];
        Check_Name(NAMEKIND_BUSHO, i, name);
        // A lord keeps his home castle and loses the station; anyone else keeps the station and
        // loses the home castle, so one of the two fields is left.
        if (Check_Joushu_Test(i)) {
            Check_Report("%s[%d] は居城と所属城の両方があります！\n城を持っている武将なので、所属城の欄を消去します。",
                         name, (int)i);
            b.stationCastle = -1;
        } else {
            Check_Report("%s[%d] は居城と所属城の両方があります！\n城を持っていない武将なので、居城の欄を消去します。",
                         name, (int)i);
            b.homeCastle = -1;
        }
    }
    return found;
}

int Busho_Yoriki_Check()
{
    // Pass 1: a general may not have both retainers and a patron.
    int both = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        Busho& b = g_Busho[i];
        // An empty retainer list is recognised by yoriki[0] == -1.
        if (b.yoriki[0] == -1 || b.yorioya == -1) continue;
        both = 1;
        // A post numbered below POST_SAMURAI, or POST_NONE, drops the patron link; any other post
        // keeps the patron and has all retainer slots cleared.
        if (b.post < POST_SAMURAI || b.post == POST_NONE) {
            b.yorioya = -1;
        } else {
            for (int16_t& r : b.yoriki) r = -1;
        }
    }
    if (both) {
        Debug_Assert("寄騎武将と寄親武将の両方の欄に値が設定されています。\nとりあえず、適切な値を設定しました。");
    }
    // Pass 2: the links must agree both ways; the pass stops at the first that does not.
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        const Busho& b = g_Busho[i];
        int broken = 0;
        if (b.yorioya == -1) {
            // Retainer slots are read up to the first -1, at most ten.
            for (int k = 0; k < 10 && b.yoriki[k] != -1; ++k) {
                const int16_t r = b.yoriki[k];
                if (!Busho_IsValid(r)) {
                    Check_BadNumber("武将", i, "寄騎", r);
                    broken = 1;
                    break;
                }
                // Each listed retainer must name i as his patron.
                if (g_Busho[r].yorioya != i) {
                    broken = 1;
                    break;
                }
            }
        } else if (!Busho_IsValid(b.yorioya)) {
            Check_BadNumber("武将", i, "寄親", b.yorioya);
            broken = 1;
        } else if (!List_S16_Contains(g_Busho[b.yorioya].yoriki, i, 10)) {
            broken = 1;
        }
        if (broken) {
            Debug_Assert("寄騎武将の寄親武将と、寄親武将寄騎武将配列に食い違いがあります。\n"
                         "これ以上、チェック出来ない状態のため処理を中止します。\n"
                         "寄騎チェック「２／４」まで、処理いたしました。");
            // Ends pass 2 at the first mismatch; pass 3 still runs afterwards.
            break;
        }
    }
    // Pass 3: a retainer stands where his patron stands and is stationed at his home castle.
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        const Busho& b = g_Busho[i];
        if (b.yorioya == -1) continue;
        if (!Busho_IsValid(b.yorioya)) {
            Check_BadNumber("武将", i, "寄親", b.yorioya);
            return 1;
        }
        // The retainer must be where his patron is, by Check_BushoSiro_Get, and stationed at the
        // patron's home castle.
        if (Check_BushoSiro_Get(i) != Check_BushoSiro_Get(b.yorioya) ||
            b.stationCastle != g_Busho[b.yorioya].homeCastle) {
            return 1;
        }
    }
    // The result reflects pass 3 alone: 1 at its first mismatch, otherwise 0, whatever passes 1
    // and 2 found.
    return 0;
}

int Busho_HomePost_Check()
{
    static const char kCaption[] = "おいおい ヾ(･･ )ｫｨｫｨ ";
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        const Busho& b = g_Busho[i];
        if (b.homeCastle == -1) continue;
        // With a home castle the post may be at most 城主 (POST_SHUKUSHOU); a higher number is
        // reported with the fixed box text.
        if (b.post > POST_SHUKUSHOU) {
            found = 1;
            Check_Box(kCaption, "居城があるのに、地位が４ ヽ(´ー`)ノ");
        }
        if (b.group == -1) continue;
        if (!Group_IsValid(b.group)) {
            found = 1;
            Check_BadNumber("武将", i, "所属武将グループ", b.group);
            continue;
        }
        const BushoGroup& g = g_BushoGroup[b.group];
        // Reported only for a group head who is not 当主, in a group not of the 侍大将 kind, whose home
        // castle differs from the group's.
        if (g.head == i && b.post != POST_TOUSHU && g.kind != GROUPKIND_SAMURAI && g.homeCastle != b.homeCastle) {
            found = 1;
            Check_Box(kCaption, "武将Ｇの本城と武将Ｇ当主の居城が不一致だぞ");
        }
    }
    return found;
}

// ---- castles and stations -----------------------------------------------------------------------

namespace {

// The head of the castle's owner, or -1 (reported) when the clan or its head is out of range.
int16_t OwnerHead(int16_t castle, int* found)
{
    const int owner = Clan_Index(g_Siro[castle].ownerClan);
    // Owner indices from CLAN_COUNT up are reported as a bad owner; *found is set here so the
    // caller need not set it.
    if (owner >= CLAN_COUNT) {
        Check_BadNumber("城", castle, "支配大名", owner);
        *found = 1;
        return -1;
    }
    const int16_t head = g_Daimyouke[owner].toushu;
    if (!Busho_IsValid(head)) {
        Check_BadNumber("大名家", owner, "当主", head);
        *found = 1;
        return -1;
    }
    return head;
}

}  // namespace

int Siro_DirectLord_Repair()
{
    int found = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        Siro& s = g_Siro[c];
        // Only castles owned by a clan and having no lord are repaired; they become held directly
        // by the owner clan's head, with class TOUSHU.
        if (Clan_IsNone(s.ownerClan) || s.lord != -1) continue;
        found = 1;
        // OwnerHead may report and give -1, leaving this castle untouched.
        const int16_t head = OwnerHead(c, &found);
        if (head == -1) continue;
        s.lord = head;
        s.lordClass = LORDCLASS_TOUSHU;
    }
    if (found) Debug_Assert("直轄城の方式を[-1]から「当主№」に\n設定しなおしました");
    return found;
}

int Siro_LordClass_Repair()
{
    int found = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        Siro& s = g_Siro[c];
        const int owner = Clan_Index(s.ownerClan);
        // Castles of no clan, and Honganji castles, are skipped.
        if (owner == CLAN_NONE || owner == CLAN_HONGANJI) continue;
        const uint8_t cls = (uint8_t)s.lordClass;
        // Classes from LORDCLASS_TOZAMA up are left alone, except LORDCLASS_NONE, which is checked
        // like the lower classes.
        if (cls >= LORDCLASS_TOZAMA && cls != LORDCLASS_NONE) continue;
        if (s.lord == -1) {
            found = 1;
            const int16_t head = OwnerHead(c, &found);
            if (head == -1) continue;
            s.lord = head;
            s.lordClass = LORDCLASS_TOUSHU;
        } else if (!Busho_IsValid(s.lord)) {
            found = 1;
            Check_BadNumber("城", c, "城主", s.lord);
        } else if (g_Busho[s.lord].dead == 0 && g_Busho[s.lord].post != cls) {
            found = 1;
            s.lordClass = (int8_t)g_Busho[s.lord].post;
        }
    }
    if (found) Debug_Assert("大名家支配城の城主地位が不正でした！");
    return found;
}

int Siro_GroupClass_Repair()
{
    int found = 0, gouzoku = 0, tozama = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        Siro& s = g_Siro[c];
        if (s.ownerGroup == -1) continue;
        if (!Group_IsValid(s.ownerGroup)) {
            found = 1;
            Check_BadNumber("城", c, "支配武将グループ", s.ownerGroup);
            continue;
        }
        const uint8_t kind = g_BushoGroup[s.ownerGroup].kind;
        if (kind == GROUPKIND_GOUZOKU && s.lordClass != LORDCLASS_GOUZOKU) {
            found = 1;
            // The post-increment shows each message once per call, however many castles of that
            // kind are fixed.
            if (!gouzoku++) Debug_Assert("豪族の城の城主地位が不正です！\n設定し直しました！");
            s.lordClass = LORDCLASS_GOUZOKU;
        } else if (kind == GROUPKIND_TOZAMA && s.lordClass != LORDCLASS_TOZAMA) {
            found = 1;
            if (!tozama++) Debug_Assert("外様の城の城主地位が不正です！\n設定し直しました！");
            s.lordClass = LORDCLASS_TOZAMA;
        }
    }
    return found;
}

namespace {

// 1 when the clan is in play: not gone and owning a castle.
int ClanInPlay(int c)
{
    // A clan counts only when not gone and holding at least one castle.
    return g_Daimyouke[c].gone == 0 && Daimyouke_SiroCount_Class((uint8_t)c) != 0;
}

}  // namespace

int Daimyouke_HonjouClass_Repair()
{
    int found = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!ClanInPlay(c)) continue;
        const int16_t h = g_Daimyouke[c].honjou;
        if (h == -1) continue;
        if (!Siro_IsValid(h)) {
            found = 1;
            Check_BadNumber("大名家", c, "本城", h);
            continue;
        }
        // A head who fell with nobody to follow him stays head and lord of the main castle
        // until the update phase settles the house; his class there is none meanwhile.
        const int16_t head = g_Daimyouke[c].toushu;
        if (Busho_IsValid(head) && g_Busho[head].dead != 0) continue;
        // Otherwise the main castle's class is forced to TOUSHU; its lord field is not touched.
        if (g_Siro[h].lordClass != LORDCLASS_TOUSHU) {
            found = 1;
            g_Siro[h].lordClass = LORDCLASS_TOUSHU;
        }
    }
    if (found) Debug_Assert("大名家本城の城主地位が不正でしたので、\n設定しなおしました");
    return found;
}

int Daimyouke_Honjou_Repair()
{
    int found = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!ClanInPlay(c)) continue;
        Daimyouke& d = g_Daimyouke[c];
        if (d.honjou == -1 || d.toushu == -1) continue;
        if (!Busho_IsValid(d.toushu)) {
            found = 1;
            Check_BadNumber("大名家", c, "当主", d.toushu);
            continue;
        }
        const Busho& head = g_Busho[d.toushu];
        // A dead head, or a head already living at the main castle, passes.
        if (head.dead != 0 || head.homeCastle == d.honjou) continue;
        found = 1;
        char name[ENTITY_NAME_BUFFER];
        Check_Name(NAMEKIND_CLAN, (int16_t)c, name);
        Check_Report("%s家の当主[%d]は、大名家の本城[%d]を居城としていません。( 居城は[%d]です。)\n"
                     "所属城の問題もありますが、応急処置で対応します。",
                     name, (int)d.toushu, (int)d.honjou, (int)head.homeCastle);
        // The main castle moves only to a castle of the clan's own.
        if (Siro_IsValid(head.homeCastle) && Clan_Index(g_Siro[head.homeCastle].ownerClan) == c) {
            // Example: head's home castle 37, owned by clan c, becomes the main castle; a castle
            // of another clan is only reported, and honjou stays.
            d.honjou = head.homeCastle;
        } else {
            Check_BadNumber("大名家", c, "当主の居城", head.homeCastle);
        }
    }
    return found;
}

int Busho_HonjouStation_Repair()
{
    // Main castles of every clan that is not gone, packed in clan order; n counts them.
    int16_t honjou[CLAN_COUNT];
    int n = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (g_Daimyouke[c].gone == 0 && g_Daimyouke[c].honjou != -1) honjou[n++] = g_Daimyouke[c].honjou;
    }
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        Busho& b = g_Busho[i];
        if (Clan_IsNone(b.clan) || b.stationCastle == -1) continue;
        if (BadSiroField(i, "所属城", b.stationCastle)) {
            found = 1;
            continue;
        }
        if (!Clan_IsValid(b.clan)) {
            found = 1;
            Check_BadNumber("武将", i, "所属大名", Clan_Index(b.clan));
            continue;
        }
        const Siro& s = g_Siro[b.stationCastle];
        int move = 0;
        // Only stations at castles of class TOUSHU or YOTSUGI can be moved.
        if (s.lordClass == LORDCLASS_TOUSHU) {
            // The Honganji's men stay where its risings put them: a castle it took is held by its
            // head, and the leader who took it keeps his station there.
            if (Clan_Index(b.clan) == CLAN_HONGANJI) continue;
            int seat = 0;
            // seat is 1 when the station castle is the main castle of any clan, not only his own.
            for (int k = 0; k < n; ++k) seat |= honjou[k] == b.stationCastle;
            // The seat of his clan head's own house, which the head lords, keeps him, as the
            // roster's repair keeps him there.
            move = !seat && !Siro_ClanHeadSeat_Test(b.stationCastle, Clan_Index(b.clan));
        } else if (s.lordClass == LORDCLASS_YOTSUGI && b.special == -1) {
            // A general with special -1 stationed at a castle held by a 世継 is always moved.
            move = 1;
        }
        if (!move) continue;
        found = 1;
        // He is stationed at his own clan's main castle.
        b.stationCastle = g_Daimyouke[Clan_Index(b.clan)].honjou;
    }
    return found;
}

int Busho_FudaiStation_Repair()
{
    int found = 0;
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        if (!Busho_Active_Test(i)) continue;
        const Busho& b = g_Busho[i];
        if (Clan_IsNone(b.clan) || b.stationCastle == -1) continue;
        if (BadSiroField(i, "所属城", b.stationCastle)) {
            found = 1;
            continue;
        }
        const int16_t holder = g_Siro[b.stationCastle].ownerGroup;
        // Only stations at castles held by a 譜代 group are checked.
        if (!Group_IsValid(holder) || g_BushoGroup[holder].kind != GROUPKIND_FUDAI) continue;
        int16_t own = b.group;
        if (b.yorioya != -1) {
            if (!Busho_IsValid(b.yorioya)) {
                found = 1;
                Check_BadNumber("武将", i, "寄親", b.yorioya);
                continue;
            }
            // A retainer is judged by his patron's group instead of his own.
            own = g_Busho[b.yorioya].group;
        }
        // The seat of his clan head's own house, which the head lords, keeps the clan's men, as
        // the roster's repair keeps them there.
        if (holder == own || Siro_ClanHeadSeat_Test(b.stationCastle, Clan_Index(b.clan))) continue;
        found = 1;
        // Busho_Rehome chooses the new placement.
        Busho_Rehome(i);
    }
    return found;
}

// ---- other ----------------------------------------------------------------------------------------

int Daimyouke_IdleBusho_Dispatch(uint8_t clan)
{
    // Clan numbers from CLAN_COUNT up dispatch nobody.
    if (clan >= CLAN_COUNT) return 0;
    // Static, so the large lists stay off the stack; every call overwrites them.
    static int16_t direct[BUSHO_COUNT], idle[BUSHO_COUNT];
    static int16_t castles[SIRO_COUNT], vacant[SIRO_COUNT];
    uint8_t manned[SIRO_COUNT] = {};
    // The direct list ends at -1 or after BUSHO_COUNT entries.
    Daimyouke_DirectBushoList_Get(clan, direct);
    for (int k = 0; k < BUSHO_COUNT && direct[k] != -1; ++k) {
        const int16_t at = Check_BushoSiro_Get(direct[k]);
        // A castle where any direct general is, march targets included, counts as manned.
        if (at >= 0) manned[at] = 1;
    }
    // Castles of the filtered list (filter 1) with nobody at them become vacant, in list order.
    Daimyouke_SiroListFiltered_Get(1, clan, castles);
    int nv = 0;
    for (int k = 0; k < SIRO_COUNT && castles[k] != -1; ++k) {
        if (Siro_IsValid(castles[k]) && !manned[castles[k]]) vacant[nv++] = castles[k];
    }
    const int16_t honjou = g_Daimyouke[clan].honjou;
    // Without a valid main castle nobody is sent, even when castles are vacant.
    if (!Siro_IsValid(honjou)) return 0;
    Siro_StationBushoList_Get(honjou, idle);
    int k = 0;
    // Marching generals are removed in place; k advances only when nothing was removed, since
    // removal shifts the next entry into slot k.
    while (k < BUSHO_COUNT && idle[k] != -1) {
        if (Busho_IsValid(idle[k]) && g_Busho[idle[k]].marching != 0) {
            List_S16_Remove(idle, idle[k], BUSHO_COUNT);
        } else {
            ++k;
        }
    }
    int sent = 0;
    // The k-th idle general goes to the k-th vacant castle: 3 vacant castles and 5 idle generals
    // send 3. The loop stops at the first invalid general number.
    for (; sent < nv && sent < BUSHO_COUNT && idle[sent] != -1; ++sent) {
        if (!Busho_IsValid(idle[sent])) break;
        g_Busho[idle[sent]].marchTarget = vacant[sent];
        g_Busho[idle[sent]].marching = 1;
    }
    return sent;
}

int MapLayout_MarkerRange_Check()
{
    for (int k = 0; k < MAP_KUNI_COUNT; ++k) {
        const MapRange& r = g_MapLayout.markerRange[k];
        // Any province whose range starts below 0, ends at or past MAP_MARKER_MAX, or runs
        // backwards makes the result 0; 1 means every range is in bounds.
        if (r.first < 0 || r.end >= MAP_MARKER_MAX || r.first > r.end) return 0;
    }
    return 1;
}

int Daimyouke_SiroHeld_Test(uint8_t clan)
{
    // Turns Daimyouke_Siro_Has into exactly 0 or 1.
    return Daimyouke_Siro_Has(clan) ? 1 : 0;
}
