#!/usr/bin/env python3
"""Write the damaged and hostile document packages that the open must refuse
before anything on screen changes, and the well-formed page they are made
from.

Standard library only.  Run from anywhere:

    python3 tools/make_hostile_documents.py [fixtures-folder]

It writes <fixtures>/files/page.qwp (a well-formed page: two picture boxes,
the second with a mask, a text box, a rich-text box and a border pattern) and
one package per case into <fixtures>/files/hostile/, each the same page with
one thing wrong.  For every other kind it writes a well-formed document into
<fixtures>/files/kinds/ (made from the document packages in fuzz/seeds/package),
the same document asking for a size or a count beyond what its editor makes
into hostile/ (named after its kind), and into largest/ the same document at
the largest size or count its reader takes, which opens; and into
<fixtures>/files/comic/ a well-formed comic strip and comic strips that the
open refuses or opens at once (panels out of order, a panel's repeat beyond
the page, far more bubbles than a strip holds, the most it holds at their
largest).  The files are committed; the tests and the benchmark read
them, the fuzz targets start from them.  The packages are zip archives as
another program would write them, so the bytes are the same on every run.
"""

import os
import struct
import sys
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_FIXTURES = os.path.join(os.path.dirname(HERE), "tests", "fixtures")
WHEN = (2024, 1, 1, 0, 0, 0)
CRLF = "\r\n"


# --------------------------------------------------------------------------
# pictures

def bmp24(width, height, colour_at):
    """A 24-bit bitmap; colour_at(x, y) gives (r, g, b), y from the top."""
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = colour_at(x, y)
            row += bytes((b, g, r))
        body += row + b"\0" * (stride - len(row))
    return bmp_file(width, height, 24, 0, bytes(body), b"")


def bmp_file(width, height, bits, compression, body, palette, colours=0):
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(body), 2835, 2835, colours, 0)
    return header + info + palette + body


def bmp_rle8(width, height, index=1):
    """An 8-bit run-length bitmap of one colour: a few bytes a row, however
    wide.  Index 0 is black, 1 white."""
    row = bytearray()
    left = width
    while left > 0:
        n = min(255, left)
        row += bytes((n, index))
        left -= n
    row += b"\0\0"  # end of line
    body = bytes(row) * height + b"\0\1"  # end of bitmap
    palette = b"\0\0\0\0" + b"\xff\xff\xff\0"
    return bmp_file(width, height, 8, 1, body, palette, colours=2)


def png_chunk(tag, data):
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)


def png_rgb(width, height, colour_at):
    raw = bytearray()
    for y in range(height):
        raw += b"\0"
        for x in range(width):
            raw += bytes(colour_at(x, y))
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))


def png_grey_header(width, height):
    """A grey PNG that declares its size and holds only its first rows."""
    rows = (b"\0" + b"\0" * width) * 4
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(rows, 9)) + png_chunk(b"IEND", b""))


# --------------------------------------------------------------------------
# the well-formed page

SEE_THROUGH = (1, 1, 255)

LAYOUT_LINES = [
    "<layout name='usermade' width='210' height='297' numtextboxes='1' numrtbs='1' numpicboxes='2' "
    "numhandles='0' numLines='0' numBoxes='0'>",
    "<picbox name='pb0' x='20' y='20' width='80' height='60' symmType='0' reptType='0' copyTo='0' />",
    "<picbox name='pb1' x='110' y='20' width='80' height='60' hasmaskpic='t'  symmType='0' reptType='0' copyTo='0' />",
    "<textbox name='tb0' x='20' y='100' width='170' height='40' size='12' bold='F' italic='F' underline='F' "
    "font='Arial'  align='0' colour='0'/>",
    "<rtb name='rt0' x='20' y='160' width='170' height='60' size='10' bold='F' italic='F' underline='F' "
    "align='0' colour='0'/>",
    "<borderpattern edgew='10' edgeh='10' width='10' height='10' />",
    "</layout>",
]

RTF = (rb"{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}{\colortbl ;\red0\green128\blue0;}"
       rb"\pard\f0\fs20\cf1 Big words\par}")


def layout(lines):
    return (CRLF.join(lines) + CRLF).encode("cp1252")


def file_info(kind):
    return f"<general currentscreennum='{kind}' appVer4Save='1-0-0' />{CRLF}".encode("latin-1")


