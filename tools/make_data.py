#!/usr/bin/env python3
"""Writes the eight element data files from the element reference table, and
the element card file from the card reference table when one is given.

Usage:  python3 tools/make_data.py [--card path/to/elements-card.tsv]
                                   path/to/elements.tsv [output-folder]

The table is tab-separated with the header
  Z symbol name mass density melt boil group period
and one row per element in order of atomic number. Each output file holds one
column, one value per line, copied exactly as the table writes it (no number
is reformatted). The output folder defaults to data/ beside this script's
folder.

The card table is tab-separated with the header
  Z symbol electron_configuration configuration_status electronegativity
  ionisation_energy_ev oxidation_states standard_state
and one row per element of the element table, in the same order, with the
same symbols; a field may be empty. It becomes the file "card":
  chemterm-card 1
  Z symbol configuration status electronegativity ionisation states state
  ... (one line per element, the fields as the table writes them, tab-separated)
  end N
The first line names the format and its version, the last one the number of
elements, so that the program can tell a file cut short, shifted or reordered
from a whole one. The values are checked here as the program checks them, so
that a table the program would refuse is never written.
"""
import os
import re
import sys

COLUMNS = ["symbol", "mass", "name", "density", "melt", "boil", "group", "period"]
HEADER = ["Z"] + ["symbol", "name", "mass", "density", "melt", "boil", "group", "period"]
# The loader reads at most this many records, and its fields hold at most
# this many characters.
MAX_ELEMENTS = 150
MAX_WIDTH = {"symbol": 3, "name": 19}


def read_table(path):
    with open(path, encoding="ascii", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0].split("\t") != HEADER:
        sys.exit("%s: header is not %s" % (path, " ".join(HEADER)))
    rows = []
    for number, line in enumerate(lines[1:], 1):
        fields = line.split("\t")
        if len(fields) != len(HEADER):
            sys.exit("%s: row %d has %d fields, expected %d"
                     % (path, number, len(fields), len(HEADER)))
        row = dict(zip(HEADER, fields))
        if row["Z"] != str(number):
            sys.exit("%s: row %d holds Z %s; rows must be in order of atomic number"
                     % (path, number, row["Z"]))
        for column, value in row.items():
            # A value with white space in it would become two tokens.
            if value == "" or any(c.isspace() for c in value):
                sys.exit("%s: row %d, %s: %r is not one token" % (path, number, column, value))
            if len(value) > MAX_WIDTH.get(column, len(value)):
                sys.exit("%s: row %d, %s: %r is longer than %d characters"
                         % (path, number, column, value, MAX_WIDTH[column]))
        rows.append(row)
    if len(rows) > MAX_ELEMENTS:
        sys.exit("%s: %d elements, the program holds at most %d" % (path, len(rows), MAX_ELEMENTS))
    return rows


CARD_HEADER = ["Z", "symbol", "electron_configuration", "configuration_status",
               "electronegativity", "ionisation_energy_ev", "oxidation_states", "standard_state"]
CARD_FORMAT = "chemterm-card 1"
# Electrons in each noble-gas core, and the most each subshell holds.
CORES = {"He": 2, "Ne": 10, "Ar": 18, "Kr": 36, "Xe": 54, "Rn": 86}
SUBSHELL_CAPACITY = {"s": 2, "p": 6, "d": 10, "f": 14}
SUBSHELL = re.compile(r"([1-7])([spdf])([1-9][0-9]?)$")
POSITIVE_DECIMAL = re.compile(r"[0-9]+(\.[0-9]+)?$")
OXIDATION_STATE = re.compile(r"0$|[+-][1-9]$")
STATUSES = ("measured", "predicted")
STATES = ("solid", "liquid", "gas", "predicted solid", "predicted gas")


def configuration_problem(text, z):
    """Why `text` is no ground-state configuration of element `z`, or None."""
    parts = text.split(" ")
    electrons = 0
    if parts[0].startswith("["):
        core = parts.pop(0)
        if not (core.endswith("]") and core[1:-1] in CORES):
            return "unknown core %r" % core
        electrons = CORES[core[1:-1]]
    if not parts:
        return "no subshell"
    order = "spdf"
    last = None
    for part in parts:
        match = SUBSHELL.match(part)
        if not match:
            return "%r is not a subshell such as 3d6" % part
        n, l, count = int(match.group(1)), match.group(2), int(match.group(3))
        if order.index(l) >= n or count > SUBSHELL_CAPACITY[l]:
            return "%r cannot be" % part
        if last is not None and (n, order.index(l)) <= last:
            return "%r is out of order" % part
        last = (n, order.index(l))
        electrons += count
    if electrons != z:
        return "%d electrons, not %d" % (electrons, z)
    return None


