#!/usr/bin/env python3
"""Writes src/honey/honey_data.cpp from the honey-tree and Poké Radar sheets.
Usage: gen_honey_data.py DATA_DIR [OUT_FILE]; DATA_DIR holds honey/*.tsv,
radar/*.tsv and species/species.tsv.

Floaroma Meadow's Japanese name is in none of the sheet's sources (its map has
no encounter bank and so no map-list name): it is written as ソノオのはなばたけ,
the name players know it by."""
import csv
import os
import sys

VERSIONS = ["D", "P", "Pt"]
TABLES = ["normal", "rare", "munchlax"]  # groups A, B, C: table index = group - 1
FLOAROMA_MEADOW_JA = "ソノオのはなばたけ"
# Japanese names of the items the honey-tree species hold.
ITEMS = {"ITEM_HONEY": "あまいミツ", "ITEM_LEFTOVERS": "たべのこし", "ITEM_MIRACLE_SEED": "きせきのタネ"}
GROUPS = {"none": 0, "A": 1, "B": 2, "C": 3}
ROLL_KEYS = [("same_tree", "last_slathered"), ("group", "normal_tree"), ("group", "munchlax_tree"),
             ("slot", "any"), ("shakes", "group_none"), ("shakes", "group_A"), ("shakes", "group_B"),
             ("shakes", "group_C")]


def rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))


def q(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def roll_result(roll, result):
    if roll == "same_tree":
        return 1 if result == "keep_group" else 0
    if roll == "group":
        return GROUPS[result]
    if roll == "slot":
        return int(result[len("slot"):])
    return int(result[len("shakes"):])


def trees_part(data):
    out = ["const HoneyTreeInfo kHoneyTrees[kHoneyTreeCount] = {"]
    trees = rows(os.path.join(data, "honey", "trees.tsv"))
    assert len(trees) == 21
    for i, t in enumerate(trees):
        assert int(t["index"]) == i
        ja = t["name_ja"] if t["name_ja"] != "-" else FLOAROMA_MEADOW_JA
        out.append("    {%s, %s}," % (q(ja), q(t["name_en"])))
    out.append("};")
    return out


def tables_part(data):
    cells = {}
    for r in rows(os.path.join(data, "honey", "tables.tsv")):
        assert r["min_level"] == "5" and r["max_level"] == "15"
        cells[(r["version"], r["table"], int(r["slot"]))] = int(r["dex"])
    out = ["const uint16_t kHoneyTables[kHoneyVersionCount][3][6] = {"]
    for v in VERSIONS:
        out.append("    {")
        for t in TABLES:
            out.append("        {" + ", ".join(str(cells[(v, t, s)]) for s in range(6)) + "},")
        out.append("    },")
    out.append("};")
    return out, sorted(set(cells.values()))


def items_part(data, dexes):
    species = {int(r["dex"]): r for r in rows(os.path.join(data, "species", "species.tsv"))}
    out = ["const HoneySpeciesItems kHoneySpeciesItems[kHoneySpeciesCount] = {"]
    for d in dexes:
        s = species[d]
        names = [ITEMS[s[k]] if s[k] else "" for k in ("item_common", "item_rare")]
        out.append("    {%d, %s, %s}," % (d, q(names[0]), q(names[1])))
    out.append("};")
    return out


def rolls_part(data):
    ranges = {}
    for r in rows(os.path.join(data, "honey", "rolls.tsv")):
        ranges.setdefault((r["roll"], r["case"]), []).append((int(r["min"]), int(r["max"]), r["result"]))
    out = ["// Each roll's ranges of RandMod(100) in rising order: the range's top value and its result.",
           "const HoneyRoll kHoneyRolls[kHoneyRollCount] = {"]
    for key in ROLL_KEYS:
        rs = sorted(ranges[key])
        assert rs[0][0] == 0 and rs[-1][1] == 99
        assert all(rs[i][1] + 1 == rs[i + 1][0] for i in range(len(rs) - 1))
        body = ", ".join("{%d, %d}" % (hi, roll_result(key[0], res)) for _, hi, res in rs)
        out.append("    {%d, {%s}},  // %s %s" % (len(rs), body, key[0], key[1]))
    out.append("};")
    return out


def radar_part(data):
    rings = rows(os.path.join(data, "radar", "rings.tsv"))
    out = ["const RadarRing kRadarRings[4] = {"]
    for r in rings:
        assert int(r["side"]) == 9 - 2 * int(r["ring"])
        out.append("    {%s, %s, %s, %s, %s}," % (r["side"], r["tiles"], r["grid_offset"], r["continue_pct_win"],
                                                  r["continue_pct_capture"]))
    out.append("};")
    pos = {}
    for r in rows(os.path.join(data, "radar", "patch_positions.tsv")):
        pos[(int(r["ring"]), int(r["roll"]))] = (int(r["x"]), int(r["z"]))
    out.append("const RadarCell kRadarPositions[4][32] = {")
    for ring, r in enumerate(rings):
        cells = ["{%d, %d}" % pos[(ring, k)] for k in range(int(r["tiles"]))]
        out.append("    {" + ", ".join(cells) + "},")
    out.append("};")
    out.append("const RadarOdds kRadarOdds[kRadarOddsCount] = {")
    for r in rows(os.path.join(data, "radar", "shiny_odds.tsv")):
        rate = 0 if r["rate"] == "-" else int(r["rate"])
        div = 0 if r["divisor"] == "-" else int(r["divisor"])
        out.append("    {%s, %s, %d, %d}," % (r["chain_min"], r["chain_max"], rate, div))
    out.append("};")
    return out


def main():
    data = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "src", "honey", "honey_data.cpp")
    tables, dexes = tables_part(data)
    lines = ["// Generated by tools/gen_honey_data.py from the honey-tree, Poke Radar and species sheets.",
             "// Do not edit by hand.", '#include "honey/honeydata.h"', ""]
    lines += trees_part(data) + [""] + tables + [""] + items_part(data, dexes) + [""]
    lines += rolls_part(data) + [""] + radar_part(data)
    text = "\n".join(lines) + "\n"
    text.encode("cp932")
    with open(out_path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
