#!/usr/bin/env python3
"""Draws the status icons (16x16 SVG) into icons/. Run after changing a drawing:
   python3 resources/draw_icons.py
One palette, one stroke width, simple shapes, so the set stays consistent."""
import os

GREEN, RED, GRAY, YELLOW, ORANGE = "#2e9e44", "#d43c3c", "#9a9a9a", "#e8b400", "#e07b00"
BLUE, PURPLE, DARK, GOLD = "#3a6fc4", "#8a4fc0", "#5f6368", "#d9a400"
W = 'stroke-linecap="round" stroke-linejoin="round"'


def check(c):
    return f'<path d="M3 8.5 L6.5 12 L13 4.5" fill="none" stroke="{c}" stroke-width="2.4" {W}/>'


def disc(c, inner=""):
    return f'<circle cx="8" cy="8" r="6.5" fill="{c}"/>' + inner


WHITE_CHECK = f'<path d="M4.8 8.3 L7.1 10.6 L11.2 5.8" fill="none" stroke="#fff" stroke-width="1.8" {W}/>'
WHITE_CROSS = f'<path d="M5.5 5.5 L10.5 10.5 M10.5 5.5 L5.5 10.5" stroke="#fff" stroke-width="1.8" {W}/>'
WHITE_DASH = f'<path d="M5 8 H11" stroke="#fff" stroke-width="1.8" {W}/>'
WHITE_PLUS = f'<path d="M8 4.8 V11.2 M4.8 8 H11.2" stroke="#fff" stroke-width="1.8" {W}/>'


def person(c, x=8, scale=1.0):
    r = 2.6 * scale
    return (f'<circle cx="{x}" cy="{5.2}" r="{r}" fill="{c}"/>'
            f'<path d="M{x - 4.8 * scale} 14.5 C{x - 4.8 * scale} 10 {x + 4.8 * scale} 10 '
            f'{x + 4.8 * scale} 14.5 Z" fill="{c}"/>')


def key(c):
    return (f'<circle cx="5" cy="8" r="3.2" fill="none" stroke="{c}" stroke-width="2"/>'
            f'<path d="M8 8 H14.5 M12.5 8 V11 M14.5 8 V10.5" fill="none" stroke="{c}" '
            f'stroke-width="2" {W}/>')


def table(c):
    return (f'<rect x="1.5" y="2.5" width="13" height="11" rx="1" fill="#fff" stroke="{c}" '
            f'stroke-width="1.4"/><rect x="1.5" y="2.5" width="13" height="3" fill="{c}"/>'
            f'<path d="M1.5 9 H14.5 M6 5.5 V13.5 M10.5 5.5 V13.5" stroke="{c}" stroke-width="1"/>')


def link(c, broken=False):
    if broken:
        return (f'<path d="M7 5 L5 3 A2.8 2.8 0 0 0 1 7 L3 9 M9 11 L11 13 A2.8 2.8 0 0 0 15 9 L13 7" '
                f'fill="none" stroke="{c}" stroke-width="2" {W}/>')
    return (f'<path d="M6.5 9.5 L9.5 6.5 M7 4.5 L8.5 3 A3 3 0 0 1 13 7.5 L11.5 9 M9 11.5 '
            f'L7.5 13 A3 3 0 0 1 3 8.5 L4.5 7" fill="none" stroke="{c}" stroke-width="2" {W}/>')


def toggle(on):
    c = GREEN if on else GRAY
    knob = 11 if on else 5
    return (f'<rect x="1" y="4" width="14" height="8" rx="4" fill="{c}"/>'
            f'<circle cx="{knob}" cy="8" r="3" fill="#fff"/>')


def lock(closed):
    shackle = "M5 7 V5 A3 3 0 0 1 11 5 V7" if closed else "M5 7 V5 A3 3 0 0 1 11 5"
    c = DARK if closed else GREEN
    return (f'<path d="{shackle}" fill="none" stroke="{c}" stroke-width="1.8"/>'
            f'<rect x="3" y="7" width="10" height="7.5" rx="1.2" fill="{c}"/>')


def triangle(c):
    return (f'<path d="M8 1.8 L15 14 H1 Z" fill="{c}" {W}/>'
            f'<path d="M8 6 V10" stroke="#fff" stroke-width="1.8" {W}/>'
            f'<circle cx="8" cy="12.2" r="1" fill="#fff"/>')


def clock(c):
    return (f'<circle cx="8" cy="8" r="6.2" fill="#fff" stroke="{c}" stroke-width="1.6"/>'
            f'<path d="M8 4.5 V8 L10.5 9.5" fill="none" stroke="{c}" stroke-width="1.6" {W}/>')


