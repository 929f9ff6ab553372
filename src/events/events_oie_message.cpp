// The messages of the house disturbances, shown on the status line while the update phase
// announces them.
#include <cstring>

#include "diag/diag.h"
#include "events/events_oie.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"

namespace {

// Size of every formatted message: the buffer limit passed to each Text_Format call and the size
// of the static text buffer in Oie_Message_Show.
constexpr int kText = 256;

// Scratch name buffers for one message, filled in order a to d by whichever formatter runs; each
// one fills only the buffers its texts use.
struct Names {
    char a[ENTITY_NAME_BUFFER];
    char b[ENTITY_NAME_BUFFER];
    char c[ENTITY_NAME_BUFFER];
    char d[ENTITY_NAME_BUFFER];
};

// The head of a group; a group without one is named by a dash.
void Head_Name(int16_t group, char* out)
{
    // An invalid group is never used as an index into g_BushoGroup; it gets head -1 and then goes
    // through the same Busho_IsValid test as a group with no head.
    const int16_t head = Group_IsValid(group) ? g_BushoGroup[group].head : -1;
    if (Busho_IsValid(head)) Entity_Name_Copy(NAMEKIND_BUSHO, head, out);
    else std::strcpy(out, "－");
}

void Toushu_Name(int16_t clan, char* out)
{
    // Besides Clan_IsValid, the clan is checked to be non-negative before it indexes g_Daimyouke;
    // any other clan goes to the dash the same way a missing head does.
    const int16_t head = Clan_IsValid(clan) && clan >= 0 ? g_Daimyouke[clan].toushu : -1;
    if (Busho_IsValid(head)) Entity_Name_Copy(NAMEKIND_BUSHO, head, out);
    else std::strcpy(out, "－");
}

int16_t Busho_Group(int16_t busho)
{
    // Returns -1 for an invalid busho, and the callers pass that straight on to Entity_Name_Copy
    // or Head_Name.
    return Busho_IsValid(busho) ? g_Busho[busho].group : -1;
}

// Returns 1 only when a ruling of 1 or 2 meets a class from 0 to 4; any other ruling or class
// returns 0 and leaves out as the caller set it. Class 0 to 2 with ruling 1 uses no name at all.
int Ruling_Format(char* out, uint8_t ruling, int16_t busho, int16_t naiouClass)
{
    Names n;
    Entity_Name_Copy(NAMEKIND_BUSHO, busho, n.a);
    if (naiouClass >= 0 && naiouClass <= 2) {
        if (ruling == 1)
            return Text_Format(out, kText, "では、許すとみせて討ち取る事にいたします$家中の武将は、殿の決断に喝采いたす事でしょう"), 1;
        if (ruling == 2)
            return Text_Format(out, kText, "では、%sに、罪は問わないと伝えます$殿の御寛容さに、平伏す事でございましょう", n.a), 1;
    } else if (naiouClass == 3 || naiouClass == 4) {
        // Classes 3 and 4 also name the busho's group, and the ruling 1 text uses it.
        Entity_Name_Copy(NAMEKIND_GROUP, Busho_Group(busho), n.b);
        if (ruling == 1)
            return Text_Format(out, kText, "家中の武将は%s攻めの準備をしております$殿の決断に喝采いたすことでしょう", n.b), 1;
        if (ruling == 2)
            return Text_Format(out, kText, "では、%sに、罪は問わないと伝えます$殿の御寛容さに、ひれふすことでございましょう", n.a), 1;
    }
    return 0;
}

// Takes the suspect busho, the clan that planned the betrayal, the result and the class. Result -1
// gets one text for every class, result 2 has a text only in class 4, and every other pairing
// returns 0.
int Result_Format(char* out, int16_t busho, int16_t planner, int16_t result, int16_t naiouClass)
{
    Names n;
    const int16_t group = Busho_Group(busho);
    Entity_Name_Copy(NAMEKIND_BUSHO, busho, n.a);
    Entity_Name_Copy(NAMEKIND_GROUP, group, n.b);
    Head_Name(group, n.c);
    Entity_Name_Copy(NAMEKIND_CLAN, planner, n.d);
    // When the planner is the player's clan, each outcome is worded from his side; otherwise it is
    // worded from the side of the clan that found the betrayer.
    const bool player = planner == g_AppState.playerClan;
    // The names are copied before this range check, so a class outside 0 to 4 still reads the
    // tables but writes nothing.
    if (naiouClass < 0 || naiouClass > 4) return 0;
    if (result == -1) return Text_Format(out, kText, "%sは、当家との内応をやめました", n.a), 1;
    if (naiouClass <= 2) {
        if (result == 0)
            return player ? Text_Format(out, kText, "%sが、内応の疑いで追放されました$%sは当家に逃がれてきました", n.a, n.a)
                          : Text_Format(out, kText, "%sに逃げられました$どうやら%s家に逃がれたようです", n.a, n.d),
                   1;
        if (result == 1)
            return player ? Text_Format(out, kText, "%sが、内応の疑いで討ち取られました", n.a)
                          : Text_Format(out, kText, "%sを討ち取りました", n.a),
                   1;
        return 0;
    }
    if (naiouClass == 3) {
        if (result == 0)
            return player ? Text_Format(out, kText, "%sが、内応の疑いで追放されました$%s一族は、当家に就きました", n.a, n.b)
                          : Text_Format(out, kText, "%sは、%sのもとに逃げました$%sは、%s家と通じて、当家に叛逆しております",
                                        n.a, n.c, n.c, n.d),
                   1;
        if (result == 1)
            return player ? Text_Format(out, kText, "%sが、内応の疑いで討ち取られました$%s一族は、当家に就きました", n.a, n.b)
                          : Text_Format(out, kText, "%sを討取りました$%sは、%s家と通じて、当家に叛逆しております", n.a, n.c, n.d),
                   1;
        return 0;
    }
    // Only class 4 gets here, once classes 0 to 3 have each returned.
    if (result == 0)
        return player ? Text_Format(out, kText, "%sが内応の疑いで追放されました$%s一族は、当家に就きました", n.a, n.b)
                      : Text_Format(out, kText, "%sは居城に逃げました$さらに%s家と通じて、当家に叛逆しております", n.a, n.d),
               1;
    if (result == 1)
        return player ? Text_Format(out, kText, "%sが内応の疑いで討ち取られました$%s一族は、当家に就きました", n.a, n.b)
                      : Text_Format(out, kText, "%sを討ち取りました$%s一族は、%sが当主になりました$%s家と通じて、当家に叛逆しております",
                                    n.a, n.b, n.c, n.d),
               1;
    if (result == 2)
        return player ? Text_Format(out, kText, "%sが内応の疑いで討ち取られました$%s一族は、散り散りになりました", n.a, n.b)
                      : Text_Format(out, kText,
                                    "%sを討ち取りました。$%s一族は、散り散りになりました$すべての城は、以後、殿の直轄城となります",
                                    n.a, n.b),
               1;
    return 0;
}

// With marching set to 1, the busho is said to have fled from the castle to his home's first
// castle. Otherwise, if he has a home castle, n.a is overwritten with the castle's province and
// the text names the move of his home. Failing both, his station castle is named instead.
int Displaced_Format(char* out, int16_t castle, int16_t busho, int16_t marching)
{
    Names n;
    Entity_Name_Copy(NAMEKIND_SIRO, castle, n.a);
    Entity_Name_Copy(NAMEKIND_BUSHO, busho, n.b);
    if (marching == 1) {
        Entity_Name_Copy(NAMEKIND_SIRO, Busho_HomeFirstCastle_Get(busho), n.c);
        return Text_Format(out, kText, "%s城にいた%sが、%s城に逃げて参りました", n.a, n.b, n.c), 1;
    }
    const int16_t home = Busho_IsValid(busho) ? g_Busho[busho].homeCastle : -1;
    if (home != -1) {
        Entity_Name_Copy(NAMEKIND_KUNI, Siro_Kuni_Get(castle), n.a);
        Entity_Name_Copy(NAMEKIND_SIRO, home, n.c);
        return Text_Format(out, kText, "%sで、%sは%s城に居城を移しました", n.a, n.b, n.c), 1;
    }
    Entity_Name_Copy(NAMEKIND_SIRO, Busho_IsValid(busho) ? g_Busho[busho].stationCastle : -1, n.c);
    return Text_Format(out, kText, "%s城にいた%sが、%s城に逃げて参りました", n.a, n.b, n.c), 1;
}

}  // namespace

