#!/usr/bin/env python3
"""Turns GMT's binned shoreline dump into closed, simplified polygons.

Reads the multisegment text that `gmt coast -W -M` prints (one segment per shore bin), joins the
pieces that meet at bin edges into rings, closes the rings cut by the region's edge along that edge,
drops tiny islets, simplifies every ring (Douglas-Peucker) and prints the compact text format that
tools/mapgen reads (see data/geo/README.md).
"""
import math
import sys


def read_segments(path):
    segs, cur = [], None
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            if line.startswith('>'):
                cur = []
                segs.append(cur)
                continue
            a = line.split()
            cur.append((float(a[0]), float(a[1])))
    return [s for s in segs if len(s) >= 2]


def key(p):
    return (round(p[0], 6), round(p[1], 6))


def stitch(segs):
    """Joins segments end to start; returns (closed rings, open chains)."""
    segs = [list(s) for s in segs]
    closed, chains = [], []
    for s in segs:
        if key(s[0]) == key(s[-1]) and len(s) > 3:
            closed.append(s[:-1])
        else:
            chains.append(s)
    changed = True
    while changed:
        changed = False
        by_start = {}
        for i, c in enumerate(chains):
            by_start.setdefault(key(c[0]), []).append(i)
        used = [False] * len(chains)
        out = []
        for i, c in enumerate(chains):
            if used[i]:
                continue
            used[i] = True
            cur = list(c)
            while True:
                nxt = None
                for j in by_start.get(key(cur[-1]), []):
                    if not used[j]:
                        nxt = j
                        break
                if nxt is None:
                    break
                used[nxt] = True
                cur.extend(chains[nxt][1:])
                changed = True
            if key(cur[0]) == key(cur[-1]) and len(cur) > 3:
                closed.append(cur[:-1])
            else:
                out.append(cur)
        chains = out
    return closed, chains


def signed_area(r):
    a = 0.0
    for i in range(len(r)):
        x0, y0 = r[i]
        x1, y1 = r[(i + 1) % len(r)]
        a += x0 * y1 - x1 * y0
    return a / 2.0


def close_on_box(chains, box, land_ccw):
    """Closes chains whose ends lie on the region's edge by walking along the edge."""
    w, e, s, n = box
    per = 2 * (e - w) + 2 * (n - s)

    def t_of(p):  # position along the edge, counter-clockwise from the south-west corner
        x, y = p
        d = [abs(y - s), abs(x - e), abs(y - n), abs(x - w)]
        k = d.index(min(d))
        if k == 0:
            return x - w
        if k == 1:
            return (e - w) + (y - s)
        if k == 2:
            return (e - w) + (n - s) + (e - x)
        return 2 * (e - w) + (n - s) + (n - y)

    corners = [(0.0, (w, s)), (e - w, (e, s)), ((e - w) + (n - s), (e, n)),
               (2 * (e - w) + (n - s), (w, n))]
    rings = []
    left = list(range(len(chains)))
    starts = {i: t_of(chains[i][0]) for i in left}
    while left:
        first = left[0]
        ring = []
        i = first
        while True:
            left.remove(i)
            ring.extend(chains[i])
            t_end = t_of(chains[i][-1])
            # Walk along the edge (counter-clockwise when land lies left of the ring) to the
            # nearest chain start.
            best, bestd = None, None
            for j in left + ([first] if first not in left else []):
                d = (starts[j] - t_end) % per if land_ccw else (t_end - starts[j]) % per
                if bestd is None or d < bestd:
                    best, bestd = j, d
            # corners passed on the way
            cs = []
            for tc, pc in corners:
                d = (tc - t_end) % per if land_ccw else (t_end - tc) % per
                if 0 < d < bestd:
                    cs.append((d, pc))
            cs.sort()
            ring.extend(pc for _, pc in cs)
            if best == first:
                break
            i = best
        rings.append(ring)
    return rings


def dp(points, tol):
    if len(points) < 3:
        return points
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        a, b = stack.pop()
        ax, ay = points[a]
        bx, by = points[b]
        dx, dy = bx - ax, by - ay
        ll = math.hypot(dx, dy)
        best, bi = -1.0, -1
        for i in range(a + 1, b):
            px, py = points[i]
            if ll == 0:
                d = math.hypot(px - ax, py - ay)
            else:
                d = abs(dy * (px - ax) - dx * (py - ay)) / ll
            if d > best:
                best, bi = d, i
        if best > tol:
            keep[bi] = True
            stack.append((a, bi))
            stack.append((bi, b))
    return [p for p, k in zip(points, keep) if k]


def simplify_ring(r, tol):
    # split the ring at its farthest point pair so that both halves keep their ends
    i0 = 0
    far = max(range(len(r)), key=lambda i: (r[i][0] - r[0][0]) ** 2 + (r[i][1] - r[0][1]) ** 2)
    a = dp(r[i0:far + 1], tol)
    b = dp(r[far:] + [r[0]], tol)
    return a[:-1] + b[:-1]


def area_km2(r):
    lat = sum(p[1] for p in r) / len(r)
    kx = 111.32 * math.cos(math.radians(lat))
    return abs(signed_area(r)) * kx * 111.32


def main():
    land_path, lake_path, box_s, tol_s, min_area_s = sys.argv[1:6]
    box = [float(v) for v in box_s.split('/')]
    tol, min_area = float(tol_s), float(min_area_s)
    closed, chains = stitch(read_segments(land_path))
    big = max(closed, key=lambda r: abs(signed_area(r)))
    land_ccw = signed_area(big) > 0
    closed += close_on_box(chains, box, land_ccw)
    lakes, lake_chains = stitch(read_segments(lake_path))
    out = []
    for kind, rings in (('land', closed), ('lake', lakes)):
        for r in rings:
            if area_km2(r) < min_area:
                continue
            s = simplify_ring(r, tol)
            if len(s) < 3:
                continue
            out.append((kind, s))
    out.sort(key=lambda kr: (kr[0] != 'land', -area_km2(kr[1])))
    pts = 0
    for kind, s in out:
        print('P %s %d %.0f' % (kind, len(s), area_km2(s)))
        for x, y in s:
            print('%.3f %.3f' % (x, y))
        pts += len(s)
    sys.stderr.write('%d rings, %d points, %d open lake chains dropped\n'
                     % (len(out), pts, len(lake_chains)))


if __name__ == '__main__':
    main()
