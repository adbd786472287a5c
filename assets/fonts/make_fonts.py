#!/usr/bin/python3
"""Rebuild the bundled fonts from the unpacked npm packages.

Usage: /usr/bin/python3 make_fonts.py SRC [OUT]

SRC holds the three packages unpacked side by side (see README):
  SRC/inter-ui-4.1.1/package, SRC/ibm-plex-mono-2.5.0/package,
  SRC/material-symbols-0.50.0/package.
OUT defaults to the folder of this script.  Needs Debian's python3-fonttools
(4.38) and python3-brotli.  Output is byte-for-byte reproducible.
"""
import hashlib
import shutil
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

WEIGHTS = ["Regular", "Medium", "SemiBold", "Bold"]  # 400, 500, 600, 700

# Latin with the extensions West African orthographies need (ɛ ɔ ŋ ɲ ƴ ...),
# punctuation (U+202F is the French thousands / "12 500 FCFA" separator),
# currency, arrows, maths and number forms.  Everything else is cut: the full
# Inter is ~320 kB per weight, mostly Cyrillic and Greek we never show.
INTER_UNICODES = (
    "U+0000-036F,U+1E00-1EFF,U+2000-20CF,U+2100-23FF,U+25A0-25FF,"
    "U+2713-2718,U+FB01-FB02,U+FEFF,U+FFFD"
)
# Characters a French till cannot do without; the build stops if one is lost.
REQUIRED = (
    "àâäæçéèêëîïôöœùûüÿÀÂÄÆÇÉÈÊËÎÏÔÖŒÙÛÜŸ«»€‘’“”–—…•·×÷−"
    "\u00a0\u202f\u2009"
)

# The Plex derivative gets a new family name: "Plex" is an OFL Reserved Font
# Name and "IBM Plex" a trademark, so a modified Plex may not keep either.
MONO_FAMILY = "Kovalu Mono"
MONO_PS = "KovaluMono"


def save(font, path):
    font.flavor = None
    # Keep head.modified from the source so rebuilding gives identical bytes.
    font.recalcTimestamp = False
    font.save(path)


def set_name(font, name_id, text):
    name = font["name"]
    has_mac = any(r.platformID == 1 for r in name.names)
    name.removeNames(nameID=name_id)
    name.setName(text, name_id, 3, 1, 0x409)
    if has_mac:
        name.setName(text, name_id, 1, 0, 0)


def check_chars(font, chars, label):
    cmap = font.getBestCmap()
    missing = [f"U+{ord(c):04X}" for c in chars if ord(c) not in cmap]
    if missing:
        sys.exit(f"{label}: missing {' '.join(missing)}")


def make_inter(src, out):
    for w in WEIGHTS:
        font = TTFont(src / f"web/Inter-{w}.woff2")
        opts = subset.Options()
        opts.layout_features = ["*"]  # keep tnum, cvXX... for a later Qt
        opts.name_IDs = ["*"]
        opts.name_languages = ["*"]
        opts.notdef_outline = True
        opts.glyph_names = False
        sub = subset.Subsetter(opts)
        sub.populate(unicodes=subset.parse_unicodes(INTER_UNICODES))
        sub.subset(font)
        check_chars(font, REQUIRED, f"Inter-{w}")
        save(font, out / f"Inter-{w}.ttf")


def ss04_mapping(font):
    """Single substitutions behind every 'ss04' feature record (all scripts)."""
    gsub = font["GSUB"].table
    mapping = {}
    for rec in gsub.FeatureList.FeatureRecord:
        if rec.FeatureTag != "ss04":
            continue
        for index in rec.Feature.LookupListIndex:
            lookup = gsub.LookupList.Lookup[index]
            for st in lookup.SubTable:
                if lookup.LookupType == 7:
                    st = st.ExtSubTable
                if st.LookupType != 1:
                    sys.exit(f"ss04 lookup {index} is type {st.LookupType}, "
                             "only single substitutions can go into cmap")
                mapping.update(st.mapping)
    if not mapping:
        sys.exit("no ss04 feature found")
    return mapping


# Figures are drawn in the mono face, and an amount's group separators with them: a full cell of
# 600 units between digit groups reads as a double gap ("4  500  FCFA"). The no-break space and
# the narrow no-break space get the share of a digit that Inter gives them (576/1292 and 372/1292
# of its zero), so an amount reads the same in a label as in the amount widget. Digits, the plain
# space and every other glyph keep their cell.
GROUP_SPACES = {0x00A0: 270, 0x202F: 175}


