#!/usr/bin/env python3
"""Writes the source folder of a game the size of a commercial release, for measuring the
engine and the author's tools at scale.

    make-release-game.py TOVA_TOOL OUT_SRC [--size small|full] [--jobs N] [--scripts-only]

Deterministic: every file comes from a generator seeded by its own name, so the same size
always gives the same bytes, whatever the number of jobs. Starts from "tova-tool new" (its
configuration and system pictures) and adds:

- backgrounds and event pictures (1280 x 720 PNG): a vertical colour gradient in bands, a
  horizon and blocks of other colours, and per-pixel noise, so that they pack like photographs
  rather than flat fills;
- standing characters and faces (RGBA PNG): a body shape whose edges fade over a few pixels of
  alpha, noisy inside;
- voices: a few hundred spoken by espeak-ng (WAV, encoded to Ogg by the build), the rest short
  synthetic clips encoded to Ogg here (a pool of distinct clips, repeated under every name);
- music of real length (WAV, encoded by the build) and effects;
- scripts of the genre's shape: a common route and one route per heroine, long runs of voiced
  messages with speakers and faces, a choice every few hundred lines that moves affection
  variables and sets flags, scenes CALLed from every route, and endings chosen by the flags
  (the full size has 30).

The full size (about 3 MB of Shift-JIS script, 1,450 pictures, 10,000 voices) takes a while:
run it under nice. The small size is a few seconds.
"""
import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import zlib
from concurrent.futures import ProcessPoolExecutor

SIZES = {
    # routes x endings per route = endings; messages per script and between two choices (a
    # message is about 3.4 script lines); pictures; sounds
    "small": dict(routes=2, endings_per_route=2, common_scripts=2, route_scripts=2, lines_per_script=120,
                  choice_every=60, backgrounds=6, events=4, characters=3, poses=2, faces_per_character=4,
                  spoken_voices=8, clip_voices=60, clip_pool=6, music=2, music_seconds=20, effects=6),
    "full": dict(routes=6, endings_per_route=5, common_scripts=16, route_scripts=14, lines_per_script=300,
                 choice_every=100, backgrounds=150, events=250, characters=20, poses=12, faces_per_character=40,
                 spoken_voices=300, clip_voices=9700, clip_pool=200, music=40, music_seconds=150, effects=300),
}

WIDTH, HEIGHT = 1280, 720


