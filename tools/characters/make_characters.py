#!/usr/bin/env python3
"""Writes the six character files (resources/characters/*.acs).

Each character is drawn here as layered SVG: named groups (body, arms, head,
eyes, mouth shapes, props) that the program moves with the timed poses of the
animations below. The file format is described in docs/characters.md.

    tools/characters/make_characters.py [OUTPUT_DIR]
"""
import os
import sys

W, H = 200, 240
NS = "urn:brainlark:character"

# ---------------------------------------------------------------- shared parts

def eyes(cx, cy, gap=15, r=8, iris="#3a2a1a", lid="#000"):
    """Open eyes, closed eyes (blink) and wide eyes (surprise)."""
    open_ = wide = ""
    for x in (cx - gap, cx + gap):
        open_ += (f'<ellipse cx="{x}" cy="{cy}" rx="{r*0.8:.1f}" ry="{r}" fill="#fff" stroke="{lid}" stroke-width="1.5"/>'
                  f'<circle cx="{x+1}" cy="{cy+1}" r="{r*0.5:.1f}" fill="{iris}"/>'
                  f'<circle cx="{x+2.5}" cy="{cy-1.5}" r="{r*0.18:.1f}" fill="#fff"/>')
        wide += (f'<ellipse cx="{x}" cy="{cy-1}" rx="{r}" ry="{r*1.3:.1f}" fill="#fff" stroke="{lid}" stroke-width="1.5"/>'
                 f'<circle cx="{x}" cy="{cy-1}" r="{r*0.4:.1f}" fill="{iris}"/>'
                 f'<circle cx="{x+1.5}" cy="{cy-3}" r="{r*0.15:.1f}" fill="#fff"/>')
    closed = "".join(f'<path d="M{x-r*0.8:.1f},{cy} Q{x},{cy+r*0.7:.1f} {x+r*0.8:.1f},{cy}" fill="none" stroke="{lid}" stroke-width="2.2" stroke-linecap="round"/>'
                     for x in (cx - gap, cx + gap))
    return {"eyes-open": open_, "eyes-closed": closed, "eyes-wide": wide}


def mouths(cx, cy, w=12, lip="#7a2320", inside="#5a1010", tongue="#e86a6a"):
    """The four speaking shapes plus a smile at rest."""
    return {
        "mouth-closed": f'<path d="M{cx-w},{cy-2} Q{cx},{cy+7} {cx+w},{cy-2}" fill="none" stroke="{lip}" stroke-width="2.6" stroke-linecap="round"/>',
        "mouth-narrow": f'<path d="M{cx-w*0.8:.1f},{cy-1} Q{cx},{cy+7} {cx+w*0.8:.1f},{cy-1} Q{cx},{cy+2} {cx-w*0.8:.1f},{cy-1}Z" fill="{inside}" stroke="{lip}" stroke-width="2"/>',
        "mouth-open": (f'<path d="M{cx-w*0.85:.1f},{cy-2} Q{cx},{cy+16} {cx+w*0.85:.1f},{cy-2} Q{cx},{cy+1} {cx-w*0.85:.1f},{cy-2}Z" fill="{inside}" stroke="{lip}" stroke-width="2"/>'
                       f'<ellipse cx="{cx}" cy="{cy+7}" rx="{w*0.4:.1f}" ry="3" fill="{tongue}"/>'),
        "mouth-round": f'<ellipse cx="{cx}" cy="{cy+3}" rx="{w*0.45:.1f}" ry="{w*0.55:.1f}" fill="{inside}" stroke="{lip}" stroke-width="2"/>',
    }


def sparkles(color="#ffd23f"):
    def star(x, y, s):
        return (f'<path d="M{x},{y-s} L{x+s*0.3:.1f},{y-s*0.3:.1f} L{x+s},{y} L{x+s*0.3:.1f},{y+s*0.3:.1f} L{x},{y+s} '
                f'L{x-s*0.3:.1f},{y+s*0.3:.1f} L{x-s},{y} L{x-s*0.3:.1f},{y-s*0.3:.1f}Z" fill="{color}" stroke="#e08a00" stroke-width="1"/>')
    return star(28, 40, 11) + star(172, 34, 9) + star(18, 110, 7) + star(182, 100, 10) + star(100, 8, 7)