def page_members():
    def wash(r, g, b):
        return lambda x, y: (r, g, b) if (x // 20 + y // 20) % 2 else (255, 255, 255)

    def mask(x, y):
        return SEE_THROUGH if 8 <= x < 232 and 8 <= y < 172 else (255, 255, 255)

    return {
        "pic0.bmp": bmp24(240, 180, wash(200, 30, 40)),
        "pic1.bmp": bmp24(240, 180, wash(20, 90, 200)),
        "text0.txt": ("Hello" + CRLF + "world" + CRLF).encode("cp1252"),
        "rtb0.rtf": RTF,
        "border.bmp": bmp24(32, 32, lambda x, y: (250, 200, 0)),
        "layout1.png": png_rgb(240, 180, mask),
        "layout.xml": layout(LAYOUT_LINES),
        "fileinfo.xml": file_info(9),
    }


def replaced(lines, old, new):
    out = [ln.replace(old, new) for ln in lines]
    assert out != lines, old
    return out


# --------------------------------------------------------------------------
# packages

def write_package(path, members, links=()):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, data in members.items():
            info = zipfile.ZipInfo(name, date_time=WHEN)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = ((0o120777 if name in links else 0o100644) << 16)
            z.writestr(info, data)


def cases():
    base = page_members()

    def with_(**changes):
        members = dict(base)
        for name, data in changes.items():
            name = name.replace("_", ".")
            if data is None:
                members.pop(name, None)
            else:
                members[name] = data
        return members

    def with_layout(lines, **changes):
        return with_(layout_xml=layout(lines), **changes)

    map_lines = replaced(LAYOUT_LINES, "<borderpattern edgew='10' edgeh='10' width='10' height='10' />",
                         "<bordermap edgew='5' edgeh='5' wsf='16' hsf='16' />")
    map_picture = bmp24(40, 56, lambda x, y: (0, 0, 0) if (x % 8 == 0 and y in (0, 55)) else (255, 255, 255))
    garbage = b"this is not a picture, only words " * 8

    # Damaged: each of these passed the old check and made the load fail.
    yield "mask-missing", with_(layout1_png=None), ()
    yield "mask-unreadable", with_(layout1_png=garbage), ()
    yield "mask-link", with_(layout1_png=b"../../../../etc/passwd"), ("layout1.png",)
    yield "mask-20000-square", with_(layout1_png=png_grey_header(20000, 20000)), ()
    yield "border-map-missing", with_layout(map_lines), ()
    yield "border-map-unreadable", with_layout(map_lines, layoutmap_bmp=garbage), ()
    yield "border-map-link", with_layout(map_lines, layoutmap_bmp=b"/etc/passwd"), ("layoutmap.bmp",)
    yield "border-map-12000-square", with_layout(map_lines, layoutmap_bmp=bmp_rle8(12000, 12000)), ()
    handle = replaced(LAYOUT_LINES, "numhandles='0'", "numhandles='1'")
    handle.insert(-1, "<handle name='hn0' ixmm='105' iymm='90' maxymm='150' minymm='50' boxesabove='p00' "
                      "boxesbelow='t05' />")
    yield "handle-names-missing-box", with_layout(handle), ()
    yield "rich-text-line-without-colour", with_layout(replaced(LAYOUT_LINES, "align='0' colour='0'/>", "align='0'/>")), ()
    yield "text-size-2147483647", with_layout(replaced(LAYOUT_LINES, "size='12'", "size='2147483647'")), ()
    yield "picture-unreadable", with_(pic0_bmp=garbage), ()
    yield "rich-text-unreadable", with_(rtb0_rtf=b"plain words, not rich text\r\n"), ()

    # Hostile: small files that ask for far more than a page can use.
    for written, name in (("", "empty"), ("0.5", "half"), ("abc", "word")):
        yield f"kind-{name}", with_(fileinfo_xml=file_info(written)), ()
    yield "picture-8000-square", with_(pic0_bmp=bmp_rle8(8000, 8000)), ()
    grid = [f"<layout name='usermade' width='210' height='297' numtextboxes='0' numrtbs='0' numpicboxes='81' "
            f"numhandles='0' numLines='0' numBoxes='0'>"]
    grid += [f"<picbox name='pb{n}' x='{10 + (n % 9) * 21}' y='{10 + (n // 9) * 30}' width='20' height='28' />"
             for n in range(81)]
    grid.append("</layout>")
    many = {f"pic{n}.bmp": bmp_rle8(8000, 8000) for n in range(81)}
    many.update({"layout.xml": layout(grid), "fileinfo.xml": file_info(9)})
    yield "pictures-81-of-8000-square", many, ()
    big = bmp_file(4096, 4095, 32, 0, b"\0" * (4096 * 4095 * 4), b"")
    seven = [f"<layout name='usermade' width='210' height='297' numtextboxes='0' numrtbs='0' numpicboxes='7' "
             f"numhandles='0' numLines='0' numBoxes='0'>"]
    seven += [f"<picbox name='pb{n}' x='10' y='{10 + n * 40}' width='60' height='30' />" for n in range(7)]
    seven.append("</layout>")
    members = {f"pic{n}.bmp": big for n in range(7)}
    members.update({"layout.xml": layout(seven), "fileinfo.xml": file_info(9)})
    yield "pictures-7-of-64mb", members, ()
    full = [f"<layout name='usermade' width='210' height='297' numtextboxes='0' numrtbs='0' numpicboxes='81' "
            f"numhandles='0' numLines='0' numBoxes='0'>"]
    full += [f"<picbox name='pb{n}' x='0' y='0' width='210' height='297' />" for n in range(81)]
    full.append("</layout>")
    yield "boxes-81-of-a-whole-page", {"layout.xml": layout(full), "fileinfo.xml": file_info(9)}, ()
    eight = [f"<layout name='usermade' width='210' height='297' numtextboxes='0' numrtbs='0' numpicboxes='8' "
             f"numhandles='0' numLines='0' numBoxes='0'>"]
    eight += [f"<picbox name='pb{n}' x='0' y='0' width='210' height='297' />" for n in range(8)]
    eight.append("</layout>")
    members = {f"pic{n}.bmp": bmp_rle8(1200, 1700) for n in range(8)}
    members.update({"layout.xml": layout(eight), "fileinfo.xml": file_info(9)})
    yield "pictures-too-large-together", members, ()
    yield "border-tile-8000-square", with_(border_bmp=bmp_rle8(8000, 8000)), ()
    yield "border-map-all-black", with_layout(map_lines, layoutmap_bmp=bmp_rle8(1000, 1000, index=0)), ()
    bullets = b"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + b"{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}x\\par " * 32000 + b"}"
    yield "rich-text-32000-bullets", with_(rtb0_rtf=bullets), ()
    yield "text-of-2mb", with_(text0_txt=b"i" * (2 << 20) + b"\r\n"), ()
    yield "layout-of-64mb", with_(layout_xml=layout(LAYOUT_LINES) + b"\r\n" * ((32 << 20) - 1024)), ()
    free = {"layout.xml": layout(["<layout name='usermade' width='297' height='210' > ", "</layout>"]),
            "pic.bmp": bmp_rle8(8000, 8000), "fileinfo.xml": file_info(11)}
    yield "free-page-picture-8000-square", free, ()