int Oie_Message_Format(char* out, uint8_t kind, uint8_t answer, int16_t a1, int16_t a2, int16_t a3, int16_t a4)
{
    // Emptied first, so any kind or pairing that formats nothing leaves an empty string for the
    // caller to draw.
    out[0] = '\0';
    Names n;
    switch (kind) {
    // answer is used only here: it is the ruling, a1 is the busho and a2 is his class.
    case OIEMSG_NAIOU_RULING: return Ruling_Format(out, answer, a1, a2);
    // a1 is the busho, a2 the planning clan, a3 the result and a4 the class.
    case OIEMSG_NAIOU_RESULT: return Result_Format(out, a1, a2, a3, a4);
    case OIEMSG_CHIKUJOU:
        // The player's own clan is written with a fixed word instead of its name.
        if (a1 == g_AppState.playerClan) std::strcpy(n.a, "当");
        else Entity_Name_Copy(NAMEKIND_CLAN, a1, n.a);
        return Text_Format(out, kText, "%s家の築城法が進歩しました", n.a), 1;
    case OIEMSG_MUHON:
        Head_Name(a1, n.a);
        Entity_Name_Copy(NAMEKIND_SIRO, a2, n.b);
        return Text_Format(out, kText, "%sが、%s城で謀反を起こしました", n.a, n.b), 1;
    case OIEMSG_TAIKYO:
        Head_Name(a1, n.a);
        return Text_Format(out, kText, "%sの一族が、当家から退去しました", n.a), 1;
    case OIEMSG_SHUPPON:
        Entity_Name_Copy(NAMEKIND_BUSHO, a1, n.a);
        // a2 set to 0 picks the text for one man; any other value picks the one for his whole
        // house.
        return Text_Format(out, kText, a2 == 0 ? "%sが、当家から出奔しました" : "%sの一族が、当家から出奔しました", n.a), 1;
    case OIEMSG_SOUDOU:
        Entity_Name_Copy(NAMEKIND_CLAN, a1, n.a);
        // The head is read when the message is formatted, so the message names whoever holds the
        // post at that moment.
        Toushu_Name(a1, n.b);
        Entity_Name_Copy(NAMEKIND_BUSHO, a2, n.c);
        return Text_Format(out, kText, "%s家で、御家騒動がありました$%sが、新しい当主になりました$%sは隠居しました", n.a,
                           n.b, n.c),
               1;
    case OIEMSG_TOUSHU:
        Entity_Name_Copy(NAMEKIND_CLAN, a1, n.a);
        Toushu_Name(a1, n.b);
        return Text_Format(out, kText, "%s家で、%sが当主になりました", n.a, n.b), 1;
    case OIEMSG_NOTTORI:
        // a1 is the clan that seized the lands, and its head is named as the one who took them; a2
        // is the clan that lost them.
        Toushu_Name(a1, n.a);
        Entity_Name_Copy(NAMEKIND_CLAN, a2, n.b);
        Entity_Name_Copy(NAMEKIND_CLAN, a1, n.c);
        return Text_Format(out, kText, "%sが、%s家の御家乗っ取りに成功しました$%s家の領地は、ほとんどが%s家のものになりました",
                           n.a, n.b, n.b, n.c),
               1;
    case OIEMSG_CHOUTEI_DECLINE:
        return Text_Format(out, kText, "朝廷の使者には、丁重にお帰りいただきました"), 1;
    case OIEMSG_SAIKOU:
        // a1 is range-checked before its main province is looked up; a bad clan passes -1 to the
        // name copy.
        Entity_Name_Copy(NAMEKIND_KUNI, Clan_IsValid(a1) && a1 >= 0 ? Daimyouke_HonjouKuni_Get(static_cast<uint8_t>(a1)) : -1, n.a);
        Entity_Name_Copy(NAMEKIND_CLAN, a1, n.b);
        return Text_Format(out, kText, "%sで、%s家が御家再興を果たしました", n.a, n.b), 1;
    case OIEMSG_SAIKOU_SIRO:
        Entity_Name_Copy(NAMEKIND_KUNI, Siro_IsValid(a2) ? Siro_Kuni_Get(a2) : -1, n.a);
        Entity_Name_Copy(NAMEKIND_SIRO, a2, n.b);
        Toushu_Name(a1, n.c);
        return Text_Format(out, kText, "%sの%s城が%sに奪われました", n.a, n.b, n.c), 1;
    case OIEMSG_SAIKOU_BUSHO: return Displaced_Format(out, a1, a2, a3);
    default: return 0;
    }
}

