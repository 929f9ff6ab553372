#!/usr/bin/env python3
"""Fills the mechanical parts of the geography sources.

Run by hand from the repository root:  python3 tools/worldbuild/gen_geo.py
Its output is committed; the build does not run it.

- data/world/castles.tsv: the castle list itself (names, provinces, places, ports, rank, mine class)
  is written by hand. Empty cells of the starting-value columns are filled here from the province's
  yield and the castle's rank; cells that hold a value are kept, so hand corrections survive a re-run.
- data/world/roads.tsv: rewritten whole. Each castle is linked to its geometric neighbours (a Gabriel
  graph restricted to castles of the same or neighbouring provinces), joined into one network by a
  spanning tree, with at most 8 links per castle. Terrain and road names follow the provinces the road
  runs between.
"""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WORLD = os.path.join(ROOT, "data", "world")

CASTLE_COLS = ["id", "province", "name", "reading", "lat", "lon", "port", "sea_area", "port_size",
               "rank", "level", "level_max", "kokudaka", "kokudaka_max", "kaikon", "joukamachi",
               "joukamachi_max", "mine_class", "mine", "mine_max", "gun", "defense", "siege_style",
               "garrison", "levy_rate", "heinou_step", "src"]

# Ports whose trade made them larger than their rank says.
PORT_SIZE = {339: 220, 522: 200, 543: 150, 593: 120, 506: 120, 448: 120, 179: 100, 322: 100,
             588: 100, 113: 80, 183: 80, 100: 60, 329: 80, 327: 60, 547: 40, 434: 60, 427: 70,
             31: 60, 32: 60, 226: 50, 254: 60, 280: 60, 271: 70, 365: 40, 397: 50}
# Towns of trade, temples and seats of power.
TOWN_BONUS = {339: 30000, 310: 25000, 522: 22000, 441: 18000, 322: 16000, 506: 12000, 113: 12000,
              124: 12000, 269: 12000, 289: 8000, 179: 8000, 183: 8000, 543: 6000, 588: 6000,
              593: 5000, 448: 6000, 327: 5000, 329: 6000, 356: 6000, 254: 6000, 226: 6000,
              25: 5000, 163: 5000, 152: 5000}
MINE_VALUE = {0: 0, 1: 120, 2: 250, 3: 450, 4: 700}
RANK_WEIGHT = {1: 5.0, 2: 3.0, 3: 1.8, 4: 1.0}


def read_tsv(path):
    header, rows = None, []
    comments = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            if line.startswith("#"):
                comments.append(line)
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                continue
            cells += [""] * (len(header) - len(cells))
            rows.append(dict(zip(header, cells)))
    return comments, header, rows


def write_tsv(path, comments, header, rows):
    with open(path, "w", encoding="utf-8") as f:
        for c in comments:
            f.write(c + "\n")
        f.write("\t".join(header) + "\n")
        for r in rows:
            f.write("\t".join(str(r.get(h, "")) for h in header) + "\n")


def km(a, b):
    lat1, lon1, lat2, lon2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    d = math.sin((lat2 - lat1) / 2) ** 2 + math.cos(lat1) * math.cos(lat2) * math.sin((lon2 - lon1) / 2) ** 2
    return 6371.0 * 2 * math.asin(math.sqrt(d))


def mountain_name(name):
    return any(ch in name for ch in "山岳嶽峰尾森")


