#!/usr/bin/env python3
"""Writes src/wild/wild_data.cpp from the per-version encounter tables and the
species table. Usage: gen_wild_data.py DATA_DIR [OUT_FILE]; DATA_DIR holds
encounters/dppt/*.tsv, encounters/water.tsv and species/species.tsv."""
import csv
import os
import sys

VERSIONS = ["D", "P", "Pt"]
BANKS = 183
WATER_TABLES = ["surf", "old_rod", "good_rod", "super_rod"]
GBA_SETS = ["ruby", "sapphire", "emerald", "firered", "leafgreen"]
TYPES = ["ノーマル", "かくとう", "ひこう", "どく", "じめん", "いわ", "むし", "ゴースト", "はがね",
         "ほのお", "みず", "くさ", "でんき", "エスパー", "こおり", "ドラゴン", "あく"]
# Japanese names of the held items wild species carry.
ITEMS = {
    "ITEM_ASPEAR_BERRY": "ナナシのみ", "ITEM_BABIRI_BERRY": "リリバのみ", "ITEM_BIG_MUSHROOM": "おおきなキノコ",
    "ITEM_BIG_PEARL": "おおきなしんじゅ", "ITEM_BIG_ROOT": "おおきなねっこ", "ITEM_BLACK_SLUDGE": "くろいヘドロ",
    "ITEM_CHARTI_BERRY": "ヨロギのみ", "ITEM_CHERI_BERRY": "クラボのみ", "ITEM_CHESTO_BERRY": "カゴのみ",
    "ITEM_CHILAN_BERRY": "ホズのみ", "ITEM_CHOPLE_BERRY": "ヨプのみ", "ITEM_COBA_BERRY": "バコウのみ",
    "ITEM_COLBUR_BERRY": "ナモのみ", "ITEM_DEEPSEASCALE": "しんかいのウロコ", "ITEM_DEEPSEATOOTH": "しんかいのキバ",
    "ITEM_DRAGON_FANG": "りゅうのキバ", "ITEM_DRAGON_SCALE": "りゅうのウロコ", "ITEM_ELECTIRIZER": "エレキブースター",
    "ITEM_EVERSTONE": "かわらずのいし", "ITEM_GRIP_CLAW": "ねばりのかぎづめ", "ITEM_HABAN_BERRY": "ハバンのみ",
    "ITEM_HARD_STONE": "かたいいし", "ITEM_HEART_SCALE": "ハートのウロコ", "ITEM_HONEY": "あまいミツ",
    "ITEM_KASIB_BERRY": "カシブのみ", "ITEM_KEBIA_BERRY": "ビアーのみ", "ITEM_KINGS_ROCK": "おうじゃのしるし",
    "ITEM_LAGGING_TAIL": "こうこうのしっぽ", "ITEM_LEFTOVERS": "たべのこし", "ITEM_LEPPA_BERRY": "ヒメリのみ",
    "ITEM_LIGHT_BALL": "でんきだま", "ITEM_LUCKY_EGG": "しあわせタマゴ", "ITEM_LUCKY_PUNCH": "ラッキーパンチ",
    "ITEM_LUM_BERRY": "ラムのみ", "ITEM_MAGMARIZER": "マグマブースター", "ITEM_METAL_COAT": "メタルコート",
    "ITEM_METAL_POWDER": "メタルパウダー", "ITEM_METRONOME": "メトロノーム", "ITEM_MIRACLE_SEED": "きせきのタネ",
    "ITEM_MOOMOO_MILK": "モーモーミルク", "ITEM_MOON_STONE": "つきのいし", "ITEM_MYSTIC_WATER": "しんぴのしずく",
    "ITEM_NEVERMELTICE": "とけないこおり", "ITEM_NUGGET": "きんのたま", "ITEM_OCCA_BERRY": "オッカのみ",
    "ITEM_ORAN_BERRY": "オレンのみ", "ITEM_OVAL_STONE": "まんまるいし", "ITEM_PASSHO_BERRY": "イトケのみ",
    "ITEM_PAYAPA_BERRY": "ウタンのみ", "ITEM_PEARL": "しんじゅ", "ITEM_PECHA_BERRY": "モモンのみ",
    "ITEM_PERSIM_BERRY": "キーのみ", "ITEM_POISON_BARB": "どくバリ", "ITEM_QUICK_CLAW": "せんせいのツメ",
    "ITEM_QUICK_POWDER": "スピードパウダー", "ITEM_RAWST_BERRY": "チーゴのみ", "ITEM_RINDO_BERRY": "リンドのみ",
    "ITEM_SACRED_ASH": "せいなるはい", "ITEM_SHARP_BEAK": "するどいくちばし", "ITEM_SHED_SHELL": "きれいなぬけがら",
    "ITEM_SHUCA_BERRY": "シュカのみ", "ITEM_SILVERPOWDER": "ぎんのこな", "ITEM_SITRUS_BERRY": "オボンのみ",
    "ITEM_SMOKE_BALL": "けむりだま", "ITEM_SOFT_SAND": "やわらかいすな", "ITEM_SPELL_TAG": "のろいのおふだ",
    "ITEM_STAR_PIECE": "ほしのかけら", "ITEM_STARDUST": "ほしのすな", "ITEM_STICK": "ながねぎ",
    "ITEM_STICKY_BARB": "くっつきバリ", "ITEM_SUN_STONE": "たいようのいし", "ITEM_TANGA_BERRY": "タンガのみ",
    "ITEM_THICK_CLUB": "ふといホネ", "ITEM_TINYMUSHROOM": "ちいさなキノコ", "ITEM_TWISTEDSPOON": "まがったスプーン",
    "ITEM_WACAN_BERRY": "ソクノのみ", "ITEM_WIDE_LENS": "こうかくレンズ", "ITEM_YACHE_BERRY": "ヤチェのみ",
}


def rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))


def q(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def unique_names(names):
    count = {}
    for n in names:
        if n:
            count[n] = count.get(n, 0) + 1
    seen = {}
    out = []
    for n in names:
        if n and count[n] > 1:
            seen[n] = seen.get(n, 0) + 1
            n = "%s %d" % (n, seen[n])
        out.append(n)
    assert len(set(n for n in out if n)) == len([n for n in out if n]), "names still shared"
    return out


def main():
    data = sys.argv[1]
    here = os.path.dirname(__file__)
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "src", "wild", "wild_data.cpp")
    enc = os.path.join(data, "encounters", "dppt")
    species = rows(os.path.join(data, "species", "species.tsv"))
    assert len(species) == 493
    items = [""] + sorted(ITEMS)
    item_index = {name: i for i, name in enumerate(items)}

    banks = rows(os.path.join(enc, "banks.tsv"))
    assert len(banks) == BANKS
    land_name = [b["land_list_name"] for b in banks]
    water_name = [b["water_list_name"] for b in banks]
    spec_water = [r["map_name"] for r in rows(os.path.join(data, "encounters", "water.tsv"))][1:]
    water_order = []
    for name in spec_water:
        match = [i for i in range(BANKS) if water_name[i] == name]
        assert match, name
        water_order.append(match[0])
    assert len(set(water_order)) == len(water_order)
    # The wild page and the command line choose a location by its name: a name
    # several banks share gets each bank's place among them as a number, in
    # the style of the neighbouring rooms ("ズイのいせき B1F 1").
    land_name = unique_names(land_name)
    water_name = unique_names(water_name)

    land = {(v, b): [None] * 12 for v in VERSIONS for b in range(BANKS)}
    land_rate = {}
    for r in rows(os.path.join(enc, "land.tsv")):
        key = (r["version"], int(r["bank"]))
        land[key][int(r["slot"])] = (int(r["dex"]), int(r["level"]))
        land_rate[key] = int(r["rate"])
    sets = {}
    for r in rows(os.path.join(enc, "land_replacements.tsv")):
        key = (r["version"], int(r["bank"]), r["set"])
        sets.setdefault(key, {})[int(r["index"])] = (int(r["dex"]), int(r["replaces_slot"]))
    water = {}
    water_rate = {}
    for r in rows(os.path.join(enc, "water.tsv")):
        key = (r["version"], int(r["bank"]), r["table"])
        water.setdefault(key, [None] * 5)[int(r["slot"])] = (int(r["dex"]), int(r["min_level"]), int(r["max_level"]))
        water_rate[key] = int(r["rate"])

    expected_slots = {"swarm": [0, 1], "day": [2, 3], "night": [2, 3], "radar": [4, 5, 10, 11]}
    for g in GBA_SETS:
        expected_slots[g] = [8, 9]

    def set_of(v, b, name):
        s = sets.get((v, b, name))
        if s is None:
            return [0] * len(expected_slots[name])
        assert [s[i][1] for i in sorted(s)] == expected_slots[name], (v, b, name)
        return [s[i][0] for i in sorted(s)]

    o = []
    o.append("// Wild encounter data of Diamond, Pearl and Platinum: every bank's land slots with")
    o.append("// their replacement sets, surfing and the three rods, the daily lists, and the")
    o.append("// species facts the encounters need. Generated by tools/gen_wild_data.py; do not edit.")
    o.append('#include "wild/wilddata.h"')
    o.append("")
    o.append("const char* const kTypeNames[kTypeCount] = {" + ", ".join(q(t) for t in TYPES) + "};")
    o.append("")
    o.append("const char* const kItemNames[kItemCount] = {")
    for name in items:
        o.append("    " + q(ITEMS.get(name, "")) + ",  // " + (name or "none"))
    o.append("};")
    o.append("")
    o.append("const SpeciesInfo kSpecies[kSpeciesCount] = {")
    o.append('    {"", 255, 0, 0, 0, 0},')
    for s in species:
        t1 = TYPES.index(s["type1"])
        t2 = TYPES.index(s["type2"]) if s["type2"] else t1
        o.append("    {%s, %d, %d, %d, %d, %d},  // %s" % (q(s["name_ja"]), int(s["gender_ratio"]), t1, t2,
                 item_index[s["item_common"]], item_index[s["item_rare"]], s["dex"]))
    o.append("};")
    o.append("")
    for arr, names in (("kBankLandNames", land_name), ("kBankWaterNames", water_name)):
        o.append("const char* const %s[kBankCount] = {" % arr)
        for b, n in enumerate(names):
            o.append("    %s,  // %d" % (q(n), b))
        o.append("};")
        o.append("")
    o.append("const uint8_t kWaterListBanks[kWaterListCount] = {" + ", ".join(map(str, water_order)) + "};")
    o.append("")
    o.append("const BankData kBankData[kVersionCount][kBankCount] = {")
    for v in VERSIONS:
        o.append("    {  // " + v)
        for b in range(BANKS):
            parts = []
            slots = land[(v, b)]
            if slots[0] is None:
                parts.append("0")
                parts.append("{}")
                for name in ["swarm", "day", "night", "radar"]:
                    parts.append("{}")
                parts.append("{}")
            else:
                parts.append("%d" % land_rate[(v, b)])
                parts.append("{%s,\n             %s}" % (", ".join("{%d, %d}" % s for s in slots[:6]),
                                                   ", ".join("{%d, %d}" % s for s in slots[6:])))
                for name in ["swarm", "day", "night", "radar"]:
                    parts.append("{" + ", ".join(map(str, set_of(v, b, name))) + "}")
                parts.append("{" + ", ".join("{%s}" % ", ".join(map(str, set_of(v, b, g))) for g in GBA_SETS) + "}")
            tables = []
            for t in WATER_TABLES:
                ws = water.get((v, b, t))
                if ws is None:
                    tables.append("{}")
                else:
                    tables.append("{%d, {%s}}" % (water_rate[(v, b, t)], ", ".join("{%d, %d, %d}" % s for s in ws)))
            parts.append("{" + ",\n             ".join(tables) + "}")
            # One bank over a few lines: land, replacement sets, water.
            o.append("        {  // %d" % b)
            for part in parts:
                o.append("            " + part + ",")
            o.append("        },")
        o.append("    },")
    o.append("};")
    o.append("")
    tg = rows(os.path.join(enc, "trophy_garden_daily.tsv"))
    o.append("const uint16_t kTrophyGardenDaily[2][kTrophyGardenCount] = {")
    for vs in ["DP", "Pt"]:
        lst = [int(r["dex"]) for r in sorted((r for r in tg if r["versions"] == vs), key=lambda r: int(r["index"]))]
        assert len(lst) == 16
        o.append("    {" + ", ".join(map(str, lst)) + "},  // " + vs)
    o.append("};")
    gm = rows(os.path.join(enc, "great_marsh_daily.tsv"))
    o.append("const uint16_t kGreatMarshDaily[2][2][kGreatMarshCount] = {")
    for vs in ["DP", "Pt"]:
        o.append("    {")
        for lst_name in ["before_national_dex", "after_national_dex"]:
            lst = [int(r["dex"]) for r in sorted((r for r in gm if r["versions"] == vs and r["list"] == lst_name),
                                                  key=lambda r: int(r["index"]))]
            assert len(lst) == 32
            o.append("        {" + ", ".join(map(str, lst)) + "},  // " + lst_name)
        o.append("    },")
    o.append("};")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(o) + "\n")


if __name__ == "__main__":
    main()