# --------------------------------------------------------------------------
# the other kinds

SEEDS = os.path.join(os.path.dirname(HERE), "fuzz", "seeds", "package")


def seed_members(name):
    with zipfile.ZipFile(os.path.join(SEEDS, name + ".qwp")) as z:
        return {info.filename: z.read(info.filename) for info in z.infolist()}


def layout_text(members):
    return members["layout.xml"].decode("cp1252")


def with_layout_text(members, text):
    out = dict(members)
    out["layout.xml"] = text.encode("cp1252")
    return out


def sized(members, size, tag="<textbox "):
    """Every line of tag with its size attribute set to size."""
    lines = layout_text(members).split(CRLF)
    out = []
    for line in lines:
        if line.startswith(tag) and " size='" in line:
            head, rest = line.split(" size='", 1)
            line = head + f" size='{size}'" + rest[rest.index("'") + 1:]
        out.append(line)
    changed = with_layout_text(members, CRLF.join(out))
    assert changed != members
    return changed


def multi_page(width, height, per_side, numbered):
    """A several-copies page of width x height mm, per_side copies a side,
    its text numbering the copies when numbered."""
    lines = [f"<layout name='usermade' width='{width}' height='{height}' numtextboxes='1' numrtbs='0' "
             f"numpicboxes='1' numhandles='0' numLines='0' numBoxes='0'>",
             f"<picbox name='pb0' x='0' y='0' width='{width}' height='{height // 2}' symmType='0' reptType='0' "
             f"copyTo='0' />",
             f"<textbox name='tb0' x='0' y='{height // 2}' width='{width}' height='{height // 2}' size='4' "
             f"bold='F' italic='F' underline='F' font='Arial'  align='0' colour='0'/>",
             f"<multi reps='{per_side}' />",
             "</layout>"]
    return {"text0.txt": ("No. ^" if numbered else "Hello").encode("cp1252"), "layout.xml": layout(lines),
            "fileinfo.xml": file_info(8)}


