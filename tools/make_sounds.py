#!/usr/bin/env python3
"""Makes the game's sound clips and music loops with sox, as mono OGG files under resources/sounds/,
and resources/sounds/manifest.json, which maps every clip field of the sound player to its file:

  {"clips": {"_sfxButtonClick": "button_click.ogg", ..., "_sfxLinks": ["link_01.ogg", ...]},
   "musics": ["music/calm_garden.ogg", "music/bright_morning.ogg"]}

All clips share one voice: soft plucked and sine tones on a C major pentatonic scale, with a
little room reverb. Run by hand (needs sox with OGG support); the output is committed.
"""

import json
import os
import shutil
import subprocess
import tempfile

from wordsource import RESOURCE_DIR

OUT_DIR = os.path.join(RESOURCE_DIR, "sounds")
RATE = "44100"
WORK = tempfile.mkdtemp(prefix="tiluna-sounds-")
_count = [0]


def sox(*args):
    # -R: repeatable noise and OGG stream numbers, so an unchanged script gives unchanged files.
    subprocess.run(["sox", "-R", *args], check=True)


def temp():
    _count[0] += 1
    return os.path.join(WORK, f"t{_count[0]}.wav")


def tone(duration, *synth, gain=-6, effects=()):
    """One synthesised sound: `synth` are the arguments after "synth <duration>"."""
    path = temp()
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth", f"{duration}", *synth,
        "gain", str(gain), *effects)
    return path


def pluck(note, duration=0.35, gain=-8):
    return tone(duration, "pluck", note, gain=gain, effects=("fade", "0", str(duration), str(duration * 0.8)))


def bell(note, duration=0.6, gain=-12):
    return tone(duration, "sine", note, gain=gain, effects=("fade", "0.003", str(duration), str(duration * 0.9)))


def silence(duration):
    return tone(duration, "sine", "0", gain=-100)


def sequence(parts):
    path = temp()
    sox(*parts, path)
    return path


def mix(parts):
    if len(parts) == 1:
        return parts[0]
    path = temp()
    sox("-m", *parts, path)
    return path


def delayed(path, seconds):
    out = temp()
    sox(path, out, "pad", str(seconds), "0")
    return out


def finish(path, name, reverb=True, quality="3", loop=False):
    """Normalises, adds a little room, trims trailing silence (a loop keeps its exact length, softened
    to sit under the effects) and writes the OGG."""
    out = os.path.join(OUT_DIR, name)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    effects = ["gain", "-n", "-3"]
    if reverb:
        effects += ["reverb", "25", "50", "40"]
    if loop:
        effects += ["lowpass", "2800"]
    else:
        effects += ["reverse", "silence", "1", "0.01", "0.1%", "reverse"]
    trimmed = temp()
    sox(path, trimmed, *effects)
    # A second pass: the fade needs the trimmed length.
    sox(trimmed, "-C", quality, out, "fade", "0.002", "-0", "0.02", "gain", "-n", "-2")
    return name


# Clips ---------------------------------------------------------------------------------------------

LINK_NOTES = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6"]