def confetti():
    cols = ["#ff5a5a", "#ffd23f", "#4cc9f0", "#7bd389", "#c77dff"]
    out = ""
    pts = [(22, 30), (50, 12), (150, 16), (178, 40), (14, 80), (186, 86), (40, 56), (160, 62), (100, 4), (75, 24), (128, 26)]
    for i, (x, y) in enumerate(pts):
        out += f'<rect x="{x}" y="{y}" width="7" height="4" rx="1" fill="{cols[i % 5]}" transform="rotate({i*37} {x+3} {y+2})"/>'
    return out + sparkles()


def book(color="#c0392b"):
    return (f'<g><path d="M52,150 L100,158 L148,150 L148,192 L100,200 L52,192Z" fill="{color}" stroke="#5a1a10" stroke-width="2"/>'
            '<path d="M56,148 L100,156 L144,148 L144,188 L100,196 L56,188Z" fill="#fffbe8" stroke="#8a7a5a" stroke-width="1.2"/>'
            '<line x1="100" y1="156" x2="100" y2="196" stroke="#8a7a5a" stroke-width="1.5"/>'
            + "".join(f'<line x1="{a}" y1="{y}" x2="{b}" y2="{y+3}" stroke="#9aa" stroke-width="1.2"/>' for a, b in ((62, 94),) for y in (162, 170, 178))
            + "".join(f'<line x1="{a}" y1="{y+3}" x2="{b}" y2="{y}" stroke="#9aa" stroke-width="1.2"/>' for a, b in ((106, 138),) for y in (162, 170, 178))
            + '</g>')


def note_bubble():
    """Little music notes for the announce animation."""
    return ('<g fill="#5a3fc0"><path d="M160,40 v-22 l14,-4 v20" fill="none" stroke="#5a3fc0" stroke-width="2.5"/>'
            '<ellipse cx="156" cy="41" rx="5" ry="4"/><ellipse cx="170" cy="35" rx="5" ry="4"/>'
            '<path d="M30,52 v-18" stroke="#5a3fc0" stroke-width="2.5"/><ellipse cx="26" cy="53" rx="5" ry="4"/></g>')


def hand(x, y, skin, r=8):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{skin}" stroke="#00000055" stroke-width="1.2"/>'


def sleeve_arm(side, color, skin, dark, shoulder=(70, 128), length=52):
    """An arm hanging from the shoulder, a little away from the body."""
    sx, sy = shoulder
    d = -1 if side == "left" else 1
    ex, ey = sx + d * 14, sy + length
    return (f'<path d="M{sx-9},{sy-4} L{sx+9},{sy-4} L{ex+d*10+ (0)},{ey} L{ex-d*12},{ey}Z" fill="{color}" stroke="{dark}" stroke-width="2" stroke-linejoin="round"/>'
            + hand(ex, ey + 6, skin))

# ------------------------------------------------------------------ characters

def merlin():
    skin, robe, dark, beard = "#f6c9a0", "#3d5afe", "#1a237e", "#f4f4f4"
    star = lambda x, y, s: f'<path d="M{x},{y-s} L{x+s*0.35:.1f},{y-s*0.3:.1f} L{x+s},{y-s*0.2:.1f} L{x+s*0.45:.1f},{y+s*0.25:.1f} L{x+s*0.6:.1f},{y+s} L{x},{y+s*0.5:.1f} L{x-s*0.6:.1f},{y+s} L{x-s*0.45:.1f},{y+s*0.25:.1f} L{x-s},{y-s*0.2:.1f} L{x-s*0.35:.1f},{y-s*0.3:.1f}Z" fill="#ffd23f"/>'
    parts = {
        "body": (f'<path d="M100,104 C70,106 58,150 48,236 L152,236 C142,150 130,106 100,104Z" fill="{robe}" stroke="{dark}" stroke-width="2.5"/>'
                 + star(78, 190, 7) + star(122, 214, 6) + star(112, 160, 5) + star(70, 224, 4)
                 + '<path d="M60,236 Q100,226 140,236" fill="none" stroke="#ffd23f" stroke-width="4"/>'),
        "arm-left": sleeve_arm("left", robe, skin, dark),
        "arm-right": sleeve_arm("right", robe, skin, dark, (130, 128))
        + '<g><line x1="150" y1="188" x2="170" y2="150" stroke="#8d5524" stroke-width="4" stroke-linecap="round"/>' + star(171, 146, 8) + '</g>',
        "head": (f'<ellipse cx="100" cy="86" rx="30" ry="32" fill="{skin}" stroke="#c48a5a" stroke-width="2"/>'
                 f'<path d="M72,92 Q70,150 100,160 Q130,150 128,92 Q116,104 100,102 Q84,104 72,92Z" fill="{beard}" stroke="#c8c8c8" stroke-width="1.5"/>'
                 '<ellipse cx="100" cy="92" rx="6" ry="5" fill="#f0a080"/>'
                 '<circle cx="80" cy="96" r="5" fill="#ff9a9a" opacity="0.6"/><circle cx="120" cy="96" r="5" fill="#ff9a9a" opacity="0.6"/>'
                 '<path d="M78,70 Q86,64 94,70 M106,70 Q114,64 122,70" fill="none" stroke="#e6e6e6" stroke-width="4" stroke-linecap="round"/>'),
        "hat": (f'<path d="M58,64 Q100,52 142,64 Q128,56 122,48 L104,0 Q98,-2 96,4 L78,48 Q72,56 58,64Z" fill="{robe}" stroke="{dark}" stroke-width="2.5"/>'
                '<path d="M62,63 Q100,54 138,63" fill="none" stroke="#ffd23f" stroke-width="5"/>'
                + star(100, 34, 8) + '<path d="M84,24 a7,7 0 1,0 8,10 a5.5,5.5 0 1,1 -8,-10Z" fill="#fff59d"/>'),
    }
    parts.update(eyes(100, 80, 13, 7))
    parts.update(mouths(100, 110, 11))
    return dict(name="Merlin", voice=("en+m3", 150, 32, 45), parts=parts, head_pivot=(100, 116),
                order=["body", "arm-left", "arm-right", "head", "eyes-open", "eyes-closed", "eyes-wide",
                       "mouth-closed", "mouth-narrow", "mouth-open", "mouth-round", "hat"])


