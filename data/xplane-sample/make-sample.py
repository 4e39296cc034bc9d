#!/usr/bin/env python3
"""Cuts the demo sample (New York and New England) from the shared X-Plane
data and adds a "1302 state" row to every airport, found by its position in
the state outlines of the Digital Chart of the World (Debian package
gmt-dcw; read with ncdump from netcdf-bin).

Run from the repository: data/xplane-sample/make-sample.py [SHARED_DIR]
It rewrites apt.dat.gz and nav.dat.gz beside itself. Only the rows that
dbimport reads are kept: airport headers, runways, helipads, frequencies,
and tower or start positions of airports without runways.
"""

import gzip
import os
import re
import subprocess
import sys

SOUTH, WEST, NORTH, EAST = 40.4, -75.0, 45.0, -69.8
STATES = ["NY", "NJ", "PA", "CT", "RI", "MA", "VT", "NH", "ME"]
DCW = "/usr/share/gmt-dcw/dcw-gmt.nc"
KEPT_ROWS = {"1", "16", "17", "100", "101", "102", "50", "51", "52", "53", "54", "55", "56",
             "14", "15", "1302"}


def inside(lat, lon):
    return SOUTH <= lat <= NORTH and WEST <= lon <= EAST


def dcw_variable(name):
    text = subprocess.run(["ncdump", "-v", name, DCW], check=True, capture_output=True,
                          text=True).stdout
    header, data = text.split("data:", 1)
    attrs = {}
    for key in ("min", "scale"):
        m = re.search(r"\b%s:%s = ([-0-9.eE]+)" % (name, key), header)
        attrs[key] = float(m.group(1))
    values = data.split("=", 1)[1].rsplit(";", 1)[0].replace("\n", " ").split(",")
    out = []
    for v in values:
        v = v.strip()
        out.append(None if v == "_" else attrs["min"] + int(v) / attrs["scale"])
    return out


def state_outlines():
    """state -> list of (bbox, [(lon, lat), ...]) rings, longitudes in -180..180."""
    outlines = {}
    for st in STATES:
        lons, lats = dcw_variable("US%s_lon" % st), dcw_variable("US%s_lat" % st)
        rings, ring = [], []
        for lo, la in zip(lons, lats):
            if lo is None or la is None:
                if len(ring) > 2:
                    rings.append(ring)
                ring = []
                continue
            ring.append((lo - 360 if lo > 180 else lo, la))
        if len(ring) > 2:
            rings.append(ring)
        outlines[st] = [((min(p[0] for p in r), min(p[1] for p in r), max(p[0] for p in r),
                          max(p[1] for p in r)), r) for r in rings]
    return outlines


def in_ring(lon, lat, ring):
    hit = False
    j = len(ring) - 1
    for i in range(len(ring)):
        xi, yi = ring[i]
        xj, yj = ring[j]
        if (yi > lat) != (yj > lat) and lon < (xj - xi) * (lat - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def state_of(lat, lon, outlines):
    for st, rings in outlines.items():
        count = 0
        for (x0, y0, x1, y1), ring in rings:
            if x0 <= lon <= x1 and y0 <= lat <= y1 and in_ring(lon, lat, ring):
                count += 1
        if count % 2 == 1:
            return st
    return None


def nearest_state(lat, lon, outlines, reach=0.05):
    """For a pier, pad or seaplane base just off the shore: the state of the
    nearest outline point within reach degrees."""
    best, best_d = None, reach * reach
    for st, rings in outlines.items():
        for (x0, y0, x1, y1), ring in rings:
            if not (x0 - reach <= lon <= x1 + reach and y0 - reach <= lat <= y1 + reach):
                continue
            for x, y in ring:
                d = (x - lon) ** 2 + (y - lat) ** 2
                if d < best_d:
                    best, best_d = st, d
    return best


def airports(lines):
    """Yields (rows, lat, lon, icao) per airport of the file."""
    block = []
    for line in lines:
        code = line.split(" ", 1)[0]
        if code in ("1", "16", "17", "99"):
            if block:
                yield block
            block = [] if code == "99" else [line]
        elif block:
            block.append(line)
    if block:
        yield block


def position(block):
    ends, pads, other = [], [], []
    for row in block[1:]:
        f = row.split()
        if not f:
            continue
        if f[0] == "100" and len(f) >= 20:
            ends += [(float(f[9]), float(f[10])), (float(f[18]), float(f[19]))]
        elif f[0] == "101" and len(f) >= 9:
            ends += [(float(f[4]), float(f[5])), (float(f[7]), float(f[8]))]
        elif f[0] == "102" and len(f) >= 8:
            pads.append((float(f[2]), float(f[3])))
        elif f[0] in ("14", "15") and not other:
            other.append((float(f[1]), float(f[2])))
    pts = ends or pads or other
    if not pts:
        return None
    return sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    shared = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "shared")
    src = os.path.join(shared, "data", "xplane")
    outlines = state_outlines()

    with gzip.open(os.path.join(src, "apt.dat.gz"), "rt", encoding="latin-1") as f:
        lines = [l.rstrip("\r\n") for l in f]
    head = lines[:2]
    kept, icaos = [], set()
    for block in airports([l for l in lines[2:] if l.strip()]):
        pos = position(block)
        if not pos or not inside(*pos):
            continue
        fields = block[0].split()
        if "[X]" in block[0]:
            continue  # closed
        icaos.add(fields[4])
        rows = [block[0]]
        st = state_of(pos[0], pos[1], outlines) or nearest_state(pos[0], pos[1], outlines)
        if st:
            rows.append("1302 state %s" % st)
        has_runway = any(r.split(" ", 1)[0] in ("100", "101", "102") for r in block)
        for r in block[1:]:
            code = r.split(" ", 1)[0]
            if code in ("14", "15") and has_runway:
                continue
            if code in KEPT_ROWS:
                rows.append(r.rstrip())
        kept.append(rows)
    with gzip.open(os.path.join(here, "apt.dat.gz"), "wt", encoding="latin-1", newline="\n",
                   compresslevel=9) as out:
        out.write("\n".join(head) + "\n\n")
        for rows in kept:
            out.write("\n".join(rows) + "\n\n")
        out.write("99\n")

    with gzip.open(os.path.join(src, "nav.dat.gz"), "rt", encoding="latin-1") as f:
        lines = [l.rstrip("\r\n") for l in f]
    start = next(i for i, l in enumerate(lines) if " Version" in l)
    nav = []
    for line in lines[start + 1:]:
        f = line.split()
        if not f or f[0] not in ("2", "3", "4", "5"):
            continue
        if f[0] in ("4", "5"):
            if len(f) > 8 and f[8] in icaos:
                nav.append(line)
        elif inside(float(f[1]), float(f[2])):
            nav.append(line)
    with gzip.open(os.path.join(here, "nav.dat.gz"), "wt", encoding="latin-1", newline="\n",
                   compresslevel=9) as out:
        out.write("I\n" + lines[start] + "\n\n" + "\n".join(nav) + "\n99\n")
    print("%d airports, %d navaid rows" % (len(kept), len(nav)))


if __name__ == "__main__":
    main()
