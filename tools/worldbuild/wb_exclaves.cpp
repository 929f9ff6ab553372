// Castles that lie apart from their clan's main castle on purpose (an exclave behind another
// clan's land, a temple far from its head temple), and the check that the declared list and
// the world agree.
#include <string>
#include <vector>

#include "wb.h"

namespace wb {

namespace {

int Clan8(int8_t v) { return static_cast<uint8_t>(v); }  // 255 none

bool IsPort(const World& w, int c)
{
    return w.castle[c].used && w.siro[c].minato >= 0 && w.siro[c].suiiki < kSuiiki;
}

// A lane joins two ports whose sea areas are the same or neighbours.
bool AreasJoined(const World& w, int a, int b)
{
    if (a == b) return true;
    for (uint8_t n : w.suiiki[a].rinkai)
        if (n == b) return true;
    return false;
}

// A clan's armies march on from a castle of their own clan or of an allied clan (a military
// alliance, or a leader, subordinate or vassal bond).
bool Passable(const World& w, int castle, int clan)
{
    const int owner = Clan8(w.siro[castle].ownerClan);
    if (owner == clan) return true;
    if (owner >= kClan || !w.clanUsed[owner]) return false;
    const int kind = w.clan[owner].gaikou[clan].kind;
    return kind >= 3 && kind <= 7;
}

}  // namespace

std::vector<bool> Clan_Castles_Joined(const World& w, int clan)
{
    std::vector<bool> reached(kSiro, false);
    if (clan < 0 || clan >= kClan || !w.clanUsed[clan]) return reached;
    const int main = w.clan[clan].honjou;
    if (main < 0 || main >= kSiro || !w.castle[main].used) return reached;
    std::vector<int> ports;
    for (int c = 0; c < kSiro; ++c)
        if (IsPort(w, c)) ports.push_back(c);
    std::vector<int> todo = {main};
    reached[main] = true;
    auto step = [&](int b) {
        if (b < 0 || b >= kSiro || !w.castle[b].used || reached[b]) return;
        reached[b] = true;
        if (Passable(w, b, clan)) todo.push_back(b);
    };
    while (!todo.empty()) {
        const int a = todo.back();
        todo.pop_back();
        for (const SiroLink& l : w.siro[a].michi) {
            if (l.neighbour < 0) break;
            step(l.neighbour);
        }
        if (!IsPort(w, a)) continue;
        for (int b : ports)
            if (b != a && AreasJoined(w, w.siro[a].suiiki, w.siro[b].suiiki)) step(b);
    }
    return reached;
}

void Exclaves_Check(World* w, Diag* diag)
{
    std::string sp(1, 's');
    sp += std::to_string(w->scenario);
    sp += '/';
    const Tsv& t = w->exclaves;
    const std::string file = t.present ? t.name : sp + "exclaves.tsv";

    std::vector<std::vector<bool>> joined(kClan);
    auto joinedOf = [&](int clan) -> const std::vector<bool>& {
        if (joined[clan].empty()) joined[clan] = Clan_Castles_Joined(*w, clan);
        return joined[clan];
    };
    auto hasMain = [&](int clan) {
        const int m = w->clan[clan].honjou;
        return m >= 0 && m < kSiro && w->castle[m].used;
    };

    // The declared rows: a held castle of the clan named, and really apart.
    std::vector<int> declaredRow(kSiro, 0);
    if (t.present) {
        const int castleCol = t.Column("castle");
        const int clanCol = t.Column("clan");
        if (castleCol < 0 || clanCol < 0) {
            diag->Error(file, 0, "columns castle and clan are required", "");
        } else {
            for (const TsvRow& row : t.rows) {
                long long c = -1, k = -1;
                if (!Int_Parse(t.Cell(row, castleCol), &c) || c < 0 || c >= kSiro || !w->castle[c].used) {
                    diag->Error(file, row.line, "exclave names a castle that does not exist", t.Cell(row, castleCol));
                    continue;
                }
                if (!Int_Parse(t.Cell(row, clanCol), &k) || k < 0 || k >= kClan || !w->clanUsed[k]) {
                    diag->Error(file, row.line, "exclave names a clan that is not listed", t.Cell(row, clanCol));
                    continue;
                }
                if (declaredRow[c] != 0) {
                    diag->Error(file, row.line, "exclave declared twice", std::to_string(c));
                    continue;
                }
                declaredRow[c] = row.line;
                const int owner = Clan8(w->siro[c].ownerClan);
                if (owner != k) {
                    diag->Error(file, row.line, "exclave is not a castle of the clan named",
                                std::to_string(c) + " is held by " + (owner == 255 ? std::string("no clan") : "clan " + std::to_string(owner)) +
                                    ", not clan " + std::to_string(k));
                    continue;
                }
                if (!hasMain(owner)) {
                    diag->Error(file, row.line, "exclave of a clan without main castle", std::to_string(c));
                    continue;
                }
                if (joinedOf(owner)[c])
                    diag->Error(file, row.line, "declared exclave is joined to its clan's main castle",
                                std::to_string(c) + " (clan " + std::to_string(owner) + ", main castle " +
                                    std::to_string(w->clan[owner].honjou) + ")");
            }
        }
    }

    // Every castle apart from its clan's main castle is declared.
    for (int c = 0; c < kSiro; ++c) {
        if (!w->castle[c].used || declaredRow[c] != 0) continue;
        const int owner = Clan8(w->siro[c].ownerClan);
        if (owner >= kClan || !w->clanUsed[owner] || !hasMain(owner)) continue;
        if (joinedOf(owner)[c]) continue;
        diag->Error(sp + "holdings.tsv", w->holdRow[c],
                    "a clan castle apart from its clan's main castle is declared in " + file,
                    std::to_string(c) + " (clan " + std::to_string(owner) + ", main castle " +
                        std::to_string(w->clan[owner].honjou) + ")");
    }
}

}  // namespace wb
