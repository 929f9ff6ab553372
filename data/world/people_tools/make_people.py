#!/usr/bin/env python3
"""Writes the people and politics of both scenarios: data/world/s1/ and data/world/s2/.

Run by hand from anywhere:  python3 data/world/people_tools/make_people.py
Its output is committed; the build does not run it. The run is deterministic (fixed seeds).

Hand-written sources beside this script:
  persons.txt         the historical persons (one master list for both scenarios)
  renames.txt         their scheduled renames
  castle_changes.txt  scheduled castle changes
  clans1/2.txt        the clans of each scenario
  groups1/2.txt       the general groups of each scenario
  holdings1/2.txt     who holds which castle
  relations1/2.txt    alliances, wars, vassalage and marriages
The geography (castles.tsv, provinces.tsv, titles.tsv) is read from data/world/.

Generated generals fill each clan's roster, lord the castles no historical person lords, and stand as
the sons and newcomers who appear in later years; every generated record is marked src=gen.
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WORLD = os.path.dirname(HERE)

SCENARIOS = {1: dict(year=1537, gengou=21, gengou_year=6, end_year=1615, end_turn=5),
             2: dict(year=1557, gengou=22, gengou_year=3, end_year=1615, end_turn=5)}
# Heirs who have not yet appeared stand in the heir list: when they come, they join their house with
# post 1. False keeps them out of it (they then join as officers).
LATER_HEIRS = True
LATER_MIN = 150               # generated generals appearing in later years, at least
ROSTER_TARGET = 1260          # generals 0..2958 written per scenario (in play and appearing later)
FIRST_RESERVED = 2959

errors = []


def fail(where, msg):
    errors.append(f"{where}: {msg}")


def read_tsv(name):
    rows = []
    with open(os.path.join(WORLD, name), encoding="utf-8") as f:
        header = None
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


def read_lines(name):
    out = []
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            out.append((f"{name}:{n}", line.split()))
    return out


def sjis_len(text):
    return len(text.encode("cp932"))


def split_key(key):
    base = key.split("#")[0]
    fam, giv = base.split("_")
    return fam, giv


# ---------------------------------------------------------------- geography
PROV = {int(r["id"]): r for r in read_tsv("provinces.tsv")}
CASTLES = {int(r["id"]): r for r in read_tsv("castles.tsv")}
TITLES = {r["name"]: int(r["id"]) for r in read_tsv("titles.tsv")}
CHIHOUB = {p: int(r["chihouB"]) for p, r in PROV.items()}
RINKOKU = {p: [int(x) for x in r["rinkoku"].split()] for p, r in PROV.items()}


def castle_prov(cid):
    return int(CASTLES[cid]["province"])


def castle_value(cid):
    c = CASTLES[cid]
    return int(c["kokudaka"]) + 15 * int(c["joukamachi"])


def find_castle(prov, names):
    for nm in names.split("|"):
        for cid, c in CASTLES.items():
            if int(c["province"]) == prov and c["name"] == nm:
                return cid
    return None


# ---------------------------------------------------------------- persons
class Person:
    pass


PERSONS = {}
for where, f in read_lines("persons.txt"):
    if len(f) < 9:
        fail(where, "too few fields")
        continue
    p = Person()
    p.key = f[0]
    p.family, p.given = split_key(f[0])
    p.birth, p.death = int(f[1]), int(f[2])
    p.abil = [int(x) for x in f[3:7]]
    p.place = {1: f[7], 2: f[8]}
    p.n2 = None
    p.ap = p.birth + 15
    for opt in f[9:]:
        k, v = opt.split("=")
        if k == "n2":
            p.n2 = split_key(v)
        elif k == "ap":
            p.ap = int(v)
        else:
            fail(where, f"unknown option {k}")
    for part in (p.family, p.given):
        if sjis_len(part) > 8:
            fail(where, f"name part {part} longer than 8 bytes")
    if p.key in PERSONS:
        fail(where, f"duplicate key {p.key}")
    if not (p.birth < p.ap <= p.death + 1) and p.death >= p.ap - 1:
        pass
    PERSONS[p.key] = p

RENAMES = {}
for where, f in read_lines("renames.txt"):
    key, year, new = f[0], int(f[1]), split_key(f[2])
    if key not in PERSONS:
        fail(where, f"unknown person {key}")
        continue
    RENAMES.setdefault(key, []).append((year, new))
for key in RENAMES:
    RENAMES[key].sort(key=lambda t: t[0])

# ---------------------------------------------------------------- generated names
FAMILY_BY_REGION = {
    0: "佐藤 高橋 阿部 菅野 遠藤 大槻 庄司 斎藤 今野 丹野 千葉 小松 石母田 大内 桜田 鈴木 熊谷 及川 葛岡 浜田 富沢 黒沢",
    1: "大石 藤田 本間 長尾 小幡 上原 福島 和田 木部 倉賀野 安中 赤堀 佐野 桐生 大胡 山上 深沢 窪田 恒岡 伊丹 大藤 間宮",
    2: "朝比奈 由比 庵原 三浦 孕石 興津 富士 安部 大石寺 天野 奥山 匂坂 堀越 長谷川 酒井 小笠原 石川 近藤 鈴木 鵜殿 野々山 杉浦",
    3: "飯富 秋山 小山田 栗原 今井 大井 上条 青木 浅利 曽根 仁科 海野 望月 禰津 矢沢 相木 室賀 西条 関屋 清野 井上 須田",
    4: "斎藤 安田 色部 中条 黒川 鮎川 山本寺 毛利 吉江 荻田 水越 遊佐 三宅 温井 平 井口 石黒 土肥 寺崎 狩野 土居 堀",
    5: "後藤 進藤 永田 三上 目賀田 池田 青地 馬淵 楢崎 河内 伊丹 池田 塩川 野間 荒木 中川 赤沢 柳生 箸尾 布施 万歳 玉置",
    6: "牛尾 湯原 佐世 三沢 三刀屋 赤穴 熊谷 河本 秋上 大西 森脇 福屋 周布 小笠原 垣屋 田結庄 八木 草刈 南条 小鴨 山田 村上",
    7: "桂 福原 坂 渡辺 粟屋 井上 赤川 国司 児玉 飯田 内藤 杉 問田 仁保 宇野 在田 小寺 明石 島村 中山 岡本 上原",
    8: "福留 久武 中島 吉田 江村 野中 細川 安富 寒川 奈良 羽床 新開 一宮 篠原 森 大西 平岡 正岡 得居 重見 曽根 大野",
    9: "臼杵 吉岡 田北 戸次 志賀 佐伯 小田 蒲池 草野 星野 原田 麻生 杉 高橋 鍋島 小河 後藤 深堀 伊集院 本田 北原 稲富",
}
FAMILY_BY_REGION = {k: v.split() for k, v in FAMILY_BY_REGION.items()}
GIVEN_FIRST = list("信義忠長重政景康頼正秀元家宗光直清高勝広行資満盛胤通親隆経貞氏綱国時兼晴昌久利成之守吉房種虎")
GIVEN_SECOND = list("信義忠長重政景康頼正秀元家宗光直清高勝広行資満盛胤通親隆経貞氏綱国時兼昌久利成之吉房種実春安友治弘秋俊定")


def make_given(rng, tsuuji=None):
    while True:
        if tsuuji and rng.random() < 0.7:
            ch, place = rng.choice(tsuuji)
            if place == 2:
                place = rng.randrange(2)
            other = rng.choice(GIVEN_SECOND if place == 0 else GIVEN_FIRST)
            name = ch + other if place == 0 else other + ch
        else:
            name = rng.choice(GIVEN_FIRST) + rng.choice(GIVEN_SECOND)
        if name[0] != name[1]:
            return name


# ---------------------------------------------------------------- scenario
def parse_place(text):
    """Returns (kind, clan, group, province): kind 'clan', 'group', 'ronin' or 'none'."""
    if text == "-":
        return ("none", None, None, None)
    if text.startswith("浪"):
        prov = int(text.split(":")[1]) if ":" in text else None
        return ("ronin", None, None, prov)
    if text.startswith("@"):
        return ("group", None, text[1:], None)
    if "." in text:
        c, g = text.split(".")
        return ("clan", c, g, None)
    return ("clan", text, None, None)


def owner_token(tok):
    if tok == "-":
        return (None, None)
    if tok.startswith("@"):
        return (None, tok[1:])
    if "." in tok:
        c, g = tok.split(".")
        return (c, g)
    return (tok, None)


def read_holdings(name):
    """Returns {castle: (clan tag, group tag, pinned lord key)}."""
    held = {}
    maps = []
    for where, f in read_lines(name):
        if f[0] == "inherit":
            held = read_holdings(f[1])
            continue
        if f[0] == "map":
            maps.append((f[1], f[2], where))
            continue
        if f[0] == "guns":
            continue
        if maps:
            # translate the inherited owners once, before the first override line
            for old, new, w in maps:
                oc, og = owner_token(old)
                nc, ng = owner_token(new)
                for cid, (c, g, lord) in list(held.items()):
                    if (c, g) == (oc, og) or (og is None and c == oc and g is None):
                        held[cid] = (nc, ng, None)
            maps = []
        c, g = owner_token(f[0])
        for tok in f[1:]:
            if "=" in tok:
                cid, lord = tok.split("=")
                lord = None if lord == "-" else lord
            else:
                cid, lord = tok, None
            cid = int(cid)
            if cid not in CASTLES:
                fail(where, f"castle {cid} does not exist")
                continue
            held[cid] = (c, g, lord)
    for old, new, w in maps:
        oc, og = owner_token(old)
        nc, ng = owner_token(new)
        for cid, (c, g, lord) in list(held.items()):
            if (c, g) == (oc, og):
                held[cid] = (nc, ng, None)
    return held


def read_gun_places(name, year):
    """The 'guns CASTLE:SINCE ...' lines of a holdings file (not inherited): castles where guns have
    been made since the given year. Returns {castle: gun-making level at the scenario's start}: the
    castle economy raises a castle's level by 1..10 (5.5 on average) every turn while its town / 20
    is at least the level, so it reaches about town / 20 + 5 unless the years were too few."""
    levels = {}
    for where, f in read_lines(name):
        if f[0] != "guns":
            continue
        for tok in f[1:]:
            cid, since = (int(v) for v in tok.split(":"))
            if cid not in CASTLES:
                fail(where, f"castle {cid} does not exist")
                continue
            if since > year:
                fail(where, f"castle {cid}: guns made from {since}, after the start")
                continue
            turns = (year - since) * 6
            town = int(CASTLES[cid]["joukamachi"])
            levels[cid] = min(999, turns * 11 // 2, town // 20 + 5)
    return levels


def level_of(ab):
    return max(1, min(12, round(sum(ab) / 4 / 15)))


def scale(v):
    return max(1, min(250, round(v * 2.5)))


def build(sn):
    S = SCENARIOS[sn]
    year = S["year"]
    rng = random.Random(1000 + sn)

    # clans
    clans = {}
    for where, f in read_lines(f"clans{sn}.txt"):
        c = dict(idx=int(f[0]), tag=f[1], name=f[2], head=f[3], honjou=int(f[4]), level=int(f[5]),
                 title=f[6], bakufu=f[7], heirs=[] if f[8] == "-" else f[8].split(","),
                 tsuuji=[], opts={}, where=where)
        for t in f[9].split(","):
            ch, place = t.split(":")
            c["tsuuji"].append((ch, int(place)))
        for opt in f[10:]:
            k, v = opt.split("=")
            c["opts"][k] = v
        if sjis_len(c["name"]) > 10:
            fail(where, f"clan name {c['name']} longer than 10 bytes")
        if c["honjou"] not in CASTLES:
            fail(where, f"main castle {c['honjou']} does not exist")
        if c["title"] != "-" and c["title"] not in TITLES:
            fail(where, f"unknown court title {c['title']}")
        if c["tag"] in clans:
            fail(where, f"duplicate clan tag {c['tag']}")
        clans[c["tag"]] = c
    by_idx = {c["idx"]: c for c in clans.values()}
    for i in by_idx:
        if not (0 <= i <= 93 or i in (100, 101)):
            fail(f"clans{sn}.txt", f"clan index {i} outside 0..93, 100, 101 (94..98 are kept for raised gentry)")

    # groups
    groups = {}
    for n, (where, f) in enumerate(read_lines(f"groups{sn}.txt")):
        g = dict(idx=n, tag=f[0], name=f[1], kind=int(f[2]), master=None if f[3] == "-" else f[3],
                 head=f[4], home=int(f[5]), where=where)
        if g["master"] is not None and g["master"] not in clans:
            fail(where, f"unknown master clan {g['master']}")
        if (g["kind"] in (2, 3)) != (g["master"] is not None):
            fail(where, "kinds 2 and 3 need a master clan, kind 4 none")
        if sjis_len(g["name"]) > 10:
            fail(where, f"group name {g['name']} longer than 10 bytes")
        groups[g["tag"]] = g

    held = read_holdings(f"holdings{sn}.txt")
    gun_places = read_gun_places(f"holdings{sn}.txt", year)
    for cid in gun_places:
        if cid not in held:
            fail(f"holdings{sn}.txt", f"castle {cid}: gun making given for a castle nobody holds")
    for cid, (c, g, lord) in held.items():
        if c is not None and c not in clans:
            fail(f"holdings{sn}.txt", f"castle {cid}: unknown clan {c}")
        if g is not None and g not in groups:
            fail(f"holdings{sn}.txt", f"castle {cid}: unknown group {g}")
    for c in clans.values():
        own = held.get(c["honjou"])
        if own is None or own[0] != c["tag"] or own[1] is not None:
            held[c["honjou"]] = (c["tag"], None, None)
    for g in groups.values():
        own = held.get(g["home"])
        if own is None or own[1] != g["tag"]:
            fail(g["where"], f"home castle {g['home']} is not held by the group")

    gens = []          # general records in order

    def new_general(**kw):
        r = dict(key="", family="", given="", clan=None, group=None, post=255, home=-1, station=-1,
                 birth=year - 30, ap=year, death=None, abil=[40, 40, 40, 40], src="gen", married=0,
                 appeared=1, unplaced=0, origin_clan=None, origin_group=None, province=None,
                 kanshoku=None, role="officer")
        r.update(kw)
        if r["src"] == "gen" and r["appeared"] and "ap" not in kw:
            r["ap"] = min(year, r["birth"] + 15)
        gens.append(r)
        return r

    people = {}      # key -> record for historical persons in this scenario
    for p in PERSONS.values():
        if p.death < year:
            continue
        kind, ctag, gtag, prov = parse_place(p.place[sn])
        if kind == "none":
            continue
        fam, giv = p.family, p.given
        cut = max(year, p.ap)
        for y, (nf, ng) in RENAMES.get(p.key, []):
            if y < cut:
                fam, giv = nf, ng
        if sn == 2 and p.n2:
            fam, giv = p.n2
        if ctag is not None and ctag not in clans:
            fail(f"persons.txt", f"{p.key}: clan {ctag} not in scenario {sn}")
            kind, ctag, gtag = "ronin", None, None
        if gtag is not None and gtag not in groups:
            fail(f"persons.txt", f"{p.key}: group {gtag} not in scenario {sn}")
            gtag = None
        if gtag is not None and ctag is not None and groups[gtag]["master"] != ctag:
            fail(f"persons.txt", f"{p.key}: group {gtag} does not serve {ctag} in scenario {sn}")
        r = new_general(key=p.key, family=fam, given=giv, birth=p.birth, ap=p.ap, death=p.death,
                        abil=p.abil, src="hist", province=prov)
        if p.ap > year:
            r.update(appeared=0, origin_clan=ctag, origin_group=gtag)
        elif kind == "ronin":
            r.update(unplaced=1)
        else:
            r.update(clan=ctag if ctag else (groups[gtag]["master"] if gtag else None), group=gtag)
        people[p.key] = r

    def head_record(tag, head_key, family, clan_tag, group_tag, tsuuji):
        if head_key.startswith("*"):
            if ":" in head_key:          # '*:FAMILY' names the generated head's family
                family = head_key.split(":")[1]
            return new_general(family=family, given=make_given(rng, tsuuji), clan=clan_tag,
                               group=group_tag, birth=year - rng.randint(30, 50),
                               abil=[rng.randint(40, 65) for _ in range(4)])
        r = people.get(head_key)
        if r is None:
            fail(f"scenario {sn}", f"{tag}: head {head_key} is not in play")
            return None
        if r["appeared"] == 0 or r["unplaced"]:
            fail(f"scenario {sn}", f"{tag}: head {head_key} is not in play at the start")
        return r

    for c in clans.values():
        fam = c["name"][-2:] if c["head"] == "*" else None
        h = head_record(c["tag"], c["head"], c["name"], c["tag"], None, c["tsuuji"])
        c["head_rec"] = h
        if h is not None:
            if h["clan"] != c["tag"]:
                fail(c["where"], f"head {c['head']} serves {h['clan']}")
            h.update(post=0, home=c["honjou"], role="head")
            if c["title"] != "-":
                h["kanshoku"] = TITLES[c["title"]]
        c["heir_recs"] = []
        for hk in c["heirs"]:
            r = people.get(hk)
            if r is None:
                fail(c["where"], f"heir {hk} is not in the scenario")
                continue
            c["heir_recs"].append(r)
            if r["appeared"] and not r["unplaced"]:
                if r["clan"] != c["tag"]:
                    fail(c["where"], f"heir {hk} serves {r['clan']}")
                r.update(post=1, role="heir")
    for g in groups.values():
        h = head_record(g["tag"], g["head"], g["name"], g["master"], g["tag"], None)
        g["head_rec"] = h
        if h is not None:
            if h["group"] != g["tag"]:
                fail(g["where"], f"head {g['head']} is not a member")
            if h["role"] == "officer":
                h["role"] = "ghead"

    # castle lords
    lord_of = {}
    lords = set()

    def in_play(r):
        return r["appeared"] == 1 and r["unplaced"] == 0

    def make_member(clan_tag, group_tag, cid):
        prov = castle_prov(cid)
        fam_pool = FAMILY_BY_REGION[CHIHOUB[prov]]
        ts = clans[clan_tag]["tsuuji"] if clan_tag else None
        return new_general(family=rng.choice(fam_pool), given=make_given(rng, ts if rng.random() < 0.3 else None),
                           clan=clan_tag, group=group_tag, birth=year - rng.randint(20, 55),
                           abil=[min(95, max(10, int(rng.gauss(45, 12)))) for _ in range(4)])

    for cid in sorted(held):
        c, g, pinned = held[cid]
        if c is None and g is None:
            continue
        r = None
        if pinned:
            r = people.get(pinned)
            if r is None or not in_play(r):
                fail(f"holdings{sn}.txt", f"castle {cid}: lord {pinned} not in play")
                r = None
        if r is None and c is not None and g is None and clans[c]["honjou"] == cid:
            r = clans[c]["head_rec"]
        if r is None and g is not None and groups[g]["home"] == cid:
            r = groups[g]["head_rec"]
        lord_of[cid] = r
        if r is not None:
            lords.add(id(r))
    def pool_of(c, g):
        return [r for r in gens if in_play(r) and id(r) not in lords and r["role"] in ("officer", "heir")
                and r["group"] == g and (r["clan"] == c or (c is None and r["clan"] is None))]

    # a house whose name is the castle's holds its seat (新発田 at 新発田, 安中 at 安中 ...)
    for cid in sorted(held):
        c, g, _ = held[cid]
        if (c is None and g is None) or lord_of.get(cid) is not None:
            continue
        seat = [r for r in pool_of(c, g) if r["src"] == "hist" and r["family"] == CASTLES[cid]["name"]]
        if seat:
            seat.sort(key=lambda r: -(r["abil"][0] + r["abil"][1]))
            lord_of[cid] = seat[0]
            lords.add(id(seat[0]))
    for cid in sorted(held):
        c, g, _ = held[cid]
        if (c is None and g is None) or lord_of.get(cid) is not None:
            continue
        pool = [r for r in gens if in_play(r) and id(r) not in lords and r["role"] in ("officer", "heir")
                and r["group"] == g and (r["clan"] == c or (c is None and r["clan"] is None))]
        pool.sort(key=lambda r: -(r["abil"][0] + r["abil"][1]))
        r = pool[0] if pool else make_member(c, g, cid)
        lord_of[cid] = r
        lords.add(id(r))
    for cid, r in lord_of.items():
        if r is None:
            continue
        if r["home"] == -1 or r["role"] == "head":
            if r["home"] == -1:
                r["home"] = cid
        if r["post"] == 255 or r["post"] == 4:
            r["post"] = 3

    # fill each clan's roster with officers
    for c in sorted(clans.values(), key=lambda c: c["idx"]):
        ncast = sum(1 for v in held.values() if v[0] == c["tag"] and v[1] is None)
        have = sum(1 for r in gens if r["clan"] == c["tag"] and r["group"] is None and in_play(r))
        want = max(4, int(ncast * 1.5) + 3)
        for _ in range(max(0, want - have)):
            make_member(c["tag"], None, c["honjou"])
    for g in groups.values():
        have = sum(1 for r in gens if r["group"] == g["tag"] and in_play(r))
        for _ in range(max(0, 3 - have)):
            make_member(g["master"], g["tag"], g["home"])

    # people who appear in later years (generated), spread over the clans by size
    in_count = sum(1 for r in gens)
    clan_list = sorted(clans.values(), key=lambda c: c["idx"])
    weights = [max(1, sum(1 for v in held.values() if v[0] == c["tag"])) for c in clan_list]
    later_goal = max(ROSTER_TARGET, len(gens) + LATER_MIN)
    while len(gens) < later_goal:
        c = rng.choices(clan_list, weights)[0]
        ap = year + 1 + int(rng.random() ** 1.3 * 45)
        prov = castle_prov(c["honjou"])
        fam = rng.choice(FAMILY_BY_REGION[CHIHOUB[prov]])
        new_general(family=fam, given=make_given(rng), birth=ap - 15, ap=ap, appeared=0,
                    origin_clan=c["tag"], province=prov,
                    abil=[min(95, max(10, int(rng.gauss(47, 13)))) for _ in range(4)])
    # a few masterless men in play
    for _ in range(12):
        prov = rng.randrange(65)
        new_general(family=rng.choice(FAMILY_BY_REGION[CHIHOUB[prov]]), given=make_given(rng),
                    birth=year - rng.randint(20, 45), unplaced=1, province=prov,
                    abil=[min(95, max(10, int(rng.gauss(48, 14)))) for _ in range(4)])

    if len(gens) > FIRST_RESERVED:
        fail(f"scenario {sn}", f"{len(gens)} generals exceed {FIRST_RESERVED}")

    # numbering: in play by clan, then group-only, masterless, later
    def order(r):
        if in_play(r):
            if r["clan"] is not None:
                return (0, clans[r["clan"]]["idx"], r["post"], -sum(r["abil"]))
            return (1, groups[r["group"]]["idx"] if r["group"] else 0, r["post"], -sum(r["abil"]))
        if r["appeared"]:
            return (2, 0, 0, 0)
        return (3, r["ap"], 0, 0)
    gens.sort(key=order)
    for n, r in enumerate(gens):
        r["id"] = n

    # derived fields
    for r in gens:
        rr = random.Random(hash_key(r, sn))
        if r["death"] is None:
            r["death"] = r["birth"] + rr.randint(45, 75)
        life = max(20, min(99, r["death"] - r["birth"]))
        r["lifespan"] = life
        r["decline"] = max(30, min(70, life - 12))
        if in_play(r):
            c = clans[r["clan"]] if r["clan"] else None
            if r["post"] == 4 or r["post"] == 255:
                r["post"] = 4
                if r["group"] is not None:
                    r["station"] = groups[r["group"]]["home"]
                elif c is not None:
                    r["station"] = c["honjou"]
            if r["post"] == 1 and r["home"] == -1:
                r["station"] = c["honjou"]
            if r["post"] == 3 and r["home"] == -1:
                r["post"] = 4
            if c is not None and r["family"] == c["head_rec"]["family"] and r["post"] != 0 and r["group"] is None:
                r["married"] = 1
            if r["province"] is None:
                cid = r["home"] if r["home"] != -1 else r["station"]
                r["province"] = castle_prov(cid) if cid != -1 else None
        else:
            if r["appeared"] == 0 and r["province"] is None:
                if r["origin_group"]:
                    r["province"] = castle_prov(groups[r["origin_group"]]["home"])
                elif r["origin_clan"]:
                    r["province"] = castle_prov(clans[r["origin_clan"]]["honjou"])

    # schedules
    kaibs = []
    for r in gens:
        if r["src"] != "hist":
            continue
        recs = [(y, nm) for y, nm in RENAMES.get(r["key"], []) if y >= max(year, r["ap"])]
        for y, (nf, ng) in recs:
            kaibs.append(dict(general=r["id"], family=nf, given=ng, year=y, key=r["key"]))
        r["renames"] = len(recs) - 1 if recs else 255
    if len(kaibs) > 100:
        fail(f"scenario {sn}", f"{len(kaibs)} renames exceed 100")
    kaisr = []
    for where, f in read_lines("castle_changes.txt"):
        prov, names, y, new, msg = int(f[0]), f[1], int(f[2]), f[3], int(f[4])
        if y < year:
            continue
        cid = find_castle(prov, names)
        if cid is None:
            continue
        fields = dict(kv.split("=") for kv in f[5:])
        kaisr.append(dict(castle=cid, name=new, year=y, message=msg, fields=fields))
    kaisr.sort(key=lambda k: (k["castle"], k["year"]))
    if len(kaisr) > 200:
        fail(f"scenario {sn}", "more than 200 castle changes")
    for k in kaisr:
        if sjis_len(k["name"]) > 8:
            fail("castle_changes.txt", f"name {k['name']} longer than 8 bytes")

    # relations
    rel = {}
    for where, f in read_lines(f"relations{sn}.txt"):
        a, b, kind = f[0], f[1], f[2]
        marriage = "婚姻" in f[3:]
        if a not in clans or b not in clans:
            fail(where, f"unknown clan {a if a not in clans else b}")
            continue
        ia, ib = clans[a]["idx"], clans[b]["idx"]
        table = {"同盟": (3, 3, 150), "不戦": (2, 2, 110), "交戦": (1, 1, 25), "宿敵": (8, 8, 0),
                 "従属": (4, 5, 160), "臣従": (4, 6, 180), "なし": (0, 0, 60)}
        if kind not in table:
            fail(where, f"unknown kind {kind}")
            continue
        kab, kba, val = table[kind]
        if marriage:
            val = min(250, val + 40)
        onnen = 120 if kind == "宿敵" else (40 if kind == "交戦" else 0)
        note = kind + ("・婚姻" if marriage else "")
        rel[(ia, ib)] = dict(kind=kab, kankei=val, onnen=onnen, note=note)
        rel[(ib, ia)] = dict(kind=kba, kankei=val, onnen=onnen, note=note)
        if marriage:
            for t in (a, b):
                for hr in clans[t]["heir_recs"][:1]:
                    hr["married"] = 1

    return dict(S=S, clans=clans, groups=groups, held=held, gun_places=gun_places, lord_of=lord_of, gens=gens,
                kaibs=kaibs, kaisr=kaisr, rel=rel)


def hash_key(r, sn):
    return (sum(ord(ch) for ch in r["family"] + r["given"]) * 7919 + r["birth"] * 31 + r["id"] * 3 + sn)


# ---------------------------------------------------------------- output
def write_tsv(path, header, rows, comment):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for line in comment.strip("\n").split("\n"):
            f.write("# " + line + "\n")
        f.write("\t".join(header) + "\n")
        for row in rows:
            f.write("\t".join(str(x) for x in row) + "\n")


def emit(sn, W):
    out = os.path.join(WORLD, f"s{sn}")
    os.makedirs(out, exist_ok=True)
    S, clans, groups, held, gens = W["S"], W["clans"], W["groups"], W["held"], W["gens"]
    cidx = lambda tag: 255 if tag is None else clans[tag]["idx"]
    gidx = lambda tag: -1 if tag is None else groups[tag]["idx"]
    gid = lambda r: -1 if r is None else r["id"]

    write_tsv(os.path.join(out, "sys.tsv"),
              ["year", "gengou", "gengouYear", "turn", "endYear", "endTurn", "teppouDenrai",
               "bakufuTurns", "victoryAim", "houimouTurns", "planMode"],
              [[S["year"], S["gengou"], S["gengou_year"], 0, S["end_year"], S["end_turn"], 1 if S["year"] > 1544 else 0,
                60 if sn == 1 else 40, 0, 0, 0]],
              f"System block of scenario {sn} (SysData); fields not listed start at their none values.")

    # The clan's yield as the personnel rules weigh it: its castles, less those its 外様 groups hold.
    clan_yield = {}
    for cid, (t, gg, _) in held.items():
        if t is not None and (gg is None or groups[gg]["kind"] != 3):
            clan_yield[t] = clan_yield.get(t, 0) + int(CASTLES[cid]["kokudaka"])
    lorded = {}
    for cid, lr in W["lord_of"].items():
        if lr is not None:
            lorded[id(lr)] = lorded.get(id(lr), 0) + int(CASTLES[cid]["kokudaka"])

    def stipend_of(r):
        # Stipends on the scale the clan's personnel rules judge them by. A castle lord (post 3) draws
        # the yield of the castles he lords, as the turn upkeep sets it. A general out of service has
        # the stipend of a released man, 1000 a level. Heirs and officers get their fair stipend,
        # e x e x (clan yield / 10000) / 10000 with e the experience, at least 1000 (the 1000 for a
        # gentry house's men, who serve no clan), spread from 70 to 170 percent by the record, so
        # that about three in ten start underpaid.
        lvl = level_of([scale(x) for x in r["abil"]])
        post = r["post"] if (r["appeared"] and not r["unplaced"]) else 255
        if post == 0:
            return 0
        if post == 3:
            return lorded.get(id(r), 0)
        if post == 255:
            return 1000 * lvl
        e = 100 * lvl
        fair = max(1000, e * e * (clan_yield.get(r["clan"], 0) // 10000) // 10000)
        spread = 70 + hash_key(r, sn) * 7 % 101
        return max(500, int(round(fair * spread / 100, -2)))

    charge = {}
    for r in gens:
        if r["appeared"] and not r["unplaced"] and r["clan"] and r["post"] in (4, 255):
            charge[r["clan"]] = charge.get(r["clan"], 0) + stipend_of(r) * 4 // 10

    # clans
    value = {}
    for cid, (c, g, _) in held.items():
        if c is not None and g is None:
            value[c] = value.get(c, 0) + castle_value(cid)
    rows = []
    for c in sorted(clans.values(), key=lambda c: c["idx"]):
        v = value.get(c["tag"], 0)
        funds = int(c["opts"].get("funds", max(3000, v // 8, 2 * charge.get(c["tag"], 0))))
        rep = int(c["opts"].get("rep", 3 + c["level"] * 2))
        own_provs = {castle_prov(cid) for cid, (t, g, _) in held.items() if t == c["tag"]}
        home = castle_prov(c["honjou"])
        if "targets" in c["opts"]:
            targets = [int(x) for x in c["opts"]["targets"].split(",")]
        else:
            targets = [p for p in [home] + RINKOKU[home] if p not in own_provs or p == home]
            targets = [p for p in targets if p != home][:5]
        tk = " ".join(str(p) for p in targets)
        # The head stands first in his own heir list: succession takes the first entry in play once
        # he is gone, and a head found elsewhere in the list is not the rightful one.
        heirs = " ".join(str(r["id"]) for r in [c["head_rec"]] + [r for r in c["heir_recs"]
                         if LATER_HEIRS or (r["appeared"] and not r["unplaced"])][:15])
        ts = " ".join(f"{ch}{pl}" for ch, pl in c["tsuuji"])
        bak = {"守護": 0, "探題": 1, "管領": 2}.get(c["bakufu"], 255)
        kans = TITLES[c["title"]] if c["title"] != "-" else 255
        hat = min(99999, v // 20)
        quality = int(PROV[home]["heishitsu"])
        src = "hist" if c["head_rec"]["src"] == "hist" else "gen"
        rows.append([c["idx"], c["name"], c["head_rec"]["id"], c["honjou"], c["level"], kans, bak, funds,
                     rep, 10, 3, heirs, 60 + 20 * c["level"] if c["idx"] != 100 else 500,
                     100 if c["idx"] == 100 else 20 + 10 * c["level"], ts, hat, hat, quality,
                     tk, int(c["opts"].get("betray", 20)), src, c["tag"]])
    write_tsv(os.path.join(out, "clans.tsv"),
              ["id", "name", "toushu", "honjou", "level", "kanshoku", "bakufuPost", "shikin", "repBase",
               "repBonus", "marriageKin", "yotsugi", "chouteiFavor", "bakufuFavor", "tsuuji", "hatamoto",
               "hatamotoPrev", "hatamotoQuality", "targetKuni", "betrayal", "src", "tag"],
              rows, f"Clans of scenario {S['year']}; see s1/README.md. Indices not listed are unused (gone) records.")

    # groups
    rows = []
    for g in sorted(groups.values(), key=lambda g: g["idx"]):
        members = [r for r in gens if r["group"] == g["tag"] and r["appeared"] and not r["unplaced"]]
        heirs = [r for r in members if r is not g["head_rec"]]
        heirs.sort(key=lambda r: (r["family"] != g["head_rec"]["family"], -sum(r["abil"])))
        slots = []
        if g["master"]:
            slots.append((clans[g["master"]]["idx"], 3, 150))
        else:
            near = []
            p = castle_prov(g["home"])
            for cid, (t, gg, _) in sorted(held.items()):
                if t is not None and castle_prov(cid) in [p] + RINKOKU[p] and clans[t]["idx"] not in near:
                    near.append(clans[t]["idx"])
            slots += [(ci, 0, 80) for ci in near[:8]]
        g["slots"] = slots
        kok = sum(int(CASTLES[cid]["kokudaka"]) for cid, (t, gg, _) in held.items() if gg == g["tag"])
        chusei = {2: 200, 3: 140, 4: 255}[g["kind"]]
        rows.append([g["idx"], g["name"], g["kind"], g["head_rec"]["id"],
                     " ".join(str(r["id"]) for r in [g["head_rec"]] + heirs[:7]), g["home"], cidx(g["master"]),
                     chusei, chusei, max(1, kok // 10000),
                     g["head_rec"]["src"], g["tag"]])
    write_tsv(os.path.join(out, "groups.tsv"),
              ["id", "name", "kind", "head", "heirs", "homeCastle", "masterClan", "chusei",
               "chuseiTarget", "kokudaka", "src", "tag"],
              rows, f"General groups of scenario {S['year']}; see s1/README.md.")

    # holdings
    rows = []
    for cid in sorted(held):
        c, g, _ = held[cid]
        if c is None and g is None:
            continue
        lord = W["lord_of"].get(cid)
        rows.append([cid, cidx(c), gidx(g), gid(lord), CASTLES[cid]["name"],
                     lord["src"] if lord else "-"])
        if W["gun_places"]:
            rows[-1].append(W["gun_places"].get(cid, ""))
    header = ["castle", "ownerClan", "ownerGroup", "lord", "castleName", "src"]
    comment = (f"Castle holdings of scenario {S['year']}: castles not listed have no owner (ownerClan 255,\n"
               "ownerGroup -1, lord -1). castleName is the name in castles.tsv, for reading only.")
    if W["gun_places"]:
        header.append("teppouSeisan")
        comment += "\nteppouSeisan: the gun making of the places where guns have been made for years (empty: castles.tsv)."
    write_tsv(os.path.join(out, "holdings.tsv"), header, rows, comment)

    # generals; guns only after their arrival (1543), most where the trade brought them
    gun_share = {5: 0.12, 9: 0.10, 6: 0.05, 7: 0.05, 8: 0.04, 2: 0.04, 1: 0.03}

    def guns(r, heishi):
        if S["year"] < 1544 or r["province"] is None:
            return 0
        return int(heishi * gun_share.get(CHIHOUB[r["province"]], 0.02)) // 10 * 10

    rows = []
    for r in gens:
        ab = [scale(x) for x in r["abil"]]
        lvl = level_of(ab)
        play = r["appeared"] and not r["unplaced"]
        post = r["post"] if play else 255
        stipend = stipend_of(r)
        heishi_max = min(60000, 200 + stipend * 250 // 10000) if post != 0 else 2000
        if post == 0:
            loyal = 250
        elif r["married"]:
            loyal = 220
        elif r["group"] and groups[r["group"]]["kind"] == 3:
            loyal = 120 + (r["id"] * 37) % 60
        else:
            loyal = 150 + (r["id"] * 53) % 80
        prov = r["province"]
        quality = int(PROV[prov]["heishitsu"]) if prov is not None else 50
        given = r["given"]
        style = 0 if len(given) == 2 else 1
        clan = cidx(r["clan"]) if play else 255
        group = gidx(r["group"]) if play else -1
        oc = cidx(r["origin_clan"]) if r["origin_clan"] else (clan if play else 255)
        og = gidx(r["origin_group"]) if r["origin_group"] else (group if play else -1)
        rows.append([r["id"], r["family"], given, style, clan, group, post, r["married"] if play else 0,
                     r["home"] if play else -1, r["station"] if play else -1, stipend,
                     r["kanshoku"] if r["kanshoku"] is not None else 255, lvl * 100, lvl, *ab,
                     loyal if play else 0, loyal if play else 0, r["birth"], r["ap"], oc, og, -1,
                     prov if prov is not None else 255, r["lifespan"], r["decline"],
                     r["appeared"], r["unplaced"], 0, heishi_max * 4 // 5 // 10 * 10 if play else 0,
                     heishi_max if play else 0, quality, guns(r, heishi_max * 4 // 5 // 10 * 10) if play else 0,
                     255, r["id"], -1,
                     r.get("renames", 255), 0, r["death"], r["src"], r["key"] or "-"])
    # reserved uprising leaders
    for n in range(len(rows), 2959):
        pass
    reserved = []
    for n in range(FIRST_RESERVED, 3000):
        special = 3 if n < 2979 else (4 if n < 2999 else 5)
        given = "一揆衆" if special == 3 else "門徒衆"
        fam = "一揆" if special == 3 else ("一向" if special == 5 else "門徒")
        reserved.append([n, fam, given, 1, 255, -1, 255, 0, -1, -1, 0, 255, 0, 5, 100, 100, 60, 40, 200,
                         200, S["year"] - 30, 0, 101, -1, -1, 255, 99, 70, 1, 1, 0, 0, 0, 60, 0, special,
                         n, -1, 255, 0, 0, "gen", "-"])
    write_tsv(os.path.join(out, "generals.tsv"),
              ["id", "familyName", "givenName", "nameStyle", "clan", "group", "post", "married",
               "homeCastle", "stationCastle", "stipend", "kanshoku", "experience", "level", "buyu", "tosotsu",
               "chibo", "seiji", "chusei", "chuseiTarget", "birthYear", "appearYear", "originClan",
               "originGroup", "kin", "kinProvince", "lifespan", "declineAge", "appeared", "unplaced", "dead",
               "heishi", "heishiMax", "troopQuality", "teppou", "special", "fileRecord", "yorioya",
               "renamesPending", "noArmRole", "deathYear", "src", "key"],
              rows + reserved,
              f"Generals of scenario {S['year']}; see s1/README.md. Numbers {len(rows)}..2958 are empty records.")

    # relations
    rows = []
    for (a, b), e in sorted(W["rel"].items()):
        if e["kind"] == 4 or (e["kind"] not in (5, 6, 7) and a > b):
            continue          # the builder writes the return entry itself
        rows.append([a, b, "", e["kind"], 0, e["kankei"], 50, e["onnen"], 0, e["note"]])
    for g in sorted(groups.values(), key=lambda g: g["idx"]):
        for ci, st, val in g.get("slots", []):
            rows.append([ci, "", g["idx"], st, "", val, "", 0, "", "group " + g["name"]])
    write_tsv(os.path.join(out, "relations.tsv"),
              ["clan", "other", "group", "kind", "turns", "kankei", "shisha", "onnen", "yuukou", "note"], rows,
              f"Relations of scenario {S['year']}. A row with other: the entry of clan toward other (GaikouEntry);\n"
              "the return entry is the same kind, or 4 for kinds 5, 6, 7 (the subordinate names its leader with 4).\n"
              "Pairs not listed: kind 0, kankei 50, shisha 50, onnen 0; a clan's own entry kind 255.\n"
              "A row with group: that group's slot toward clan (state 0 none, 3 家臣 vassal; value).")

    # schedules
    rows = []
    for k in W["kaibs"]:
        rows.append([k["general"], k["family"], k["given"], k["year"], k["key"]])
    write_tsv(os.path.join(out, "kaibs.tsv"), ["general", "familyName", "givenName", "year", "key"], rows,
              f"Scheduled renames of scenario {S['year']}, records of one general together in year order.")
    rows = []
    keep = dict(siegeStyle=255, defense=255, garrisonBound=65535, levelMax=255, kokudakaMax=4294967295,
                joukamachiMax=65535, minato=-1)
    for k in W["kaisr"]:
        f = dict(keep)
        for name, v in k["fields"].items():
            f[name] = int(v)
        rows.append([k["castle"], k["name"], f["siegeStyle"], f["defense"], f["garrisonBound"], f["levelMax"],
                     f["kokudakaMax"], f["joukamachiMax"], f["minato"], k["year"], k["message"],
                     CASTLES[k["castle"]]["name"]])
    write_tsv(os.path.join(out, "kaisr.tsv"),
              ["castle", "name", "siegeStyle", "defense", "garrisonBound", "levelMax", "kokudakaMax",
               "joukamachiMax", "minato", "year", "message", "oldName"], rows,
              f"Scheduled castle changes of scenario {S['year']}, records of one castle together in year order;\n"
              "a raise field holding its keep value (255, 65535, 4294967295, -1) changes nothing.")

    hist = sum(1 for r in gens if r["src"] == "hist")
    play = sum(1 for r in gens if r["appeared"] and not r["unplaced"])
    later = sum(1 for r in gens if not r["appeared"])
    print(f"scenario {sn} ({S['year']}): {len(clans)} clans, {len(groups)} groups, {len(held)} castles held, "
          f"{len(gens)} generals ({hist} historical, {len(gens) - hist} generated; {play} in play, "
          f"{later} appearing later), {len(W['kaibs'])} renames, {len(W['kaisr'])} castle changes")


def main():
    worlds = {sn: build(sn) for sn in SCENARIOS}
    if errors:
        for e in errors:
            print(e, file=sys.stderr)
        print(f"{len(errors)} problems; nothing written", file=sys.stderr)
        return 1
    for sn, W in worlds.items():
        emit(sn, W)
    return 0


if __name__ == "__main__":
    sys.exit(main())
