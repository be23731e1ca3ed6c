#!/usr/bin/env python3
"""Writes the twelve master sheets of the output sheets as sheet-data files.

    scripts/make_masters.py [OUT_DIR]     (default: workbook/sheets)

The masters are copied by a design run, never written: each calculation
master carries the calculation frame (columns A..Z, rows 2..43 of columns B
and C free for the writers, texts of about 110 characters running on to the
right inside the print area), the title block below row 43 with the 27
project controls, the sheet-number boxes and the logo frame, and an A4
portrait page set-up one page wide and tall.  The masters add their own
headings, units, number formats and figures.  "Master10" (the summary)
has heading rows 1..4 only.

The files are committed; a test runs this script into a scratch folder and
compares, so an edit goes here first.
"""

import os
import sys

# ---- geometry ------------------------------------------------------------------

COLUMNS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
WIDTH_A = 2.0
WIDTH_BODY = 4.75         # B..Z: 25 columns of 4.75 characters, 38 pixels
WIDTH_BOQ_LAST = 6.0      # Z of the bill of quantities: "100.00" at Calibri 11
ROW_HEIGHT = 15.0
LAST_BODY_ROW = 43
LAST_ROW = 54             # the title block ends here
PRINT_AREA = "$A$1:$Z$%d" % LAST_ROW


def col(letter):
    return COLUMNS.index(letter) + 1


def column_points(width):
    # A column of w characters is trunc(7w + 5) pixels at 0.75 point each
    # (the widths here are whole pixels by the file's own rule as well).
    return int(7 * width + 5) * 0.75


def x_of(letter):
    """Left edge of a column in points (calculation frame)."""
    x = column_points(WIDTH_A)
    for c in COLUMNS[1:col(letter) - 1]:
        x += column_points(WIDTH_BODY)
    return x if letter != "A" else 0.0


def span(first, last):
    """Left and width of the columns first..last (calculation frame)."""
    left = x_of(first)
    right = x_of(last) + column_points(WIDTH_BODY)
    return left, right - left




def num(x):
    if float(x).is_integer():
        return str(int(x))
    return repr(float(x))


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


# ---- one sheet -------------------------------------------------------------------

ATTR_ORDER = ["bold", "italic", "underline", "color", "size", "font", "fill", "format", "align", "wrap",
              "border", "prefix"]