def card_problem(row, z):
    """What is wrong with the card row of element `z`, or None."""
    configuration = row["electron_configuration"]
    status = row["configuration_status"]
    if configuration:
        problem = configuration_problem(configuration, z)
        if problem:
            return "electron_configuration: " + problem
    if (status == "") != (configuration == "") or (status and status not in STATUSES):
        return "configuration_status %r" % status
    for column in ("electronegativity", "ionisation_energy_ev"):
        value = row[column]
        if value and not (POSITIVE_DECIMAL.match(value) and float(value) > 0):
            return "%s %r is not a positive number" % (column, value)
    states = row["oxidation_states"]
    if states:
        items = states.split(",")
        if not all(OXIDATION_STATE.match(item) for item in items) or len(set(items)) != len(items):
            return "oxidation_states %r" % states
    if row["standard_state"] and row["standard_state"] not in STATES:
        return "standard_state %r" % row["standard_state"]
    return None


def read_card_table(path, elements):
    with open(path, encoding="ascii", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0].split("\t") != CARD_HEADER:
        sys.exit("%s: header is not %s" % (path, " ".join(CARD_HEADER)))
    rows = []
    for number, line in enumerate(lines[1:], 1):
        fields = line.split("\t")
        if len(fields) != len(CARD_HEADER):
            sys.exit("%s: row %d has %d fields, expected %d"
                     % (path, number, len(fields), len(CARD_HEADER)))
        row = dict(zip(CARD_HEADER, fields))
        if row["Z"] != str(number):
            sys.exit("%s: row %d holds Z %s; rows must be in order of atomic number"
                     % (path, number, row["Z"]))
        if number > len(elements) or row["symbol"] != elements[number - 1]["symbol"]:
            sys.exit("%s: row %d holds the symbol %s, the element table another"
                     % (path, number, row["symbol"]))
        if any(ord(c) < 32 or ord(c) == 127 for c in line.replace("\t", "")):
            sys.exit("%s: row %d holds a control character" % (path, number))
        problem = card_problem(row, number)
        if problem:
            sys.exit("%s: row %d: %s" % (path, number, problem))
        rows.append(row)
    if len(rows) != len(elements):
        sys.exit("%s: %d elements, the element table has %d" % (path, len(rows), len(elements)))
    return rows


def write_card(out, rows):
    # newline="\n": the file is the same bytes on every system.
    with open(os.path.join(out, "card"), "w", encoding="ascii", newline="\n") as f:
        f.write(CARD_FORMAT + "\n")
        for row in rows:
            f.write("\t".join(row[column] for column in CARD_HEADER) + "\n")
        f.write("end %d\n" % len(rows))


def parse_arguments(argv):
    """(table, card table or None, output folder or None); the usage on a mistake."""
    words = argv[1:]
    card = None
    if "--card" in words:
        at = words.index("--card")
        if at + 1 >= len(words):
            sys.exit(__doc__.strip())
        card = words[at + 1]
        del words[at:at + 2]
    if len(words) not in (1, 2) or any(word.startswith("--") for word in words):
        sys.exit(__doc__.strip())
    return words[0], card, words[1] if len(words) == 2 else None


def main(argv):
    table, card, out = parse_arguments(argv)
    rows = read_table(table)
    card_rows = read_card_table(card, rows) if card is not None else None
    here = os.path.dirname(os.path.abspath(__file__))
    if out is None:
        out = os.path.join(here, os.pardir, "data")
    os.makedirs(out, exist_ok=True)
    for column in COLUMNS:
        # newline="\n": the files are the same bytes on every system.
        with open(os.path.join(out, column), "w", encoding="ascii", newline="\n") as f:
            for row in rows:
                f.write(row[column] + "\n")
    print("wrote %d elements to %s" % (len(rows), os.path.normpath(out)))
    if card_rows is not None:
        write_card(out, card_rows)
        print("wrote the cards of %d elements to %s"
              % (len(card_rows), os.path.normpath(os.path.join(out, "card"))))


if __name__ == "__main__":
    main(sys.argv)