def clips():
    made = {}
    made["_sfxButtonClick"] = finish(tone(0.06, "sine", "900-500", gain=-4, effects=("fade", "0", "0.06", "0.05")),
                                     "button_click.ogg", reverb=False)
    made["_sfxValidNormal"] = finish(sequence([pluck("C6", 0.12), pluck("E6", 0.18), pluck("G6", 0.3)]),
                                     "valid_word.ogg")
    made["_sfxValidAmazing"] = finish(mix([sequence([pluck(n, 0.09) for n in ("C6", "E6", "G6")] + [pluck("C7", 0.5)]),
                                           delayed(bell("C7", 0.6, gain=-18), 0.27)]),
                                      "valid_amazing.ogg")
    made["_sfxWrongWord"] = finish(sequence([tone(0.12, "triangle", "E3", gain=-6, effects=("fade", "0", "0.12", "0.04")),
                                             tone(0.22, "triangle", "C3", gain=-6, effects=("fade", "0", "0.22", "0.15"))]),
                                   "wrong_word.ogg", reverb=False)
    knock = tone(0.05, "sine", "700", gain=-6, effects=("fade", "0", "0.05", "0.045"))
    made["_sfx_slide_button_6"] = finish(sequence([knock, silence(0.06), knock]), "repeated_word.ogg", reverb=False)
    made["_sfxLinks"] = [finish(pluck(note, 0.25, gain=-6), f"link_{i + 1:02d}.ogg", reverb=False)
                         for i, note in enumerate(LINK_NOTES)]
    made["_sfxHint"] = finish(mix([tone(0.35, "sine", "800-1600", gain=-10, effects=("tremolo", "18", "60", "fade", "0", "0.35", "0.2")),
                                   delayed(bell("G6", 0.3), 0.15)]), "hint.ogg")
    made["_sfxMegaHint"] = finish(mix([tone(0.6, "sine", "400-2000", gain=-10, effects=("tremolo", "20", "60", "fade", "0", "0.6", "0.3")),
                                       delayed(bell("C7", 0.5), 0.3), delayed(bell("E7", 0.45), 0.38),
                                       delayed(bell("G7", 0.4), 0.46)]), "mega_hint.ogg")
    made["_sfxShuffle"] = finish(tone(0.45, "pinknoise", gain=-10, effects=("sinc", "600-3000", "fade", "0.15", "0.45", "0.25")),
                                 "shuffle.ogg", reverb=False)
    made["_sfxCoinAddUp"] = finish(sequence([bell("B6", 0.08, gain=-8), bell("E7", 0.35, gain=-8)]), "coin_add_up.ogg")
    made["_sfxGiftBoxOpen"] = finish(mix([bell("G6", 0.5), delayed(bell("B6", 0.45), 0.06), delayed(bell("D7", 0.4), 0.12)]),
                                     "star_coins.ogg")
    made["_sfxCoinBurst"] = finish(mix([delayed(bell(n, 0.25, gain=-12), i * 0.05)
                                        for i, n in enumerate(("E7", "B6", "G7", "E7", "C7", "A6", "E7"))]),
                                   "coin_burst.ogg")
    made["_sfx_twinkle_glass_bell_2"] = finish(mix([bell("C7", 0.7), delayed(bell("G7", 0.6, gain=-16), 0.08)]),
                                               "twinkle_bell.ogg")
    made["_sfxSlotButton"] = finish(sequence([tone(0.04, "sine", "1000", gain=-6), tone(0.15, "sine", "500-900", gain=-8,
                                                                                      effects=("fade", "0", "0.15", "0.1"))]),
                                    "slot_button.ogg", reverb=False)
    tick = tone(0.02, "sine", "1500", gain=-10, effects=("fade", "0", "0.02", "0.018"))
    made["_sfxSlotSpin"] = finish(sequence([x for gap in (0.05, 0.05, 0.06, 0.06, 0.07, 0.08, 0.09, 0.1, 0.12, 0.14)
                                            for x in (tick, silence(gap))]), "slot_spin.ogg", reverb=False)
    made["_sfxSlotStop"] = finish(mix([tone(0.12, "sine", "180-90", gain=-4, effects=("fade", "0", "0.12", "0.1")),
                                       delayed(bell("E6", 0.4), 0.05), delayed(bell("A6", 0.4), 0.1)]), "slot_stop.ogg")
    made["_sfxSlotReward"] = finish(mix([sequence([pluck(n, 0.1) for n in ("G5", "C6", "E6")] + [pluck("G6", 0.7)]),
                                         delayed(mix([bell("C6", 0.8, -16), bell("E6", 0.8, -16), bell("G6", 0.8, -16)]), 0.3)]),
                                    "chest_open.ogg")
    made["_sfxLevelComplete"] = finish(mix([sequence([pluck(n, 0.14) for n in ("C5", "E5", "G5", "C6", "E6")] + [pluck("G6", 0.9)]),
                                            delayed(mix([bell("C5", 1.2, -14), bell("G5", 1.2, -16), bell("E6", 1.2, -18)]), 0.7)]),
                                       "level_complete.ogg")
    made["_sfx_points_ticker_bonus_score_reward_single_03"] = finish(
        sequence([bell(f"{f}", 0.05, gain=-10) for f in (900, 1000, 1100, 1200, 1350, 1500, 1700, 1900)] + [bell("2100", 0.25, gain=-10)]),
        "points_ticker.ogg")
    jingle = tone(0.12, "whitenoise", gain=-14, effects=("highpass", "5000", "tremolo", "40", "90", "fade", "0", "0.12", "0.1"))
    made["_sfx_sleigh_bells_hit_single"] = finish(mix([jingle, delayed(jingle, 0.07), bell("A6", 0.35, gain=-14),
                                                       delayed(bell("E7", 0.3, gain=-16), 0.05)]), "bonus_word.ogg")
    return made


# Music ---------------------------------------------------------------------------------------------

CHORDS = {"C": ["C3", "C4", "E4", "G4"], "Am": ["A2", "A3", "C4", "E4"], "F": ["F2", "F3", "A3", "C4"],
          "G": ["G2", "G3", "B3", "D4"], "Dm": ["D3", "D4", "F4", "A4"], "Bb": ["A#2", "A#3", "D4", "F4"],
          "Em": ["E3", "E4", "G4", "B4"]}


def note_up(note, octaves):
    return note[:-1] + str(int(note[-1]) + octaves)


def track(name, progression, bars, beat, arpeggio):
    """Bass on beats 1 and 3, a soft sustained chord, and an eighth-note arpeggio over it."""
    bar = beat * 4
    bass, pad, arp = [], [], []
    for i in range(bars):
        root, *triad = CHORDS[progression[i % len(progression)]]
        bass += [tone(beat * 2, "sine", root, gain=-8, effects=("fade", "0.01", str(beat * 2), str(beat * 1.5)))] * 2
        chord = mix([tone(bar, "sine", n, gain=-22, effects=("fade", "0.3", str(bar), "0.6")) for n in triad])
        pad.append(chord)
        pattern = [note_up(triad[k], 1) for k in arpeggio]
        arp += [pluck(n, beat / 2, gain=-14 if k % 2 else -11) for k, n in enumerate(pattern)]
    voices = [sequence(bass), sequence(pad), sequence(arp)]
    return finish(mix(voices), f"music/{name}.ogg", quality="1", loop=True)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    try:
        manifest = {"clips": clips(), "musics": [
            track("calm_garden", ["C", "Am", "F", "G"], 16, 0.75, [0, 1, 2, 1, 0, 1, 2, 1]),
            track("bright_morning", ["F", "Dm", "Bb", "C"], 16, 0.625, [0, 2, 1, 2, 0, 2, 1, 2]),
        ]}
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    with open(os.path.join(OUT_DIR, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    total = sum(os.path.getsize(os.path.join(root, f)) for root, _, files in os.walk(OUT_DIR) for f in files)
    print(f"{OUT_DIR}: {total} bytes")


if __name__ == "__main__":
    main()