class Sheet:
    def __init__(self, comment):
        self.comment = comment
        self.widths = {}
        self.heights = {}
        self.merges = []
        self.page = []
        self.shapes = []
        self.controls = []
        self.cells = {}   # (row, col) -> (value token, {attr: value})

    def y(self, row):
        """Top edge of a row in points."""
        return sum(self.heights.get(r, ROW_HEIGHT) for r in range(1, row))

    # cells; borders add up, other attributes replace
    def cell(self, address, value=None, **attrs):
        r, c = parse(address)
        old_value, old_attrs = self.cells.get((r, c), (None, {}))
        merged = dict(old_attrs)
        if "border" in attrs:
            both = attrs["border"] + old_attrs.get("border", "")
            attrs["border"] = "".join(e for e in "LTRB" if e in both)
        merged.update(attrs)
        self.cells[(r, c)] = (value if value is not None else old_value, merged)

    def cells_in(self, first, last, **attrs):
        (r1, c1), (r2, c2) = parse(first), parse(last)
        for r in range(r1, r2 + 1):
            for c in range(c1, c2 + 1):
                self.cell(COLUMNS[c - 1] + str(r), **attrs)

    def box(self, first, last, value=None, **attrs):
        """A merged area (or one cell) with an outline on each of its cells."""
        if first != last:
            self.merge(first, last)
        self.cells_in(first, last, border="LTRB")
        self.cell(first, value, **attrs)

    def outline(self, first, last):
        """A rectangle drawn with the borders of the cells on its edge."""
        (r1, c1), (r2, c2) = parse(first), parse(last)
        for r in range(r1, r2 + 1):
            for c in range(c1, c2 + 1):
                edges = ""
                if c == c1:
                    edges += "L"
                if r == r1:
                    edges += "T"
                if c == c2:
                    edges += "R"
                if r == r2:
                    edges += "B"
                if edges:
                    self.cell(COLUMNS[c - 1] + str(r), border=edges)

    def merge(self, first, last):
        self.merges.append((parse(first), parse(last)))

    def control(self, kind, name, left, top, width, height, **attrs):
        self.controls.append((kind, name, left, top, width, height, attrs))

    def text(self):
        out = ["sheetdata 1"]
        out += ["# " + line if line else "#" for line in self.comment.strip("\n").split("\n")]
        for c in sorted(self.widths, key=col):
            out.append("width %s %s" % (c, num(self.widths[c])))
        for r in sorted(self.heights):
            out.append("height %d %s" % (r, num(self.heights[r])))
        for (r1, c1), (r2, c2) in sorted(self.merges):
            out.append("merge %s%d:%s%d" % (COLUMNS[c1 - 1], r1, COLUMNS[c2 - 1], r2))
        out += self.page
        for name, left, top, width, height in self.shapes:
            out.append("shape picture %s left=%s top=%s width=%s height=%s"
                       % (quote(name), num(left), num(top), num(width), num(height)))
        for kind, name, left, top, width, height, attrs in self.controls:
            line = "control %s %s left=%s top=%s width=%s height=%s" % (
                kind, quote(name), num(left), num(top), num(width), num(height))
            for k, v in attrs.items():
                line += " %s=%s" % (k, quote(v) if isinstance(v, str) else v)
            out.append(line)
        for (r, c) in sorted(self.cells):
            value, attrs = self.cells[(r, c)]
            line = "%s%d %s" % (COLUMNS[c - 1], r, value_token(value))
            for k in ATTR_ORDER:
                if k not in attrs:
                    continue
                v = attrs[k]
                if v is False:
                    continue
                if v is True:
                    line += " " + k
                elif k in ("format", "font"):
                    line += " %s=%s" % (k, quote(v))
                else:
                    line += " %s=%s" % (k, v if isinstance(v, str) else num(v))
            out.append(line)
        return "\n".join(out) + "\n"


def parse(address):
    letters = "".join(ch for ch in address if ch.isalpha())
    return int(address[len(letters):]), col(letters)


def value_token(v):
    if v is None:
        return "-"
    if isinstance(v, str):
        return quote(v)
    return num(v)


# ---- the calculation frame -----------------------------------------------------------

LABEL = dict(bold=True, size=8)
FIELD_HEIGHT = 13.5


def calculation_frame(comment):
    s = Sheet(comment)
    s.widths["A"] = WIDTH_A
    for c in COLUMNS[1:]:
        s.widths[c] = WIDTH_BODY
    s.page = [
        "page zoom false",
        "page center-horizontally true",
        "page center-vertically true",
        "page margin-left 54",
        "page margin-right 0",
        "page margin-top 36",
        "page margin-bottom 0",
        "page print-area " + quote(PRINT_AREA),
    ]
    return s


def field(s, name, row, first, last, kind="TextBox", **attrs):
    left, width = span(first, last)
    s.control(kind, name, left + 1, s.y(row) + 0.75, width - 2, FIELD_HEIGHT, **attrs)


