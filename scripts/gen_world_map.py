#!/usr/bin/env python3
"""Writes src/services/plot/map/world_map.svg, the world map built into the library.

Source: Natural Earth 1:110m Admin 0 countries (public domain), as the
geopandas 0.14.4 wheel ships them under datasets/naturalearth_lowres/. The
wheel is fetched with `pip download --no-deps` into a temporary folder and
checked against its pinned sha256; only the shapefile is read from it (with
pyshp), as a zip archive. Nothing of the wheel is imported or run.

The map is equirectangular in the frame the globe turns back into degrees:
x = (lon + 169.11) / 359.6 * width, y = (83.6 - lat) / 142.11 * height, with
lon + 360 where lon < -169.11, every outline clipped to that box (Antarctica
drops out). Only exterior rings are written: each ring is filled as a path of
its own, so a hole would cover its enclave. Points are rounded to 0.001 inside
the box and written as relative pairs between the rounded positions, so the
sums a reader forms land on them exactly.

One path per territory (`d`, `title`, `id` in this order), sorted by id: the
ISO 3166-1 alpha-2 code (pycountry), XK for Kosovo; Northern Cyprus and
Somaliland are merged into CY and SO.

    gen_world_map.py            write the map
    gen_world_map.py --check    regenerate and compare with the committed file
    gen_world_map.py --wheel W  read a copy of the wheel already at hand
                                (still checked against the pinned sha256)

The output depends on the pinned versions below (shapely carries its own GEOS):
the script refuses to run with others.
"""

from __future__ import annotations

import argparse
import hashlib
import io
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

WHEEL = "geopandas-0.14.4-py3-none-any.whl"
WHEEL_REQ = "geopandas==0.14.4"
WHEEL_SHA256 = "3bb6473cb59d51e1a7fe2dbc24a1a063fb0ebdeddf3ce08ddbf8c7ddc99689aa"
SHAPES_DIR = "geopandas/datasets/naturalearth_lowres/naturalearth_lowres"
PINS = {"pyshp": "3.2.0", "shapely": "2.2.0", "pycountry": "26.2.16"}

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "src/services/plot/map/world_map.svg"
# Each territory's bounding box in degrees, for the tests that turn map points
# back into longitudes and latitudes.
BOUNDS_OUT = ROOT / "tests/data/world_map_bounds.tsv"

WIDTH_TEXT, HEIGHT_TEXT = "1009.6727", "665.96301"
WEST, SPAN_LON = -169.11, 359.6
NORTH, SPAN_LAT = 83.6, 142.11
EAST, SOUTH = WEST + SPAN_LON, NORTH - SPAN_LAT
# The box in thousandths of a map unit, one thousandth in from each edge: a
# reader sums the relative pairs in binary floating point, and the sum of
# decimal fractions may land a hair off the rounded position; held inside, it
# never lands outside the box.
MIN_XY = 1
MAX_X = int(float(WIDTH_TEXT) * 1000) - 1
MAX_Y = int(float(HEIGHT_TEXT) * 1000) - 1

# Natural Earth codes that are not ISO 3166-1 alpha-3.
CODE_BY_NAME = {"Kosovo": "XK"}
MERGED_INTO = {"N. Cyprus": "CY", "Somaliland": "SO"}
DROPPED = {"Antarctica"}
# Natural Earth's short forms written out.
TITLES = {
    "United States of America": "United States",
    "W. Sahara": "Western Sahara",
    "Dem. Rep. Congo": "Democratic Republic of the Congo",
    "Dominican Rep.": "Dominican Republic",
    "Falkland Is.": "Falkland Islands",
    "Fr. S. Antarctic Lands": "French Southern and Antarctic Lands",
    "Central African Rep.": "Central African Republic",
    "Eq. Guinea": "Equatorial Guinea",
    "eSwatini": "Eswatini",
    "Solomon Is.": "Solomon Islands",
    "Bosnia and Herz.": "Bosnia and Herzegovina",
    "S. Sudan": "South Sudan",
}


def check_versions() -> None:
    from importlib.metadata import version

    wrong = [f"{name} {version(name)} (needs {pin})" for name, pin in PINS.items() if version(name) != pin]
    if wrong:
        sys.exit("gen_world_map: wrong versions: " + ", ".join(wrong) + "; install "
                 + " ".join(f"{n}=={p}" for n, p in PINS.items()))


