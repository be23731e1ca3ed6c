#!/usr/bin/env python3
"""Writes a full-size ETABS joint-reaction export: 51 joints x 251 load
combinations (12,801 reaction rows), made-up numbers, kN and kN-m, Z up.

    make_reactions.py OUT.csv
"""
import sys

JOINTS, COMBINATIONS = 51, 251


def main(path):
    lines = ["TABLE:  Joint Reactions", "",
             "Story,Label,Unique Name,Output Case,Case Type,FX,FY,FZ,MX,MY,MZ",
             ",,,,,kN,kN,kN,kN-m,kN-m,kN-m"]
    for j in range(1, JOINTS + 1):
        for c in range(1, COMBINATIONS + 1):
            fz = 300 + (j * 7 + c * 3) % 400
            fx = 5 + (j * 3 + c * 5) % 30
            fy = 4 + (j * 5 + c * 7) % 25
            mx = -(10 + (j * 5 + c * 11) % 35)
            my = 12 + (j * 11 + c * 13) % 40
            mz = (j + c) % 3 * 0.5
            lines.append("Base,%d,%d,ULS%d,Combination,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f"
                         % (j, 100 + j, c, fx, fy, fz, mx, my, mz))
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
