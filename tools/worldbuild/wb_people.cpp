// The people of a scenario: system block, clans, groups, generals, relations, holdings and the
// two schedules. Columns are matched to record fields by name (case and '_' do not matter), so
// any field of a record can be given; a few readable aliases are accepted beside the field names.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>

#include "wb.h"

namespace wb {

namespace {

// Storage kinds of a field. STR is a name of fixed byte width, LS16 is a list of 16-bit signed
// entries and LU8 is a list of single bytes. Each other kind names the width that Store writes.
enum class FT { U8, S8, U16, S16, S32, U32, STR, LS16, LU8 };
// What a field refers to, checked after loading.
enum class Ref { None, Clan, Castle, General, Group, Province, Title };

// One column of one record table. A column name is matched to `name`, and the value is written
// `offset` bytes into the record in the way `type` says.
struct Field {
    const char* name;
    size_t offset;
    FT type;
    int count;  // width of a name, length of a list
    Ref ref;
};

// The member name is stringized, so the column name is the member's own identifier. `count` is the
// member's byte size, which for an STR field is the most Shift-JIS bytes a name may use.
#define FLD(S, f, t, r) Field{#f, offsetof(S, f), FT::t, static_cast<int>(sizeof(S::f)), Ref::r}
// A list needs its entry count given explicitly. For LS16 the list takes 2 bytes per entry at
// `offset`; for LU8 it takes 1 byte per entry.
#define LST(S, f, t, n, r) Field{#f, offsetof(S, f), FT::t, n, Ref::r}

// Each type given here must match the width of the Busho member, because Store and the list writer
// copy exactly that many bytes. A wrong type would spill into the next member or leave bytes of
// this one unset.
const std::vector<Field> kBushoFields = {
    FLD(Busho, familyName, STR, None), FLD(Busho, givenName, STR, None), FLD(Busho, nameStyle, U8, None),
    FLD(Busho, clan, S8, Clan), FLD(Busho, group, S16, Group), FLD(Busho, post, U8, None),
    FLD(Busho, married, U8, None), FLD(Busho, homeCastle, S16, Castle), FLD(Busho, stationCastle, S16, Castle),
    FLD(Busho, marching, U8, None), FLD(Busho, marchTarget, S16, Castle), FLD(Busho, stipend, S32, None),
    FLD(Busho, kanshoku, S8, Title), FLD(Busho, experience, U16, None), FLD(Busho, level, U8, None),
    FLD(Busho, buyu, U8, None), FLD(Busho, tosotsu, U8, None), FLD(Busho, chibo, U8, None),
    FLD(Busho, seiji, U8, None), FLD(Busho, chusei, U8, None), FLD(Busho, chuseiTarget, U8, None),
    FLD(Busho, birthYear, U16, None), FLD(Busho, appearYear, U16, None), FLD(Busho, originClan, S8, Clan),
    FLD(Busho, originGroup, S16, Group), FLD(Busho, kin, S16, General), FLD(Busho, kinProvince, S8, Province),
    FLD(Busho, lifespan, U8, None), FLD(Busho, declineAge, U8, None), FLD(Busho, appeared, U8, None),
    FLD(Busho, unplaced, U8, None), FLD(Busho, dead, U8, None), FLD(Busho, ryouyou, U8, None),
    FLD(Busho, heishi, U16, None), FLD(Busho, heishiMax, U16, None), FLD(Busho, troopQuality, U8, None),
    FLD(Busho, teppou, U16, None), FLD(Busho, pickCount, U8, None), FLD(Busho, special, S8, None),
    FLD(Busho, fileRecord, U16, General), LST(Busho, yoriki, LS16, 10, General), FLD(Busho, yorioya, S16, General),
    FLD(Busho, gradeBuyu, U8, None), FLD(Busho, gradeTosotsu, U8, None), FLD(Busho, gradeChibo, U8, None),
    FLD(Busho, gradeSeiji, U8, None), FLD(Busho, gradeChusei, U8, None), FLD(Busho, jinjiRole, S8, None),
    FLD(Busho, noArmRole, S8, None),
};

const std::vector<Field> kClanFields = {
    FLD(Daimyouke, name, STR, None), FLD(Daimyouke, toushu, S16, General), FLD(Daimyouke, honjou, S16, Castle),
    FLD(Daimyouke, level, U8, None), FLD(Daimyouke, kanshoku, U8, Title), FLD(Daimyouke, bakufuPost, U8, None),
    FLD(Daimyouke, shikin, S32, None), FLD(Daimyouke, repBase, U8, None), FLD(Daimyouke, repBonus, U8, None),
    FLD(Daimyouke, marriageKin, U8, None), LST(Daimyouke, yotsugi, LS16, 16, General),
    FLD(Daimyouke, chouteiFavor, S16, None), FLD(Daimyouke, bakufuFavor, S16, None),
    FLD(Daimyouke, hatamoto, S32, None),
    FLD(Daimyouke, hatamotoPrev, S32, None), FLD(Daimyouke, hatamotoQuality, U8, None),
    FLD(Daimyouke, relStrength, S16, None), FLD(Daimyouke, enclosed, U8, None),
    FLD(Daimyouke, partnerMode, U8, None), FLD(Daimyouke, betrayal, U8, None), FLD(Daimyouke, cp, U8, None),
    FLD(Daimyouke, honjouLostTurns, U8, None), FLD(Daimyouke, strengthRank, U8, None),
    FLD(Daimyouke, warStance, U8, None),
};

const std::vector<Field> kGroupFields = {
    FLD(BushoGroup, kind, U8, None), FLD(BushoGroup, name, STR, None), FLD(BushoGroup, head, S16, General),
    LST(BushoGroup, heirs, LS16, 8, General), FLD(BushoGroup, homeCastle, S16, Castle),
    FLD(BushoGroup, masterClan, S8, Clan), FLD(BushoGroup, foundTurns, S8, None),
    FLD(BushoGroup, chusei, U8, None), FLD(BushoGroup, chuseiTarget, U8, None),
    FLD(BushoGroup, kokudaka, S32, None), FLD(BushoGroup, settleValue, U8, None),
};

// Used only for holdings rows, whose header is renamed first so that "clan", "group" and "castle"
// reach ownerClan, ownerGroup and the record number.
const std::vector<Field> kSiroFields = {
    FLD(Siro, name, STR, None), FLD(Siro, siegeStyle, U8, None), FLD(Siro, defense, U8, None),
    FLD(Siro, garrisonBound, U16, None), FLD(Siro, level, U8, None), FLD(Siro, levelMax, U8, None),
    FLD(Siro, ownerClan, S8, Clan), FLD(Siro, ownerGroup, S16, Group), FLD(Siro, lord, S16, General),
    FLD(Siro, hyourou, S32, None), FLD(Siro, kokudaka, S32, None), FLD(Siro, kokudakaMax, S32, None),
    FLD(Siro, kaikonYield, S32, None), FLD(Siro, joukamachi, U16, None), FLD(Siro, joukamachiMax, U16, None),
    FLD(Siro, minato, S16, None), FLD(Siro, gunsen, S16, None), FLD(Siro, atakebune, S16, None),
    FLD(Siro, tekkousen, S16, None), FLD(Siro, teppouSeisan, S16, None), FLD(Siro, kouzan, S32, None),
    FLD(Siro, kouzanMax, S32, None), FLD(Siro, support, U8, None), FLD(Siro, chian, U8, None),
    FLD(Siro, shuukaku, U8, None), FLD(Siro, heinouBunri, U8, None), FLD(Siro, levyRate, U16, None),
    FLD(Siro, nouhei, U16, None), FLD(Siro, levyMax, U16, None), FLD(Siro, levyQuality, U8, None),
    FLD(Siro, heinouStep, U8, None),
};

// Filled either from a single row of columns or from rows of (field, value) pairs. The rows are
// applied in order, so a field given twice keeps the last value.
const std::vector<Field> kSysFields = {
    FLD(SysData, year, U16, None), FLD(SysData, gengou, U8, None), FLD(SysData, gengouYear, U8, None),
    FLD(SysData, turn, U8, None), FLD(SysData, endYear, U16, None), FLD(SysData, victoryAim, U8, None),
    FLD(SysData, houimouTurns, U8, None), FLD(SysData, bakufuTurns, U8, None), FLD(SysData, endTurn, U8, None),
    FLD(SysData, teppouDenrai, U8, None), FLD(SysData, planMode, U8, None),
    FLD(SysData, planThreshold1, U32, None), FLD(SysData, planThreshold2, U32, None),
};

// A castle change. The `castle` field picks the castle, and fields the row leaves out keep the
// sentinels that People_Load sets before the row is applied.
const std::vector<Field> kKaisrFields = {
    FLD(Kaisr, castle, U16, Castle), FLD(Kaisr, name, STR, None), FLD(Kaisr, siegeStyle, U8, None),
    FLD(Kaisr, defense, U8, None), FLD(Kaisr, garrisonBound, U16, None), FLD(Kaisr, levelMax, U8, None),
    FLD(Kaisr, kokudakaMax, U32, None), FLD(Kaisr, joukamachiMax, U16, None), FLD(Kaisr, minato, S16, None),
    FLD(Kaisr, year, U16, None), FLD(Kaisr, message, U8, None),
};

// A rename of a general in a given year. Empty names are filled from the general's current record
// after the row is applied.
const std::vector<Field> kKaibsFields = {
    FLD(Kaibs, general, U16, General), FLD(Kaibs, familyName, STR, None), FLD(Kaibs, givenName, STR, None),
    FLD(Kaibs, year, U16, None),
};

#undef FLD
#undef LST

// Readable column names accepted beside the field names.
const std::map<std::string, std::string> kAliases = {
    {"family", "familyName"}, {"given", "givenName"}, {"birth", "birthYear"}, {"born", "birthYear"},
    {"appear", "appearYear"}, {"appears", "appearYear"}, {"home", "homeCastle"}, {"castle", "homeCastle"},
    {"station", "stationCastle"}, {"title", "kanshoku"}, {"patron", "yorioya"}, {"retainers", "yoriki"},
    {"head", "toushu"}, {"mainCastle", "honjou"}, {"heirs", "yotsugi"}, {"funds", "shikin"},
    {"courtFavor", "chouteiFavor"}, {"courtFavour", "chouteiFavor"}, {"bakufuFavour", "bakufuFavor"},
    {"master", "masterClan"}, {"owner", "ownerClan"}, {"ownerclan", "ownerClan"},
    {"era", "gengou"}, {"eraYear", "gengouYear"}, {"lastYear", "endYear"}, {"lastTurn", "endTurn"},
    {"war", "buyu"}, {"lead", "tosotsu"}, {"intellect", "chibo"}, {"politics", "seiji"}, {"loyalty", "chusei"},
    {"soldiers", "heishi"}, {"guns", "teppou"}, {"holder", "ownerGroup"},
};

// Looks up a column in two passes. It first compares the column against every field name by
// Column_Key, and only then tries the aliases. A real field name therefore always wins over an
// alias with the same key.
const Field* FindField(const std::vector<Field>& fields, const std::string& column, bool groupTable)
{
    std::string key = Column_Key(column);
    for (const Field& f : fields)
        if (Column_Key(f.name) == key) return &f;
    // The alias map is walked in key order. The first alias whose key equals the column's key, and
    // whose target exists in this table, decides the field. If no alias applies, the result is
    // null and the column is reported as unknown.
    for (const auto& [alias, target] : kAliases) {
        if (Column_Key(alias) != key) continue;
        // In the group table "head" is the group's head, "castle"/"home" its home castle.
        std::string t = target;
        // The group table has no toushu or yotsugi members, so those alias targets are redirected
        // to its own head and heirs fields. Without this, those aliases would find nothing in the
        // group table.
        if (groupTable && t == "toushu") t = "head";
        if (groupTable && t == "yotsugi") t = "heirs";
        for (const Field& f : fields)
            if (Column_Key(f.name) == Column_Key(t)) return &f;
    }
    return nullptr;
}

struct Limits { long long lo, hi; };
// Inclusive bounds that ApplyRow checks before Store, so a stored value never wraps silently. For
// example, 70000 in a U16 column is rejected, not stored as 4464.
Limits LimitsOf(FT t)
{
    switch (t) {
    case FT::U8: return {0, 255};
    case FT::S8: return {-128, 255};
    case FT::U16: return {0, 65535};
    case FT::S16: return {-32768, 32767};
    case FT::S32: return {-2147483648LL, 2147483647LL};
    case FT::U32: return {0, 4294967295LL};
    default: return {-32768, 65535};
    }
}

// Writes the low 1, 2 or 4 bytes of v in host byte order through memcpy, so the record offset need
// not be aligned. Signed values go through the unsigned cast: -1 into an S16 field becomes the
// bytes of 0xFFFF.
void Store(void* rec, const Field& f, long long v)
{
    char* p = static_cast<char*>(rec) + f.offset;
    switch (f.type) {
    // Range-checked values fit in this width, so the cast only drops sign-extension bits.
    case FT::U8: case FT::S8: { uint8_t x = static_cast<uint8_t>(v); std::memcpy(p, &x, 1); break; }
    case FT::U16: case FT::S16: { uint16_t x = static_cast<uint16_t>(v); std::memcpy(p, &x, 2); break; }
    case FT::S32: case FT::U32: { uint32_t x = static_cast<uint32_t>(v); std::memcpy(p, &x, 4); break; }
    default: break;
    }
}

// Sets every recognised column of one row into a record. Returns false when a cell was bad.
bool ApplyRow(const Tsv& t, const TsvRow& row, const std::vector<Field>& fields, bool groupTable,
              void* rec, Diag* diag, std::vector<std::string>* unknown)
{
    // Any bad cell sets this to false, but the loop goes on, so every bad cell of the row is
    // reported and every good cell is still written.
    bool ok = true;
    for (size_t ci = 0; ci < t.header.size(); ++ci) {
        const std::string& col = t.header[ci];
        const Field* f = FindField(fields, col, groupTable);
        // Unmatched column names are collected once each across all rows of the table. NoteUnknown
        // reports them after the table is done.
        if (!f) {
            if (unknown && std::find(unknown->begin(), unknown->end(), col) == unknown->end())
                unknown->push_back(col);
            continue;
        }
        const std::string& cell = t.Cell(row, static_cast<int>(ci));
        // An empty cell leaves the record field as it was. This is how defaults set by the caller
        // before ApplyRow survive a blank cell.
        if (cell.empty()) continue;
        char* p = static_cast<char*>(rec) + f->offset;
        if (f->type == FT::STR) {
            std::string sjis;
            if (!Sjis_FromUtf8(cell, &sjis)) {
                diag->Error(t.name, row.line, "name has no Shift-JIS form", col + " " + cell);
                ok = false;
            } else if (sjis.size() > static_cast<size_t>(f->count)) {
                diag->Error(t.name, row.line, "name longer than its field",
                            col + " " + cell + " is " + std::to_string(sjis.size()) + " bytes, field " +
                                std::to_string(f->count));
                ok = false;
            } else {
                Field_Set(p, f->count, cell);
            }
            continue;
        }
        if (f->type == FT::LS16 || f->type == FT::LU8) {
            std::vector<long long> v;
            if (!IntList_Parse(cell, &v)) {
                diag->Error(t.name, row.line, "not a list of integers", col + " " + cell);
                ok = false;
                continue;
            }
            if (v.size() > static_cast<size_t>(f->count)) {
                diag->Error(t.name, row.line, "list longer than its field",
                            col + " holds " + std::to_string(v.size()) + ", at most " + std::to_string(f->count));
                ok = false;
                continue;
            }
            // Every slot of the list is written, so shorter lists are padded. For example, yoriki
            // given as two values fills slots 0 and 1, and the other eight of its ten slots get
            // -1.
            for (int i = 0; i < f->count; ++i) {
                long long x = i < static_cast<int>(v.size()) ? v[i] : -1;
                if (f->type == FT::LS16) {
                    int16_t s = static_cast<int16_t>(x);
                    std::memcpy(p + 2 * i, &s, 2);
                } else {
                    // In a byte list both the padding and any negative entry become 255, and other
                    // values are stored as their low byte.
                    p[i] = static_cast<char>(x < 0 ? 255 : x);
                }
            }
            continue;
        }
        long long v;
        if (!Int_Parse(cell, &v)) {
            diag->Error(t.name, row.line, "not an integer", col + " " + cell);
            ok = false;
            continue;
        }
        // The range is checked only after Int_Parse succeeds, so an unparsable cell gets the "not
        // an integer" message rather than a range message.
        Limits lim = LimitsOf(f->type);
        if (v < lim.lo || v > lim.hi) {
            diag->Error(t.name, row.line, "value out of range for its field", col + " " + cell);
            ok = false;
            continue;
        }
        Store(rec, *f, v);
    }
    return ok;
}

// The record number of a row: column "id" (or the first given alternative).
long long RowId(const Tsv& t, const TsvRow& row, std::initializer_list<const char*> cols, long long max,
                Diag* diag)
{
    // The first of the given columns that exists in the header decides the id, even if its cell is
    // bad. Later alternatives are then not tried. A result of -1 tells the caller to skip the row.
    for (const char* c : cols) {
        int ci = t.Column(c);
        if (ci < 0) continue;
        long long v;
        const std::string& s = t.Cell(row, ci);
        // The id must lie in 0..max. Callers pass the table size minus one, so the id can index
        // the World arrays directly.
        if (!Int_Parse(s, &v) || v < 0 || v > max) {
            diag->Error(t.name, row.line, std::string("record number out of range in column ") + c, s);
            return -1;
        }
        return v;
    }
    diag->Error(t.name, row.line, "row has no record number column", "");
    return -1;
}

// Turns a relation kind into its index. The caller treats any result above 3 as invalid for a
// group's state toward a clan, and 4 to 7 as one-sided kinds that People_Load mirrors.
int KindOf(const std::string& text, bool* ok)
{
    // The nine words map in order to kinds 0..8. A word must match exactly, with no trimming.
    static const char* words[] = {"なし", "交戦", "不戦同盟", "軍事同盟", "盟主", "従属", "臣従", "主筋", "宿敵"};
    for (int i = 0; i < 9; ++i)
        if (text == words[i]) { *ok = true; return i; }
    long long v;
    // A plain number 0..8 is accepted as well. Anything else sets *ok to false, and the returned 0
    // is then not used by the caller.
    if (Int_Parse(text, &v) && v >= 0 && v <= 8) { *ok = true; return static_cast<int>(v); }
    *ok = false;
    return 0;
}

// Reports the unmatched columns of a table as a single note, joined with ", ". Nothing is reported
// when only reader-only columns remain.
void NoteUnknown(const Tsv& t, const std::vector<std::string>& unknown, Diag* diag)
{
    std::string list;
    for (const std::string& u : unknown) {
        // Columns kept for the reader of the sources only.
        static const char* reading[] = {"id", "src", "tag", "key", "note", "castlename", "oldname"};
        // Comparison uses the column's key, so a reader column written with other case or
        // underscores is also left out of the note.
        if (std::find_if(std::begin(reading), std::end(reading),
                         [&](const char* r) { return Column_Key(u) == r; }) != std::end(reading))
            continue;
        list += (list.empty() ? "" : ", ") + u;
    }
    if (!list.empty()) diag->Note(t.name + ": columns not written to the records: " + list);
}

}  // namespace

// Loads each table of scenario `scenario` from dir/sN into w, in a fixed order. The system block
// is read before generals, because their `appeared` flag is derived from sys.year. Generals are
// read before renames, because empty rename names are copied from them. Holdings and castle
// changes require w->castle and w->siro to be filled before this runs. A missing file is skipped,
// and any file that is present sets peoplePresent.
void People_Load(const std::string& dir, int scenario, World* w, Diag* diag)
{
    // `folder` is where the files are read from. `prefix` is only the name shown in diagnostics,
    // such as "s3/clans.tsv".
    const std::string folder = dir + "/s" + std::to_string(scenario);
    const std::string prefix = "s" + std::to_string(scenario) + "/";
    w->scenario = scenario;
    auto read = [&](const char* file) { return Tsv_Read(folder + "/" + file, prefix + file, diag); };

    // ---- system block: one row of columns, or rows of (field, value)
    Tsv sys = read("sys.tsv");
    // Fields without a column or pair keep the values w->sys had before.
    if (sys.present) {
        w->peoplePresent = true;
        std::vector<std::string> unknown;
        // A header with "field" (or "key") and "value" columns selects the pair layout. Any other
        // header is read as one row of named columns.
        int keyCol = sys.Column("field") >= 0 ? sys.Column("field") : sys.Column("key");
        int valCol = sys.Column("value");
        if (keyCol >= 0 && valCol >= 0) {
            for (const TsvRow& row : sys.rows) {
                // Each pair is turned into a one-column table whose header is the field name, so
                // the normal column lookup and range checks apply. For example, a row holding
                // "year" and "1560" sets sys.year to 1560.
                Tsv one;
                one.name = sys.name;
                one.header = {sys.Cell(row, keyCol)};
                TsvRow r;
                r.line = row.line;
                r.cells = {sys.Cell(row, valCol)};
                ApplyRow(one, r, kSysFields, false, &w->sys, diag, &unknown);
            }
        } else {
            for (const TsvRow& row : sys.rows) ApplyRow(sys, row, kSysFields, false, &w->sys, diag, &unknown);
        }
        NoteUnknown(sys, unknown, diag);
    }

    // ---- clans
    Tsv clans = read("clans.tsv");
    if (clans.present) {
        w->peoplePresent = true;
        std::vector<std::string> unknown;
        // "targetKuni" and "tsuuji" have no record field in the clan table, so they are parsed by
        // hand below and later removed from the unknown list.
        int targets = clans.Column("targetKuni");
        for (const TsvRow& row : clans.rows) {
            // Either "id" or "clan" may carry the clan number, in that order of preference.
            long long id = RowId(clans, row, {"id", "clan"}, kClan - 1, diag);
            if (id < 0) continue;
            // A duplicate row is rejected whole, so the first row for a clan is the one that
            // counts.
            if (w->clanUsed[id]) { diag->Error(clans.name, row.line, "clan listed twice", std::to_string(id)); continue; }
            // Clan 99 is refused before the clan is marked used, so it never takes a row.
            if (id == 99) { diag->Error(clans.name, row.line, "clan 99 is never used", ""); continue; }
            w->clanUsed[id] = true;
            w->clanRow[id] = row.line;
            Daimyouke& d = w->clan[id];
            // The clan is marked present before the row's columns are applied. A "gone" column in
            // the row can still override this.
            d.gone = 0;
            ApplyRow(clans, row, kClanFields, false, &d, diag, &unknown);
            if (targets >= 0 && !clans.Cell(row, targets).empty()) {
                std::vector<long long> v;
                // More than five entries, or a cell that is not an integer list, rejects the whole
                // cell. No target is written in that case.
                if (!IntList_Parse(clans.Cell(row, targets), &v) || v.size() > 5) {
                    diag->Error(clans.name, row.line, "targetKuni is a list of at most 5 provinces", "");
                } else {
                    for (size_t i = 0; i < v.size(); ++i) {
                        if (v[i] < 0 || v[i] >= kKuni) {
                            diag->Error(clans.name, row.line, "targetKuni names no province", std::to_string(v[i]));
                            // The first province out of range stops the loop. Targets before it
                            // stay written, and targets after it are not.
                            break;
                        }
                        // The rank follows list order, starting at 1. For example, "12 30" gives
                        // province 12 rank 1 and province 30 rank 2.
                        d.targetKuni[i].kuni = static_cast<int8_t>(v[i]);
                        d.targetKuni[i].rank = static_cast<uint8_t>(i + 1);
                    }
                }
            }
            int tsuuji = clans.Column("tsuuji");
            if (tsuuji >= 0 && !clans.Cell(row, tsuuji).empty()) {
                // Up to three characters, each with an optional place digit: "信0 晴1".
                std::vector<std::string> items;
                std::string cell = clans.Cell(row, tsuuji), item;
                // A space is appended so that the last item is flushed. Runs of spaces produce no
                // empty items.
                for (char c : cell + " ") {
                    if (c == ' ') { if (!item.empty()) items.push_back(item); item.clear(); }
                    else item += c;
                }
                // An over-long list is reported, but the first three items are still stored.
                if (items.size() > 3) diag->Error(clans.name, row.line, "tsuuji holds at most 3 characters", cell);
                for (size_t i = 0; i < items.size() && i < 3; ++i) {
                    std::string ch = items[i];
                    int place = 2;
                    // The place defaults to 2. A trailing digit from 0 to 2 sets the place and is
                    // cut off, so "晴1" gives place 1 and leaves one character to convert.
                    if (!ch.empty() && ch.back() >= '0' && ch.back() <= '2') { place = ch.back() - '0'; ch.pop_back(); }
                    std::string sjis;
                    if (!Sjis_FromUtf8(ch, &sjis) || sjis.size() != 2) {
                        diag->Error(clans.name, row.line, "tsuuji character is not one double-byte character", ch);
                        continue;
                    }
                    std::memcpy(d.tsuuji[i].chara, sjis.data(), 2);
                    d.tsuuji[i].place = static_cast<uint8_t>(place);
                }
            }
        }
        // These two columns were handled by hand above, so they are not reported as unwritten.
        unknown.erase(std::remove_if(unknown.begin(), unknown.end(), [](const std::string& s) {
                          return Column_Key(s) == "targetkuni" || Column_Key(s) == "tsuuji";
                      }), unknown.end());
        NoteUnknown(clans, unknown, diag);
    }

    // ---- groups
    Tsv groups = read("groups.tsv");
    if (groups.present) {
        w->peoplePresent = true;
        std::vector<std::string> unknown;
        for (const TsvRow& row : groups.rows) {
            // Either "id" or "group" may carry the group number. Duplicates are rejected as they
            // are for clans.
            long long id = RowId(groups, row, {"id", "group"}, kGroup - 1, diag);
            if (id < 0) continue;
            if (w->groupUsed[id]) { diag->Error(groups.name, row.line, "group listed twice", std::to_string(id)); continue; }
            w->groupUsed[id] = true;
            w->groupRow[id] = row.line;
            BushoGroup& g = w->group[id];
            // Defaults set before ApplyRow. Any of them can be overridden by a non-empty cell in
            // the row.
            g.gone = 0;
            g.chusei = 100;
            g.chuseiTarget = 100;
            ApplyRow(groups, row, kGroupFields, true, &g, diag, &unknown);
            // The kind is checked after it has been stored, so an out-of-range kind is reported
            // but stays in the record.
            if (g.kind > 5) diag->Error(groups.name, row.line, "group kind is 0..5", std::to_string(g.kind));
        }
        NoteUnknown(groups, unknown, diag);
    }

    // ---- generals
    Tsv gens = read("generals.tsv");
    if (gens.present) {
        w->peoplePresent = true;
        std::vector<std::string> unknown;
        // "death" is preferred over "deathYear". Either column is used only to derive lifespan and
        // is dropped from the unknown list.
        int deathCol = gens.Column("death") >= 0 ? gens.Column("death") : gens.Column("deathYear");
        int srcCol = gens.Column("src");
        int appearedCol = gens.Column("appeared");
        for (const TsvRow& row : gens.rows) {
            long long id = RowId(gens, row, {"id", "general"}, kBusho - 1, diag);
            if (id < 0) continue;
            if (w->bushoUsed[id]) { diag->Error(gens.name, row.line, "general listed twice", std::to_string(id)); continue; }
            w->bushoUsed[id] = true;
            w->bushoRow[id] = row.line;
            // A general counts as historical unless the table has a "src" column and this row's
            // value is exactly "gen".
            w->bushoHist[id] = srcCol < 0 || gens.Cell(row, srcCol) != "gen";
            Busho& b = w->busho[id];
            // The special value the record held before this row is saved. It is restored below
            // when the table has no "special" column at all.
            int8_t special = b.special;
            b.dead = 0;
            b.appeared = 0;
            b.pickCount = 0;
            // Defaults for a general. A non-empty cell in the row overrides each one, and lifespan
            // may be replaced again from the death year below.
            b.level = 5;
            b.chusei = 80;
            b.chuseiTarget = 80;
            b.lifespan = 60;
            b.declineAge = 50;
            ApplyRow(gens, row, kBushoFields, false, &b, diag, &unknown);
            if (gens.Column("special") < 0) b.special = special;
            // An explicit lifespan cell takes precedence, and the death year is then ignored
            // entirely.
            if (deathCol >= 0 && gens.Column("lifespan") >= 0 && !gens.Cell(row, gens.Column("lifespan")).empty()) {
                // lifespan given: it wins.
            } else if (deathCol >= 0 && !gens.Cell(row, deathCol).empty()) {
                long long death;
                if (!Int_Parse(gens.Cell(row, deathCol), &death) || death < b.birthYear) {
                    diag->Error(gens.name, row.line, "death year before the birth year", gens.Cell(row, deathCol));
                } else {
                    // The lifespan is computed after ApplyRow, so the row's own birth year is
                    // used, and it is capped at 99. For example, birth 1521 and death 1573 give a
                    // lifespan of 52. A bad or earlier death year leaves the lifespan as it was.
                    b.lifespan = static_cast<uint8_t>(std::min<long long>(99, death - b.birthYear));
                }
            }
            // The appearance is derived only when the row does not set "appeared" itself.
            if (appearedCol < 0 || gens.Cell(row, appearedCol).empty()) {
                if (b.appearYear == 0 && b.birthYear != 0) b.appearYear = static_cast<uint16_t>(b.birthYear + 15);
                // The general has appeared only when the scenario year is known and is not before
                // the appearance year. For example, birth 1540 with no appear year gives 1555, and
                // with sys.year 1560 the general counts as appeared.
                b.appeared = (w->sys.year != 0 && b.appearYear <= w->sys.year) ? 1 : 0;
            }
        }
        unknown.erase(std::remove_if(unknown.begin(), unknown.end(), [](const std::string& s) {
                          return Column_Key(s) == "death" || Column_Key(s) == "deathyear" ||
                                 Column_Key(s) == "renamespending";
                      }), unknown.end());
        NoteUnknown(gens, unknown, diag);
    }

    // ---- holdings: castle -> owner clan, holding group, lord, and overrides of its values
    Tsv hold = read("holdings.tsv");
    if (hold.present) {
        w->peoplePresent = true;
        std::vector<std::string> unknown;
        // Marks the castles that already have a holding row, so a second row for the same castle
        // is rejected.
        std::vector<bool> seen(kSiro, false);
        // "clan"/"group" columns mean the owner and the holding group here.
        Tsv named;
        named.name = hold.name;
        named.header = hold.header;
        // The header is renamed for the field lookup only. RowId still reads the original header,
        // and the renamed "id" column matches no Siro field, so it ends up in the unknown list,
        // which NoteUnknown then leaves out.
        for (std::string& h : named.header) {
            if (Column_Key(h) == "clan") h = "ownerClan";
            else if (Column_Key(h) == "group") h = "ownerGroup";
            else if (Column_Key(h) == "castle" || Column_Key(h) == "siro") h = "id";
        }
        for (const TsvRow& row : hold.rows) {
            long long id = RowId(hold, row, {"castle", "id", "siro"}, kSiro - 1, diag);
            if (id < 0) continue;
            // A holding row may only target a castle that w->castle already marks as used.
            if (!w->castle[id].used) { diag->Error(hold.name, row.line, "holding of a castle that does not exist", std::to_string(id)); continue; }
            if (seen[id]) { diag->Error(hold.name, row.line, "castle held twice", std::to_string(id)); continue; }
            seen[id] = true;
            w->holdRow[id] = row.line;
            // The row overrides the castle's values in w->siro. Blank cells keep the values the
            // castle already had.
            ApplyRow(named, row, kSiroFields, false, &w->siro[id], diag, &unknown);
            const Siro& s = w->siro[id];
            // The check uses the castle's final values after the overrides, whether they came from
            // this row or were already there.
            if (!Castle_DefenceFits(s.defense, s.levelMax))
                diag->Error(hold.name, row.line, "defense and levelMax past the siege's defence factor (5 x defense + 2 x levelMax above 155)",
                            std::to_string(id));
        }
        NoteUnknown(hold, unknown, diag);
    }

    // ---- relations between clans (and of groups toward clans)
    Tsv rel = read("relations.tsv");
    if (rel.present) {
        w->peoplePresent = true;
        // Each pair of names picks the first column that exists. The second name in each pair is
        // an alternative spelling.
        int ca = rel.Column("a") >= 0 ? rel.Column("a") : rel.Column("clan");
        int cb = rel.Column("b") >= 0 ? rel.Column("b") : rel.Column("other");
        int cg = rel.Column("group");
        int ck = rel.Column("kind") >= 0 ? rel.Column("kind") : rel.Column("state");
        int cv = rel.Column("kankei") >= 0 ? rel.Column("kankei") : rel.Column("value");
        int co = rel.Column("onnen") >= 0 ? rel.Column("onnen") : rel.Column("grudge");
        int cs = rel.Column("shisha");
        int ct = rel.Column("turns");
        int cy = rel.Column("yuukou");
        // Holds the line of the row that first set an unordered clan pair. A nonzero entry marks
        // the pair as taken, whichever way round it was written.
        std::vector<std::vector<int>> setRow(kClan, std::vector<int>(kClan, 0));
        for (const TsvRow& row : rel.rows) {
            // Returns `def` when the column is missing or the cell is empty. A value that fails to
            // parse or is out of range is reported and also gives `def`.
            auto num = [&](int col, long long lo, long long hi, long long def, const char* what) -> long long {
                const std::string& s = rel.Cell(row, col);
                if (col < 0 || s.empty()) return def;
                long long v;
                if (!Int_Parse(s, &v) || v < lo || v > hi) {
                    diag->Error(rel.name, row.line, std::string(what) + " out of range", s);
                    return def;
                }
                return v;
            };
            bool okKind = false;
            // The kind is required in both forms of a row. An unknown kind skips the row before
            // anything is written.
            int kind = KindOf(rel.Cell(row, ck), &okKind);
            if (!okKind) { diag->Error(rel.name, row.line, "unknown relation kind", rel.Cell(row, ck)); continue; }
            // The value and grudge are read before the row is told apart as a group row or a clan
            // pair, and both forms use them.
            long long value = num(cv, 0, 250, 50, "relation value");
            long long grudge = num(co, 0, 250, 0, "grudge");
            // A row with a non-empty "group" cell is a group's relation toward the clan in column
            // a. Its "b" column is not used.
            if (cg >= 0 && !rel.Cell(row, cg).empty()) {
                // A group's relation toward a clan: state 0..3 into one of its eight slots.
                long long g = num(cg, 0, kGroup - 1, -1, "group");
                long long c = num(ca, 0, kClan - 1, -1, "clan");
                if (g < 0 || c < 0) continue;
                if (kind > 3) { diag->Error(rel.name, row.line, "a group's state toward a clan is 0..3", ""); continue; }
                BushoGroup& gr = w->group[g];
                int slot = -1;
                // A slot already holding this clan is reused, so a repeated row for the same group
                // and clan overwrites the earlier one.
                for (int i = 0; i < 8 && slot < 0; ++i) if (gr.kankei[i].clan == c) slot = i;
                // Otherwise the first free slot is taken, a free slot being one whose clan is 255.
                // With all eight slots taken by other clans, the row is rejected.
                for (int i = 0; i < 8 && slot < 0; ++i) if (gr.kankei[i].clan == 255) slot = i;
                if (slot < 0) { diag->Error(rel.name, row.line, "group has more than 8 clan relations", std::to_string(g)); continue; }
                gr.kankei[slot] = GroupClanSlot{static_cast<uint8_t>(c), static_cast<uint8_t>(kind),
                                                static_cast<uint8_t>(value), static_cast<uint8_t>(grudge)};
                continue;
            }
            long long a = num(ca, 0, kClan - 1, -1, "clan a");
            long long b = num(cb, 0, kClan - 1, -1, "clan b");
            if (a < 0 || b < 0) { diag->Error(rel.name, row.line, "relation needs two clans", ""); continue; }
            if (a == b) { diag->Error(rel.name, row.line, "relation of a clan with itself", std::to_string(a)); continue; }
            // The reverse direction gets the matching kind. Kinds 5, 6 and 7 on a→b give kind 4 on
            // b→a, and kind 4 gives 5. Every other kind is the same both ways.
            int back = kind;
            if (kind == 5 || kind == 6 || kind == 7) back = 4;
            else if (kind == 4) back = 5;
            // "a b" and "b a" count as the same pair. The second of them is rejected, and the
            // message names the line of the first.
            if (setRow[a][b] || setRow[b][a]) {
                diag->Error(rel.name, row.line, "relation between the two clans given twice",
                            std::to_string(a) + "-" + std::to_string(b) + " (first on line " +
                                std::to_string(setRow[a][b] ? setRow[a][b] : setRow[b][a]) + ")");
                continue;
            }
            // The pair is marked taken before the remaining cells are read. A bad value in those
            // cells falls back to its default but does not free the pair.
            setRow[a][b] = row.line;
            long long shisha = num(cs, 0, 250, 50, "envoy count");
            long long turns = num(ct, 0, 255, 0, "turns");
            long long yuukou = num(cy, -999, 999, 0, "yuukou");
            // Both directions are written from the same row. The values are shared, and only the
            // kind differs, so one row per pair fills both clans' tables.
            for (int dir2 = 0; dir2 < 2; ++dir2) {
                int x = static_cast<int>(dir2 ? b : a), y = static_cast<int>(dir2 ? a : b);
                GaikouEntry& e = w->clan[x].gaikou[y];
                e.kind = static_cast<uint8_t>(dir2 ? back : kind);
                e.kankei = static_cast<uint8_t>(value);
                e.onnen = static_cast<uint8_t>(grudge);
                e.shinkou = static_cast<uint8_t>(shisha);
                e.turns = static_cast<uint8_t>(turns);
                e.kanjou = static_cast<int16_t>(yuukou);
            }
        }
    }

    // ---- schedules
    Tsv kaisr = read("kaisr.tsv");
    if (kaisr.present) {
        w->peoplePresent = true;
        std::vector<std::string> unknown;
        std::vector<uint8_t> raisedDefense(kSiro, 0), raisedLevelMax(kSiro, 0);
        for (const TsvRow& row : kaisr.rows) {
            // These sentinels mark fields the row did not set. Here a defense or levelMax of 255
            // is treated as "no change".
            Kaisr k{};
            k.siegeStyle = 255;
            k.defense = 255;
            k.garrisonBound = 65535;
            k.levelMax = 255;
            k.kokudakaMax = 4294967295u;
            k.joukamachiMax = 65535;
            k.minato = -1;
            // A row with any bad cell is dropped whole, unlike the people tables, where the good
            // cells of such a row are still written.
            if (!ApplyRow(kaisr, row, kKaisrFields, false, &k, diag, &unknown)) continue;
            // `castle` is unsigned, so the bound check alone rules out negative input that wrapped
            // to a large value.
            if (k.castle >= kSiro || !w->castle[k.castle].used) {
                diag->Error(kaisr.name, row.line, "castle change of a castle that does not exist", std::to_string(k.castle));
                continue;
            }
            if (k.year == 0) { diag->Error(kaisr.name, row.line, "castle change needs a year", ""); continue; }
            // With no name given, the change carries the castle's current name.
            if (k.name[0] == 0) std::memcpy(k.name, w->siro[k.castle].name, sizeof k.name);
            // A change raises a field only above the castle's value; the castle's earlier changes count.
            uint8_t& def = raisedDefense[k.castle];
            uint8_t& lmax = raisedLevelMax[k.castle];
            // Starting from zero means the first change for a castle seeds the running values from
            // its record, which holdings may already have overridden. Later changes build on the
            // raised values.
            if (def == 0 && lmax == 0) {
                def = w->siro[k.castle].defense;
                lmax = w->siro[k.castle].levelMax;
            }
            // The running values only ever rise, so the check below covers all the castle's
            // changes together. For example, one change raising defense and a later one raising
            // levelMax are tested as a pair.
            if (k.defense != 255) def = std::max(def, k.defense);
            if (k.levelMax != 255) lmax = std::max(lmax, k.levelMax);
            if (!Castle_DefenceFits(def, lmax))
                diag->Error(kaisr.name, row.line, "change raises defense and levelMax past the siege's defence factor (5 x defense + 2 x levelMax above 155)",
                            std::to_string(k.castle));
            // Changes are kept in file order. A failed defence check is reported, but the change
            // is still kept.
            w->kaisr.push_back(k);
        }
        NoteUnknown(kaisr, unknown, diag);
        // The count limit is checked once after all rows, so every row is still parsed and its
        // errors reported.
        if (w->kaisr.size() > kKaisrMax)
            diag->Error(kaisr.name, 0, "more than 200 castle changes", std::to_string(w->kaisr.size()));
    }
    Tsv kaibs = read("kaibs.tsv");
    if (kaibs.present) {
        w->peoplePresent = true;
        std::vector<std::string> unknown;
        for (const TsvRow& row : kaibs.rows) {
            Kaibs k{};
            if (!ApplyRow(kaibs, row, kKaibsFields, false, &k, diag, &unknown)) continue;
            // `general` is unsigned, so this single bound rejects values past the table, including
            // negative ones that wrapped. A rename of a general with no row in generals.tsv passes
            // this check.
            if (k.general >= kBusho) {
                diag->Error(kaibs.name, row.line, "rename of a general out of range", std::to_string(k.general));
                continue;
            }
            if (k.year == 0) { diag->Error(kaibs.name, row.line, "rename needs a year", ""); continue; }
            const Busho& b = w->busho[k.general];
            // Empty names are copied from the general's current record, which is why generals are
            // loaded first.
            if (k.familyName[0] == 0) std::memcpy(k.familyName, b.familyName, sizeof k.familyName);
            if (k.givenName[0] == 0) std::memcpy(k.givenName, b.givenName, sizeof k.givenName);
            w->kaibs.push_back(k);
            // kaibsRow runs parallel to kaibs and holds each rename's source line at the same
            // index.
            w->kaibsRow.push_back(row.line);
        }
        NoteUnknown(kaibs, unknown, diag);
        // As with castle changes, the limit is checked after all rows, so the count reported is
        // the full number kept.
        if (w->kaibs.size() > kKaibsMax)
            diag->Error(kaibs.name, 0, "more than 100 renames", std::to_string(w->kaibs.size()));
    }
    // Checked by World_Finish once every record is in place.
    w->exclaves = read("exclaves.tsv");
}

}  // namespace wb