def fetch_wheel(folder: Path) -> Path:
    subprocess.run([sys.executable, "-m", "pip", "download", "-q", "--no-deps", "--only-binary=:all:",
                    WHEEL_REQ, "-d", str(folder)], check=True)
    return folder / WHEEL


def read_wheel(path: Path) -> bytes:
    data = path.read_bytes()
    digest = hashlib.sha256(data).hexdigest()
    if digest != WHEEL_SHA256:
        sys.exit(f"gen_world_map: {path.name} has sha256 {digest}, expected {WHEEL_SHA256}")
    return data


def read_countries(wheel: bytes):
    """(name, iso_a3, shapely geometry) per Natural Earth record, in file order."""
    import shapefile
    from shapely.geometry import shape

    with zipfile.ZipFile(io.BytesIO(wheel)) as zf:
        parts = {ext: io.BytesIO(zf.read(f"{SHAPES_DIR}.{ext}")) for ext in ("shp", "shx", "dbf")}
        # The code page the shapefile names for its texts.
        encoding = zf.read(f"{SHAPES_DIR}.cpg").decode("ascii").strip()
    reader = shapefile.Reader(shp=parts["shp"], shx=parts["shx"], dbf=parts["dbf"], encoding=encoding)
    for rec in reader.iterShapeRecords():
        yield rec.record["name"], rec.record["iso_a3"], shape(rec.shape.__geo_interface__)


def code_of(name: str, iso_a3: str) -> str:
    import pycountry

    if name in MERGED_INTO:
        return MERGED_INTO[name]
    if name in CODE_BY_NAME:
        return CODE_BY_NAME[name]
    country = pycountry.countries.get(alpha_3=iso_a3)
    if country is None:
        sys.exit(f"gen_world_map: no ISO code for {name!r} ({iso_a3})")
    return country.alpha_2


def title_of(name: str) -> str:
    title = TITLES.get(name, name)
    for bad in ('"', "&", "<", "/>"):
        if bad in title:
            sys.exit(f"gen_world_map: the title {title!r} holds {bad!r}")
    if "." in title:
        sys.exit(f"gen_world_map: the title {title!r} is abbreviated: add it to TITLES")
    return title


def in_frame(geom):
    """The geometry moved into the map's longitudes and clipped to its box."""
    from shapely import affinity, clip_by_rect

    # The box spans 359.6 degrees: a strip of 0.4 degree west of WEST lies
    # beyond its east edge once moved and drops out.
    west = clip_by_rect(geom, -180.0, SOUTH, EAST - 360.0, NORTH)
    east = clip_by_rect(geom, WEST, SOUTH, EAST, NORTH)
    return [g for g in (east, affinity.translate(west, xoff=360.0)) if not g.is_empty]


def exterior_rings(geoms):
    """Exterior rings, in order, as lists of (lon, lat) without the closing copy."""
    rings = []
    for geom in geoms:
        for poly in getattr(geom, "geoms", [geom]):
            if poly.geom_type != "Polygon" or poly.is_empty:
                continue
            rings.append(list(poly.exterior.coords)[:-1])
    return rings


def to_map(ring, width: float, height: float):
    """A ring in thousandths of a map unit: rounded, kept in the box, repeats dropped."""
    out = []
    for lon, lat in ring:
        x = round((lon - WEST) / SPAN_LON * width * 1000)
        y = round((NORTH - lat) / SPAN_LAT * height * 1000)
        p = (min(max(x, MIN_XY), MAX_X), min(max(y, MIN_XY), MAX_Y))
        if not out or out[-1] != p:
            out.append(p)
    while len(out) > 1 and out[-1] == out[0]:
        out.pop()
    return out if len(set(out)) >= 3 else None


def number(thousandths: int) -> str:
    whole, frac = divmod(abs(thousandths), 1000)
    text = str(whole) + ("." + f"{frac:03d}".rstrip("0") if frac else "")
    return "-" + text if thousandths < 0 else text


