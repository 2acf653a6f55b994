#!/usr/bin/env python3
"""Write the mask pictures (PNG), border maps (BMP) and the postcard's stamp
frame (PNG) that Quilla's layout templates under assets/layouts/ refer to.

Standard library only.  Run from anywhere:

    python3 tools/make_layout_art.py [layouts-folder]

Masks
    The mask of picture box i of template x.xml is x<i>.png beside it.  Pixels
    of exactly RGB(1, 1, 255) are see-through (the child's painting shows);
    every other pixel is one opaque tint that covers the painting.  There is
    no anti-aliasing: each pixel is either the see-through colour or the tint.
    A mask is drawn at 3 pixels per millimetre of its picture box, whose size
    is read from the template itself, so masks always match their boxes.

Border maps
    The border map of template x.xml is xmap.bmp beside it: a 24-bit BMP,
    white, with one black pixel (colour 0) at the centre of every border tile.
    The map's height spans the page less the top and bottom edge bands given
    by the template's "bordermap" element, and the map is scaled by the same
    factor across, so with edge bands of E mm the map has one pixel per
    millimetre when it measures (page width - 2E) x (page height - 2E).

Stamp frame
    postcard/stamp.png is the frame round the postcard's stamp: cream paper
    with a perforated (scalloped) edge and a thin outline on a see-through
    background, and a thin coloured border inside the perforations.  The
    program stretches it to the stamp's picture box grown by 3 mm on every
    side, so it is drawn at that size, 8 pixels per millimetre, from picture
    box 0 of postcard/page0.xml; the perforations and the coloured border lie
    in the outer 3 mm, which the stamp's painting leaves showing.
"""

import math
import os
import re
import struct
import sys
import zlib

SEE_THROUGH = (1, 1, 255)
PX_PER_MM = 3

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ROOT = os.path.join(os.path.dirname(HERE), "assets", "layouts")


# --------------------------------------------------------------------------
# file writers

def write_png(path, width, height, rows, alpha=False):
    """rows: list of bytes objects, each width*3 bytes of RGB (width*4 of
    RGBA, not premultiplied, when alpha)."""
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    colour_type = 6 if alpha else 2
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_bmp(path, width, height, rows):
    """rows: list of bytes objects (top row first), each width*3 bytes of RGB."""
    stride = (width * 3 + 3) & ~3
    pad = b"\x00" * (stride - width * 3)
    body = bytearray()
    for r in reversed(rows):            # BMP rows run bottom-up, BGR order
        bgr = bytearray(len(r))
        bgr[0::3] = r[2::3]
        bgr[1::3] = r[1::3]
        bgr[2::3] = r[0::3]
        body += bgr + pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body),
                       2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + bytes(body))


# --------------------------------------------------------------------------
# template reading (the same plain text search the program uses)

def read_lines(template):
    with open(template, "rb") as f:
        text = f.read().decode("cp1252")
    return [ln for ln in re.split(r"\r\n?", text) if ln]


def attr(line, name):
    m = re.search(r" " + re.escape(name.lower()) + r"='([^']*)'", line.lower())
    return m.group(1) if m else ""


def picbox_size_mm(template, index):
    for ln in read_lines(template):
        if ln.lower().startswith("<picbox") and attr(ln, "name")[2:] == str(index):
            return int(attr(ln, "width")), int(attr(ln, "height"))
    raise SystemExit(f"{template}: no picture box {index}")


def picbox_rect_mm(template, index):
    for ln in read_lines(template):
        if ln.lower().startswith("<picbox") and attr(ln, "name")[2:] == str(index):
            return tuple(int(attr(ln, k)) for k in ("x", "y", "width", "height"))
    raise SystemExit(f"{template}: no picture box {index}")


def layout_size_mm(template):
    ln = read_lines(template)[0]
    return int(attr(ln, "width")), int(attr(ln, "height"))


def bordermap_attrs(template):
    for ln in read_lines(template):
        if ln.lower().startswith("<bordermap"):
            return {k: int(attr(ln, k)) for k in ("edgew", "edgeh", "wsf", "hsf")}
    raise SystemExit(f"{template}: no bordermap element")


# --------------------------------------------------------------------------
# shapes, in a unit square (0..1 across and down, y pointing down)

def star_points(n, inner, rotation=-math.pi / 2):
    pts = []
    for k in range(2 * n):
        r = 1.0 if k % 2 == 0 else inner
        a = rotation + k * math.pi / n
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def heart_points():
    pts = []
    for k in range(240):
        t = 2 * math.pi * k / 240
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x, -y))
    return pts