def title_block(s):
    """Rows 45..54: the project fields, the sheet number and the revisions."""
    s.cells_in("A45", "Z45", border="T")
    s.cells_in("A%d" % LAST_ROW, "Z%d" % LAST_ROW, border="B")
    rows = [
        (45, "Client", "txtCliNam", "Project no.", "txtProNum"),
        (46, "Project", "txtProTit", "Document no.", "txtDocNum"),
        (47, "Structure", "txtStrNam", "Structure type", "txtStrTyp"),
        (48, "Member", "txtStrMem", "Location/ grid", "txtLocGri"),
    ]
    for row, left_label, left_box, right_label, right_box in rows:
        s.cell("B%d" % row, left_label, **LABEL)
        field(s, left_box, row, "D", "L")
        s.cell("N%d" % row, right_label, **LABEL)
        field(s, right_box, row, "Q", "T")
    s.cell("B49", "Member designation", **LABEL)
    field(s, "txtMemDes", 49, "F", "L")

    s.cell("U45", "Sheet", **LABEL)
    field(s, "txtSheNum", 45, "V", "V")
    s.cell("W45", "of", **LABEL)
    field(s, "txtTotSheNum", 45, "X", "X")
    left, width = span("U", "Z")
    s.shapes.append(("picLogo", left + 1, s.y(46) + 1, width - 2, 4 * ROW_HEIGHT - 2))

    for at, label in (("B51", "Rev."), ("D51", "No."), ("F51", "Prepared by"), ("K51", "Date"),
                      ("N51", "Checked by"), ("S51", "Date")):
        s.cell(at, label, **LABEL)
    s.cells_in("B51", "U51", border="B")
    for n in (1, 2, 3):
        row = 51 + n
        field(s, "chkYesNo%d" % n, row, "B", "C", kind="CheckBox", caption="")
        field(s, "txtRevNum%d" % n, row, "D", "E")
        field(s, "txtPreBy%d" % n, row, "F", "J")
        field(s, "txtPreDat%d" % n, row, "K", "M")
        field(s, "txtCheBy%d" % n, row, "N", "R")
        field(s, "txtCheDat%d" % n, row, "S", "U")


def calculation_master(what):
    return calculation_frame(
        "Master of %s: the calculation frame only.  The writers put their own\n"
        "headings and lines into columns B and C of rows 2..43; nothing here is\n"
        "particular to one design code, since one master serves both." % what)


def master7():
    s = calculation_master("\"Out_She\" (EN links or IS shear)")
    s.comment += "\nO41:O43 take the link summaries in a smaller font, so that they end\ninside the print area."
    for row in (41, 42, 43):
        s.cell("O%d" % row, size=8)
    return s


# ---- Master1: the input echo -------------------------------------------------------------

ECHO_HEADS = [("B", "C", "Node"), ("D", "F", "Load comb."), ("G", "H", "Fx (kN)"), ("I", "J", "Fy (kN)"),
              ("K", "L", "Fz (kN)"), ("M", "N", "Mx (kN.m)"), ("O", "P", "My (kN.m)"), ("Q", "R", "Mz (kN.m)"),
              ("S", "T", "Stress incr.")]
ECHO_CASES = ["Compression + bending", "Tension + bending", "Shear @ LX", "Shear @ LZ"]


def master1():
    s = calculation_frame(
        "Master of \"Out_Ech\": the governing reactions and the echo of the inputs.\n"
        "O2 takes the design title; rows 9..12 the four governing cases (node and\n"
        "load combination as numbers with \"0\", the six reactions with \"0.00\", the\n"
        "stress-increase mark Y/N); column B of rows 15..43 the run's echo; the\n"
        "figure on the right carries txtPlaDimParX, txtPlaDimParZ, txtSecDimUnsLen.")
    s.cell("B2", "GOVERNING LOADS & INPUT DATA", bold=True, size=12)
    s.cell("O2", "PEDESTAL DESIGN", size=12)
    s.cell("B4", "(a) Governing support reactions (global axes):")
    s.cell("B6", "Node and load combination as on the reaction sheet; a row with \"-\" does not apply.",
           italic=True, size=9)
    s.heights[8] = 27
    for first, last, head in ECHO_HEADS:
        s.box("%s8" % first, "%s8" % last, head, bold=True, size=9, align="center", wrap=True)
        for row in range(9, 13):
            fmt = "0" if first in ("B", "D") else ("0.00" if first != "S" else None)
            attrs = dict(align="center")
            if fmt:
                attrs["format"] = fmt
            s.box("%s%d" % (first, row), "%s%d" % (last, row), **attrs)
    s.box("U8", "Z8", "Governing case", bold=True, size=9, align="center", wrap=True)
    for row, case in zip(range(9, 13), ECHO_CASES):
        s.box("U%d" % row, "Z%d" % row, case, size=9)

    # The figure, clear of the echo lines (they end before column U).
    s.cell("U23", "PLAN", bold=True, size=9)
    s.outline("W24", "Y26")
    s.cell("X25", "LX \u2192", size=8, align="center")
    left, width = span("W", "Y")
    s.control("TextBox", "txtPlaDimParX", left, s.y(27), width, FIELD_HEIGHT)
    left, width = span("U", "V")
    s.control("TextBox", "txtPlaDimParZ", left, s.y(25), width, FIELD_HEIGHT)
    s.cell("U29", "SECTION 1-1", bold=True, size=9)
    s.outline("X30", "X38")
    s.cells_in("V39", "Z39", border="T")
    s.cell("Y39", "Footing", size=8)
    left, width = span("U", "W")
    s.control("TextBox", "txtSecDimUnsLen", left, s.y(34), width - 4, FIELD_HEIGHT)
    return s