def kind_cases():
    """(folder, name, members): each kind's well-formed document, its hostile
    documents and its largest that opens."""
    postcard = seed_members("postcard")
    booklet, card, leaflet = seed_members("booklet"), seed_members("card"), seed_members("leaflet")
    circle = seed_members("circle")
    yield "kinds", "postcard", postcard
    yield "kinds", "booklet", booklet
    yield "kinds", "card", card
    yield "kinds", "leaflet", leaflet
    yield "kinds", "circle", circle
    yield "kinds", "several-copies", multi_page(210, 297, 15, True)
    yield "kinds", "banner", seed_members("banner_bordered")
    yield "kinds", "comic-strip", seed_members("comic")
    own = [line.replace(" numLines='0' numBoxes='0'", "") for line in LAYOUT_LINES]
    yield "kinds", "my-layout", dict(page_members(), **{"layout.xml": layout(own), "fileinfo.xml": file_info(17)})
    yield "kinds", "anywhere", {
        "layout.xml": layout(["<layout name='usermade' width='297' height='210' > ",
                              "<textbox name='tb1' xmm='40.4' ymm='30' text='Hello' font='Arial' size='4.8' "
                              "colour='FF' />", "</layout>"]),
        "pic.bmp": bmp24(120, 90, lambda x, y: (40, 170, 60)), "fileinfo.xml": file_info(11)}
    cells = [f"<cell name='ce{r * 3 + c}' row='{r}' col='{c}' text='r{r}c{c}' font='Arial' size='12' colour='0' />"
             for r in range(2) for c in range(3)]
    table = {"layout.xml": layout(["<layout name='usermade' numrows='2' numcols='3' title='Our table' font='Arial' "
                                   "size='14' colour='FF'>"] + cells + ["</layout>"]),
             "fileinfo.xml": file_info(2)}
    table.update({f"picr{r}c{c}.bmp": bmp24(40, 30, lambda x, y: (250, 200, 0)) for r in range(2) for c in range(3)})
    yield "kinds", "table", table
    # Sizes far beyond any box: each comes back at its box's largest size.
    for name, members in (("postcard", postcard), ("booklet", booklet), ("card", card), ("leaflet", leaflet),
                          ("circle", circle)):
        yield "largest", f"{name}-text-size-32767", sized(members, 32767)
    yield "largest", "postcard-text-size-2000", sized(postcard, 2000)
    yield "largest", "postcard-text-size-5000", sized(postcard, 5000)
    # A rich text asking for 32767 points in its own words.
    page = page_members()
    page["rtb0.rtf"] = RTF.replace(rb"\fs20", rb"\fs65534")
    assert page["rtb0.rtf"] != RTF
    yield "largest", "page-rich-text-size-32767", page
    yield "largest", "page-text-size-32767", sized(page_members(), 32767)
    # As many free texts as the page holds, each asking for 32767 points.
    texts = [f"<textbox name='tb{n}' xmm='{(n % 9) * 30}' ymm='{(n // 9) * 20}' text='Hello there' font='Arial' "
             f"size='32767' colour='0' />" for n in range(1, 80)]
    yield "largest", "anywhere-79-texts-size-32767", {
        "layout.xml": layout(["<layout name='usermade' width='297' height='210' > "] + texts + ["</layout>"]),
        "fileinfo.xml": file_info(11)}
    # A long thin page takes no more copies across than the narrowest template.
    yield "largest", "several-copies-10-by-2000-mm-numbered", multi_page(10, 2000, 15, True)
    yield "largest", "several-copies-2000-by-10-mm-numbered", multi_page(2000, 10, 15, True)


# --------------------------------------------------------------------------
# comic strips: opened or refused whole before the page in hand changes

def comic_layout(panel_lines, bubble_lines, width=297, height=210):
    lines = [f"<layout name='usermade' width='{width}' height='{height}' numpicboxes='{len(panel_lines)}'>", ""]
    lines += panel_lines
    for bubble in bubble_lines:
        lines += [bubble, ""]
    lines += ["</layout>", ""]
    return CRLF.join(lines).encode("cp1252")


COMIC_PANELS = [
    "<picbox name='pb0' x='10' y='20' width='88' height='170' />",
    "<picbox name='pb1' x='105' y='20' width='88' height='170' />",
    "<picbox name='pb2' x='199' y='20' width='88' height='170' />",
]