def fit(polys, margin, keep_centre=False, aspect=1.0):
    """Scale polygons into the unit square with a margin, keeping their
    proportions in a box of the given width/height aspect.  keep_centre keeps
    the origin at the middle (for shapes painted with rotational copies)."""
    xs = [x for p in polys for x, _ in p]
    ys = [y for p in polys for _, y in p]
    if keep_centre:
        half_w = max(abs(min(xs)), abs(max(xs)))
        half_h = max(abs(min(ys)), abs(max(ys)))
        minx, maxx, miny, maxy = -half_w, half_w, -half_h, half_h
    else:
        minx, maxx, miny, maxy = min(xs), max(xs), min(ys), max(ys)
    room = 1 - 2 * margin
    # work in box millimetre proportions: unit x is 'aspect' times unit y
    s = min(room * aspect / (maxx - minx), room / (maxy - miny))
    cx, cy = (minx + maxx) / 2, (miny + maxy) / 2
    out = []
    for p in polys:
        out.append([(0.5 + (x - cx) * s / aspect, 0.5 + (y - cy) * s) for x, y in p])
    return out


def house_polys():
    roof = [(0.50, 0.02), (0.98, 0.44), (0.02, 0.44)]
    body = [(0.10, 0.43), (0.90, 0.43), (0.90, 0.98), (0.10, 0.98)]
    chimney = [(0.68, 0.08), (0.80, 0.08), (0.80, 0.30), (0.68, 0.30)]
    return [roof, body, chimney]


# --------------------------------------------------------------------------
# raster

def fill_polygons(w, h, polys):
    """Scanline fill (even-odd per polygon, union of polygons), sampling at
    pixel centres.  Returns a list of bytearrays of 0/1."""
    grid = [bytearray(w) for _ in range(h)]
    for poly in polys:
        pts = [(x * w, y * h) for x, y in poly]
        n = len(pts)
        for row in range(h):
            yc = row + 0.5
            xs = []
            for i in range(n):
                x1, y1 = pts[i]
                x2, y2 = pts[(i + 1) % n]
                if (y1 <= yc < y2) or (y2 <= yc < y1):
                    xs.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
            xs.sort()
            g = grid[row]
            for a, b in zip(xs[0::2], xs[1::2]):
                start = max(0, math.ceil(a - 0.5))
                end = min(w - 1, math.floor(b - 0.5))
                for col in range(start, end + 1):
                    g[col] = 1
    return grid


def fill_ellipse(w, h, margin_px):
    grid = [bytearray(w) for _ in range(h)]
    cx, cy = w / 2, h / 2
    rx, ry = w / 2 - margin_px, h / 2 - margin_px
    for row in range(h):
        dy = (row + 0.5 - cy) / ry
        if abs(dy) >= 1:
            continue
        half = rx * math.sqrt(1 - dy * dy)
        g = grid[row]
        for col in range(w):
            if abs(col + 0.5 - cx) < half:
                g[col] = 1
    return grid


def grid_to_rows(grid, tint):
    see = bytes(SEE_THROUGH)
    opaque = bytes(tint)
    return [b"".join(see if v else opaque for v in g) for g in grid]


def make_mask(root, folder, stem, index, shape, tint):
    template = os.path.join(root, folder, stem + ".xml")
    wmm, hmm = picbox_size_mm(template, index)
    w, h = wmm * PX_PER_MM, hmm * PX_PER_MM
    aspect = wmm / hmm
    margin = 3 * PX_PER_MM              # about 3 mm of tint round the shape
    if shape == "circle":
        grid = fill_ellipse(w, h, margin)
    else:
        m = margin / min(w, h)
        if shape == "heart":
            polys = fit([heart_points()], m, aspect=aspect)
        elif shape == "star":
            polys = fit([star_points(5, 0.48)], m, aspect=aspect)
        elif shape == "snowflake":
            polys = fit([star_points(6, 0.62)], m, keep_centre=True, aspect=aspect)
        elif shape == "house":
            polys = fit(house_polys(), m, aspect=aspect)
        else:
            raise SystemExit("unknown shape " + shape)
        grid = fill_polygons(w, h, polys)
    out = os.path.join(root, folder, f"{stem}{index}.png")
    write_png(out, w, h, grid_to_rows(grid, tint))
    print("wrote", out, f"{w}x{h}")


def make_ring_map(root, folder, stem, index, tiles):
    """A border map whose tiles sit in a ring round picture box 'index', far
    enough out that no tile lies under the box: rays round a sun."""
    template = os.path.join(root, folder, stem + ".xml")
    pw, ph = layout_size_mm(template)
    b = bordermap_attrs(template)
    ew, eh, wsf, hsf = b["edgew"], b["edgeh"], b["wsf"], b["hsf"]
    if ew != eh:
        raise SystemExit(f"{template}: ring map expects equal edge bands")
    # one map pixel per millimetre
    mw, mh = pw - 2 * ew, ph - 2 * eh
    x, y, w, h = picbox_rect_mm(template, index)
    cx, cy = x + w / 2 - ew, y + h / 2 - eh      # centre in map pixels
    half_tile = max(wsf, hsf) / 2
    # smallest radius whose tiles stay clear of the box's corners (diagonal
    # tiles are the closest), plus a little air
    radius = (max(w, h) / 2 + half_tile) * math.sqrt(2) + 2
    if (cx - radius - half_tile < 0 or cx + radius + half_tile > mw
            or cy - radius - half_tile < 0 or cy + radius + half_tile > mh):
        raise SystemExit(f"{template}: ring of tiles does not fit on the page")
    grid = [bytearray([1]) * mw for _ in range(mh)]        # 1 = white
    for k in range(tiles):
        a = -math.pi / 2 + 2 * math.pi * k / tiles
        px = int(round(cx + radius * math.cos(a)))
        py = int(round(cy + radius * math.sin(a)))
        grid[py][px] = 0
    white, black = b"\xff\xff\xff", b"\x00\x00\x00"
    rows = [b"".join(white if v else black for v in g) for g in grid]
    out = os.path.join(root, folder, stem + "map.bmp")
    write_bmp(out, mw, mh, rows)
    print("wrote", out, f"{mw}x{mh}", f"radius {radius:.1f} mm, {tiles} tiles")