DRAWINGS = {
    "check-green": check(GREEN),
    "check-red": check(RED),
    "check-gray": check(GRAY),
    "user": person(BLUE),
    "group": person("#7fa3de", 11, 0.8) + person(BLUE, 6, 0.9),
    "role": f'<path d="M8 1.5 L14 3.8 V8 C14 11.5 11.2 13.8 8 14.8 C4.8 13.8 2 11.5 2 8 V3.8 Z" '
            f'fill="{PURPLE}"/>' + WHITE_CHECK,
    "system": f'<rect x="3" y="3" width="10" height="10" rx="1.5" fill="{DARK}"/>'
              f'<rect x="6" y="6" width="4" height="4" fill="#fff"/>'
              f'<path d="M5.5 1 V3 M10.5 1 V3 M5.5 13 V15 M10.5 13 V15 M1 5.5 H3 M1 10.5 H3 '
              f'M13 5.5 H15 M13 10.5 H15" stroke="{DARK}" stroke-width="1.4"/>',
    "yes": disc(GREEN, WHITE_CHECK),
    "no": disc(RED, WHITE_CROSS),
    "grant": disc(GOLD, WHITE_CHECK),
    "not-applicable": disc(GRAY, WHITE_DASH),
    "object-system": f'<path d="M8 1.5 L14.5 8 L8 14.5 L1.5 8 Z" fill="{DARK}"/>',
    "object-user": f'<path d="M8 1.5 L14.5 8 L8 14.5 L1.5 8 Z" fill="{BLUE}"/>',
    "dot-green": disc(GREEN),
    "dot-yellow": disc(YELLOW),
    "dot-red": disc(RED),
    "dot-orange": disc(ORANGE),
    "dot-gray": disc(GRAY),
    "circle-half": f'<circle cx="8" cy="8" r="6.2" fill="#fff" stroke="{BLUE}" stroke-width="1.6"/>'
                   f'<path d="M8 1.8 A6.2 6.2 0 0 1 8 14.2 Z" fill="{BLUE}"/>',
    "circle-full": disc(BLUE),
    "warning": triangle(YELLOW),
    "clock": clock(BLUE),
    "bolt": f'<path d="M9.5 1 L3 9 H7.5 L6.5 15 L13 7 H8.5 Z" fill="{YELLOW}" {W}/>',
    "once": f'<path d="M13 8 A5 5 0 1 1 10.5 3.7" fill="none" stroke="{BLUE}" stroke-width="1.8" '
            f'{W}/><path d="M9 1.5 L12.5 3.5 L9.5 6" fill="none" stroke="{BLUE}" '
            f'stroke-width="1.8" {W}/>',
    "plus": disc(GREEN, WHITE_PLUS),
    "minus-orange": disc(ORANGE, WHITE_DASH),
    "minus-gray": disc(GRAY, WHITE_DASH),
    "key-gold": key(GOLD),
    "key-blue": key(BLUE),
    "key-purple": key(PURPLE),
    "check-box": f'<rect x="2" y="2" width="12" height="12" rx="2" fill="none" stroke="{GREEN}" '
                 f'stroke-width="1.6"/>' + check(GREEN).replace('2.4', '1.8'),
    "function-key": f'<rect x="2" y="2" width="12" height="12" rx="2" fill="none" stroke="{BLUE}" '
                    f'stroke-width="1.6"/><path d="M5 11 L11 5" stroke="{BLUE}" stroke-width="1.8" '
                    f'{W}/>',
    "index-unique": f'<rect x="2" y="3" width="12" height="10" rx="1.5" fill="{PURPLE}"/>'
                    f'<path d="M8 5.5 V10.5" stroke="#fff" stroke-width="2" {W}/>',
    "index-duplicates": f'<rect x="4" y="2" width="10" height="8" rx="1.5" fill="#7fa3de"/>'
                        f'<rect x="2" y="6" width="10" height="8" rx="1.5" fill="{BLUE}"/>',
    "index-clustered": f'<path d="M2.5 4 H13.5 M2.5 8 H13.5 M2.5 12 H13.5 M2.5 4 V12" '
                       f'stroke="{BLUE}" stroke-width="2" {W}/>',
    "routine-function": f'<circle cx="8" cy="8" r="5.8" fill="none" stroke="{BLUE}" '
                        f'stroke-width="2"/>',
    "routine-procedure": f'<rect x="2.5" y="2.5" width="11" height="11" rx="1.5" fill="none" '
                         f'stroke="{BLUE}" stroke-width="2"/>',
    "routine-method": f'<path d="M8 2.5 L14 13.5 H2 Z" fill="none" stroke="{BLUE}" '
                      f'stroke-width="2" {W}/>',
    "toggle-on": toggle(True),
    "toggle-off": toggle(False),
    "lock-open": lock(False),
    "lock-closed": lock(True),
    "table-green": table(GREEN),
    "table-yellow": table(YELLOW),
    "table-red": table(RED),
    "table-gray": table(GRAY),
    "link-green": link(GREEN),
    "link-yellow": link(YELLOW),
    "link-red": link(RED, broken=True),
    "primary": f'<rect x="2" y="2" width="12" height="12" rx="2" fill="{BLUE}"/>'
               f'<path d="M8 11.5 V4.5 M5 7.5 L8 4.5 L11 7.5" fill="none" stroke="#fff" '
               f'stroke-width="1.8" {W}/>',
    "secondary": f'<rect x="2" y="2" width="12" height="12" rx="2" fill="#fff" stroke="{BLUE}" '
                 f'stroke-width="1.6"/><path d="M8 4.5 V11.5 M5 8.5 L8 11.5 L11 8.5" fill="none" '
                 f'stroke="{BLUE}" stroke-width="1.8" {W}/>',
    "flag-red": f'<path d="M3.5 15 V2" stroke="{DARK}" stroke-width="1.6" {W}/>'
                f'<path d="M4 2.5 H13 L10.5 5.5 L13 8.5 H4 Z" fill="{RED}"/>',
}


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(out, exist_ok=True)
    for name, body in DRAWINGS.items():
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" '
                    f'viewBox="0 0 16 16">{body}</svg>\n')
    with open(os.path.join(os.path.dirname(out), "..", "shell", "resources.qrc"), "w") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/icons">\n')
        for name in sorted(DRAWINGS):
            f.write(f'    <file alias="{name}.svg">../resources/icons/{name}.svg</file>\n')
        f.write('</qresource>\n</RCC>\n')


if __name__ == "__main__":
    main()