int Oie_Message_Show(uint8_t kind, uint8_t answer, uint8_t firstFrame, int16_t a1, int16_t a2, int16_t a3, int16_t a4)
{
    // Any argument of -1 makes the call invalid, except a3 for a betrayal result, because result
    // -1 is a real outcome that Result_Format handles.
    const bool bad = kind == OIEMSG_NAIOU_RESULT ? (a1 == -1 || a2 == -1 || a4 == -1)
                                                  : (a1 == -1 || a2 == -1 || a3 == -1 || a4 == -1);
    if (bad) {
        Debug_Assert("メッセージ表示関数の引数が不正です");
        // Rejected arguments count as shown and nothing is drawn.
        return 1;
    }
    // Static, so it outlives the call across the frames of a wait; it is formatted again on every
    // call.
    static char text[kText];
    if (!Oie_Message_Format(text, kind, answer, a1, a2, a3, a4)) {
        // A kind or combination without a text shows an empty line and counts as shown,
        // never the text of an earlier message.
        Debug_Assert("メッセージの種類が不正です");
        StatusLine_Text_Draw(text);
        return 1;
    }
    StatusLine_Text_Draw(text);
    // A betrayal outcome stays its full time even while the button is held.
    if (g_AppState.subStep == 5) return Wait_ElapsedPlain(static_cast<int8_t>(firstFrame), 4000);
    // The caller stores the return value as its next firstFrame. In the betrayal sub-step, a
    // nonzero value also moves it to the next state, so a finished wait marks the first frame of
    // the next message.
    return Wait_Elapsed(static_cast<int8_t>(firstFrame), g_AppState.messageWait == 1 ? 2000 : 0);
}
