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


# Application states: one glyph per state, colour by kind (green runs, grey idles, red
# stops, orange undoes, purple decided by hand, blue works on storage).
TEAL = "#13918f"


def cylinder(c, x=1, w=8.5, top=3.5, h=9.5):
    rx, ry = w / 2, 1.8
    return (f'<path d="M{x} {top} V{top + h} A{rx} {ry} 0 0 0 {x + w} {top + h} V{top} Z" '
            f'fill="{c}"/><ellipse cx="{x + rx}" cy="{top}" rx="{rx}" ry="{ry}" fill="#fff" '
            f'stroke="{c}" stroke-width="1.2"/>')


def arrow(d, c, width=2):
    return f'<path d="{d}" fill="none" stroke="{c}" stroke-width="{width}" {W}/>'


def small_table(c):
    return (f'<rect x="1" y="5" width="10" height="9.5" rx="1" fill="#fff" stroke="{c}" '
            f'stroke-width="1.3"/><rect x="1" y="5" width="10" height="2.6" fill="{c}"/>'
            f'<path d="M1 11 H11 M5.5 7.6 V14.5" stroke="{c}" stroke-width="1"/>')


def plug(c):
    return (f'<path d="M4 1.5 V4.5 M8 1.5 V4.5" stroke="{c}" stroke-width="1.6" {W}/>'
            f'<path d="M2 4.5 H10 V7 A4 4 0 0 1 2 7 Z" fill="{c}"/>'
            f'<path d="M6 11 V14.5" stroke="{c}" stroke-width="1.8" {W}/>')


def gear(c, cx=8, cy=8):
    teeth = " ".join(f'M{cx} {cy} L{cx + 7 * dx:.2f} {cy + 7 * dy:.2f}' for dx, dy in
                     [(1, 0), (0.707, 0.707), (0, 1), (-0.707, 0.707), (-1, 0),
                      (-0.707, -0.707), (0, -1), (0.707, -0.707)])
    return (f'<path d="{teeth}" stroke="{c}" stroke-width="2.6"/>'
            f'<circle cx="{cx}" cy="{cy}" r="4.6" fill="{c}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="1.9" fill="#fff"/>')


