#!/usr/bin/env python3
"""Checks where the words of a printed workbook lie, from pdftotext -bbox.

    pdf_words.py PDF WORKBOOK

On every page: each word lies inside the page, no two words overlap, and no
number prints as a "#" fill (a word of "#" only: a number too wide for its
cell).  On the first page of the bar bending schedule (the first page that shows
the words of Out_BBS's title, A1): every word of the heading row (row 8 of Out_BBS in
the workbook) prints, below the row above it and above every word of the
first schedule row (the line of the member in A9).  Prints what fails and
exits 1.
"""

import html
import re
import subprocess
import sys

import openpyxl

# Boxes that share less than this (points) each way do not overlap: the
# boxes of neighbouring words and lines may touch.
TOUCH = 0.01

WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*)</word>')
PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">')


def pages(pdf):
    out = subprocess.run(["pdftotext", "-q", "-enc", "UTF-8", "-bbox", pdf, "-"], check=True,
                         capture_output=True, text=True).stdout
    result = []
    for line in out.splitlines():
        m = PAGE.search(line)
        if m:
            result.append((float(m.group(1)), float(m.group(2)), []))
            continue
        m = WORD.search(line)
        if m:
            x0, y0, x1, y1 = (float(m.group(i)) for i in range(1, 5))
            result[-1][2].append((html.unescape(m.group(5)), x0, y0, x1, y1))
    return result


def overlaps(a, b):
    return min(a[3], b[3]) - max(a[1], b[1]) > TOUCH and min(a[4], b[4]) - max(a[2], b[2]) > TOUCH


def show(w):
    return '"%s" at (%.2f, %.2f)-(%.2f, %.2f)' % w


def check_page(n, width, height, words, faults):
    for w in words:
        if w[1] < 0 or w[2] < 0 or w[3] > width or w[4] > height:
            faults.append("page %d (%.2f x %.2f): %s lies outside the page" % (n, width, height, show(w)))
        if set(w[0]) == {"#"}:
            faults.append("page %d: a number prints as %s" % (n, show(w)))
    ordered = sorted(words, key=lambda w: w[1])
    for i, a in enumerate(ordered):
        for b in ordered[i + 1:]:
            if b[1] >= a[3] - TOUCH:
                break
            if overlaps(a, b):
                faults.append("page %d: %s overlaps %s" % (n, show(a), show(b)))


def line_of(words, w):
    """The words on the line of w (their middles within its height)."""
    return [v for v in words if w[2] <= (v[2] + v[4]) / 2 <= w[4]]


def check_schedule_heading(all_pages, workbook, faults):
    sheet = openpyxl.load_workbook(workbook)["Out_BBS"]
    heading = [str(c.value) for c in sheet[8] if c.value is not None]
    above = [str(c.value) for c in sheet[7] if c.value is not None]
    title = str(sheet["A1"].value).split()
    member = sheet["A9"].value
    for n, (_, _, words) in enumerate(all_pages, 1):
        texts = [w[0] for w in words]
        if not all(t in texts for t in title):
            continue
        first = [w for w in words if w[0] == str(member)]
        if not first:
            faults.append("page %d: the first schedule row (%s) is missing" % (n, member))
            return
        row9 = line_of(words, min(first, key=lambda w: w[2]))
        top9 = min(w[2] for w in row9)
        # The row above the heading: its first text's first word, topmost.
        starts = [w for w in words if above and w[0] == above[0].split()[0]]
        bottom7 = max(w[4] for w in line_of(words, min(starts, key=lambda w: w[2]))) if starts else 0
        between = [w[0] for w in words if w[2] >= bottom7 - TOUCH and w[4] <= top9 + TOUCH]
        for text in heading:
            for word in text.split():
                if word in between:
                    between.remove(word)
                else:
                    faults.append('page %d: "%s" of the heading "%s" does not print above the first schedule '
                                  "row" % (n, word, text))
        return
    faults.append("no page shows the bar bending schedule")


def main():
    pdf, workbook = sys.argv[1], sys.argv[2]
    all_pages = pages(pdf)
    faults = []
    for n, (width, height, words) in enumerate(all_pages, 1):
        check_page(n, width, height, words, faults)
    check_schedule_heading(all_pages, workbook, faults)
    for f in faults[:40]:
        print(f)
    if faults:
        sys.exit("%d faults in where the words of the PDF lie" % len(faults))


if __name__ == "__main__":
    main()