# ---- Master8: the bill of quantities ------------------------------------------------------

def master8():
    s = calculation_frame(
        "Master of \"Out_BOQ\": the headings and units of the five blocks.  The\n"
        "writer fills B2, B10, row 7 (concrete), rows 22..23 (bars), row 28 (ties),\n"
        "row 34 (formwork) and rows 40..43 (summary); the cells it writes as\n"
        "numbers carry their formats here.  Column Z is wider than the frame's:\n"
        "it holds the weights of (c) and the shares of (e), \"100.00\" the widest.")
    s.widths["Z"] = WIDTH_BOQ_LAST
    head = dict(bold=True, size=8, align="center", wrap=True)

    def heads(row, items, height=24):
        s.heights[row] = height
        for first, last, text in items:
            s.box("%s%d" % (first, row), "%s%d" % (last, row), text, **head)

    def values(row, items):
        for first, last, fmt in items:
            attrs = dict(align="center")
            if fmt:
                attrs["format"] = fmt
            s.box("%s%d" % (first, row), "%s%d" % (last, row), **attrs)

    s.cell("B2", "BILL OF QUANTITIES", size=12)
    s.cell("B4", "(a) Concrete:", underline=True)
    concrete = [("G", "H", "No. of ped."), ("I", "K", "Pz (mm)"), ("L", "N", "Px (mm)"),
                ("O", "P", "Lo (mm)"), ("Q", "S", "Per ped. (m\u00b3)"), ("T", "V", "All ped. (m\u00b3)")]
    heads(6, concrete)
    values(7, [("G", "H", "0"), ("I", "K", "0"), ("L", "N", "0"), ("O", "P", "0"), ("Q", "S", None),
               ("T", "V", None)])

    s.cell("B9", "(b) Starter bars & main bars:", underline=True)
    s.cell("B12", "Starter bar: straight leg 50 d + 75 + footing thk. - (2 x footing bar dia. + cover); "
                  "bend 450 mm.", size=9)
    s.cell("B13", "Main bar with starters: top anchorage 300 mm; straight Lo - 150 mm.", size=9)
    s.cell("B14", "Main bar without starters: top anchorage 300 mm; straight Lo + footing thk. - 75 - "
                  "(2 x footing bar dia. + cover); bottom bend 450 mm.", size=9)
    s.cell("B15", "Weights at 7850 kg/m\u00b3: per pedestal to 0.1 kg, for all pedestals to 1 kg.", size=9)
    s.heights[21] = 24
    for first, last, text in (("B", "C", "No. of ped."), ("D", "E", "Bar dia. (mm)"), ("F", "G", "Bars per ped.")):
        s.box("%s20" % first, "%s21" % last, text, **head)
    s.box("H20", "P20", "Starter bars", **head)
    s.box("Q20", "Z20", "Main bars", **head)
    for first, last, text in (("H", "I", "Straight (mm)"), ("J", "K", "Bend (mm)"), ("L", "M", "Wt./ ped. (kg)"),
                              ("N", "P", "Wt., all (kg)"), ("Q", "R", "Top (mm)"), ("S", "T", "Straight (mm)"),
                              ("U", "V", "Bottom bend (mm)"), ("W", "X", "Wt./ ped. (kg)"),
                              ("Y", "Z", "Wt., all (kg)")):
        s.box("%s21" % first, "%s21" % last, text, **head)
    values(22, [("B", "C", "0"), ("D", "E", "0"), ("F", "G", "0"), ("H", "I", "0"), ("J", "K", "0"),
                ("L", "M", "0.0"), ("N", "P", "0"), ("Q", "R", "0"), ("S", "T", "0"), ("U", "V", "0"),
                ("W", "X", "0.0"), ("Y", "Z", "0")])
    s.box("S23", "V23", "Total (kg)", bold=True, size=9, align="right")
    values(23, [("W", "X", None), ("Y", "Z", None)])

    s.cell("B25", "(c) Lateral ties:", underline=True)
    heads(27, [("B", "C", "No. of ped."), ("D", "E", "Tie dia. (mm)"), ("F", "G", "Set length (m)"),
               ("H", "I", "Wt./ set (kg)"), ("J", "K", "Sets in footing"), ("L", "M", "Lm (mm)"),
               ("N", "O", "sv,m (mm)"), ("P", "Q", "Sets in Lm"), ("R", "S", "Ll + Lu (mm)"),
               ("T", "U", "sv,e (mm)"), ("V", "W", "Sets in Ll + Lu"), ("X", "Y", "Wt./ ped. (kg)"),
               ("Z", "Z", "All (kg)")], height=36)
    values(28, [("B", "C", "0"), ("D", "E", "0"), ("F", "G", None), ("H", "I", "0.00"), ("J", "K", "0"),
                ("L", "M", None), ("N", "O", None), ("P", "Q", "0"), ("R", "S", None), ("T", "U", None),
                ("V", "W", "0"), ("X", "Y", None), ("Z", "Z", None)])

    s.cell("B31", "(d) Formwork:", underline=True)
    heads(33, [("G", "H", "No. of ped."), ("I", "J", "Pz (mm)"), ("K", "L", "Px (mm)"), ("M", "O", "Lo (mm)"),
               ("P", "R", "Per ped. (m\u00b2)"), ("S", "U", "All ped. (m\u00b2)")])
    values(34, [("G", "H", "0"), ("I", "J", "0"), ("K", "L", "0"), ("M", "O", "0"), ("P", "R", None),
                ("S", "U", None)])

    s.cell("B37", "(e) Summary of quantities and costs:", underline=True)
    heads(39, [("B", "G", "Item"), ("H", "K", "Rate"), ("L", "M", "No. of ped."), ("N", "O", "Qty./ ped."),
               ("P", "S", "Qty., all ped."), ("T", "V", "Cost/ ped."), ("W", "Y", "Cost, all ped."),
               ("Z", "Z", "Share %")])
    s.cell("Z39", size=6.5)
    s.cell("Z27", size=6.5)
    for row, item in ((40, "Concrete (m\u00b3)"), (41, "Steel (kg)"), (42, "Formwork (m\u00b2)"), (43, "Total")):
        s.box("B%d" % row, "G%d" % row, item, bold=(row == 43), size=9)
        rate = "#,##0.00" if row < 43 else None
        count = "0" if row < 43 else None
        values(row, [("H", "K", rate), ("L", "M", count), ("N", "O", None), ("P", "S", None), ("T", "V", None),
                     ("W", "Y", None), ("Z", "Z", "0.00")])
    return s