def fill_castles(provinces, comments, rows):
    by_prov = {}
    for r in rows:
        by_prov.setdefault(int(r["province"]), []).append(r)
    for p, rs in by_prov.items():
        total = sum(RANK_WEIGHT[int(r["rank"])] for r in rs)
        yield_koku = int(provinces[p]["yield_koku"])
        for r in rs:
            rank = int(r["rank"])
            cid = int(r["id"])
            share = yield_koku * RANK_WEIGHT[rank] / total
            def put(col, value):
                if r.get(col, "") == "":
                    r[col] = str(value)
            # Yields of the 1530s stood well below the survey figures of the 1590s.
            koku = int(round(share * 0.65, -2))
            put("kokudaka", max(koku, 1000))
            kmax = int(round(share * 1.25, -2))
            put("kokudaka_max", max(kmax, int(r["kokudaka"]) + 500))
            put("kaikon", max(0, (int(r["kokudaka_max"]) - int(r["kokudaka"])) // 4))
            town = int(r["kokudaka"]) // 30 + {1: 2500, 2: 1200, 3: 500, 4: 200}[rank] + TOWN_BONUS.get(cid, 0)
            put("joukamachi", min(town, 50000))
            put("joukamachi_max", min(int(r["joukamachi"]) * 3 + 2000, 50000))
            # A siege weighs a castle by 100 + 5 x defence + 2 x level in one byte: at its highest
            # level the castle stays within 255 (the builder refuses more).
            put("level", {1: 20, 2: 15, 3: 10, 4: 5}[rank])
            put("level_max", {1: 30, 2: 25, 3: 20, 4: 12}[rank])
            if r["port"] == "1":
                put("port_size", PORT_SIZE.get(cid, {1: 60, 2: 40, 3: 25, 4: 15}[rank]))
            else:
                put("port_size", -1)
                r["sea_area"] = "-1"
            mc = int(r.get("mine_class") or 0)
            put("mine_class", mc)
            put("mine", MINE_VALUE[mc] // 2 if mc else 0)
            put("mine_max", MINE_VALUE[mc])
            # Gun making is possible in ports and in the larger towns; it starts at level 0.
            put("gun", 0 if (r["port"] == "1" or rank <= 2) else -1)
            mountain = mountain_name(r["name"])
            put("defense", {1: 17, 2: 13, 3: 10, 4: 6}[rank] + (2 if mountain else 0))
            put("siege_style", 0 if mountain else (3 if r["port"] == "1" else (1 if rank <= 2 else 2)))
            put("garrison", {1: 8000, 2: 5000, 3: 3000, 4: 1500}[rank])
            put("levy_rate", 250)
            put("heinou_step", 5)


# Named routes between provinces (unordered pairs).
ROUTES = {
    "東海道": [(8, 9), (9, 10), (9, 11), (10, 11), (11, 12), (12, 13), (13, 14), (14, 16), (16, 28), (28, 30)],
    "東山道": [(30, 28), (28, 15), (15, 19), (19, 7), (7, 8), (7, 6), (6, 0)],
    "北陸道": [(28, 26), (26, 27), (26, 25), (25, 24), (25, 23), (24, 23), (23, 21)],
    "山陰道": [(30, 31), (31, 37), (31, 38), (37, 38), (38, 39), (39, 40), (40, 41), (41, 42), (42, 50)],
    "山陽道": [(30, 32), (32, 43), (43, 45), (45, 46), (46, 47), (47, 48), (48, 49), (49, 50)],
    "南海道": [(34, 36), (33, 34), (32, 51), (43, 51), (51, 52), (52, 53), (53, 54), (52, 55), (54, 55)],
    "西海道": [(50, 56), (56, 57), (56, 58), (57, 58), (58, 59), (58, 60), (59, 60), (59, 61),
              (57, 59), (57, 61), (57, 62), (61, 62), (61, 63), (61, 64), (62, 63), (62, 64), (63, 64)],
    "奥州街道": [(0, 2), (2, 3), (2, 6), (3, 6), (3, 8)],
    "羽州街道": [(0, 1)],
    "会津街道": [(0, 21), (1, 21)],
    "三国街道": [(7, 21)],
    "北国街道": [(19, 21), (19, 23)],
    "甲州道": [(8, 18), (9, 18), (11, 18), (18, 19)],
    "房総往還": [(3, 4), (4, 5), (4, 9), (5, 9)],
    "秋葉街道": [(11, 19), (12, 19), (13, 19)],
    "飛騨街道": [(15, 20), (19, 20), (20, 23), (20, 25), (20, 26)],
    "美濃路": [(13, 15), (14, 15), (15, 16), (15, 26)],
    "伊賀街道": [(16, 29), (28, 29), (29, 30), (29, 35)],
    "初瀬街道": [(16, 35), (16, 17), (16, 36)],
    "鯖街道": [(27, 28), (27, 31), (27, 37)],
    "京街道": [(30, 33), (32, 33)],
    "大和街道": [(30, 35), (33, 35)],
    "高野街道": [(33, 36), (35, 36)],
    "紀州街道": [(32, 34)],
    "出雲街道": [(43, 44), (44, 40), (44, 45), (44, 46), (39, 44), (39, 43)],
    "銀山街道": [(42, 47), (42, 48), (41, 47), (40, 46), (40, 47), (42, 49)],
    "佐渡渡海": [(21, 22)],
    "備讃渡海": [(45, 53)],
    "芸予渡海": [(48, 54)],
    "豊予渡海": [(54, 57)],
    "但馬道": [(38, 43), (31, 43)],
    "武蔵路": [(8, 19)],
}
ROUTE_OF = {}
for name, pairs in ROUTES.items():
    for a, b in pairs:
        ROUTE_OF[(min(a, b), max(a, b))] = name

SEA_PAIRS = {(21, 22), (45, 53), (48, 54), (54, 57), (32, 51), (43, 51), (51, 52), (50, 56), (4, 9), (5, 9)}
ISLAND_CASTLES = {390, 551, 552, 555, 567}  # 隠岐, 壱岐, 対馬, 五島, 天草
# Plains where roads between provinces need no pass.
PLAIN_PAIRS = {(2, 3), (2, 6), (3, 6), (3, 8), (6, 8), (7, 8), (3, 4), (4, 5), (13, 14), (14, 15),
               (14, 16), (15, 16), (30, 32), (30, 33), (32, 33), (32, 34), (33, 34), (32, 43),
               (58, 59), (59, 60), (56, 57), (12, 13), (11, 12), (9, 8), (45, 46), (43, 45)}
RIVER_PAIRS = {(14, 15), (3, 8), (2, 3), (7, 8), (6, 8), (30, 32), (32, 33), (58, 59), (59, 60), (11, 12)}
MOUNTAIN_PROVINCES = {18, 19, 20, 29, 31, 36, 38, 44, 62}


def build_roads(provinces, rows):
    cs = {int(r["id"]): r for r in rows}
    pos = {c: (float(r["lat"]), float(r["lon"])) for c, r in cs.items()}
    prov = {c: int(r["province"]) for c, r in cs.items()}
    nb = {p: set(int(x) for x in provinces[p]["rinkoku"].split()) for p in provinces}

    def allowed(a, b):
        pa, pb = prov[a], prov[b]
        return pa == pb or pb in nb[pa]

    ids = sorted(cs)
    dist = {}
    for i, a in enumerate(ids):
        for b in ids[i + 1:]:
            if allowed(a, b):
                dist[(a, b)] = km(pos[a], pos[b])
    # Gabriel graph: a and b are linked when no third castle lies inside the circle over ab.
    edges = set()
    for (a, b), d in dist.items():
        if d > 75 and not (a in ISLAND_CASTLES or b in ISLAND_CASTLES):
            continue
        mid = ((pos[a][0] + pos[b][0]) / 2, (pos[a][1] + pos[b][1]) / 2)
        r = d / 2
        if any(c not in (a, b) and km(mid, pos[c]) < r * 0.98 for c in ids):
            continue
        edges.add((a, b))
    # Spanning tree over all allowed pairs, so that the network is one.
    parent = {c: c for c in ids}

    def find(x):
        while parent[x] != x:
            parent[x] = parent[parent[x]]
            x = parent[x]
        return x
    for (a, b) in edges:
        parent[find(a)] = find(b)
    for (a, b), d in sorted(dist.items(), key=lambda kv: kv[1]):
        if find(a) != find(b):
            parent[find(a)] = find(b)
            edges.add((a, b))
    edges.add((17, 19))

    # A sea crossing is one ferry: between two provinces (or to an island) keep only the shortest.
    def sea_key(e):
        a, b = e
        key = (min(prov[a], prov[b]), max(prov[a], prov[b]))
        if key in SEA_PAIRS:
            return key
        if (a in ISLAND_CASTLES) != (b in ISLAND_CASTLES):
            return a if a in ISLAND_CASTLES else b
        return None
    best = {}
    for e in edges:
        k = sea_key(e)
        if k is not None and (k not in best or km(pos[e[0]], pos[e[1]]) < km(pos[best[k][0]], pos[best[k][1]])):
            best[k] = e
    edges = {e for e in edges if sea_key(e) is None or best[sea_key(e)] == e}
    # A castle left at the end of one road gets a second road to its nearest other land neighbour.
    for c in ids:
        mine = [e for e in edges if c in e]
        if len(mine) != 1:
            continue
        others = sorted((km(pos[c], pos[o]), o) for o in ids
                        if o != c and allowed(c, o) and sea_key((min(c, o), max(c, o))) is None
                        and (min(c, o), max(c, o)) not in edges)
        if others and others[0][0] < 60:
            edges.add((min(c, others[0][1]), max(c, others[0][1])))
    if not connected(ids, edges):
        sys.exit("the road network is not connected")
    # At most 8 links per castle: drop the longest links that are not needed for the network.
    def degree(c):
        return sum(1 for e in edges if c in e)
    for c in ids:
        while degree(c) > 8:
            mine = sorted((e for e in edges if c in e), key=lambda e: -km(pos[e[0]], pos[e[1]]))
            for e in mine:
                trial = edges - {e}
                if connected(ids, trial) and e != (17, 19):
                    edges = trial
                    break
            else:
                sys.exit(f"castle {c}: cannot bring its links down to 8")
    out = []
    for (a, b) in sorted(edges):
        pa, pb = prov[a], prov[b]
        key = (min(pa, pb), max(pa, pb))
        d = km(pos[a], pos[b])
        sea = key in SEA_PAIRS or (a in ISLAND_CASTLES) != (b in ISLAND_CASTLES)
        if sea:
            terrain = 0
            name = ROUTE_OF.get(key, "渡海") if pa != pb else "渡海"
            if not name.endswith("渡海"):
                name = "渡海"
        elif pa != pb:
            if key in RIVER_PAIRS:
                terrain = 2
            elif key in PLAIN_PAIRS:
                terrain = 0
            else:
                terrain = 3
            name = ROUTE_OF.get(key, provinces[max(pa, pb)]["name"] + "路")
        else:
            if pa in MOUNTAIN_PROVINCES and d > 22:
                terrain = 3 if d > 40 else 1
            elif d > 40:
                terrain = 1
            elif (a * 7 + b * 13) % 6 == 0:
                terrain = 2
            else:
                terrain = 0
            name = provinces[pa]["name"] + "路"
        out.append({"a": a, "b": b, "terrain": terrain, "road_name": name, "src": "gen"})
    return out


def connected(ids, edges):
    adj = {c: [] for c in ids}
    for a, b in edges:
        adj[a].append(b)
        adj[b].append(a)
    seen = {ids[0]}
    stack = [ids[0]]
    while stack:
        x = stack.pop()
        for y in adj[x]:
            if y not in seen:
                seen.add(y)
                stack.append(y)
    return len(seen) == len(ids)


def main():
    _, _, prows = read_tsv(os.path.join(WORLD, "provinces.tsv"))
    provinces = {int(r["id"]): r for r in prows}
    cpath = os.path.join(WORLD, "castles.tsv")
    comments, header, rows = read_tsv(cpath)
    for col in CASTLE_COLS:
        if col not in header:
            header.append(col)
    header = CASTLE_COLS + [h for h in header if h not in CASTLE_COLS]
    fill_castles(provinces, comments, rows)
    write_tsv(cpath, comments, header, rows)
    roads = build_roads(provinces, rows)
    rcomments = ["# Roads between castles, each listed once (the builder writes the link into both castles).",
                 "# terrain: 0 plain, 1 rough, 2 river, 3 pass. Distances come from the castles' coordinates.",
                 "# Generated by tools/worldbuild/gen_geo.py from the castle places; correct by hand freely."]
    write_tsv(os.path.join(WORLD, "roads.tsv"), rcomments, ["a", "b", "terrain", "road_name", "src"], roads)
    deg = {}
    for r in roads:
        deg[r["a"]] = deg.get(r["a"], 0) + 1
        deg[r["b"]] = deg.get(r["b"], 0) + 1
    print(f"{len(rows)} castles, {len(roads)} roads, max links {max(deg.values())}, "
          f"ports {sum(1 for r in rows if r['port'] == '1')}")
    for n in set(r["road_name"] for r in roads):
        if len(n.encode("cp932")) > 8:
            sys.exit(f"road name too long: {n}")


if __name__ == "__main__":
    main()