UNDO = 'M5 4.5 H9.5 A3.5 3.5 0 0 1 9.5 11.5 H5 M7 2.2 L4.6 4.5 L7 6.8'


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
    # application states
    "appl-connect-pending": plug(YELLOW) + '<circle cx="12.5" cy="12.5" r="3" fill="#fff" '
                            f'stroke="{ORANGE}" stroke-width="1.2"/>'
                            + arrow("M12.5 10.8 V12.5 H14", ORANGE, 1.1),
    "appl-connect-complete": plug(GREEN) + f'<circle cx="12.5" cy="12" r="3.2" fill="{GREEN}"/>'
                             + arrow("M11 12 L12.2 13.2 L14.1 10.9", "#fff", 1.2),
    "appl-executing": f'<path d="M3.5 2 L14 8 L3.5 14 Z" fill="{GREEN}" {W}/>',
    "appl-waiting": f'<rect x="3" y="2.5" width="3.6" height="11" rx="1" fill="{GRAY}"/>'
                    f'<rect x="9.4" y="2.5" width="3.6" height="11" rx="1" fill="{GRAY}"/>',
    "appl-locked": '<path d="M5 7 V5 A3 3 0 0 1 11 5 V7" fill="none" '
                   f'stroke="{RED}" stroke-width="1.9"/><rect x="2.5" y="7" width="11" '
                   f'height="8" rx="1.3" fill="{RED}"/><rect x="7" y="9.2" width="2" height="3.6" '
                   'rx="0.8" fill="#fff"/>',
    "appl-waiting-remote-node": f'<circle cx="3.5" cy="8" r="2.5" fill="{BLUE}"/>'
                                f'<circle cx="12.5" cy="8" r="2.5" fill="{BLUE}"/>'
                                f'<path d="M6.5 8 H9.5" stroke="{BLUE}" stroke-width="1.6" '
                                f'stroke-dasharray="1 1.2"/><path d="M6 2 H10 L6 5 H10 Z '
                                f'M6 14 H10 L6 11 H10 Z" fill="{ORANGE}"/>',
    "appl-remote-request": f'<circle cx="3.5" cy="8" r="2.5" fill="{BLUE}"/>'
                           f'<circle cx="12.5" cy="8" r="2.5" fill="none" stroke="{BLUE}" '
                           'stroke-width="1.4"/>' + arrow("M6.5 8 H9.2 M7.8 6.3 L9.4 8 L7.8 9.7",
                                                          BLUE, 1.5),
    "appl-backup": cylinder(BLUE) + arrow("M9.5 9 H14.5 M12.3 6.8 L14.5 9 L12.3 11.2", ORANGE),
    "appl-restore": cylinder(BLUE, x=6.5) + arrow("M1.5 9 H6.2 M4 6.8 L6.2 9 L4 11.2", GREEN),
    "appl-rollback-active": arrow(UNDO, ORANGE, 2.2),
    "appl-rollback-savepoint": arrow(UNDO, ORANGE, 2.2)
                               + f'<path d="M12.5 15 V9.5 H15.5 L14.5 11 L15.5 12.5 H12.5" '
                                 f'fill="{RED}" stroke="{DARK}" stroke-width="0.8"/>',
    "appl-decoupled": link(GRAY, broken=True),
    "appl-disconnect-pending": plug(ORANGE) + f'<circle cx="12.5" cy="12" r="3.2" fill="{RED}"/>'
                               + arrow("M11.2 10.7 L13.8 13.3 M13.8 10.7 L11.2 13.3", "#fff", 1.2),
    "appl-fast-load": small_table(GREEN) + arrow("M13.5 1.5 V8.5 M11.3 6.3 L13.5 8.5 L15.7 6.3",
                                                 GREEN),
    "appl-fast-unload": small_table(ORANGE) + arrow("M13.5 8.5 V1.5 M11.3 3.7 L13.5 1.5 L15.7 3.7",
                                                    ORANGE),
    "appl-compile": gear(BLUE),
    "appl-recompiling": gear(ORANGE, 7, 7) + f'<circle cx="12.3" cy="12.3" r="3.4" fill="#fff"/>'
                        + arrow("M14.6 12.3 A2.3 2.3 0 1 1 12.3 10 M11.8 8.9 L12.6 10 L11.5 11",
                                BLUE, 1.3),
    "appl-request-interrupted": f'<path d="M5.2 1.5 H10.8 L14.5 5.2 V10.8 L10.8 14.5 H5.2 '
                                f'L1.5 10.8 V5.2 Z" fill="{RED}"/>'
                                '<path d="M4.5 8 H11.5" stroke="#fff" stroke-width="2.2" '
                                f'{W}/>',
    "appl-transaction-ended": f'<circle cx="8" cy="8" r="6.3" fill="none" stroke="{DARK}" '
                              f'stroke-width="1.6"/><rect x="5.2" y="5.2" width="5.6" '
                              f'height="5.6" rx="0.6" fill="{DARK}"/>',
    "appl-heuristic-rollback": f'<rect x="1" y="1" width="14" height="14" rx="3" fill="{PURPLE}"/>'
                               + arrow('M5.3 5.5 H9 A2.6 2.6 0 0 1 9 10.7 H5.3 M6.8 3.8 '
                                       'L5 5.5 L6.8 7.2', "#fff", 1.6),
    "appl-heuristic-commit": f'<rect x="1" y="1" width="14" height="14" rx="3" fill="{PURPLE}"/>'
                             + arrow("M4.3 8.3 L7 11 L11.8 5.3", "#fff", 1.9),
    "appl-prepared": f'<circle cx="8" cy="8" r="6.2" fill="#fff" stroke="{TEAL}" '
                     f'stroke-width="1.8"/><path d="M8 1.8 A6.2 6.2 0 0 1 8 14.2 Z" '
                     f'fill="{TEAL}"/>',
    "appl-active-commit": disc(GREEN, WHITE_CHECK),
    "appl-io-error": cylinder(RED, x=3.5, w=9, top=3.5, h=10)
                     + '<path d="M8 6.5 V10" stroke="#fff" stroke-width="1.8" '
                       f'{W}/><circle cx="8" cy="12.2" r="0.9" fill="#fff"/>',
    "appl-quiescing-tablespace": cylinder(BLUE, x=1, w=8.5)
                                 + f'<circle cx="12" cy="11" r="4" fill="{YELLOW}"/>'
                                   '<path d="M10.7 9 V13 M13.3 9 V13" stroke="#fff" '
                                   f'stroke-width="1.4" {W}/>',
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