# ---- Master9A/9B/9C: the figure -------------------------------------------------------------

def figure_master(name, shape, plan):
    """plan: (first column, last column, first row, last row) of the section's outline."""
    s = calculation_frame(
        "Master of \"Out_Fig\" for a section %s: a plan and a section sketch drawn\n"
        "with cell borders (not to scale), and the nine call-out boxes the writer\n"
        "fills: sizes, bars on the LZ and LX faces, all bars, ties and their legs,\n"
        "and the global axes of LX and LZ." % shape)
    s.cell("B2", "PEDESTAL REINFORCEMENT (NOT TO SCALE)", bold=True, size=12)
    first, last, top, bottom = plan
    s.cell("B4", "PLAN", bold=True, underline=True)
    s.outline("%s%d" % (first, top), "%s%d" % (last, bottom))
    inner_first = COLUMNS[col(first)]
    inner_last = COLUMNS[col(last) - 2]
    s.outline("%s%d" % (inner_first, top + 1), "%s%d" % (inner_last, bottom - 1))
    for c in (inner_first, inner_last):
        for r in (top + 1, bottom - 1):
            s.cell("%s%d" % (c, r), "\u25cf", align="center")
    mid_col = COLUMNS[(col(first) + col(last)) // 2 - 1]
    mid_row = (top + bottom) // 2
    s.cell("%s%d" % (mid_col, top + 1), "\u25cf", align="center")
    s.cell("%s%d" % (mid_col, bottom - 1), "\u25cf", align="center")
    s.cell("%s%d" % (inner_first, mid_row), "\u25cf", align="center")
    s.cell("%s%d" % (inner_last, mid_row), "\u25cf", align="center")

    # Sizes: Px along LX (below the plan), Pz along LZ (left of it).
    left, width = span(first, last)
    s.control("TextBox", "txtPlaDimParX", left + width / 2 - 30, s.y(bottom + 1) + 1, 60, FIELD_HEIGHT)
    s.cell("%s%d" % (first, bottom + 1), "Px", size=8)
    zcol = COLUMNS[col(first) - 3]
    zleft, zwidth = span(zcol, COLUMNS[col(first) - 2])
    s.control("TextBox", "txtPlaDimParZ", zleft, s.y(mid_row) + 1, zwidth - 2, FIELD_HEIGHT)
    s.cell("%s%d" % (zcol, mid_row - 1), "Pz", size=8)
    # Bars on the LX faces (above) and on the LZ faces (right).
    s.control("TextBox", "txtPlaExtEF1", left, s.y(top - 1) + 1, width, FIELD_HEIGHT)
    rleft, rwidth = span(COLUMNS[col(last)], "Z")
    s.control("TextBox", "txtPlaWidFac1", rleft + 2, s.y(mid_row) + 1, rwidth - 4, FIELD_HEIGHT)
    # The axes.
    s.cell("B%d" % (bottom + 3), "LX \u2192 global", size=9)
    s.control("TextBox", "txtLX", span("E", "E")[0], s.y(bottom + 3) + 1, 40, FIELD_HEIGHT)
    s.cell("G%d" % (bottom + 3), "LZ \u2191 global", size=9)
    s.control("TextBox", "txtLZ", span("J", "J")[0], s.y(bottom + 3) + 1, 40, FIELD_HEIGHT)

    # Section: the pedestal above the footing.
    s.cell("B24", "SECTION", bold=True, underline=True)
    s.outline("J25", "L39")
    s.cells_in("G40", "O40", border="T")
    s.cell("P40", "Footing", size=8)
    left, width = span("N", "Z")
    s.control("TextBox", "txtSecTotBar", left, s.y(28) + 1, width, FIELD_HEIGHT)
    s.control("TextBox", "txtSecTie", left, s.y(31) + 1, width, FIELD_HEIGHT)
    s.control("TextBox", "txtSecTieLeg", left, s.y(33) + 1, width, FIELD_HEIGHT)
    for r in range(27, 39, 2):
        s.cells_in("J%d" % r, "L%d" % r, border="B")
    return s


# ---- Master10: the summary ------------------------------------------------------------------------

SUMMARY_COLUMNS = [
    ("No.", "-"), ("Px (mm) || LX", ""), ("Pz (mm) || LZ", ""), ("Bar dia.", "(mm)"), ("No. of bars", "-"),
    ("Steel", "(%)"), ("Tie dia.", "(mm)"), ("sv,m", "(mm)"), ("sv,e", "(mm)"), ("Legs || LX", ""),
    ("Legs || LZ", ""), ("Concrete", "(m\u00b3)"), ("Main steel", "(kg)"), ("Ties", "(kg)"),
    ("Total steel", "(kg)"), ("Formwork", "(m\u00b2)"), ("Concrete", "(%)"), ("Steel", "(%)"),
    ("Formwork", "(%)"), ("Concrete", "(cost)"), ("Steel", "(cost)"), ("Formwork", "(cost)"),
    ("Total", "(cost)"), ("Difference", "(%)")]
SUMMARY_GROUPS = [("A", "A", ""), ("B", "C", "Size"), ("D", "F", "Main bars"), ("G", "K", "Lateral ties"),
                  ("L", "P", "Quantities (one pedestal)"), ("Q", "S", "Share of cost"),
                  ("T", "W", "Cost (one pedestal)"), ("X", "X", "Against the reference")]
SUMMARY_LAST_ROW = 104    # room for every candidate of a 9 x 9 grid and more


def master10():
    s = Sheet(
        "Master of \"Summary\": heading rows 1..4 (title, groups, the 24 column\n"
        "titles, units and the global axes of LX and LZ in the text boxes\n"
        "txtAxiMin1/2 and txtAxiMaj1/2); the rows from 5 are the writer's, one\n"
        "safe size a row, with \"0\" on columns 1, 5, 10, 11 and \"0.00\" on column 6.")
    s.widths["A"] = 6
    for c in COLUMNS[1:24]:
        s.widths[c] = 10
    # The last group's title wraps in its one column, on a row of two lines.
    s.widths["X"] = 12
    s.heights[2] = 24
    s.heights[3] = 30
    s.cell("A1", "SUMMARY OF SAFE PEDESTAL SIZES", bold=True, size=12)
    for first, last, text in SUMMARY_GROUPS:
        if first != last:
            s.merge("%s2" % first, "%s2" % last)
        s.cells_in("%s2" % first, "%s2" % last, border="LTRB")
        s.cell("%s2" % first, text or None, bold=True, size=9, align="center", wrap=first == last == "X")
    for i, (title, unit) in enumerate(SUMMARY_COLUMNS):
        c = COLUMNS[i]
        s.cell("%s3" % c, title, bold=True, size=9, align="center", wrap=True, border="LTRB")
        axis = c in ("B", "C", "J", "K")
        s.cell("%s4" % c, None if axis else unit, size=9, align="center", border="LTRB")
    # The axis boxes stand over the units of the columns about LX and LZ.
    widths = {c: column_points(w) for c, w in s.widths.items()}

    def left_of(letter):
        return sum(widths[c] for c in COLUMNS[:col(letter) - 1])

    for name, letter in (("txtAxiMin1", "B"), ("txtAxiMaj1", "C"), ("txtAxiMin2", "J"), ("txtAxiMaj2", "K")):
        s.control("TextBox", name, left_of(letter) + 2, s.y(4) + 1, widths[letter] - 4, FIELD_HEIGHT)
    for row in range(5, SUMMARY_LAST_ROW + 1):
        for letter in ("A", "E", "J", "K"):
            s.cell("%s%d" % (letter, row), format="0")
        s.cell("F%d" % row, format="0.00")
    return s


# ---- all twelve ----------------------------------------------------------------------------------

def masters():
    sheets = {
        "Master1": master1(),
        "Master2": calculation_master("\"Out_CB1\""),
        "Master3": calculation_master("\"Out_CB2\""),
        "Master4": calculation_master("\"Out_CB3\" and \"Out_CB4\""),
        "Master5": calculation_master("\"Out_TB1\""),
        "Master6": calculation_master("\"Out_TB2\""),
        "Master7": master7(),
        "Master8": master8(),
        "Master9A": figure_master("Master9A", "wider along LX (Px > Pz)", ("F", "P", 7, 13)),
        "Master9B": figure_master("Master9B", "wider along LZ (Pz > Px)", ("H", "M", 6, 16)),
        "Master9C": figure_master("Master9C", "with equal sides", ("G", "N", 6, 15)),
        "Master10": master10(),
    }
    for name, sheet in sheets.items():
        if name != "Master10":
            title_block(sheet)
    return sheets


def main(argv):
    out_dir = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "workbook", "sheets")
    for name, sheet in masters().items():
        with open(os.path.join(out_dir, name + ".sheet"), "w", encoding="utf-8", newline="\n") as f:
            f.write(sheet.text())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
