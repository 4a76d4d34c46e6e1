#!/usr/bin/env python3
"""Writes a large game source folder for measuring the author's tools.

    make-large-game.py TOVA_TOOL OUT_SRC [--choices N] [--lines L] [--per-script K]

Starts from "tova-tool new" and replaces its start script with a chain of scripts holding N
choice points of three cases each. Each case shows L message lines and sets a variable that the
next choice point resets, so paths meet again after every choice as they do in most stories;
at every 50th choice point the third case calls a side script that comes back. The last script
ends the story with GAMECLR.
"""
import argparse
import os
import subprocess

def case_lines(point, case, lines):
    out = []
    for line in range(lines):
        out.append(f"選択{point}の{case}、{line + 1}行目。ここには物語の文章が続く。川の流れと夏の光。")
    return out

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("out")
    parser.add_argument("--choices", type=int, default=1000)
    parser.add_argument("--lines", type=int, default=2)
    # Choice points per script: few enough that each script's code stays under 60000 bytes.
    parser.add_argument("--per-script", type=int, default=40)
    args = parser.parse_args()
    subprocess.run([args.tool, "new", args.out], check=True, stdout=subprocess.DEVNULL)
    scripts = (args.choices + args.per_script - 1) // args.per_script
    for s in range(scripts):
        name = "_start" if s == 0 else f"PART{s:03d}"
        body = ["!S1=1", "@BG BG_ROOM,0", "@SPR #A,#B"] if s == 0 else ["!S1=1"]
        for k in range(args.per_script):
            point = s * args.per_script + k
            if point >= args.choices:
                break
            body += ["!V1=0", f"ここは{point}番目の分かれ道。", "@SELECT", "{"]
            for case, text in enumerate(["右へ", "左へ"]):
                body += [f"<{text}{point}", f"!V1={case + 1}"] + case_lines(point, case, args.lines)
            body += [f"<寄り道{point}", "!V1=3"]
            if point % 50 == 0:
                body += [f"@CALL SIDE{point}"]
            body += case_lines(point, 2, args.lines) + ["}"]
        body += ["@GAMECLR", "@JMP _start"] if s == scripts - 1 else [f"@JMP PART{s + 1:03d}"]
        with open(os.path.join(args.out, "scripts", name + ".S"), "w", encoding="utf-8") as f:
            f.write("\n".join(body) + "\n")
    for point in range(0, args.choices, 50):
        with open(os.path.join(args.out, "scripts", f"SIDE{point}.S"), "w", encoding="utf-8") as f:
            f.write("\n".join(["!S1=1"] + case_lines(point, 9, args.lines) + ["@RETURN"]) + "\n")

if __name__ == "__main__":
    main()