# --------------------------------------------------------------------------
# the postcard's stamp frame

STAMP_PX_PER_MM = 8
STAMP_MARGIN_MM = 3                     # the frame's margin round the stamp
STAMP_PAPER = (255, 249, 230)           # cream
STAMP_EDGE = (176, 156, 128)            # the outline along the perforations
STAMP_BORDER = (214, 64, 72)            # the coloured border inside them


def make_stamp(root):
    template = os.path.join(root, "postcard", "page0.xml")
    wmm, hmm = picbox_size_mm(template, 0)
    w = (wmm + 2 * STAMP_MARGIN_MM) * STAMP_PX_PER_MM
    h = (hmm + 2 * STAMP_MARGIN_MM) * STAMP_PX_PER_MM
    inset = 2.0                          # the paper's edge, inside the picture
    hole_r = 6.0                         # radius of a perforation hole
    pitch_goal = 17.0                    # about this far from hole to hole
    left, top, right, bottom = inset, inset, w - inset, h - inset
    # Holes sit on the paper's edges, a whole number of them along each
    # side, half a step in from the corners so each corner keeps a tab.
    nx = max(1, round((right - left) / pitch_goal))
    ny = max(1, round((bottom - top) / pitch_goal))
    px_step = (right - left) / nx
    py_step = (bottom - top) / ny
    edge_width = 3.0
    # the coloured border: a band this far in from the paper's edge
    band_in, band_out = inset + 13.0, inset + 16.0

    def nearest_hole(v, lo, step, n):
        k = min(n - 1, max(0, math.floor((v - lo) / step)))
        return lo + (k + 0.5) * step

    rows = []
    for row in range(h):
        y = row + 0.5
        out = bytearray()
        for col in range(w):
            x = col + 0.5
            # signed distance to the paper's outline, negative inside
            d_rect = max(left - x, x - right, top - y, y - bottom)
            hx = nearest_hole(x, left, px_step, nx)
            hy = nearest_hole(y, top, py_step, ny)
            d_hole = min(math.hypot(x - hx, y - top), math.hypot(x - hx, y - bottom),
                         math.hypot(x - left, y - hy), math.hypot(x - right, y - hy))
            d = max(d_rect, hole_r - d_hole)
            cover = min(1.0, max(0.0, 0.5 - d))
            if cover <= 0.0:
                out += b"\xff\xff\xff\x00"   # see-through (white beneath)
                continue
            # from the outline inwards: edge colour, then the paper
            t = min(1.0, max(0.0, -d - edge_width + 0.5))
            colour = [round(e + (p - e) * t) for e, p in zip(STAMP_EDGE, STAMP_PAPER)]
            # the coloured band, its sides softened by a half pixel
            depth = min(x - left, right - x, y - top, bottom - y)
            band = min(1.0, max(0.0, depth - band_in + 0.5), max(0.0, band_out - depth + 0.5))
            if band > 0.0:
                colour = [round(c + (b - c) * band) for c, b in zip(colour, STAMP_BORDER)]
            out += bytes(colour) + bytes([round(255 * cover)])
        rows.append(bytes(out))
    path = os.path.join(root, "postcard", "stamp.png")
    write_png(path, w, h, rows, alpha=True)
    print("wrote", path, f"{w}x{h}")


# --------------------------------------------------------------------------

PINK = (255, 226, 236)
SKY = (220, 236, 255)
ICE = (226, 242, 250)
LAVENDER = (234, 230, 255)
LEMON = (255, 246, 210)
MIST = (236, 236, 236)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_ROOT
    sb = "shaped borders"
    make_mask(root, sb, "heart", 0, "heart", PINK)
    make_mask(root, sb, "house", 0, "house", SKY)
    make_mask(root, sb, "snowflake", 0, "snowflake", ICE)
    make_mask(root, sb, "star", 0, "star", LAVENDER)
    make_mask(root, sb, "sun", 0, "circle", LEMON)
    make_ring_map(root, sb, "sun", 0, tiles=24)
    make_mask(root, "multi", "badge", 0, "circle", MIST)
    make_stamp(root)


if __name__ == "__main__":
    main()