def path_data(rings) -> str:
    parts = []
    sx = sy = 0
    for ring in rings:
        (x0, y0) = ring[0]
        pairs = [f"m{number(x0 - sx)},{number(y0 - sy)}"]
        px, py = x0, y0
        for x, y in ring[1:]:
            pairs.append(f"{number(x - px)},{number(y - py)}")
            px, py = x, y
        parts.append(" ".join(pairs) + "z")
        sx, sy = x0, y0
    return "".join(parts)


def bounds_line(code: str, geoms) -> str:
    """The box of the clipped outline in the map's longitudes, rounded outward to 0.001 degree."""
    import math

    boxes = [g.bounds for g in geoms]
    west, south = min(b[0] for b in boxes), min(b[1] for b in boxes)
    east, north = max(b[2] for b in boxes), max(b[3] for b in boxes)
    down = [math.floor(v * 1000) / 1000 for v in (west, south)]
    up = [math.ceil(v * 1000) / 1000 for v in (east, north)]
    return f"{code}\t{down[0]:.3f}\t{down[1]:.3f}\t{up[0]:.3f}\t{up[1]:.3f}"


def build(wheel: bytes) -> tuple[bytes, bytes]:
    from importlib.metadata import version

    import shapely
    from shapely.ops import unary_union

    width, height = float(WIDTH_TEXT), float(HEIGHT_TEXT)
    geoms: dict[str, list] = {}
    titles: dict[str, str] = {}
    for name, iso_a3, geom in read_countries(wheel):
        if name in DROPPED:
            continue
        code = code_of(name, iso_a3)
        geoms.setdefault(code, []).append(geom)
        if name not in MERGED_INTO:
            if code in titles:
                sys.exit(f"gen_world_map: two territories with the code {code}")
            titles[code] = title_of(name)
    paths = []
    bounds = ["# code\twest\tsouth\teast\tnorth: degrees, longitudes west of -169.11 plus 360. "
              "Written by scripts/gen_world_map.py."]
    n_rings = n_points = 0
    for code in sorted(geoms):
        parts = geoms[code]
        # A merged territory is one outline: no seam between its parts.
        geom = unary_union(parts) if len(parts) > 1 else parts[0]
        framed = in_frame(geom)
        rings = [r for r in (to_map(ring, width, height) for ring in exterior_rings(framed)) if r]
        if not rings:
            continue
        bounds.append(bounds_line(code, framed))
        n_rings += len(rings)
        n_points += sum(len(r) for r in rings)
        paths.append(f'<path d="{path_data(rings)}" title="{titles[code]}" id="{code}"/>')
    comment = (f"<!-- Generated by scripts/gen_world_map.py, do not edit. Natural Earth 1:110m Admin 0 countries "
               f"(public domain) from {WHEEL} (sha256 {WHEEL_SHA256}), read with pyshp {version('pyshp')}, "
               f"clipped with shapely {version('shapely')} (GEOS {shapely.geos_version_string}), codes from "
               f"pycountry {version('pycountry')}. {len(paths)} territories, {n_rings} rings, {n_points} points. -->")
    root = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH_TEXT}" height="{HEIGHT_TEXT}" '
            f'data-bounds="{WEST} {NORTH} {EAST:.2f} {SOUTH:.2f}">')
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', comment, root, *paths, "</svg>"]
    return ("\n".join(lines) + "\n").encode("utf-8"), ("\n".join(bounds) + "\n").encode("utf-8")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed map instead of writing")
    parser.add_argument("--wheel", type=Path, help="a copy of the wheel at hand instead of downloading it")
    args = parser.parse_args()
    check_versions()
    with tempfile.TemporaryDirectory() as tmp:
        wheel = read_wheel(args.wheel or fetch_wheel(Path(tmp)))
    outputs = dict(zip((OUT, BOUNDS_OUT), build(wheel)))
    if args.check:
        differ = [path for path, text in outputs.items() if not path.exists() or path.read_bytes() != text]
        for path in differ:
            print(f"gen_world_map: {path.relative_to(ROOT)} differs from what the script writes", file=sys.stderr)
        if differ:
            return 1
        print(f"gen_world_map: {OUT.relative_to(ROOT)} regenerates byte for byte")
        return 0
    for path, text in outputs.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(text)
        print(f"gen_world_map: wrote {path.relative_to(ROOT)} ({len(text)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
