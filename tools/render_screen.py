#!/usr/bin/env python3
"""Renders a terminal screen captured with its colours to a PNG image.

The capture is what `tmux capture-pane -e -p` prints: one line per row, the
text with the SGR control sequences (ESC [ ... m) that colour it. Foreground
and background colours 30-37, 90-97, 40-47, 100-107 and their defaults,
reverse video (7) and underline (4) are drawn; every other sequence is
skipped. Every character takes one cell. Trailing empty rows are left out.

Needs Debian's python3-pil and fonts-dejavu-core:

    apt-get install -y python3-pil fonts-dejavu-core
    tmux new-session -d -s shot -x 80 -y 24 'cd build/data && ../chemterm table Fe Cu Au; read'
    tmux capture-pane -t shot -e -p > /tmp/table.txt
    tmux kill-session -t shot
    /usr/bin/python3 tools/render_screen.py /tmp/table.txt doc/table.png
"""

import re
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
FONT_SIZE = 16
PADDING = 12  # pixels around the cells

# A dark theme, as many terminals start: its own foreground and background,
# then the 16 colours in ANSI order (black, red, green, yellow, blue,
# magenta, cyan, white, then the bright ones), as xterm draws them.
DEFAULT_FOREGROUND = (229, 229, 229)
DEFAULT_BACKGROUND = (24, 24, 24)
PALETTE = [
    (0, 0, 0), (205, 0, 0), (0, 205, 0), (205, 205, 0),
    (59, 120, 255), (205, 0, 205), (0, 205, 205), (229, 229, 229),
    (127, 127, 127), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (92, 92, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

SEQUENCE = re.compile(r"\x1b\[([0-9;]*)([A-Za-z])")


class Style:
    def __init__(self):
        self.foreground = None  # None: the default; else a palette index
        self.background = None
        self.reverse = False
        self.underline = False

    def copy(self):
        other = Style()
        other.__dict__.update(self.__dict__)
        return other

    def apply(self, parameters):
        numbers = [int(p) if p else 0 for p in parameters.split(";")] if parameters else [0]
        for n in numbers:
            if n == 0:
                self.__init__()
            elif n == 4:
                self.underline = True
            elif n == 7:
                self.reverse = True
            elif n == 24:
                self.underline = False
            elif n == 27:
                self.reverse = False
            elif 30 <= n <= 37:
                self.foreground = n - 30
            elif 90 <= n <= 97:
                self.foreground = n - 90 + 8
            elif n == 39:
                self.foreground = None
            elif 40 <= n <= 47:
                self.background = n - 40
            elif 100 <= n <= 107:
                self.background = n - 100 + 8
            elif n == 49:
                self.background = None

    def colours(self):
        foreground = DEFAULT_FOREGROUND if self.foreground is None else PALETTE[self.foreground]
        background = DEFAULT_BACKGROUND if self.background is None else PALETTE[self.background]
        return (background, foreground) if self.reverse else (foreground, background)


def cells_of(line, style):
    """The cells of one captured row as (character, style); `style` goes on."""
    cells = []
    position = 0
    for match in SEQUENCE.finditer(line):
        cells += [(c, style.copy()) for c in line[position:match.start()]]
        if match.group(2) == "m":
            style.apply(match.group(1))
        position = match.end()
    cells += [(c, style.copy()) for c in line[position:]]
    return cells


def render(capture, output):
    style = Style()
    rows = [cells_of(line, style) for line in capture.split("\n")]
    while rows and all(c == " " for c, _ in rows[-1]):
        rows.pop()
    columns = max((len(row) for row in rows), default=1)
    font = ImageFont.truetype(FONT, FONT_SIZE)
    cell_width = round(font.getlength("M"))
    ascent, descent = font.getmetrics()
    cell_height = ascent + descent + 2
    image = Image.new("RGB", (columns * cell_width + 2 * PADDING,
                              len(rows) * cell_height + 2 * PADDING), DEFAULT_BACKGROUND)
    draw = ImageDraw.Draw(image)
    for r, row in enumerate(rows):
        for c, (character, cell_style) in enumerate(row):
            x = PADDING + c * cell_width
            y = PADDING + r * cell_height
            foreground, background = cell_style.colours()
            draw.rectangle([x, y, x + cell_width - 1, y + cell_height - 1], fill=background)
            draw.text((x, y + 1), character, font=font, fill=foreground)
            if cell_style.underline:
                draw.line([x, y + ascent + 2, x + cell_width - 1, y + ascent + 2], fill=foreground)
    image.save(output)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: render_screen.py CAPTURE.txt IMAGE.png")
    with open(sys.argv[1], encoding="utf-8") as capture:
        render(capture.read().rstrip("\n"), sys.argv[2])


if __name__ == "__main__":
    main()