def bubble_line(slot, panel, kind, text, size, cx=120, cy=200, dx=71, dy=53):
    return (f"<bubble name='bu{slot}' cx='{cx}' cy='{cy}' type='{kind}' text='{text}' parentindex='{panel}'  "
            f"handcx='{cx - 100}' handcy='{cy + 75}' szhandcx='{cx + dx}' szhandcy='{cy + dy}' font='Arial' "
            f"size='{size}' colour='0' />")


def comic_package(panel_lines, bubble_lines, pictures=True, **layout_size):
    members = {}
    if pictures:
        for n, colour in enumerate(((220, 60, 40), (40, 160, 70), (50, 90, 210))[:len(panel_lines)]):
            members[f"pic{n}.bmp"] = bmp24(24, 48, lambda x, y, c=colour: c)
    members["layout.xml"] = comic_layout(panel_lines, bubble_lines, **layout_size)
    members["fileinfo.xml"] = file_info(6)
    return members


def comic_cases():
    """(name, members): a well-formed strip, and strips that the open must
    answer at once: each refused with the page in hand kept, or opened."""
    well_formed = [bubble_line(1, 0, 0, "Hello!{ENTER}Who are you?", 20),
                   bubble_line(2, 1, 1, "Hmm...", 16, cx=130, cy=150),
                   bubble_line(3, 2, 2, "Later that day", 14, cx=120, cy=100, dx=60, dy=45)]
    yield "strip", comic_package(COMIC_PANELS, well_formed)
    # The panel lines in another order than their indexes: opened as the strip.
    yield "panels-out-of-order", comic_package([COMIC_PANELS[2], COMIC_PANELS[0], COMIC_PANELS[1]], well_formed)
    # A panel asking for a repeat whose origin does not fit the page's pixels.
    repeat = list(COMIC_PANELS)
    repeat[1] = repeat[1].replace(" />", " reptType='1' repOx='32767' numHreps='2' repWidth='10' />")
    yield "panel-repeat-32767", comic_package(repeat, well_formed)
    # 5 KB asking for 1000 bubbles of 300 letters at 400 points.
    letters = "a" * 300
    yield "bubbles-1000-of-300-letters-at-400", comic_package(
        COMIC_PANELS, [bubble_line(n + 1, n % 3, 0, letters, 400) for n in range(1000)], pictures=False)
    # The most the reader takes: 30 bubbles as large as the editor makes them
    # on a page-sized panel, each of 300 letters in words at 400 points.
    words = ("Hello there " * 25)[:300]
    whole_page = ["<picbox name='pb0' x='0' y='0' width='297' height='210' />"]
    yield "bubbles-30-largest-of-300-letters-at-400", comic_package(
        whole_page, [bubble_line(n + 1, 0, n % 3, words, 400, cx=400, cy=280, dx=5000, dy=5000) for n in range(30)],
        pictures=False)


def main():
    fixtures = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_FIXTURES
    folder = os.path.join(fixtures, "files", "hostile")
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith(".qwp"):
            os.remove(os.path.join(folder, old))
    write_package(os.path.join(fixtures, "files", "page.qwp"), page_members())
    for name, members, links in cases():
        write_package(os.path.join(folder, name + ".qwp"), members, links)
    for sub in ("kinds", "largest"):
        os.makedirs(os.path.join(fixtures, "files", sub), exist_ok=True)
        for old in os.listdir(os.path.join(fixtures, "files", sub)):
            if old.endswith(".qwp"):
                os.remove(os.path.join(fixtures, "files", sub, old))
    for sub, name, members in kind_cases():
        write_package(os.path.join(fixtures, "files", sub, name + ".qwp"), members)
    for sub in ("hostile", "kinds", "largest"):
        where = os.path.join(fixtures, "files", sub)
        for name in sorted(os.listdir(where)):
            print(f"{os.path.getsize(os.path.join(where, name)):>9}  {sub}/{name}")
    comics = os.path.join(fixtures, "files", "comic")
    os.makedirs(comics, exist_ok=True)
    for old in os.listdir(comics):
        if old.endswith(".qwp"):
            os.remove(os.path.join(comics, old))
    for name, members in comic_cases():
        write_package(os.path.join(comics, name + ".qwp"), members)
        print(f"{os.path.getsize(os.path.join(comics, name + '.qwp')):>9}  comic/{name}.qwp")


if __name__ == "__main__":
    main()