def png(path, width, height, rows, alpha):
    """Writes rows (bytes each, without filter byte) as an 8-bit RGB or RGBA PNG."""
    raw = b"".join(b"\x00" + row for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def noise(rng, size, amplitude):
    return rng.randbytes(size).translate(bytes(b % amplitude for b in range(256)))


def add_rows(base, noise):
    """Byte-wise sum of two equal-length byte strings whose sums stay below 256 (no carries)."""
    n = len(base)
    return (int.from_bytes(base, "big") + int.from_bytes(noise, "big")).to_bytes(n, "big")


def scene_picture(path, name):
    """A background or event picture: banded sky-to-ground gradient, blocks, noise."""
    rng = random.Random(name)
    top = [rng.randrange(40, 200) for _ in range(3)]
    bottom = [rng.randrange(20, 180) for _ in range(3)]
    horizon = rng.randrange(HEIGHT // 3, HEIGHT * 2 // 3)
    blocks = [(rng.randrange(WIDTH), rng.randrange(40, 300), rng.randrange(horizon // 2, horizon),
               [rng.randrange(30, 210) for _ in range(3)]) for _ in range(rng.randrange(4, 12))]
    bands = 48
    band_rows = []
    segment = 64
    for band in range(bands):
        y = band * HEIGHT // bands
        t = band / (bands - 1)
        row = bytearray()
        # A soft light across the picture from one side, in 64-pixel steps.
        for x0 in range(0, WIDTH, segment):
            shade = int(24 * (1 - abs(x0 - WIDTH * 0.3) / WIDTH))
            pixel = bytes(min(215, int(top[c] * (1 - t) + bottom[c] * t) + shade // (c + 1)) for c in range(3))
            row += pixel * segment
        for bx, bw, btop, colour in blocks:
            if y >= btop:
                end = min(WIDTH, bx + bw)
                row[bx * 3:end * 3] = bytes(colour) * (end - bx)
        if y >= horizon:
            row = bytearray(bytes(row).translate(bytes(min(215, v // 2 + 30) for v in range(256))))
        band_rows.append(bytes(row))
    rows = [add_rows(band_rows[y * bands // HEIGHT], noise(rng, WIDTH * 3, 40)) for y in range(HEIGHT)]
    png(path, WIDTH, HEIGHT, rows, alpha=False)


def figure_picture(path, name, width, height):
    """A character or face: a body of rounded outline with a 6-pixel alpha edge, noisy inside."""
    rng = random.Random(name)
    colour = [rng.randrange(60, 200) for _ in range(3)]
    edge = 6
    rows = []
    for y in range(height):
        t = y / height
        # Head, shoulders, then the body widening towards the bottom.
        if t < 0.25:
            half = width * 0.18 * math.sqrt(max(0.0, 1 - ((t - 0.13) / 0.13) ** 2))
        else:
            half = width * (0.22 + 0.2 * min(1.0, (t - 0.25) * 2))
        centre = width // 2
        left, right = max(0, int(centre - half)), min(width, int(centre + half))
        row = bytearray(width * 4)
        if right > left:
            body = add_rows(bytes(colour + [215]) * (right - left), noise(rng, (right - left) * 4, 40))
            row[left * 4:right * 4] = body
            for k in range(min(edge, (right - left) // 2)):
                a = int(255 * (k + 1) / (edge + 1))
                row[(left + k) * 4 + 3] = a
                row[(right - 1 - k) * 4 + 3] = a
            # Inside the edge the body is opaque.
            row[(left + edge) * 4 + 3:(right - edge) * 4:4] = b"\xff" * len(range((left + edge) * 4 + 3, (right - edge) * 4, 4))
        rows.append(bytes(row))
    png(path, width, height, rows, alpha=True)


def synth(path, name, seconds, kind):
    """A sound made by sox: a voice-like clip (a gliding tone under a syllable tremolo, with
    breath noise), an effect, or a piece of music (two tones over noise, slowly swelling)."""
    rng = random.Random(name)
    if kind == "music":
        low = rng.choice([110, 123, 131, 147, 165, 175, 196])
        args = ["-r", "44100", "-c", "2", path, "synth", f"{seconds:.2f}", "sine", str(low), "sine", str(int(low * 1.5)),
                "synth", f"{seconds:.2f}", "pinknoise", "mix", "synth", f"{seconds:.2f}", "sine", "amod",
                f"{rng.uniform(0.1, 0.4):.2f}", "30", "tremolo", f"{rng.uniform(0.3, 1.2):.2f}", "40", "vol", "0.4"]
    else:
        pitch = rng.randrange(140, 320)
        args = ["-r", "22050", "-c", "1", path, "synth", f"{seconds:.2f}", "sine", f"{pitch}-{pitch + rng.randrange(20, 120)}",
                "synth", f"{seconds:.2f}", "pinknoise", "mix", "tremolo", f"{rng.uniform(3, 6):.1f}", "80", "vol", "0.5"]
    subprocess.run(["sox", "-n"] + args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


SPEECH = ["今日はいい天気だね", "どうしてそんなことを言うの", "ありがとう、本当にうれしい", "また明日、学校で会おう",
          "ちょっと待って、話があるんだ", "ずっと前から知っていたよ", "夏が終わる前に、もう一度", "約束、忘れないでね"]

NAMES = ["陽向", "紬", "蒼", "湊", "美咲", "千尋", "悠真", "楓", "凛", "結衣", "大和", "葵", "颯太", "琴音", "湊人",
         "花音", "蓮", "詩織", "律", "小春"]

PHRASES = ["川沿いの道を歩いていると、夕方の風が頬をなでていった。", "教室の窓から見える空は、どこまでも青く澄んでいる。",
           "彼女は少しだけ困ったように笑って、視線を落とした。", "遠くで電車の音がして、僕はふと時計を見上げた。",
           "商店街の明かりがひとつ、またひとつと灯っていく。", "言いかけた言葉を飲みこんで、僕は黙って隣を歩いた。",
           "夜の公園には誰もいなくて、ブランコだけが揺れていた。", "机の上には、読みかけの本と冷めたお茶が残っている。"]


def job_picture(args):
    kind, path, name = args
    if kind == "scene":
        scene_picture(path, name)
    elif kind == "stand":
        figure_picture(path, name, 600, 720)
    else:
        figure_picture(path, name, 256, 256)


def job_sound(args):
    kind, path, name, seconds, tool = args
    if kind == "speech":
        rng = random.Random(name)
        subprocess.run(["espeak-ng", "-v", "ja", "-s", str(rng.randrange(140, 200)), "-p", str(rng.randrange(30, 80)),
                        "-w", path, rng.choice(SPEECH)], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elif kind == "clip":
        tmp = path + ".wav"
        synth(tmp, name, seconds, "clip")
        subprocess.run([tool, "ogg", "encode", tmp, path, "--quality", "0.3"], check=True, stdout=subprocess.DEVNULL)
        os.remove(tmp)
    else:
        synth(path, name, seconds, kind)


class Story:
    """Writes the scripts; voices are numbered in the order lines are written."""

    def __init__(self, size, voices):
        self.size = size
        self.voices = voices
        self.voice = 0
        self.rng = random.Random("story")
        self.choice = 0

    def next_voice(self):
        self.voice = self.voice % self.voices + 1
        return f"V{self.voice:05d}"

    def scene_run(self, lines, route, out):
        s = self.size
        rng = self.rng
        out.append(f"@BG BG{rng.randrange(s['backgrounds']) + 1:03d},{rng.choice([0, 1, 2])}")
        c1, c2 = rng.randrange(s["characters"]) + 1, rng.randrange(s["characters"]) + 1
        out.append(f"@SPR #C{c1:02d}_{rng.randrange(s['poses']) + 1:02d},#C{c2:02d}_{rng.randrange(s['poses']) + 1:02d}")
        for i in range(lines):
            if i % 97 == 96:
                out.append(f"@BG EV{rng.randrange(s['events']) + 1:03d},{rng.choice([0, 1])}")
            if rng.random() < 0.6:
                who = rng.choice([c1, c2])
                out.append(f">$%d" % ((who - 1) % 4))
                out.append(f"@FACE FACE{who:02d}_{rng.randrange(s['faces_per_character']) + 1:02d},4")
                out.append(f"@CV {self.next_voice()}")
                out.append("「" + rng.choice(PHRASES).rstrip("。") + "」")
                out.append("@FACE")
            else:
                out.append(rng.choice(PHRASES) + rng.choice(PHRASES))

    def choice_block(self, route, out):
        """A choice of three cases: affection moves, one flag is set."""
        self.choice += 1
        k = self.choice
        out += ["@SELECT", "{"]
        for case in range(3):
            target = (k + case) % self.size["routes"] + 1
            out += [f"<{NAMES[target % len(NAMES)]}と話す{k}" if case < 2 else f"<ひとりで帰る{k}",
                    f"!V{10 + target}=V{10 + target}+{case + 1}", f"!V{100 + k % 50}=1"]
            out.append(self.rng.choice(PHRASES))
        out.append("}")

    def script(self, name, route, next_name, calls):
        s = self.size
        out = ["!S1=1"]
        written = 0
        while written < s["lines_per_script"]:
            run = min(s["choice_every"], s["lines_per_script"] - written)
            self.scene_run(run, route, out)
            written += run
            if written < s["lines_per_script"]:
                self.choice_block(route, out)
                if calls:
                    out.append(f"@CALL {calls[self.choice % len(calls)]}")
        out.append(f"@JMP {next_name}")
        return out


def write_scripts(src, size):
    story = Story(size, size["spoken_voices"] + size["clip_voices"])
    scripts = {}
    common_scenes = [f"COMMON_SCENE{i + 1:02d}" for i in range(4)]
    for name in common_scenes:
        out = ["!S1=1"]
        story.scene_run(40, 0, out)
        scripts[name] = out + ["@RETURN"]
    common = [f"COMMON{i + 1:02d}" for i in range(size["common_scripts"])]
    routes = size["routes"]
    for i, name in enumerate(common):
        nxt = common[i + 1] if i + 1 < len(common) else "ROUTE_SPLIT"
        scripts[name] = story.script(name, 0, nxt, common_scenes)
    # The route with the most affection; ties go to the first.
    split = ["!S1=1", "!V9=1", "!V7=V11"]
    for r in range(2, routes + 1):
        split += [f"@IF V{10 + r} > V7", "{", f"!V9={r}", f"!V7=V{10 + r}", "}"]
    for r in range(1, routes + 1):
        split += [f"@IF V9 = {r}", "{", f"@JMP R{r}_01", "}"]
    scripts["ROUTE_SPLIT"] = split
    for r in range(1, routes + 1):
        names = [f"R{r}_{i + 1:02d}" for i in range(size["route_scripts"])]
        for i, name in enumerate(names):
            nxt = names[i + 1] if i + 1 < len(names) else f"R{r}_END"
            scripts[name] = story.script(name, r, nxt, common_scenes)
        # The ending by how many of the route's flags were set and the route's affection.
        end = ["!S1=1", "!V8=0"] + [f"@IF V{100 + k} = 1" + "\n{\n!V8=V8+1\n}" for k in range(0, 50, 5)]
        end += [f"!V8=V8+V{10 + r}"]
        for e in range(size["endings_per_route"], 0, -1):
            end += [f"@IF V8 >= {e * 6}", "{", f"@JMP ED_R{r}_{e}", "}"]
        end += [f"@JMP ED_R{r}_1"]
        scripts[f"R{r}_END"] = end
        for e in range(1, size["endings_per_route"] + 1):
            out = ["!S1=1"]
            story.scene_run(60, r, out)
            scripts[f"ED_R{r}_{e}"] = out + ["@GAMECLR", "@JMP _start"]
    scripts["_start"] = (["!S1=1", "!V9=0"] + [f"!V{10 + r}=0" for r in range(1, routes + 1)] +
                         [f"!V{100 + k}=0" for k in range(50)] + [f"@JMP {common[0]}"])
    # The template's title screen starts "STORY": it starts this story too (the template's own
    # STORY.S uses characters this game does not define).
    scripts["STORY"] = scripts["_start"]
    sjis = 0
    for name, lines in scripts.items():
        text = "\n".join(lines) + "\n"
        sjis += len(text.encode("shift_jis", errors="replace"))
        with open(os.path.join(src, "scripts", name + ".S"), "w", encoding="utf-8") as f:
            f.write(text)
    with open(os.path.join(src, "scripts", "_sprset.S"), "w", encoding="utf-8") as f:
        f.write("#RULE_SPR2\n; Characters: one definition per character and pose.\n")
        for c in range(1, size["characters"] + 1):
            for p in range(1, size["poses"] + 1):
                f.write(f"#C{c:02d}_{p:02d}\nCHR{c:02d}_{p:02d}\n")
    return len(scripts), sjis


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("out")
    parser.add_argument("--size", choices=SIZES.keys(), default="small")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    # Only the scripts (for measuring the compiler and the checker without the media).
    parser.add_argument("--scripts-only", action="store_true")
    args = parser.parse_args()
    size = SIZES[args.size]
    tool = os.path.abspath(args.tool)
    if os.path.exists(args.out):
        shutil.rmtree(args.out)
    subprocess.run([tool, "new", args.out], check=True, stdout=subprocess.DEVNULL)
    src = args.out
    for folder in ("pictures", "voice", "music", "effect"):
        os.makedirs(os.path.join(src, folder), exist_ok=True)
    # The template's own start script is replaced by the story.
    scripts, sjis = write_scripts(src, size)
    if args.scripts_only:
        print(f"{args.size}: {scripts} scripts ({sjis / 1e6:.2f} MB as Shift-JIS)")
        return

    pictures = []
    for i in range(size["backgrounds"]):
        pictures.append(("scene", os.path.join(src, "pictures", f"BG{i + 1:03d}.png"), f"BG{i + 1:03d}"))
    for i in range(size["events"]):
        pictures.append(("scene", os.path.join(src, "pictures", f"EV{i + 1:03d}.png"), f"EV{i + 1:03d}"))
    for c in range(1, size["characters"] + 1):
        for p in range(1, size["poses"] + 1):
            pictures.append(("stand", os.path.join(src, "pictures", f"CHR{c:02d}_{p:02d}.png"), f"CHR{c:02d}_{p:02d}"))
        for f in range(1, size["faces_per_character"] + 1):
            pictures.append(("face", os.path.join(src, "pictures", f"FACE{c:02d}_{f:02d}.png"), f"FACE{c:02d}_{f:02d}"))

    sounds = []
    voices = size["spoken_voices"] + size["clip_voices"]
    for v in range(1, size["spoken_voices"] + 1):
        sounds.append(("speech", os.path.join(src, "voice", f"V{v:05d}.wav"), f"V{v:05d}", 0, tool))
    pool = os.path.join(src, ".clips")
    os.makedirs(pool, exist_ok=True)
    for k in range(size["clip_pool"]):
        sounds.append(("clip", os.path.join(pool, f"CLIP{k:04d}.ogg"), f"CLIP{k}", 0.8 + (k % 7) * 0.3, tool))
    for m in range(1, size["music"] + 1):
        seconds = size["music_seconds"] * (0.8 + 0.4 * random.Random(f"BGM{m}").random())
        sounds.append(("music", os.path.join(src, "music", f"BGM{m:02d}.wav"), f"BGM{m}", seconds, tool))
    for e in range(1, size["effects"] + 1):
        sounds.append(("effect", os.path.join(src, "effect", f"SE{e:03d}.wav"), f"SE{e}", 0.3 + (e % 5) * 0.2, tool))

    with ProcessPoolExecutor(max_workers=args.jobs) as pool_exec:
        list(pool_exec.map(job_picture, pictures, chunksize=4))
        list(pool_exec.map(job_sound, sounds, chunksize=2))
    # The rest of the voices: the pool's clips under every further name.
    for v in range(size["spoken_voices"] + 1, voices + 1):
        shutil.copyfile(os.path.join(pool, f"CLIP{v % size['clip_pool']:04d}.ogg"), os.path.join(src, "voice", f"V{v:05d}.ogg"))
    shutil.rmtree(pool)
    total = 0
    for root, _, files in os.walk(src):
        total += sum(os.path.getsize(os.path.join(root, f)) for f in files)
    print(f"{args.size}: {scripts} scripts ({sjis / 1e6:.2f} MB as Shift-JIS), {len(pictures)} pictures, "
          f"{voices} voices, {size['music']} music pieces, {size['effects']} effects, "
          f"{size['routes'] * size['endings_per_route']} endings, {total / 1e6:.0f} MB of sources")


if __name__ == "__main__":
    main()