def ozzar():
    skin, robe, dark = "#f2c29b", "#8e24aa", "#4a0e5c"
    parts = {
        "body": (f'<path d="M100,106 C72,108 60,150 50,236 L150,236 C140,150 128,108 100,106Z" fill="{robe}" stroke="{dark}" stroke-width="2.5"/>'
                 '<path d="M76,150 L124,150 L120,162 L80,162Z" fill="#ff9800" stroke="#b35c00" stroke-width="1.5"/>'
                 '<path d="M96,162 L92,200 L100,196 L108,200 L104,162Z" fill="#ff9800" stroke="#b35c00" stroke-width="1.5"/>'
                 + "".join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#e1bee7"/>' for x, y in ((70, 200), (130, 190), (84, 222), (118, 226), (100, 180)))),
        "arm-left": sleeve_arm("left", robe, skin, dark)
        + '<g><line x1="50" y1="236" x2="62" y2="120" stroke="#6d4c41" stroke-width="5" stroke-linecap="round"/>'
          '<circle cx="62" cy="114" r="10" fill="#80deea" stroke="#00838f" stroke-width="2"/><circle cx="59" cy="110" r="3" fill="#fff"/></g>',
        "arm-right": sleeve_arm("right", robe, skin, dark, (130, 128)),
        "head": (f'<ellipse cx="100" cy="88" rx="29" ry="30" fill="{skin}" stroke="#c48a5a" stroke-width="2"/>'
                 '<path d="M76,100 Q80,130 100,136 Q120,130 124,100 Q112,112 100,110 Q88,112 76,100Z" fill="#9e9e9e" stroke="#757575" stroke-width="1.5"/>'
                 '<path d="M84,104 Q100,96 116,104 Q108,108 100,104 Q92,108 84,104Z" fill="#757575"/>'
                 '<ellipse cx="100" cy="95" rx="5" ry="6" fill="#e8a07a"/>'
                 '<circle cx="79" cy="98" r="5" fill="#ff9a9a" opacity="0.55"/><circle cx="121" cy="98" r="5" fill="#ff9a9a" opacity="0.55"/>'),
        "glasses": ('<g fill="none" stroke="#5d4037" stroke-width="2.2"><circle cx="87" cy="82" r="10"/><circle cx="113" cy="82" r="10"/>'
                    '<path d="M97,82 Q100,79 103,82 M77,80 L71,76 M123,80 L129,76"/></g>'),
        "hat": (f'<ellipse cx="100" cy="62" rx="52" ry="11" fill="{robe}" stroke="{dark}" stroke-width="2.5"/>'
                f'<path d="M74,60 Q76,30 92,14 Q104,4 122,10 Q108,14 110,26 Q118,44 126,60Z" fill="{robe}" stroke="{dark}" stroke-width="2.5"/>'
                '<path d="M75,56 Q100,62 125,56 L124,48 Q100,54 76,48Z" fill="#ff9800"/>'
                '<circle cx="122" cy="10" r="5" fill="#ffd23f" stroke="#e08a00" stroke-width="1"/>'),
    }
    parts.update(eyes(100, 82, 13, 6.5, iris="#2e7d32"))
    parts.update(mouths(100, 116, 9))
    return dict(name="Ozzar", voice=("en+m7", 135, 22, 55), parts=parts, head_pivot=(100, 118),
                order=["body", "arm-left", "arm-right", "head", "eyes-open", "eyes-closed", "eyes-wide",
                       "glasses", "mouth-closed", "mouth-narrow", "mouth-open", "mouth-round", "hat"])


def santa():
    skin, red, dark = "#f8cfae", "#e53935", "#8e1b1b"
    parts = {
        "body": (f'<path d="M100,106 C60,108 46,160 50,236 L150,236 C154,160 140,108 100,106Z" fill="{red}" stroke="{dark}" stroke-width="2.5"/>'
                 '<rect x="48" y="180" width="104" height="16" fill="#212121"/><rect x="90" y="178" width="20" height="20" rx="2" fill="none" stroke="#ffd23f" stroke-width="4"/>'
                 '<rect x="95" y="112" width="10" height="68" fill="#fafafa"/><rect x="95" y="196" width="10" height="40" fill="#fafafa"/>'
                 '<path d="M48,232 Q100,224 152,232 L152,238 L48,238Z" fill="#fafafa"/>'),
        "arm-left": sleeve_arm("left", red, "#fafafa", dark, (66, 130)),
        "arm-right": sleeve_arm("right", red, "#fafafa", dark, (134, 130)),
        "head": (f'<ellipse cx="100" cy="88" rx="30" ry="30" fill="{skin}" stroke="#d19a70" stroke-width="2"/>'
                 '<path d="M68,90 Q62,140 100,152 Q138,140 132,90 Q122,108 100,106 Q78,108 68,90Z" fill="#fafafa" stroke="#cfcfcf" stroke-width="1.5"/>'
                 '<path d="M80,104 Q90,96 100,102 Q110,96 120,104 Q110,110 100,106 Q90,110 80,104Z" fill="#f0f0f0" stroke="#cfcfcf" stroke-width="1.2"/>'
                 '<circle cx="100" cy="94" r="7" fill="#ff8a80"/>'
                 '<circle cx="78" cy="96" r="6" fill="#ff8a80" opacity="0.6"/><circle cx="122" cy="96" r="6" fill="#ff8a80" opacity="0.6"/>'
                 '<path d="M80,70 Q88,66 96,70 M104,70 Q112,66 120,70" fill="none" stroke="#fafafa" stroke-width="4" stroke-linecap="round"/>'),
        "hat": (f'<path d="M68,66 Q72,26 112,22 Q140,24 150,56 L138,62 Q132,40 116,40 Q100,44 132,66Z" fill="{red}" stroke="{dark}" stroke-width="2"/>'
                '<rect x="64" y="58" width="74" height="14" rx="7" fill="#fafafa" stroke="#cfcfcf" stroke-width="1.5"/>'
                '<circle cx="148" cy="60" r="9" fill="#fafafa" stroke="#cfcfcf" stroke-width="1.5"/>'),
    }
    parts.update(eyes(100, 82, 13, 6.5, iris="#1565c0"))
    parts.update(mouths(100, 113, 10))
    return dict(name="Santa", voice=("en+m1", 140, 18, 40), parts=parts, head_pivot=(100, 120),
                order=["body", "arm-left", "arm-right", "head", "eyes-open", "eyes-closed", "eyes-wide",
                       "mouth-closed", "mouth-narrow", "mouth-open", "mouth-round", "hat"])


def genie():
    skin, dark, vest = "#4fc3f7", "#0277bd", "#ffca28"
    parts = {
        "body": ('<path d="M100,190 Q70,200 90,214 Q120,226 96,238 Q140,230 118,212 Q100,200 124,190Z" fill="#81d4fa" stroke="#0288d1" stroke-width="2"/>'
                 f'<path d="M100,104 C68,108 62,140 72,176 Q100,200 128,176 C138,140 132,108 100,104Z" fill="{skin}" stroke="{dark}" stroke-width="2.5"/>'
                 f'<path d="M74,118 Q84,150 80,176 L90,180 Q96,140 94,110Z M126,118 Q116,150 120,176 L110,180 Q104,140 106,110Z" fill="{vest}" stroke="#c79100" stroke-width="1.5"/>'
                 '<path d="M72,170 Q100,188 128,170 L128,182 Q100,198 72,182Z" fill="#ab47bc" stroke="#6a1b9a" stroke-width="1.5"/>'),
        "arm-left": ('<path d="M66,122 Q48,140 52,176 L64,176 Q62,146 78,132Z" fill="#4fc3f7" stroke="#0277bd" stroke-width="2"/>'
                     '<rect x="50" y="166" width="16" height="6" rx="2" fill="#ffca28"/>' + hand(58, 182, skin, 8)),
        "arm-right": ('<path d="M134,122 Q152,140 148,176 L136,176 Q138,146 122,132Z" fill="#4fc3f7" stroke="#0277bd" stroke-width="2"/>'
                      '<rect x="134" y="166" width="16" height="6" rx="2" fill="#ffca28"/>' + hand(142, 182, skin, 8)),
        "head": (f'<ellipse cx="100" cy="84" rx="28" ry="30" fill="{skin}" stroke="{dark}" stroke-width="2"/>'
                 f'<ellipse cx="71" cy="86" rx="6" ry="9" fill="{skin}" stroke="{dark}" stroke-width="1.5"/><ellipse cx="129" cy="86" rx="6" ry="9" fill="{skin}" stroke="{dark}" stroke-width="1.5"/>'
                 '<circle cx="70" cy="98" r="3.5" fill="#ffca28"/><circle cx="130" cy="98" r="3.5" fill="#ffca28"/>'
                 '<path d="M96,90 Q100,98 104,90" fill="none" stroke="#0277bd" stroke-width="2"/>'
                 '<path d="M78,64 Q88,58 96,64 M104,64 Q112,58 122,64" fill="none" stroke="#1a237e" stroke-width="3.5" stroke-linecap="round"/>'
                 '<path d="M90,58 Q84,46 96,40 Q100,22 110,30 Q104,40 112,46 Q114,56 108,58Z" fill="#1a237e"/>'
                 '<path d="M110,30 Q124,18 120,6" fill="none" stroke="#1a237e" stroke-width="5" stroke-linecap="round"/>'
                 '<circle cx="80" cy="96" r="4.5" fill="#f48fb1" opacity="0.6"/><circle cx="120" cy="96" r="4.5" fill="#f48fb1" opacity="0.6"/>'),
    }
    parts.update(eyes(100, 78, 12, 7, iris="#4a148c"))
    parts.update(mouths(100, 102, 11))
    return dict(name="Genie", voice=("en+m2", 175, 60, 80), parts=parts, head_pivot=(100, 112),
                order=["body", "arm-left", "arm-right", "head", "eyes-open", "eyes-closed", "eyes-wide",
                       "mouth-closed", "mouth-narrow", "mouth-open", "mouth-round"])


def eman():
    metal, dark, accent = "#ffb74d", "#e65100", "#26c6da"
    parts = {
        "body": ('<rect x="84" y="198" width="12" height="34" rx="3" fill="#90a4ae" stroke="#455a64" stroke-width="2"/>'
                 '<rect x="104" y="198" width="12" height="34" rx="3" fill="#90a4ae" stroke="#455a64" stroke-width="2"/>'
                 '<rect x="76" y="228" width="24" height="10" rx="4" fill="#455a64"/><rect x="100" y="228" width="24" height="10" rx="4" fill="#455a64"/>'
                 f'<rect x="66" y="118" width="68" height="86" rx="16" fill="{metal}" stroke="{dark}" stroke-width="2.5"/>'
                 f'<circle cx="100" cy="154" r="20" fill="{accent}" stroke="#00838f" stroke-width="2.5"/>'
                 '<path d="M108,140 L94,140 L94,168 L108,168 M94,154 L105,154" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
                 '<circle cx="78" cy="192" r="3" fill="#e65100"/><circle cx="122" cy="192" r="3" fill="#e65100"/>'),
        "arm-left": ('<rect x="48" y="124" width="18" height="56" rx="9" fill="#ffcc80" stroke="#e65100" stroke-width="2"/>'
                     '<circle cx="57" cy="186" r="10" fill="#90a4ae" stroke="#455a64" stroke-width="2"/>'),
        "arm-right": ('<rect x="134" y="124" width="18" height="56" rx="9" fill="#ffcc80" stroke="#e65100" stroke-width="2"/>'
                      '<circle cx="143" cy="186" r="10" fill="#90a4ae" stroke="#455a64" stroke-width="2"/>'),
        "head": ('<line x1="100" y1="44" x2="100" y2="22" stroke="#455a64" stroke-width="3"/>'
                 '<circle cx="100" cy="18" r="7" fill="#ff5252" stroke="#b71c1c" stroke-width="2"/><circle cx="98" cy="16" r="2" fill="#fff"/>'
                 f'<rect x="62" y="44" width="76" height="68" rx="18" fill="{metal}" stroke="{dark}" stroke-width="2.5"/>'
                 '<rect x="56" y="68" width="8" height="20" rx="3" fill="#90a4ae"/><rect x="136" y="68" width="8" height="20" rx="3" fill="#90a4ae"/>'
                 '<rect x="70" y="54" width="60" height="50" rx="12" fill="#263238" stroke="#455a64" stroke-width="2"/>'
                 '<circle cx="80" cy="92" r="4" fill="#ff8a80" opacity="0.7"/><circle cx="120" cy="92" r="4" fill="#ff8a80" opacity="0.7"/>'),
    }
    glow = accent
    parts["eyes-open"] = (f'<ellipse cx="87" cy="74" rx="7" ry="9" fill="{glow}"/><ellipse cx="113" cy="74" rx="7" ry="9" fill="{glow}"/>'
                          '<circle cx="89" cy="71" r="2.5" fill="#fff"/><circle cx="115" cy="71" r="2.5" fill="#fff"/>')
    parts["eyes-closed"] = f'<path d="M80,76 Q87,70 94,76 M106,76 Q113,70 120,76" fill="none" stroke="{glow}" stroke-width="3.5" stroke-linecap="round"/>'
    parts["eyes-wide"] = (f'<circle cx="87" cy="73" r="10" fill="{glow}"/><circle cx="113" cy="73" r="10" fill="{glow}"/>'
                          '<circle cx="87" cy="73" r="3" fill="#fff"/><circle cx="113" cy="73" r="3" fill="#fff"/>')
    parts.update(mouths(100, 90, 11, lip=glow, inside="#00acc1", tongue="#b2ebf2"))
    return dict(name="E-Man", voice=("en+klatt2", 165, 45, 20), parts=parts, head_pivot=(100, 114),
                order=["body", "arm-left", "arm-right", "head", "eyes-open", "eyes-closed", "eyes-wide",
                       "mouth-closed", "mouth-narrow", "mouth-open", "mouth-round"])


def peedy():
    green, dark, belly = "#43a047", "#1b5e20", "#c5e1a5"
    parts = {
        "body": ('<path d="M92,196 L74,238 L88,238 L98,204Z M108,196 L120,238 L132,236 L112,202Z" fill="#1e88e5" stroke="#0d47a1" stroke-width="1.5"/>'
                 '<path d="M96,200 L100,236 L110,236 L106,200Z" fill="#e53935" stroke="#8e1b1b" stroke-width="1.5"/>'
                 f'<ellipse cx="100" cy="160" rx="40" ry="48" fill="{green}" stroke="{dark}" stroke-width="2.5"/>'
                 f'<ellipse cx="100" cy="170" rx="24" ry="32" fill="{belly}"/>'
                 '<path d="M86,206 l-6,10 M92,208 l0,10 M108,208 l0,10 M114,206 l6,10" stroke="#ff8f00" stroke-width="3.5" stroke-linecap="round"/>'),
        "arm-left": f'<path d="M64,132 Q40,160 52,204 Q64,196 70,176 Q76,150 74,136Z" fill="#2e7d32" stroke="{dark}" stroke-width="2"/>'
                    '<path d="M54,196 Q58,180 64,170 M58,200 Q64,186 68,178" stroke="#fbc02d" stroke-width="3" fill="none"/>',
        "arm-right": f'<path d="M136,132 Q160,160 148,204 Q136,196 130,176 Q124,150 126,136Z" fill="#2e7d32" stroke="{dark}" stroke-width="2"/>'
                     '<path d="M146,196 Q142,180 136,170 M142,200 Q136,186 132,178" stroke="#fbc02d" stroke-width="3" fill="none"/>',
        "head": ('<path d="M88,52 Q80,22 96,14 Q96,32 102,40 Q104,18 118,14 Q110,34 112,52Z" fill="#e53935" stroke="#8e1b1b" stroke-width="1.5"/>'
                 f'<ellipse cx="100" cy="82" rx="34" ry="34" fill="{green}" stroke="{dark}" stroke-width="2.5"/>'
                 '<ellipse cx="84" cy="82" rx="14" ry="16" fill="#fff9c4"/><ellipse cx="116" cy="82" rx="14" ry="16" fill="#fff9c4"/>'),
        "beak-top": '<path d="M90,92 Q100,84 112,92 Q116,106 100,118 Q102,104 90,92Z" fill="#ffb300" stroke="#e65100" stroke-width="2"/>',
    }
    parts.update(eyes(100, 80, 16, 8, iris="#000"))
    # The lower half of the beak opens to speak.
    jaw = lambda drop, w=1.0: (f'<path d="M{92-2*w:.0f},{100} Q100,{104+drop} {108+2*w:.0f},{100} Q104,{110+drop} 100,{112+drop} Q96,{110+drop} {92-2*w:.0f},100Z" '
                               'fill="#ffa000" stroke="#e65100" stroke-width="2"/>')
    parts["mouth-closed"] = jaw(0)
    parts["mouth-narrow"] = '<path d="M94,104 Q100,108 106,104 L104,110 L96,110Z" fill="#8e1b1b"/>' + jaw(4)
    parts["mouth-open"] = '<path d="M92,104 Q100,110 108,104 L106,116 L94,116Z" fill="#8e1b1b"/><ellipse cx="100" cy="112" rx="4" ry="2.5" fill="#ef9a9a"/>' + jaw(9, 1.5)
    parts["mouth-round"] = '<ellipse cx="100" cy="108" rx="5" ry="5" fill="#8e1b1b"/>' + jaw(6, 0.5)
    return dict(name="Peedy", voice=("en+f4", 185, 85, 90), parts=parts, head_pivot=(100, 116),
                order=["body", "arm-left", "arm-right", "head", "eyes-open", "eyes-closed", "eyes-wide",
                       "mouth-closed", "mouth-narrow", "mouth-open", "mouth-round", "beak-top"])

# ------------------------------------------------------------------ animations

def pose(ms, hold=0, mouth=None, eyes=None, props=None, **moves):
    return dict(ms=ms, hold=hold, mouth=mouth, eyes=eyes, props=props, moves=moves)


def animations():
    a = {}
    a["Showing"] = [pose(0, moves=None, all=(0, 0, 20, 0.05)), pose(220, all=(0, 0, -6, 1.1), props="sparkles"),
                    pose(160, props="sparkles", all=(0, 0, 0, 1.0)), pose(200, 150)]
    a["Hiding"] = [pose(140, all=(0, 0, -6, 1.08), eyes="closed"), pose(260, eyes="closed", all=(0, 0, 30, 0.02))]
    # A blink now and then: held poses only, so it costs two drawings.
    a["Idle"] = [pose(0, 140, eyes="closed"), pose(0, 180), pose(0, 120, eyes="closed"), pose(0, 100)]
    a["Surprised"] = [pose(120, eyes="wide", mouth="round", all=(0, 0, -12, 1), **{"arm-left": (50, 0, 0, 1), "arm-right": (-50, 0, 0, 1)}, head=(-4, 0, -4, 1)),
                      pose(120, 500, eyes="wide", mouth="round", all=(0, 0, 0, 1), **{"arm-left": (60, 0, 0, 1), "arm-right": (-60, 0, 0, 1)}, head=(4, 0, -4, 1)),
                      pose(300)]
    a["Announce"] = [pose(250, mouth="open", props="notes", **{"arm-right": (-150, 0, 0, 1), "arm-left": (20, 0, 0, 1)}, head=(-8, 0, 0, 1)),
                     pose(200, 300, mouth="round", props="notes", **{"arm-right": (-165, 0, 0, 1), "arm-left": (35, 0, 0, 1)}, head=(-10, 0, -2, 1), all=(0, 0, -4, 1)),
                     pose(300)]
    wave = lambda ang, tilt: pose(160, mouth="open", **{"arm-right": (ang, 0, 0, 1)}, head=(tilt, 0, 0, 1))
    a["Greet"] = [wave(-140, 6), wave(-110, 6), wave(-145, 6), wave(-110, 6), wave(-140, 6),
                  pose(250, all=(0, 0, 0, 1), head=(0, 0, 4, 1)), pose(250, 200)]
    hop = lambda up: pose(160, mouth="open", eyes="closed" if up else None, props="confetti",
                          all=(0, 0, -18 if up else 0, 1), **{"arm-left": (150, 0, 0, 1), "arm-right": (-150, 0, 0, 1)})
    a["Congratulate"] = [hop(True), hop(False), hop(True), hop(False), pose(300)]
    a["RestPose"] = [pose(300)]
    shake = lambda ang: pose(140, mouth="narrow", head=(ang, 0, 0, 1), **{"arm-left": (-20, 0, 0, 1), "arm-right": (20, 0, 0, 1)})
    a["Decline"] = [shake(-14), shake(14), shake(-14), shake(14), pose(300)]
    a["Read"] = [pose(300, props="book", head=(0, 0, 8, 1), **{"arm-left": (-30, 8, 0, 1), "arm-right": (30, -8, 0, 1)}),
                 pose(200, 150, props="book", head=(6, 0, 8, 1), **{"arm-left": (-30, 8, 0, 1), "arm-right": (30, -8, 0, 1)})]
    a["ReadReturn"] = [pose(0, props="book", head=(6, 0, 8, 1), **{"arm-left": (-30, 8, 0, 1), "arm-right": (30, -8, 0, 1)}),
                       pose(250, head=(-4, 0, 0, 1)), pose(250)]
    return a


def write(char, folder, filename):
    parts, order = char["parts"], char["order"]
    pivots = {"all": (100, 236), "head": char["head_pivot"], "arm-left": (70, 128), "arm-right": (130, 128), "body": (100, 236)}
    if char["name"] == "Santa":
        pivots.update({"arm-left": (66, 130), "arm-right": (134, 130)})
    if char["name"] == "E-Man":
        pivots.update({"arm-left": (57, 130), "arm-right": (143, 130)})
    if char["name"] == "Peedy":
        pivots.update({"arm-left": (70, 136), "arm-right": (130, 136)})
    head_children = {"eyes-open", "eyes-closed", "eyes-wide", "mouth-closed", "mouth-narrow", "mouth-open", "mouth-round", "hat", "glasses", "beak-top"}
    props = {"sparkles": sparkles(), "confetti": confetti(), "book": book(), "notes": note_bubble()}
    meta = [f'<character xmlns="{NS}" name="{char["name"]}" format="1">']
    v = char["voice"]
    meta.append(f'  <voice name="{v[0]}" rate="{v[1]}" pitch="{v[2]}" range="{v[3]}"/>')
    layers = list(order) + ["book", "sparkles", "confetti", "notes"]
    for lid in layers:
        attrs = f'id="{lid}"'
        if lid in pivots:
            attrs += f' pivot="{pivots[lid][0]} {pivots[lid][1]}"'
        if lid in head_children:
            attrs += ' parent="head"'
        if lid.startswith("eyes-"):
            attrs += f' when="eyes={lid[5:]}"'
        elif lid.startswith("mouth-"):
            attrs += f' when="mouth={lid[6:]}"'
        elif lid in props:
            attrs += f' when="prop={lid}"'
        meta.append(f"  <layer {attrs}/>")
    for name, poses in animations().items():
        meta.append(f'  <animation name="{name}">')
        for p in poses:
            attrs = f'ms="{p["ms"]}"'
            if p["hold"]:
                attrs += f' hold="{p["hold"]}"'
            for key in ("mouth", "eyes"):
                if p[key]:
                    attrs += f' {key}="{p[key]}"'
            if p["props"]:
                attrs += f' prop="{p["props"]}"'
            moves = "".join(f'<move layer="{lay}" rotate="{m[0]}" dx="{m[1]}" dy="{m[2]}" scale="{m[3]}"/>'
                            for lay, m in (p["moves"] or {}).items() if m is not None)
            meta.append(f"    <pose {attrs}>{moves}</pose>" if moves else f"    <pose {attrs}/>")
        meta.append("  </animation>")
    meta.append("</character>")
    body = [f'<g id="{lid}">{parts.get(lid) or props.get(lid, "")}</g>' for lid in layers]
    svg = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
           f'<metadata>\n' + "\n".join(meta) + '\n</metadata>\n' + "\n".join(body) + "\n</svg>\n")
    with open(os.path.join(folder, filename), "w", encoding="utf-8") as f:
        f.write(svg)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "characters")
    os.makedirs(folder, exist_ok=True)
    for make, filename in ((merlin, "Merlin.acs"), (genie, "Genie.acs"), (eman, "E-Man.acs"),
                           (santa, "Santa.acs"), (ozzar, "ozzar.acs"), (peedy, "peedy.acs")):
        write(make(), folder, filename)


if __name__ == "__main__":
    main()
