#!/usr/bin/env python3
"""Checks the written people tables of both scenarios against the rules the game's roster keeps.

Run:  python3 data/world/people_tools/check_people.py     (exit status 1 and a list when a rule fails)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WORLD = os.path.dirname(HERE)


def read(path):
    rows = []
    header = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                continue
            rows.append(dict(zip(header, cells)))
    return rows


def check(sn, castles, problems):
    d = os.path.join(WORLD, f"s{sn}")

    def bad(file, row, rule):
        problems.append(f"s{sn}/{file}: {row}: {rule}")

    gens = read(os.path.join(d, "generals.tsv"))
    clans = {int(r["id"]): r for r in read(os.path.join(d, "clans.tsv"))}
    groups = {int(r["id"]): r for r in read(os.path.join(d, "groups.tsv"))}
    held = {int(r["castle"]): r for r in read(os.path.join(d, "holdings.tsv"))}
    rel = read(os.path.join(d, "relations.tsv"))
    kaibs = read(os.path.join(d, "kaibs.tsv"))
    kaisr = read(os.path.join(d, "kaisr.tsv"))
    G = {int(r["id"]): r for r in gens}

    def i(r, k):
        return int(r[k])

    def play(g):
        return i(g, "appeared") == 1 and i(g, "unplaced") == 0 and i(g, "dead") == 0

    lords = {}
    for cid, h in held.items():
        if cid not in castles:
            bad("holdings.tsv", cid, "no such castle")
        lords.setdefault(i(h, "lord"), []).append(cid)
        if i(h, "lord") == -1:
            bad("holdings.tsv", cid, "held castle without lord")
            continue
        g = G[i(h, "lord")]
        if not play(g):
            bad("holdings.tsv", cid, "lord not in play")
        if i(h, "ownerGroup") == -1 and i(g, "clan") != i(h, "ownerClan"):
            bad("holdings.tsv", cid, "lord serves another clan")
        if i(h, "ownerGroup") != -1 and i(g, "group") != i(h, "ownerGroup"):
            bad("holdings.tsv", cid, "lord is not of the holding group")
        if i(h, "ownerGroup") != -1:
            grp = groups[i(h, "ownerGroup")]
            if i(grp, "masterClan") != i(h, "ownerClan"):
                bad("holdings.tsv", cid, "owner clan differs from the group's master clan")

    names = set()
    for n, g in enumerate(gens):
        num = i(g, "id")
        if num != n and num < 2959:
            bad("generals.tsv", num, "numbers not consecutive")
        for k in ("familyName", "givenName"):
            if len(g[k].encode("cp932")) > 8:
                bad("generals.tsv", num, f"{k} longer than 8 bytes")
        for k in ("buyu", "tosotsu", "chibo", "seiji", "chusei"):
            if not 0 <= i(g, k) <= 250:
                bad("generals.tsv", num, f"{k} outside 0..250")
        if num >= 2959:
            continue
        if i(g, "appearYear") < i(g, "birthYear"):
            bad("generals.tsv", num, "appears before birth")
        if play(g):
            post, clan, grp = i(g, "post"), i(g, "clan"), i(g, "group")
            if clan != 255 and clan not in clans:
                bad("generals.tsv", num, "unknown clan")
            if grp != -1 and grp not in groups:
                bad("generals.tsv", num, "unknown group")
            if grp != -1 and i(groups[grp], "masterClan") != clan:
                bad("generals.tsv", num, "clan differs from the group's master clan")
            if post == 0 and (clan not in clans or i(clans[clan], "toushu") != num):
                bad("generals.tsv", num, "post 0 but not the clan's head")
            if post == 1 and str(num) not in clans[clan]["yotsugi"].split():
                bad("generals.tsv", num, "post 1 but not in the heir list")
            if post == 3 and num not in lords:
                bad("generals.tsv", num, "post 3 but lords no castle")
            if post == 255:
                bad("generals.tsv", num, "in play without post")
            home, station = i(g, "homeCastle"), i(g, "stationCastle")
            if home != -1 and home not in lords.get(num, []):
                bad("generals.tsv", num, "home castle is not one he lords")
            if home == -1 and station == -1:
                bad("generals.tsv", num, "in play with neither home nor station castle")
            if num in lords and home == -1:
                bad("generals.tsv", num, "lord without home castle")
        else:
            if i(g, "post") != 255 or i(g, "clan") != 255 or i(g, "group") != -1 or \
                    i(g, "homeCastle") != -1 or i(g, "stationCastle") != -1:
                bad("generals.tsv", num, "not in play but holds a post, clan, group or castle")
            if i(g, "appeared") == 0 and i(g, "appearYear") <= int(read(os.path.join(d, "sys.tsv"))[0]["year"]):
                bad("generals.tsv", num, "not appeared though his year has come")

    per_prov = {}
    for c, r in clans.items():
        if not (0 <= c <= 93 or c in (100, 101)):
            bad("clans.tsv", c, "index outside 0..93, 100, 101")
        h = G.get(i(r, "toushu"))
        if h is None or not play(h) or i(h, "clan") != c or i(h, "post") != 0:
            bad("clans.tsv", c, "head not in play in his clan with post 0")
        hj = i(r, "honjou")
        if hj not in held or i(held[hj], "ownerClan") != c or i(held[hj], "ownerGroup") != -1 or \
                i(held[hj], "lord") != i(r, "toushu"):
            bad("clans.tsv", c, "main castle not held by the clan under its head")
        p = int(castles[hj]["province"])
        per_prov[p] = per_prov.get(p, 0) + 1
        heirs = [int(x) for x in r["yotsugi"].split()]
        if len(heirs) > 16:
            bad("clans.tsv", c, "more than 16 heirs")
        for h in heirs:
            g = G[h]
            if play(g) and i(g, "clan") != c:
                bad("clans.tsv", c, f"heir {h} serves another clan")
            if not play(g) and i(g, "originClan") != c:
                bad("clans.tsv", c, f"heir {h} will not come to this clan")
        if len(r["name"].encode("cp932")) > 10:
            bad("clans.tsv", c, "name longer than 10 bytes")
    for p, n in per_prov.items():
        if n > 12:
            bad("clans.tsv", p, "more than 12 main castles in one province")

    kind4 = 0
    for gi, r in groups.items():
        kind, master = i(r, "kind"), i(r, "masterClan")
        if kind in (2, 3) and master == 255:
            bad("groups.tsv", gi, "kind 2/3 without master clan")
        if kind in (0, 4, 5) and master != 255:
            bad("groups.tsv", gi, "kind 0/4/5 with a master clan")
        kind4 += kind == 4
        h = G[i(r, "head")]
        if not play(h) or i(h, "group") != gi:
            bad("groups.tsv", gi, "head not an in-play member")
        home = i(r, "homeCastle")
        if home not in held or i(held[home], "ownerGroup") != gi:
            bad("groups.tsv", gi, "home castle not held by the group")
        for rr in rel:
            if rr["group"] and int(rr["group"]) == gi and i(rr, "kind") == 3 and i(rr, "clan") != master:
                bad("relations.tsv", gi, "vassal state toward a clan that is not the master")
    if kind4 < 5:
        bad("groups.tsv", "-", "fewer than five independent gentry groups")

    ent = {}
    for r in rel:
        if r["group"]:
            continue
        a, b, k = i(r, "clan"), i(r, "other"), i(r, "kind")
        if (a, b) in ent or (b, a) in ent:
            bad("relations.tsv", f"{a}-{b}", "pair given twice")
        ent[(a, b)] = k
        ent[(b, a)] = 4 if k in (5, 6, 7) else (5 if k == 4 else k)
    pair = {4: (5, 6, 7)}
    for (a, b), k in ent.items():
        back = ent.get((b, a), 0)
        if k in (0, 1, 2, 3, 8) and back != k:
            bad("relations.tsv", f"{a}-{b}", "symmetric kind not held both ways")
        if k in (5, 6, 7) and back != 4:
            bad("relations.tsv", f"{a}-{b}", "kind 5/6/7 without 4 in return")
        if k == 4 and back not in pair[4]:
            bad("relations.tsv", f"{a}-{b}", "kind 4 without 5/6/7 in return")
        if a not in clans or b not in clans:
            bad("relations.tsv", f"{a}-{b}", "unknown clan")

    if len(kaibs) > 100:
        bad("kaibs.tsv", "-", "more than 100 records")
    seen = []
    for r in kaibs:
        gnum = i(r, "general")
        if seen and seen[-1] != gnum and gnum in seen:
            bad("kaibs.tsv", gnum, "records of one general not together")
        seen.append(gnum)
        for k in ("familyName", "givenName"):
            if len(r[k].encode("cp932")) > 8:
                bad("kaibs.tsv", gnum, f"{k} longer than 8 bytes")
    for gnum in set(seen):
        if i(G[gnum], "renamesPending") != seen.count(gnum) - 1:
            bad("kaibs.tsv", gnum, "renamesPending differs from the record count")
    if len(kaisr) > 200:
        bad("kaisr.tsv", "-", "more than 200 records")
    seen = []
    for r in kaisr:
        cid = i(r, "castle")
        if seen and seen[-1] != cid and cid in seen:
            bad("kaisr.tsv", cid, "records of one castle not together")
        seen.append(cid)
        if len(r["name"].encode("cp932")) > 8:
            bad("kaisr.tsv", cid, "name longer than 8 bytes")
    return len(gens)


def main():
    castles = {int(r["id"]): r for r in read(os.path.join(WORLD, "castles.tsv"))}
    problems = []
    for sn in (1, 2):
        check(sn, castles, problems)
    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