def narrow_group_spaces(font):
    cmap = font.getBestCmap()
    for cp, width in GROUP_SPACES.items():
        glyph = cmap[cp]
        shared = [c for c, g in cmap.items() if g == glyph and c != cp]
        if shared or font["glyf"][glyph].numberOfContours != 0:
            sys.exit(f"U+{cp:04X}: not an empty glyph of its own")
        font["hmtx"][glyph] = (width, 0)


def make_mono(src, out):
    report = {}
    for w in WEIGHTS:
        font = TTFont(src / f"fonts/complete/woff2/IBMPlexMono-{w}.woff2")
        mapping = ss04_mapping(font)
        before = dict(font.getBestCmap())
        for table in font["cmap"].tables:
            for cp, glyph in list(table.cmap.items()):
                if glyph in mapping:
                    table.cmap[cp] = mapping[glyph]
        after = font.getBestCmap()
        changed = {cp: (before[cp], after[cp])
                   for cp in before if before[cp] != after[cp]}
        expected = {cp for cp, g in before.items() if g in mapping}
        if set(changed) != expected or not changed:
            sys.exit(f"IBMPlexMono-{w}: cmap remap went wrong")
        report[w] = changed

        ribbi = w in ("Regular", "Bold")
        version = font["name"].getDebugName(5).replace("Version ", "")
        set_name(font, 1, MONO_FAMILY if ribbi else f"{MONO_FAMILY} {w}")
        set_name(font, 2, w if ribbi else "Regular")
        set_name(font, 3, f"{version};KOVALU;{MONO_PS}-{w}")
        set_name(font, 4, MONO_FAMILY if w == "Regular" else f"{MONO_FAMILY} {w}")
        set_name(font, 6, f"{MONO_PS}-{w}")
        font["name"].removeNames(nameID=16)
        font["name"].removeNames(nameID=17)
        if not ribbi:
            set_name(font, 16, MONO_FAMILY)
            set_name(font, 17, w)
        set_name(font, 10, "Derived from IBM Plex Mono " + version +
                 " (npm @ibm/plex-mono 2.5.0): stylistic set ss04 made the "
                 "default glyphs, renamed as the OFL requires for the "
                 "Reserved Font Name \"Plex\".")
        narrow_group_spaces(font)
        save(font, out / f"{MONO_PS}-{w}.ttf")
    return report


def make_symbols(src, out):
    for fill, family in ((0, "Material Symbols Outlined"),
                         (1, "Material Symbols Outlined Filled")):
        var = TTFont(src / "material-symbols-outlined.woff2")
        font = instancer.instantiateVariableFont(
            var, {"FILL": fill, "wght": 400, "GRAD": 0, "opsz": 24})
        ps = family.replace(" ", "") + "-Regular"
        for name_id, text in ((1, family), (2, "Regular"), (3, ps),
                              (4, family), (6, ps), (16, family),
                              (17, "Regular")):
            set_name(font, name_id, text)
        # A static font keeps no axes: drop the stale STAT (DirectWrite would
        # build names from it), its axis names and the variations PS prefix.
        del font["STAT"]
        font["name"].names = [r for r in font["name"].names
                              if r.nameID < 256 and r.nameID != 25]
        set_name(font, 10, "Static instance FILL=%d wght=400 GRAD=0 opsz=24 of "
                 "Material Symbols Outlined (npm material-symbols 0.50.0), made "
                 "with fontTools.varLib.instancer and renamed." % fill)
        save(font, out / (family.replace(" ", "") + ".ttf"))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    src = Path(sys.argv[1])
    out = Path(sys.argv[2]) if len(sys.argv) == 3 else Path(__file__).parent
    out.mkdir(parents=True, exist_ok=True)
    inter = src / "inter-ui-4.1.1/package"
    plex = src / "ibm-plex-mono-2.5.0/package"
    symbols = src / "material-symbols-0.50.0/package"

    make_inter(inter, out)
    report = make_mono(plex, out)
    make_symbols(symbols, out)
    shutil.copyfile(inter / "LICENSE.txt", out / "LICENSE-Inter.txt")
    shutil.copyfile(plex / "LICENSE.txt", out / "LICENSE-IBMPlexMono.txt")
    shutil.copyfile(symbols / "LICENSE", out / "LICENSE-MaterialSymbols.txt")

    for w, changed in report.items():
        for cp, (old, new) in sorted(changed.items()):
            print(f"{MONO_PS}-{w}: U+{cp:04X} {chr(cp)!r} {old} -> {new}")
    for f in sorted(out.glob("*.ttf")):
        digest = hashlib.sha256(f.read_bytes()).hexdigest()
        print(f"{f.stat().st_size:>9}  {digest[:16]}  {f.name}")


if __name__ == "__main__":
    main()
